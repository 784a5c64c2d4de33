// Posted messages, timers, capture, focus and the cursor of our windows (declared in Window.h).
#include "platform/Window.h"

#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace tvplatform {
namespace {

// One queued message: the arguments of PostWindowMessage, held until DispatchPostedMessages hands
// them to SendWindowMessage.
struct PostedMessage
{
    WindowHandle window;
    unsigned message;
    WParam wParam;
    LParam lParam;
};

// State shared by the whole process. Read or change it only while holding Lock(), and release the
// lock before sending messages or calling the driver: the mutex is not recursive, so a callback
// into this code would deadlock.
struct QueueState
{
    std::deque<PostedMessage> posted;
    // Keyed by window and timer id, so two windows may use the same id; the value is the interval
    // in milliseconds.
    std::map<std::pair<WindowHandle, unsigned>, unsigned> timers;
    // Capture and focus may still name a destroyed window; CaptureWindow and FocusWindow turn such
    // a handle into 0 when read.
    WindowHandle capture = 0;
    WindowHandle focus = 0;
    int cursor = kCursorArrow;
    WindowHandle pointerWindow = 0;
    int pointerX = 0;
    int pointerY = 0;
    std::string title;
    IWindowDriver* driver = nullptr;
};

std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

// The caller must hold Lock() for as long as it uses the reference.
QueueState& State()
{
    static QueueState state;
    return state;
}

} // namespace

bool PostWindowMessage(WindowHandle window, unsigned message, WParam wParam, LParam lParam)
{
    if (!IsWindowHandle(window))
        return false;
    IWindowDriver* driver = nullptr;
    {
        std::lock_guard guard(Lock());
        // The driver is woken only when the queue goes from empty to filled: three posts before a
        // dispatch call MessagePosted once, since one dispatch drains them all.
        bool wasEmpty = State().posted.empty();
        State().posted.push_back({window, message, wParam, lParam});
        if (wasEmpty)
            driver = State().driver;
    }
    if (driver)
        driver->MessagePosted();
    return true;
}

// Delivers in posting order until the queue is empty, including messages that the procedures post
// meanwhile. The count leaves out dropped messages.
int DispatchPostedMessages()
{
    int delivered = 0;
    for (;;) {
        PostedMessage next;
        {
            // The lock covers only taking one message off, so the procedure called below is free
            // to post, set timers or move the focus.
            std::lock_guard guard(Lock());
            if (State().posted.empty())
                return delivered;
            next = State().posted.front();
            State().posted.pop_front();
        }
        // A destroyed window's message is dropped; its handle is never issued again.
        if (!IsWindowHandle(next.window))
            continue;
        SendWindowMessage(next.window, next.message, next.wParam, next.lParam);
        ++delivered;
    }
}

std::size_t PostedMessageCount()
{
    std::lock_guard guard(Lock());
    return State().posted.size();
}

bool SetWindowTimer(WindowHandle window, unsigned id, unsigned intervalMs)
{
    if (!IsWindowHandle(window))
        return false;
    IWindowDriver* driver = nullptr;
    {
        std::lock_guard guard(Lock());
        // Setting a timer that already runs replaces its interval: id 1 at 500 and then at 200
        // leaves one entry of 200, and the driver is told again.
        State().timers[{window, id}] = intervalMs;
        driver = State().driver;
    }
    if (driver)
        driver->TimerStarted(window, id, intervalMs);
    return true;
}

bool KillWindowTimer(WindowHandle window, unsigned id)
{
    IWindowDriver* driver = nullptr;
    {
        std::lock_guard guard(Lock());
        // False for a timer that was not set; the driver then hears nothing.
        if (State().timers.erase({window, id}) == 0)
            return false;
        driver = State().driver;
    }
    if (driver)
        driver->TimerStopped(window, id);
    return true;
}

std::vector<WindowTimerInfo> RunningWindowTimers()
{
    std::vector<WindowTimerInfo> timers;
    {
        std::lock_guard guard(Lock());
        for (const auto& [key, interval] : State().timers)
            timers.push_back({key.first, key.second, interval});
    }
    // Timers of destroyed windows stay in the map but are filtered from this copy, after the lock
    // is released.
    std::erase_if(timers, [](const WindowTimerInfo& t) { return !IsWindowHandle(t.window); });
    return timers;
}

