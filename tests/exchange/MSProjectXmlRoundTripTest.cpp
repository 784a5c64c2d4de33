/*
 * Takes project records through the exchange XML and back and compares the two sides. The projects
 * are either generated, at several sizes, or read from the corpus folder. The compared round trip
 * starts from records that were themselves read from XML, so what the format does not carry from a
 * generated project cannot count as a difference. Each read fills newly initialised records, so
 * nothing is left over from an earlier one.
 */
#include "ExchangeFixture.h"
#include "ExchangedRecords.h"

#include "exchange/MSProjectXMLImport.h"
#include "exchange/MSProjectXmlExport.h"
#include "structure/AssignmentText.h"

#include <algorithm>
#include <filesystem>
#include <memory>

// A project read from the exchange XML, written again and read back holds the same records.

namespace {

std::unique_ptr<CProjectRecords> NewRecords()
{
    auto records = std::make_unique<CProjectRecords>(CProjectServices());
    records->ResetContents();
    records->InitNewProject();
    return records;
}

// Reads a text into new records; the reason of a failure goes to the test's output.
std::unique_ptr<CProjectRecords> Read(const std::string& text)
{
    auto records = NewRecords();
    std::string reason;
    // A function that returns a value cannot use the ASSERT macros, so after a failed read the
    // caller still gets the records and goes on to compare them.
    EXPECT_TRUE(ImportMSProjectXMLText(*records, text, reason)) << reason;
    return records;
}

void ExpectRoundTrip(CProjectRecords& first)
{
    auto second = Read(MSProjectXmlText(first));
    exchangetest::ExpectSameExchangedRecords(first, *second);
}

// A project with something in every part the file carries.
void Fill(CProjectRecords& records, int tasks)
{
    records.Settings().SetProjectName("Round & trip");
    records.Settings().SetSubject("Subject é");
    records.Settings().SetCompany("Morrow");
    records.Settings().SetManager("Ann");
    records.Settings().SetAuthor("Bob");
    records.Status().SetProjectStart(MakeDateValue(2024, 1, 8, 8));
    auto night = std::make_unique<CCalendar>("Night", 9, CALPATTERN_NIGHT_SHIFT);
    night->SetBaseUID(-1);
    night->SetDayWorking(2024, 2, 5, 0);
    night->AddRule("", RULE_WEEKLY, MakeDateValue(2024, 3, 4), MakeDateValue(2024, 3, 4), PeriodList{}, 3,
                   RULE_END_COUNT, 1, 1, 1, 1, 0, 2);
    night->ExpandRules();
    records.Calendars().AppendCalendar(std::move(night));
    records.SetFieldAlias("Phase", FID_TEXT1);
    // No task uses code A, so it reaches the second project only if the value list itself is
    // written.
    CValueList* codes = records.GetOrCreateValueList(FID_OUTLINE_CODE1);
    for (const char* code : {"A", "B", "C"})
        codes->AddValue(code, std::string("about ") + code, false, false);
    // The first number runs 2, 4, 6 and the second 1, 2, 3, so a mix-up of the two shows. The
    // resource calendar and the assignments below use 4, which only the first series has.
    for (int uid = 1; uid <= 3; ++uid)
        records.Resources().SetResource(uid * 2, uid, "R" + std::to_string(uid), "I" + std::to_string(uid), "G");
    records.Resources().SetResourceCalendar(4, 9);
    for (int n = 1; n <= tasks; ++n) {
        const bool summary = n % 5 == 1;
        const int index = records.CreateTaskData(n, static_cast<TaskKey>(n), summary ? 1 : 2, -1);
        CTaskData* task = records.GetTaskDataAt(index);
        task->SetText(FID_NAME, "Task " + std::to_string(n));
        if (summary)
            continue;
        // Length, unit and the last argument repeat at different intervals, which mixes them: task
        // 4 gets 480 in days with false, task 7 gets 1920 in days with true, task 42 gets 1440 in
        // weeks with true.
        task->SetDuration(FID_DURATION, MakePackedDuration(480 * (n % 4 + 1), n % 3 == 0 ? DU_WEEKS : DU_DAYS, n % 7 == 0));
        task->SetText(FID_TEXT1, "t" + std::to_string(n % 3));
        task->SetText(FID_OUTLINE_CODE1, n % 2 ? "B" : "C");
        task->SetFlag(FID_FLAG1, n % 2);
        task->SetNumber(FID_NUMBER1, n * 0.25);
        task->SetPercent(FID_PERCENT_COMPLETE, n % 3 == 0 ? 50 : 0);
        task->SetEnum(FID_PRIORITY, static_cast<unsigned>(n % 10));
        if (n % 4 == 0) {
            task->SetEnum(FID_CONSTRAINT_TYPE, 4);
            task->SetDate(FID_CONSTRAINT_DATE, MakeDateValue(2024, 2, 1 + n % 20, 8));
        }
        // Task 6 is a summary and was skipped above, so task 12 is the first with this calendar;
        // the test of generated projects looks there.
        if (n % 6 == 0)
            task->SetText(FID_CALENDAR, "Night");
        if (n % 3 == 0)
            task->SetAssignments(std::string("2[50%]") + kAssignmentSeparator + "4");
        // The predecessor is the task before, or the one before that where the task before is a
        // summary: task 7 follows 5, not 6. Task 2 would get predecessor 0 this way, so links
        // start at task 3.
        if (n > 2)
            records.AddLink(static_cast<TaskKey>(n - 1 - (n % 5 == 2)), static_cast<TaskKey>(n), n % 4,
                            MakePackedDuration(n % 3 ? 0 : 480, DU_DAYS, n % 9 == 0));
    }
    // The keys were given by hand above, so the counter has to be moved past the last of them.
    records.TaskList().SetNextUniqueId(static_cast<std::uint32_t>(tasks) + 1);
    records.RecomputeSummaryFlags();
    records.CalculateSchedule(0);
}

} // namespace

