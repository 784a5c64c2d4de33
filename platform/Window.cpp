/*
 * Keeps a process-wide table of window classes, live windows and key states, and passes messages
 * between windows by calling their procedures directly. Creation copies the procedure of a
 * registered class into a new record, and each send looks that record up again by handle. The
 * usual pattern is to read or change the record under the one lock, copy out what is needed,
 * release the lock, and only then call a window procedure or the driver. Those callbacks can
 * therefore call back into these functions, which take the same non-recursive lock.
 */
#include "platform/Window.h"
#include "platform/WindowSubclass.h"

#include "platform/SystemMetrics.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>

namespace tvplatform {
namespace {

struct WindowRecord
{
    std::string className;
    WindowProcedure procedure = nullptr;
    WindowHandle parent = 0;
    std::uintptr_t id = 0;
    // Stored and handed back only; erasing the record does not delete what it points to.
    void* object = nullptr;
    // The full size the host gave, before any scroll bar is taken off; Client() derives the
    // smaller area on demand.
    int width = 0;
    int height = 0;
    bool invalidated = false;
    bool excludeBars = false;
    std::string text;
    // Index 0 is the horizontal bar and index 1 the vertical one; Client(), GetScrollBar and
    // SetScrollBar all rely on this order.
    ScrollBarInfo bars[2];

