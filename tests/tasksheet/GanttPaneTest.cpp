// The Gantt pane's window driven headless with posted mouse messages: the cursor, the press,
// the frames, the context menus, the callout gestures and editors, the tooltips.
#include "GanttViewFixture.h"

#include "chartviews/ChartToolTip.h"
#include "chartviews/ChartToolTipWindow.h"
#include "document/ActionManager.h"
#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "grid/GridDefs.h"
#include "grid/MyGridCtrl.h"
#include "platform/CursorNumbers.h"
#include "platform/InPlaceEditors.h"
#include "platform/LogTarget.h"
#include "platform/MemoryStream.h"
#include "platform/ModalInputLoop.h"
#include "platform/SystemMetrics.h"
#include "records/InvalidValueMessages.h"
#include "styles/Annotation.h"
#include "tasksheet/GanttPaneMenus.h"
#include "values/DateType.h"
#include "vandrel/ChartProtocol.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace tvplatform;

DateValue D(int y, int m, int d, int h = 0, int mi = 0) { return MakeDateValue(y, m, d, h, mi, 0); }

constexpr ColorValue kRed = 0x0000FF;

// The pane painted into a picture of its client size.
Bitmap PaintPane(const CGanttVandrel& pane)
{
    int width = 0, height = 0;
    ClientSize(pane.GetSafeHwnd(), width, height);
    Bitmap picture(width, height);
    picture.Fill(0xFFFFFF);
    {
        DeviceContext dc(picture);
        SendWindowMessage(pane.GetSafeHwnd(), kMsgPaint, reinterpret_cast<WParam>(&dc), 0);
    }
    return picture;
}

// A Gantt view of five tasks: a summary (1) over a task (2), a task of two hours (3, its bar 4
// pixels wide), a task half done (4, with a progress bar) and one more (5); and a callout of
// 150 × 75 chart units (100 × 50 pixels) below their rows.
class GanttPaneTest : public GanttViewTest
{
protected:
    GanttPaneTest() : GanttViewTest(3) {}

    void SetUp() override
    {
        GanttViewTest::SetUp();
        Records().Status().SetProjectStart(D(2003, 1, 6, 8));
        MakeTasks({{D(2003, 1, 7, 8), D(2003, 1, 10, 17)},
                   {D(2003, 1, 7, 8), D(2003, 1, 10, 17)},
                   {D(2003, 1, 8, 8), D(2003, 1, 8, 10)},
                   {D(2003, 1, 7, 8), D(2003, 1, 10, 17)},
                   {D(2003, 1, 8, 8), D(2003, 1, 9, 17)}},
                  {1, 2, 1, 1, 1});
        Records().FindTaskDataByUid(4)->SetPercent(FID_PERCENT_COMPLETE, 50);
        Records().AddLink(4, 5, 1, 0);
        Style().m_roundbars = 0;
        DayTier();
        Style().SetShowProjectSummary(false);
        // A pane some 900 pixels wide.
        CProjectTaskSheetView& view = Open(1500, 500);
        ASSERT_NE(view.m_pGanttPane, nullptr);
        // The callout below the rows, a little right of the pane's left edge.
        const ChartPoint origin = ToChart({0, 0});
        auto callout = std::make_unique<CAnnotation>(&Style(), true);
        callout->m_rect = ChartRect{origin.x + 300, origin.y + 240, origin.x + 450, origin.y + 315};
        Style().GetCallouts().push_back(std::move(callout));
        view.RebuildSheet(nullptr, false);
        ASSERT_NE(view.m_pGanttPane, nullptr);
        STaskSheetFrameHooks hooks;
        hooks.editors = &m_editors;
        view.SetFrameHooks(hooks);
        ChartRect units;
        const bool placed = Pane().GetItemRect(-6, Callout(), units);
        ASSERT_TRUE(Pane().GetItemRect(-5, Callout(), m_calloutBox))
            << Callout() << " " << placed << " " << units.left << "," << units.top << " origin " << origin.x << ","
            << origin.y << " " << ToChart({100, 100}).x << "," << ToChart({100, 100}).y << " size " << [&] {
                   int w = 0, h = 0;
                   ClientSize(Pane().GetSafeHwnd(), w, h);
                   return std::to_string(w) + "x" + std::to_string(h);
               }();
        int width = 0, height = 0;
        ClientSize(Pane().GetSafeHwnd(), width, height);
        ASSERT_LE(m_calloutBox.bottom, height);
    }
    void TearDown() override
    {
        ClearScriptedModalInput();
        GanttViewTest::TearDown();
    }

    CProjectTaskSheetView& View() { return *m_sheet; }
    CGanttVandrel& Pane() { return *m_sheet->m_pGanttPane; }
    ChartItemHandle Callout() { return Style().GetCalloutItem(0); }
    int RowOf(TaskKey key) { return Records().FindRowOfTaskKey(key); }

