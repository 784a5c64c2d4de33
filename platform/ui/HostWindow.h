#pragma once

#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "platform/GdiTypes.h"
#include "platform/Window.h"

#include <wx/window.h>

#include <functional>
#include <string>

namespace tvplatform {

class DeviceContext;

// Mouse and keyboard input as the host hands it to its owner: client pixels, key flags
// (kMouseShift, kMouseControl), the wheel delta (positive: away from the user) and key codes
// (kVk...).
struct HostInput
{
    enum class Kind { LeftDown, LeftUp, LeftDoubleClick, RightDown, RightUp, Move, Wheel, KeyDown, Char };
    Kind kind = Kind::Move;
    int x = 0;
    int y = 0;
    unsigned keys = 0;
    int delta = 0;
    unsigned key = 0;
};

// The on-screen window of a control of our own dispatch (a chart, a grid), created by its class
// name as the child of a window of the host's own. The host shows what the control paints
// through a memory bitmap, keeps the scroll bars in step with the control's, turns the toolkit's
// keys, characters, mouse and wheel into the control's messages (its owner sees them first and
// keeps what it uses), answers the control's notifications with the owner's answer, and runs
// the control's timers, capture, cursor and focus and its posted messages.
class HostWindow : public wxWindow
{
public:
    // Owner's input handler: true when it used the input.
    using InputHandler = std::function<bool(const HostInput&)>;
    // Owner's notification handler: the header and the whole record; the answer goes back to
    // the control.
    using NotifyHandler = std::function<LResult(const NotifyHeader&, LParam)>;
    // Owner's handler of the other messages the control sends it (keys, commands): true when
    // handled, with the answer.
    using MessageHandler = std::function<bool(unsigned message, WParam, LParam, LResult&)>;
    // Owner's paint pass: draws over the control's picture (client pixels), within the rectangle
    // the toolkit asked to repaint.
    using PaintHandler = std::function<void(DeviceContext&, const RectI& update)>;
    // Owner's choice of the pointer's cursor at a client point as the pointer moves: true when it
    // set one (SetCursorNumber); false lets the control choose.
    using CursorHandler = std::function<bool(int x, int y)>;

    HostWindow(wxWindow* parent, wxWindowID id, std::uintptr_t childId, const std::string& className,
               bool clientExcludesBars = false);
    ~HostWindow() override;

    // The hosted control and the host's own window (the control's parent and owner).
    WindowHandle Child() const { return m_child; }
    WindowHandle Self() const { return m_self; }
    LResult Send(unsigned message, WParam wParam = 0, LParam lParam = 0);
    void SetInputHandler(InputHandler handler) { m_input = std::move(handler); }
    void SetOwnerNotifyHandler(NotifyHandler handler) { m_notify = std::move(handler); }
    void SetMessageHandler(MessageHandler handler) { m_message = std::move(handler); }
    void SetOwnerPaintHandler(PaintHandler handler) { m_paint = std::move(handler); }
    void SetOwnerCursorHandler(CursorHandler handler) { m_cursor = std::move(handler); }
    // Takes the control's scroll bars and invalidation after the owner sent it messages.
    void SyncFromChild();
    // The smallest size at which the window holds both of its scroll bars: the toolkit cannot
    // lay out a bar shorter than the theme's shortest one (it warns, and may draw with a
    // negative size). A window placed smaller is better left hidden.
    wxSize SmallestSizeWithScrollBars() const;

    // The host that shows a window of our dispatch (the window itself or an ancestor); null.
    static HostWindow* ForWindow(WindowHandle window);

protected:
    // The message a mouse input becomes (0: none).
    virtual unsigned MouseMessage(HostInput::Kind kind) const;

private:
    static LResult HostProcedure(WindowHandle window, unsigned message, WParam wParam, LParam lParam);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);
    bool GiveToOwner(const HostInput& input);
    bool IsSecondClick(const wxMouseEvent& event);
    void KeepKeyState(const wxKeyboardState& state);
    void SizeChild();

    WindowHandle m_self = 0;
    WindowHandle m_child = 0;
    bool m_clientExcludesBars = false;
    Bitmap m_frame;  // what the control painted, copied to the window
    long m_lastPressTime = 0;        // of the last left press that began a click (0: none)
    wxPoint m_lastPress;
    bool m_doubleClickSent = false;  // a press was taken as the double click
    wxSize m_childSize;              // the size last given to the control
    InputHandler m_input;
    NotifyHandler m_notify;
    MessageHandler m_message;
    PaintHandler m_paint;
    CursorHandler m_cursor;
};

// Fills the system metrics, colours and message font from the toolkit's settings.
void ReadToolkitSystemSettings();

} // namespace tvplatform
