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
    kMsgRButtonDown = 0x0204,
    kMsgMouseWheel = 0x020A,
    kMsgQueryNewPalette = 0x030F,
    kMsgPaletteChanged = 0x0311,
    kMsgUser = 0x0400,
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

} // namespace tvplatform
