// Format Kanban's band step, the chart format action of the board's Auto Layout and Locked,
// and the ribbon's spacing texts.
#include "NetworkViewFixture.h"

#include "document/ActionManager.h"
#include "document/CommandUpdate.h"
#include "document/FormatNetworkChartAction.h"
#include "network/KanbanProgressBandsDlg.h"
#include "network/KanbanTextBandsDlg.h"
#include "network/NetworkViewHost.h"
#include "platform/CommandIds.h"
#include "records/TaskData.h"
#include "values/FieldIds.h"
#include "values/NumberType.h"

#include <gtest/gtest.h>

namespace {

// The band dialogs answer as the test says: cancel, or edit the table and press OK.
class BandDialogsWindow : public INetworkViewWindow
{
public:
    // The titles are copied before the cancel check, so a test can see what the dialog offered
    // even when it is cancelled.
    bool RunProgressBandsDialog(KanbanProgressBandsDlg& dialog) override
    {
        ++progressShown;
        shownProgress = dialog.m_titles;
        if (!ok)
            return false;
        int focus = 0;
        std::string message;
        dialog.InsertBand(0, focus, message);
        return true;
    }
    bool RunTextBandsDialog(KanbanTextBandsDlg& dialog) override
    {
        ++textShown;
        shownValues = dialog.m_values;
        if (!ok)
            return false;
        // A negative newField leaves the dialog's field as it is.
        if (newField >= 0)
            dialog.ChangeBandField(newField);
        return true;
    }
    bool ok = true;
    int newField = -1;
    int progressShown = 0;
    int textShown = 0;
    std::vector<std::string> shownProgress;
    std::vector<std::string> shownValues;
};

// Adds the scripted dialogs and shortcuts for the undo history to the network view tests. Commands
// sent to the view end up in m_dialogs, because MakeBoard hands it over when the view is created.
class KanbanFormatTest : public NetworkViewTest
{
protected:
    // The outline and the selected view have to exist before the view window is created on them.
    // Tests change Style() after this call.
    void MakeBoard()
    {
        MakeOutline({1, 1, 1});
        SelectView(5, false);
        CreateView(m_dialogs);
    }
    std::string UndoText()
    {
        std::string text;
        Doc().GetActionManager().GetUndoText(text);
        return text;
    }
    std::string RedoText()
    {
        std::string text;
        Doc().GetActionManager().GetRedoText(text);
        return text;
    }
    CActionManager& Actions() { return Doc().GetActionManager(); }