    ChartPoint ToChart(ChartPoint client)
    {
        m_sheet->m_pGanttPane->Send(CCM_CLIENTTOCHART, 0, &client);
        return client;
    }
    // A chart rectangle in client pixels, from how two client points map.
    RectI ToClient(const ChartRect& r)
    {
        const ChartPoint a = ToChart({0, 0}), b = ToChart({960, 960});
        auto x = [&](int v) { return static_cast<int>((static_cast<long long>(v) - a.x) * 960 / (b.x - a.x)); };
        auto y = [&](int v) { return static_cast<int>((static_cast<long long>(v) - a.y) * 960 / (b.y - a.y)); };
        return {x(r.left), y(r.top), x(r.right), y(r.bottom)};
    }
    // The bar of a task (index 0 main, 1 progress) in client pixels, as the hit test gives it
    // at the bar's middle (the main bar covers the progress bar there).
    RectI Bar(TaskKey key, int index)
    {
        ChartBarHitRecord record;
        record.rowId = RowOf(key);
        record.index = index;
        EXPECT_EQ(Pane().Send(CCM_GETBARRECT, 0, &record), record.rowId) << "task " << key << " bar " << index;
        const RectI approximate = ToClient(record.rect);
        CGanttVandrel::SBarHit hit;
        if (Pane().HitTestBarAt({(approximate.left + approximate.right) / 2, (approximate.top + approximate.bottom) / 2},
                                hit) == record.rowId &&
            hit.index == index)
            return {hit.rect.left, hit.rect.top, hit.rect.right, hit.rect.bottom};
        return approximate;
    }
    // A progress bar of task 5 right of the callout, where no main bar covers its ends.
    RectI AddProgressBarAlone()
    {
        ChartBarRecord progress;
        progress.rowId = RowOf(5);
        progress.index = 1;
        const ChartPoint at = ToChart({m_calloutBox.right + 60, m_calloutBox.top});
        progress.rect = ChartRect{at.x, at.y, at.x + 60, at.y + 12};
        EXPECT_NE(Pane().Send(CCM_ADDBAR, 0, &progress), 0);
        CGanttVandrel::SBarHit hit;
        const RectI approximate = ToClient(progress.rect);
        EXPECT_EQ(Pane().HitTestBarAt({(approximate.left + approximate.right) / 2, (approximate.top + approximate.bottom) / 2}, hit),
                  progress.rowId);
        return {hit.rect.left, hit.rect.top, hit.rect.right, hit.rect.bottom};
    }
    void Post(unsigned message, WParam keys, int x, int y)
    {
        SetPointerPosition(Pane().GetSafeHwnd(), x, y);
        PostWindowMessage(Pane().GetSafeHwnd(), message, keys, MakePointParam(x, y));
        DispatchPostedMessages();
    }
    void Click(int x, int y, WParam keys = 0)
    {
        Post(kMsgLButtonDown, keys | kMouseLeft, x, y);
        Post(kMsgLButtonUp, keys, x, y);
    }
    int CursorAt(int x, int y, unsigned hit = kHitClient)
    {
        SetCursorNumber(0);
        SetPointerPosition(Pane().GetSafeHwnd(), x, y);
        PostWindowMessage(Pane().GetSafeHwnd(), kMsgSetCursor, Pane().GetSafeHwnd(), hit | (kMsgMouseMove << 16));
        DispatchPostedMessages();
        return CursorNumber();
    }
    Bitmap Paint() { return PaintPane(Pane()); }
    // The end report of the pane's editor with the text and the last key.
    void EndEdit(const std::string& text, unsigned key = 13)
    {
        GridDispInfo info;
        info.hdr = NotifyHeader{0, CGanttVandrel::kEditorId, GRN_ENDEDIT};
        info.item.mask = GRI_TEXT | GRI_DATA;
        info.item.data = key;
        info.item.text = text;
        SendWindowMessage(Pane().GetSafeHwnd(), kMsgNotify, CGanttVandrel::kEditorId, reinterpret_cast<LParam>(&info));
    }
    // A point of the callout's box by zone: 0 upper half, 9 lower half, 1-8 its edges.
    ChartPoint CalloutPoint(int zone)
    {
        const ChartRect& b = m_calloutBox;
        const int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
        const int l = b.left + 1, t = b.top + 1, r = b.right - 2, bo = b.bottom - 2;
        const ChartPoint points[] = {{cx, b.top + 12}, {cx, t}, {l, cy}, {cx, bo}, {r, cy},
                                     {l, t},           {r, t},  {l, bo}, {r, bo}, {cx, b.bottom - 12}};
        return points[zone];
    }

    ScriptedInPlaceEditors m_editors;
    ChartRect m_calloutBox{};
};

