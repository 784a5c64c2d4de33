#pragma once

#include "records/ScheduleCalculator.h"

#include <memory>
#include <vector>

class CScheduleRun;

// The critical-path scheduler as the records' schedule calculator; whoever makes projects that
// schedule owns one and hands it in with the projects' services (records/ProjectServices.h).
// It keeps the run of its last full calculation, so that an edit of a few tasks of the same
// project is rescheduled over the tasks it reaches instead of the whole project.
class CCriticalPathScheduler : public IScheduleCalculator
{
public:
    CCriticalPathScheduler();
    ~CCriticalPathScheduler() override;
    CCriticalPathScheduler(const CCriticalPathScheduler&) = delete;
    CCriticalPathScheduler& operator=(const CCriticalPathScheduler&) = delete;

    int CalculateSchedule(CProjectRecords& project, int foldCosts) override;
    bool CalculateSummarySchedule(CProjectRecords& project) override;
    int CalculateScheduleAfterEdit(CProjectRecords& project, const std::vector<TaskKey>& edited) override;
    const std::vector<TaskKey>* ChangedTasks() const override { return &m_changed; }
    // Whether the last calculation was carried on from the one before (for tests and benchmarks).
    bool LastWasIncremental() const { return m_lastIncremental; }

private:
    void Forget();

    std::unique_ptr<CScheduleRun> m_kept;
    const CProjectRecords* m_keptProject = nullptr;
    std::vector<TaskKey> m_changed;
    bool m_lastIncremental = false;
};
