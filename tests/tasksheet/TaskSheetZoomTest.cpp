// The Gantt chart's zoom (steps, slider, dialog, Ctrl with the wheel, Fit Chart), the progress
// marks, the sheet's undo and redo enabling and its callout commands, on the real grid and
// chart with the pinned metrics (96-pixel columns of 144 chart units at zoom 100, days).
#include "GanttViewFixture.h"
#include "ScriptedSheetDialogs.h"

#include "chartviews/ChartZoom.h"
#include "document/ActionManager.h"
#include "document/CommandUpdate.h"
#include "grid/MyGridCtrl.h"
#include "platform/CommandIds.h"
#include "platform/InPlaceEditors.h"
#include "platform/UiServices.h"
#include "styles/Annotation.h"
#include "styles/AnnotationDefaultStyle.h"
#include "styles/AnnotationLink.h"
#include "styles/CalloutStyleClipboard.h"
#include "values/DateType.h"
#include "vandrel/ChartProtocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds a date on a whole hour with zero minutes and seconds; without h it is midnight.
DateValue D(int y, int m, int d, int h = 0) { return MakeDateValue(y, m, d, h, 0, 0); }

// Fixture for the sheet tests. A test fills the records and the style first and then calls
// OpenWithHooks, because the sheet is built from what it finds there. Query and PaneWidth
// dereference m_sheet, so they may be used after opening, and PaneWidth needs a chart pane as
// well.
class TaskSheetZoomTest : public GanttViewTest
{
protected:
    // The kind goes through to the base fixture; the swim lane fixture below passes 4 in place of
    // the default 3.
    explicit TaskSheetZoomTest(int kind = 3) : GanttViewTest(kind) {}
    void SetUp() override
    {
        GanttViewTest::SetUp();
        // 30 December 1899 is day zero of the OLE date format, so these two values carry a time of
        // day and no date. 08:00 and 17:00 match the hours at which the dated tasks here start and
        // finish.
        Records().Settings().SetDefaultStartTime(MakeDateValue(1899, 12, 30, 8, 0, 0));
        Records().Settings().SetDefaultEndTime(MakeDateValue(1899, 12, 30, 17, 0, 0));
        DayTier();
    }
    // The view with the slider hook and the scripted dialogs.
    CProjectTaskSheetView& OpenWithHooks()
    {
        m_sheet = std::make_unique<CProjectTaskSheetView>(Doc());
        STaskSheetFrameHooks hooks;
        // Records each call as (increment, position) in order, so back() is what the slider shows
        // now. The hook captures the fixture, which must therefore outlive the sheet.
        hooks.setZoomSlider = [this](int increment, int position) { m_slider.emplace_back(increment, position); };
        m_sheet->SetFrameHooks(std::move(hooks));
        m_sheet->SetDialogs(&m_dialogs);
        // Hooks and dialogs are set before this point so that slider calls made while the sheet
        // opens are recorded; the test without a chart pane reads one straight after opening.
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(m_sheet->CreateGrid(800, 400));
        m_sheet->OnInitialUpdate();
        return *m_sheet;
    }
    // Asks the sheet for a command's state with a fresh update object and drops the return value.
    // A test that must know whether the view answered at all builds its own update, as the undo
    // test does.
    CCommandUpdate Query(int id)
    {
        CCommandUpdate update(id);
        m_sheet->OnUpdateCommand(update);
        return update;
    }
    // The downcast is unchecked: it relies on the base fixture's document being given the scripted
    // services.
    tvplatform::ScriptedUiServices& Ui() { return static_cast<tvplatform::ScriptedUiServices&>(Doc().Services().Ui()); }
    int PaneWidth()
    {
        int width = 0, height = 0;
        tvplatform::ClientSize(m_sheet->m_pGanttPane->GetSafeHwnd(), width, height);
        return width;
    }

    std::vector<std::pair<int, int>> m_slider;
    // The sheet is handed this object's address. Tests replace the zoom callback inside it between
    // commands, so the next dialog shown uses the new one.
    ScriptedSheetDialogs m_dialogs;
    tvplatform::ScriptedInPlaceEditors m_editors; // outlives the sheet, which the base tears down
};