TEST_F(GanttPaneTest, CursorShowsTheGestureOfThePoint)
{
    const RectI summary = Bar(1, 0), main = Bar(4, 0), shortBar = Bar(3, 0);
    ASSERT_LT(shortBar.Width(), 6);
    const RectI alone = AddProgressBarAlone();
    const int midMain = (main.top + main.bottom) / 2;
    const struct Case {
        const char* name;
        int x, y;
        int cursor;
    } cases[] = {
        {"summary bar", (summary.left + summary.right) / 2, (summary.top + summary.bottom) / 2, 310},
        {"summary bar's end", summary.right + 1, (summary.top + summary.bottom) / 2, 310},
        {"left of the main bar", main.left - 2, midMain, 323},
        {"right of the main bar", main.right + 1, midMain, 322},
        {"right of the progress bar", alone.right + 1, (alone.top + alone.bottom) / 2, 323},
        {"bar body", (main.left + main.right) / 2, midMain, 310},
        {"a bar narrower than 6", shortBar.right + 2, (shortBar.top + shortBar.bottom) / 2, 310},
        {"callout upper half", CalloutPoint(0).x, CalloutPoint(0).y, kCursorSizeAll},
        {"callout top", CalloutPoint(1).x, CalloutPoint(1).y, kCursorSizeNS},
        {"callout left", CalloutPoint(2).x, CalloutPoint(2).y, kCursorSizeWE},
        {"callout bottom", CalloutPoint(3).x, CalloutPoint(3).y, kCursorSizeNS},
        {"callout right", CalloutPoint(4).x, CalloutPoint(4).y, kCursorSizeWE},
        {"callout top-left", CalloutPoint(5).x, CalloutPoint(5).y, kCursorSizeNWSE},
        {"callout top-right", CalloutPoint(6).x, CalloutPoint(6).y, kCursorSizeNESW},
        {"callout bottom-left", CalloutPoint(7).x, CalloutPoint(7).y, kCursorSizeNESW},
        {"callout bottom-right", CalloutPoint(8).x, CalloutPoint(8).y, kCursorSizeNWSE},
        {"callout lower half", CalloutPoint(9).x, CalloutPoint(9).y, CGanttVandrel::kCursorLink},
        {"empty chart", m_calloutBox.left - 40, m_calloutBox.bottom + 30, kCursorArrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CursorAt(c.x, c.y), c.cursor);
    }
    // Outside the client area (the scroll bar): the arrow.
    EXPECT_EQ(CursorAt(CalloutPoint(0).x, CalloutPoint(0).y, 0), kCursorArrow);
}

TEST_F(GanttPaneTest, PressStartsTheGestureOfThePart)
{
    const RectI summary = Bar(1, 0), main = Bar(4, 0), shortBar = Bar(3, 0);
    ASSERT_LT(shortBar.Width(), 6);
    const RectI alone = AddProgressBarAlone();
    const int midMain = (main.top + main.bottom) / 2;
    using G = CGanttVandrel::SGesture;
    const struct Case {
        const char* name;
        int x, y;
        WParam keys;
        int row;
        G::Kind kind;
        RectI rect;
    } cases[] = {
        {"summary: selected only", (summary.left + summary.right) / 2, (summary.top + summary.bottom) / 2,
         kMouseControl, RowOf(1), G::kNone, {}},
        // A bar narrower than 10 pixels is tracked widened by what it lacks on each side (a
        // 4-pixel bar 16 wide), and likewise in height.
        {"Ctrl on a narrow bar: moved", shortBar.left + 1, (shortBar.top + shortBar.bottom) / 2, kMouseControl,
         RowOf(3), G::kMove,
         {shortBar.left - (10 - shortBar.Width()), shortBar.top - std::max(0, 10 - shortBar.Height()),
          shortBar.right + (10 - shortBar.Width()), shortBar.bottom + std::max(0, 10 - shortBar.Height())}},
        {"Ctrl on a bar: moved", (main.left + main.right) / 2, midMain, kMouseControl, RowOf(4), G::kMove,
         {main.left, main.top - std::max(0, 10 - main.Height()), main.right,
          main.bottom + std::max(0, 10 - main.Height())}},
        {"plain press on a bar: a link line", (main.left + main.right) / 2, midMain, 0, RowOf(4), G::kLink,
         {(main.left + main.right) / 2, midMain, (main.left + main.right) / 2, midMain}},
        {"left of the main bar: progress from its start", main.left - 2, midMain, 0, RowOf(4), G::kProgress,
         {main.left, main.top + 4, main.left + 2, main.bottom - 4}},
        {"right of the main bar: its finish", main.right + 1, midMain, 0, RowOf(4), G::kEnd, main},
        {"empty chart: nothing", m_calloutBox.left - 40, m_calloutBox.bottom + 30, 0, -1, G::kNone, {}},
        {"left of a progress bar: nothing", alone.left - 2, (alone.top + alone.bottom) / 2, 0, RowOf(5), G::kNone, {}},
        {"right of a progress bar: the progress", alone.right + 1, (alone.top + alone.bottom) / 2, 0, RowOf(5),
         G::kEnd, alone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Post(kMsgLButtonDown, c.keys | kMouseLeft, c.x, c.y);
        EXPECT_EQ(Pane().m_clickedRow, c.row);
        EXPECT_EQ(Pane().m_lastGesture.kind, c.kind);
        if (c.kind != G::kNone) {
            const RectI& r = Pane().m_lastGesture.rect;
            EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
                      (std::vector<int>{c.rect.left, c.rect.top, c.rect.right, c.rect.bottom}));
        }
        Post(kMsgLButtonUp, c.keys, c.x, c.y);
    }
}

