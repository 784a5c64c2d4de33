#pragma once

#include "records/ProjectRecords.h"
#include "values/ProjectLocale.h"
#include "values/ValueTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CCalendar;
class CTaskData;
class CWorkingTimeline;
struct SScheduleRunBuffers;

// The order in which a pass takes up the records. Sweeps walk the pending records again and
// again in outline order (the reference); Topological takes each record as soon as every
// predecessor is done. Both give the same dates: a record is handled only after all of its
// predecessors, and its handling reads nothing else that the pass changes.
enum class SchedulePassOrder { Sweeps, Topological };

// One task during one calculation; the dates of the passes and the values the roll-up adds up.
struct ScheduleRecord {
    CTaskData* m_task = nullptr;
    const CWorkingTimeline* m_calendar = nullptr;   // the task's calendar, as this run's timeline
    int m_index = 0;                 // position in the outline-ordered task list
    TaskKey m_key = 0;
    int m_level = 0;
    std::int32_t m_calendarUid = -1;
    bool m_summary = false;
    std::int8_t m_constraintType = CT_AS_SOON_AS_POSSIBLE; // ConstraintType
    std::int8_t m_secondRunMark = 0;     // 1: late dates stand for the task, 2: early dates do
    std::int8_t m_fixedCostAccrual = 2;  // 0 at the start, 1 at the end, other values prorated
    int m_percentComplete = 0;
    int m_percentWorkComplete = 0;
    PackedDuration m_duration = 0, m_actualDuration = 0;
    PackedDuration m_work = 0, m_actualWork = 0, m_remainingWork = 0;
    DateValue m_earlyStart = DateValue::Empty(), m_earlyFinish = DateValue::Empty();
    DateValue m_lateStart = DateValue::Empty(), m_lateFinish = DateValue::Empty();
    DateValue m_actualStart = DateValue::Empty(), m_actualFinish = DateValue::Empty();
    DateValue m_constraintDate = DateValue::Empty();
    CostValue m_fixedCost, m_remainingCost, m_actualCost;
    // The baseline values are read from the task when the results are written.
};

// A dependency of the current run between two records (indexes into the records).
struct ScheduleLink {
    int m_predecessor = 0;
    int m_successor = 0;
    int m_type = 1;                  // 0 FF, 1 FS, 2 SF, 3 SS
    PackedDuration m_lag = 0;
};

// The fixed cost that is not accrued yet: accrual 0 accrues all at the start, 1 all at 100 %
// complete, any other value in proportion to the percent complete.
CostValue RemainingFixedCost(const ScheduleRecord& record);

// One calculation over a project's records: building the records, the passes, the roll-up and
// the write-back. The records and the run's link table live as long as the object.
class CScheduleRun
{
public:
    CScheduleRun(CProjectRecords& project, SchedulePassOrder order);
    ~CScheduleRun();
    CScheduleRun(const CScheduleRun&) = delete;
    CScheduleRun& operator=(const CScheduleRun&) = delete;

    void BuildScheduleRecords(bool foldCosts, bool summaryOnly);
    // The run's links (on the first call; with the summary links copied to the subtasks when a
    // summary takes part in a link) and the two passes in the schedule's direction. The project's
    // link list is only read.
    void RunSchedulePasses();
    // Marks the tasks that the second run places by their other dates; true when any was marked.
    bool MarkAsSoonAsPossibleTasks();
    void RollUpSummaryTasks();
    void WriteScheduleResults();

    void ForwardPass(const DateValue& projectStart);
    void BackwardPass(const DateValue& projectFinish);
    // `linked`: the base comes from the record's links (its predecessors forward, its successors
    // backward), which the project's own start or finish never overrides.
    void ApplyConstraintForward(const DateValue& base, ScheduleRecord& record, bool linked = false) const;
    void ApplyConstraintBackward(const DateValue& base, ScheduleRecord& record, bool linked = false) const;

    const std::vector<ScheduleRecord>& Records() const { return m_records; }

private:
    // Run links from a list of links; links with an end that has no record are left out.
    void BuildRunLinks(const CDependencyLinks& links);
    bool LinkCandidate(bool forward, const ScheduleLink& link, const ScheduleRecord& own, DateValue& candidate) const;
    void HandleRecord(bool forward, int record, const int* links, int count, const DateValue& projectDate);
    void ApplyConstraint(bool forward, int record, const DateValue& base, bool linked = false);
    void Sweep(bool forward, const DateValue& projectDate);
    void TopologicalPass(bool forward, const DateValue& projectDate);
    const CCalendar* CalendarOfTask(const CTaskData& task);
    const CWorkingTimeline* TimelineOf(const CCalendar* calendar);
    int RecordOfKey(TaskKey key) const;
    TaskKey RealKey(TaskKey key) const;
    bool SummaryTakesPartInLink() const;
    int FirstChildRecord(int record) const;
    int NextSiblingRecord(int record) const;
    void IndexProjectSuccessorLinks();
    PackedDuration FreeSlack(int record, PackedDuration totalSlack) const;

    CProjectRecords& m_project;
    SchedulePassOrder m_order;
    // The thread's kept arrays (ScheduleRunBuffers.h), swapped in for the run and back after it.
    SScheduleRunBuffers* m_buffers = nullptr;
    void SwapBuffers();
    std::vector<ScheduleRecord> m_records;
    void IndexRecordKeys();
    std::vector<int> m_recordOfDenseKey;                  // first record of each key, while keys are dense
    std::unordered_map<TaskKey, int> m_recordOfKey;       // otherwise
    std::unordered_map<std::string, const CCalendar*> m_calendarOfText;
    const CCalendar* m_projectCalendar = nullptr;
    std::vector<std::unique_ptr<CWorkingTimeline>> m_timelines;   // one per calendar in use
    std::vector<ScheduleLink> m_links;
    bool m_runLinksBuilt = false;
    // The run links of each record, in list order: predecessors' links and successors' links.
    std::vector<int> m_inFirst, m_inLinks, m_outFirst, m_outLinks;
    // For the free slack: the links of the project's own list (no copies of summary links) by
    // predecessor record, as offsets into one array.
    std::vector<int> m_successorFirst;
    std::vector<ScheduleLink> m_successorLinks;
};

// The full calculation with the passes in the given order (the records call it with Topological).
int CalculateScheduleWith(CProjectRecords& project, int foldCosts, SchedulePassOrder order);
