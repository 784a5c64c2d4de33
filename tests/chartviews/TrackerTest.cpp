/*
 * Drives the rectangle and line trackers through whole mouse drags. A test queues mouse, key and
 * timer messages, or actions to run between them, and then calls a Track method, whose modal loop
 * takes them in order until a button-up, a cancel or a lost capture ends it. The script has to be
 * queued before the call, because the call returns only when the drag is over. Queued actions look
 * at the drawn band, the capture and the cursor while the loop is still running. The Gantt tests
 * add a scripted pane, whose scroll offset the window procedure applies when it converts points.
 */
#include "chartviews/LineTracker.h"
#include "chartviews/Tracker.h"
#include "chartviews/TrackerFeedback.h"

#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "platform/ModalInputLoop.h"
#include "platform/Window.h"
#include "vandrel/ChartProtocol.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using namespace tvplatform;

// Answers 0 to each message, so the window adds no behaviour of its own to a drag.
LResult Quiet(WindowHandle, unsigned, WParam, LParam)
{
    return 0;
}

// A 400 x 300 window, scripted input and the strips the trackers invalidate.
class TrackerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterWindowClass({"TrackerWindow", 0, Quiet});
        m_window = CreateWindowOfClass("TrackerWindow", 0, 0, 400, 300);
        // The script queue is not part of the fixture object, so input left over from an earlier
        // test would otherwise be played into this one.
        ClearScriptedModalInput();
        SetInvalidateStripHook([this](WindowHandle, const RectI& strip) { m_strips.push_back(strip); });
    }
    void TearDown() override
    {
        // The hook's lambda holds this fixture's address, so it has to go before the fixture does;
        // destroying the window below could otherwise still call it.
        SetInvalidateStripHook(nullptr);
        ClearScriptedModalInput();
        ReleaseCaptureWindow();
        DestroyWindowHandle(m_window);
    }
    // Static, as is Key, so that the lambdas in the case tables can call it without a capture;
    // only a captureless lambda converts to the plain function pointer those tables hold.
    static void Mouse(unsigned message, int x, int y) { QueueScriptedModalInput({message, 0, MakePointParam(x, y)}); }
    static void Key(unsigned key) { QueueScriptedModalInput({kMsgKeyDown, key, 0}); }
    // Strips pile up from SetUp on, so this tells whether the point was invalidated at some time
    // in the test, not whether the last step did it.
    bool Covered(int x, int y) const
    {
        for (const RectI& strip : m_strips)
            if (strip.Contains({x, y}))
                return true;
        return false;
    }
    // Whether the band drawn now over a white picture of the window leaves a dark pixel at or
    // next to a point.
    bool FeedbackDrawnAt(int x, int y) const
    {
        Bitmap picture(400, 300);
        picture.Fill(0xFFFFFF);
        {
            // The inner block ends the device context's life before the pixels are read back.
            DeviceContext dc(picture);
            DrawTrackerFeedback(m_window, dc);
        }
        // Near the point: the hatch leaves every other pair of pixels.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (picture.PixelAt(x + dx, y + dy) != 0xFFFFFFu)
                    return true;
        return false;
    }

    WindowHandle m_window = 0;
    std::vector<RectI> m_strips;
};

