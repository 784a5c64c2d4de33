// Moving many tasks at once goes through the records in one pass: on generated plans (outlines,
// ID gaps, links, generated and typed WBS codes, summaries) every move and its undo leave the
// records as moving the tasks one at a time does.
#include "DocumentFixture.h"

#include "document/ActionManager.h"
#include "document/MoveTasksAction.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

class MoveManyTasksTest : public DocumentTest
{
protected:
    // `count` tasks after the project summary: each at most one level below the one before,
    // IDs with gaps (blank rows), links between random pairs of tasks that are not summaries,
    // generated WBS codes of which some are then typed over (`typed`) and some cleared; scheduled
    // once.
    void MakePlan(std::mt19937& random, int count, bool typed)
    {
        CProjectRecords& records = Records();
        int level = 1;
        std::int32_t id = 0;
        for (int n = 1; n <= count; ++n) {
            level = n == 1 ? 1 : 1 + static_cast<int>(random() % static_cast<unsigned>(level + 1));
            level = std::min(level, 4);
            id += random() % 5 == 0 ? 2 + static_cast<std::int32_t>(random() % 3) : 1;
            const int index = records.CreateTaskData(id, static_cast<TaskKey>(n), level, -1);
            records.GetTaskDataAt(index)->SetText(FID_NAME, "T" + std::to_string(n));
            records.GetTaskDataAt(index)->SetDuration(
                FID_DURATION, MakePackedDuration(480 * (1 + static_cast<int>(random() % 3)), DU_DAYS));
        }
        records.GetTaskDataAt(0)->SetText(FID_NAME, "Project");
        records.RecomputeSummaryFlags();
        GiveGeneratedCodes();
        for (int i = 1; i < records.TaskList().GetTaskCount(); ++i)
            if (typed && random() % 6 == 0)
                records.GetTaskDataAt(i)->SetText(FID_WBS, "K" + std::to_string(random() % 40));
            else if (random() % 9 == 0)
                records.GetTaskDataAt(i)->SetText(FID_WBS, "");
        for (int n = 0; n < count / 2; ++n) {
            const int from = 1 + static_cast<int>(random() % static_cast<unsigned>(count));
            const int to = 1 + static_cast<int>(random() % static_cast<unsigned>(count));
            if (from < to && !records.IsSummaryAt(from) && !records.IsSummaryAt(to))
                records.AddLink(records.GetTaskUidAt(from), records.GetTaskUidAt(to), 1, 0);
        }
        records.TaskList().SetNextUniqueId(static_cast<TaskKey>(count + 1));
        Doc().CalculateIfNotLinked();
        m_view.hints.clear();
    }

    // Every task in outline order (key, ID, level, WBS code, outline number, summary flag, start
    // and finish), then every link.
    std::vector<std::string> State()
    {
        CProjectRecords& records = Records();
        std::vector<std::string> state;
        for (int i = 0; i < records.TaskList().GetTaskCount(); ++i) {
            const CTaskData* task = records.GetTaskDataAt(i);
            state.push_back(std::to_string(task->UniqueId()) + " id " + std::to_string(task->Id()) + " level " +
                            std::to_string(task->OutlineLevel()) + " wbs " + task->GetText(FID_WBS) + " outline " +
                            records.TaskFieldTextByIndex(i, FID_OUTLINE_NUMBER, FIELD_FORMAT_PLAIN) + " summary " +
                            std::to_string(records.IsSummaryAt(i)) + " " +
                            records.TaskFieldTextByIndex(i, FID_START, FIELD_FORMAT_PLAIN) + " - " +
                            records.TaskFieldTextByIndex(i, FID_FINISH, FIELD_FORMAT_PLAIN));
        }
        for (int l = 0; l < records.Links().Count(); ++l) {
            TaskKey predecessor = 0, successor = 0;
            int type = 0;
            PackedDuration lag = 0;
            records.GetLink(l, predecessor, successor, type, lag);
            state.push_back("link " + std::to_string(predecessor) + " " + std::to_string(successor) + " " +
                            std::to_string(type) + " " + std::to_string(lag));
        }
        return state;
    }