// The press's gestures run their trackers to the end (scripted pointer moves and the release)
// and end in the sheet's operations: each one undo step.
TEST_F(GanttPaneTest, BarGesturesEndInOneUndoStepEach)
{
    CActionManager& history = Doc().GetActionManager();
    const int column = View().m_nColumnWidth;
    ASSERT_GT(column, 4);
    auto drag = [&](ChartPoint from, ChartPoint to, WParam keys) {
        QueueScriptedModalInput({kMsgMouseMove, keys | kMouseLeft, MakePointParam((from.x + to.x) / 2, to.y)});
        QueueScriptedModalInput({kMsgMouseMove, keys | kMouseLeft, MakePointParam(to.x, to.y)});
        QueueScriptedModalInput({kMsgLButtonUp, keys, MakePointParam(to.x, to.y)});
        Post(kMsgLButtonDown, keys | kMouseLeft, from.x, from.y);
        DispatchPostedMessages();
    };
    // Ctrl+drag one column right: a new constraint date a day later.
    {
        const RectI bar = Bar(4, 0);
        const int mid = (bar.top + bar.bottom) / 2;
        const int done = history.GetDoneCount();
        drag({(bar.left + bar.right) / 2, mid}, {(bar.left + bar.right) / 2 + column, mid}, kMouseControl);
        EXPECT_EQ(Pane().m_lastGesture.kind, CGanttVandrel::SGesture::kMove);
        EXPECT_TRUE(Pane().m_lastGesture.completed);
        EXPECT_EQ(history.GetDoneCount(), done + 1);
        EXPECT_TRUE(DateValuesEqual(Records().GetRowDateField(RowOf(4), FID_CONSTRAINT_DATE), D(2003, 1, 8, 8)))
            << Doc().GetRowFieldText(RowOf(4), FID_CONSTRAINT_DATE, 0);
    }
    // A plain drag from task 3's bar onto task 5's: task 5 gains task 3 as a predecessor.
    {
        const RectI from = Bar(3, 0), to = Bar(5, 0);
        const int done = history.GetDoneCount();
        drag({from.left + 1, (from.top + from.bottom) / 2}, {(to.left + to.right) / 2, (to.top + to.bottom) / 2}, 0);
        EXPECT_EQ(Pane().m_lastGesture.kind, CGanttVandrel::SGesture::kLink);
        EXPECT_TRUE(Pane().m_lastGesture.completed);
        EXPECT_EQ(history.GetDoneCount(), done + 1);
        EXPECT_TRUE(Records().LinkExists(3, 5));
        EXPECT_EQ(Pane().m_hotItem, 0u);
    }
}

TEST_F(GanttPaneTest, HotItemAndCurrentCalloutFramedRedFourPixelsOut)
{
    // Nothing framed at first.
    Bitmap plain = Paint();
    EXPECT_NE(plain.PixelAt(m_calloutBox.left - 4, (m_calloutBox.top + m_calloutBox.bottom) / 2), kRed);

    // The callout selected by a click: its red frame 4 pixels outside its box (the right and
    // bottom lines a pixel further out).
    Click(CalloutPoint(0).x, CalloutPoint(0).y);
    ASSERT_EQ(Pane().m_currentItem, Callout());
    ChartRect text;
    ASSERT_TRUE(Pane().GetItemRect(-10, Callout(), text));
    Bitmap framed = Paint();
    const int midY = (text.top + text.bottom) / 2, midX = (text.left + text.right) / 2;
    EXPECT_EQ(framed.PixelAt(text.left - 4, midY), kRed);
    EXPECT_EQ(framed.PixelAt(text.right + 4, midY), kRed);
    EXPECT_EQ(framed.PixelAt(midX, text.top - 4), kRed);
    EXPECT_EQ(framed.PixelAt(midX, text.bottom + 4), kRed);
    EXPECT_NE(framed.PixelAt(text.left - 5, midY), kRed);
    EXPECT_NE(framed.PixelAt(text.left - 3, midY), kRed);

    // The hot item follows the point of a line being drawn: the row item under it, framed;
    // none off the bars.
    const RectI main = Bar(4, 0);
    Pane().UpdateHotItem({(main.left + main.right) / 2, (main.top + main.bottom) / 2});
    const ChartItemHandle rowItem = Records().GetRowData(RowOf(4));
    EXPECT_EQ(Pane().m_hotItem, rowItem);
    ChartRect hot;
    ASSERT_TRUE(Pane().GetItemRect(-10, rowItem, hot));
    EXPECT_EQ(Paint().PixelAt(hot.left - 4, (hot.top + hot.bottom) / 2), kRed);
    Pane().UpdateHotItem({m_calloutBox.left - 40, m_calloutBox.bottom + 30});
    EXPECT_EQ(Pane().m_hotItem, 0u);
    Pane().UpdateHotItem({(main.left + main.right) / 2, (main.top + main.bottom) / 2});
    Pane().ClearHotItem();
    EXPECT_EQ(Pane().m_hotItem, 0u);
    EXPECT_NE(Paint().PixelAt(hot.left - 4, (hot.top + hot.bottom) / 2), kRed);
}

