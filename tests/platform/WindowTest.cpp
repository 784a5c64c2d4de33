/*
 * Checks the window layer, which sends messages to the procedure of a window's class and keeps
 * handles, posted messages, timers, capture, focus and repaint marks. The procedures defined here
 * note what reaches them in globals, which a test clears after creating its windows when it
 * compares the record. Window state belongs to the process, so the tests destroy their windows and
 * detach their driver before they end.
 */
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tvplatform;

namespace {

std::vector<unsigned> g_seen;
int g_lastNotifyCode = 0;

// The sum for kMsgUser + 1 proves that this procedure ran and got both parameters: 2 and 40 give
// 42. Other messages go on to the default procedure, whose result is returned.
LResult RecordingProcedure(WindowHandle window, unsigned message, WParam wParam, LParam lParam)
{
    g_seen.push_back(message);
    if (message == kMsgUser + 1)
        return static_cast<LResult>(wParam + lParam);
    // For this message lParam carries the address of the sender's header, which is only read
    // during the call.
    if (message == kMsgNotify)
        g_lastNotifyCode = reinterpret_cast<const NotifyHeader*>(lParam)->code;
    return DefaultWindowProcedure(window, message, wParam, lParam);
}

// The answer -1 to the create message refuses the window, so its creation gives handle 0.
LResult RefusingProcedure(WindowHandle, unsigned message, WParam, LParam)
{
    return message == kMsgCreate ? -1 : 0;
}

} // namespace