    // The lines where two states differ, "" when they agree.
    static std::string Differences(const std::vector<std::string>& got, const std::vector<std::string>& wanted)
    {
        std::string text;
        for (std::size_t i = 0; i < std::max(got.size(), wanted.size()); ++i) {
            const std::string a = i < got.size() ? got[i] : "(none)";
            const std::string b = i < wanted.size() ? wanted[i] : "(none)";
            if (a != b)
                text += "\n  got    " + a + "\n  wanted " + b;
        }
        return text;
    }

    void Move(const std::vector<TaskKey>& tasks, TaskKey target, int position, bool oneAtATime)
    {
        auto action = std::make_unique<CMoveTasksAction>(tasks, target, position, false);
        action->m_oneAtATime = oneAtATime;
        Doc().GetActionManager().AddAndDo(std::move(action));
    }
};

// Random selections as the sheet passes them: tasks in a random order, each with its subtree,
// none inside another's subtree (some rounds keep such tasks too), the target outside them.
TEST_F(MoveManyTasksTest, OnePassMatchesMovingOneAtATime)
{
    std::mt19937 random(48);
    const int positions[] = {IP_BEFORE, IP_AFTER_SUBTREE, IP_FIRST_CHILD};
    for (int round = 0; round < 90; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        NewDocument();
        CProjectRecords& records = Records();
        const int count = 8 + static_cast<int>(random() % 40);
        // Codes generated, some typed over; only generated ones; not generated.
        const int codes = round % 3;
        SCOPED_TRACE("codes " + std::to_string(codes));
        records.Settings().SetGenerateWbsCodes(codes == 2 ? 0 : 1);
        MakePlan(random, count, codes == 0);
        const bool keepNested = round % 5 == 4;
        std::vector<int> picked;
        const int wanted = 1 + static_cast<int>(random() % 8);
        for (int n = 0; n < wanted; ++n)
            picked.push_back(1 + static_cast<int>(random() % static_cast<unsigned>(count)));
        std::vector<TaskKey> tasks;
        std::vector<char> covered(static_cast<std::size_t>(count + 1), 0);
        for (const int index : picked) {
            if (covered[static_cast<std::size_t>(index)] && (!keepNested || random() % 2 == 0))
                continue;
            int end = index + 1;
            while (end <= count && records.GetTaskLevelAt(end) > records.GetTaskLevelAt(index))
                ++end;
            bool holdsCovered = false;
            for (int i = index; i < end; ++i)
                holdsCovered = holdsCovered || covered[static_cast<std::size_t>(i)];
            if (holdsCovered && !keepNested)
                continue;
            std::fill(covered.begin() + index, covered.begin() + end, 1);
            tasks.push_back(records.GetTaskUidAt(index));
        }
        int target = 1 + static_cast<int>(random() % static_cast<unsigned>(count));
        for (int tries = 0; tries < count && covered[static_cast<std::size_t>(target)]; ++tries)
            target = 1 + target % count;
        if (covered[static_cast<std::size_t>(target)] || tasks.empty())
            continue;
        const TaskKey targetKey = records.GetTaskUidAt(target);
        const int position = positions[random() % 3];
        std::string moved;
        for (const TaskKey key : tasks)
            moved += " " + std::to_string(key);
        SCOPED_TRACE("tasks" + moved + ", target " + std::to_string(targetKey) + " position " +
                     std::to_string(position));

        const std::vector<std::string> before = State();
        Move(tasks, targetKey, position, true);
        const std::vector<std::string> reference = State();
        Doc().OnEditUndo();
        const std::vector<std::string> referenceUndone = State();
        Move(tasks, targetKey, position, false);
        EXPECT_EQ(Differences(State(), reference), "");
        Doc().OnEditUndo();
        EXPECT_EQ(Differences(State(), referenceUndone), "");
        EXPECT_EQ(Differences(State(), before), "");
    }
}

} // namespace