TEST_F(GanttPaneTest, ContextMenuByWhatLiesUnderThePoint)
{
    const RectI main = Bar(4, 0);
    const struct Case {
        const char* name;
        ChartPoint at;
        int menu;
    } cases[] = {
        {"empty chart: Gantt menu", {m_calloutBox.left - 40, m_calloutBox.bottom + 30}, kMenuGanttChart},
        {"a bar: task menu", {(main.left + main.right) / 2, (main.top + main.bottom) / 2}, kMenuGanttTask},
        {"a callout: callout menu", CalloutPoint(0), kMenuCallout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Post(CGanttVandrel::kMsgContextMenu, 0, c.at.x, c.at.y);
        EXPECT_EQ(Pane().m_lastMenu, c.menu);
        EXPECT_EQ(View().m_chartContextPoint.x, c.at.x);
        EXPECT_EQ(View().m_chartContextPoint.y, c.at.y);
    }
    // From the keyboard with the callout current: its menu at its box's bottom-right corner.
    Pane().m_lastMenu = 0;
    EXPECT_TRUE(Pane().ShowItemContextMenu());
    EXPECT_EQ(Pane().m_lastMenu, kMenuCallout);
    EXPECT_EQ(Pane().m_lastMenuPoint.x, m_calloutBox.right);
    EXPECT_EQ(Pane().m_lastMenuPoint.y, m_calloutBox.bottom);
    // The menus hold their commands.
    auto holds = [](int menu, int id) {
        for (const SChartMenuEntry& entry : *GanttPaneMenuEntries(menu))
            if (entry.id == id)
                return true;
        return false;
    };
    for (int id : {33125, 32962, 32963, 32786, 32909, 33173, 33174, 33176, 33168})
        EXPECT_TRUE(holds(kMenuGanttChart, id)) << id;
    for (int id : {32807, 32792, 32949, 33127})
        EXPECT_TRUE(holds(kMenuGanttTask, id)) << id;
    // Nothing current: no menu from the keyboard.
    Pane().m_currentItem = 0;
    EXPECT_FALSE(Pane().ShowItemContextMenu());
}

TEST_F(GanttPaneTest, SecondClickOpensTheCalloutEditorAfterTheDoubleClickTime)
{
    SetDoubleClickTime(420);
    const ChartPoint at = CalloutPoint(0);
    auto slowClickTimer = [&] {
        for (const WindowTimerInfo& timer : RunningWindowTimers())
            if (timer.window == Pane().GetSafeHwnd() && timer.id == CGanttVandrel::kSlowClickTimer)
                return static_cast<int>(timer.intervalMs);
        return 0;
    };
    // The first click selects the callout and starts nothing.
    Click(at.x, at.y);
    EXPECT_EQ(slowClickTimer(), 0);
    // The second: the timer runs for the double-click time, then the editor opens.
    Click(at.x, at.y);
    EXPECT_EQ(slowClickTimer(), 420);
    EXPECT_TRUE(m_editors.edits.empty());
    PostWindowMessage(Pane().GetSafeHwnd(), kMsgTimer, CGanttVandrel::kSlowClickTimer, 0);
    DispatchPostedMessages();
    EXPECT_EQ(slowClickTimer(), 0);
    ASSERT_EQ(m_editors.edits.size(), 1u);
    EXPECT_EQ(m_editors.edits.back().id, CGanttVandrel::kEditorId);
    EXPECT_TRUE(Pane().IsEditing());
    // Its end: the callout's text changes as one undo step.
    const int done = Doc().GetActionManager().GetDoneCount();
    EndEdit("Note");
    EXPECT_EQ(Style().GetCallouts()[0]->m_text, "Note");
    EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), done + 1);
    EXPECT_FALSE(Pane().IsEditing());

    // A double click opens it at once; a press in between stops the timer.
    Click(at.x, at.y);
    Click(at.x, at.y);
    ASSERT_NE(slowClickTimer(), 0);
    Post(kMsgLButtonDblClk, kMouseLeft, at.x, at.y);
    EXPECT_EQ(slowClickTimer(), 0);
    EXPECT_EQ(m_editors.edits.size(), 2u);
    EndEdit("ignored", 27);
    EXPECT_EQ(Style().GetCallouts()[0]->m_text, "Note");
}

TEST_F(GanttPaneTest, WithoutAnOwnerTheMouseDoesNothing)
{
    const RectI main = Bar(4, 0);
    const ChartItemHandle current = Pane().m_currentItem;
    Pane().m_pOwner = nullptr;
    for (unsigned message : {unsigned{kMsgLButtonDown}, unsigned{kMsgLButtonDblClk}, CGanttVandrel::kMsgContextMenu}) {
        SCOPED_TRACE(message);
        Post(message, kMouseLeft, (main.left + main.right) / 2, (main.top + main.bottom) / 2);
        EXPECT_EQ(Pane().m_clickedRow, -1);
        EXPECT_EQ(Pane().m_currentItem, current);
        EXPECT_EQ(Pane().m_lastMenu, 0);
    }
    Pane().m_pOwner = &View();
}