    // The client size: the host's size less the bars shown, for windows that ask for it.
    void Client(int& w, int& h) const
    {
        w = width;
        h = height;
        if (!excludeBars)
            return;
        // A vertical bar costs width and a horizontal one height. If the bar metric were 17, a 300
        // pixel wide window would answer 283, and a 10 pixel wide one 0 rather than a negative
        // size.
        if (bars[1].Visible())
            w = std::max(0, w - GetSystemMetric(kSmCxVScroll));
        if (bars[0].Visible())
            h = std::max(0, h - GetSystemMetric(kSmCyHScroll));
    }
};

LParam SizeParam(int width, int height)
{
    // Width goes in the low word and height in the high word, each cut to 16 bits: 640 by 480 is
    // 0x280 and 0x1E0, giving 0x01E00280.
    return static_cast<LParam>((width & 0xFFFF) | ((height & 0xFFFF) << 16));
}

struct WindowTable
{
    std::map<std::string, WindowClassInfo> classes;
    std::unordered_map<WindowHandle, WindowRecord> windows;
    // Only ever counts up, so a retired handle is not reused, and starting above 0 keeps 0 free to
    // mean no window.
    WindowHandle next = 0x100;
    std::map<unsigned, bool> keys;
};

// Windows live on the user-interface thread; the lock only guards the tables themselves, never
// a call into a window procedure.
std::mutex& TableLock()
{
    static std::mutex lock;
    return lock;
}

WindowTable& Table()
{
    static WindowTable table;
    return table;
}

// The caller must hold TableLock() and use the pointer only while holding it, since erasing the
// window destroys the record.
WindowRecord* Find(WindowHandle window)
{
    auto& windows = Table().windows;
    auto it = windows.find(window);
    return it == windows.end() ? nullptr : &it->second;
}

} // namespace

bool RegisterWindowClass(const WindowClassInfo& info)
{
    if (info.name.empty() || !info.procedure)
        return false;
    std::lock_guard guard(TableLock());
    // Replacing a class affects only windows created afterwards, because existing records hold
    // their own copy of the procedure.
    Table().classes[info.name] = info;
    return true;
}

bool IsWindowClassRegistered(const std::string& name)
{
    std::lock_guard guard(TableLock());
    return Table().classes.count(name) != 0;
}

WindowHandle CreateWindowOfClass(const std::string& className, WindowHandle parent, std::uintptr_t id,
                                 int width, int height)
{
    WindowHandle handle = 0;
    {
        std::lock_guard guard(TableLock());
        auto& table = Table();
        auto it = table.classes.find(className);
        if (it == table.classes.end())
            return 0;
        handle = table.next++;
        WindowRecord record;
        record.className = className;
        record.procedure = it->second.procedure;
        record.parent = parent;
        record.id = id;
        record.width = width;
        record.height = height;
        // The record is stored before kMsgCreate is sent, so the procedure can already use its
        // handle, for example to attach an object or ask for its size.
        table.windows.emplace(handle, record);
    }
    // Sent after the inner block has released the lock. On an answer of -1 the window still gets
    // both destroy messages before its record goes, so cleanup done there also runs for a failed
    // creation.
    if (SendWindowMessage(handle, kMsgCreate, 0, 0) == -1) {
        DestroyWindowHandle(handle);
        return 0;
    }
    // A window created with a zero or negative dimension gets no kMsgSize here; its first one
    // comes with a later ResizeWindow or a scroll bar change.
    if (width > 0 && height > 0)
        ResizeWindow(handle, width, height);
    return handle;
}

bool DestroyWindowHandle(WindowHandle window)
{
    if (!IsWindowHandle(window))
        return false;
    // The record stays in the table through both messages, so the procedure can still reach the
    // attached object, parent and id while it cleans up.
    SendWindowMessage(window, kMsgDestroy, 0, 0);
    SendWindowMessage(window, kMsgNcDestroy, 0, 0);
    std::lock_guard guard(TableLock());
    // Only this record is removed; windows that name it as parent stay in the table.
    Table().windows.erase(window);
    return true;
}

bool IsWindowHandle(WindowHandle window)
{
    std::lock_guard guard(TableLock());
    return Find(window) != nullptr;
}

// Returns the replaced procedure so that the new one can pass messages on to it. Null means that
// nothing changed, either because the given procedure was null or because the handle is unknown.
WindowProcedure SetWindowProcedure(WindowHandle window, WindowProcedure procedure)
{
    if (!procedure)
        return nullptr;
    std::lock_guard guard(TableLock());
    auto* record = Find(window);
    if (!record)
        return nullptr;
    WindowProcedure previous = record->procedure;
    record->procedure = procedure;
    return previous;
}

LResult SendWindowMessage(WindowHandle window, unsigned message, WParam wParam, LParam lParam)
{
    WindowProcedure procedure = nullptr;
    {
        std::lock_guard guard(TableLock());
        if (auto* record = Find(window))
            procedure = record->procedure;
    }
    // The procedure was copied out under the lock and is called without it. A replacement made
    // during this call takes effect from the next message.
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

LResult DefaultWindowProcedure(WindowHandle, unsigned, WParam, LParam)
{
    return 0;
}

WindowHandle ParentWindow(WindowHandle window)
{
    std::lock_guard guard(TableLock());
    auto* record = Find(window);
    return record ? record->parent : 0;
}

std::string WindowClassName(WindowHandle window)
{
    std::lock_guard guard(TableLock());
    auto* record = Find(window);
    return record ? record->className : std::string();
}

void SetWindowText(WindowHandle window, const std::string& text)
{
    std::lock_guard guard(TableLock());
    if (auto* record = Find(window))
        record->text = text;
}

std::string GetWindowText(WindowHandle window)
{
    std::string answer;
    // The address of a local can travel in lParam because the send finishes before this function
    // goes on. Any answer other than 1 discards what was written and falls back to the stored
    // text.
    if (SendWindowMessage(window, kMsgGetText, 0, reinterpret_cast<LParam>(&answer)) == 1)
        return answer;
    std::lock_guard guard(TableLock());
    auto* record = Find(window);
    return record ? record->text : std::string();
}

std::uintptr_t WindowId(WindowHandle window)
{
    std::lock_guard guard(TableLock());
    auto* record = Find(window);
    return record ? record->id : 0;
}

void* WindowObject(WindowHandle window)
{
    std::lock_guard guard(TableLock());
    auto* record = Find(window);
    return record ? record->object : nullptr;
}

void SetWindowObject(WindowHandle window, void* object)
{
    std::lock_guard guard(TableLock());
    if (auto* record = Find(window))
        record->object = object;
}

void ClientSize(WindowHandle window, int& width, int& height)
{
    std::lock_guard guard(TableLock());
    auto* record = Find(window);
    // Both outputs are cleared first, so an unknown handle yields 0 by 0 rather than leaving the
    // caller's values.
    width = height = 0;
    if (record)
        record->Client(width, height);
}

void ResizeWindow(WindowHandle window, int width, int height)
{
    int clientWidth = width, clientHeight = height;
    {
        std::lock_guard guard(TableLock());
        auto* record = Find(window);
        if (!record)
            return;
        record->width = width;
        record->height = height;
        record->Client(clientWidth, clientHeight);
    }
    // The record keeps the full size while the message carries the client size. It is sent even
    // when the size did not change.
    SendWindowMessage(window, kMsgSize, 0, SizeParam(clientWidth, clientHeight));
}

void SetClientExcludesScrollBars(WindowHandle window, bool exclude)
{
    std::lock_guard guard(TableLock());
    if (auto* record = Find(window))
        record->excludeBars = exclude;
}

void InvalidateWindow(WindowHandle window)
{
    bool newly = false;
    {
        std::lock_guard guard(TableLock());
        if (auto* record = Find(window)) {
            // Only the change from clean to invalidated counts, so repeated calls before
            // TakeInvalidated notify the driver once.
            newly = !record->invalidated;
            record->invalidated = true;
        }
    }
    // The driver is called after the lock is released, so it may query the window or take the flag
    // at once.
    if (newly)
        if (IWindowDriver* driver = WindowDriver())
            driver->WindowInvalidated();
}

bool TakeInvalidated(WindowHandle window)
{
    std::lock_guard guard(TableLock());
    auto* record = Find(window);
    if (!record)
        return false;
    bool was = record->invalidated;
    // Reading and clearing happen under one lock, so an invalidation that comes later counts as
    // new and notifies the driver again.
    record->invalidated = false;
    return was;
}

ScrollBarInfo GetScrollBar(WindowHandle window, ScrollBarKind bar)
{
    std::lock_guard guard(TableLock());
    auto* record = Find(window);
    return record ? record->bars[bar == ScrollBarKind::Vertical ? 1 : 0] : ScrollBarInfo{};
}

void SetScrollBar(WindowHandle window, ScrollBarKind bar, const ScrollBarInfo& info)
{
    bool resized = false;
    int clientWidth = 0, clientHeight = 0;
    {
        std::lock_guard guard(TableLock());
        auto* record = Find(window);
        if (!record)
            return;
        ScrollBarInfo& stored = record->bars[bar == ScrollBarKind::Vertical ? 1 : 0];
        // Must be worked out before the new values overwrite the old. With a range of 0 to 99, a
        // page of 100 hides the bar and a page of 50 shows it, so going from one to the other
        // resizes the client area; moving only the position does not.
        resized = record->excludeBars && stored.Visible() != info.Visible();
        stored = info;
        record->Client(clientWidth, clientHeight);
    }
    // A bar that appears or disappears changes the client area, as the toolkit would report it.
    if (resized)
        SendWindowMessage(window, kMsgSize, 0, SizeParam(clientWidth, clientHeight));
}

bool IsKeyDown(unsigned key)
{
    std::lock_guard guard(TableLock());
    auto it = Table().keys.find(key);
    // A key never recorded counts as up, and looking it up with find avoids adding an entry for
    // it.
    return it != Table().keys.end() && it->second;
}

void SetKeyDown(unsigned key, bool down)
{
    std::lock_guard guard(TableLock());
    Table().keys[key] = down;
}

} // namespace tvplatform
