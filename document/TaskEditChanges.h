#pragma once

#include "document/ChangedTasks.h"
#include "values/TaskKey.h"

#include <cstdint>
#include <vector>

class CProjectRecords;

// Gathers what one field edit changed, around the store and the reschedule that follows it:
// the edited tasks (their texts), the tasks at both ends of links a link field added or removed,
// the summaries that roll up the edited field, and every task whose scheduled values the
// reschedule moved (found by comparing each task's scheduled values before and after: one linear
// pass each way). The result travels with the edit's update hint.
class CTaskEditChanges
{
public:
    explicit CTaskEditChanges(const CProjectRecords& records) : m_records(records) {}

    // Before a field of the task is stored: the tasks its links join now (link fields) and, on the
    // first schedule field of the edit, the scheduled values of every task.
    void BeforeStore(TaskKey key, int field, bool scheduleField);
    // After the store: the task itself, the tasks its links join now, the summaries above it when
    // they roll the field up; an outline level marks the outline as changed.
    void AfterStore(TaskKey key, int field);
    // After the reschedule: every task whose scheduled values differ from before the edit.
    void AfterSchedule();
    // Every task may have changed (the number of tasks changed, codes were renumbered...).
    void SetEverything() { m_changed.SetEverything(); }

    const CChangedTasks& Changed() const { return m_changed; }

    // A digest of the values the scheduler writes on a task (dates, durations, work, costs,
    // percents, flags, the style key): equal digests mean nothing scheduled changed.
    static std::uint64_t ScheduleDigest(const CProjectRecords& records, int index);

private:
    void AddLinkedTasks(TaskKey key);

    const CProjectRecords& m_records;
    CChangedTasks m_changed;
    std::vector<TaskKey> m_keysBefore;          // by task index, when taken
    std::vector<std::uint64_t> m_digestsBefore; // by task index, when taken
    bool m_taken = false;
    std::vector<TaskKey> m_linked;              // scratch of the link walks
};
