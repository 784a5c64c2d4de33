// The format actions of the WBS and network chart styles: the activation step they share, the
// style kind they refuse, and each action's do, undo and redo.
#include "document/StyleActionFixture.h"

#include "document/CustomBoxSettingsAction.h"
#include "document/FormatBordersAction.h"
#include "document/FormatBoxesAction.h"
#include "document/FormatChartAction.h"
#include "document/FormatLinesAction.h"
#include "document/FormatNetworkBordersAction.h"
#include "document/FormatNetworkBoxesAction.h"
#include "document/FormatNetworkLinesAction.h"
#include "document/SetBoxMarginAction.h"
#include "document/StyleActionMaker.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using ChartFormatActionsTest = StyleActionTest;

// A WBS override text with one entry per task, each with its own border fill.
std::string WbsOverrides(const std::vector<std::pair<TaskKey, const char*>>& fills)
{
    std::string text = "<wbs_diff>";
    for (const auto& [key, fill] : fills)
        text += "<treediff id=\"" + std::to_string(key) + "\"><border bkcolor=\"" + fill + "\"/></treediff>";
    return text + "</wbs_diff>";
}

// Format Borders changed in the WBS view, then a switch to the network view: Undo first undoes
// the switch, then the borders in the WBS view, which is current again, with code 11.
TEST_F(ChartFormatActionsTest, UndoAfterASwitchReturnsToTheFormattedViewFirst)
{
    const CBorderStyle before = Wbs().m_borderStyles[5];
    auto borders = std::make_unique<CFormatBordersAction>(&Wbs());
    borders->After().borders[5].m_bkcolor = 0x0000FF;
    borders->After().fillPolicy = 3;
    Add(std::move(borders));
    EXPECT_EQ(Codes(), (std::vector<int>{HINT_COMMIT_EDIT, HINT_STYLE_CHANGED}));
    EXPECT_EQ(Wbs().m_borderStyles[5].m_bkcolor, 0x0000FFu);
    EXPECT_EQ(Wbs().m_borderFillPolicy, 3);

    Doc().SwitchViewWithUndo(Network().m_name, 1);
    ASSERT_EQ(CurrentKind(), 1);
    Undo();
    EXPECT_EQ(CurrentKind(), 0);
    EXPECT_EQ(Wbs().m_borderStyles[5].m_bkcolor, 0x0000FFu) << "the switch is undone first";
    EXPECT_EQ(UndoText(), "Undo Format Borders");
    Undo();
    EXPECT_EQ(Codes(), (std::vector<int>{HINT_COMMIT_EDIT, HINT_STYLE_CHANGED}));
    EXPECT_TRUE(Wbs().m_borderStyles[5].IsEqual(before));
    EXPECT_EQ(Wbs().m_borderFillPolicy, 0);
    Redo();
    EXPECT_EQ(Wbs().m_borderStyles[5].m_bkcolor, 0x0000FFu);
}

// Every format action of these styles: with its view current it commits (2) before its change
// and ends with its own code; with another view current it makes its view current and ends
// with 1 instead, committing nothing. Each carries its label.
TEST_F(ChartFormatActionsTest, FormatActionsActivateTheirViewAndSendTheirCode)
{
    const SActivationCase cases[] = {
        {"Format Borders", 0, HINT_STYLE_CHANGED, [](auto* s) { return MakeStyleAction<CFormatBordersAction>(s); }},
        {"Format Task Boxes", 0, HINT_BOX_FORMAT_CHANGED,
         [](auto* s) { return MakeStyleAction<CFormatBoxesAction>(s, CBoxViewStyle::kTaskBox); }},
        {"Format Summary Boxes", 0, HINT_BOX_FORMAT_CHANGED,
         [](auto* s) { return MakeStyleAction<CFormatBoxesAction>(s, CBoxViewStyle::kSummaryBox); }},
        {"Format Lines", 0, HINT_LINE_FORMAT_CHANGED, [](auto* s) { return MakeStyleAction<CFormatLinesAction>(s); }},
        {"Format Borders", 1, HINT_STYLE_CHANGED,
         [](auto* s) { return MakeStyleAction<CFormatNetworkBordersAction>(s); }},
        {"Format Fields", 1, HINT_BOX_FORMAT_CHANGED,
         [](auto* s) { return MakeStyleAction<CFormatNetworkBoxesAction>(s); }},
        {"Format Offpage Connectors", 1, HINT_BOX_FORMAT_CHANGED,
         [](auto* s) { return MakeStyleAction<CFormatNetworkBoxesAction>(s, 0); }},
        {"Format Lines", 1, HINT_LINE_FORMAT_CHANGED,
         [](auto* s) { return MakeStyleAction<CFormatNetworkLinesAction>(s); }},
    };
    for (const SActivationCase& c : cases)
        ExpectActivation(c);
}

