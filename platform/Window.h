#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Window handles, window classes registered by name and the synchronous message dispatch that
// our own windows (chart controls, their hosts) use to talk to each other. A window here is a
// handle with a window procedure, a parent, a control id, a client size and one attached object
// pointer; the host toolkit shows it (or not) separately.
namespace tvplatform {

using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

// A window handle: a value from the process-wide window table, 0 for no window. A destroyed
// window's handle is never issued again, so a stale handle is recognised.
using WindowHandle = std::uintptr_t;

using WindowProcedure = LResult (*)(WindowHandle window, unsigned message, WParam wParam, LParam lParam);

// Message numbers of our windows.
enum : unsigned {
    kMsgCreate = 0x0001,
    kMsgDestroy = 0x0002,
    kMsgSize = 0x0005,
    kMsgSetRedraw = 0x000B,
    kMsgPaint = 0x000F,
    kMsgEraseBackground = 0x0014,
    kMsgNotify = 0x004E,
    kMsgNcDestroy = 0x0082,
    kMsgKeyDown = 0x0100,
    kMsgGetDialogCode = 0x0087,
    kMsgHScroll = 0x0114,
    kMsgVScroll = 0x0115,
    kMsgMouseMove = 0x0200,
    kMsgLButtonDown = 0x0201,
    kMsgLButtonUp = 0x0202,
    kMsgRButtonDown = 0x0204,
    kMsgMouseWheel = 0x020A,
    kMsgQueryNewPalette = 0x030F,
    kMsgPaletteChanged = 0x0311,
    kMsgUser = 0x0400,
};

// kMsgPaint: wParam points to the device context of the screen (a DeviceContext of platform
// graphics, in device pixels) and lParam to the RectI to repaint in client pixels (null: the
// whole client area).
// kMsgMouseWheel: wParam = key flags in the low word (kMouseControl, kMouseShift) and the wheel
// delta (positive: away from the user) in the high word; lParam = the cursor in client pixels.
// kMsgKeyDown: wParam = the key code, lParam = the repeat count in the low word.
// kMsgHScroll/kMsgVScroll: wParam = the scroll code in the low word, the thumb position in the
// high word.

// Key codes.
enum : unsigned {
    kVkShift = 0x10,
    kVkControl = 0x11,
    kVkPageUp = 0x21,
    kVkPageDown = 0x22,
    kVkEnd = 0x23,
    kVkHome = 0x24,
    kVkLeft = 0x25,
    kVkUp = 0x26,
    kVkRight = 0x27,
    kVkDown = 0x28,
};

// Mouse key flags.
enum : unsigned {
    kMouseLeft = 0x1,
    kMouseRight = 0x2,
    kMouseShift = 0x4,
    kMouseControl = 0x8,
};

// Scroll codes.
enum : unsigned {
    kScrollLineUp = 0,
    kScrollLineDown = 1,
    kScrollPageUp = 2,
    kScrollPageDown = 3,
    kScrollThumbPosition = 4,
    kScrollThumbTrack = 5,
    kScrollTop = 6,
    kScrollBottom = 7,
    kScrollEnd = 8,
};

enum class ScrollBarKind { Horizontal, Vertical };

// A scroll bar of a window: range minimum … maximum, page size, position and the track
// position while the thumb is dragged. The window keeps them; its host shows them.
struct ScrollBarInfo
{
    int minimum = 0;
    int maximum = 0;
    int page = 0;
    int position = 0;
    int trackPosition = 0;
    // Shown when the range holds more than one page.
    bool Visible() const { return maximum - minimum + 1 > page && maximum > minimum; }
};

// Header of every notification a window sends to its parent with kMsgNotify.
struct NotifyHeader
{
    WindowHandle from = 0;  // the sending window
    std::uintptr_t id = 0;  // its control id
    int code = 0;           // the notification code
};

// Class styles kept with a registered class (stored, not interpreted here).
enum : unsigned {
    kClassDoubleClicks = 0x0008,
    kClassGlobal = 0x4000,
};

struct WindowClassInfo
{
    std::string name;
    unsigned style = 0;
    WindowProcedure procedure = nullptr;
};

// Registers (or replaces) a class by name; false for an empty name or no procedure.
bool RegisterWindowClass(const WindowClassInfo& info);
bool IsWindowClassRegistered(const std::string& name);

// Creates a window of a registered class: the window gets kMsgCreate (an answer of -1 fails the
// creation and destroys it) and then kMsgSize with the given size. Returns 0 when the class is
// unknown or creation failed.
WindowHandle CreateWindowOfClass(const std::string& className, WindowHandle parent, std::uintptr_t id,
                                 int width = 0, int height = 0);

// Sends kMsgDestroy and kMsgNcDestroy, then retires the handle. False for an unknown handle.
bool DestroyWindowHandle(WindowHandle window);

bool IsWindowHandle(WindowHandle window);

// Calls the window's procedure synchronously; 0 for an unknown handle.
LResult SendWindowMessage(WindowHandle window, unsigned message, WParam wParam, LParam lParam);

// The default processing of a message nobody handled: answers 0.
LResult DefaultWindowProcedure(WindowHandle window, unsigned message, WParam wParam, LParam lParam);

WindowHandle ParentWindow(WindowHandle window);
// The class a window was created with; empty for an unknown handle.
std::string WindowClassName(WindowHandle window);
std::uintptr_t WindowId(WindowHandle window);

// The object attached to a window (its owner decides what it is); null when none.
void* WindowObject(WindowHandle window);
void SetWindowObject(WindowHandle window, void* object);

// Client size in pixels; ResizeWindow stores it and sends kMsgSize (wParam 0, lParam width | height << 16).
void ClientSize(WindowHandle window, int& width, int& height);
void ResizeWindow(WindowHandle window, int width, int height);

// Invalidation is recorded only: a host that shows the window repaints when it sees the flag.
void InvalidateWindow(WindowHandle window);
bool TakeInvalidated(WindowHandle window);

ScrollBarInfo GetScrollBar(WindowHandle window, ScrollBarKind bar);
void SetScrollBar(WindowHandle window, ScrollBarKind bar, const ScrollBarInfo& info);

// Whether a key (kVkControl, kVkShift) is held down; the host keeps this up to date before it
// passes input to a window.
bool IsKeyDown(unsigned key);
void SetKeyDown(unsigned key, bool down);

// Messages of the grid control and the in-place editors.
enum : unsigned {
    kMsgSetFocus = 0x0007,        // wParam: the window that lost the focus
    kMsgKillFocus = 0x0008,       // wParam: the window that gets the focus
    kMsgClose = 0x0010,
    kMsgSysColorChange = 0x0015,
    kMsgSetCursor = 0x0020,       // wParam: the window under the pointer; lParam low word: the hit code
    kMsgSetFont = 0x0030,         // wParam: the font (a platform graphics Font pointer); lParam: redraw
    kMsgGetFont = 0x0031,         // answers the font pointer, 0 for none
    kMsgKeyUp = 0x0101,
    kMsgChar = 0x0102,            // wParam: the character (a code point)
    kMsgSysKeyDown = 0x0104,      // a key pressed with Alt held
    kMsgSysKeyUp = 0x0105,
    kMsgSysChar = 0x0106,
    kMsgCommand = 0x0111,         // wParam: id in the low word, code in the high word; lParam: the sender
    kMsgTimer = 0x0113,           // wParam: the timer id
    kMsgLButtonDblClk = 0x0203,
    kMsgRButtonUp = 0x0205,
    kMsgCaptureChanged = 0x0215,  // lParam: the window that takes the capture
    kMsgImeChar = 0x0286,
};

// Hit code of the client area (kMsgSetCursor).
constexpr unsigned kHitClient = 1;

// More key codes.
enum : unsigned {
    kVkLButton = 0x01,
    kVkBack = 0x08,
    kVkTab = 0x09,
    kVkReturn = 0x0D,
    kVkMenu = 0x12,  // Alt
    kVkEscape = 0x1B,
    kVkSpace = 0x20,
    kVkDelete = 0x2E,
    kVkF2 = 0x71,
    kVkF4 = 0x73,
};

// Answers of kMsgGetDialogCode: which keys a window wants instead of dialog navigation.
enum : unsigned {
    kDlgWantArrows = 0x1,
    kDlgWantTab = 0x2,
    kDlgWantAllKeys = 0x4,
    kDlgWantChars = 0x80,
};

// Cursors by number: the system's and the program's own resources (the host maps them).
enum : int {
    kCursorArrow = 32512,
    kCursorIBeam = 32513,
    kCursorWait = 32514,
};

// Windows whose client area shrinks by the scroll bars they show: ClientSize answers the size
// the host gave less each visible bar (the system metrics' bar sizes), and a bar that appears or
// disappears sends kMsgSize with the new client size. Off for a new window.
void SetClientExcludesScrollBars(WindowHandle window, bool exclude);

// Posted messages: queued and delivered later, in order, by DispatchPostedMessages. A message
// of a window destroyed meanwhile is dropped. The host drains the queue after each event;
// tests drain it with one call.
bool PostWindowMessage(WindowHandle window, unsigned message, WParam wParam, LParam lParam);
// Delivers every queued message, also those posted meanwhile; answers how many were delivered.
int DispatchPostedMessages();
std::size_t PostedMessageCount();

// Window timers: kMsgTimer with the id every interval, run by the host's driver. Setting a
// running id again restarts it. False for an unknown window.
bool SetWindowTimer(WindowHandle window, unsigned id, unsigned intervalMs);
bool KillWindowTimer(WindowHandle window, unsigned id);
struct WindowTimerInfo
{
    WindowHandle window = 0;
    unsigned id = 0;
    unsigned intervalMs = 0;
};
// The running timers of live windows.
std::vector<WindowTimerInfo> RunningWindowTimers();

// Mouse capture: one window at a time. Setting another window sends kMsgCaptureChanged to the
// previous one (lParam the new one). Answers the previous capture.
WindowHandle SetCaptureWindow(WindowHandle window);
void ReleaseCaptureWindow();
WindowHandle CaptureWindow();

// Keyboard focus among our windows: kMsgKillFocus to the old window, then kMsgSetFocus to the
// new one. Answers the previous focus window.
WindowHandle SetFocusWindow(WindowHandle window);
WindowHandle FocusWindow();

// The pointer's cursor by number (kCursor... or a program resource number).
void SetCursorNumber(int number);
int CursorNumber();

// The pointer's last position over a window, in that window's client pixels: the host records
// it before it passes mouse input on (tests set it). False when the position last recorded
// belongs to another window.
void SetPointerPosition(WindowHandle window, int x, int y);
bool GetPointerPosition(WindowHandle window, int& x, int& y);

// A window's text (a frame's title, a label). GetWindowText asks the window first with
// kMsgGetText (lParam a std::string* to fill; an answer of 1 means it filled it) and otherwise
// gives the text stored with SetWindowText; empty for an unknown handle.
constexpr unsigned kMsgGetText = 0x000D;
void SetWindowText(WindowHandle window, const std::string& text);
std::string GetWindowText(WindowHandle window);

// The program's title as its windows and print jobs show it; empty until the program sets it.
std::string ApplicationTitle();
void SetApplicationTitle(const std::string& title);

// What the host toolkit does for our windows: it runs timers, follows capture, focus and the
// cursor, and drains posted messages. The program's host installs one; without it the calls
// above only keep their state (what tests look at).
class IWindowDriver
{
public:
    virtual ~IWindowDriver() = default;
    virtual void TimerStarted(WindowHandle window, unsigned id, unsigned intervalMs) = 0;
    virtual void TimerStopped(WindowHandle window, unsigned id) = 0;
    virtual void CaptureChanged(WindowHandle window) = 0;
    virtual void FocusChanged(WindowHandle window) = 0;
    virtual void CursorChanged(int number) = 0;
    // A message was posted into an empty queue.
    virtual void MessagePosted() = 0;
    // A window that was clean was marked for repainting: outside the toolkit's own events (a
    // document's broadcast from a dialog, say) nothing else would show it.
    virtual void WindowInvalidated() {}
};
// Installs the driver (null: none). The caller keeps ownership.
void SetWindowDriver(IWindowDriver* driver);
IWindowDriver* WindowDriver();

} // namespace tvplatform
