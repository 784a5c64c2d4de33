// The format actions of the task sheet, Gantt and swim-lane styles, without windows: do, undo
// and redo on a document's styles, and the hints they send.
#include "document/StyleActionFixture.h"

#include "document/StyleActionMaker.h"
#include "support/TestSupport.h"
#include "tasksheet/FormatGanttBarStylesAction.h"
#include "tasksheet/FormatGanttBoxesAction.h"
#include "tasksheet/FormatGanttLayoutAction.h"
#include "tasksheet/FormatGanttTimescaleAction.h"
#include "tasksheet/FormatSheetColumnsAction.h"
#include "tasksheet/FormatSheetGroupsAction.h"
#include "tasksheet/FormatSheetTextStylesAction.h"
#include "tasksheet/FormatSwimlaneHeaderActionEx.h"
#include "tasksheet/FormatSwimlaneSingleActionEx.h"
#include "tasksheet/GanttGridlineAction.h"
#include "tasksheet/InsertBlankLinesAction.h"
#include "values/FieldIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

using SheetFormatActionsTest = StyleActionTest;

// Builds a new bar on each call, so a test can put one into a style and later compare the style's
// bar with a second one built from the same arguments.
std::unique_ptr<CGanttFlexBarStyle> ExtraBar(const char* name, int row)
{
    auto bar = std::make_unique<CGanttFlexBarStyle>();
    bar->m_name = name;
    bar->m_row = row;
    bar->m_startField = FID_START;
    bar->m_endField = FID_FINISH;
    return bar;
}

// With its view current each action commits (2) and ends with its own code; with another view
// current it makes its view current and ends with 1. Each carries its label and marks its
// style changed.
TEST_F(SheetFormatActionsTest, FormatActionsActivateTheirViewAndSendTheirCode)
{
    // Each row holds the label, the kind of view the action belongs to (2 task sheet, 3 Gantt
    // chart, 4 swim lanes), the code it ends with when that view is current, and a function that
    // makes the action for a given style.
    const SActivationCase cases[] = {
        {"Format Text Styles", 2, HINT_STYLE_CHANGED,
         [](auto* s) { return MakeStyleAction<CFormatSheetTextStylesAction>(s); }},
        {"Format Groups", 2, HINT_REGROUP,
         [](auto* s) {
             // One default grouping serves for both arguments: this case is about the label and
             // the hint, not about a change of groups.
             CGroupSpec grouping;
             return MakeStyleAction<CFormatSheetGroupsAction>(s, grouping, grouping);
         }},
        {"Format Gantt Layout", 3, HINT_LINE_FORMAT_CHANGED,
         [](auto* s) { return MakeStyleAction<CFormatGanttLayoutAction>(s); }},
        {"Format Gantt Summary Fields", 3, HINT_BOX_FORMAT_CHANGED,
         [](auto* s) { return MakeStyleAction<CFormatGanttBoxesAction>(s, CTaskSheetViewStyle::kSummaryBar); }},
        {"Format Gantt Task Fields", 3, HINT_BOX_FORMAT_CHANGED,
         [](auto* s) { return MakeStyleAction<CFormatGanttBoxesAction>(s, CTaskSheetViewStyle::kTaskBar); }},
        {"Format Gantt Milestone Fields", 3, HINT_BOX_FORMAT_CHANGED,
         [](auto* s) { return MakeStyleAction<CFormatGanttBoxesAction>(s, CTaskSheetViewStyle::kMilestoneBar); }},
        {"Format Gantt Bar Styles", 3, HINT_BOX_FORMAT_CHANGED,
         [](auto* s) { return MakeStyleAction<CFormatGanttBarStylesAction>(s); }},
        {"Format Gantt Timescale", 3, HINT_TIMESCALE_CHANGED,
         [](auto* s) { return MakeStyleAction<CFormatGanttTimescaleAction>(s); }},
        {"Format Swimlane Headers", 4, HINT_STYLE_CHANGED,
         [](auto* s) { return MakeStyleAction<CFormatSwimlaneHeaderActionEx>(s); }},
        {"Format Swimlane Header", 4, HINT_STYLE_CHANGED,
         [](auto* s) { return MakeStyleAction<CFormatSwimlaneSingleActionEx>(s, 3); }},
    };
    for (const SActivationCase& c : cases)
        ExpectActivation(c);
    // The capture starts after the table has run, so the single entry counted below comes from the
    // refused style alone.
    tvtest::LogCapture log;
    EXPECT_EQ(MakeStyleAction<CFormatGanttBarStylesAction>(&Wbs()), nullptr) << "a WBS style is refused";
    EXPECT_EQ(log.Count(), 1);
}

