// The WBS view's arrangement and alignment commands: which boxes they change, when they are
// offered, and that each change is one step that Undo takes back.
#include "ChartViewFixture.h"

#include "document/ActionManager.h"
#include "document/CommandUpdate.h"
#include "platform/CommandIds.h"
#include "styles/ChartStyleTransfer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Project summary, T1 (summary) over T2 and T3, T4 (summary) over T5.
const std::vector<int> kOutline = {1, 2, 2, 1, 2};

class WBSArrangeAlignTest : public ChartViewTest
{
protected:
    void SetUp() override { MakeView(kOutline); }

    CActionManager& Actions() { return Doc().GetActionManager(); }
    int Steps() { return Actions().GetCount(); }
    // The current box is the task's; the marked boxes are those of the keys (none: no marks).
    void Select(TaskKey current, const std::vector<std::uint64_t>& marked)
    {
        Chart().SelectItem(ItemOfKey(current));
        View().ClearMarkedItems();
        View().MarkTasks(marked);
    }
    CItemStyle Layout(TaskKey key)
    {
        CItemStyle layout;
        EXPECT_TRUE(ReadItemStyleFromItem(ItemOfKey(key), Chart().GetSafeHwnd(), layout));
        return layout;
    }
    // The top of the task's box, chart units.
    int Top(TaskKey key)
    {
        ChartRect rect;
        EXPECT_TRUE(Chart().GetItemRect(-6, ItemOfKey(key), rect));
        return rect.top;
    }
    CCommandUpdate Query(int id)
    {
        CCommandUpdate update(id);
        EXPECT_TRUE(View().OnUpdateCommand(update));
        return update;
    }
    void Run(int id) { EXPECT_TRUE(View().OnCommand(id)); }
};

// Choosing the arrangement a summary has records nothing; another one is one step, undone.
TEST_F(WBSArrangeAlignTest, ArrangementRecordsOnlyAChange)
{
    Select(1, {});
    ASSERT_EQ(Style().GetItemArrangement(1), Style().GetDefaultArrangement());
    EXPECT_FALSE(Query(ID_ARRANGE_NORMAL).m_checked) << "the default arrangement shows no radio";
    Run(ID_ARRANGE_NORMAL + Style().GetDefaultArrangement());
    EXPECT_EQ(Steps(), 0);

    Select(1, {1, 4});
    Run(ID_ARRANGE_LISTALL_L);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(UndoText(), "Undo Change Custom Chart Arrangement");
    EXPECT_EQ(Style().GetItemArrangement(1), 2);
    EXPECT_EQ(Style().GetItemArrangement(4), 2);
    Select(1, {1, 4});
    EXPECT_TRUE(Query(ID_ARRANGE_LISTALL_L).m_checked);
    Actions().Undo();
    EXPECT_EQ(Style().GetItemArrangement(1), Style().GetDefaultArrangement());
    EXPECT_EQ(Style().GetItemArrangement(4), Style().GetDefaultArrangement());
}

