// The Gantt chart and the sheet after edits through the document match a chart built from scratch
// on the same document, item by item, bar by bar and link by link, whether the view updated the
// changed tasks in place or rebuilt.
#include "GanttViewFixture.h"

#include "chartctl/VandrelWnd.h"
#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "grid/MyGridCtrl.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "tasksheet/FormatGanttBarStylesAction.h"
#include "tasksheet/FormatGanttBoxesAction.h"
#include "vandrel/ChartProtocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

std::string RectText(const ChartRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// What a view shows, as comparable lines: the sheet's rows and heights, every chart item (row,
// style, text, bounds, box, where its text stands), every bar the view keeps and every bar the
// chart paints (in its order, which is the order they are painted over each other) and every
// dependency line with its route, and the lines and shaded regions behind the bars.
struct SShown
{
    std::vector<std::string> rows, items, bars, chartBars, links, chartLines, backgroundLines, backgroundRegions;
    std::string extent;
};

SShown Describe(CProjectTaskSheetView& view)
{
    SShown shown;
    CMyGridCtrl& grid = *view.GetGrid();
    for (std::size_t i = 0; i < view.m_RowID.size(); ++i)
        shown.rows.push_back(std::to_string(view.m_RowID[i]) + " h" +
                             std::to_string(grid.GetRowHeight(static_cast<int>(i) + 1)));
    CGanttVandrel* pane = view.m_pGanttPane;
    if (!pane)
        return shown;
    for (ChartItemHandle item = pane->GetRootItem(); item; item = pane->GetNextItemPreorder(item)) {
        ChartItemRecord record;
        record.mask = CCIF_TEXT | CCIF_PARAM | CCIF_STYLE;
        record.item = item;
        pane->Send(CCM_GETITEM, 0, &record);
        ChartRect bounds, box, text;
        pane->GetItemRect(-3, item, bounds);
        pane->GetItemRect(-6, item, box);
        pane->GetItemRect(-11, item, text);
        ChartBorderRecord border;
        border.mask = CCBF_COLOR;
        pane->Send(CCM_GETITEMBORDER, item, &border);
        shown.items.push_back(std::to_string(record.lParam) + " s" + std::to_string(record.style) + " \"" +
                              (record.text ? record.text : "") + "\" " + RectText(bounds) + " " + RectText(box) +
                              " text " + RectText(text) + " border c" + std::to_string(border.color));
    }
    for (const ChartBarRecord& bar : view.m_GanttBars)
        shown.bars.push_back(std::to_string(bar.rowId) + "/" + std::to_string(bar.index) + " " + RectText(bar.rect) +
                             " c" + std::to_string(bar.color));
    const vandrel::CVandrelWnd& chartWindow = *vandrel::CVandrelWnd::FromHandle(pane->GetSafeHwnd());
    for (const auto& bar : chartWindow.m_bars)
        shown.chartBars.push_back(std::to_string(bar->m_rowId) + "/" + std::to_string(bar->m_index) + " " +
                                  std::to_string(bar->m_rect.left) + "," + std::to_string(bar->m_rect.top) + "," +
                                  std::to_string(bar->m_rect.right) + "," + std::to_string(bar->m_rect.bottom) + " c" +
                                  std::to_string(bar->m_color) + " f" + std::to_string(bar->m_fillStyle) + " of " +
                                  (bar->m_item ? std::to_string(chartWindow.ItemValue(*bar->m_item)) : "none"));
    std::vector<ChartPoint> route;
    for (const CProjectTaskSheetView::SGanttLink& link : view.m_GanttLinks) {
        std::string line = std::to_string(link.fromKey) + ">" + std::to_string(link.toKey) + " t" +
                           std::to_string(link.type) + (link.critical ? " critical" : "");
        view.RouteDependencyLine(link, view.GetTaskSheetViewStyle()->m_dependencies.m_path == 2, route);
        for (const ChartPoint& p : route)
            line += " " + std::to_string(p.x) + ":" + std::to_string(p.y);
        shown.links.push_back(line);
    }
    // The lines the chart itself holds and paints: a line routed again must replace the old one.
    for (const auto& link : vandrel::CVandrelWnd::FromHandle(pane->GetSafeHwnd())->m_links) {
        std::string line = "c" + std::to_string(link->m_line.m_color) + " layer " + std::to_string(link->m_layer);
        for (const auto& p : link->m_routePoints)
            line += " " + std::to_string(p.x) + ":" + std::to_string(p.y);
        shown.chartLines.push_back(line);
    }
    // What lies behind the bars: row and timescale lines, date marks, shaded non-working time.
    const vandrel::CVandrelWnd& chart = *vandrel::CVandrelWnd::FromHandle(pane->GetSafeHwnd());
    for (const auto& line : chart.m_backgroundLines)
        shown.backgroundLines.push_back(std::to_string(line->m_flags) + " at " + std::to_string(line->m_position) +
                                        " c" + std::to_string(line->m_color) + " s" + std::to_string(line->m_lineStyle) +
                                        " w" + std::to_string(line->m_width));
    for (const auto& region : chart.m_backgroundRegions)
        shown.backgroundRegions.push_back(std::to_string(region->m_start) + "-" + std::to_string(region->m_end) + " every " +
                                          std::to_string(region->m_period) + " c" + std::to_string(region->m_color));
    // The view's bars and the links are compared as sets: an update sends its items' lines last.
    std::sort(shown.bars.begin(), shown.bars.end());
    std::sort(shown.links.begin(), shown.links.end());
    std::sort(shown.chartLines.begin(), shown.chartLines.end());
    ChartRect extent;
    pane->Send(CCM_GETEXTENT, 0, &extent);
    shown.extent = RectText(extent);
    return shown;
}

// The chart's extent and each of its quarters.
std::vector<tvplatform::RectI> ExtentAndQuarters(const tvplatform::RectI& e)
{
    const int halfWidth = std::max(e.Width() / 2, 1), halfHeight = std::max(e.Height() / 2, 1);
    std::vector<tvplatform::RectI> areas{e};
    for (int quarter = 0; quarter < 4; ++quarter) {
        const int left = e.left + (quarter % 2) * halfWidth, top = e.top + (quarter / 2) * halfHeight;
        areas.push_back({left, top, left + halfWidth, top + halfHeight});
    }
    return areas;
}

// The chart painted as a printout paints it, the whole extent and each of its quarters scaled
// into a picture of their own, with the paint index the chart kept through the edits or walking
// everything it holds.
std::vector<tvplatform::ColorValue> Painted(CProjectTaskSheetView& view, bool indexed)
{
    std::vector<tvplatform::ColorValue> pixels;
    if (!view.m_pGanttPane)
        return pixels;
    vandrel::CVandrelWnd& chart = *vandrel::CVandrelWnd::FromHandle(view.m_pGanttPane->GetSafeHwnd());
    chart.m_paintIndexOn = indexed;
    for (const tvplatform::RectI& area : ExtentAndQuarters(chart.m_extent)) {
        tvplatform::Bitmap picture(400, 300);
        picture.Fill(0xFFFFFF);
        {
            tvplatform::DeviceContext dc(picture);
            dc.SetMapMode(tvplatform::MapMode::Anisotropic);
            dc.SetWindowExt(std::max(area.Width(), 1), std::max(area.Height(), 1));
            dc.SetWindowOrg(area.left, area.top);
            dc.SetViewportExt(400, 300);
            dc.SetViewportOrg(0, 0);
            ChartDrawRecord draw;
            draw.dc = &dc;
            draw.rect = {area.left, area.top, area.right, area.bottom};
            view.m_pGanttPane->Send(CCM_DRAWCHART, 0, &draw);
        }
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                pixels.push_back(picture.PixelAt(x, y));
    }
    chart.m_paintIndexOn = true;
    return pixels;
}

void ExpectSamePictures(const std::vector<tvplatform::ColorValue>& painted,
                        const std::vector<tvplatform::ColorValue>& expected, const char* what)
{
    ASSERT_EQ(painted.size(), expected.size());
    const auto differs = std::mismatch(painted.begin(), painted.end(), expected.begin());
    EXPECT_TRUE(differs.first == painted.end())
        << "painted unlike " << what << ": first differing pixel " << (differs.first - painted.begin()) % 400 << ","
        << (differs.first - painted.begin()) / 400 % 300 << " of picture " << (differs.first - painted.begin()) / (400 * 300);
}

class GanttIncrementalTest : public GanttViewTest
{
protected:
    GanttIncrementalTest() : GanttViewTest(3) {}

    int RowOf(TaskKey key) { return Records().FindRowOfTaskKey(key); }

    void ExpectSameAsRebuilt(CProjectTaskSheetView& view)
    {
        const SShown updated = Describe(view);
        CProjectTaskSheetView fresh(Doc());
        ASSERT_TRUE(fresh.CreateGrid(800, 400));
        fresh.OnInitialUpdate();
        const SShown rebuilt = Describe(fresh);
        EXPECT_EQ(updated.rows, rebuilt.rows);
        EXPECT_EQ(updated.items, rebuilt.items);
        EXPECT_EQ(updated.bars, rebuilt.bars);
        EXPECT_EQ(updated.chartBars, rebuilt.chartBars);
        EXPECT_EQ(updated.links, rebuilt.links);
        EXPECT_EQ(updated.chartLines, rebuilt.chartLines);
        EXPECT_EQ(updated.extent, rebuilt.extent);
        EXPECT_EQ(updated.backgroundLines, rebuilt.backgroundLines);
        EXPECT_EQ(updated.backgroundRegions, rebuilt.backgroundRegions);
        // The paint index kept through the edits finds everything the paint must draw, and what
        // the updated chart paints is what the chart built anew paints: the lines behind the
        // bars and the layering of the dependency lines included.
        const std::vector<tvplatform::ColorValue> indexed = Painted(view, true), walked = Painted(view, false),
                                                  anew = Painted(fresh, true);
        ExpectSamePictures(indexed, walked, "walking everything");
        ExpectSamePictures(indexed, anew, "the chart built anew");
        ExpectIndexAsBuiltAfresh(view);
    }

    // Bar-style steps done, undone one by one and redone, each compared with a chart built anew:
    // colours, fills, shapes and markers, another policy and extra bars on the main bar's row
    // are followed in place (the items and the paint index kept); extra bars above or below the
    // main bar give the lines more room and rebuild. Then the task bars' text fields, which the
    // items show: the chart is built anew, and the current task stays current throughout.
    void ExpectBarStyleStepsAsRebuilt(CProjectTaskSheetView& view, TaskKey current)
    {
        struct SStep
        {
            const char* name;
            std::function<void(SGanttBarStyles&)> change;
            bool inPlace;
        };
        auto everyCategory = [](const std::function<void(CGanttBarStyle&)>& change) {
            return [change](SGanttBarStyles& styles) {
                for (CGanttBarStyle& bar : styles.barStyles)
                    change(bar);
            };
        };
        auto extraBar = [](int applyTo, int row, int start, int finish, COLORREF colour) {
            return [=](SGanttBarStyles& styles) {
                auto bar = std::make_unique<CGanttFlexBarStyle>();
                bar->m_name = "Extra " + std::to_string(styles.flexBars.size());
                bar->m_applyTo = applyTo;
                bar->m_row = row;
                bar->m_startField = start;
                bar->m_endField = finish;
                bar->m_bar.m_color = colour;
                bar->m_bar.m_width = 4;
                styles.flexBars.push_back(std::move(bar));
            };
        };
        const SStep steps[] = {
            {"every bar red", everyCategory([](CGanttBarStyle& bar) { bar.m_color = RGB(255, 0, 0); }), true},
            {"solid fills", everyCategory([](CGanttBarStyle& bar) { bar.m_style = 0; }), true},
            {"thinner bars at the top, with markers",
             everyCategory([](CGanttBarStyle& bar) {
                 bar.m_width = 3;
                 bar.m_align = 0;
                 bar.m_startMarker.m_style = 2;
                 bar.m_endMarker.m_style = 5;
             }),
             true},
            {"the summary categories green", [](SGanttBarStyles& styles) {
                 for (std::size_t i = 0; i < styles.barStyles.size(); i += 3)
                     styles.barStyles[i].m_color = RGB(0, 160, 0);
             }, true},
            {"bars by outline level", [](SGanttBarStyles& styles) { styles.barPolicy = 3; }, true},
            {"an extra bar on the task bars' row", extraBar(0, 0, FID_EARLY_START, FID_LATE_FINISH, RGB(0, 0, 200)), true},
            {"an extra bar on the summary bars' row", extraBar(1, 0, FID_START, FID_EARLY_FINISH, RGB(90, 90, 0)), true},
            {"an extra bar below the task bars: the lines grow", extraBar(0, 1, FID_LATE_START, FID_LATE_FINISH, 0), false},
            {"the extra bar below taken away",
             [](SGanttBarStyles& styles) { styles.flexBars.pop_back(); }, false},
        };
        CProjectDocument& doc = Doc();
        const vandrel::CTreeChartPaintIndex& index =
            vandrel::CVandrelWnd::FromHandle(view.m_pGanttPane->GetSafeHwnd())->PaintIndex();
        auto check = [&](const std::string& what, const std::function<void()>& apply, bool inPlace) {
            SCOPED_TRACE(what);
            const ChartItemHandle item = Records().GetRowData(RowOf(current));
            const unsigned wholeBuilds = index.WholeBuildCount();
            view.m_lastUpdateInPlace = false;
            apply();
            EXPECT_EQ(view.m_lastUpdateInPlace, inPlace);
            if (inPlace) {
                EXPECT_EQ(Records().GetRowData(RowOf(current)), item) << "the items are kept";
                EXPECT_EQ(index.WholeBuildCount(), wholeBuilds);
            }
            EXPECT_EQ(view.m_nCurrentRow, RowOf(current));
            ExpectSameAsRebuilt(view);
        };
        for (const SStep& step : steps)
            check(step.name, [&] {
                auto action = std::make_unique<CFormatGanttBarStylesAction>(&Style());
                step.change(action->After());
                doc.GetActionManager().AddAndDo(std::move(action));
            }, step.inPlace);
        for (auto step = std::rbegin(steps); step != std::rend(steps); ++step)
            check(std::string(step->name) + " undone", [&] { doc.GetActionManager().Undo(); }, step->inPlace);
        for (const SStep& step : {steps[0], steps[2], steps[5]})
            check(std::string(step.name) + " redone", [&] { doc.GetActionManager().Redo(); }, step.inPlace);
        check("the task bars' text fields", [&] {
            auto action = std::make_unique<CFormatGanttBoxesAction>(&Style(), CTaskSheetViewStyle::kTaskBar);
            action->After().CellAt(1, 3).m_field = FID_DURATION;
            action->After().CellAt(0, 2).m_field = FID_NAME;
            doc.GetActionManager().AddAndDo(std::move(action));
        }, false);
        check("the text fields undone", [&] { doc.GetActionManager().Undo(); }, false);
    }

    // The paint index the chart kept through the edits finds, in each layer, what an index built
    // afresh from the chart finds, over the whole extent and each of its quarters.
    static void ExpectIndexAsBuiltAfresh(CProjectTaskSheetView& view)
    {
        if (!view.m_pGanttPane)
            return;
        vandrel::CVandrelWnd& chart = *vandrel::CVandrelWnd::FromHandle(view.m_pGanttPane->GetSafeHwnd());
        vandrel::CTreeChartPaintIndex fresh;
        fresh.Refresh(chart, 0);
        const vandrel::CTreeChartPaintIndex& kept = chart.PaintIndex();
        for (const tvplatform::RectI& area : ExtentAndQuarters(chart.m_extent)) {
            std::vector<vandrel::CTreeItem*> keptBoxes, freshBoxes;
            kept.BoxesNear(area, 20, keptBoxes);
            fresh.BoxesNear(area, 20, freshBoxes);
            EXPECT_EQ(keptBoxes, freshBoxes) << "boxes";
            std::vector<int> keptFound, freshFound;
            kept.BarsNear(area, 10, keptFound);
            fresh.BarsNear(area, 10, freshFound);
            EXPECT_EQ(keptFound, freshFound) << "bars";
            kept.LinksNear(area, keptFound);
            fresh.LinksNear(area, freshFound);
            EXPECT_EQ(keptFound, freshFound) << "links";
        }
    }
};

TEST_F(GanttIncrementalTest, EditsMatchAChartBuiltFromScratch)
{
    DayTier();
    MakeChainedGroups();
    CProjectTaskSheetView& view = Open();
    ASSERT_NE(view.m_pGanttPane, nullptr);

    // Each edit through the document, then a check against a fresh chart; `inPlace` says whether
    // the view must have updated the changed tasks where they are, and then the chart's paint
    // index must have been brought up to date rather than built afresh, unless the edit also
    // rebuilds the sheet (`rebuildsFirst`).
    struct SEdit
    {
        const char* name;
        std::function<void()> apply;
        bool inPlace;
        bool rebuildsFirst = false;
    };
    CProjectDocument& doc = Doc();
    const SEdit edits[] = {
        {"name", [&] { doc.EditTaskField(RowOf(3), FID_NAME, "Renamed task", 0); }, true},
        {"duration longer", [&] { doc.EditTaskField(RowOf(10), FID_DURATION, "4d", 0); }, true},
        {"duration shorter", [&] { doc.EditTaskField(RowOf(5), FID_DURATION, "1d", 0); }, true},
        {"duration undone", [&] { doc.OnEditUndo(); }, true},
        {"duration redone", [&] { doc.OnEditRedo(); }, true},
        {"percent complete: a progress bar, the item stays", [&] { doc.EditTaskField(RowOf(6), FID_PERCENT_COMPLETE, "50", 0); }, true},
        {"duration of the task in progress: its bars and its successors' move", [&] { doc.EditTaskField(RowOf(6), FID_DURATION, "3d", 0); }, true},
        {"duration of the task in progress undone", [&] { doc.OnEditUndo(); }, true},
        {"percent complete undone", [&] { doc.OnEditUndo(); }, true},
        {"link added", [&] { doc.EditTaskField(RowOf(20), FID_PREDECESSORS, "19,4", 0); }, true},
        {"link removed", [&] { doc.EditTaskField(RowOf(20), FID_PREDECESSORS, "19", 0); }, true},
        {"link removal undone", [&] { doc.OnEditUndo(); }, true},
        {"milestone", [&] { doc.EditTaskField(RowOf(12), FID_DURATION, "0d", 0); }, false},
        {"indent", [&] { doc.EditTaskField(RowOf(17), FID_OUTLINE_LEVEL, "3", 0); }, true},
        {"edit under the indented", [&] { doc.EditTaskField(RowOf(17), FID_DURATION, "2d", 0); }, true},
        {"outdent", [&] { doc.EditTaskField(RowOf(17), FID_OUTLINE_LEVEL, "2", 0); }, true},
        {"insert", [&] { doc.InsertTask(10, IP_AFTER_SUBTREE, 10); }, true},
        {"edit of the inserted", [&] { doc.EditTaskField(RowOf(29), FID_DURATION, "3d", 0); }, true},
        {"edit after the inserted", [&] { doc.EditTaskField(RowOf(11), FID_NAME, "After", 0); }, true},
        {"edits and insert undone (the task deleted)", [&] { doc.OnEditUndo(); doc.OnEditUndo(); doc.OnEditUndo(); }, true},
        {"edit where it was", [&] { doc.EditTaskField(RowOf(11), FID_DURATION, "1d", 0); }, true},
        {"collapse", [&] { view.SetExpandState(RowOf(8), 1); view.RebuildSheet(nullptr, false); }, false},
        {"edit beside the collapsed", [&] { doc.EditTaskField(RowOf(2), FID_DURATION, "2d", 0); }, true},
        {"expand", [&] { view.SetExpandState(RowOf(8), 2); view.RebuildSheet(nullptr, false); }, false},
        // Structure edits: the lines below move, the new or removed line's item, bars and links
        // come or go, a task that becomes a summary gets a summary's item.
        {"insert before the first task", [&] { doc.InsertTask(1, IP_BEFORE, 0); }, true},
        {"insert as a first subtask", [&] { doc.InsertTask(15, IP_FIRST_CHILD, 0); }, true},
        {"edit of the first subtask inserted", [&] { doc.EditTaskField(RowOf(15) + 1, FID_DURATION, "2d", 0); }, true},
        {"insert at the end of the plan", [&] { doc.InsertTask(28, IP_AFTER_SUBTREE, 0); }, true},
        {"insert after a summary's subtree, linked to it", [&] { doc.InsertTask(8, IP_AFTER_SUBTREE, 8); }, true},
        {"the linked insert undone", [&] { doc.OnEditUndo(); }, true},
        {"the linked insert redone", [&] { doc.OnEditRedo(); }, true},
        {"indent two in a row",
         [&] {
             doc.EditTaskField(RowOf(3), FID_OUTLINE_LEVEL, "3", 0);
             doc.EditTaskField(RowOf(4), FID_OUTLINE_LEVEL, "3", 0);
         },
         true},
        {"outdent the last subtask", [&] { doc.EditTaskField(RowOf(4), FID_OUTLINE_LEVEL, "2", 0); }, true},
        {"outdent the last subtask undone", [&] { doc.OnEditUndo(); }, true},
        {"indent a summary with its subtasks", [&] { doc.EditTaskField(RowOf(22), FID_OUTLINE_LEVEL, "2", 0); }, true},
        {"indent of the summary undone", [&] { doc.OnEditUndo(); }, true},
        {"insert under a collapsed summary: it opens",
         [&] {
             view.SetExpandState(RowOf(8), 1);
             view.RebuildSheet(nullptr, false);
             doc.InsertTask(10, IP_AFTER_SUBTREE, 0);
         },
         true, true},
        {"indent into a collapsed summary: it opens",
         [&] {
             view.SetExpandState(RowOf(1), 1);
             view.RebuildSheet(nullptr, false);
             doc.EditTaskField(RowOf(8), FID_OUTLINE_LEVEL, "2", 0);
         },
         true, true},
        {"indent into the collapsed summary undone", [&] { doc.OnEditUndo(); }, true},
        {"five edits undone, one by one",
         [&] {
             for (int i = 0; i < 5; ++i)
                 doc.OnEditUndo();
         },
         true},
        // Rows whose number of bars changes, among moved lines.
        {"a task in progress, a task inserted above it",
         [&] {
             doc.EditTaskField(RowOf(12), FID_PERCENT_COMPLETE, "40", 0);
             doc.InsertTask(10, IP_AFTER_SUBTREE, 0);
         },
         true},
        {"the inserted becomes a summary (the task after it indented)",
         [&] { doc.EditTaskField(RowOf(11), FID_OUTLINE_LEVEL, "3", 0); }, true},
        {"the progress of the task in progress taken away", [&] { doc.EditTaskField(RowOf(12), FID_PERCENT_COMPLETE, "0", 0); }, true},
        {"the three undone",
         [&] {
             for (int i = 0; i < 3; ++i)
                 doc.OnEditUndo();
         },
         true},
    };
    // Opened and painted, as a window shows it before the first edit.
    ExpectSameAsRebuilt(view);
    const vandrel::CTreeChartPaintIndex& index = vandrel::CVandrelWnd::FromHandle(view.m_pGanttPane->GetSafeHwnd())->PaintIndex();
    for (const SEdit& edit : edits) {
        SCOPED_TRACE(edit.name);
        view.m_lastUpdateInPlace = false;
        const unsigned wholeBuilds = index.WholeBuildCount();
        edit.apply();
        if (edit.inPlace) {
            EXPECT_TRUE(view.m_lastUpdateInPlace);
        }
        ExpectSameAsRebuilt(view);
        // An edit followed in place keeps the chart's paint index, brought up to date.
        if (edit.inPlace && !edit.rebuildsFirst) {
            EXPECT_EQ(index.WholeBuildCount(), wholeBuilds);
        }
    }
}

// The chained groups with a task in progress and a milestone, the lines in their own colour.
TEST_F(GanttIncrementalTest, BarStyleStepsMatchAChartBuiltFromScratch)
{
    DayTier();
    MakeChainedGroups();
    Doc().EditTaskField(RowOf(6), FID_PERCENT_COMPLETE, "50", 0);
    Doc().EditTaskField(RowOf(12), FID_DURATION, "0d", 0);
    CProjectTaskSheetView& view = Open();
    ASSERT_NE(view.m_pGanttPane, nullptr);
    Doc().SelectTaskInViews(10, {});
    ASSERT_EQ(view.m_nCurrentRow, RowOf(10));
    ExpectBarStyleStepsAsRebuilt(view, 10);
}

// A generated plan (outline levels one to three, milestones, tasks in progress, links of every
// type, some crossing the groups), the lines in their predecessor's bar colour, so that a
// colour change routes them again.
TEST_F(GanttIncrementalTest, BarStyleStepsOnAGeneratedPlanMatchAChartBuiltFromScratch)
{
    DayTier();
    std::mt19937 random(47);
    std::vector<int> levels{1};
    for (int i = 1; i < 160; ++i)
        levels.push_back(std::uniform_int_distribution<int>(1, std::min(3, levels.back() + 1))(random));
    MakeOutline(levels);
    CProjectRecords& records = Records();
    const int count = static_cast<int>(levels.size());
    auto isSummary = [&](int i) { return i + 1 < count && levels[static_cast<std::size_t>(i + 1)] > levels[static_cast<std::size_t>(i)]; };
    for (int i = 0; i < count; ++i) {
        const int days = std::uniform_int_distribution<int>(0, 4)(random);
        records.GetTaskDataAt(i + 1)->SetDuration(FID_DURATION, MakePackedDuration(480 * days, DU_DAYS));
    }
    for (int i = 1; i < count; ++i) {
        if (isSummary(i) || std::uniform_int_distribution<int>(0, 9)(random) < 3)
            continue;
        const int from = std::max(0, i - std::uniform_int_distribution<int>(1, 12)(random));
        if (isSummary(from))
            continue;
        records.AddLink(static_cast<TaskKey>(from + 1), static_cast<TaskKey>(i + 1),
                        static_cast<std::int16_t>(std::uniform_int_distribution<int>(0, 3)(random)), 0);
    }
    records.RecomputeSummaryFlags();
    records.CalculateSchedule(0);
    records.TaskList().SetNextUniqueId(static_cast<TaskKey>(records.TaskList().GetTaskCount()));
    for (int i = 3; i < count; i += 11)
        if (!isSummary(i))
            Doc().EditTaskField(RowOf(static_cast<TaskKey>(i + 1)), FID_PERCENT_COMPLETE, std::to_string(10 * (i % 10)), 0);
    Style().m_dependencies.m_colorrule = 1;
    CProjectTaskSheetView& view = Open();
    ASSERT_NE(view.m_pGanttPane, nullptr);
    // Edits followed in place before: their lines were routed again and sent last.
    Doc().EditTaskField(RowOf(30), FID_DURATION, "6d", 0);
    Doc().EditTaskField(RowOf(77), FID_DURATION, "3d", 0);
    ASSERT_TRUE(view.m_lastUpdateInPlace);
    Doc().SelectTaskInViews(40, {});
    ASSERT_EQ(view.m_nCurrentRow, RowOf(40));
    ExpectBarStyleStepsAsRebuilt(view, 40);
}

} // namespace
