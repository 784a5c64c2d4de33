// Deleting and cutting tasks through the document: what goes, the label, and an undo that puts
// back the order, IDs, levels, WBS codes, every view's box formats and the callout links.
#include "DocumentFixture.h"

#include "document/DeleteTasksAction.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "styles/Annotation.h"
#include "styles/BaseViewStyle.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

class DeleteTasksTest : public DocumentTest
{
protected:
    // Keys 1-6 at levels 1 2 2 1 2 1 with their outline numbers as WBS codes, a WBS view
    // (current) and a task sheet, each with box formats of tasks 1, 2, 4 and 5, and two callouts
    // of the WBS view: one linked to tasks 2 and 5 (fixed), one relative to task 4.
    void SetUpProject()
    {
        MakeOutline({1, 2, 2, 1, 2, 1});
        CProjectRecords& records = Records();
        for (int i = 1; i < records.TaskList().GetTaskCount(); ++i)
            records.GetTaskDataAt(i)->SetText(FID_WBS, records.GetOutlineNumber(i));
        CViewManager& views = Doc().GetViewManager();
        m_wbs = views.AddNewView(0, 0);
        m_sheet = views.AddNewView(2, 0);
        views.SetCurrentViewName(m_wbs->m_name);
        m_wbs->SetOverrides(Formats("wbs_diff", "treediff"));
        m_sheet->SetOverrides(Formats("ts_diff", "tsdiff"));
        auto both = std::make_unique<CAnnotation>(m_wbs, false);
        both->AddLink(2);
        both->AddLink(5);
        auto relative = std::make_unique<CAnnotation>(m_wbs, false);
        relative->AddLink(4);
        m_wbs->GetCallouts().push_back(std::move(both));
        m_wbs->GetCallouts().push_back(std::move(relative));
        m_view.hints.clear();
    }

    static std::string Formats(const std::string& container, const std::string& item)
    {
        std::string text = "<" + container + ">";
        for (const char* id : {"1", "2", "4", "5"})
            text += "<" + item + " id=\"" + id + "\"><border width=\"2pt\"></border></" + item + ">";
        return text + "</" + container + ">";
    }

    // Outline keys in order as "key:id/level/wbs" words ("key:id/level" without the codes).
    std::string Outline(bool withCodes = true)
    {
        std::string text;
        for (int i = 1; i < Records().TaskList().GetTaskCount(); ++i) {
            const CTaskData* task = Records().GetTaskDataAt(i);
            text += (text.empty() ? "" : " ") + std::to_string(task->UniqueId()) + ":" + std::to_string(task->Id()) +
                    "/" + std::to_string(task->OutlineLevel()) + (withCodes ? "/" + task->GetText(FID_WBS) : "");
        }
        return text;
    }

    // Each callout's links and fixed flag, as "2 5 fixed; 4".
    std::string Callouts()
    {
        std::string text;
        for (const auto& callout : m_wbs->GetCallouts()) {
            if (!text.empty())
                text += "; ";
            std::string links;
            for (const auto& link : callout->m_links)
                links += (links.empty() ? "" : " ") + std::to_string(link->m_key);
            text += links + (callout->m_fixed ? (links.empty() ? "fixed" : " fixed") : "");
        }
        return text;
    }

    CBaseViewStyle* m_wbs = nullptr;
    CBaseViewStyle* m_sheet = nullptr;
};