using MSProjectXmlRoundTrip = ExchangeTest;

TEST_F(MSProjectXmlRoundTrip, GeneratedProjectsComeBackEqual)
{
    // 600 tasks: past the first tasks the text makes room for the rest from their mean size.
    for (int tasks : {0, 12, 200, 600}) {
        SCOPED_TRACE(tasks);
        auto generated = NewRecords();
        Fill(*generated, tasks);
        auto imported = Read(MSProjectXmlText(*generated));
        ExpectRoundTrip(*imported);
        // The project without tasks has no row 12 to look at.
        if (tasks > 0) {
            // What the file carries of the generated project itself.
            EXPECT_EQ(imported->TaskList().GetTaskCount(), generated->TaskList().GetTaskCount());
            EXPECT_EQ(imported->Links().Count(), generated->Links().Count());
            EXPECT_EQ(imported->Resources().GetCount(), 3);
            EXPECT_EQ(imported->GetTaskDataAt(12)->GetText(FID_CALENDAR), "Night");
        }
    }
}

TEST_F(MSProjectXmlRoundTrip, EveryCorpusFileComesBackEqual)
{
    const std::filesystem::path dir = tvtest::CorpusDir();
    if (dir.empty() || !std::filesystem::is_directory(dir / "mspdi"))
        GTEST_SKIP() << "../shared/corpus/mspdi is not present";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "mspdi"))
        if (entry.path().extension() == ".xml")
            files.push_back(entry.path());
    // A directory iterator has no specified order; sorting keeps the order of the output the same
    // from run to run.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        auto records = NewRecords();
        std::string reason;
        // A file that cannot be read ends the whole test, so the files sorted after it are not
        // tried.
        ASSERT_TRUE(ImportMSProjectXML(*records, file, reason)) << reason;
        ExpectRoundTrip(*records);
    }
}
