#pragma once

#include "platform/DrawingServices.h"
#include "platform/Locale.h"
#include "platform/SettingsStore.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "records/ProjectServices.h"
#include "shell/AppServices.h"
#include "shell/ShellAppServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Project records over a private, empty settings store read through the shell's application
// services, in the en-US locale, with scripted user-interface services, which the records are
// given with the scheduler and the drawing layer a derived fixture names (none here: nothing is
// measured). Settings written before MakeRecords reach the new records.
class ProjectRecordsTest : public ::testing::Test
{
protected:
    ProjectRecordsTest() : m_store(m_dir / "settings.conf"), m_app(m_store), m_locale(tvplatform::EnUsLocale()) {}

    void SetCalendarSetting(const char* entry, const std::string& text)
    {
        m_store.SetString(std::string(kProfileKeyPath) + "\\Calendar", entry, text);
    }
    void SetCalendarSetting(const char* entry, int value)
    {
        m_store.SetDword(std::string(kProfileKeyPath) + "\\Calendar", entry, static_cast<std::uint32_t>(value));
    }

    // The services records made here are given.
    CProjectServices Services()
    {
        return CProjectServices(m_projectScheduler, m_ui, m_app, *m_projectDrawing);
    }

    CProjectRecords& MakeRecords()
    {
        m_records = std::make_unique<CProjectRecords>(Services());
        return *m_records;
    }

    // Records whose outline has the given levels after the project summary task (level 0),
    // IDs and unique IDs counting from 1.
    CProjectRecords& MakeOutline(const std::vector<int>& levels)
    {
        CProjectRecords& records = MakeRecords();
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            records.CreateTaskData(n, static_cast<TaskKey>(n), levels[i], -1);
        }
        return records;
    }

    tvtest::TempDir m_dir;
    tvplatform::SettingsStore m_store;
    CShellAppServices m_app; // the profile over m_store
    tvplatform::ScopedLocale m_locale;
    tvplatform::ScriptedUiServices m_ui;
    IScheduleCalculator* m_projectScheduler = nullptr; // the scheduler records made here are given
    tvplatform::IDrawingServices* m_projectDrawing = &tvplatform::NoDrawingServices(); // ... and drawing layer
    std::unique_ptr<CProjectRecords> m_records;
};