TEST_F(DeleteTasksTest, UndoPutsBackWhatTheDeletionTook)
{
    struct SCase
    {
        const char* name;
        std::vector<int> indexes;
        bool withSubtrees;
        int kind;
        const char* label;
        const char* outline;              // with the codes unless the subtasks move up (the records recode those)
        std::vector<TaskKey> formatsLeft; // in both views
        const char* callouts;
    };
    const SCase cases[] = {
        {"a summary with its subtree", {1}, true, CDeleteTasksAction::kDelete, "Undo Delete Task",
         "4:1/1/1 5:2/2/1.1 6:3/1/2", {4, 5}, "5 fixed; 4"},
        {"a summary alone: its subtasks move up", {1}, false, CDeleteTasksAction::kDelete, "Undo Delete Task",
         "2:1/1 3:2/1 4:3/1 5:4/2 6:5/1", {2, 4, 5}, "2 5 fixed; 4"},
        // Both summaries keep their formats and callout links through undo, not only the first.
        {"two summaries alone", {1, 4}, false, CDeleteTasksAction::kDelete, "Undo Delete Tasks",
         "2:1/1 3:2/1 5:3/1 6:4/1", {2, 5}, "2 5 fixed; fixed"},
        {"a cut of two", {2, 6}, true, CDeleteTasksAction::kCut, "Undo Cut Tasks", "1:1/1/1 3:2/2/1.1 4:3/1/2 5:4/2/2.1",
         {1, 4, 5}, "5 fixed; 4"},
        {"a drag away", {5}, true, CDeleteTasksAction::kMove, "Undo Move Task",
         "1:1/1/1 2:2/2/1.1 3:3/2/1.2 4:4/1/2 6:5/1/3", {1, 2, 4}, "2 fixed; 4"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument();
        SetUpProject();
        const std::string before = Outline();
        const std::string calloutsBefore = Callouts();
        ASSERT_TRUE(Doc().DeleteTasks(c.indexes, c.withSubtrees, c.kind, nullptr, nullptr));
        EXPECT_EQ(Outline(c.withSubtrees), c.outline);
        EXPECT_EQ(UndoText(), c.label);
        EXPECT_EQ(FormattedTasks(*m_wbs), c.formatsLeft);
        EXPECT_EQ(FormattedTasks(*m_sheet), c.formatsLeft);
        EXPECT_EQ(Callouts(), c.callouts);
        EXPECT_EQ(m_view.Codes(), (std::vector<int>{HINT_COMMIT_EDIT, HINT_RECALCULATE}));

        m_view.hints.clear();
        Doc().OnEditUndo();
        EXPECT_EQ(Outline(), before);
        EXPECT_EQ(FormattedTasks(*m_wbs), (std::vector<TaskKey>{1, 2, 4, 5}));
        EXPECT_EQ(FormattedTasks(*m_sheet), (std::vector<TaskKey>{1, 2, 4, 5}));
        EXPECT_EQ(Callouts(), calloutsBefore);
        ASSERT_FALSE(m_view.hints.empty());
        EXPECT_EQ(m_view.hints.back().code, HINT_RECALCULATE);
        EXPECT_EQ(m_view.hints.back().value, Records().GetTaskUidAt(c.indexes.front()));

        Doc().OnEditRedo();
        EXPECT_EQ(Outline(c.withSubtrees), c.outline);
        EXPECT_EQ(FormattedTasks(*m_wbs), c.formatsLeft);
        Doc().OnEditUndo();
        EXPECT_EQ(Outline(), before);
        EXPECT_EQ(FormattedTasks(*m_sheet), (std::vector<TaskKey>{1, 2, 4, 5}));
    }
}

// An index out of range used to become the project summary task's key, whose subtree is every
// task: its override snapshot and callout step stripped every callout link of the chart.
TEST_F(DeleteTasksTest, AnIndexOutOfRangeIsLeftOut)
{
    SetUpProject();
    {
        tvtest::LogCapture log;
        ASSERT_TRUE(Doc().DeleteTasks({6, 99}, true, CDeleteTasksAction::kDelete, nullptr, nullptr));
        EXPECT_NE(log.Text().find("Assertion failure"), std::string::npos);
    }
    EXPECT_EQ(Outline(), "1:1/1/1 2:2/2/1.1 3:3/2/1.2 4:4/1/2 5:5/2/2.1");
    EXPECT_EQ(Callouts(), "2 5 fixed; 4");
    EXPECT_EQ(FormattedTasks(*m_wbs), (std::vector<TaskKey>{1, 2, 4, 5}));

    // Nothing that names a task: no action.
    tvtest::LogCapture log;
    EXPECT_FALSE(Doc().DeleteTasks({-1, 7, 0}, true, CDeleteTasksAction::kDelete, nullptr, nullptr));
    EXPECT_FALSE(Doc().DeleteTasks({}, true, CDeleteTasksAction::kDelete, nullptr, nullptr));
    EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), 1);
}