// The box actions tell the views the kind formatted, and -1 after making their view current.
TEST_F(ChartFormatActionsTest, BoxFormatRecordNamesTheKind)
{
    auto boxes = std::make_unique<CFormatBoxesAction>(&Wbs(), CBoxViewStyle::kTaskBox);
    boxes->After().Reset();
    Add(std::move(boxes));
    ASSERT_TRUE(LastHint().hasRecord);
    EXPECT_EQ(LastHint().value, CBoxViewStyle::kTaskBox);
    MakeCurrent(1);
    Undo();
    ASSERT_TRUE(LastHint().hasRecord);
    EXPECT_EQ(LastHint().value, -1);
}

// A WBS action handed a network style, or the other way round, is refused when it is built:
// the assertion line, and nothing is added to the history.
TEST_F(ChartFormatActionsTest, ActionOfAnotherStyleKindIsRefused)
{
    tvtest::LogCapture log;
    Actions().AddAndDo(MakeStyleAction<CFormatBordersAction>(&Network()));
    Actions().AddAndDo(MakeStyleAction<CFormatNetworkLinesAction>(&Wbs()));
    Actions().AddAndDo(MakeStyleAction<CFormatChartAction>(&Sheet()));
    Actions().AddAndDo(MakeStyleAction<CFormatBoxesAction>(nullptr, 1));
    EXPECT_EQ(log.Count(), 4);
    EXPECT_NE(log.Text().find("FATAL: Assertion failure in Action.cpp"), std::string::npos);
    EXPECT_EQ(Actions().GetCount(), 0);
    EXPECT_TRUE(m_view.hints.empty());

    auto accepted = MakeStyleAction<CFormatBoxesAction>(&Wbs(), CBoxViewStyle::kSummaryBox);
    ASSERT_NE(accepted, nullptr);
    EXPECT_STREQ(accepted->GetName(), "Format Summary Boxes");
}

TEST_F(ChartFormatActionsTest, BoxGridActionRefillsTheFieldList)
{
    CWBSViewStyle& style = Wbs();
    auto boxes = std::make_unique<CFormatBoxesAction>(&style, CBoxViewStyle::kTaskBox);
    boxes->After().Reset();
    const int cellsBefore = style.m_fieldGrids[CBoxViewStyle::kTaskBox].GetCellCount();
    const int fieldsBefore = style.m_fieldSets[CBoxViewStyle::kTaskBox].GetCount();
    ASSERT_GT(fieldsBefore, 0);
    Add(std::move(boxes));
    EXPECT_EQ(style.m_fieldSets[CBoxViewStyle::kTaskBox].GetCount(), 0) << "an empty grid shows no field";
    Undo();
    EXPECT_EQ(style.m_fieldGrids[CBoxViewStyle::kTaskBox].GetCellCount(), cellsBefore);
    EXPECT_EQ(style.m_fieldSets[CBoxViewStyle::kTaskBox].GetCount(), fieldsBefore);
}

TEST_F(ChartFormatActionsTest, LineActionsPutTheLinesBack)
{
    CNetworkViewStyle& network = Network();
    MakeCurrent(1);
    const CDependencyStyle before = network.m_dependencyStyle;
    auto lines = std::make_unique<CFormatNetworkLinesAction>(&network);
    lines->After().m_criticalLine.m_color = 0x00FF00;
    lines->After().m_path = 0;
    Add(std::move(lines));
    EXPECT_EQ(Codes().back(), HINT_LINE_FORMAT_CHANGED);
    EXPECT_EQ(network.m_dependencyStyle.m_criticalLine.m_color, 0x00FF00u);
    EXPECT_EQ(network.m_dependencyStyle.m_path, 0);
    Undo();
    EXPECT_TRUE(network.m_dependencyStyle.IsEqual(before));
    Redo();
    EXPECT_EQ(network.m_dependencyStyle.m_path, 0);
}