// Stores the new capture first, so the previous window already sees it when kMsgCaptureChanged
// arrives with the new handle in lParam. Setting the same window again sends no message but still
// informs the driver.
WindowHandle SetCaptureWindow(WindowHandle window)
{
    WindowHandle previous = 0;
    IWindowDriver* driver = nullptr;
    {
        std::lock_guard guard(Lock());
        previous = State().capture;
        State().capture = window;
        driver = State().driver;
    }
    if (previous != window && previous != 0)
        SendWindowMessage(previous, kMsgCaptureChanged, 0, static_cast<LParam>(window));
    if (driver)
        driver->CaptureChanged(window);
    return IsWindowHandle(previous) ? previous : 0;
}

void ReleaseCaptureWindow()
{
    if (CaptureWindow() != 0)
        SetCaptureWindow(0);
}

WindowHandle CaptureWindow()
{
    WindowHandle capture;
    {
        std::lock_guard guard(Lock());
        capture = State().capture;
    }
    return IsWindowHandle(capture) ? capture : 0;
}

WindowHandle SetFocusWindow(WindowHandle window)
{
    // An unknown handle leaves the focus where it is; 0 is accepted and takes the focus from every
    // window.
    if (window != 0 && !IsWindowHandle(window))
        return FocusWindow();
    WindowHandle previous = 0;
    IWindowDriver* driver = nullptr;
    {
        std::lock_guard guard(Lock());
        previous = State().focus;
        // No change means no messages and no driver call, so a window may ask for the focus it
        // already has.
        if (previous == window)
            return previous;
        // Stored before either message goes out, so handlers that ask FocusWindow get the new
        // window. Each message carries the other window in wParam.
        State().focus = window;
        driver = State().driver;
    }
    if (previous != 0)
        SendWindowMessage(previous, kMsgKillFocus, static_cast<WParam>(window), 0);
    if (window != 0)
        SendWindowMessage(window, kMsgSetFocus, static_cast<WParam>(previous), 0);
    // A window that hands the focus on while it receives it (a pane passing it to its grid) has
    // told the driver of the newer focus already: the older one must not take it back.
    if (driver && FocusWindow() == window)
        driver->FocusChanged(window);
    return IsWindowHandle(previous) ? previous : 0;
}

WindowHandle FocusWindow()
{
    WindowHandle focus;
    {
        std::lock_guard guard(Lock());
        focus = State().focus;
    }
    return IsWindowHandle(focus) ? focus : 0;
}

void SetCursorNumber(int number)
{
    IWindowDriver* driver = nullptr;
    {
        std::lock_guard guard(Lock());
        State().cursor = number;
        driver = State().driver;
    }
    if (driver)
        driver->CursorChanged(number);
}

int CursorNumber()
{
    std::lock_guard guard(Lock());
    return State().cursor;
}

// Only the latest position is kept, together with the window it belongs to.
void SetPointerPosition(WindowHandle window, int x, int y)
{
    std::lock_guard guard(Lock());
    State().pointerWindow = window;
    State().pointerX = x;
    State().pointerY = y;
}

bool GetPointerPosition(WindowHandle window, int& x, int& y)
{
    std::lock_guard guard(Lock());
    // Window 0 is refused explicitly because it would match the initial pointerWindow. On false, x
    // and y are left untouched.
    if (window == 0 || State().pointerWindow != window)
        return false;
    x = State().pointerX;
    y = State().pointerY;
    return true;
}

std::string ApplicationTitle()
{
    std::lock_guard guard(Lock());
    return State().title;
}

void SetApplicationTitle(const std::string& title)
{
    std::lock_guard guard(Lock());
    State().title = title;
}

// The pointer is stored, not owned, and nothing set earlier is replayed to the new driver. Other
// functions copy it under the lock and call it afterwards, so the old driver must outlive calls
// already under way.
void SetWindowDriver(IWindowDriver* driver)
{
    std::lock_guard guard(Lock());
    State().driver = driver;
}

IWindowDriver* WindowDriver()
{
    std::lock_guard guard(Lock());
    return State().driver;
}

} // namespace tvplatform