// A record that went while the deletion waited in the history (dropped behind the action's back):
// the undo logs it and puts every other task back at its place.
TEST_F(DeleteTasksTest, UndoWithoutOneOfItsRecordsPutsTheRestBack)
{
    SetUpProject();
    ASSERT_TRUE(Doc().DeleteTasks({4}, true, CDeleteTasksAction::kDelete, nullptr, nullptr));
    Records().DropOrphanTaskData(5);
    ASSERT_EQ(Records().FindTaskDataByUid(5), nullptr);
    tvtest::LogCapture log;
    Doc().OnEditUndo();
    EXPECT_NE(log.Text().find("FATAL: Assertion failure in"), std::string::npos) << log.Text();
    EXPECT_EQ(Outline(false), "1:1/1 2:2/2 3:3/2 4:4/1 6:6/1");
    EXPECT_EQ(Records().FindTaskDataByUid(4)->GetText(FID_NAME), "T4");
}

TEST_F(DeleteTasksTest, IdGapsAndCellSelections)
{
    SetUpProject();
    const std::vector<std::int32_t> gaps{3};
    const std::vector<std::uint64_t> cells{PackSheetCell(2, 1)};
    ASSERT_TRUE(Doc().DeleteTasks({6}, true, CDeleteTasksAction::kDelete, &gaps, &cells));
    // IDs from 3 on moved down by one before task 6 went.
    EXPECT_EQ(Outline(), "1:1/1/1 2:2/2/1.1 3:2/2/1.2 4:3/1/2 5:4/2/2.1");
    ASSERT_EQ(m_view.hints.back().code, HINT_SELECT_CELLS);
    EXPECT_EQ(m_view.hints.back().ids, (std::vector<std::uint64_t>{PackSheetCell(2, 1)}));
    m_view.hints.clear();
    Doc().OnEditUndo();
    EXPECT_EQ(Outline(), "1:1/1/1 2:2/2/1.1 3:3/2/1.2 4:4/1/2 5:5/2/2.1 6:6/1/3");
    ASSERT_EQ(m_view.hints.back().code, HINT_SELECT_CELLS);
}

// Before, a deletion with ID gaps but no task was refused, so deleting blank rows alone did
// nothing.
TEST_F(DeleteTasksTest, IdGapsAloneCloseUpAsOneStep)
{
    SetUpProject();
    // IDs 1 2 5 6 8 9: the gaps at 3-4 and 7.
    CProjectRecords& records = Records();
    const int ids[] = {1, 2, 5, 6, 8, 9};
    for (int i = 1; i < records.TaskList().GetTaskCount(); ++i)
        records.GetTaskDataAt(i)->SetId(ids[i - 1]);
    const std::vector<std::int32_t> gaps{4, 8};
    ASSERT_TRUE(Doc().DeleteTasks({}, true, CDeleteTasksAction::kDelete, &gaps, nullptr));
    // From the last gap to the first: IDs from 8 on one lower, then from 4 on.
    EXPECT_EQ(Outline(false), "1:1/1 2:2/2 3:4/2 4:5/1 5:6/2 6:7/1");
    EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), 1);
    Doc().OnEditUndo();
    EXPECT_EQ(Outline(false), "1:1/1 2:2/2 3:5/2 4:6/1 5:8/2 6:9/1");
}

// Discarding the action (the history emptied) drops the formats it kept in the view styles.
TEST_F(DeleteTasksTest, EmptyingTheHistoryDropsTheKeptFormats)
{
    SetUpProject();
    const int snapshots = m_wbs->GetSnapshotCount();
    ASSERT_TRUE(Doc().DeleteTasks({1}, true, CDeleteTasksAction::kDelete, nullptr, nullptr));
    EXPECT_EQ(m_wbs->GetSnapshotCount(), snapshots + 1);
    Doc().GetActionManager().Clear();
    EXPECT_EQ(m_wbs->GetSnapshotCount(), snapshots);
    EXPECT_EQ(m_sheet->GetSnapshotCount(), snapshots);
}