// The summary commands are offered while a summary is among the selection, and do nothing
// without one.
TEST_F(WBSArrangeAlignTest, SummaryCommandsNeedASummary)
{
    struct Case {
        const char* name;
        TaskKey current;
        std::vector<std::uint64_t> marked;
        bool enabled;
    };
    const Case cases[] = {
        {"a task box alone", 2, {}, false},
        {"two marked task boxes", 2, {2, 5}, false},
        {"a summary box current", 1, {}, true},
        {"a summary among the marks", 2, {2, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int id : {ID_ARRANGE_NORMAL, ID_ARRANGE_LISTALL_C, ID_PALIGN_LEFTORTOP, ID_PALIGN_BOTTOMORRIGHT,
                             ID_PALIGN_CONNECTORS}) {
            Select(c.current, c.marked);
            EXPECT_EQ(Query(id).m_enabled, c.enabled) << id;
        }
        if (!c.enabled) {
            const CItemStyle before = Layout(2);
            for (const int id : {ID_PALIGN_LEFTORTOP, ID_PALIGN_CONNECTORS, ID_ARRANGE_LISTALL_L})
                Run(id);
            EXPECT_EQ(Steps(), 0);
            EXPECT_EQ(Layout(2).m_palign, before.m_palign);
        }
    }
}

// Summary Align gives the marked summaries the alignment in one step; Undo takes it back.
TEST_F(WBSArrangeAlignTest, SummaryAlignIsOneStep)
{
    Select(1, {1, 2, 4});
    ASSERT_NE(Layout(1).m_palign, 2);
    Run(ID_PALIGN_BOTTOMORRIGHT);
    EXPECT_EQ(UndoText(), "Undo Summary Align");
    EXPECT_EQ(Layout(1).m_palign, 2);
    EXPECT_EQ(Layout(4).m_palign, 2);
    Select(1, {1, 4});
    EXPECT_TRUE(Query(ID_PALIGN_BOTTOMORRIGHT).m_checked);
    Actions().Undo();
    EXPECT_NE(Layout(1).m_palign, 2);
    EXPECT_NE(Layout(4).m_palign, 2);
    ExpectKeptFormatsAsWalked();
}

// Align Connectors toggles: summaries that all align their connectors stop; mixed ones start.
TEST_F(WBSArrangeAlignTest, AlignConnectorsToggles)
{
    Chart().SetItemAlignConnectors(ItemOfKey(1), true);
    Chart().SetItemAlignConnectors(ItemOfKey(4), true);
    Select(1, {1, 4});
    EXPECT_TRUE(Query(ID_PALIGN_CONNECTORS).m_checked);
    Run(ID_PALIGN_CONNECTORS);
    EXPECT_EQ(UndoText(), "Undo Align Connectors");
    EXPECT_EQ(Layout(1).m_conalign, 0);
    EXPECT_EQ(Layout(4).m_conalign, 0);

    Chart().SetItemAlignConnectors(ItemOfKey(4), true);
    Select(1, {1, 4});
    EXPECT_FALSE(Query(ID_PALIGN_CONNECTORS).m_checked) << "mixed";
    Run(ID_PALIGN_CONNECTORS);
    EXPECT_EQ(Layout(1).m_conalign, 1);
    EXPECT_EQ(Layout(4).m_conalign, 1);
}

// Align Boxes brings a box of another branch down to the current box's top, never up, and
// leaves the current box's ancestors; its change is one step that Undo takes back.
TEST_F(WBSArrangeAlignTest, AlignBoxesMovesOtherBranchesDownOnly)
{
    struct Case {
        const char* name;
        TaskKey current;
        TaskKey marked;
        bool higher;
        bool moves;
    };
    const Case cases[] = {
        {"a higher box of another branch", 2, 4, true, true},
        {"an ancestor of the current box", 2, 1, true, false},
        {"a lower box of another branch", 4, 2, false, false},
        {"a box below the current one", 4, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int top = Top(c.marked);
        EXPECT_EQ(top < Top(c.current), c.higher);
        const int steps = Steps();
        Select(c.current, {c.marked});
        EXPECT_TRUE(Query(ID_ALIGN_SET).m_enabled);
        Run(ID_ALIGN_SET);
        if (!c.moves) {
            EXPECT_EQ(Top(c.marked), top);
            EXPECT_EQ(Steps(), steps) << "no change, no step";
            continue;
        }
        EXPECT_EQ(Top(c.marked), Top(c.current));
        EXPECT_EQ(Layout(c.marked).m_calign, 6);
        EXPECT_EQ(UndoText(), "Undo Align Boxes");
        ExpectKeptFormatsAsWalked();
        Actions().Undo();
        EXPECT_EQ(Top(c.marked), top);
        EXPECT_NE(Layout(c.marked).m_calign, 6);
        Actions().Redo();
        EXPECT_EQ(Top(c.marked), Top(c.current));
        Actions().Undo();
    }
}

// Align Boxes needs a current box and a marked one other than it.
TEST_F(WBSArrangeAlignTest, AlignBoxesNeedsAnotherMarkedBox)
{
    struct Case {
        const char* name;
        TaskKey current;
        std::vector<std::uint64_t> marked;
        bool enabled;
    };
    const Case cases[] = {
        {"nothing marked", 2, {}, false},
        {"only the current box marked", 2, {2}, false},
        {"another box marked", 2, {4}, true},
        {"the current box and another marked", 2, {2, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.current, c.marked);
        EXPECT_EQ(Query(ID_ALIGN_SET).m_enabled, c.enabled);
    }
}

// Reset Alignment puts the boxes back to the style's spacing in one step; Undo brings back
// their own.
TEST_F(WBSArrangeAlignTest, ResetAlignmentIsOneStep)
{
    Chart().SetItemChildAlign(ItemOfKey(4), 6);
    Chart().SetItemAdjust(ItemOfKey(4), 1440);
    Chart().SetItemSpacingBefore(ItemOfKey(3), 900);
    View().RelayoutChart(Chart(), 0);
    const int top4 = Top(4);
    Select(4, {3, 4});
    EXPECT_TRUE(Query(ID_RESET_ALIGNMENT).m_enabled);
    Run(ID_RESET_ALIGNMENT);
    EXPECT_EQ(UndoText(), "Undo Reset Alignment");
    EXPECT_EQ(Layout(4).m_adjust, 0);
    EXPECT_EQ(Layout(4).m_calign, 0);
    EXPECT_EQ(Layout(3).m_before, Style().m_itemStyles[CWBSViewStyle::kTaskBox].m_before);
    EXPECT_LT(Top(4), top4);
    ExpectKeptFormatsAsWalked();

    Actions().Undo();
    EXPECT_EQ(Layout(4).m_adjust, 1440);
    EXPECT_EQ(Layout(3).m_before, 900);
    EXPECT_EQ(Top(4), top4);

    // Boxes standing as the style gives them: nothing to reset, no step.
    Actions().Redo();
    const int steps = Steps();
    Select(4, {3, 4});
    Run(ID_RESET_ALIGNMENT);
    EXPECT_EQ(Steps(), steps);
}

// The marks' commands switch the style's flag and the chart's, checked as they stand.
TEST_F(WBSArrangeAlignTest, MarksCommandsSwitchTheirFlag)
{
    struct Case {
        const char* name;
        int id;
        std::function<bool(const CWBSViewStyle&, const CZEZadoCtrl&)> flag;
    };
    const Case cases[] = {
        {"progress marks", ID_VIEW_PROGRESS,
         [](const CWBSViewStyle& s, const CZEZadoCtrl& chart) { return s.m_progress && chart.Send(CCM_GETPROGRESSMARKS) != 0; }},
        {"hyperlinks", ID_VIEW_HYPERLINK_SYMBOLS, [](const CWBSViewStyle& s, const CZEZadoCtrl& chart) { return s.m_hyperlinkSymbols; }},
        {"notes", ID_VIEW_NOTE_SYMBOLS, [](const CWBSViewStyle& s, const CZEZadoCtrl& chart) { return s.m_indicateNotes; }},
        {"constraints", ID_VIEW_CONSTRAINT_SYMBOLS,
         [](const CWBSViewStyle& s, const CZEZadoCtrl& chart) { return s.m_indicateConstraint; }},
        {"complete", ID_VIEW_COMPLETE_SYMBOLS, [](const CWBSViewStyle& s, const CZEZadoCtrl& chart) { return s.m_indicateCompleted; }},
        {"WBS codes", ID_VIEW_OUTLINE_SYMBOLS, [](const CWBSViewStyle& s, const CZEZadoCtrl& chart) { return s.m_codedNames; }},
        {"project summary box", ID_VIEW_ROOT,
         [](const CWBSViewStyle& s, const CZEZadoCtrl& chart) {
             return s.GetShowProjectSummary() && chart.Send(CCM_GETSHOWROOT) != 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool before = c.flag(Style(), Chart());
        EXPECT_EQ(Query(c.id).m_checked, before);
        Style().m_changed = 0;
        Run(c.id);
        EXPECT_EQ(c.flag(Style(), Chart()), !before);
        EXPECT_EQ(Query(c.id).m_checked, !before);
        EXPECT_EQ(Style().m_changed, 1);
        Run(c.id);
        EXPECT_EQ(c.flag(Style(), Chart()), before);
    }
    EXPECT_EQ(Chart().GetBoxCount(), 5) << "every box still there";
}

} // namespace
