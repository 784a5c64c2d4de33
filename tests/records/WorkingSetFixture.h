#pragma once

#include "values/ProjectLocale.h"
#include "records/ProjectRecordsFixture.h"

#include <memory>
#include <string>
#include <vector>

// Project records with a working task set made by hand, row by row, as a build would leave it:
// row 0 the project summary task, group rows with records of their own (dummy key, Summary
// flag, caption as Name), task rows showing the task records, and a duplicate entry with its
// own dummy key for every appearance of a task shown in several groups.
class WorkingSetTest : public ProjectRecordsTest
{
protected:
    // Starts a set over the records: the grouping fields and row 0.
    void StartSet(CProjectRecords& records, std::vector<std::uint16_t> groupFields)
    {
        m_set = &records;
        records.ClearWorkingTaskSet();
        records.WorkingSet().Rows().m_groupFields = std::move(groupFields);
        records.WorkingSet().Rows().m_outlineField = 102;
        records.WorkingSet().Rows().m_rowTasks.push_back(records.TaskList().Tasks()[0]);
        records.WorkingSet().Rows().m_rowLevels.push_back(0);
    }

    // Appends a group row; its record.
    CTaskData* GroupRow(int level, const std::string& caption)
    {
        CTaskData* group = m_set->WorkingSet().Rows().AdoptGroupRecord(std::make_unique<CTaskData>(DU_DAYS, DU_HOURS));
        group->m_uniqueId = NextDummyKey();
        group->m_outlineLevel = level;
        group->SetFlag(FID_SUMMARY, 1);
        group->SetText(FID_NAME, caption);
        AppendRow(group, level);
        return group;
    }

    // Appends a row showing the task at a full-list index; with duplicate, an entry with a
    // dummy key of its own. The row index.
    int TaskRow(int level, int index, bool duplicate = false)
    {
        const int row = AppendRow(m_set->TaskList().Tasks()[index], level);
        if (duplicate) {
            auto entry = std::make_unique<GroupRowEntry>();
            entry->m_row = row;
            entry->m_shownKey = NextDummyKey();
            m_set->WorkingSet().Rows().m_extraRows.push_back(std::move(entry));
        }
        return row;
    }

    TaskKey NextDummyKey() { return kFirstDummyTaskKey + m_nextDummy++; }

    int AppendRow(CTaskData* record, int level)
    {
        m_set->WorkingSet().Rows().m_rowTasks.push_back(record);
        m_set->WorkingSet().Rows().m_rowLevels.push_back(static_cast<std::uint16_t>(level));
        m_set->WorkingSetRowsChanged();
        return static_cast<int>(m_set->WorkingSet().Rows().m_rowTasks.size()) - 1;
    }

    CProjectRecords* m_set = nullptr;
    int m_nextDummy = 1;
};
