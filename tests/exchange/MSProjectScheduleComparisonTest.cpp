#include "ExchangeFixture.h"
#include "StoredPlan.h"

#include "calendars/Calendar.h"
#include "exchange/MSProjectXMLImport.h"
#include "records/TaskData.h"
#include "schedule/CriticalPathScheduler.h"
#include "values/DateType.h"
#include "values/FieldIds.h"
#include "xml/XMLInput.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// The scheduler against Microsoft Project: the "Task" elements of the corpus files hold the
// dates and slacks Microsoft Project computed. This test reads them with its own small reader,
// imports the file, schedules it and compares.

namespace {

using storedplan::QualifyingTasks;
using storedplan::SStoredPlan;
using storedplan::SStoredTask;

std::string DateText(const DateValue& value)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    if (!GetDateValueParts(value, y, mo, d, h, mi))
        return value.IsEmpty() ? "empty" : "invalid";
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d", y, mo, d, h, mi);
    return text;
}

class MSProjectScheduleComparison : public ExchangeTest
{
protected:
    MSProjectScheduleComparison() { m_projectScheduler = &m_scheduler; }

    // The differences in one file, one line each.
    std::vector<std::string> Compare(const std::filesystem::path& file, const std::set<int>& lateSkipped = {},
                                     const std::set<int>& slackSkipped = {})
    {
        std::vector<std::string> differences;
        SStoredPlan stored;
        if (!storedplan::ReadStoredPlan(file, stored))
            return {"the file does not read"};
        CProjectRecords& records = NewProject();
        std::string reason;
        if (!ImportMSProjectXML(records, file, reason))
            return {"the file does not import: " + reason};
        records.CalculateSchedule(0);
        const std::set<int> qualifying = QualifyingTasks(stored);
        const bool whole = qualifying.size() == stored.tasks.size();
        CCalendar* calendar = records.GetProjectCalendar();
        for (const SStoredTask& task : stored.tasks) {
            if (qualifying.count(task.uid) == 0 || task.uid == 0)
                continue;
            const bool compareLate = lateSkipped.count(task.uid) == 0;
            const CTaskData* record = records.FindTaskDataByUid(static_cast<TaskKey>(task.uid));
            if (record == nullptr)
                continue;
            struct SField { const char* name; int field; bool early; };
            const SField kDates[] = {{"EarlyStart", FID_EARLY_START, true}, {"EarlyFinish", FID_EARLY_FINISH, true},
                                     {"LateStart", FID_LATE_START, false}, {"LateFinish", FID_LATE_FINISH, false}};
            for (const SField& f : kDates) {
                const auto found = task.values.find(f.name);
                if (found == task.values.end() || (!f.early && !(whole && compareLate)))
                    continue;
                DateValue expected;
                if (!ParseIsoDateTime(found->second, expected))
                    continue;
                const DateValue actual = record->GetDate(f.field);
                bool same = actual.IsValid();
                if (same) {
                    const DateValue& from = expected.m_dt < actual.m_dt ? expected : actual;
                    const DateValue& to = expected.m_dt < actual.m_dt ? actual : expected;
                    same = calendar != nullptr && DurationAmount(calendar->WorkingMinutesBetween(from, to, 0)) == 0;
                }
                if (!same)
                    differences.push_back("task " + std::to_string(task.uid) + " " + f.name + ": Microsoft Project " +
                                          found->second + ", here " + DateText(actual));
            }
            // Slacks in tenths of a minute, compared to the minute.
            struct SSlack { const char* name; int field; };
            for (const SSlack& f : {SSlack{"TotalSlack", FID_TOTAL_SLACK}, SSlack{"FreeSlack", FID_FREE_SLACK}}) {
                const auto found = task.values.find(f.name);
                if (found == task.values.end() || !whole || !compareLate || slackSkipped.count(task.uid) != 0)
                    continue;
                const long long expected = std::atoll(found->second.c_str()) / 10;
                const long long actual = DurationAmount(record->GetDuration(f.field));
                if (expected != actual)
                    differences.push_back("task " + std::to_string(task.uid) + " " + f.name + ": Microsoft Project " +
                                          std::to_string(expected) + " min, here " + std::to_string(actual) + " min");
            }
            // The Critical flag follows the total slack, so it is compared where the slacks are.
            const auto critical = task.values.find("Critical");
            const bool criticalHere = record->GetFlag(FID_CRITICAL) != 0;
            if (critical != task.values.end() && whole && compareLate && (critical->second == "1") != criticalHere)
                differences.push_back("task " + std::to_string(task.uid) + " Critical: Microsoft Project " +
                                      critical->second + ", here " + (criticalHere ? "1" : "0"));
        }
        return differences;
    }

    CCriticalPathScheduler m_scheduler;
};

// Results of the corpus that the program does not share, with the reason. A file without task
// UIDs is left out whole; otherwise the late dates, slacks and Critical flags of the first
// tasks and the slacks of the second.
struct SKnownDifference {
    const char* file;
    std::set<int> lateOf;
    std::set<int> slackOf;
    const char* why;
};
const SKnownDifference kKnownDifferences[] = {
    // Tasks 1-4 (one minute, one hour, one day, one week; no links, no constraints, as soon as
    // possible on the project calendar) end their late dates at 2009-04-21 17:00 there, task 5
    // (twenty days given in months, also unlinked) at the project finish 2009-04-23 17:00, as
    // all five do here. Nothing in the file tells these tasks apart but the unit their
    // durations are shown in, which a backward pass does not read: every unlinked task may
    // finish as late as the project.
    // Tasks 6-9 run in elapsed time: their late dates agree, but there their slack counts
    // elapsed minutes (43,199 for task 6), here working minutes, as every slack of the program.
    {"mspdiduration.xml", {1, 2, 3, 4}, {6, 7, 8, 9}, "late dates of unlinked tasks shown in minutes to weeks"},
    // Task 1 is split (its work stops and resumes); the program has no split tasks.
    {"mspdisplittask.xml", {}, {}, "early and late finish of the split task 1 and its summary"},
};

const SKnownDifference* KnownDifference(const std::filesystem::path& file)
{
    for (const SKnownDifference& known : kKnownDifferences)
        if (file.filename() == known.file)
            return &known;
    return nullptr;
}

TEST_F(MSProjectScheduleComparison, DatesAgreeWithMicrosoftProject)
{
    const std::filesystem::path dir = tvtest::CorpusDir();
    if (dir.empty())
        GTEST_SKIP() << "../shared/corpus is not present";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "mspdi"))
        if (entry.path().extension() == ".xml")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const SKnownDifference* known = KnownDifference(file);
        if (known && known->lateOf.empty())
            continue;
        const std::vector<std::string> differences = Compare(file, known ? known->lateOf : std::set<int>{},
                                                             known ? known->slackOf : std::set<int>{});
        std::string text;
        for (const std::string& line : differences)
            text += line + "\n";
        EXPECT_TRUE(differences.empty()) << text;
    }
}

} // namespace