// "Format Chart" that changes the default arrangement: the tasks whose own arrangement equals
// the new default lose it; Undo brings back the old default and their own arrangements. The
// first Do leaves what the creator applied (it only sets the arrangement); Redo applies the
// whole after state.
TEST_F(ChartFormatActionsTest, FormatChartRestoresTheDefaultArrangementAndTheTasksOwn)
{
    MakeOutline({1, 2, 2, 2, 1});
    CWBSViewStyle& style = Wbs();
    style.SetItemArrangement(2, 1);
    style.SetItemArrangement(3, 1);
    style.SetItemArrangement(4, 2);
    style.SetOverrides(WbsOverrides({{2, "#FF0000"}}));
    const int orientBefore = style.m_orient;

    auto chart = std::make_unique<CFormatChartAction>(&style);
    CFormatChartAction& action = *chart;
    action.TakeBeforeOverrides(Doc());
    EXPECT_TRUE(style.GetOverrides().empty());
    style.m_orient = 2;
    style.m_itemStyles[1].m_drop = 999;
    style.SetOverrides(WbsOverrides({{5, "#00FF00"}}));
    action.TakeAfterState(Doc(), 1);
    style.m_orient = 2; // as the dialog left it
    Add(std::move(chart));
    EXPECT_EQ(Codes(), (std::vector<int>{HINT_CHART_ARRANGEMENT_CHANGED})) << "the first Do only arranges";
    EXPECT_EQ(style.GetDefaultArrangement(), 1);
    EXPECT_EQ(action.DroppedArrangements().size(), 2u);
    EXPECT_EQ(style.GetArrangements().GetCount(), 1);
    EXPECT_EQ(style.GetItemArrangement(4), 2);
    EXPECT_EQ(FormattedTasks(style), (std::vector<TaskKey>{5}));

    Undo();
    EXPECT_EQ(style.GetDefaultArrangement(), 0);
    for (const TaskKey key : {2u, 3u})
        EXPECT_EQ(style.GetItemArrangement(key), 1) << key;
    EXPECT_EQ(style.GetItemArrangement(4), 2);
    EXPECT_EQ(style.m_orient, orientBefore);
    EXPECT_NE(style.m_itemStyles[1].m_drop, 999);
    EXPECT_EQ(FormattedTasks(style), (std::vector<TaskKey>{2}));
    EXPECT_EQ(Codes().back(), HINT_REBUILD_VIEW);

    Redo();
    EXPECT_EQ(Codes().front(), HINT_COMMIT_EDIT);
    EXPECT_EQ(Codes().back(), HINT_REBUILD_VIEW);
    EXPECT_EQ(style.GetDefaultArrangement(), 1);
    EXPECT_EQ(style.GetArrangements().GetCount(), 1);
    EXPECT_EQ(style.m_orient, 2);
    EXPECT_EQ(style.m_itemStyles[1].m_drop, 999);
    EXPECT_EQ(FormattedTasks(style), (std::vector<TaskKey>{5}));
}

// Without a new default the first Do does nothing at all; the history still holds the step.
TEST_F(ChartFormatActionsTest, FormatChartFirstDoWithoutANewArrangementChangesNothing)
{
    CWBSViewStyle& style = Wbs();
    const COLORREF background = style.m_bkcolor;
    auto chart = std::make_unique<CFormatChartAction>(&style);
    chart->TakeBeforeOverrides(Doc());
    style.m_bkcolor = 0x123456;
    chart->TakeAfterState(Doc(), style.GetDefaultArrangement());
    Add(std::move(chart));
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(UndoText(), "Undo Format Chart");
    Undo();
    EXPECT_EQ(style.m_bkcolor, background);
    Redo();
    EXPECT_EQ(style.m_bkcolor, 0x123456u);
}