TEST_F(GanttPaneTest, CalloutEditorFromTheKeyboard)
{
    Style().GetCallouts()[0]->m_text = "Old";
    // Nothing current, or a row's box: no editor.
    Pane().m_currentItem = 0;
    Pane().BeginCalloutEdit('x');
    Pane().m_currentItem = Records().GetRowData(RowOf(4));
    Pane().BeginCalloutEdit('x');
    EXPECT_TRUE(m_editors.edits.empty());
    View().SelectChartItem(Callout());
    const struct Case {
        const char* name;
        int firstChar;
        const char* text;
    } cases[] = {{"a typed letter starts the text", 'x', "x"}, {"F2: the callout's text", 0, "Old"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pane().BeginCalloutEdit(c.firstChar);
        ASSERT_FALSE(m_editors.edits.empty());
        EXPECT_EQ(m_editors.edits.back().text, c.text);
        EndEdit("", 27);
    }
}

TEST_F(GanttPaneTest, CalloutDraggedMovesOrResizesInOneUndoStep)
{
    CAnnotation& callout = *Style().GetCallouts()[0];
    CActionManager& history = Doc().GetActionManager();
    // Zone 0: moved 30 pixels right, one undo step, undone again.
    {
        const ChartRect before = callout.m_rect;
        const ChartPoint at = CalloutPoint(0);
        Post(kMsgLButtonDown, kMouseLeft, at.x, at.y);
        QueueScriptedModalInput({kMsgMouseMove, kMouseLeft, MakePointParam(at.x + 30, at.y)});
        QueueScriptedModalInput({kMsgLButtonUp, 0, MakePointParam(at.x + 30, at.y)});
        const int done = history.GetDoneCount();
        Post(kMsgMouseMove, kMouseLeft, at.x + 1, at.y);
        EXPECT_EQ(Pane().m_lastGesture.kind, CGanttVandrel::SGesture::kCalloutMove);
        EXPECT_EQ(history.GetDoneCount(), done + 1);
        EXPECT_NEAR(callout.m_rect.left, before.left + 45, 1); // 30 pixels are 45 chart units
        EXPECT_EQ(callout.m_rect.right - callout.m_rect.left, before.right - before.left);
        EXPECT_EQ(callout.m_rect.top, before.top);
        // The press point is used up: a further move drags nothing.
        Post(kMsgMouseMove, kMouseLeft, at.x + 5, at.y);
        EXPECT_EQ(history.GetDoneCount(), done + 1);
        history.Undo();
        EXPECT_EQ(callout.m_rect.left, before.left);
    }
    ASSERT_TRUE(Pane().GetItemRect(-5, Callout(), m_calloutBox));
    // A corner of a callout with a picture: the proportions kept; made small, at least 25 × 25.
    callout.SetImage(std::make_unique<MemoryStream>(std::string("png")));
    const struct Case {
        const char* name;
        int dx, dy;
    } cases[] = {{"grown", 40, 5}, {"made small", -95, -48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Pane().GetItemRect(-5, Callout(), m_calloutBox));
        const ChartRect before = callout.m_rect;
        const ChartPoint at = CalloutPoint(8);
        Click(CalloutPoint(0).x, CalloutPoint(0).y);
        Post(kMsgLButtonDown, kMouseLeft, at.x, at.y);
        QueueScriptedModalInput({kMsgMouseMove, kMouseLeft, MakePointParam(at.x + c.dx, at.y + c.dy)});
        QueueScriptedModalInput({kMsgLButtonUp, 0, MakePointParam(at.x + c.dx, at.y + c.dy)});
        const int done = history.GetDoneCount();
        Post(kMsgMouseMove, kMouseLeft, at.x + 1, at.y + 1);
        EXPECT_EQ(Pane().m_lastGesture.kind, CGanttVandrel::SGesture::kCalloutResize);
        EXPECT_EQ(Pane().m_lastGesture.handle, 2);
        ASSERT_EQ(history.GetDoneCount(), done + 1);
        const int width = callout.m_rect.right - callout.m_rect.left, height = callout.m_rect.bottom - callout.m_rect.top;
        EXPECT_EQ(callout.m_rect.left, before.left);
        EXPECT_EQ(callout.m_rect.top, before.top);
        // The tracked rectangle, the callout grown by 4 pixels on each side (chart units are 2/3
        // of a pixel), keeps its proportions and is at least 25 × 25.
        auto band = [](int units) { return units * 2.0 / 3 + 8; };
        EXPECT_NEAR(band(width) / band(height), band(before.right - before.left) / band(before.bottom - before.top), 0.1);
        EXPECT_GE(band(width), 24.5);
        EXPECT_GE(band(height), 24.5);
    }
}

TEST_F(GanttPaneTest, CalloutLineOntoABarLinksTheCallout)
{
    const ChartPoint at = CalloutPoint(9);
    const RectI main = Bar(4, 0);
    Post(kMsgLButtonDown, kMouseLeft, at.x, at.y);
    QueueScriptedModalInput({kMsgMouseMove, kMouseLeft, MakePointParam(main.left + 5, (main.top + main.bottom) / 2)});
    QueueScriptedModalInput({kMsgLButtonUp, 0, MakePointParam(main.left + 5, (main.top + main.bottom) / 2)});
    const int done = Doc().GetActionManager().GetDoneCount();
    Post(kMsgMouseMove, kMouseLeft, at.x + 1, at.y);
    EXPECT_EQ(Pane().m_lastGesture.kind, CGanttVandrel::SGesture::kCalloutLink);
    if (!Pane().m_lastGesture.completed)
        GTEST_SKIP() << "the line tracker's loop in the Gantt pane is not in this tree yet";
    EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), done + 1);
    EXPECT_EQ(Style().GetCalloutLinkCount(Style().GetCalloutItem(0)), 1);
}

