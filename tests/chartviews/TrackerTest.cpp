#include "chartviews/LineTracker.h"
#include "chartviews/Tracker.h"
#include "chartviews/TrackerFeedback.h"

#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "platform/ModalInputLoop.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace tvplatform;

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
        ClearScriptedModalInput();
        SetInvalidateStripHook([this](WindowHandle, const RectI& strip) { m_strips.push_back(strip); });
    }
    void TearDown() override
    {
        SetInvalidateStripHook(nullptr);
        ClearScriptedModalInput();
        ReleaseCaptureWindow();
        DestroyWindowHandle(m_window);
    }
    static void Mouse(unsigned message, int x, int y) { QueueScriptedModalInput({message, 0, MakePointParam(x, y)}); }
    static void Key(unsigned key) { QueueScriptedModalInput({kMsgKeyDown, key, 0}); }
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
    EXPECT_FALSE(Covered(150, 125));
}

TEST_F(TrackerTest, CancelAndLostCapture)
{
    struct Case {
        const char* name;
        void (*script)();
        bool changed;
        RectI expected;
    };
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
    Mouse(kMsgLButtonUp, 300, 50);
    EXPECT_TRUE(tracker.TrackHandle(m_window, CRectTracker::hitRight, {200, 50}));
    EXPECT_EQ(tracker.m_rect, (RectI{0, -25, 300, 125}));
}

TEST_F(TrackerTest, RefusedStarts)
{
    CTracker tracker;
    tracker.m_rect = {10, 10, 50, 30};
    EXPECT_FALSE(tracker.TrackMove(m_window, {5, 5})) << "a miss";
    EXPECT_FALSE(tracker.TrackInWindow(m_window, 9, {20, 20})) << "no such handle";
    const WindowHandle other = CreateWindowOfClass("TrackerWindow", 0, 0, 10, 10);
    SetCaptureWindow(other);
    Mouse(kMsgLButtonUp, 30, 30);
    EXPECT_FALSE(tracker.TrackMove(m_window, {20, 20})) << "another window holds the capture";
    EXPECT_EQ(CaptureWindow(), other);
    CLineTracker line;
    line.m_x1 = line.m_y1 = 5;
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
    EXPECT_EQ(dot.HitTest({52, 52}), 0);
    EXPECT_EQ(dot.HitTest({60, 50}), -1) << "a line of length 0 beyond its handles";
}

TEST_F(TrackerTest, LineDragDirection)
{
    struct Case {
        int x2, y2;
        int expected;
    };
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
            drawn = FeedbackDrawnAt(85, 70);
            cursor = CursorNumber();
        });
        Mouse(kMsgLButtonUp, 150, 90);
        EXPECT_TRUE(line.Track(m_window));
        EXPECT_EQ(line.m_x2, 150);
        EXPECT_EQ(line.m_y2, 90);
        EXPECT_TRUE(drawn);
        EXPECT_EQ(cursor, CLineTracker::kTrackCursor);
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
        EXPECT_EQ(line.m_x2, 99);
        EXPECT_EQ(line.m_y2, 90);
        CLineTracker outside = start();
        outside.m_bounds = {0, 0, 40, 40};
        EXPECT_FALSE(outside.Track(m_window)) << "a start outside the bounds";
    }
}

} // namespace