// The creator of a custom box change has changed the boxes: the first Do changes nothing.
// Undo and Redo put the tasks' entries of the snapshots back and leave the other tasks' alone.
TEST_F(ChartFormatActionsTest, CustomBoxSettingsFirstDoChangesNothing)
{
    MakeOutline({1, 2, 2});
    CWBSViewStyle& style = Wbs();
    style.SetOverrides(WbsOverrides({{2, "#FF0000"}, {3, "#0000FF"}}));
    auto reset = std::make_unique<CCustomBoxSettingsAction>(&style, std::vector<TaskKey>{2}, std::vector<TaskKey>{2, 3},
                                                            "Reset Box Styles");
    CCustomBoxSettingsAction& action = *reset;
    action.CaptureOverrides(Doc(), false);
    EXPECT_EQ(FormattedTasks(style), (std::vector<TaskKey>{3}));
    style.SetOverrides(WbsOverrides({{3, "#0000FF"}, {2, "#00FF00"}}));
    action.CaptureOverrides(Doc(), true);
    const std::string text = style.GetOverrides();
    Add(std::move(reset));
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(style.GetOverrides(), text);
    EXPECT_EQ(UndoText(), "Undo Reset Box Styles");

    Undo();
    EXPECT_EQ(FormattedTasks(style), (std::vector<TaskKey>{2, 3}));
    EXPECT_NE(style.GetOverrides().find("#FF0000"), std::string::npos);
    EXPECT_EQ(style.GetOverrides().find("#00FF00"), std::string::npos);
    ASSERT_TRUE(LastHint().hasRecord);
    EXPECT_EQ(LastHint().code, HINT_REBUILD_VIEW);
    EXPECT_EQ(LastHint().value, 2);
    EXPECT_EQ(LastHint().ids, (std::vector<std::uint64_t>{2, 3}));
    Redo();
    EXPECT_EQ(FormattedTasks(style), (std::vector<TaskKey>{2, 3}));
    EXPECT_NE(style.GetOverrides().find("#00FF00"), std::string::npos);
    EXPECT_EQ(style.GetOverrides().find("#FF0000"), std::string::npos);
    EXPECT_EQ(m_ui.statusTexts.back(), "Ready");
}

// A nudge of a box: the spacing before never goes below 0, an unchanged value records
// nothing, and a property other than spacing and adjust is a broken rule.
TEST_F(ChartFormatActionsTest, NudgeRecordsTheValueAfter)
{
    struct Case
    {
        const char* label;
        int property;
        int value;
        int step;
        bool recorded;
        int after;
    };
    const Case cases[] = {
        {"spacing before below zero records 0", CSetBoxMarginAction::kSpacingBefore, 100, -150, true, 0},
        {"spacing before grows", CSetBoxMarginAction::kSpacingBefore, 100, 72, true, 172},
        {"spacing at 0 nudged down records nothing", CSetBoxMarginAction::kSpacingBefore, 0, -72, false, 0},
        {"an unchanged adjust records nothing", CSetBoxMarginAction::kAdjust, 50, 0, false, 0},
        {"adjust may go below zero", CSetBoxMarginAction::kAdjust, 0, -72, true, -72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto action = CSetBoxMarginAction::ForNudge(&Wbs(), 4, c.property, c.value, c.step);
        if (!c.recorded) {
            EXPECT_EQ(action, nullptr);
            continue;
        }
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->GetValueAfter(), c.after);
    }
    tvtest::LogCapture log;
    EXPECT_EQ(CSetBoxMarginAction::ForNudge(&Wbs(), 4, 1, 0, 72), nullptr);
    EXPECT_EQ(log.Count(), 1);
}

// Do and Undo send the value to the WBS view for its current box.
TEST_F(ChartFormatActionsTest, PositionBoxSendsTheValue)
{
    Add(CSetBoxMarginAction::ForNudge(&Wbs(), 4, CSetBoxMarginAction::kAdjust, 10, 72));
    EXPECT_EQ(UndoText(), "Undo Position Box");
    EXPECT_EQ(Codes(), (std::vector<int>{HINT_COMMIT_EDIT, HINT_BOX_POSITION_CHANGED}));
    ASSERT_TRUE(LastHint().hasRecord);
    EXPECT_EQ(LastHint().value, 4);
    EXPECT_EQ(LastHint().result, 82);
    MakeCurrent(1);
    Undo();
    EXPECT_EQ(CurrentKind(), 0);
    EXPECT_EQ(Codes().back(), HINT_BOX_POSITION_CHANGED);
    EXPECT_EQ(LastHint().result, 10);
}

} // namespace