// Each case writes the starting zoom straight into the style, asks whether the command is enabled
// and then runs it regardless. A disabled command must therefore also do nothing when it is
// called.
TEST_F(TaskSheetZoomTest, ZoomInAndOutTakeTheNextStep)
{
    MakeTasks({{D(2003, 1, 6, 8), D(2003, 1, 9, 17)}});
    CProjectTaskSheetView& view = OpenWithHooks();
    ASSERT_NE(view.m_pGanttPane, nullptr);
    // The column width at zoom 100, from the measured sample label.
    const int width100 = view.m_nColumnWidth;
    // With a width of zero the proportional checks below would compare zero with zero and prove
    // nothing.
    ASSERT_GT(width100, 0);
    struct Case {
        const char* name;
        int from, command, to;
        bool enabled;
    };
    // A zoom between steps goes to the nearest step in the direction of the command: 110 goes in
    // to 125, and 12 goes out to 10. The end steps are 200 and 10, where the command is disabled
    // and the zoom stays.
    const Case cases[] = {
        {"in from a step", 100, ID_VIEW_ZOOMIN, 125, true},
        {"in from between steps", 110, ID_VIEW_ZOOMIN, 125, true},
        {"in at the top step", 200, ID_VIEW_ZOOMIN, 200, false},
        {"out from a step", 100, ID_VIEW_ZOOMOUT, 75, true},
        {"out from between steps", 12, ID_VIEW_ZOOMOUT, 10, true},
        {"out at the bottom step", 10, ID_VIEW_ZOOMOUT, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Style().m_zoom = c.from;
        EXPECT_EQ(Query(c.command).m_enabled, c.enabled);
        // Opening the sheet and earlier cases have left entries here; clearing them makes the
        // checks below see this command's calls alone.
        m_slider.clear();
        view.OnCommand(c.command);
        EXPECT_EQ(Style().m_zoom, c.to);
        if (c.enabled) {
            // A fatal check, since back() on an empty vector is undefined.
            ASSERT_FALSE(m_slider.empty()) << "the slider follows";
            EXPECT_EQ(m_slider.back(), (std::pair<int, int>{10, c.to}));
            // The columns are sized with the new zoom.
            EXPECT_NEAR(view.m_nColumnWidth, width100 * c.to / 100.0, 0.5);
        } else {
            EXPECT_TRUE(m_slider.empty()) << "no step: nothing happens";
        }
    }
    Style().m_zoom = 100;
    view.OnCommand(ID_VIEW_ZOOMIN);
    // The status text follows the style: one step in from 100 gives 125.
    EXPECT_EQ(Query(ID_INDICATOR_SCALE).m_text, "125%");
}

TEST_F(TaskSheetZoomTest, CtrlWheelZoomsAndThePlainWheelGoesToTheGrid)
{
    // More rows than the grid shows, so that the grid can scroll.
    MakeTasks(std::vector<std::pair<DateValue, DateValue>>(60, {D(2003, 1, 6, 8), D(2003, 1, 9, 17)}));
    CProjectTaskSheetView& view = OpenWithHooks();
    struct Case {
        const char* name;
        int delta;
        int zoom;
    };
    // The cases form a chain, as the zoom is not reset between them: the sheet opens at 100, one
    // step out gives 75, one in gives 100 and another gives 125. A wheel notch is 120, so 240
    // shows that the direction counts and not the number of notches.
    const Case cases[] = {
        {"toward the user: one step out", -120, 75},
        {"away from the user: one step in", 120, 100},
        {"two notches away: still one step", 240, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(view.HandleChartMouseWheel(tvplatform::kMouseControl, c.delta, ChartPoint{10, 10}));
        EXPECT_EQ(Style().m_zoom, c.zoom);
    }
    // Without Ctrl the grid scrolls and the zoom stays.
    const int top = view.GetGrid()->GetTopleftNonFixedCell().row;
    EXPECT_TRUE(view.HandleChartMouseWheel(0, -120, ChartPoint{10, 10}));
    // The top row is read after pending posted messages have run, so a scroll that waits in the
    // queue has taken effect.
    tvplatform::DispatchPostedMessages();
    EXPECT_GT(view.GetGrid()->GetTopleftNonFixedCell().row, top);
    EXPECT_EQ(Style().m_zoom, 125);
}

// The zoom step's rebuild: the status texts of the sheet's rebuild and of the chart's build.
std::pair<bool, bool> RebuildsOfAZoomStep(CProjectTaskSheetView& view, tvplatform::ScriptedUiServices& ui)
{
    // Drops the texts from opening the sheet, which builds the chart too; what remains afterwards
    // belongs to the zoom step.
    ui.statusTexts.clear();
    view.OnCommand(ID_VIEW_ZOOMOUT);
    const auto& texts = ui.statusTexts;
    // The first flag is the sheet's rebuild, the second the chart's. Comparing the counts with
    // zero tells whether a rebuild took place, not how many times.
    return {std::count(texts.begin(), texts.end(), "Calculating chart") != 0,
            std::count(texts.begin(), texts.end(), "Positioning bars") != 0};
}

TEST_F(TaskSheetZoomTest, TheGanttChartRebuildsOnlyItsChart)
{
    MakeTasks({{D(2003, 1, 6, 8), D(2003, 1, 9, 17)}, {D(2003, 1, 7, 8), D(2003, 1, 8, 17)}});
    CProjectTaskSheetView& view = OpenWithHooks();
    // Packed bars are the case in which the swim lane test below expects the sheet to be rebuilt,
    // so this test holds only while they are off.
    ASSERT_FALSE(Style().m_packbars);
    EXPECT_EQ(RebuildsOfAZoomStep(view, Ui()), (std::pair<bool, bool>{false, true}));
    EXPECT_EQ(Style().m_zoom, 75);
}

// The same fixture on document kind 4, whose style the test below expects to have both the swim
// lane chart and packed bars switched on.
class TaskSheetSwimLaneZoomTest : public TaskSheetZoomTest
{
protected:
    TaskSheetSwimLaneZoomTest() : TaskSheetZoomTest(4) {}
};

// Packed lanes depend on the bars' extents: the whole sheet is rebuilt.
TEST_F(TaskSheetSwimLaneZoomTest, ThePackedSwimLaneRebuildsTheSheet)
{
    MakeTasks({{D(2003, 1, 6, 8), D(2003, 1, 9, 17)}, {D(2003, 1, 7, 8), D(2003, 1, 8, 17)}});
    CProjectTaskSheetView& view = OpenWithHooks();
    // Both flags are preconditions: without them the expected rebuild of the sheet would not
    // follow from the packing of the lanes.
    ASSERT_TRUE(Style().m_swimlanechart && Style().m_packbars);
    ASSERT_NE(view.m_pGanttPane, nullptr);
    EXPECT_EQ(RebuildsOfAZoomStep(view, Ui()), (std::pair<bool, bool>{true, true}));
    EXPECT_EQ(Style().m_zoom, 75);
}

// Values from the slider or kept in the style are held to 10-999 before they are stored.
TEST_F(TaskSheetZoomTest, TheSliderSetsTheZoomWithinItsBounds)
{
    MakeTasks({{D(2003, 1, 6, 8), D(2003, 1, 9, 17)}});
    CProjectTaskSheetView& view = OpenWithHooks();
    const int width100 = view.m_nColumnWidth;
    struct Case {
        const char* name;
        int position, zoom;
    };
    // The order matters: the last case repeats the 999 that the case before it left in the style.
    // 5 is raised to 10 and 5000 is lowered to 999.
    const Case cases[] = {
        {"a position inside the bounds", 150, 150},
        {"below 10", 5, 10},
        {"above 999", 5000, 999},
        {"the same zoom again", 999, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.OnZoomSlider(c.position);
        EXPECT_EQ(Style().m_zoom, c.zoom);
        ASSERT_FALSE(m_slider.empty());
        EXPECT_EQ(m_slider.back().second, c.zoom);
    }
    // A zoom stored out of bounds shows held in the slider and the status text.
    Style().m_zoom = 4000;
    // The style was written directly, past OnZoomSlider, so the limit has to be applied again when
    // the view reads the zoom. A full update makes the view take it up.
    view.OnUpdate(nullptr, HINT_FULL_UPDATE, nullptr);
    EXPECT_EQ(m_slider.back().second, 999);
    EXPECT_EQ(Query(ID_INDICATOR_SCALE).m_text, "999%");
    // The columns use the held zoom too: 96 pixels at 100 become about 959 at 999, not 3840 as
    // 4000 would give.
    EXPECT_NEAR(view.m_nColumnWidth, width100 * 999 / 100.0, 0.5);
}

TEST_F(TaskSheetZoomTest, WithoutAChartPaneTheSliderShowsOneHundredAndDoesNothing)
{
    MakeTasks({{D(2003, 1, 6, 8), D(2003, 1, 9, 17)}});
    // Set before the sheet is opened, since the assertion below expects opening to create no pane.
    Style().m_ganttchart = 0;
    Style().m_zoom = 150;
    CProjectTaskSheetView& view = OpenWithHooks();
    ASSERT_EQ(view.m_pGanttPane, nullptr);
    ASSERT_FALSE(m_slider.empty());
    // The slider shows 100 while the style keeps its 150, so the stored zoom is not lost when the
    // chart is hidden.
    EXPECT_EQ(m_slider.back().second, 100);
    view.OnZoomSlider(50);
    EXPECT_EQ(Style().m_zoom, 150);
    for (const int id : {ID_ZOOM_SLIDER, ID_VIEW_ZOOMIN, ID_VIEW_ZOOMOUT, ID_VIEW_ZOOM})
        EXPECT_FALSE(Query(id).m_enabled) << id;
    EXPECT_EQ(Query(ID_INDICATOR_SCALE).m_text, "100%");
    // Run although it is disabled: the handler itself must leave the zoom alone when there is no
    // pane.
    view.OnCommand(ID_VIEW_ZOOMIN);
    EXPECT_EQ(Style().m_zoom, 150);
    EXPECT_EQ(m_dialogs.shown, 0);
}

TEST_F(TaskSheetZoomTest, TheZoomDialogOpensOnTheZoomAndAppliesItsChoice)
{
    MakeTasks({{D(2003, 1, 6, 8), D(2003, 1, 9, 17)}});
    CProjectTaskSheetView& view = OpenWithHooks();
    // opening is the zoom before the dialog and openingIndex the list entry it should open on.
    // index and custom are what the scripted user picks, and zoom is the result expected in the
    // style.
    struct Case {
        const char* name;
        int opening;
        int openingIndex;
        int index, custom;
        int zoom;
    };
    // 150 is not a preset, so the dialog opens on entry 8, Custom, and the typed 300 is used. 75
    // opens on its own entry 2, and picking entry 0 gives 200. Entry 5 carries no percentage of
    // its own, so 125 survives.
    const Case cases[] = {
        {"opened at 150: Custom", 150, 8, 8, 300, 300},
        {"opened at 75: its preset", 75, 2, 0, 0, 200},
        {"a fit of the height keeps the zoom", 125, 8, 5, 0, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Style().m_zoom = c.opening;
        int openedAt = -1;
        // Stands in for the dialog. mode and percent arrive with the current state and leave with
        // the choice; returning true accepts it. openedAt starts at -1, which no case expects, so
        // a dialog that was never shown fails the check.
        m_dialogs.zoom = [&](int& mode, int& percent) {
            openedAt = ZoomDialogIndex(mode, percent);
            const SZoomChoice choice = ZoomDialogChoice(c.index, c.custom, percent);
            mode = choice.mode;
            percent = choice.percent;
            return true;
        };
        view.OnCommand(ID_INDICATOR_SCALE);
        EXPECT_EQ(openedAt, c.openingIndex);
        EXPECT_EQ(Style().m_zoom, c.zoom);
        EXPECT_EQ(Style().m_zoomType, 0) << "with a chart pane the mode goes back to percent";
    }
    // Cancelled: nothing changes.
    m_dialogs.zoom = [](int&, int&) { return false; };
    // The cancel case uses the menu command where the loop used the status bar's, so both routes
    // to the dialog are covered. The 125 is what the last case left.
    view.OnCommand(ID_VIEW_ZOOM);
    EXPECT_EQ(Style().m_zoom, 125);
}

// The fit in floating point: a plan shorter than one timescale column spans a fraction of one,
// which the integer division made none (and then divided by it).
TEST(TaskSheetFitChart, TheZoomFitsTheExtentIntoThePane)
{
    struct Case {
        const char* name;
        int minX, maxX, unitsPerColumn, columnPixels, paneWidth, zoom;
        int fitted;
    };
    // First case: 4320 units are 30 columns of 96 pixels, or 2880 pixels; the pane has 5760, so
    // 100 doubles to 200. Half a column is 48 pixels in a pane of 192, which gives 400. The very
    // short extent would need 86400 and is held to 999; the very long one would need 1 and is held
    // to 10.
    const Case cases[] = {
        {"30 columns in a 60-column pane at 100", 0, 30 * 144, 144, 96, 60 * 96, 100, 200},
        {"30 columns in a 60-column pane at 150", 0, 30 * 216, 216, 144, 60 * 144, 150, 300},
        {"half a column in a 2-column pane", 1000, 1072, 144, 96, 192, 100, 400},
        {"very short: held to 999", 0, 10, 144, 96, 60 * 96, 100, 999},
        {"very long: held to 10", 0, 6000 * 144, 144, 96, 60 * 96, 100, 10},
        {"no span: the zoom stays", 500, 500, 144, 96, 60 * 96, 100, 100},
        {"finish before start: the zoom stays", 900, 500, 144, 96, 60 * 96, 125, 125},
        {"no pane width: the zoom stays", 0, 30 * 144, 144, 96, 0, 100, 100},
        {"a stored zoom beyond the bounds stays held", 500, 500, 144, 96, 60 * 96, 4000, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called on the class without a sheet, so the result depends on these six numbers alone.
        // Without a positive span and pane width there is nothing to divide, and the given zoom
        // comes back, still held to the bounds: 4000 gives 999.
        EXPECT_EQ(CProjectTaskSheetView::FitZoomForExtent(c.minX, c.maxX, c.unitsPerColumn, c.columnPixels,
                                                          c.paneWidth, c.zoom),
                  c.fitted);
    }
}

TEST_F(TaskSheetZoomTest, FitChartFromTheDialogFitsTheShownRows)
{
    // Four days at 08:00 to 17:00: from the first Start to the last Finish.
    MakeTasks({{D(2003, 1, 6, 8), D(2003, 1, 7, 17)}, {D(2003, 1, 8, 8), D(2003, 1, 9, 17)}});
    // Without the summary row the rows shown are the two tasks, whose dates alone then set the
    // extent.
    Style().SetShowProjectSummary(false);
    CProjectTaskSheetView& view = OpenWithHooks();
    ASSERT_GT(PaneWidth(), 0);
    // The difference of the two positions removes the chart's origin, which is why the call below
    // can pass 0 as the minimum.
    const int extent = view.DateToChartX(D(2003, 1, 9, 17)) - view.DateToChartX(D(2003, 1, 6, 8));
    const int expected = CProjectTaskSheetView::FitZoomForExtent(
        0, extent, view.m_ganttGeometry.ChartUnitsPerColumn(), view.m_nColumnWidth, PaneWidth(), 100);
    // If the fit came out at the opening zoom of 100, a command that did nothing would pass the
    // checks below.
    ASSERT_GT(expected, 100) << "four days fill more than the pane at 100";
    // Compared while the sheet is still at 100, because the column units and width that went into
    // the expected value belong to that zoom.
    EXPECT_EQ(view.FitChartZoom(), expected);
    // Mode 3 chooses Fit Chart. The callback leaves the percentage untouched, so the new zoom must
    // come from the sheet's own calculation.
    m_dialogs.zoom = [](int& mode, int&) {
        mode = 3;
        return true;
    };
    view.OnCommand(ID_VIEW_ZOOM);
    EXPECT_EQ(Style().m_zoom, expected);
    EXPECT_EQ(Style().m_zoomType, 0);
}

TEST_F(TaskSheetZoomTest, FitChartWithoutDatedRowsKeepsTheZoom)
{
    MakeTasks({{DateValue::Invalid(), DateValue::Invalid()}});
    Style().SetShowProjectSummary(false);
    // A value other than the default 100 tells keeping the zoom apart from resetting it.
    Style().m_zoom = 75;
    CProjectTaskSheetView& view = OpenWithHooks();
    EXPECT_EQ(view.FitChartZoom(), 75);
}

TEST_F(TaskSheetZoomTest, ProgressTogglesTheMarksWithoutAnUndoStep)
{
    MakeTasks({{D(2003, 1, 6, 8), D(2003, 1, 9, 17)}});
    // Set before the sheet opens, so the first build of the chart already has progress to draw.
    Records().GetTaskDataAt(1)->SetPercent(FID_PERCENT_COMPLETE, 50);
    CProjectTaskSheetView& view = OpenWithHooks();
    // Asks the pane for the rectangle of bar index 1 in row 1; a result of 1 means that the bar
    // exists. With the percentage above, that index is the progress mark, and it goes away when
    // the marks are switched off.
    auto progressBar = [&view] {
        ChartBarHitRecord hit;
        hit.rowId = 1;
        hit.index = 1;
        return view.m_pGanttPane->Send(CCM_GETBARRECT, 0, &hit) == 1;
    };
    ASSERT_TRUE(progressBar());
    EXPECT_TRUE(Query(ID_VIEW_PROGRESS).m_checked);
    const int steps = Doc().GetActionManager().GetCount();
    // Both change marks are cleared here so that finding them set below can be put down to the
    // command.
    Doc().SetModifiedFlag(false);
    Style().m_changed = 0;

    view.OnCommand(ID_VIEW_PROGRESS);
    EXPECT_EQ(Style().m_showprogress, 0);
    EXPECT_FALSE(progressBar()) << "the chart is rebuilt without them";
    EXPECT_FALSE(Query(ID_VIEW_PROGRESS).m_checked);
    EXPECT_TRUE(Query(ID_VIEW_PROGRESS).m_enabled);
    // Showing the marks is a change to the document and its style, but it adds nothing to the undo
    // list.
    EXPECT_EQ(Doc().GetActionManager().GetCount(), steps);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Style().m_changed, 1);

    view.OnCommand(ID_VIEW_PROGRESS);
    EXPECT_TRUE(progressBar());
}

TEST_F(TaskSheetZoomTest, UndoAndRedoWaitForTheEditAndForTheEndOfFullScreen)
{
    MakeTasks({{D(2003, 1, 6, 8), D(2003, 1, 9, 17)}});
    Style().SetShowProjectSummary(false);
    CProjectTaskSheetView& view = OpenWithHooks();
    view.GetGrid()->SetInPlaceEditors(m_editors);
    view.OnCommand(ID_ADD_ANNOTATION2);
    // There must be something to undo; otherwise a disabled Undo would say nothing about full
    // screen or editing.
    ASSERT_TRUE(Doc().GetActionManager().CanUndo());
    // The view answers only when it disables them; otherwise the document does.
    auto routed = [&view](int id) {
        // Three answers are told apart: on, off, and not handled by the view. Query would hide the
        // last one, as it drops the return value.
        CCommandUpdate update(id);
        return view.OnUpdateCommand(update) ? std::string(update.m_enabled ? "on" : "off") : std::string("document");
    };
    EXPECT_EQ(routed(ID_EDIT_UNDO), "document");
    EXPECT_EQ(routed(ID_EDIT_REDO), "document");

    Ui().fullScreen = true;
    EXPECT_EQ(routed(ID_EDIT_UNDO), "off");
    EXPECT_EQ(routed(ID_EDIT_REDO), "off");
    // Reset before the edit begins, so that the off answers below are caused by the open cell
    // editor.
    Ui().fullScreen = false;

    const int column = view.GetGrid()->GetColumnCount() - 2;
    view.GetGrid()->SetFocusCell(1, column);
    view.GetGrid()->OnEditCell(1, column, tvplatform::PointI{-1, -1}, tvplatform::kVkLButton);
    ASSERT_TRUE(view.GetGrid()->IsItemEditing(1, column));
    EXPECT_EQ(routed(ID_EDIT_UNDO), "off");
    EXPECT_EQ(routed(ID_EDIT_REDO), "off");
    view.GetGrid()->EndEditing();
}

// ---- Callouts ----------------------------------------------------------------------------------

class TaskSheetCalloutCommandsTest : public TaskSheetZoomTest
{
protected:
    // A reference to the style's own list. The callouts are held by pointer, so a reference to one
    // stays valid when the list grows.
    std::vector<std::unique_ptr<CAnnotation>>& Callouts() { return Style().GetCallouts(); }
    // The pane rewrites the point in place through the pointer; taking it by value leaves the
    // caller's client coordinates as they were.
    ChartPoint ToChart(ChartPoint point)
    {
        m_sheet->m_pGanttPane->Send(CCM_CLIENTTOCHART, 0, &point);
        return point;
    }
    // A callout added by the command, made current in the pane.
    ChartItemHandle AddCurrent(const std::vector<TaskKey>& links)
    {
        m_sheet->OnCommand(ID_ADD_ANNOTATION2);
        CAnnotation& callout = *Callouts().back();
        for (const TaskKey key : links)
            callout.AddLink(key);
        // New callouts go to the end of the list, so the item is looked up by the last index. The
        // links were added directly to the callout and not by a command, so they make no undo step
        // of their own.
        const ChartItemHandle item = Style().GetCalloutItem(static_cast<int>(Callouts().size()) - 1);
        m_sheet->SelectChartItem(item);
        return item;
    }
};

TEST_F(TaskSheetCalloutCommandsTest, NewCalloutsGoWhereTheCommandSays)
{
    MakeTasks({{D(2003, 1, 6, 8), D(2003, 1, 9, 17)}, {D(2003, 1, 8, 8), D(2003, 1, 10, 17)}});
    Style().SetShowProjectSummary(false);
    CProjectTaskSheetView& view = OpenWithHooks();
    const int steps = Doc().GetActionManager().GetCount();

    // Add Callout: at the point of the right click, its top-left corner there.
    view.m_chartContextPoint = tvplatform::PointI{30, 40};
    // The expected corner is converted before the command runs, in the view as it was when
    // clicked.
    const ChartPoint at = ToChart(ChartPoint{30, 40});
    view.OnCommand(ID_ADD_ANNOTATION);
    ASSERT_EQ(Callouts().size(), 1u);
    EXPECT_EQ(Callouts()[0]->m_rect.left, at.x);
    EXPECT_EQ(Callouts()[0]->m_rect.top, at.y);
    EXPECT_EQ(Doc().GetActionManager().GetCount(), steps + 1);

    // Callout: centred in the pane.
    int width = 0, height = 0;
    tvplatform::ClientSize(view.m_pGanttPane->GetSafeHwnd(), width, height);
    const ChartPoint centre = ToChart(ChartPoint{width / 2, height / 2});
    view.OnCommand(ID_ADD_ANNOTATION2);
    ASSERT_EQ(Callouts().size(), 2u);
    const ChartRect& rect = Callouts()[1]->m_rect;
    EXPECT_EQ((rect.left + rect.right) / 2, centre.x);
    EXPECT_EQ((rect.top + rect.bottom) / 2, centre.y);

    // Linked Callout with nothing selected: nothing.
    view.RestoreSelection({});
    // The current row is cleared along with the selected cells, so the command has no task left to
    // link to.
    view.m_nCurrentRow = -1;
    view.OnCommand(ID_ADD_LINKED_ANNOTATION);
    EXPECT_EQ(Callouts().size(), 2u);
    // The count stands at the two callouts added above: a command that adds nothing must not leave
    // an empty undo step.
    EXPECT_EQ(Doc().GetActionManager().GetCount(), steps + 2);

    // With the rows of both tasks selected: linked to both.
    const int column = view.GetGrid()->GetColumnCount() - 2;
    // Task rows are turned into grid rows first, as the grid numbers its rows in its own way.
    view.SelectCells({view.RowToGridRow(1), view.RowToGridRow(2)}, {column, column});
    view.OnCommand(ID_ADD_LINKED_ANNOTATION);
    ASSERT_EQ(Callouts().size(), 3u);
    std::vector<TaskKey> keys;
    for (const auto& link : Callouts()[2]->m_links)
        keys.push_back(link->m_key);
    EXPECT_EQ(keys, (std::vector<TaskKey>{1, 2}));
}

TEST_F(TaskSheetCalloutCommandsTest, CommandsOnTheCurrentCalloutFollowItsLinks)
{
    MakeTasks({{D(2003, 1, 6, 8), D(2003, 1, 9, 17)}, {D(2003, 1, 8, 8), D(2003, 1, 10, 17)}});
    Style().SetShowProjectSummary(false);
    CProjectTaskSheetView& view = OpenWithHooks();
    // Without a current callout every command on one stays disabled.
    for (const int id : {ID_ANNOTATION_FIXED, ID_ANNOTATION_RELATIVE, ID_ANNOTATION_DELETE_ALL_LINKS,
                         ID_ANNOTATION_SET_DEFAULT, ID_ANNOTATION_FRONT, ID_ANNOTATION_BACK,
                         ID_ANNOTATION_BOX_STYLE, ID_ANNOTATION_FONT_STYLE, ID_ANNOTATION_DELETE_LINK})
        EXPECT_FALSE(Query(id).m_enabled) << id;

    struct Case {
        const char* name;
        std::vector<TaskKey> links;
        bool relative, deleteAll;
    };
    // Relative Position needs exactly one link, as the callout is then placed from that one box.
    // Delete All Links needs at least one.
    const Case cases[] = {
        {"no link", {}, false, false},
        {"exactly one link", {1}, true, true},
        {"two links", {1, 2}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddCurrent(c.links);
        ASSERT_TRUE(view.IsCalloutCurrent());
        EXPECT_TRUE(Query(ID_ANNOTATION_FIXED).m_enabled);
        EXPECT_EQ(Query(ID_ANNOTATION_RELATIVE).m_enabled, c.relative);
        EXPECT_EQ(Query(ID_ANNOTATION_DELETE_ALL_LINKS).m_enabled, c.deleteAll);
        EXPECT_TRUE(Query(ID_ANNOTATION_SET_DEFAULT).m_enabled);
        EXPECT_FALSE(Query(ID_ANNOTATION_BOX_STYLE).m_enabled) << "its dialog comes later";
    }

    // With one link: Relative Position, then Send To Back, each one undo step.
    const ChartItemHandle item = AddCurrent({2});
    // Bound to the callout itself, so its flags can be read after each command without looking it
    // up again.
    CAnnotation& callout = *Callouts().back();
    const int steps = Doc().GetActionManager().GetCount();
    ASSERT_TRUE(Query(ID_ANNOTATION_FIXED).m_checked);
    view.OnCommand(ID_ANNOTATION_RELATIVE);
    EXPECT_FALSE(callout.m_fixed);
    // The item is looked up and selected again after the command, so the queries that follow have
    // a current callout whatever the rebuild did to the selection.
    view.SelectChartItem(Style().GetCalloutItem(static_cast<int>(Callouts().size()) - 1));
    EXPECT_TRUE(Query(ID_ANNOTATION_RELATIVE).m_checked);
    ASSERT_TRUE(Query(ID_ANNOTATION_FRONT).m_checked);
    view.OnCommand(ID_ANNOTATION_BACK);
    EXPECT_FALSE(callout.m_foreground);
    EXPECT_EQ(Doc().GetActionManager().GetCount(), steps + 2);
    (void)item;

    // Copy Style, then Paste Style becomes available.
    CalloutStyleClipboard().m_filled = false;
    // The style clipboard is reached through a free function and not through the sheet. It is
    // emptied first so that a style copied elsewhere cannot enable Paste Style here.
    EXPECT_FALSE(Query(ID_ANNOTATION_PASTE_STYLE).m_enabled);
    view.SelectChartItem(Style().GetCalloutItem(static_cast<int>(Callouts().size()) - 1));
    view.OnCommand(ID_ANNOTATION_COPY_STYLE);
    EXPECT_TRUE(Query(ID_ANNOTATION_PASTE_STYLE).m_enabled);

    // Delete All Links: none left.
    view.SelectChartItem(Style().GetCalloutItem(static_cast<int>(Callouts().size()) - 1));
    view.OnCommand(ID_ANNOTATION_DELETE_ALL_LINKS);
    EXPECT_TRUE(Callouts().back()->m_links.empty());
}

// Linked Callout on the current task's bar: above the box, its tail at the middle of the box's
// top edge; opened from a right click left of the box's middle, the tail moves to the left end
// and the callout centres over the click.
TEST_F(TaskSheetCalloutCommandsTest, ALinkedCalloutStandsAboveTheCurrentTasksBox)
{
    MakeTasks({{D(2003, 1, 6, 8), D(2003, 1, 9, 17)}, {D(2003, 1, 8, 8), D(2003, 1, 10, 17)}});
    Style().SetShowProjectSummary(false);
    CProjectTaskSheetView& view = OpenWithHooks();
    // A default style without a positive size falls back to 250 by 150, and the expected offsets
    // below are computed from the same sizes.
    const int width = DefaultCalloutStyle().m_width > 0 ? DefaultCalloutStyle().m_width : 250;
    const int height = DefaultCalloutStyle().m_height > 0 ? DefaultCalloutStyle().m_height : 150;
    struct Case {
        const char* name;
        bool clicked;
        int across;
    };
    // across is the tail's place along the box's top edge in percent: 50 is the middle, 0 the left
    // end.
    const Case cases[] = {{"from the ribbon", false, 50}, {"from a right click left of the box", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pass before this one added a callout, so the selection is emptied and the task's row
        // chosen afresh to make its bar the current item again.
        view.RestoreSelection({});
        view.SelectChartRow(2);
        const ChartItemHandle item = view.m_pGanttPane->m_currentItem;
        ASSERT_NE(item, 0u);
        ChartRect box;
        ASSERT_TRUE(view.m_pGanttPane->GetItemRect(-6, item, box));
        const int middle = PointAtPercentOfRect(box, 50, 0).x;
        // Measured from the middle of the box. A box from 100 to 300 has its middle at 200, which
        // gives 300 - 200 - 10 = 90.
        int dx = box.right - middle - 10;
        if (c.clicked) {
            // A click a little left of the box: left of the middle between its left edge and
            // its middle.
            ChartPoint client{box.left - 10, box.top};
            view.m_pGanttPane->Send(CCM_CHARTTOCLIENT, 0, &client);
            view.m_chartContextPoint = tvplatform::PointI{client.x, client.y};
            // Converted back from client coordinates because the command sees the click in whole
            // pixels; the original chart position could differ by rounding.
            const ChartPoint at = ToChart(client);
            // The limit lies a quarter of the way along the box: for a box from 100 to 300 it is
            // 150, and the click near 90 is well to the left. A click beyond it would not test the
            // left end.
            ASSERT_LT(at.x, (middle + box.left) / 2);
            // Measured from the left end of the box. Half the width is taken off twice, each time
            // in integers, so an odd width of 251 takes off 250 in all.
            dx = -width / 2 + at.x - width / 2 - box.left;
        }
        view.OnCommand(ID_ADD_LINKED_ANNOTATION);
        const CAnnotation& callout = *Callouts().back();
        ASSERT_EQ(callout.m_links.size(), 1u);
        EXPECT_EQ(callout.m_links[0]->m_key, 2u);
        EXPECT_FALSE(callout.m_fixed) << "one link: placed relative to its box";
        EXPECT_EQ(callout.m_offsetOriginX, c.across);
        EXPECT_EQ(callout.m_offsetOriginY, 0);
        EXPECT_EQ(callout.m_offsetX, dx);
        // Negative is upwards: with a height of 150 the offset is -200, the callout's height plus
        // a gap of 50.
        EXPECT_EQ(callout.m_offsetY, -height - 50);
        // A point left over from this right click would otherwise steer the next callout, even one
        // added from the ribbon.
        EXPECT_EQ(view.m_chartContextPoint.x, 0) << "the right-click point is forgotten";
    }
}

} // namespace
