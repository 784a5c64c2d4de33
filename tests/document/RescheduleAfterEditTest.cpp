// Field edits reschedule from the last calculation where they can: after each sequence of edits
// every task's scheduled values equal those of a full calculation, and each edit's update hint
// names every task whose shown values changed.
#include "DocumentFixture.h"

#include "document/ChangedTasks.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// The values the sheet and the chart show of a task, as texts.
constexpr int kShownFields[] = {FID_START,        FID_FINISH,         FID_EARLY_START,      FID_LATE_FINISH,
                                FID_DURATION,     FID_TOTAL_SLACK,    FID_FREE_SLACK,       FID_CRITICAL,
                                FID_PERCENT_COMPLETE, FID_COST,       FID_CONSTRAINT_TYPE,  FID_CONSTRAINT_DATE,
                                FID_ACTUAL_START, FID_MILESTONE,      FID_PREDECESSORS};

// Gathers what the hints of an edit named.
class CNamedTasksView : public CView
{
public:
    void OnUpdate(CView*, int, CProjectUpdateHint* hint) override
    {
        if (!hint || !hint->m_changed)
            return;
        everything = everything || hint->m_changed->IsEverything();
        named.insert(hint->m_changed->Keys().begin(), hint->m_changed->Keys().end());
    }
    void Clear()
    {
        everything = false;
        named.clear();
    }

    bool everything = false;
    std::unordered_set<TaskKey> named;
};

using Snapshot = std::vector<std::vector<std::string>>; // by task index, by shown field

class RescheduleAfterEditTest : public DocumentTest
{
public:
    static constexpr int kGroups = 12;
    static constexpr int kTasksPerGroup = 15;

    // Groups under a summary each; in each group a sub-summary of three tasks; each detail task
    // follows the one before, and seeded links join earlier tasks to later ones across groups.
    // Durations of one to five days from a fixed seed. Calculated through the document.
    void MakePlan()
    {
        std::vector<int> levels;
        for (int group = 0; group < kGroups; ++group) {
            levels.push_back(1);
            for (int task = 0; task < kTasksPerGroup; ++task)
                levels.push_back(task >= 5 && task <= 7 ? 3 : 2);
        }
        MakeOutline(levels);
        CProjectRecords& records = Records();
        std::mt19937 random(45);
        std::vector<TaskKey> details;
        for (int i = 1; i < records.TaskList().GetTaskCount(); ++i) {
            CTaskData* task = records.GetTaskDataAt(i);
            if (records.IsSummaryAt(i))
                continue;
            task->SetDuration(FID_DURATION, MakePackedDuration(480 * (1 + static_cast<int>(random() % 5)), DU_DAYS));
            if (!details.empty())
                records.AddLink(details.back(), task->UniqueId(), 1, 0);
            details.push_back(task->UniqueId());
        }
        std::unordered_set<std::size_t> linked;
        for (int n = 0; n < kGroups * 2; ++n) {
            const std::size_t from = random() % (details.size() - 20);
            const std::size_t to = from + 10 + random() % 10;
            if (linked.insert(from * details.size() + to).second)
                records.AddLink(details[from], details[to], 1, 0);
        }
        records.TaskList().SetNextUniqueId(static_cast<TaskKey>(records.TaskList().GetTaskCount()));
        Doc().CalculateIfNotLinked();
        m_view.hints.clear();
    }

    Snapshot Take()
    {
        Snapshot shot(static_cast<std::size_t>(Records().TaskList().GetTaskCount()));
        for (int i = 0; i < Records().TaskList().GetTaskCount(); ++i)
            for (const int field : kShownFields)
                shot[static_cast<std::size_t>(i)].push_back(
                    Records().TaskFieldTextByIndex(i, field, FIELD_FORMAT_PLAIN));
        return shot;
    }

    void Edit(TaskKey key, int field, const std::string& text)
    {
        ASSERT_TRUE(Doc().EditTaskField(Records().FindRowOfTaskKey(key), field, text, 0)) << key << " " << field << " " << text;
    }
    std::string Text(TaskKey key, int field) { return Doc().GetTaskFieldTextByUid(key, field); }
    // The text a constraint type is shown with.
    std::string ConstraintTypeText(TaskKey key, unsigned type)
    {
        CTaskData* task = Records().GetTaskDataAt(Records().FindTaskIndexByUid(key));
        const unsigned old = task->GetEnum(FID_CONSTRAINT_TYPE);
        task->SetEnum(FID_CONSTRAINT_TYPE, type);
        const std::string text = Text(key, FID_CONSTRAINT_TYPE);
        task->SetEnum(FID_CONSTRAINT_TYPE, old);
        return text;
    }

    CProjectDocument& Document() { return Doc(); }

    CNamedTasksView m_named;
};