// The caller edits After() and then hands the action over; Add does it at once. The text policy
// and one category, 7, are followed through Do, Undo and Redo.
TEST_F(SheetFormatActionsTest, TextStylesChangeThePoliciesAndTheCategories)
{
    CTaskSheetViewStyle& sheet = Sheet();
    MakeCurrent(2);
    // The old values are read from the style before the action exists, so Undo is checked against
    // the style itself and not against the action's own copy.
    const int policy = sheet.m_fonttextpolicy;
    const COLORREF colour = sheet.m_cellStyles[7].m_fontColor;
    auto text = std::make_unique<CFormatSheetTextStylesAction>(&sheet);
    text->After().textPolicy = 3;
    text->After().cellStyles[7].m_fontColor = RGB(255, 0, 0);
    Add(std::move(text));
    EXPECT_EQ(sheet.m_fonttextpolicy, 3);
    EXPECT_EQ(sheet.m_cellStyles[7].m_fontColor, RGB(255, 0, 0));
    Undo();
    EXPECT_EQ(sheet.m_fonttextpolicy, policy);
    EXPECT_EQ(sheet.m_cellStyles[7].m_fontColor, colour);
    Redo();
    EXPECT_EQ(sheet.m_cellStyles[7].m_fontColor, RGB(255, 0, 0));
}

// The first Do of a column change copies nothing (the command changed the style) but selects
// the cells after and marks the document and the style changed; Undo and Redo copy the tables.
TEST_F(SheetFormatActionsTest, ColumnChangeFirstDoCopiesNothing)
{
    CTaskSheetViewStyle& sheet = Sheet();
    MakeCurrent(2);
    auto columns = std::make_unique<CFormatSheetColumnsAction>(&sheet);
    // Capture with 1 takes the table before the change and with 0 the table after it. The column
    // has to be appended between the two calls, or Undo and Redo would copy the same table.
    columns->Capture(sheet, 1);
    const int count = sheet.GetColumnTableSize();
    sheet.AppendColumn(FID_DURATION, "Length", 0, 0, 0, 900, 0);
    columns->Capture(sheet, 0);
    // The cells to select after Undo come first, those to select after Do and Redo second.
    columns->SetSelections({PackSheetCell(3, 0)}, {PackSheetCell(4, 1)});
    sheet.m_colWidths.back() = 1000; // a change the command made after taking the after table
    // Building the change may already have set these marks. Cleared here, they show below that the
    // first Do sets both itself.
    sheet.m_changed = 0;
    Doc().SetModifiedFlag(false);
    Add(std::move(columns));
    EXPECT_EQ(UndoText(), "Undo Format Columns");
    // The selection is the only hint of the first Do; the commit and column hints come only with
    // Undo and Redo, which replace the tables.
    EXPECT_EQ(Codes(), (std::vector<int>{HINT_SELECT_CELLS}));
    EXPECT_EQ(LastHint().ids, (std::vector<std::uint64_t>{PackSheetCell(4, 1)}));
    EXPECT_EQ(sheet.m_colWidths.back(), 1000) << "nothing copied";
    EXPECT_EQ(sheet.m_changed, 1);
    EXPECT_TRUE(Doc().IsModified());

    // Cleared again, or the mark left by Do would hide an Undo that does not set it.
    Doc().SetModifiedFlag(false);
    Undo();
    EXPECT_EQ(sheet.GetColumnTableSize(), count);
    // The order counts: an open edit is committed first, then the columns change, and the cells
    // are selected last, when the columns they refer to are in place.
    EXPECT_EQ(Codes(), (std::vector<int>{HINT_COMMIT_EDIT, HINT_COLUMNS_CHANGED, HINT_SELECT_CELLS}));
    EXPECT_EQ(LastHint().ids, (std::vector<std::uint64_t>{PackSheetCell(3, 0)}));
    EXPECT_TRUE(Doc().IsModified());
    Redo();
    EXPECT_EQ(sheet.GetColumnTableSize(), count + 1);
    // The width tells the tables apart: the after table was taken at 900 and the style was then
    // set to 1000, so 900 can only come from the copy.
    EXPECT_EQ(sheet.m_colWidths.back(), 900) << "Redo copies the after table";
    EXPECT_EQ(Codes(), (std::vector<int>{HINT_COMMIT_EDIT, HINT_COLUMNS_CHANGED, HINT_SELECT_CELLS}));
}

