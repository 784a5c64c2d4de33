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
        records.Rows().WorkingSet().Rows().SetGroupFields(std::move(groupFields));
        records.Rows().WorkingSet().Rows().SetOutlineField(102);
        records.Rows().WorkingSet().Rows().AppendRow(records.TaskList().Tasks()[0], 0);
    }

    // Appends a group row; its record.
    CTaskData* GroupRow(int level, const std::string& caption)
    {
        CTaskData* group = m_set->Rows().WorkingSet().Rows().AdoptGroupRecord(std::make_unique<CTaskData>(DU_DAYS, DU_HOURS));
        group->SetUniqueId(NextDummyKey());
        group->SetOutlineLevel(level);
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
        if (duplicate)
            m_set->Rows().WorkingSet().Rows().AppendEntry(row, NextDummyKey());
        return row;
    }

    TaskKey NextDummyKey() { return kFirstDummyTaskKey + m_nextDummy++; }

    int AppendRow(CTaskData* record, int level) { return m_set->Rows().WorkingSet().Rows().AppendRow(record, level); }

    CProjectRecords* m_set = nullptr;
    int m_nextDummy = 1;
};
