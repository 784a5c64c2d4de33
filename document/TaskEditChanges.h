#pragma once

#include "document/ChangedTasks.h"
#include "values/TaskKey.h"

#include <vector>

class CProjectRecords;

// Gathers what one field edit changed, around the store and the reschedule that follows it:
// the edited tasks (their texts), the tasks at both ends of links a link field added or removed,
// the summaries that roll up the edited field, and every task whose stored values the reschedule
// changed (as the scheduler reports them). The result travels with the edit's update hint.
class CTaskEditChanges
{
public:
    explicit CTaskEditChanges(const CProjectRecords& records) : m_records(records) {}

    // Before a field of the task is stored: the tasks its links join now (link fields).
    void BeforeStore(TaskKey key, int field);
    // After the store: the task itself, the tasks its links join now, the summaries above it when
    // they roll the field up; an outline level marks the outline as changed.
    void AfterStore(TaskKey key, int field);
    // After the reschedule: the tasks whose stored values it changed; nullptr (the scheduler does
    // not tell) marks every task.
    void AfterSchedule(const std::vector<TaskKey>* rescheduled);
    // Every task may have changed (the number of tasks changed, codes were renumbered...).
    void SetEverything() { m_changed.SetEverything(); }

    const CChangedTasks& Changed() const { return m_changed; }

private:
    void AddLinkedTasks(TaskKey key);

    const CProjectRecords& m_records;
    CChangedTasks m_changed;
    std::vector<TaskKey> m_linked; // scratch of the link walks
};