// Two blank rows before ID 5: the task with ID 5 gets ID 7; Undo gives it 5 again.
TEST_F(SheetFormatActionsTest, BlankRowsShiftTheIds)
{
    MakeOutline({1, 1, 1, 1, 1, 1});
    // The words are key:ID pairs, here 1:1 to 6:6. Keys never change in this test; only the IDs
    // move.
    const std::string ids = OutlineWords(true, false);
    Add(std::make_unique<CInsertBlankLinesAction>(5, 2, std::vector<std::uint64_t>{PackSheetCell(5, 0)},
                                                  std::vector<std::uint64_t>{PackSheetCell(7, 0)}));
    EXPECT_EQ(UndoText(), "Undo Insert Task");
    // IDs from 5 up rise by 2, so 5 becomes 7 and 6 becomes 8, which leaves IDs 5 and 6 without a
    // task, shown as blank rows.
    EXPECT_EQ(OutlineWords(true, false), "1:1 2:2 3:3 4:4 5:7 6:8");
    EXPECT_EQ(Codes(), (std::vector<int>{HINT_ROWS_CHANGED, HINT_SELECT_CELLS}));
    EXPECT_EQ(LastHint().ids, (std::vector<std::uint64_t>{PackSheetCell(7, 0)}));
    Undo();
    EXPECT_EQ(OutlineWords(true, false), ids);
    EXPECT_EQ(LastHint().ids, (std::vector<std::uint64_t>{PackSheetCell(5, 0)}));
    Redo();
    EXPECT_EQ(OutlineWords(true, false), "1:1 2:2 3:3 4:4 5:7 6:8");

    // A negative count takes rows away: the tasks from ID 7 up move down by 2, so 7 and 8 become 5
    // and 6 again. The sign also picks the label, and without selections no select hint is sent.
    Add(std::make_unique<CInsertBlankLinesAction>(7, -2));
    EXPECT_EQ(UndoText(), "Undo Delete Task");
    EXPECT_EQ(OutlineWords(true, false), ids);
    EXPECT_EQ(Codes(), (std::vector<int>{HINT_ROWS_CHANGED})) << "no selection to restore";
}

// A Group By result that groups by the same fields keeps the remembered group rows.
TEST_F(SheetFormatActionsTest, SheetGroupingKeepsTheGroupRowsOfTheSameGrouping)
{
    // This is a reference to the document's own grouping, so the level and the remembered row
    // added here are what the action finds as the current state.
    CGroupSpec& grouping = Doc().GetGroupSpec();
    grouping.SetMode(CGroupSpec::MODE_GROUP);
    grouping.AddGroupLevel(FID_TEXT1, CGroupSpec::ORDER_ASCENDING, "");
    grouping.AddGroupRow(0x7FC00001u, 1, "a");
    CGroupSpec after = grouping;
    // The result arrives without remembered rows, and only its sort field differs. The grouping
    // field is still Text1, so it counts as the same grouping.
    after.ClearSavedRows();
    after.SetSortField(0, FID_NAME);
    MakeCurrent(2);
    auto regroup = CFormatSheetGroupsAction::ForGrouping(&Sheet(), Doc(), after);
    // Checked before Add, because the row is carried over when the action is made, not when it is
    // done.
    EXPECT_EQ(regroup->After().GetGroupRowCount(), 1);
    Add(std::move(regroup));
    EXPECT_EQ(Doc().GetGroupSpec().GetSortField(0), FID_NAME);
    EXPECT_EQ(Codes().back(), HINT_REGROUP);
    Undo();
    EXPECT_NE(Doc().GetGroupSpec().GetSortField(0), FID_NAME);
}