// Many tasks deleted at once go in one pass over the outline; the records then hold what
// deleting them one by one from the last to the first leaves: keys, IDs, levels, codes, summary
// flags, links, the task made current and the dates once scheduled. Generated plans: random
// outlines with ID gaps, links of the four kinds with lags and leads; random selections of
// tasks, summaries among them, with and without their subtrees.
class DeleteManyTasksTest : public DocumentTest
{
public:
    struct Plan {
        const char* name;
        unsigned seed;
        int tasks;
        int deleted;
        bool withSubtrees;
        bool generatedCodes; // the records generate codes (else they keep typed ones)
        bool nested;         // subtrees inside selected subtrees stay selected
    };

protected:

    // The plan of the seed in the document's records, scheduled once.
    void BuildPlan(const Plan& plan)
    {
        NewDocument();
        CProjectRecords& records = Records();
        records.Settings().SetGenerateWbsCodes(plan.generatedCodes ? 1 : 0);
        std::mt19937 random(plan.seed);
        int level = 0;
        std::int32_t id = 0;
        for (int n = 1; n <= plan.tasks; ++n) {
            level = 1 + static_cast<int>(random() % static_cast<unsigned>(level + 1 < 4 ? level + 1 : 4));
            id += random() % 6 == 0 ? 2 + static_cast<std::int32_t>(random() % 3) : 1; // blank rows between
            const int index = records.CreateTaskData(id, static_cast<TaskKey>(n), level, -1);
            records.GetTaskDataAt(index)->SetDuration(
                FID_DURATION, MakePackedDuration(480 * static_cast<int>(random() % 4), DU_DAYS));
        }
        records.TaskList().SetNextUniqueId(static_cast<std::uint32_t>(plan.tasks) + 1);
        const int count = records.TaskList().GetTaskCount();
        std::vector<int> subtreeEnd(static_cast<std::size_t>(count));
        for (int i = count - 1; i >= 1; --i) {
            int end = i;
            while (end + 1 < count && records.GetTaskLevelAt(end + 1) > records.GetTaskLevelAt(i))
                end = subtreeEnd[static_cast<std::size_t>(end + 1)];
            subtreeEnd[static_cast<std::size_t>(i)] = end;
        }
        for (int l = 0; l < plan.tasks * 3 / 2; ++l) {
            const int from = 1 + static_cast<int>(random() % static_cast<unsigned>(count - 1));
            const int to = 1 + static_cast<int>(random() % static_cast<unsigned>(count - 1));
            if (to <= subtreeEnd[static_cast<std::size_t>(from)])
                continue; // not to itself, its subtasks or earlier tasks: no loops
            const int lag = static_cast<int>(random() % 5) - 1;
            records.AddLink(records.GetTaskUidAt(from), records.GetTaskUidAt(to), static_cast<std::int16_t>(random() % 4),
                            MakePackedDuration(480 * lag, DU_DAYS));
        }
        records.RecomputeSummaryFlags();
        for (int i = 1; i < count; ++i)
            records.GetTaskDataAt(i)->SetText(FID_WBS, records.GenerateWBSCode(i, nullptr));
        records.CalculateSchedule(0);
    }

    // The selection of the seed, descending, distinct, with or without subtrees in selected ones.
    std::vector<int> Selection(const Plan& plan)
    {
        std::mt19937 random(plan.seed * 7 + 1);
        const int count = Records().TaskList().GetTaskCount();
        std::vector<char> chosen(static_cast<std::size_t>(count), 0);
        for (int k = 0; k < plan.deleted; ++k)
            chosen[1 + random() % static_cast<unsigned>(count - 1)] = 1;
        std::vector<int> indexes;
        int openEnd = -1;
        for (int i = 1; i < count; ++i) {
            if (!chosen[static_cast<std::size_t>(i)])
                continue;
            if (plan.withSubtrees && !plan.nested && i <= openEnd)
                continue;
            int end = i;
            while (end + 1 < count && Records().GetTaskLevelAt(end + 1) > Records().GetTaskLevelAt(i))
                ++end;
            openEnd = std::max(openEnd, end);
            indexes.push_back(i);
        }
        std::sort(indexes.begin(), indexes.end(), std::greater<int>());
        return indexes;
    }