    BandDialogsWindow m_dialogs;
};

TEST_F(KanbanFormatTest, ProgressBandsFromTheDialogAreOneUndoableChange)
{
    MakeBoard();
    ASSERT_TRUE(Style().m_kanban);
    ASSERT_EQ(Style().m_bandStyle.m_field, FID_PERCENT_COMPLETE);
    EXPECT_TRUE(Query(ID_KANBAN_FORMAT).m_enabled);
    // Held by value, so it keeps the old bands while the command changes those of the style.
    const SProgressBands before = Style().m_bandStyle.GetProgressBands();

    m_dialogs.ok = false;
    View().OnCommand(ID_KANBAN_FORMAT);
    // The dialog did appear, so the empty history comes from the cancel and not from a command
    // that did nothing.
    EXPECT_EQ(m_dialogs.progressShown, 1);
    EXPECT_EQ(Actions().GetCount(), 0) << "cancelled: no entry";
    EXPECT_EQ(Style().m_bandStyle.ProgressBands(), before);

    m_dialogs.ok = true;
    View().OnCommand(ID_KANBAN_FORMAT);
    EXPECT_EQ(UndoText(), "Undo Format Timescale");
    // The scripted dialog inserts one band, so the table grows by exactly one.
    EXPECT_EQ(Style().m_bandStyle.ProgressBands().GetCount(), before.GetCount() + 1);
    Actions().Undo();
    EXPECT_EQ(RedoText(), "Redo Format Timescale");
    EXPECT_EQ(Style().m_bandStyle.ProgressBands(), before);
    Actions().Redo();
    // The band was inserted with index 0 selected and is found at index 1, after the first band.
    EXPECT_EQ(Style().m_bandStyle.ProgressBands().titles[1], "New Band");
}

// A board whose bands have gaps shows the default table; it keeps its own when cancelled.
TEST_F(KanbanFormatTest, NonContiguousBandsStayOnTheBoardWhenTheDialogIsCancelled)
{
    MakeBoard();
    SProgressBands gaps;
    // The bands are neither in ascending order nor adjacent, 40 coming before 10, which is what
    // makes the dialog fall back to its default table.
    gaps.Add("Late", SBandNumbers{40, 40, 1, 1});
    gaps.Add("Early", SBandNumbers{10, 10, 1, 1});
    Style().m_bandStyle.SetProgressBands(gaps);
    m_dialogs.ok = false;
    View().OnCommand(ID_KANBAN_FORMAT);
    EXPECT_EQ(m_dialogs.shownProgress.front(), "Not Started");
    // Showing the default table must not write it to the style. That may happen when the dialog is
    // accepted.
    EXPECT_EQ(Style().m_bandStyle.ProgressBands(), gaps);
}

TEST_F(KanbanFormatTest, TextBandsTakeTheirFieldAndFormatAndOtherFieldsShowNothing)
{
    MakeBoard();
    Records().FindTaskDataByUid(1)->SetText(FID_TEXT1, "red");
    Records().FindTaskDataByUid(2)->SetText(FID_TEXT2, "small");
    // Set directly on the style, so no history entry exists before the command runs.
    Style().m_bandStyle.m_field = FID_TEXT1;
    m_dialogs.newField = FID_TEXT2;
    View().OnCommand(ID_KANBAN_FORMAT);
    // One task has "red" in this field and the others have nothing, so the dialog lists a single
    // empty value for them and then the text.
    EXPECT_EQ(m_dialogs.shownValues, (std::vector<std::string>{"", "red"}));
    EXPECT_EQ(Style().m_bandStyle.m_field, FID_TEXT2);
    EXPECT_EQ(Style().m_bandStyle.m_kanbantextfield, FID_TEXT2);
    // Changing the field rebuilds the values from the new field, so "red" is gone and "small"
    // takes its place.
    EXPECT_EQ(Style().m_bandStyle.TextBands().values, (std::vector<std::string>{"", "small"}));
    Actions().Undo();
    EXPECT_EQ(Style().m_bandStyle.m_field, FID_TEXT1);
    // The field was set without storing any text bands, so undoing goes back to an empty table,
    // not to the values the dialog displayed.
    EXPECT_EQ(Style().m_bandStyle.TextBands().GetCount(), 0);
    Actions().Redo();
    EXPECT_EQ(Style().m_bandStyle.m_field, FID_TEXT2);

    const int count = Actions().GetCount();
    // A start date is neither progress nor text, so the command must leave the history alone.
    Style().m_bandStyle.m_field = FID_START;
    View().OnCommand(ID_KANBAN_FORMAT);
    EXPECT_EQ(Actions().GetCount(), count);
    // The one dialog counted here is the text dialog shown earlier in this test.
    EXPECT_EQ(m_dialogs.textShown + m_dialogs.progressShown, 1);
}

TEST_F(KanbanFormatTest, AutoLayoutAndLockedDropTheCardOrderUndoably)
{
    MakeBoard();
    // Without a card order there is nothing to drop, so each of the three commands is disabled and
    // unchecked.
    const struct { int id; bool enabled; bool checked; } empty[] = {
        {ID_LAYOUT_NOW, false, false}, {ID_ND_LOCK, false, false}, {ID_LAYOUT_SELECTED, false, false}};
    for (const auto& c : empty) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Query(c.id).m_enabled, c.enabled);
        EXPECT_EQ(Query(c.id).m_checked, c.checked);
    }
    View().OnCommand(ID_LAYOUT_NOW);
    EXPECT_EQ(Actions().GetCount(), 0) << "no order: nothing to do";

    for (int command : {ID_LAYOUT_NOW, ID_ND_LOCK}) {
        SCOPED_TRACE(command);
        // The order is set again on each pass, because the Redo at the end of the previous pass
        // emptied it.
        Style().m_cardSequence = {3, 1, 2};
        EXPECT_TRUE(Query(ID_LAYOUT_NOW).m_enabled);
        EXPECT_TRUE(Query(ID_ND_LOCK).m_enabled);
        EXPECT_TRUE(Query(ID_ND_LOCK).m_checked);
        // Laying out a selection stays disabled on the board, with or without a card order.
        EXPECT_FALSE(Query(ID_LAYOUT_SELECTED).m_enabled);
        EXPECT_EQ(View().GetLockIndicatorText(), "LOCKED");
        View().OnCommand(command);
        EXPECT_TRUE(Style().m_cardSequence.empty());
        EXPECT_EQ(UndoText(), "Undo Format Chart");
        EXPECT_EQ(View().GetLockIndicatorText(), "");
        Actions().Undo();
        // The exact sequence has to return, not just some order, since it holds the user's manual
        // arrangement of the cards.
        EXPECT_EQ(Style().m_cardSequence, (std::vector<TaskKey>{3, 1, 2}));
        EXPECT_EQ(RedoText(), "Redo Format Chart");
        // The arrangement did not change, yet Redo empties the order again.
        Actions().Redo();
        EXPECT_TRUE(Style().m_cardSequence.empty());
    }
}

