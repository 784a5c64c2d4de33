// Real MPX files (../shared/corpus/mpx from the project's root) through the import driver.
// Skipped, saying so, when the folder is absent.
#include "ImportFixture.h"
#include "ExchangedRecords.h"

#include "calendars/Calendar.h"
#include "exchange/MPXLines.h"
#include "records/TaskData.h"
#include "values/CodePages.h"

#include "support/TestSupport.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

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
        m_ui.boxes.clear();
        EXPECT_TRUE(Import(records, entry.path().string()));
        EXPECT_TRUE(m_ui.boxes.empty());
        EXPECT_GE(records.TaskList().GetTaskCount(), 1);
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
        EXPECT_EQ(records.TaskList().GetTaskCount(), c.tasks);
        EXPECT_EQ(records.Links().Count(), c.links);
        for (int i = 0; i < records.TaskList().GetTaskCount(); ++i) {
            EXPECT_EQ(records.GetTaskUidAt(i), static_cast<TaskKey>(i));
            EXPECT_EQ(records.GetTaskIdAt(i), i);
        }
    }
}

// One task record of an MPX file as the file holds it, read by the test itself.
struct SFileTask {
    std::string name;
    int level = -1;          // -1 without an Outline Level column
    int predecessors = 0;    // entries of the Predecessors column
    bool work = false;       // work assigned: the file's dates follow the resources' work
    bool summary = false;
    bool timed = false;      // its start holds a time of day
};

// Files whose dates no planning program computed (written by hand or by a library): their
// tasks and links are compared, their dates are not.
const char* const kHandWrittenDates[] = {"Sample_02.mpx", "sample1.mpx"};

std::vector<SFileTask> FileTasks(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<SFileTask> tasks;
    if (bytes.size() < 4)
        return tasks;
    const char32_t delimiter = static_cast<unsigned char>(bytes[3]);
    std::vector<int> columns;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::vector<std::string> fields = SplitMPXLine(line, delimiter, U'"');
        if (fields.empty())
            continue;
        if (fields[0] == "61") {
            columns.clear();
            for (const std::string& field : fields)
                columns.push_back(std::atoi(field.c_str()));
        } else if (fields[0] == "70") {
            SFileTask task;
            for (std::size_t c = 1; c < fields.size() && c < columns.size(); ++c) {
                const std::string& value = fields[c];
                switch (columns[c]) {
                case 1: task.name = value; break;
                case 50: task.timed = value.find(':') != std::string::npos; break;
                case 3: task.level = std::atoi(value.c_str()); break;
                case 70:
                    if (!value.empty())
                        task.predecessors = 1 + static_cast<int>(std::count(value.begin(), value.end(), ','));
                    break;
                case 20: task.work = !value.empty() && value[0] != '0'; break;
                case 120: task.summary = value == "Yes" || value == "Ja"; break;
                default: break;
                }
            }
            tasks.push_back(task);
        }
    }
    return tasks;
}

// The same moment of working time. A file without times of day holds only the day: a finish
// there is the working end of the day before it, or a moment of that day; a start the same
// day or the next working moment after it.
bool SameMoment(const CCalendar& calendar, const DateValue& here, const DateValue& there, bool timed, bool finish)
{
    auto noWorkBetween = [&calendar](const DateValue& a, const DateValue& b) {
        const DateValue& from = a.m_dt < b.m_dt ? a : b;
        const DateValue& to = a.m_dt < b.m_dt ? b : a;
        return DurationAmount(calendar.WorkingMinutesBetween(from, to, 0)) == 0;
    };
    if (timed)
        return noWorkBetween(here, there);
    const double day = std::floor(there.m_dt);
    if (std::floor(here.m_dt) == day)
        return true;
    return noWorkBetween(here, DateValue{finish ? day : day + 1.0 - 1.0 / 1440, DATE_VALID});
}

// Each file against what it holds: its task records (names, outline levels, predecessor
// entries) become the tasks and links of the import, and the program's schedule gives every
// task without work assigned the start and finish the file stored (the same moment of working
// time on the project calendar), as the import reads them.
TEST_F(ImportCorpus, EveryMpxFileGivesTheTasksLinksAndDatesItHolds)
{
    for (const auto& entry : fs::directory_iterator(m_folder)) {
        if (entry.path().extension() != ".mpx")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::vector<SFileTask> tasks = FileTasks(entry.path());
        auto stored = std::make_unique<CProjectRecords>(Services());
        stored->InitNewProject();
        ASSERT_TRUE(ImportProjectFile(*stored, entry.path().string(), "", "", true)); // not scheduled
        CProjectRecords& records = MakeRecords();
        ASSERT_TRUE(Import(records, entry.path().string()));
        // The first record is the project summary task when its ID is 0.
        const int first = records.TaskList().GetTaskCount() == static_cast<int>(tasks.size()) ? 0 : 1;
        ASSERT_EQ(records.TaskList().GetTaskCount(), static_cast<int>(tasks.size()) + first);
        int links = 0;
        bool workBelow = false;
        const bool handWritten = std::find_if(std::begin(kHandWrittenDates), std::end(kHandWrittenDates), [&](const char* name) {
                                     return entry.path().filename() == name;
                                 }) != std::end(kHandWrittenDates);
        const CCalendar* calendar = records.GetProjectCalendar();
        ASSERT_NE(calendar, nullptr);
        for (int k = static_cast<int>(tasks.size()) - 1; k >= 0; --k) {
            const SFileTask& want = tasks[static_cast<std::size_t>(k)];
            const int index = k + first;
            SCOPED_TRACE("task " + std::to_string(index) + " " + want.name);
            links += want.predecessors;
            const bool ascii = std::all_of(want.name.begin(), want.name.end(), [](char c) { return (c & 0x80) == 0; });
            if (ascii && index > 0) {
                EXPECT_EQ(records.GetTaskDataAt(index)->GetText(FID_NAME), want.name);
            }
            if (want.level > 0) {
                EXPECT_EQ(records.GetTaskLevelAt(index), want.level);
            }
            // A summary rolls up the work of the tasks below it.
            workBelow = want.summary ? workBelow : workBelow || want.work;
            if (want.work || want.summary || index == 0 || handWritten)
                continue;
            for (int field : {FID_START, FID_FINISH}) {
                const DateValue here = records.GetTaskDataAt(index)->GetDate(field);
                const DateValue there = stored->GetTaskDataAt(index)->GetDate(field);
                if (!there.IsValid())
                    continue;
                ASSERT_TRUE(here.IsValid());
                EXPECT_TRUE(SameMoment(*calendar, here, there, want.timed, field == FID_FINISH))
                    << (field == FID_START ? "start " : "finish ") << exchangetest::DateText(there) << ", here "
                    << exchangetest::DateText(here);
            }
        }
        EXPECT_EQ(records.Links().Count(), links);
    }
}

} // namespace