    // Every task as "key:id/level/code/summary start-finish", then the links.
    std::string Dump()
    {
        std::string text;
        CProjectRecords& records = Records();
        for (int i = 0; i < records.TaskList().GetTaskCount(); ++i) {
            const CTaskData* task = records.GetTaskDataAt(i);
            text += std::to_string(task->UniqueId()) + ":" + std::to_string(task->Id()) + "/" +
                    std::to_string(task->OutlineLevel()) + "/" + task->GetText(FID_WBS) + "/" +
                    (task->GetFlag(FID_SUMMARY) != 0 ? "S " : "- ") + Text(task->UniqueId(), FID_START) + "-" +
                    Text(task->UniqueId(), FID_FINISH) + "\n";
        }
        for (int l = 0; l < records.Links().Count(); ++l) {
            const DependencyLink& link = records.Links().At(l);
            text += std::to_string(link.m_predecessor) + ">" + std::to_string(link.m_successor) + " " +
                    std::to_string(link.m_type) + " " + std::to_string(link.m_lag) + "\n";
        }
        return text + "current " + std::to_string(records.OutlineState().GetSavedCurrentKey());
    }

    static unsigned Options(const Plan& plan)
    {
        return (plan.withSubtrees ? DTO_WITH_SUBTREE : DTO_TASK_ONLY) | DTO_RENUMBER_IDS;
    }
};

const DeleteManyTasksTest::Plan kPlans[] = {
    {"tasks alone, typed codes", 11, 60, 20, false, false, false},
    {"tasks alone, most of the plan", 12, 40, 60, false, false, false},
    {"subtrees, typed codes", 13, 60, 15, true, false, false},
    {"subtrees, most of the plan", 14, 50, 50, true, false, false},
    {"subtrees inside selected subtrees", 15, 60, 25, true, false, true},
    {"tasks alone, generated codes", 16, 60, 20, false, true, false},
    {"subtrees, generated codes", 17, 60, 15, true, true, false},
    {"two tasks", 18, 12, 2, false, false, false},
};

TEST_F(DeleteManyTasksTest, OnePassLeavesWhatDeletingOneByOneLeaves)
{
    for (const Plan& plan : kPlans) {
        SCOPED_TRACE(plan.name);
        BuildPlan(plan);
        const std::vector<int> indexes = Selection(plan);
        ASSERT_GE(indexes.size(), 2u);
        std::vector<TaskKey> touchedOneByOne;
        Records().DeleteTaskRowsOneByOne(indexes, Options(plan), touchedOneByOne);
        Records().CalculateSchedule(0);
        const std::string oneByOne = Dump();

        BuildPlan(plan);
        std::vector<TaskKey> touched;
        Records().DeleteTasksAt(indexes, Options(plan), touched);
        Records().CalculateSchedule(0);
        EXPECT_EQ(Dump(), oneByOne);
        EXPECT_EQ(touched, touchedOneByOne);
    }
}

// One pass, unless subtrees lie inside selected subtrees or generated codes of raised subtasks
// are made again after each deletion.
TEST_F(DeleteManyTasksTest, OnePassIsTakenWhereNothingFollowsEachDeletion)
{
    for (const Plan& plan : kPlans) {
        SCOPED_TRACE(plan.name);
        if (plan.nested || (plan.generatedCodes && !plan.withSubtrees))
            continue;
        BuildPlan(plan);
        std::vector<TaskKey> touched;
        EXPECT_TRUE(Records().DeleteTaskRowsInOnePass(Selection(plan), Options(plan), touched));
    }
}

// Deleting many tasks through the document is one step; its undo gives back the plan as it was.
TEST_F(DeleteManyTasksTest, UndoOfADeleteOfManyTasksGivesBackThePlan)
{
    for (const Plan& plan : kPlans) {
        SCOPED_TRACE(plan.name);
        BuildPlan(plan);
        const std::string before = Dump();
        const std::vector<int> indexes = Selection(plan);
        ASSERT_TRUE(Doc().DeleteTasks(indexes, plan.withSubtrees, CDeleteTasksAction::kDelete, nullptr, nullptr));
        std::string deleted = Dump();
        EXPECT_NE(deleted, before);
        Doc().OnEditUndo();
        EXPECT_EQ(Dump(), before);
        Doc().OnEditRedo();
        EXPECT_EQ(Dump(), deleted);
    }
}

} // namespace