TEST_F(KanbanFormatTest, RibbonShowsTheSpacingsAsLengths)
{
    MakeBoard();
    // Two different values are used so that swapping rows and columns would show up. The last
    // check makes sure that their texts differ too.
    Style().m_vspacing = 288;
    Style().m_hspacing = 720;
    View().SyncNetworkRibbon();
    EXPECT_EQ(m_ui.ribbonTexts[ID_SPACE_ROWS], Style().m_numbers.FormatLength(288, DefaultLengthUnit()));
    EXPECT_EQ(m_ui.ribbonTexts[ID_SPACE_COLS], Style().m_numbers.FormatLength(720, DefaultLengthUnit()));
    EXPECT_NE(m_ui.ribbonTexts[ID_SPACE_ROWS], m_ui.ribbonTexts[ID_SPACE_COLS]);
}

// Without a view listening: the action alone over the current board's style.
class FormatNetworkChartActionTest : public NetworkViewTest
{
};

TEST_F(FormatNetworkChartActionTest, UndoAndRedoSwapTheValuesAndSnapshotsAndKeepTheTextWithoutOne)
{
    MakeOutline({1, 1});
    SelectView(5, false);
    // The cast is unchecked and relies on the view of kind 5 having a network style, which
    // SelectView has just prepared.
    CNetworkViewStyle& style =
        *static_cast<CNetworkViewStyle*>(Doc().GetViewManager().GetViewAt(Doc().GetViewManager().FindFirstViewOfKind(5)));
    style.m_cardSequence = {2, 1};
    // Built while the style still has its old values. The test then fills in the new ones and the
    // former card order, and Undo is expected to restore the rest.
    auto owned = std::make_unique<CFormatNetworkChartAction>(&style);
    // The plain pointer stays usable after ownership moves to the action manager, but only until
    // Clear deletes the action.
    CFormatNetworkChartAction* action = owned.get();
    action->After().vspacing = style.m_vspacing + 100;
    action->After().arrangement = 2;
    action->SetManualOrderBefore(style.m_cardSequence);
    // The command has applied the change itself before the action is added.
    style.m_vspacing = action->After().vspacing;
    style.m_arrangement = 2;
    style.m_cardSequence.clear();
    // A marker that differs from both snapshots used later, so any unwanted write to the overrides
    // would be noticed.
    style.SetOverrides("<current/>");
    Doc().GetActionManager().AddAndDo(std::move(owned));
    EXPECT_EQ(style.GetOverrides(), "<current/>") << "the first Do changes nothing";

    Doc().GetActionManager().Undo();
    EXPECT_EQ(style.m_vspacing, action->Before().vspacing);
    EXPECT_EQ(style.m_arrangement, 0);
    // The order comes from SetManualOrderBefore, as the style's own list had already been cleared
    // when the action was added.
    EXPECT_EQ(style.m_cardSequence, (std::vector<TaskKey>{2, 1}));
    EXPECT_EQ(style.GetOverrides(), "<current/>") << "no snapshot: the text stays";
    Doc().GetActionManager().Redo();
    EXPECT_EQ(style.m_arrangement, 2);
    EXPECT_TRUE(style.m_cardSequence.empty());

    // From here on each side of the action has a snapshot under its key, so Undo and Redo swap the
    // overrides text as well as the values.
    style.StoreOverrideSnapshot("<before/>", action->BeforeKey());
    style.StoreOverrideSnapshot("<after/>", action->AfterKey());
    Doc().GetActionManager().Undo();
    EXPECT_EQ(style.GetOverrides(), "<before/>");
    Doc().GetActionManager().Redo();
    EXPECT_EQ(style.GetOverrides(), "<after/>");
    const int snapshots = style.GetSnapshotCount();
    Doc().GetActionManager().Clear();
    // Clearing the history destroys the action, which must take its two snapshots with it, or they
    // would pile up in the style.
    EXPECT_EQ(style.GetSnapshotCount(), snapshots - 2);
}

} // namespace
