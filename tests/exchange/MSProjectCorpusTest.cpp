/*
 * Runs the Microsoft Project XML import over the files of a corpus folder and checks what arrives
 * in the project records. One test asks only that each file imports, one compares chosen counts
 * and names, and the last reads each file a second time with storedplan::ReadStoredPlan and
 * compares the two results. NewProject is called before each import, so the counts belong to one
 * file. Without a corpus directory the tests skip.
 */
#include "ExchangeFixture.h"
#include "ExchangedRecords.h"
#include "StoredPlan.h"

#include "exchange/MSProjectXMLImport.h"
#include "records/TaskData.h"
#include "values/DateType.h"
#include "values/FieldIds.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The result is empty when there is no corpus directory or it has no "mspdi" folder, which the
// callers turn into a skip. The folder is tested first because directory_iterator throws on a
// missing one. Subfolders are not searched, and the extension must match in case: "a.XML" is left
// out.
std::vector<std::filesystem::path> CorpusFiles()
{
    std::vector<std::filesystem::path> files;
    const std::filesystem::path dir = tvtest::CorpusDir();
    if (dir.empty() || !std::filesystem::is_directory(dir / "mspdi"))
        return files;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "mspdi"))
        if (entry.path().extension() == ".xml")
            files.push_back(entry.path());
    // directory_iterator gives its entries in no fixed order; sorting makes runs and their failure
    // output comparable.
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
        // EXPECT and not ASSERT, so one file that fails does not keep the rest from being tried.
        EXPECT_TRUE(ImportMSProjectXML(records, file, reason)) << reason;
        // Even a file without tasks passes with 1, because a new project has its summary row.
        EXPECT_GE(records.TaskList().GetTaskCount(), 1);
    }
}

TEST_F(MSProjectCorpus, SpotValues)
{
    const std::filesystem::path dir = tvtest::CorpusDir();
    if (dir.empty())
        GTEST_SKIP() << "../shared/corpus is not present";
    // A count of -1 or a null name means that value is not compared: "sample.xml" is held to 20
    // rows and 6 links, but not to a project name.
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
            EXPECT_EQ(records.TaskList().GetTaskCount(), c.rows);
        }
        if (c.links >= 0) {
            EXPECT_EQ(records.Links().Count(), c.links);
        }
        if (c.name != nullptr) {
            EXPECT_EQ(records.Settings().GetProjectName(), c.name);
        }
    }
}

// What Microsoft Project stored, read by the test's own reader: every task that is not a blank
// row comes in with its name, outline level, start and finish, and every predecessor link with
// its type and lag. (MSProjectScheduleComparisonTest compares the program's scheduler with the
// early and late dates, slacks and critical flags the files hold.)
TEST_F(MSProjectCorpus, EveryFileGivesTheTasksLinksAndDatesMicrosoftProjectStored)
{
    const std::vector<std::filesystem::path> files = CorpusFiles();
    if (files.empty())
        GTEST_SKIP() << "../shared/corpus/mspdi is not present";
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        storedplan::SStoredPlan stored;
        ASSERT_TRUE(storedplan::ReadStoredPlan(file, stored));
        CProjectRecords& records = NewProject();
        std::string reason;
        ASSERT_TRUE(ImportMSProjectXML(records, file, reason)) << reason;
        std::vector<const storedplan::SStoredTask*> kept = stored.KeptTasks();
        // A file without a task of UID 0 keeps the project summary row of the new project.
        const int first = !kept.empty() && kept.front()->uid == 0 ? 0 : 1;
        // The row count includes row 0. Five kept tasks that begin with UID 0 make 5 rows; five
        // that do not make 6, and the first of them is at row 1. It is an ASSERT because the loop
        // below looks up a row for each kept task and uses the pointer unchecked.
        ASSERT_EQ(records.TaskList().GetTaskCount(), static_cast<int>(kept.size()) + first);
        // Sets make the order of the links irrelevant; a link given twice counts once on either
        // side.
        std::set<std::tuple<int, int, int, long long>> wantLinks, gotLinks;
        for (std::size_t k = 0; k < kept.size(); ++k) {
            const storedplan::SStoredTask& want = *kept[k];
            const int index = static_cast<int>(k) + first;
            const CTaskData* task = records.GetTaskDataAt(index);
            SCOPED_TRACE("task UID " + std::to_string(want.uid) + " " + want.name);
            EXPECT_EQ(task->UniqueId(), static_cast<TaskKey>(want.uid));
            // A summary task without a name is left out, since row 0 then keeps the name it got
            // from the project's title.
            if (want.uid != 0 || !want.name.empty()) {
                EXPECT_EQ(task->GetText(FID_NAME), want.name);
            }
            EXPECT_EQ(records.GetTaskLevelAt(index), want.level);
            // A date that is absent or does not parse is passed over, not counted as a difference.
            for (const auto& [field, text] : {std::pair{FID_START, want.start}, std::pair{FID_FINISH, want.finish}}) {
                DateValue date;
                if (text.empty() || !ParseIsoDateTime(text, date))
                    continue;
                EXPECT_EQ(exchangetest::DateText(task->GetDate(field)), exchangetest::DateText(date)) << text;
            }
            // Only links that can become records are expected: inside the project, from a positive
            // UID, with a type from 0 to 3. The file holds lags in tenths of a minute, so 4800 is
            // expected as 480.
            for (const storedplan::SStoredLink& link : want.links)
                if (!link.crossProject && link.predecessor > 0 && link.type >= 0 && link.type <= 3)
                    wantLinks.emplace(link.predecessor, want.uid, link.type, link.lag / 10);
        }
        for (int i = 0; i < records.Links().Count(); ++i) {
            TaskKey p = 0, s = 0;
            int type = 0;
            PackedDuration lag = 0;
            records.GetLink(i, p, s, type, lag);
            // Only the lag's amount is compared, not its unit.
            gotLinks.emplace(static_cast<int>(p), static_cast<int>(s), type, DurationAmount(lag));
        }
        EXPECT_EQ(gotLinks, wantLinks);
    }
}

} // namespace
