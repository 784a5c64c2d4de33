#pragma once

#include "platform/Locale.h"
#include "platform/SettingsStore.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "shell/AppServices.h"
#include "shell/ShellAppServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// New project records, as the import driver hands them to a reader, over a private settings
// store in the en-US locale, given the scheduler a derived fixture names (none here), the user
// interface that shows nothing and the shell's application services.
class ExchangeTest : public ::testing::Test
{
protected:
    ExchangeTest() : m_store(m_dir / "settings.conf"), m_app(m_store), m_locale(tvplatform::EnUsLocale()) {}
    ~ExchangeTest() override { m_records.reset(); }

    CProjectServices Services()
    {
        return CProjectServices(m_projectScheduler, tvplatform::SilentUiServices(), m_app);
    }

    // Fresh records reset to a new project.
    CProjectRecords& NewProject()
    {
        m_records = std::make_unique<CProjectRecords>(Services());
        m_records->ResetContents();
        m_records->InitNewProject();
        return *m_records;
    }

    tvtest::TempDir m_dir;
    tvplatform::SettingsStore m_store;
    CShellAppServices m_app; // the profile over m_store
    tvplatform::ScopedLocale m_locale;
    IScheduleCalculator* m_projectScheduler = nullptr;
    std::unique_ptr<CProjectRecords> m_records;
};

// A Microsoft Project XML file around the given elements of "Project".
inline std::string ProjectXml(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Project xmlns=\"http://schemas.microsoft.com/project\">" + body + "</Project>";
}

// A "Task" element with the given unique ID, outline level and further elements.
inline std::string TaskXml(int uid, int level, const std::string& more = {})
{
    return "<Task><UID>" + std::to_string(uid) + "</UID><OutlineLevel>" + std::to_string(level) +
           "</OutlineLevel>" + more + "</Task>";
}
