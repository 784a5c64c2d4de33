// The WBS chart's arrangement actions and the grouping actions of the WBS and network styles,
// without windows: do, undo and redo on the styles of a document.
#include "document/StyleActionFixture.h"

#include "document/FormatNetworkDiagramGroupsAction.h"
#include "document/FormatWBSGroupsAction.h"
#include "document/WBSArrangementSetCustomAction.h"
#include "document/WBSArrangementSetDefaultAction.h"
#include "support/TestSupport.h"
#include "values/FieldIds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr TaskKey kGroupRow = 0x7FC00001u;

class ArrangementAndGroupingActionsTest : public StyleActionTest
{
protected:
    ArrangementAndGroupingActionsTest()
    {
        MakeOutline({1, 2, 2, 2, 1});
        CWBSViewStyle& style = Wbs();
        style.SetItemArrangement(2, 1);
        style.SetItemArrangement(3, 1);
        style.SetItemArrangement(4, 2);
    }
    // The arrangement of each task 1 to 5, then the default.
    std::vector<int> Arrangements()
    {
        std::vector<int> values;
        for (TaskKey key = 1; key <= 5; ++key)
            values.push_back(Wbs().GetItemArrangement(key));
        values.push_back(Wbs().GetDefaultArrangement());
        return values;
    }
    // The document groups by Text1 with one remembered group row, which has its own box format.
    void GroupByText1()
    {
        CGroupSpec& grouping = Doc().GetGroupSpec();
        grouping.SetMode(CGroupSpec::MODE_GROUP);
        grouping.AddGroupLevel(FID_TEXT1, CGroupSpec::ORDER_ASCENDING, "");
        grouping.AddGroupRow(kGroupRow, 1, "a");
        Wbs().SetOverrides("<wbs_diff><treediff id=\"" + std::to_string(kGroupRow) +
                           "\"><border bkcolor=\"#FF0000\"/></treediff></wbs_diff>");
    }
};

// Overall Style to the arrangement tasks 2 and 3 had on their own: their entries go; Undo
// brings the old default and their entries back.
TEST_F(ArrangementAndGroupingActionsTest, DefaultArrangementTakesOverTheTasksOwn)
{
    const std::vector<int> before = Arrangements();
    EXPECT_EQ(CWBSArrangementSetDefaultAction::ForChoice(&Wbs(), 0), nullptr) << "the default already";
    Add(CWBSArrangementSetDefaultAction::ForChoice(&Wbs(), 1));
    EXPECT_EQ(UndoText(), "Undo Change Default Chart Arrangement");
    EXPECT_EQ(Arrangements(), (std::vector<int>{1, 1, 1, 2, 1, 1}));
    EXPECT_EQ(Wbs().GetArrangements().GetCount(), 1) << "only task 4 keeps an entry";
    EXPECT_EQ(Codes(), (std::vector<int>{HINT_COMMIT_EDIT, HINT_COMMIT_EDIT, HINT_CHART_ARRANGEMENT_CHANGED}));
    EXPECT_TRUE(Doc().IsModified());
    Undo();
    EXPECT_EQ(Arrangements(), before);
    EXPECT_EQ(Wbs().GetArrangements().GetCount(), 3);
    Redo();
    EXPECT_EQ(Wbs().GetArrangements().GetCount(), 1);
}