// A gridline change, the view saved, then Undo: before, Undo left the changed flag clear, so
// closing never offered to save the view that Undo had changed. Now closing asks.
TEST_F(SheetFormatActionsTest, GridlineUndoAfterASaveOffersTheViewForSaving)
{
    const std::filesystem::path library = m_dir.path() / "library";
    std::filesystem::create_directories(library);
    m_store.SetString(std::string(kProfileKeyPath) + "\\Options", "TemplateFolder", library.string());
    m_store.SetDword(std::string(kProfileKeyPath) + "\\Options", "SaveViews", 2);
    CTaskSheetViewStyle& gantt = Sheet(3);
    const auto lines = CGanttGridlineAction::ReadLines(gantt);
    auto after = lines;
    after[0].m_color = RGB(0, 128, 0);
    // The arguments come in pairs, the new value before the old one: the lines, the row line
    // frequency and the row line before summaries. SetSelections of the column action takes its
    // pair the other way round.
    Add(std::make_unique<CGanttGridlineAction>(&gantt, after, lines, 2, gantt.m_rowLineFrequency, 1,
                                               gantt.m_rowLineBeforeSummary));
    // Do has marked the view as changed. Without this reset the check after Undo would pass on
    // that earlier mark.
    Views().ClearChangedFlags(); // the views saved
    Undo();
    EXPECT_EQ(gantt.m_changed, 1);
    // Questions asked earlier are dropped, so the count of 1 below belongs to this prompt alone.
    // The answer must be in place before the prompt runs.
    m_ui.confirms.clear();
    m_ui.confirmAnswers.assign({tvplatform::CONFIRM_NO});
    // Answering No still returns true: the view is left unsaved and closing may go on.
    EXPECT_TRUE(Views().PromptSaveChangedViews(0));
    ASSERT_EQ(m_ui.confirms.size(), 1u);
    EXPECT_EQ(m_ui.confirms[0].text,
              "The following View has changed: " + gantt.m_name + "\n\nDo you want to save this View?");
}