TEST_F(RescheduleAfterEditTest, EditsGiveTheFullCalculationsValuesAndNameWhatTheyChanged)
{
    using Step = std::function<void(RescheduleAfterEditTest&)>;
    struct SCase
    {
        const char* name;
        std::vector<Step> steps;
        bool carriedOn; // the first step's reschedule carried the last calculation on
    };
    // Keys: 1 the first group's summary, 6 its sub-summary over 7-9; the keys edited otherwise are detail tasks.
    const Step duration = [](RescheduleAfterEditTest& t) { t.Edit(20, FID_DURATION, "4d"); };
    const Step undo = [](RescheduleAfterEditTest& t) { t.Document().OnEditUndo(); };
    const Step redo = [](RescheduleAfterEditTest& t) { t.Document().OnEditRedo(); };
    const SCase cases[] = {
        {"duration", {duration}, true},
        {"duration of the last task", {[](RescheduleAfterEditTest& t) { t.Edit(190, FID_DURATION, "9d"); }}, true},
        {"duration undone and redone", {duration, undo, redo, undo}, true},
        {"constraint",
         {[](RescheduleAfterEditTest& t) {
             const TaskKey key = 40;
             t.Document().SetTaskFieldTexts({key, key}, {FID_CONSTRAINT_TYPE, FID_CONSTRAINT_DATE},
                                       {t.ConstraintTypeText(key, CT_START_NO_EARLIER_THAN), t.Text(60, FID_START)});
         },
          undo},
         true},
        {"link added",
         {[](RescheduleAfterEditTest& t) { t.Edit(152, FID_PREDECESSORS, t.Text(152, FID_PREDECESSORS) + ",140"); }, undo,
          redo},
         false},
        {"link removed", {[](RescheduleAfterEditTest& t) { t.Edit(100, FID_PREDECESSORS, ""); }, undo}, false},
        {"percent complete", {[](RescheduleAfterEditTest& t) { t.Edit(30, FID_PERCENT_COMPLETE, "50"); }, undo, redo},
         true},
        {"a summary's duration", {[](RescheduleAfterEditTest& t) { t.Edit(6, FID_DURATION, "12d"); }, undo}, true},
        {"a summary's percent complete",
         {[](RescheduleAfterEditTest& t) { t.Edit(1, FID_PERCENT_COMPLETE, "40"); }, undo}, true},
        // The name needs no reschedule; the duration after it carries on from the calculation before.
        {"name then duration",
         {[](RescheduleAfterEditTest& t) { t.Edit(20, FID_NAME, "Renamed"); }, duration, undo, undo}, false},
        {"durations of several tasks",
         {[](RescheduleAfterEditTest& t) {
             t.Document().SetTaskFieldTexts({12, 45, 90}, {FID_DURATION, FID_DURATION, FID_DURATION}, {"2d", "6d", "1d"});
         },
          undo},
         true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument();
        MakePlan();
        Doc().AddView(&m_named);
        for (std::size_t s = 0; s < c.steps.size(); ++s) {
            SCOPED_TRACE("step " + std::to_string(s));
            const Snapshot before = Take();
            m_named.Clear();
            c.steps[s](*this);
            if (s == 0 && c.carriedOn)
                EXPECT_TRUE(m_scheduler.LastWasIncremental());
            const Snapshot after = Take();
            ASSERT_EQ(after.size(), before.size());
            if (m_named.everything)
                continue;
            for (std::size_t i = 0; i < after.size(); ++i) {
                if (after[i] != before[i])
                    EXPECT_TRUE(m_named.named.count(Records().GetTaskUidAt(static_cast<int>(i))))
                        << "task " << Records().GetTaskUidAt(static_cast<int>(i)) << " changed unnamed";
            }
        }
        Doc().RemoveView(&m_named);
        // A full calculation of what the edits left changes nothing.
        const Snapshot edited = Take();
        Records().CalculateSchedule(0);
        const Snapshot full = Take();
        for (std::size_t i = 0; i < full.size(); ++i)
            for (std::size_t f = 0; f < full[i].size(); ++f)
                EXPECT_EQ(edited[i][f], full[i][f]) << "task " << Records().GetTaskUidAt(static_cast<int>(i))
                                                    << " field " << kShownFields[f];
        const std::vector<TaskKey>* changed = Records().ScheduleChangedTasks();
        ASSERT_NE(changed, nullptr);
        EXPECT_TRUE(changed->empty()) << changed->size() << " tasks changed by the full calculation";
    }
}

// Values stored behind the document's back (another path than its field edits) are seen: the next
// edit calculates in full instead of carrying on a calculation that did not see them.
TEST_F(RescheduleAfterEditTest, ChangesOutsideTheFieldEditsCalculateInFull)
{
    MakePlan();
    const int index = Records().FindTaskIndexByUid(20);
    Records().SetDurationFieldAt(index, FID_DURATION, MakePackedDuration(480 * 7, DU_DAYS));
    Edit(90, FID_DURATION, "11d");
    EXPECT_FALSE(m_scheduler.LastWasIncremental());
    const Snapshot edited = Take();
    Records().CalculateSchedule(0);
    EXPECT_EQ(Take(), edited);
}

} // namespace
