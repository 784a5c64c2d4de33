// Real MPX files (../shared/corpus/mpx from the project's root) through the import driver.
// Skipped, saying so, when the folder is absent.
#include "ImportFixture.h"

#include "support/TestSupport.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

fs::path MpxCorpusFolder()
{
    const fs::path corpus = tvtest::CorpusDir();
    return corpus.empty() || !fs::is_directory(corpus / "mpx") ? fs::path() : corpus / "mpx";
}

class ImportCorpus : public ImportTest
{
protected:
    void SetUp() override
    {
        m_folder = MpxCorpusFolder();
        if (m_folder.empty())
            GTEST_SKIP() << "../shared/corpus/mpx is absent: the real MPX files are not imported";
    }
    fs::path m_folder;
};

TEST_F(ImportCorpus, EveryMpxFileImports)
{
    for (const auto& entry : fs::directory_iterator(m_folder)) {
        if (entry.path().extension() != ".mpx")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        CProjectRecords& records = MakeRecords();
        m_ui->boxes.clear();
        EXPECT_TRUE(Import(records, entry.path().string()));
        EXPECT_TRUE(m_ui->boxes.empty());
        EXPECT_GE(records.GetTaskCount(), 1);
    }
}

TEST_F(ImportCorpus, TasksAndLinks)
{
    const struct {
        const char* file;
        int tasks; // rows, the project summary task's included
        int links;
    } cases[] = {
        {"sample.mpx", 20, 7},
        {"sample.de.mpx", 20, 6},
        {"sample1.mpx", 5, 2},
        {"Sample_02.mpx", 5, 2},
        {"EUC-KR-encoding.mpx", 32, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        CProjectRecords& records = MakeRecords();
        ASSERT_TRUE(Import(records, (m_folder / c.file).string()));
        EXPECT_EQ(records.GetTaskCount(), c.tasks);
        EXPECT_EQ(records.Links().Count(), c.links);
        for (int i = 0; i < records.GetTaskCount(); ++i) {
            EXPECT_EQ(records.GetTaskUidAt(i), static_cast<TaskKey>(i));
            EXPECT_EQ(records.GetTaskIdAt(i), i);
        }
    }
}

} // namespace
