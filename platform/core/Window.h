#pragma once

#include <cstdint>
#include <string>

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

} // namespace tvplatform