// A layout change: on a Gantt chart the two swim-lane settings stay as they are, whatever the
// action holds; on a swim-lane chart they are written. Before, the action never marked the
// style changed, so a layout change was never offered for saving; now Do and Undo mark it.
TEST_F(SheetFormatActionsTest, LayoutWritesTheSwimLaneSettingsOnlyOnASwimLaneChart)
{
    struct Case
    {
        const char* label;
        int kind;
        bool written;
    };
    const Case cases[] = {{"Gantt chart", 3, false}, {"swim-lane chart", 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CTaskSheetViewStyle& style = Sheet(c.kind);
        MakeCurrent(c.kind);
        // The action gets the opposite of each current value, so a write shows whatever the style
        // starts with: if hide is 0 the action holds 1, and a Gantt chart must still read 0 after
        // Do.
        const int hide = style.m_hidesummarybars;
        const int pack = style.m_packmilestones;
        auto layout = std::make_unique<CFormatGanttLayoutAction>(&style);
        layout->After().hideSummaryBars = hide ? 0 : 1;
        layout->After().packMilestones = pack ? 0 : 1;
        layout->After().path = 2;
        layout->After().criticalColor = RGB(200, 0, 0);
        // Cleared before Do, and again before Undo, so that each has to set the mark itself.
        style.m_changed = 0;
        Add(std::move(layout));
        EXPECT_EQ(style.m_changed, 1);
        EXPECT_EQ(style.m_dependencies.m_path, 2);
        // The one critical colour of the action goes to three places: the critical line itself and
        // both the colour and the background of its m_to.
        EXPECT_EQ(style.m_dependencies.m_critical.m_color, RGB(200, 0, 0));
        EXPECT_EQ(style.m_dependencies.m_critical.m_to.m_color, RGB(200, 0, 0));
        EXPECT_EQ(style.m_dependencies.m_critical.m_to.m_bkcolor, RGB(200, 0, 0));
        EXPECT_EQ(style.m_hidesummarybars != hide, c.written);
        EXPECT_EQ(style.m_packmilestones != pack, c.written);
        style.m_changed = 0;
        Undo();
        EXPECT_EQ(style.m_changed, 1);
        // These hold for both kinds of chart: on the Gantt chart the settings never moved, on the
        // swim-lane chart Undo writes the old values back.
        EXPECT_EQ(style.m_hidesummarybars, hide);
        EXPECT_EQ(style.m_packmilestones, pack);
        EXPECT_NE(style.m_dependencies.m_path, 2);
    }
}

// Bar styles with two extra bars: Undo restores the policy, the 78 category styles and both
// bars; Redo the changed ones.
TEST_F(SheetFormatActionsTest, BarStylesUndoRestoresPolicyStylesAndExtraBars)
{
    CTaskSheetViewStyle& gantt = Sheet(3);
    MakeCurrent(3);
    // Bars the style came with are removed, so the counts and positions below refer to these two
    // alone. They must be in the style before the action is made, since After() starts with the
    // style's bars.
    gantt.m_flexBars.clear();
    gantt.m_flexBars.push_back(ExtraBar("Extra Bar 0", 1));
    gantt.m_flexBars.push_back(ExtraBar("Extra Bar 1", -1));
    const int policy = gantt.m_barpolicy;
    const auto styles = gantt.m_barStyles;
    auto bars = std::make_unique<CFormatGanttBarStylesAction>(&gantt);
    // Picks a policy that surely differs from the current one: 3 becomes 0, and any other value
    // becomes 3.
    bars->After().barPolicy = policy == 3 ? 0 : 3;
    for (CGanttBarStyle& bar : bars->After().barStyles)
        bar.m_color = RGB(255, 0, 0);
    // One bar goes and the other is renamed, so both the number of bars and their contents are
    // tested. The renamed bar has to be the action's own copy, as Undo must bring back the name
    // Extra Bar 0.
    bars->After().flexBars.pop_back();
    bars->After().flexBars.front()->m_name = "Renamed";
    Add(std::move(bars));
    ASSERT_EQ(gantt.m_flexBars.size(), 1u);
    EXPECT_EQ(gantt.m_flexBars[0]->m_name, "Renamed");
    // Category 77 is the last of the 78, so this also shows that the copy reaches the end of the
    // table.
    EXPECT_EQ(gantt.m_barStyles[77].m_color, RGB(255, 0, 0));

    Undo();
    EXPECT_EQ(gantt.m_barpolicy, policy);
    for (int category = 0; category < kStyleCategoryCount; ++category)
        EXPECT_EQ(gantt.m_barStyles[static_cast<std::size_t>(category)].m_color,
                  styles[static_cast<std::size_t>(category)].m_color)
            << category;
    // The size is asserted before the bars are read, as a missing bar would make the index
    // invalid. The bars are compared by content with newly built ones.
    ASSERT_EQ(gantt.m_flexBars.size(), 2u);
    EXPECT_TRUE(gantt.m_flexBars[0]->IsEqual(*ExtraBar("Extra Bar 0", 1)));
    EXPECT_TRUE(gantt.m_flexBars[1]->IsEqual(*ExtraBar("Extra Bar 1", -1)));
    Redo();
    EXPECT_NE(gantt.m_barpolicy, policy);
    ASSERT_EQ(gantt.m_flexBars.size(), 1u);
    EXPECT_EQ(gantt.m_flexBars[0]->m_name, "Renamed");
}

// Changes a different field in each tier, so an action that wrote only one tier, or mixed them up,
// would fail. Undo is checked on the whole timescale, not just on the two fields.
TEST_F(SheetFormatActionsTest, TimescaleTakesBothTiers)
{
    CTaskSheetViewStyle& gantt = Sheet(3);
    MakeCurrent(3);
    const CGanttTimescale before = gantt.m_timescale;
    auto timescale = std::make_unique<CFormatGanttTimescaleAction>(&gantt);
    timescale->After().m_tiers[0].units = 4;
    timescale->After().m_tiers[1].count = 2;
    Add(std::move(timescale));
    EXPECT_EQ(gantt.m_timescale.m_tiers[0].units, 4);
    EXPECT_EQ(gantt.m_timescale.m_tiers[1].count, 2);
    Undo();
    EXPECT_TRUE(gantt.m_timescale.IsEqual(before));
}

// Lane header n is category 37 for n = 0, else 36 + 2n: header 2 formats category 40, not 39.
// A header outside 0 to 20 changes nothing, and the hint still goes.
TEST_F(SheetFormatActionsTest, OneLaneHeaderFormatsItsCategory)
{
    CTaskSheetViewStyle& lanes = Sheet(4);
    // The hints expected below hold only while the swim-lane view is current; otherwise the action
    // would switch to its view and end with 1.
    MakeCurrent(4);
    // A copy of every category, so that later checks can also find a write to the wrong one.
    const auto cells = lanes.m_cellStyles;
    auto header = std::make_unique<CFormatSwimlaneSingleActionEx>(&lanes, 2);
    header->After().m_fillColor = RGB(0, 0, 255);
    Add(std::move(header));
    // Header 2 gives 36 + 2 * 2 = 40. Counting on from 37 without gaps would give 39, which the
    // next check rules out.
    EXPECT_EQ(lanes.m_cellStyles[40].m_fillColor, RGB(0, 0, 255));
    EXPECT_EQ(lanes.m_cellStyles[39].m_fillColor, cells[39].m_fillColor);
    Undo();
    EXPECT_EQ(lanes.m_cellStyles[40].m_fillColor, cells[40].m_fillColor);

    lanes.m_changed = 0;
    // 21 is the first header past the range. The formula would give 36 + 2 * 21 = 78, one past the
    // last category, 77, so the action must not use it as an index.
    auto outside = std::make_unique<CFormatSwimlaneSingleActionEx>(&lanes, 21);
    outside->After().m_fillColor = RGB(0, 0, 255);
    Add(std::move(outside));
    EXPECT_EQ(Codes(), (std::vector<int>{HINT_COMMIT_EDIT, HINT_STYLE_CHANGED}));
    for (int category = 0; category < kStyleCategoryCount; ++category)
        EXPECT_EQ(lanes.m_cellStyles[static_cast<std::size_t>(category)].m_fillColor,
                  cells[static_cast<std::size_t>(category)].m_fillColor)
            << category;
    // As nothing was written, the style is not marked as changed either, though the hints were
    // sent.
    EXPECT_EQ(lanes.m_changed, 0);
}

// Formats all the lane headers in one action, together with the text direction. The headers are
// held by level, 0 to 20, and each goes to its own category: 37, 38, 40 and so on up to 76.
TEST_F(SheetFormatActionsTest, LaneHeadersTakeTheirCategoriesAndTheTextDirection)
{
    CTaskSheetViewStyle& lanes = Sheet(4);
    MakeCurrent(4);
    const auto cells = lanes.m_cellStyles;
    const int horizontal = lanes.m_horiztext;
    auto headers = std::make_unique<CFormatSwimlaneHeaderActionEx>(&lanes);
    ASSERT_EQ(headers->After().headers.size(), 21u);
    for (CSheetCellStyle& cell : headers->After().headers)
        cell.m_fillColor = RGB(0, 128, 0);
    // The direction is flipped from its current value, so the change shows whichever way the style
    // starts.
    headers->After().horizontalText = horizontal ? 0 : 1;
    Add(std::move(headers));
    for (int level = 0; level < CTaskSheetViewStyle::kSwimlaneHeaderCount; ++level)
        EXPECT_EQ(lanes.m_cellStyles[static_cast<std::size_t>(CTaskSheetViewStyle::SwimlaneHeaderCategory(level))]
                      .m_fillColor,
                  RGB(0, 128, 0))
            << level;
    // Category 39 lies between those of headers 1 and 2, 38 and 40, and belongs to no header, so
    // it keeps its colour.
    EXPECT_EQ(lanes.m_cellStyles[39].m_fillColor, cells[39].m_fillColor);
    EXPECT_NE(lanes.m_horiztext, horizontal);
    Undo();
    EXPECT_EQ(lanes.m_cellStyles[38].m_fillColor, cells[38].m_fillColor);
    EXPECT_EQ(lanes.m_horiztext, horizontal);
}

} // namespace