TEST_F(TrackerTest, AdjustMovesWithinBoundsAndLocks)
{
    struct Case {
        const char* name;
        RectI moved;
        bool xMovable, yMovable;
        RectI expected;
    };
    const RectI bounds{0, 0, 100, 100};
    // A move shifts the rectangle without resizing it: 30 wide at -15 goes 15 right, to 0..30. One
    // of 140 in bounds of 100 cannot fit, and the right bound wins, giving -40..100. A locked axis
    // takes its edges from m_rectStart, so with x locked the dragged 50..80 falls back to 10..40
    // while y still follows.
    const Case cases[] = {
        {"against the left bound", {-15, 10, 15, 20}, true, true, {0, 10, 30, 20}},
        {"past the bottom", {10, 95, 40, 105}, true, true, {10, 90, 40, 100}},
        {"wider than the bounds: flush right", {-20, 10, 120, 20}, true, true, {-40, 10, 100, 20}},
        {"x locked", {50, 40, 80, 50}, false, true, {10, 40, 40, 50}},
        {"y locked", {50, 40, 80, 50}, true, false, {50, 10, 80, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTracker tracker;
        tracker.SetBounds(bounds);
        tracker.m_rectStart = {10, 10, 40, 20};
        tracker.m_bXMovable = c.xMovable;
        tracker.m_bYMovable = c.yMovable;
        RectI rect = c.moved;
        tracker.AdjustRect(CRectTracker::hitMiddle, rect);
        EXPECT_EQ(rect, c.expected);
    }
}

TEST_F(TrackerTest, AdjustKeepsTheAspectRatio)
{
    struct Case {
        const char* name;
        RectI start;
        int handle;
        RectI dragged;
        RectI expected;
    };
    // An edge handle sets one side and the other follows around its middle: the top edge at -50
    // makes 150 high, so 300 wide about x = 100, or -50..250. A corner takes the smaller of the
    // two fits: 100 x 80 could be 100 x 50 or 160 x 80, and becomes 100 x 50. The corner opposite
    // the handle stays put, which is why handle 0 moves the top to 50 and leaves the bottom at
    // 100.
    const Case cases[] = {
        // 200 x 100 dragged by its right edge to 300 wide: 150 high, centred on the old middle.
        {"right edge", {0, 0, 200, 100}, 5, {0, 0, 300, 100}, {0, -25, 300, 125}},
        {"top edge", {0, 0, 200, 100}, 4, {0, -50, 200, 100}, {-50, -50, 250, 100}},
        {"corner: the dragged width", {0, 0, 200, 100}, 2, {0, 0, 100, 80}, {0, 0, 100, 50}},
        {"corner: the dragged height is smaller", {0, 0, 200, 100}, 2, {0, 0, 300, 60}, {0, 0, 120, 60}},
        {"top-left corner keeps the bottom right", {0, 0, 200, 100}, 0, {100, 20, 200, 100}, {100, 50, 200, 100}},
        // Without a start height (or width) there is nothing to keep: the plain adjustment.
        {"no start height", {0, 0, 200, 0}, 5, {0, 0, 300, 40}, {0, 0, 300, 40}},
        {"no start width", {0, 0, 0, 100}, 2, {0, 0, 30, 40}, {0, 0, 30, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTracker tracker;
        tracker.m_bKeepAspectRatio = true;
        tracker.m_rectStart = c.start;
        RectI rect = c.dragged;
        tracker.AdjustRect(c.handle, rect);
        EXPECT_EQ(rect, c.expected);
    }
    // With the proportions kept the minimum size still holds: the other side grows.
    CTracker kept;
    kept.m_bKeepAspectRatio = true;
    kept.m_sizeMin = {25, 25};
    kept.m_rectStart = {0, 0, 200, 100};
    // The start is twice as wide as high, so a height of at least 25 forces a width of at least
    // 50. Clamping each side by itself would give 25 x 25 and lose the ratio.
    for (const int handle : {CRectTracker::hitBottomRight, CRectTracker::hitRight}) {
        RectI small{0, 0, 10, 10};
        kept.AdjustRect(handle, small);
        EXPECT_GE(small.Width(), 25) << handle;
        EXPECT_GE(small.Height(), 25) << handle;
        EXPECT_EQ(small.Width(), 2 * small.Height()) << handle;
    }
    // The minimum size holds first.
    CTracker tracker;
    tracker.m_sizeMin = {50, 50};
    // The edge being dragged is the one that gives way: the right handle pushes the right edge
    // from 20 to 50, the left handle pulls the left edge from 70 back to 50. The opposite edge
    // stays.
    RectI rect{0, 0, 20, 100};
    tracker.AdjustRect(CRectTracker::hitRight, rect);
    EXPECT_EQ(rect, (RectI{0, 0, 50, 100}));
    rect = {70, 0, 100, 100};
    tracker.AdjustRect(CRectTracker::hitLeft, rect);
    EXPECT_EQ(rect, (RectI{50, 0, 100, 100}));
}

TEST_F(TrackerTest, MoveFollowsThePointerUntilTheButtonComesUp)
{
    CTracker tracker;
    tracker.m_rect = {100, 100, 200, 150};
    tracker.m_nStyle = CRectTracker::hatchedBorder;
    tracker.SetBounds({0, 0, 400, 300});
    bool drawnMidway = false;
    bool capturedMidway = false;
    // The press at (110, 110) is the reference for each later point. Moving to (130, 120) shifts
    // by 20 and 10, to {120, 110, 220, 160}, which is the band the action looks for: (121, 112)
    // lies on its left edge, (170, 135) well inside. The release asks for 890 to the right but the
    // bound allows 200, and its own y gives the 30 down.
    Mouse(kMsgMouseMove, 130, 120);
    QueueScriptedModalAction([&] {
        drawnMidway = FeedbackDrawnAt(121, 112) && !FeedbackDrawnAt(170, 135);
        capturedMidway = CaptureWindow() == m_window;
    });
    Mouse(kMsgMouseMove, 1000, 120);  // held at the right bound
    Mouse(kMsgLButtonUp, 1000, 140);
    EXPECT_TRUE(tracker.TrackMove(m_window, {110, 110}));
    EXPECT_EQ(tracker.m_rect, (RectI{300, 130, 400, 180}));
    EXPECT_TRUE(drawnMidway) << "the band is drawn in the paint pass while tracking";
    EXPECT_TRUE(capturedMidway);
    EXPECT_EQ(CaptureWindow(), 0u);
    EXPECT_FALSE(FeedbackDrawnAt(301, 131)) << "nothing drawn after the end";
    // The old and the new band were invalidated, not the inside.
    EXPECT_TRUE(Covered(121, 101));
    EXPECT_TRUE(Covered(300, 130));
    // This point is inside both the first band and the one after the first move. Invalidating
    // whole rectangles instead of their borders would cover it.
    EXPECT_FALSE(Covered(150, 125));
}

TEST_F(TrackerTest, CancelAndLostCapture)
{
    struct Case {
        const char* name;
        // Queues the input for one case. Its last entry has to be the one that ends the loop.
        void (*script)();
        bool changed;
        RectI expected;
    };
    // With the press at (20, 10), a pointer at (30, 25) means 10 right and 15 down, so {10, 10,
    // 50, 30} becomes {20, 25, 60, 45}. A cancel throws such a move away, whereas a lost capture
    // keeps it and reports a change; with no move yet there is nothing to keep.
    const Case cases[] = {
        {"Escape", [] { Mouse(kMsgMouseMove, 60, 60); Key(kVkEscape); }, false, {10, 10, 50, 30}},
        {"right button", [] { Mouse(kMsgMouseMove, 60, 60); Mouse(kMsgRButtonDown, 60, 60); }, false,
         {10, 10, 50, 30}},
        {"other keys go on", [] { Key('A'); Mouse(kMsgLButtonUp, 30, 25); }, true, {20, 25, 60, 45}},
        {"capture lost after a move: as last set",
         [] { Mouse(kMsgMouseMove, 30, 25); QueueScriptedModalAction([] { ReleaseCaptureWindow(); }); }, true,
         {20, 25, 60, 45}},
        {"capture lost before a move: restored", [] { QueueScriptedModalAction([] { ReleaseCaptureWindow(); }); },
         false, {10, 10, 50, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearScriptedModalInput();
        CTracker tracker;
        tracker.m_rect = {10, 10, 50, 30};
        tracker.SetBounds({0, 0, 400, 300});
        c.script();
        EXPECT_EQ(tracker.TrackMove(m_window, {20, 10}), c.changed);
        EXPECT_EQ(tracker.m_rect, c.expected);
        EXPECT_EQ(CaptureWindow(), 0u);
    }
}

TEST_F(TrackerTest, ResizeByAHandleWithTheAspectKept)
{
    CTracker tracker;
    tracker.m_rect = {0, 0, 200, 100};
    tracker.m_bKeepAspectRatio = true;
    Mouse(kMsgMouseMove, 250, 50);
    // The release point counts, not the last move: the right edge ends at 300 rather than 250, and
    // the height follows to 150 around the middle at 50.
    Mouse(kMsgLButtonUp, 300, 50);
    EXPECT_TRUE(tracker.TrackHandle(m_window, CRectTracker::hitRight, {200, 50}));
    EXPECT_EQ(tracker.m_rect, (RectI{0, -25, 300, 125}));
}

TEST_F(TrackerTest, RefusedStarts)
{
    CTracker tracker;
    tracker.m_rect = {10, 10, 50, 30};
    EXPECT_FALSE(tracker.TrackMove(m_window, {5, 5})) << "a miss";
    // Handles run from 0 to 8, with 8 the middle, so 9 is the first number out of range.
    EXPECT_FALSE(tracker.TrackInWindow(m_window, 9, {20, 20})) << "no such handle";
    const WindowHandle other = CreateWindowOfClass("TrackerWindow", 0, 0, 10, 10);
    SetCaptureWindow(other);
    // Would end the loop at once if the tracker started after all. The start has to be refused
    // before that, leaving the capture with the window that holds it.
    Mouse(kMsgLButtonUp, 30, 30);
    EXPECT_FALSE(tracker.TrackMove(m_window, {20, 20})) << "another window holds the capture";
    EXPECT_EQ(CaptureWindow(), other);
    CLineTracker line;
    line.m_x1 = line.m_y1 = 5;
    // The line tracker obeys the same rule, since the other window still has the capture here.
    EXPECT_FALSE(line.Track(m_window));
    ReleaseCaptureWindow();
    DestroyWindowHandle(other);
    EXPECT_EQ(tracker.m_rect, (RectI{10, 10, 50, 30}));
}

TEST_F(TrackerTest, LineHitTest)
{
    CLineTracker line;
    line.m_x1 = 0, line.m_y1 = 100, line.m_x2 = 200, line.m_y2 = 100;
    struct Case {
        PointI point;
        int expected;
    };
    // The handles are tried before the line itself: 0 is the start, 2 the end and 8 the line
    // between. A point 10 away from the line still hits and 11 misses. The handles reach less far,
    // so (210, 100), 10 past the end, hits nothing although it is on the line's extension.
    const Case cases[] = {
        {{100, 110}, 8}, {{100, 90}, 8}, {{100, 111}, -1}, {{210, 100}, -1}, {{2, 103}, 0}, {{197, 97}, 2},
        {{-3, 100}, 0},  {{-9, 100}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(line.HitTest(c.point), c.expected);
    }
    CLineTracker dot;
    dot.m_x1 = dot.m_x2 = 50, dot.m_y1 = dot.m_y2 = 50;
    // Both handles lie on the same spot, and the start wins.
    EXPECT_EQ(dot.HitTest({52, 52}), 0);
    EXPECT_EQ(dot.HitTest({60, 50}), -1) << "a line of length 0 beyond its handles";
}

TEST_F(TrackerTest, LineDragDirection)
{
    struct Case {
        int x2, y2;
        int expected;
    };
    // The end is taken relative to a start at the origin. The longer axis decides: 1 is left, 2
    // up, 3 right and 4 down, so (2, -9) is up. On a tie the horizontal axis wins, as (6, -6)
    // shows. A drag as short as (4, -4) has no direction yet and gives 0.
    const Case cases[] = {{4, -4, 0}, {6, -6, 3}, {-6, 6, 1}, {2, -9, 2}, {2, 9, 4}, {-9, 2, 1}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x2 << "," << c.y2);
        CLineTracker line;
        line.m_x2 = c.x2;
        line.m_y2 = c.y2;
        EXPECT_EQ(line.GetDragDirection(), c.expected);
    }
}

TEST_F(TrackerTest, LineTrack)
{
    // A new line starts with both ends on one point; tracking moves only the second end.
    auto start = [] {
        CLineTracker line;
        line.m_x1 = line.m_x2 = 50;
        line.m_y1 = line.m_y2 = 60;
        return line;
    };
    {
        SCOPED_TRACE("finished with the left button");
        CLineTracker line = start();
        bool drawn = false;
        int cursor = 0;
        Mouse(kMsgMouseMove, 120, 80);
        QueueScriptedModalAction([&] {
            // The middle of the line from (50, 60) to (120, 80), so it is dark only if the line
            // follows the pointer.
            drawn = FeedbackDrawnAt(85, 70);
            cursor = CursorNumber();
        });
        Mouse(kMsgLButtonUp, 150, 90);
        EXPECT_TRUE(line.Track(m_window));
        EXPECT_EQ(line.m_x2, 150);
        EXPECT_EQ(line.m_y2, 90);
        EXPECT_TRUE(drawn);
        EXPECT_EQ(cursor, CLineTracker::kTrackCursor);
        // The middle of the finished line, which must no longer be drawn as feedback.
        EXPECT_FALSE(FeedbackDrawnAt(100, 75));
        EXPECT_EQ(CaptureWindow(), 0u);
    }
    {
        SCOPED_TRACE("Escape restores the points");
        CLineTracker line = start();
        Mouse(kMsgMouseMove, 120, 80);
        Key(kVkEscape);
        EXPECT_FALSE(line.Track(m_window));
        EXPECT_EQ(line.m_x2, 50);
        EXPECT_EQ(line.m_y2, 60);
    }
    {
        SCOPED_TRACE("the right button cancels, other keys go on");
        CLineTracker line = start();
        Key('X');
        Mouse(kMsgRButtonDown, 120, 80);
        EXPECT_FALSE(line.Track(m_window));
    }
    {
        SCOPED_TRACE("losing the capture ends it as it is");
        CLineTracker line = start();
        Mouse(kMsgMouseMove, 70, 65);
        QueueScriptedModalAction([] { ReleaseCaptureWindow(); });
        // Unlike Escape, a lost capture after a move counts as a finished drag, so the end stays
        // where the pointer last put it.
        EXPECT_TRUE(line.Track(m_window));
        EXPECT_EQ(line.m_x2, 70);
    }
    {
        SCOPED_TRACE("a bounding rectangle keeps the end inside it");
        CLineTracker line = start();
        line.m_bounds = {0, 0, 100, 100};
        Mouse(kMsgMouseMove, 90, 90);
        Mouse(kMsgLButtonUp, 300, 90);  // held at the bounds' edge
        EXPECT_TRUE(line.Track(m_window));
        // The right edge of the bounds is exclusive: the last x inside 0..100 is 99.
        EXPECT_EQ(line.m_x2, 99);
        EXPECT_EQ(line.m_y2, 90);
        CLineTracker outside = start();
        outside.m_bounds = {0, 0, 40, 40};
        EXPECT_FALSE(outside.Track(m_window)) << "a start outside the bounds";
    }
}

// ---- The loops in the Gantt pane --------------------------------------------------------------------

// A pane over the test window that can scroll a given number of steps; each step moves the chart
// 20 pixels, which the window's conversions between client and chart points follow.
class ScriptedGanttPane : public IGanttTrackPane
{
public:
    explicit ScriptedGanttPane(WindowHandle window) : m_window(window) { Current() = this; }
    ~ScriptedGanttPane() override { Current() = nullptr; }
    // The window procedure is a plain function and gets no pane passed in, so it finds the pane
    // here. The newest pane takes the place, and a destroyed one leaves null, which switches the
    // conversions off.
    static ScriptedGanttPane*& Current()
    {
        static ScriptedGanttPane* pane = nullptr;
        return pane;
    }

    WindowHandle TrackWindow() const override { return m_window; }
    // Called in two ways: with doScroll false it only answers whether a step is left, with true it
    // takes one. The separate lists let a test tell a question from a step. Vertical codes use up
    // a step too but leave scrollX alone.
    int ScrollOneStep(bool doScroll, unsigned code) override
    {
        if (!doScroll) {
            asked.push_back(code);
            return stepsLeft > 0;
        }
        --stepsLeft;
        taken.push_back(code);
        if (code == kGanttScrollRight)
            scrollX += 20;
        else if (code == kGanttScrollLeft)
            scrollX -= 20;
        return 1;
    }
    void UpdateHotItem(PointI point) override { events.push_back("hot " + std::to_string(point.x) + "," + std::to_string(point.y)); }
    void ClearHotItem() override { events.push_back("clear"); }

    int stepsLeft = 0;
    int scrollX = 0;
    std::vector<unsigned> asked, taken;
    std::vector<std::string> events;

private:
    WindowHandle m_window;
};

// Converts the point in place through the pointer in lParam. With scrollX at 20, client x 50 is
// chart x 70, and the way back subtracts the same 20; y is left as it is. Without a pane, or for
// another message, it answers 0 and changes nothing.
LResult GanttTrackWindowProc(WindowHandle, unsigned message, WParam, LParam lParam)
{
    ScriptedGanttPane* pane = ScriptedGanttPane::Current();
    if (!pane || (message != CCM_CLIENTTOCHART && message != CCM_CHARTTOCLIENT))
        return 0;
    auto* point = reinterpret_cast<ChartPoint*>(lParam);
    point->x += message == CCM_CLIENTTOCHART ? pane->scrollX : -pane->scrollX;
    return 1;
}

class GanttTrackerTest : public TrackerTest
{
protected:
    void SetUp() override
    {
        TrackerTest::SetUp();
        RegisterWindowClass({"GanttTrackWindow", 0, GanttTrackWindowProc});
        // A second window beside the base fixture's: its procedure answers the conversion
        // messages, which the Quiet one does not.
        m_pane = CreateWindowOfClass("GanttTrackWindow", 0, 0, 400, 300);
    }
    void TearDown() override
    {
        DestroyWindowHandle(m_pane);
        TrackerTest::TearDown();
    }
    // Posts a tick by hand, so a test decides when scrolling may happen instead of waiting for
    // real time.
    static void Timer(unsigned id = kModalLoopTimer) { QueueScriptedModalInput({kMsgTimer, id, 0}); }
    bool LoopTimerRuns() const
    {
        for (const WindowTimerInfo& timer : RunningWindowTimers())
            if (timer.window == m_pane && timer.id == kModalLoopTimer)
                return true;
        return false;
    }

    WindowHandle m_pane = 0;
};

TEST_F(GanttTrackerTest, ScrollDirectionAtThePointer)
{
    const RectI zone{10, 10, 390, 290};
    struct Case {
        const char* name;
        PointI point;
        bool xMovable, yMovable;
        unsigned expected;
    };
    // The zone's left edge still counts as inside while its right edge does not, so x = 10 gives
    // nothing and x = 390 scrolls. The horizontal direction is tried first, and a locked axis is
    // passed over: (5, 5) gives left, or up once x is locked. Points outside the window count as
    // well, since a captured mouse reports them.
    const Case cases[] = {
        {"inside", {200, 150}, true, true, 0},
        {"left", {9, 150}, true, true, kGanttScrollLeft},
        {"on the zone's left edge", {10, 150}, true, true, 0},
        {"right", {390, 150}, true, true, kGanttScrollRight},
        {"above", {200, 5}, true, true, kGanttScrollUp},
        {"below", {200, 295}, true, true, kGanttScrollDown},
        {"left and above: left wins", {5, 5}, true, true, kGanttScrollLeft},
        {"left with x locked: above", {5, 5}, false, true, kGanttScrollUp},
        {"above with y locked", {200, 5}, true, false, 0},
        {"beyond the window", {-40, 150}, true, true, kGanttScrollLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GanttScrollCodeAt(zone, c.point, c.xMovable, c.yMovable), c.expected);
    }
}

TEST_F(GanttTrackerTest, MoveScrollsAtTheEdgeUntilThePaneCannot)
{
    ScriptedGanttPane pane(m_pane);
    pane.stepsLeft = 2;
    CTracker tracker;
    tracker.m_rect = {100, 100, 116, 110};
    tracker.m_bYMovable = false;
    // Bounds this wide leave the drag to the pointer and the scrolling alone.
    tracker.SetBounds({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    bool timerMidway = false;
    Timer();  // no direction yet: nothing asked
    Mouse(kMsgMouseMove, 395, 140);
    QueueScriptedModalAction([&] { timerMidway = LoopTimerRuns(); });
    Timer();
    Timer(7);  // another timer of the window: nothing
    Timer();
    Timer();  // the pane cannot go on: scrolling stops
    Timer();  // and is not asked again
    Mouse(kMsgLButtonUp, 395, 140);
    EXPECT_TRUE(tracker.TrackMoveInChart(pane, {104, 105}));
    // The press was 4 to the right of the left edge, and that gap is kept: 395 - 4 = 391. In chart
    // points the box went from 100 to 431; taking off the 40 scrolled pixels gives the client
    // position again.
    EXPECT_EQ(tracker.m_rect, (RectI{391, 100, 407, 110})) << "x follows the pointer, y stays";
    // Three questions but two steps: the third is answered with no, which ends the scrolling, so
    // the tick after it does not ask again.
    EXPECT_EQ(pane.asked, (std::vector<unsigned>{kGanttScrollRight, kGanttScrollRight, kGanttScrollRight}));
    EXPECT_EQ(pane.taken, (std::vector<unsigned>{kGanttScrollRight, kGanttScrollRight}));
    EXPECT_TRUE(timerMidway);
    EXPECT_FALSE(LoopTimerRuns()) << "the timer stops with the loop";
    EXPECT_EQ(CaptureWindow(), 0u);
}

TEST_F(GanttTrackerTest, ChartLoopsCancelAndRefuse)
{
    struct Case {
        const char* name;
        void (*script)();
    };
    // Escape comes after a tick with the pointer at the left edge, so the rectangle has to come
    // back even when scrolling was under way.
    const Case cases[] = {
        {"Escape", [] { Mouse(kMsgMouseMove, 2, 150); Timer(); Key(kVkEscape); }},
        {"right button", [] { Mouse(kMsgMouseMove, 250, 150); Mouse(kMsgRButtonDown, 250, 150); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearScriptedModalInput();
        ScriptedGanttPane pane(m_pane);
        pane.stepsLeft = 5;
        CTracker tracker;
        tracker.m_rect = {100, 100, 200, 120};
        c.script();
        EXPECT_FALSE(tracker.TrackInChart(pane, CRectTracker::hitRight, {200, 110}));
        EXPECT_EQ(tracker.m_rect, (RectI{100, 100, 200, 120}));
        EXPECT_FALSE(LoopTimerRuns());
        EXPECT_EQ(CaptureWindow(), 0u);
    }
    ScriptedGanttPane pane(m_pane);
    CTracker tracker;
    tracker.m_rect = {100, 100, 200, 120};
    EXPECT_FALSE(tracker.TrackMoveInChart(pane, {10, 10})) << "a press beside the rectangle";
    // With no client area there is nothing to track in, so the start is refused; the button-up is
    // queued only to end a loop that started by mistake.
    ResizeWindow(m_pane, 0, 0);
    Mouse(kMsgLButtonUp, 150, 110);
    EXPECT_FALSE(tracker.TrackInChart(pane, CRectTracker::hitRight, {200, 110})) << "an empty pane";
    EXPECT_EQ(CaptureWindow(), 0u);
}

TEST_F(GanttTrackerTest, StretchByTheRightHandle)
{
    ScriptedGanttPane pane(m_pane);
    CTracker tracker;
    tracker.m_rect = {100, 100, 200, 120};
    Mouse(kMsgMouseMove, 260, 115);
    Mouse(kMsgLButtonUp, 250, 112);
    EXPECT_TRUE(tracker.TrackInChart(pane, CRectTracker::hitRight, {200, 110}));
    // Only the right edge moves, by 50 from the press at 200 to the release at 250. The pointer's
    // change in y does not matter for this handle.
    EXPECT_EQ(tracker.m_rect, (RectI{100, 100, 250, 120}));
    EXPECT_TRUE(pane.asked.empty());
}

TEST_F(GanttTrackerTest, LineFollowsTheHotItemAndScrolls)
{
    ScriptedGanttPane pane(m_pane);
    pane.stepsLeft = 1;
    CLineTracker line;
    line.m_x1 = line.m_x2 = 50;
    line.m_y1 = line.m_y2 = 60;
    int cursor = 0;
    Mouse(kMsgMouseMove, 200, 120);
    Mouse(kMsgMouseMove, 200, 120);  // unchanged: no second hot item
    Mouse(kMsgMouseMove, 395, 130);
    Timer();
    QueueScriptedModalAction([&] { cursor = CursorNumber(); });
    Timer();  // no more steps
    Mouse(kMsgLButtonUp, 395, 130);
    EXPECT_TRUE(line.TrackInGanttChart(pane));
    EXPECT_EQ(pane.taken, (std::vector<unsigned>{kGanttScrollRight}));
    // The repeated move at (200, 120) leaves no entry. The scroll step clears the hot item before
    // the chart moves and sets it again at the same client point, as another item may now lie
    // there; the last clear belongs to the end of the loop.
    const std::vector<std::string> events{"hot 200,120", "hot 395,130", "clear", "hot 395,130", "clear"};
    EXPECT_EQ(pane.events, events) << "the hot item follows the end, cleared across a step and at the end";
    // One step moved the chart by 20, so the chart point at client x 50 is now at 30. The end
    // belongs to the pointer and stays at 395.
    EXPECT_EQ(line.m_x1, 30) << "the start stays on its chart spot";
    EXPECT_EQ(line.m_y1, 60);
    EXPECT_EQ(line.m_x2, 395);
    EXPECT_EQ(cursor, CLineTracker::kTrackCursor);
    EXPECT_FALSE(LoopTimerRuns());

    // Replaces the first pane as the current one, so its own scrollX of 0 applies to the
    // conversions from here on.
    ScriptedGanttPane cancelled(m_pane);
    CLineTracker other;
    other.m_x1 = other.m_x2 = 50;
    other.m_y1 = other.m_y2 = 60;
    Mouse(kMsgMouseMove, 120, 80);
    Key(kVkEscape);
    EXPECT_FALSE(other.TrackInGanttChart(cancelled));
    EXPECT_EQ(other.m_x2, 50);
    EXPECT_EQ(other.m_y2, 60);
    // A cancelled drag has to clear the hot item too, or it would stay marked after the loop.
    EXPECT_EQ(cancelled.events, (std::vector<std::string>{"hot 120,80", "clear"}));
    EXPECT_EQ(CaptureWindow(), 0u);
}

} // namespace
