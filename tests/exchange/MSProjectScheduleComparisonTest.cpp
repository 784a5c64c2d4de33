#include "ExchangeFixture.h"

#include "document/xml/XMLInput.h"
#include "exchange/MSProjectXMLImport.h"
#include "records/TaskData.h"
#include "records/values/DateType.h"
#include "records/values/FieldIds.h"
#include "schedule/CriticalPathScheduler.h"
#include "schedule/calendars/Calendar.h"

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

struct SStoredTask {
    int uid = -1;
    int level = 0;
    bool manual = false;
    bool actuals = false;
    bool workAssigned = false;
    std::map<std::string, std::string> values;   // EarlyStart ... Critical as written
    std::vector<int> predecessors;
};

// Reads the tasks' stored results, links and what keeps a task out of the comparison.
struct SStoredReader : CXMLObject {
    int OnStartElement(CXMLInputStream&, std::string_view name) override
    {
        path.emplace_back(name);
        text.clear();
        if (name == "Task" && Under("Tasks"))
            tasks.emplace_back();
        return 0;
    }
    void OnCharacterData(CXMLInputStream&, std::string_view data) override { text += data; }
    void OnEndElement(CXMLInputStream&, std::string_view name) override
    {
        const std::string parent = path.size() >= 2 ? path[path.size() - 2] : std::string();
        if (parent == "Task" && Under("Tasks") && !tasks.empty()) {
            SStoredTask& task = tasks.back();
            if (name == "UID")
                task.uid = std::atoi(text.c_str());
            else if (name == "OutlineLevel")
                task.level = std::atoi(text.c_str());
            else if (name == "Manual")
                task.manual = text == "1";
            else if (name == "ActualStart" && !text.empty())
                task.actuals = true;
            else if (name == "PercentComplete" && std::atoi(text.c_str()) > 0)
                task.actuals = true;
            else if (name == "EarlyStart" || name == "EarlyFinish" || name == "LateStart" ||
                     name == "LateFinish" || name == "TotalSlack" || name == "FreeSlack" || name == "Critical")
                task.values[std::string(name)] = text;
        } else if (parent == "PredecessorLink" && name == "PredecessorUID" && !tasks.empty()) {
            tasks.back().predecessors.push_back(std::atoi(text.c_str()));
        } else if (parent == "Assignment" && name == "TaskUID") {
            assignmentTask = std::atoi(text.c_str());
        } else if (parent == "Assignment" && name == "Work") {
            if (text != "PT0H0M0S" && !text.empty())
                workTasks.insert(assignmentTask);
        }
        path.pop_back();
    }
    bool Under(const char* element) const
    {
        return std::find(path.begin(), path.end(), element) != path.end();
    }
    std::vector<std::string> path;
    std::string text;
    std::vector<SStoredTask> tasks;
    std::set<int> workTasks;
    int assignmentTask = -1;
};

// UIDs of the tasks whose results Microsoft Project computed the way the program does: neither
// they nor a task they depend on (predecessors, outline) is manual, has actuals or has work
// assigned (Microsoft Project then schedules by resource calendars).
std::set<int> QualifyingTasks(const std::vector<SStoredTask>& tasks, const std::set<int>& workTasks)
{
    std::set<int> out;
    std::map<int, std::size_t> byUid;
    for (std::size_t i = 0; i < tasks.size(); ++i)
        byUid[tasks[i].uid] = i;
    std::vector<bool> bad(tasks.size(), false);
    for (std::size_t i = 0; i < tasks.size(); ++i)
        bad[i] = tasks[i].manual || tasks[i].actuals || workTasks.count(tasks[i].uid) != 0;
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            bool now = bad[i];
            for (int p : tasks[i].predecessors) {
                const auto found = byUid.find(p);
                now = now || (found != byUid.end() && bad[found->second]);
            }
            // The outline: a summary depends on its subtasks and a subtask on its summary.
            for (std::size_t j = i + 1; j < tasks.size() && tasks[j].level > tasks[i].level; ++j) {
                now = now || bad[j];
                if (bad[i] && !bad[j]) {
                    bad[j] = true;
                    changed = true;
                }
            }
            if (now != bad[i]) {
                bad[i] = now;
                changed = true;
            }
        }
    }
    for (std::size_t i = 0; i < tasks.size(); ++i)
        if (!bad[i])
            out.insert(tasks[i].uid);
    return out;
}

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
    MSProjectScheduleComparison() { SetScheduleCalculator(&m_scheduler); }
    ~MSProjectScheduleComparison() override { SetScheduleCalculator(nullptr); }

    // The differences in one file, one line each.
    std::vector<std::string> Compare(const std::filesystem::path& file, const std::set<int>& lateSkipped = {},
                                     const std::set<int>& slackSkipped = {})
    {
        std::vector<std::string> differences;
        SStoredReader stored;
        CXMLInputStream input;
        if (!input.ParseFile(file, stored))
            return {"the file does not read"};
        CProjectRecords& records = NewProject();
        std::string reason;
        if (!ImportMSProjectXML(records, file, reason))
            return {"the file does not import: " + reason};
        records.CalculateSchedule(0);
        const std::set<int> qualifying = QualifyingTasks(stored.tasks, stored.workTasks);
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
