#pragma once

#include "values/TaskKey.h"

#include <utility>
#include <vector>

class CProjectCalendars;
class CProjectFields;
class CProjectRows;
class CProjectSettings;
class CProjectTaskList;
class CTaskData;

// Roll-ups: the values of summary tasks and group rows computed from the rows beneath them by
// the per-field rules, and the fixed schedule, cost and progress values of group rows. A part
// of the records: it reads the roll-up rules and default units of the settings, walks the task
// list and the working-set rows and writes summary values through the typed field setters; it
// takes the calendars because asking for the project calendar may fill an empty calendar list.
class CProjectRollups
{
public:
    CProjectRollups(const CProjectSettings& settings, CProjectTaskList& taskList, CProjectRows& rows,
                    CProjectFields& fields, CProjectCalendars& calendars)
        : m_settings(settings), m_taskList(taskList), m_rows(rows), m_fields(fields), m_calendars(calendars)
    {
    }
    CProjectRollups(const CProjectRollups&) = delete;
    CProjectRollups& operator=(const CProjectRollups&) = delete;

    // ---- Roll-ups (ProjectRollups.cpp) ------------------------------------------------------
    // One field of a summary row from its direct children by a rule; true when it changed.
    bool RollUpField(int row, bool inWorkingSet, int field, int rule);
    void RecalculateRollup(int field);
    void RollUpFieldToAncestors(int index, int field);
    void RecalculateRollups();
    void RollUpAllFieldsToAncestors(int index);
    void RollUpGroupRows(int field);
    void RollUpAllGroupRows();
    // The fixed schedule, cost and progress values of every group row.
    void CalculateGroupRowValues();
    // The records that a group counts more than once through its child groups.
    void CollectGroupDuplicates(TaskKey groupKey, const std::vector<TaskKey>& childKeys,
                                std::vector<CTaskData*>& duplicates);
    void SubtractDuplicates(const std::vector<CTaskData*>& duplicates, int field, CTaskData* groupRecord, int rule);

private:
    void RollUpGroupRowsByRules(const std::vector<std::pair<int, int>>& fieldRules);

    const CProjectSettings& m_settings;
    CProjectTaskList& m_taskList;
    CProjectRows& m_rows;
    CProjectFields& m_fields;
    CProjectCalendars& m_calendars;
};