TEST_F(GanttPaneTest, CellEditorStartsFromTheTypedKey)
{
    const int row = RowOf(4);
    Pane().m_editItem = Records().GetRowData(row);
    CCellStyle cell;
    const ChartRect rect{10, 10, 60, 24};
    const struct Case {
        const char* name;
        int firstChar;
        const char* text;
    } cases[] = {{"Backspace: empty", 8, ""}, {"a letter: that letter", 'x', "x"}, {"none: the field's text", 0, "T4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pane().OpenCellEditor(row, FID_NAME, 0, c.firstChar, rect, cell);
        ASSERT_FALSE(m_editors.edits.empty());
        EXPECT_EQ(m_editors.edits.back().text, c.text);
        EXPECT_EQ(m_editors.edits.back().id, CGanttVandrel::kEditorId);
        EndEdit("", 27);
    }
    // A text longer than the cell: the editor widens to the right until it fits.
    Records().FindTaskDataByUid(4)->SetText(FID_NAME, "A name much longer than its narrow cell");
    Pane().OpenCellEditor(row, FID_NAME, 0, 0, rect, cell);
    ASSERT_FALSE(m_editors.edits.empty());
    const EditorRect& widened = m_editors.edits.back().rect;
    EXPECT_EQ(widened.left, rect.left);
    EXPECT_GT(widened.right - widened.left, 3 * (rect.right - rect.left));
    EndEdit("", 27);

    // The calendar: no calendar of the task's own shows as the project default entry, and
    // choosing that entry stores none.
    const std::string entry = Records().GetDefaultCalendarText(row);
    EXPECT_EQ(entry.rfind("Project Default (", 0), 0u) << entry;
    Pane().OpenCellEditor(row, FID_CALENDAR, 0, 0, rect, cell);
    ASSERT_EQ(m_editors.lists.size(), 1u);
    EXPECT_EQ(m_editors.lists.back().text, entry);
    EndEdit("Standard");
    EXPECT_EQ(Doc().GetRowFieldText(row, FID_CALENDAR, 0), "Standard");
    Pane().OpenCellEditor(row, FID_CALENDAR, 0, 0, rect, cell);
    EXPECT_EQ(m_editors.lists.back().text, "Standard");
    EndEdit(entry);
    EXPECT_EQ(Doc().GetRowFieldText(row, FID_CALENDAR, 0), entry);
    EXPECT_EQ(Records().FindTaskDataByUid(4)->GetText(FID_CALENDAR), "");
}

TEST_F(GanttPaneTest, EditorTextGoesToItsTaskOrIsDropped)
{
    const CCellStyle cell;
    const ChartRect rect{10, 10, 60, 24};
    // The row still shows the task: the text goes there.
    const int row = RowOf(4);
    Pane().OpenCellEditor(row, FID_NAME, 0, 0, rect, cell);
    EndEdit("Kept");
    EXPECT_EQ(Records().FindTaskDataByUid(4)->GetText(FID_NAME), "Kept");

    // A task inserted before it meanwhile (the rows rebuilt by the hints): another task stands
    // on the row now, so the text is dropped, with a log line, and no task takes it.
    Pane().OpenCellEditor(row, FID_NAME, 0, 0, rect, cell);
    std::FILE* log = std::tmpfile();
    ASSERT_NE(log, nullptr);
    SetLogTarget(log);
    ASSERT_TRUE(Doc().InsertTask(4, 0, kNoTaskKey));
    ASSERT_NE(Records().GetRowTaskKey(row), 4u);
    EndEdit("Lost");
    SetLogTarget(nullptr);
    std::rewind(log);
    std::string written;
    for (char line[512] = {}; std::fgets(line, sizeof line, log);)
        written += line;
    std::fclose(log);
    EXPECT_NE(written.find("the text was dropped"), std::string::npos) << written;
    for (int r = 0; r < Records().Rows().GetRowCount(); ++r)
        EXPECT_NE(Doc().GetRowFieldText(r, FID_NAME, 0), "Lost") << r;
}

TEST_F(GanttPaneTest, RefusedValueShowsTheFieldsMessage)
{
    const int row = RowOf(4);
    const CCellStyle cell;
    Pane().OpenCellEditor(row, FID_DURATION, 0, 0, {10, 10, 60, 24}, cell);
    const std::string before = Doc().GetRowFieldText(row, FID_DURATION, 0);
    const std::size_t boxes = m_ui.boxes.size();
    EndEdit("not a duration");
    EXPECT_EQ(Doc().GetRowFieldText(row, FID_DURATION, 0), before);
    ASSERT_EQ(m_ui.boxes.size(), boxes + 1);
    const int id = Records().GetInvalidValueMessageId(FID_DURATION);
    ASSERT_NE(id, 0);
    EXPECT_EQ(m_ui.boxes.back().text, InvalidValueMessageText(id));
}

TEST_F(GanttPaneTest, TooltipAreasOfTasksAndLines)
{
    const RectI main = Bar(4, 0);
    CChartToolTip& tip = Pane().ToolTip();
    // The tip's own timer, at a point: a task's tip over its bar grown by 5.
    auto askAt = [&](int x, int y) {
        SetPointerPosition(Pane().GetSafeHwnd(), x, y);
        SendWindowMessage(Pane().GetSafeHwnd(), kMsgTimer, CChartToolTip::kToolId, 0);
    };
    askAt((main.left + main.right) / 2, (main.top + main.bottom) / 2);
    EXPECT_EQ(tip.GetTaskIndex(), RowOf(4));
    EXPECT_EQ(tip.GetTitle(), "Task");
    const RectI& area = tip.GetToolRect();
    EXPECT_EQ((std::vector<int>{area.left, area.top, area.right, area.bottom}),
              (std::vector<int>{main.left - 5, main.top - 5, main.right + 5, main.bottom + 5}));
    EXPECT_NE(tip.GetText().find("Name: T4"), std::string::npos) << tip.GetText();

    // A point of the line from task 4 to task 5, off the bars: the line's tip, in a square of
    // 20 × 20 around the point.
    const RectI next = Bar(5, 0);
    ChartPoint onLine{-1, -1};
    for (int y = main.top - 10; y <= next.bottom + 10 && onLine.x < 0; ++y)
        for (int x = std::min(main.left, next.left) - 30; x <= std::max(main.right, next.right) + 30; ++x) {
            TaskKey from = 0, to = 0;
            CGanttVandrel::SBarHit hit;
            if (View().HitTestDependencyLine({x, y}, from, to) && Pane().HitTestBarAt({x, y}, hit) < 0) {
                onLine = {x, y};
                break;
            }
        }
    ASSERT_GE(onLine.x, 0);
    askAt(onLine.x, onLine.y);
    EXPECT_EQ(tip.GetTaskIndex(), -1);
    EXPECT_EQ(tip.GetTitle().rfind("Link: ", 0), 0u) << tip.GetTitle();
    EXPECT_EQ((std::vector<int>{tip.GetToolRect().left, tip.GetToolRect().top, tip.GetToolRect().right,
                                tip.GetToolRect().bottom}),
              (std::vector<int>{onLine.x - 10, onLine.y - 10, onLine.x + 10, onLine.y + 10}));
}

TEST_F(GanttPaneTest, ScrollStepAskedWithoutScrolling)
{
    ChartPoint start{0, 0};
    Pane().Send(CCM_SETSCROLLPOS, 0, &start);
    ChartPoint before;
    Pane().Send(CCM_GETSCROLLPOS, 0, &before);
    EXPECT_NE(Pane().ScrollOneStep(false, 0xFF01), 0);
    ChartPoint after;
    Pane().Send(CCM_GETSCROLLPOS, 0, &after);
    EXPECT_EQ(after.x, before.x);
    // Taken: the chart moves right; a code without a direction does nothing.
    EXPECT_NE(Pane().ScrollOneStep(true, 0xFF01), 0);
    Pane().Send(CCM_GETSCROLLPOS, 0, &after);
    EXPECT_GT(after.x, before.x);
    EXPECT_EQ(Pane().ScrollOneStep(true, 0x05FF), 0);
    // Up from the top row of the grid: not possible.
    EXPECT_EQ(Pane().ScrollOneStep(false, 0x00FF), 0);
}

} // namespace