TEST(WindowTest, DispatchesToTheClassProcedureAndRetiresHandles)
{
    ASSERT_TRUE(RegisterWindowClass({"TestRecording", kClassGlobal, RecordingProcedure}));
    EXPECT_FALSE(RegisterWindowClass({"", 0, RecordingProcedure}));
    g_seen.clear();
    WindowHandle parent = CreateWindowOfClass("TestRecording", 0, 0);
    WindowHandle child = CreateWindowOfClass("TestRecording", parent, 7, 300, 200);
    ASSERT_NE(child, 0u);
    EXPECT_EQ(ParentWindow(child), parent);
    EXPECT_EQ(WindowId(child), 7u);
    int w = 0, h = 0;
    ClientSize(child, w, h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(SendWindowMessage(child, kMsgUser + 1, 2, 40), 42);

    NotifyHeader header{child, 7, -902};
    // Sending calls the procedure before it returns, so a header on the stack lives long enough. A
    // posted message would not promise that.
    SendWindowMessage(parent, kMsgNotify, 0, reinterpret_cast<LParam>(&header));
    EXPECT_EQ(g_lastNotifyCode, -902);

    EXPECT_TRUE(DestroyWindowHandle(child));
    EXPECT_FALSE(IsWindowHandle(child));
    // The class procedure would have answered 42. The 0 shows that a destroyed handle no longer
    // reaches it.
    EXPECT_EQ(SendWindowMessage(child, kMsgUser + 1, 2, 40), 0);
    EXPECT_FALSE(DestroyWindowHandle(child));
    EXPECT_EQ(CreateWindowOfClass("NoSuchClass", 0, 0), 0u);
    DestroyWindowHandle(parent);
}

TEST(WindowTest, CreationFailsWhenTheProcedureRefusesIt)
{
    RegisterWindowClass({"TestRefusing", 0, RefusingProcedure});
    EXPECT_EQ(CreateWindowOfClass("TestRefusing", 0, 0), 0u);
}

namespace {

std::vector<std::pair<unsigned, WParam>> g_queued;

// Records just the messages that the tests below compare, so others that the window layer sends do
// not upset the expected lists.
LResult QueueProcedure(WindowHandle window, unsigned message, WParam wParam, LParam lParam)
{
    if (message == kMsgUser + 2 || message == kMsgTimer || message == kMsgSetFocus || message == kMsgKillFocus ||
        message == kMsgCaptureChanged || message == kMsgSize) {
        g_queued.emplace_back(message, wParam);
        // A posted message may post another: it is delivered in the same drain.
        if (message == kMsgUser + 2 && wParam == 1)
            PostWindowMessage(window, kMsgUser + 2, 2, 0);
    }
    return DefaultWindowProcedure(window, message, wParam, lParam);
}

} // namespace

TEST(WindowTest, PostedMessagesArriveInOrderAndThoseOfDestroyedWindowsAreDropped)
{
    RegisterWindowClass({"TestQueue", 0, QueueProcedure});
    WindowHandle first = CreateWindowOfClass("TestQueue", 0, 0);
    WindowHandle second = CreateWindowOfClass("TestQueue", 0, 0);
    // Cleared after the windows are made, so that messages sent during creation do not count.
    g_queued.clear();
    EXPECT_TRUE(PostWindowMessage(first, kMsgUser + 2, 1, 0));
    EXPECT_TRUE(PostWindowMessage(second, kMsgUser + 2, 3, 0));
    EXPECT_TRUE(PostWindowMessage(first, kMsgUser + 2, 4, 0));
    EXPECT_EQ(PostedMessageCount(), 3u);
    DestroyWindowHandle(second);
    // Posting to a destroyed window is refused at once, while the message queued for it earlier is
    // dropped.
    EXPECT_FALSE(PostWindowMessage(second, kMsgUser + 2, 5, 0));
    // The three are 1, 4 and the 2 that was posted while 1 was handled. The dropped 3 is not
    // counted.
    EXPECT_EQ(DispatchPostedMessages(), 3);
    std::vector<WParam> order;
    for (auto& [message, w] : g_queued)
        order.push_back(w);
    // The follow-up 2 joins the end of the queue, so it arrives after the 4 that was already
    // waiting.
    EXPECT_EQ(order, (std::vector<WParam>{1, 4, 2}));
    EXPECT_EQ(PostedMessageCount(), 0u);
    DestroyWindowHandle(first);
}

TEST(WindowTest, TimersCaptureAndFocusKeepTheirStateAndTellTheWindows)
{
    RegisterWindowClass({"TestQueue", 0, QueueProcedure});
    WindowHandle a = CreateWindowOfClass("TestQueue", 0, 0);
    WindowHandle b = CreateWindowOfClass("TestQueue", 0, 0);
    g_queued.clear();
    EXPECT_TRUE(SetWindowTimer(a, 513, 25));
    ASSERT_EQ(RunningWindowTimers().size(), 1u);
    EXPECT_EQ(RunningWindowTimers()[0].intervalMs, 25u);
    EXPECT_TRUE(KillWindowTimer(a, 513));
    // The timer is gone after the first call, so stopping it again reports false.
    EXPECT_FALSE(KillWindowTimer(a, 513));

    SetCaptureWindow(a);
    EXPECT_EQ(CaptureWindow(), a);
    // Capture moves straight from one window to the other, which causes the first of the two
    // capture messages. The release causes the second.
    SetCaptureWindow(b);
    ReleaseCaptureWindow();
    EXPECT_EQ(CaptureWindow(), 0u);

    SetFocusWindow(a);
    SetFocusWindow(b);
    EXPECT_EQ(FocusWindow(), b);
    // Destroying the window with the focus leaves no window focused, and no further focus message
    // is recorded.
    DestroyWindowHandle(b);
    EXPECT_EQ(FocusWindow(), 0u);
    std::vector<unsigned> messages;
    for (auto& [message, w] : g_queued)
        messages.push_back(message);
    // Two capture changes come first. Then a gains the focus, loses it, and b gains it: the loss
    // is told before the gain.
    EXPECT_EQ(messages, (std::vector<unsigned>{kMsgCaptureChanged, kMsgCaptureChanged, kMsgSetFocus, kMsgKillFocus,
                                               kMsgSetFocus}));
    SetFocusWindow(0);
    DestroyWindowHandle(a);
}

TEST(WindowTest, AWindowWhoseClientExcludesItsBarsShrinksWhenABarAppears)
{
    RegisterWindowClass({"TestQueue", 0, QueueProcedure});
    WindowHandle window = CreateWindowOfClass("TestQueue", 0, 0, 200, 100);
    SetClientExcludesScrollBars(window, true);
    g_queued.clear();
    ScrollBarInfo bar;
    // The page of 50 is smaller than the range up to 99, so there is something to scroll and the
    // bar appears.
    bar.maximum = 99;
    bar.page = 50;
    SetScrollBar(window, ScrollBarKind::Vertical, bar);
    int width = 0, height = 0;
    ClientSize(window, width, height);
    // A vertical bar takes 17 from the width, which leaves 183, and nothing from the height.
    EXPECT_EQ(width, 200 - 17);
    EXPECT_EQ(height, 100);
    ASSERT_EQ(g_queued.size(), 1u);
    EXPECT_EQ(g_queued[0].first, unsigned(kMsgSize));
    SetScrollBar(window, ScrollBarKind::Vertical, bar);  // no change, no message
    EXPECT_EQ(g_queued.size(), 1u);
    DestroyWindowHandle(window);
}

namespace {

// Counts what the window system tells the toolkit's driver about repainting.
class InvalidationDriver : public IWindowDriver
{
public:
    // The interface requires these functions, but the test counts invalidations alone, so the
    // others do nothing.
    void TimerStarted(WindowHandle, unsigned, unsigned) override {}
    void TimerStopped(WindowHandle, unsigned) override {}
    void CaptureChanged(WindowHandle) override {}
    void FocusChanged(WindowHandle) override {}
    void CursorChanged(int) override {}
    void MessagePosted() override {}
    void WindowInvalidated() override { ++invalidated; }
    int invalidated = 0;
};

} // namespace

// A window marked for repainting from outside the toolkit's events (a document's broadcast from
// a dialog) must reach the toolkit, once per clean-to-dirty change, or nothing shows it until
// the next input.
TEST(WindowTest, MarkingACleanWindowForRepaintTellsTheDriverOnce)
{
    RegisterWindowClass({"TestRecording", kClassGlobal, RecordingProcedure});
    WindowHandle window = CreateWindowOfClass("TestRecording", 0, 0);
    ASSERT_NE(window, 0u);
    // Takes away any mark left from creation. On a window already marked, the first
    // InvalidateWindow below would not reach the driver.
    TakeInvalidated(window);
    InvalidationDriver driver;
    SetWindowDriver(&driver);
    InvalidateWindow(window);
    InvalidateWindow(window);
    EXPECT_EQ(driver.invalidated, 1);
    // Reading the mark also clears it, so the window is clean again and the next call is reported
    // as a new change.
    EXPECT_TRUE(TakeInvalidated(window));
    InvalidateWindow(window);
    EXPECT_EQ(driver.invalidated, 2);
    // Handle 0 names no window, so the driver hears nothing and the count stays at 2.
    InvalidateWindow(0);
    EXPECT_EQ(driver.invalidated, 2);
    // The driver is a local object, so it is detached before it goes out of scope and before the
    // window is destroyed.
    SetWindowDriver(nullptr);
    DestroyWindowHandle(window);
}