// Individually Arrange Subtasks records only the boxes whose arrangement differs; when every
// one has it already, nothing is added. Reset gives the tasks with an entry the default.
TEST_F(ArrangementAndGroupingActionsTest, CustomArrangementRecordsTheBoxesItChanges)
{
    EXPECT_EQ(CWBSArrangementSetCustomAction::ForTasks(&Wbs(), {2, 3}, 1), nullptr);
    EXPECT_EQ(CWBSArrangementSetCustomAction::ForReset(&Wbs(), {1, 5}), nullptr) << "no entry among them";

    const std::vector<int> before = Arrangements();
    auto arrange = CWBSArrangementSetCustomAction::ForTasks(&Wbs(), {1, 2, 4}, 1);
    ASSERT_NE(arrange, nullptr);
    EXPECT_EQ(arrange->Tasks(), (std::vector<TaskKey>{1, 4}));
    Add(std::move(arrange));
    EXPECT_EQ(UndoText(), "Undo Change Custom Chart Arrangement");
    EXPECT_EQ(Arrangements(), (std::vector<int>{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(Codes().back(), HINT_CHART_ARRANGEMENT_CHANGED);
    Undo();
    EXPECT_EQ(Arrangements(), before);

    Add(CWBSArrangementSetCustomAction::ForReset(&Wbs()));
    EXPECT_EQ(Arrangements(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Wbs().GetArrangements().GetCount(), 0);
    Undo();
    EXPECT_EQ(Arrangements(), before);
}

// A saved arrangement missing for a task: before, the action read past the end of its list.
// Now the assertion line, nothing changed, "Ready".
TEST_F(ArrangementAndGroupingActionsTest, ArrangementListsOfUnequalLengthChangeNothing)
{
    const std::vector<int> before = Arrangements();
    tvtest::LogCapture log;
    Add(std::make_unique<CWBSArrangementSetCustomAction>(&Wbs(), std::vector<TaskKey>{1, 5}, std::vector<int>{0}, 3));
    EXPECT_EQ(log.Count(), 1);
    EXPECT_NE(log.Text().find("FATAL: Assertion failure in Action.cpp"), std::string::npos);
    EXPECT_EQ(Arrangements(), before);
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(m_ui.statusTexts.back(), "Ready");
    Undo();
    EXPECT_EQ(Arrangements(), before);
}

// A Group By result for the WBS chart: a grouping by the same fields takes over the remembered
// group rows and saves nothing; another grouping saves the box formats of the old group rows,
// which Undo puts back with the old grouping.
TEST_F(ArrangementAndGroupingActionsTest, GroupingChangeKeepsOrSavesTheGroupRows)
{
    struct Case
    {
        const char* label;
        int field;
        bool same;
    };
    const Case cases[] = {
        {"the same fields sorted otherwise", FID_TEXT1, true},
        {"another group field", FID_FLAG1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        NewDocument();
        Views().EnsureViewOfEachKind(0);
        MakeCurrent(0);
        GroupByText1();
        CWBSViewStyle& style = Wbs();
        const int snapshots = style.GetSnapshotCount();
        CGroupSpec after;
        after.SetMode(CGroupSpec::MODE_GROUP);
        after.AddGroupLevel(static_cast<std::uint16_t>(c.field), CGroupSpec::ORDER_ASCENDING, "");
        after.SetSortField(0, FID_NAME);
        auto action = CFormatWBSGroupsAction::ForGrouping(&style, Doc(), after);
        EXPECT_EQ(action->After().GetGroupRowCount(), c.same ? 1 : 0);
        EXPECT_EQ(style.GetSnapshotCount(), snapshots + (c.same ? 0 : 1));
        EXPECT_EQ(action->Tasks(), c.same ? std::vector<TaskKey>{} : std::vector<TaskKey>{kGroupRow});
        EXPECT_EQ(FormattedTasks(style), c.same ? std::vector<TaskKey>{kGroupRow} : std::vector<TaskKey>{});

        style.m_changed = 0;
        Add(std::move(action));
        EXPECT_EQ(UndoText(), "Undo Format Outline Structure");
        EXPECT_EQ(Doc().GetGroupSpec().GetGroupFields(),
                  (std::vector<std::uint16_t>{static_cast<std::uint16_t>(c.field)}));
        EXPECT_EQ(Doc().GetGroupSpec().GetSortField(0), FID_NAME);
        EXPECT_EQ(style.m_changed, 1);
        EXPECT_EQ(Codes().back(), HINT_REBUILD_VIEW);
        Undo();
        EXPECT_EQ(Doc().GetGroupSpec().GetGroupFields(), (std::vector<std::uint16_t>{FID_TEXT1}));
        EXPECT_NE(Doc().GetGroupSpec().GetSortField(0), FID_NAME);
        EXPECT_EQ(FormattedTasks(style), std::vector<TaskKey>{kGroupRow});
        Redo();
        EXPECT_EQ(Doc().GetGroupSpec().GetSortField(0), FID_NAME);
    }
}

// A grouping action of a style that groups on its own changes the style's grouping, not the
// document's, and the style keeps grouping on its own.
TEST_F(ArrangementAndGroupingActionsTest, IndependentStyleKeepsItsOwnGrouping)
{
    CNetworkViewStyle& style = Network();
    MakeCurrent(1);
    style.m_groupSpec.SetIndependent(true);
    CGroupSpec after;
    after.SetMode(CGroupSpec::MODE_GROUP);
    after.AddGroupLevel(FID_FLAG1, CGroupSpec::ORDER_ASCENDING, "");
    style.m_groupStyle.m_show = false;
    Add(CFormatNetworkDiagramGroupsAction::ForGrouping(&style, Doc(), after));
    EXPECT_EQ(style.m_groupSpec.GetGroupFields(), (std::vector<std::uint16_t>{FID_FLAG1}));
    EXPECT_TRUE(style.m_groupSpec.IsIndependent());
    EXPECT_EQ(Doc().GetGroupSpec().GetMode(), CGroupSpec::MODE_NONE);
    EXPECT_TRUE(style.m_groupStyle.m_show) << "the new lanes are shown";
    Undo();
    EXPECT_EQ(style.m_groupSpec.GetMode(), CGroupSpec::MODE_NONE);
    EXPECT_TRUE(style.m_groupSpec.IsIndependent());
    EXPECT_FALSE(style.m_groupStyle.m_show);
}

} // namespace
