#include "ExchangeFixture.h"

#include "exchange/MSProjectXMLImport.h"
#include "records/TaskData.h"
#include "records/values/FieldIds.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::filesystem::path> CorpusFiles()
{
    std::vector<std::filesystem::path> files;
    const std::filesystem::path dir = tvtest::CorpusDir();
    if (dir.empty() || !std::filesystem::is_directory(dir / "mspdi"))
        return files;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "mspdi"))
        if (entry.path().extension() == ".xml")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

using MSProjectCorpus = ExchangeTest;

TEST_F(MSProjectCorpus, EveryFileImports)
{
    const std::vector<std::filesystem::path> files = CorpusFiles();
    if (files.empty())
        GTEST_SKIP() << "../shared/corpus/mspdi is not present";
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        CProjectRecords& records = NewProject();
        std::string reason;
        EXPECT_TRUE(ImportMSProjectXML(records, file, reason)) << reason;
        EXPECT_GE(records.GetTaskCount(), 1);
    }
}

TEST_F(MSProjectCorpus, SpotValues)
{
    const std::filesystem::path dir = tvtest::CorpusDir();
    if (dir.empty())
        GTEST_SKIP() << "../shared/corpus is not present";
    struct SCase { const char* file; int rows; int links; const char* name; };
    const SCase kCases[] = {
        {"sample.xml", 20, 6, nullptr},
        {"mspdinulltasks.xml", 6, -1, nullptr},
        {"task-textvalues-project2019-mspdi.xml", -1, -1, "task-textvalues-project2019-mspdi.xml"},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.file);
        CProjectRecords& records = NewProject();
        std::string reason;
        ASSERT_TRUE(ImportMSProjectXML(records, dir / "mspdi" / c.file, reason)) << reason;
        if (c.rows >= 0) {
            EXPECT_EQ(records.GetTaskCount(), c.rows);
        }
        if (c.links >= 0) {
            EXPECT_EQ(records.Links().Count(), c.links);
        }
        if (c.name != nullptr) {
            EXPECT_EQ(records.m_projectName, c.name);
        }
    }
}

} // namespace