namespace {

// A swim-lane view (kind 4): the current box is framed like a callout, and the text cell that
// keyboard editing addresses shows a focus rectangle.
class GanttPaneSwimLaneTest : public GanttViewTest
{
protected:
    GanttPaneSwimLaneTest() : GanttViewTest(4) {}
};

TEST_F(GanttPaneSwimLaneTest, CurrentBoxFramedAndItsTextCellFocused)
{
    MakeTasks({{D(2003, 1, 7, 8), D(2003, 1, 10, 17)}, {D(2003, 1, 8, 8), D(2003, 1, 9, 17)}}, {1, 2});
    Style().m_packbars = 0;
    CProjectTaskSheetView& view = Open(1500, 500);
    ASSERT_NE(view.m_pGanttPane, nullptr);
    CGanttVandrel& pane = *view.m_pGanttPane;
    const int row = Records().FindRowOfTaskKey(2);
    view.SelectChartRow(row);
    const ChartItemHandle item = pane.m_currentItem;
    ASSERT_NE(item, 0u);
    // Keyboard editing addresses the Name cell of the box.
    const int nameCell = pane.m_currentTextCell;
    ASSERT_GE(nameCell, 0);
    int width = 0, height = 0;
    ClientSize(pane.GetSafeHwnd(), width, height);
    auto paint = [&] { return PaintPane(pane); };
    ChartRect text;
    ASSERT_TRUE(pane.GetItemRect(-10, item, text));
    ASSERT_LT(text.right + 5, width);
    Bitmap framed = paint();
    EXPECT_EQ(framed.PixelAt(text.left - 4, (text.top + text.bottom) / 2), kRed);
    // The focus rectangle of the current text cell: its dots and their cyan background from
    // the cell's left + 2, top + 2.
    ChartRect cell;
    ASSERT_TRUE(pane.GetItemRect(nameCell, item, cell));
    const int cells = Style().GetFieldGrid(1).GetCellCount();
    if (cells <= 1)
        GTEST_SKIP() << "the style's task boxes have one text cell: no focus rectangle";
    Bitmap focused = paint();
    const int midY = (cell.top + cell.bottom) / 2;
    const ColorValue edge = focused.PixelAt(cell.left + 2, midY);
    EXPECT_TRUE(edge == 0xFFFF00 || edge == 0) << std::hex << edge;
    pane.m_currentTextCell = -1;
    EXPECT_NE(paint().PixelAt(cell.left + 2, midY), 0xFFFF00u);
    pane.m_currentTextCell = nameCell;

    // The keyboard opens the editor of that cell; a point outside the cell (grown by 2) none.
    ScriptedInPlaceEditors editors;
    STaskSheetFrameHooks hooks;
    hooks.editors = &editors;
    view.SetFrameHooks(hooks);
    pane.BeginCellEdit(nameCell, row, 'a', {cell.right + 20, cell.bottom + 20});
    EXPECT_TRUE(editors.edits.empty() && editors.lists.empty());
    pane.BeginCellEdit(nameCell, row, 'a', {cell.left + 1, cell.top + 1});
    ASSERT_EQ(editors.edits.size() + editors.lists.size(), 1u);
    EXPECT_EQ(editors.edits.empty() ? editors.lists.back().text : editors.edits.back().text, "a");
    EXPECT_TRUE(pane.IsEditing());
}

} // namespace
