#pragma once

#include "ProjectRecordsFixture.h"

#include "structure/ValueList.h"
#include "values/ProjectLocale.h"

#include <string>
#include <vector>

// Project records with an outline whose WBS codes are generated, and the checks that every
// structural edit must keep.
class StructureEditTest : public ProjectRecordsTest
{
protected:
    // Levels after the project summary task; IDs and keys count from 1; codes generated.
    CProjectRecords& MakeCodedOutline(const std::vector<int>& levels)
    {
        CProjectRecords& records = MakeOutline(levels);
        records.TaskList().SetNextUniqueId(static_cast<std::uint32_t>(levels.size()) + 1);
        for (int i = 1; i < records.TaskList().GetTaskCount(); ++i)
            records.TaskList().Tasks()[i]->SetText(FID_WBS, records.GenerateWBSCode(i, nullptr));
        records.RecomputeSummaryFlags();
        return records;
    }

    static std::vector<int> Levels(const CProjectRecords& records)
    {
        std::vector<int> levels;
        for (int i = 1; i < records.TaskList().GetTaskCount(); ++i)
            levels.push_back(records.GetTaskLevelAt(i));
        return levels;
    }

    static std::vector<TaskKey> Keys(const CProjectRecords& records)
    {
        std::vector<TaskKey> keys;
        for (int i = 1; i < records.TaskList().GetTaskCount(); ++i)
            keys.push_back(records.GetTaskUidAt(i));
        return keys;
    }

    static std::vector<std::string> Codes(const CProjectRecords& records)
    {
        std::vector<std::string> codes;
        for (int i = 1; i < records.TaskList().GetTaskCount(); ++i)
            codes.push_back(records.TaskList().Tasks()[i]->GetText(FID_WBS));
        return codes;
    }

    // IDs 1..n in outline order, levels that start at 1 and deepen by one at most, and (with
    // the default mask) every WBS code equal to the outline number.
    static void ExpectConsistent(const CProjectRecords& records, bool codesFollowOutline = true)
    {
        int previousLevel = 0;
        for (int i = 1; i < records.TaskList().GetTaskCount(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(records.GetTaskIdAt(i), i);
            const int level = records.GetTaskLevelAt(i);
            EXPECT_GE(level, 1);
            EXPECT_LE(level, previousLevel + 1);
            previousLevel = level;
            if (codesFollowOutline) {
                EXPECT_EQ(records.TaskList().Tasks()[i]->GetText(FID_WBS), records.GetOutlineNumber(i));
            }
        }
    }
};
