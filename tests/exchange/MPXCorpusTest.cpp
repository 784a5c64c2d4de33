// Real MPX files written by other programs (../shared/corpus/mpx from the project's root),
// read through both passes of the reader. Skipped, saying so, when the folder is absent.
#include "MPXFixture.h"

#include "platform/FileBytes.h"

#include "support/TestSupport.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Gives an empty path both for a missing corpus and for a corpus without an mpx folder, so callers
// test one condition.
fs::path CorpusFolder()
{
    const fs::path corpus = tvtest::CorpusDir();
    return corpus.empty() || !fs::is_directory(corpus / "mpx") ? fs::path() : corpus / "mpx";
}

class MPXCorpusTest : public MPXTest
{
protected:
    // A skip in SetUp keeps the test body from running, so the tests can rely on m_folder being a
    // real folder.
    void SetUp() override
    {
        m_folder = CorpusFolder();
        if (m_folder.empty())
            GTEST_SKIP() << "../shared/corpus/mpx is absent: the real MPX files are not read";
    }

    // Both passes over a corpus file; the number of task records in `taskRecords`.
    CProjectRecords& ReadCorpusFile(const std::string& name, int& taskRecords)
    {
        std::string bytes;
        EXPECT_FALSE(tvplatform::ReadFileBytes(m_folder / name, bytes));
        taskRecords = 0;
        // Counted in the raw bytes, independently of the reader. The delimiter after the number is
        // checked so that a line starting with 700 does not count.
        for (std::size_t at = bytes.find("\n70"); at != std::string::npos; at = bytes.find("\n70", at + 1))
            if (at + 3 < bytes.size() && (bytes[at + 3] == ',' || bytes[at + 3] == ';'))
                ++taskRecords;
        bool reached = false;
        CProjectRecords& records = ReadHeader(bytes, &reached);
        EXPECT_TRUE(reached) << name;
        // The body pass needs the tasks to exist and the file to stand at its first task record,
        // which holds only if the header pass got there.
        if (reached) {
            MakeTasksFromRecords(records, 1);
            ImportMPXBody(records);
        }
        // The fixture owns these records and replaces them on the next read, so a reference from
        // an earlier call must not be kept.
        return records;
    }

    fs::path m_folder;
};

TEST_F(MPXCorpusTest, EveryFileReadsThroughBothPasses)
{
    for (const auto& entry : fs::directory_iterator(m_folder)) {
        if (entry.path().extension() != ".mpx")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        int taskRecords = 0;
        CProjectRecords& records = ReadCorpusFile(entry.path().filename().string(), taskRecords);
        EXPECT_GT(taskRecords, 0);
        // Expected even where a file names no calendar of its own.
        EXPECT_NE(records.GetProjectCalendar(), nullptr);
    }
}

TEST_F(MPXCorpusTest, LanguagesDelimitersAndResources)
{
    const struct {
        const char* file;
        int language;
        char32_t delimiter;
        int resources;
    } cases[] = {
        {"sample.mpx", 0, U',', 2},
        {"sample.de.mpx", 7, U';', 2},
        {"sample1.mpx", 0, U';', 2},
        {"Sample_02.mpx", 0, U';', 2},
        {"EUC-KR-encoding.mpx", 0, U',', 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        int taskRecords = 0;
        CProjectRecords& records = ReadCorpusFile(c.file, taskRecords);
        // A 0 in the table means that the language is not checked for that file.
        if (c.language != 0) {
            EXPECT_EQ(records.Settings().TransferNumbers().language, c.language);
        }
        EXPECT_EQ(records.TaskLines().File().FieldSeparator(), c.delimiter);
        EXPECT_EQ(records.Resources().GetCount(), c.resources);
    }
}

TEST_F(MPXCorpusTest, GermanFileReadsItsDates)
{
    int taskRecords = 0;
    CProjectRecords& records = ReadCorpusFile("sample.de.mpx", taskRecords);
    EXPECT_EQ(taskRecords, 20);
    // The file's date carries over as 7 January 2003, 8:00.
    EXPECT_TRUE(DateValuesEqual(records.Status().GetProjectStart(), MakeDateValue(2003, 1, 7, 8, 0)));
    // The decimal comma comes with the German file.
    EXPECT_EQ(records.Settings().TransferNumbers().decimalSeparator, ",");
}

} // namespace
