#pragma once

#include "exchange/ProjectImport.h"
#include "records/CalendarLibrary.h"
#include "records/ProjectRecordsFixture.h"
#include "schedule/CriticalPathScheduler.h"
#include "support/TestSupport.h"
#include "values/FieldIds.h"

#include <string>
#include <vector>

// Records over the private settings of the records' fixture given the scheduler, and
// files written into the test's folder to import.
class ImportTest : public ProjectRecordsTest
{
protected:
    ImportTest()
    {
        m_projectScheduler = &m_scheduler;
        InitCalendarLibrary();
    }
    ~ImportTest() override
    {
        DeleteCalendarLibrary();
    }

    std::string WriteSource(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = m_dir / name;
        tvtest::WriteFile(path, bytes);
        return path.string();
    }
    bool Import(CProjectRecords& records, const std::string& path)
    {
        return ImportProjectFile(records, path, "", "", false);
    }
    // "name/level" of every task after the project summary task.
    static std::vector<std::string> Outline(const CProjectRecords& records)
    {
        std::vector<std::string> rows;
        for (int i = 1; i < records.TaskList().GetTaskCount(); ++i)
            rows.push_back(records.GetTaskDataAt(i)->GetText(FID_NAME) + "/" +
                           std::to_string(records.GetTaskLevelAt(i)));
        return rows;
    }

    CCriticalPathScheduler m_scheduler;
};
