#pragma once

#include "exchange/MPXImport.h"
#include "platform/Locale.h"
#include "platform/SettingsStore.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "shell/AppServices.h"
#include "shell/ShellAppServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

// Fresh project records over a private settings store in the en-US locale, and MPX files
// written into a private folder and opened as the import driver opens them.
class MPXTest : public ::testing::Test
{
protected:
    MPXTest() : m_store(m_dir / "settings.conf"), m_app(m_store), m_locale(tvplatform::EnUsLocale()) {}
    ~MPXTest() override { m_records.reset(); }

    CProjectRecords& MakeRecords()
    {
        m_records = std::make_unique<CProjectRecords>(
            CProjectServices(nullptr, m_ui, m_app));
        m_records->InitNewProject();
        return *m_records;
    }

    std::string WriteFile(const std::string& bytes, const std::string& name = "plan.mpx")
    {
        const std::string path = (m_dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // New records with the file open as an MPX task-line file.
    CProjectRecords& OpenFile(const std::string& bytes)
    {
        CProjectRecords& records = MakeRecords();
        EXPECT_TRUE(records.TaskLines().OpenTaskLineFile(WriteFile(bytes), 2, false));
        return records;
    }

    // The header pass over the bytes; its answer in `reached`.
    CProjectRecords& ReadHeader(const std::string& bytes, bool* reached = nullptr)
    {
        CProjectRecords& records = OpenFile(bytes);
        const bool result = ImportMPXHeader(records);
        if (reached)
            *reached = result;
        return records;
    }

    // What the driver does between the passes, reduced: one task per task record at level 1,
    // the first record's task at firstIndex (0: the project task itself).
    void MakeTasksFromRecords(CProjectRecords& records, int firstIndex)
    {
        auto make = [&records] {
            const int n = records.TaskList().GetTaskCount();
            records.CreateTaskData(n, static_cast<TaskKey>(n), 1, -1);
        };
        if (firstIndex > 0)
            make();
        CTaskLineFile& file = records.TaskLines().File();
        while (true) {
            if (!file.ReadLine()) {
                if (file.EndReached())
                    break;
                continue;
            }
            if (file.CurrentLine().rfind("70", 0) == 0 && file.CurrentLine().size() > 2 &&
                (file.CurrentLine()[2] == ',' || file.CurrentLine()[2] == ';'))
                make();
        }
    }

    tvtest::TempDir m_dir;
    tvplatform::SettingsStore m_store;
    CShellAppServices m_app; // the profile over m_store
    tvplatform::ScopedLocale m_locale;
    tvplatform::ScriptedUiServices m_ui;
    std::unique_ptr<CProjectRecords> m_records;
};

// The header line and the records before the task model that most tests share.
inline std::string MPXHead(const std::string& delimiter = ",")
{
    const std::string d = delimiter;
    return "MPX" + d + "Microsoft Project for Windows" + d + "4.0" + d + "ANSI\r\n";
}
