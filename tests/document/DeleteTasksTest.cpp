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

#include <memory>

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

} // namespace
