#include "platform/ui/HostWindow.h"

#include "platform/LogTarget.h"
#include "platform/ModalInputLoop.h"
#include "platform/SystemMetrics.h"
#include "platform/ui/CursorMap.h"
#include "platform/ui/ToolkitConversions.h"
#include "graphics/DeviceContext.h"

#include <cairo.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/scrolbar.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/timer.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

namespace tvplatform {
namespace {

constexpr const char* kHostClass = "TorvanelChartHost";

std::map<WindowHandle, HostWindow*>& Hosts()
{
    static std::map<WindowHandle, HostWindow*> hosts;
    return hosts;
}

unsigned KeyFlags(const wxMouseState& state)
{
    return (state.ShiftDown() ? kMouseShift : 0u) | (state.ControlDown() ? kMouseControl : 0u) |
           (state.LeftIsDown() ? kMouseLeft : 0u) | (state.RightIsDown() ? kMouseRight : 0u);
}


LParam PointParam(int x, int y)
{
    return static_cast<LParam>((x & 0xFFFF) | ((y & 0xFFFF) << 16));
}


// A timer of one of our windows.
class WindowTimer : public wxTimer
{
public:
    WindowTimer(WindowHandle window, unsigned id) : m_window(window), m_id(id) {}
    void Notify() override
    {
        if (!IsWindowHandle(m_window)) {
            Stop();
            return;
        }
        // A drag's loop on the window takes its auto-scroll timer.
        if (m_id != kModalLoopTimer || ModalInputWindow() != m_window ||
            !DeliverModalInput(m_window, {kMsgTimer, m_id, 0}))
            SendWindowMessage(m_window, kMsgTimer, m_id, 0);
        if (HostWindow* host = HostWindow::ForWindow(m_window))
            host->SyncFromChild();
    }

private:
    WindowHandle m_window;
    unsigned m_id;
};

// What the toolkit does for our windows: timers, capture, focus, cursor, posted messages.
class WxWindowDriver : public IWindowDriver
{
public:
    void TimerStarted(WindowHandle window, unsigned id, unsigned intervalMs) override
    {
        auto& timer = m_timers[{window, id}];
        timer = std::make_unique<WindowTimer>(window, id);
        timer->Start(static_cast<int>(std::max(1u, intervalMs)));
    }
    void TimerStopped(WindowHandle window, unsigned id) override { m_timers.erase({window, id}); }
    void CaptureChanged(WindowHandle window) override
    {
        HostWindow* host = HostWindow::ForWindow(window);
        for (auto& [self, other] : Hosts())
            if (other != host && other->HasCapture())
                other->ReleaseMouse();
        if (host && !host->HasCapture())
            host->CaptureMouse();
    }
    void FocusChanged(WindowHandle window) override
    {
        HostWindow* host = HostWindow::ForWindow(window);
        if (host && wxWindow::FindFocus() != host)
            host->SetFocus();
    }
    void CursorChanged(int number) override
    {
        for (auto& [self, host] : Hosts())
            host->SetCursor(CursorForNumber(number));
    }
    void WindowInvalidated() override
    {
        // Once per event: the hosts take their children's marks after it.
        static bool pending = false;
        if (pending || !wxTheApp)
            return;
        pending = true;
        wxTheApp->CallAfter([] {
            pending = false;
            for (auto& [self, host] : Hosts())
                host->SyncFromChild();
        });
    }
    void MessagePosted() override
    {
        // After the event being handled.
        if (wxTheApp)
            wxTheApp->CallAfter([] {
                DispatchPostedMessages();
                for (auto& [self, host] : Hosts())
                    host->SyncFromChild();
            });
    }
    void Forget(WindowHandle window)
    {
        for (auto it = m_timers.begin(); it != m_timers.end();)
            it = it->first.first == window ? m_timers.erase(it) : std::next(it);
    }

private:
    std::map<std::pair<WindowHandle, unsigned>, std::unique_ptr<WindowTimer>> m_timers;
};

WxWindowDriver& Driver()
{
    static WxWindowDriver driver;
    return driver;
}

// A drag's modal loop on the toolkit: a nested event loop until the drag ends (the hosts hand
// its window's input to it meanwhile).
class WxModalLoopDriver : public IModalLoopDriver
{
public:
    void RunUntil(const std::function<bool()>& finished) override
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator activate(&loop);
        while (!finished()) {
            if (wxTheApp)
                wxTheApp->ProcessPendingEvents();
            if (finished())
                break;
            loop.DispatchTimeout(100);
        }
    }
};

WxModalLoopDriver& ModalDriver()
{
    static WxModalLoopDriver driver;
    return driver;
}

// The message of a drag's input, 0 for input a drag does not take.
unsigned ModalMessage(HostInput::Kind kind)
{
    switch (kind) {
    case HostInput::Kind::Move: return kMsgMouseMove;
    case HostInput::Kind::LeftDown:
    case HostInput::Kind::LeftDoubleClick: return kMsgLButtonDown;
    case HostInput::Kind::LeftUp: return kMsgLButtonUp;
    case HostInput::Kind::RightDown: return kMsgRButtonDown;
    default: return 0;
    }
}

} // namespace

void ReadToolkitSystemSettings()
{
    auto metric = [](int ours, wxSystemMetric theirs) {
        int value = wxSystemSettings::GetMetric(theirs);
        if (value >= 0)
            SetSystemMetric(ours, value);
    };
    metric(kSmCxVScroll, wxSYS_VSCROLL_X);
    metric(kSmCyHScroll, wxSYS_HSCROLL_Y);
    metric(kSmCxBorder, wxSYS_BORDER_X);
    metric(kSmCyBorder, wxSYS_BORDER_Y);
    int doubleClick = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
    if (doubleClick > 0)
        SetDoubleClickTime(static_cast<unsigned>(doubleClick));
    const std::pair<int, wxSystemColour> colours[] = {
        {kColorWindow, wxSYS_COLOUR_WINDOW},           {kColorWindowText, wxSYS_COLOUR_WINDOWTEXT},
        {kColorHighlight, wxSYS_COLOUR_HIGHLIGHT},     {kColorHighlightText, wxSYS_COLOUR_HIGHLIGHTTEXT},
        {kColorBtnFace, wxSYS_COLOUR_BTNFACE},         {kColorBtnShadow, wxSYS_COLOUR_BTNSHADOW},
        {kColorBtnHighlight, wxSYS_COLOUR_BTNHIGHLIGHT}, {kColor3DDkShadow, wxSYS_COLOUR_3DDKSHADOW},
        {kColor3DLight, wxSYS_COLOUR_3DLIGHT},
    };
    for (const auto& [ours, theirs] : colours) {
        wxColour c = wxSystemSettings::GetColour(theirs);
        if (c.IsOk())
            SetSystemColor(ours, static_cast<SystemColorValue>(c.Red() | (c.Green() << 8) | (c.Blue() << 16)));
    }
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if (font.IsOk()) {
        MessageFontInfo info;
        info.face = font.GetFaceName().utf8_string();
        info.height = -std::max(1, font.GetPointSize() * 96 / 72);
        info.weight = font.GetNumericWeight();
        info.italic = font.GetStyle() == wxFONTSTYLE_ITALIC;
        if (!info.face.empty())
            SetMessageFont(info);
    }
}

HostWindow::HostWindow(wxWindow* parent, wxWindowID id, std::uintptr_t childId, const std::string& className,
                       bool clientExcludesBars)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      m_clientExcludesBars(clientExcludesBars)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (Hosts().empty() && !WindowDriver()) {
        ReadToolkitSystemSettings();
        SetWindowDriver(&Driver());
        SetModalLoopDriver(&ModalDriver());
    }
    if (!IsWindowClassRegistered(kHostClass))
        RegisterWindowClass({kHostClass, 0, &HostWindow::HostProcedure});
    m_self = CreateWindowOfClass(kHostClass, 0, 0);
    SetWindowObject(m_self, this);
    Hosts()[m_self] = this;
    wxSize size = GetClientSize();
    m_child = CreateWindowOfClass(className, m_self, childId, std::max(size.x, 1), std::max(size.y, 1));
    Bind(wxEVT_PAINT, &HostWindow::OnPaint, this);
    Bind(wxEVT_SIZE, &HostWindow::OnSize, this);
    for (auto type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
                      wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK,
                      wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &HostWindow::OnScroll, this);
    for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MOTION,
                      wxEVT_MOUSEWHEEL})
        Bind(type, &HostWindow::OnMouse, this);
    Bind(wxEVT_KEY_DOWN, &HostWindow::OnKeyDown, this);
    Bind(wxEVT_CHAR, &HostWindow::OnChar, this);
    Bind(wxEVT_SET_FOCUS, &HostWindow::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &HostWindow::OnFocus, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &HostWindow::OnCaptureLost, this);
    Bind(wxEVT_SYS_COLOUR_CHANGED, &HostWindow::OnSysColourChanged, this);
    SyncFromChild();
}

HostWindow::~HostWindow()
{
    Driver().Forget(m_child);
    if (FocusWindow() == m_child)
        SetFocusWindow(0);
    DestroyWindowHandle(m_child);
    Hosts().erase(m_self);
    SetWindowObject(m_self, nullptr);
    DestroyWindowHandle(m_self);
}

HostWindow* HostWindow::ForWindow(WindowHandle window)
{
    for (WindowHandle w = window; w != 0; w = ParentWindow(w)) {
        auto it = Hosts().find(w);
        if (it != Hosts().end())
            return it->second;
        for (auto& [self, host] : Hosts())
            if (host->m_child == w)
                return host;
    }
    return nullptr;
}

LResult HostWindow::HostProcedure(WindowHandle window, unsigned message, WParam wParam, LParam lParam)
{
    auto* host = static_cast<HostWindow*>(WindowObject(window));
    if (host && message == kMsgGetText && lParam) {
        // The host's text is the first label among its toolkit ancestors (a frame's or a
        // dialog's title).
        for (wxWindow* w = host->GetParent(); w; w = w->GetParent()) {
            wxString label = w->GetLabel();
            if (!label.empty()) {
                *reinterpret_cast<std::string*>(lParam) = label.utf8_string();
                return 1;
            }
        }
        return 0;
    }
    if (host && message == kMsgNotify && lParam && host->m_notify)
        return host->m_notify(*reinterpret_cast<const NotifyHeader*>(lParam), lParam);
    LResult answer = 0;
    if (host && message != kMsgNotify && host->m_message && host->m_message(message, wParam, lParam, answer))
        return answer;
    return DefaultWindowProcedure(window, message, wParam, lParam);
}

LResult HostWindow::Send(unsigned message, WParam wParam, LParam lParam)
{
    LResult result = SendWindowMessage(m_child, message, wParam, lParam);
    SyncFromChild();
    return result;
}

void HostWindow::SyncFromChild()
{
    for (auto [bar, orientation] : {std::pair{ScrollBarKind::Horizontal, wxHORIZONTAL}, std::pair{ScrollBarKind::Vertical, wxVERTICAL}}) {
        ScrollBarInfo info = GetScrollBar(m_child, bar);
        // wx positions start at 0: the control's range is shifted by its minimum.
        if (info.Visible())
            SetScrollbar(orientation, info.position - info.minimum, info.page, info.maximum - info.minimum + 1);
        else
            SetScrollbar(orientation, 0, 0, 0);
    }
    if (TakeInvalidated(m_child))
        Refresh(false);
}

wxSize HostWindow::SmallestSizeWithScrollBars() const
{
    // The theme's shortest horizontal bar (its length and thickness), measured once on a bar
    // made and destroyed at once.
    static wxSize bar;
    if (bar.x <= 0 || bar.y <= 0) {
        auto* probe = new wxScrollBar(const_cast<HostWindow*>(this), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
        probe->Hide();
        bar = probe->GetBestSize();
        probe->Destroy();
    }
    return wxSize(bar.x + bar.y, bar.x + bar.y);
}

void HostWindow::SizeChild()
{
    // A control that takes the bars off itself is given the whole window, bars included: that
    // area does not change while the toolkit shows or hides its bars a moment later than the
    // control decided on them.
    wxSize size = m_clientExcludesBars ? GetSize() : GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    // The toolkit reports sizes also when nothing changed (a child window added): the control
    // hears only of real changes (a size change ends a grid's edit).
    if (size == m_childSize)
        return;
    m_childSize = size;
    ResizeWindow(m_child, size.x, size.y);
}

void HostWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC paint(this);
    wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    // The control draws into one off-screen bitmap, kept between paints, which is then copied to
    // the window in one step through the window's own cairo context.
    if (m_frame.Width() != size.x || m_frame.Height() != size.y)
        m_frame = Bitmap(size.x, size.y);
    m_frame.Fill(0xFFFFFF);
    {
        DeviceContext dc(m_frame);
        SendWindowMessage(m_child, kMsgPaint, reinterpret_cast<WParam>(&dc), 0);
    }
    if (m_paint) {
        // A fresh context: the control leaves its own clip and mapping behind.
        const wxRect box = GetUpdateRegion().GetBox();
        const RectI update = box.IsEmpty() ? RectI{0, 0, size.x, size.y}
                                           : RectI{box.x, box.y, box.x + box.width, box.y + box.height};
        DeviceContext dc(m_frame);
        m_paint(dc, update);
    }
    auto* cr = static_cast<cairo_t*>(paint.GetHandle());  // the cairo context under GTK 3
    if (!TV_CHECK(cr != nullptr && m_frame.IsValid()))
        return;
    cairo_surface_flush(m_frame.Surface());
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, m_frame.Surface(), 0, 0);
    cairo_rectangle(cr, 0, 0, size.x, size.y);
    cairo_fill(cr);
    cairo_restore(cr);
}

void HostWindow::OnSize(wxSizeEvent& event)
{
    SizeChild();
    SyncFromChild();
    Refresh(false);
    event.Skip();
}

void HostWindow::OnScroll(wxScrollWinEvent& event)
{
    bool vertical = event.GetOrientation() == wxVERTICAL;
    ScrollBarKind kind = vertical ? ScrollBarKind::Vertical : ScrollBarKind::Horizontal;
    wxEventType type = event.GetEventType();
    unsigned code = kScrollEnd;
    if (type == wxEVT_SCROLLWIN_LINEUP) code = kScrollLineUp;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN) code = kScrollLineDown;
    else if (type == wxEVT_SCROLLWIN_PAGEUP) code = kScrollPageUp;
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN) code = kScrollPageDown;
    else if (type == wxEVT_SCROLLWIN_TOP) code = kScrollTop;
    else if (type == wxEVT_SCROLLWIN_BOTTOM) code = kScrollBottom;
    else if (type == wxEVT_SCROLLWIN_THUMBTRACK) code = kScrollThumbTrack;
    else if (type == wxEVT_SCROLLWIN_THUMBRELEASE) code = kScrollThumbPosition;
    if (code == kScrollThumbTrack || code == kScrollThumbPosition) {
        ScrollBarInfo info = GetScrollBar(m_child, kind);
        info.trackPosition = event.GetPosition() + info.minimum;
        SetScrollBar(m_child, kind, info);
    }
    Send(vertical ? kMsgVScroll : kMsgHScroll, code, 0);
}

bool HostWindow::GiveToOwner(const HostInput& input)
{
    bool used = m_input && m_input(input);
    SyncFromChild();
    return used;
}

unsigned HostWindow::MouseMessage(HostInput::Kind kind) const
{
    switch (kind) {
    case HostInput::Kind::LeftDown: return kMsgLButtonDown;
    case HostInput::Kind::LeftUp: return kMsgLButtonUp;
    case HostInput::Kind::LeftDoubleClick: return kMsgLButtonDblClk;
    case HostInput::Kind::RightDown: return kMsgRButtonDown;
    case HostInput::Kind::RightUp: return kMsgRButtonUp;
    case HostInput::Kind::Wheel: return kMsgMouseWheel;
    case HostInput::Kind::Move: return kMsgMouseMove;
    default: return 0;
    }
}

void HostWindow::OnMouse(wxMouseEvent& event)
{
    HostInput input;
    input.x = event.GetX();
    input.y = event.GetY();
    input.keys = KeyFlags(event);
    wxEventType type = event.GetEventType();
    input.kind = HostInput::Kind::Move;
    if (type == wxEVT_LEFT_DOWN) {
        input.kind = IsSecondClick(event) ? HostInput::Kind::LeftDoubleClick : HostInput::Kind::LeftDown;
        SetFocus();
    } else if (type == wxEVT_LEFT_UP) {
        input.kind = HostInput::Kind::LeftUp;
    } else if (type == wxEVT_LEFT_DCLICK) {
        // The second press may have come as a press of its own already (and been taken as the
        // double click): the toolkit's double click then adds nothing.
        if (m_doubleClickSent) {
            m_doubleClickSent = false;
            return;
        }
        m_lastPressTime = 0;
        input.kind = HostInput::Kind::LeftDoubleClick;
    } else if (type == wxEVT_RIGHT_DOWN) {
        input.kind = HostInput::Kind::RightDown;
    } else if (type == wxEVT_RIGHT_UP) {
        input.kind = HostInput::Kind::RightUp;
    } else if (type == wxEVT_MOUSEWHEEL) {
        input.kind = HostInput::Kind::Wheel;
        input.delta = event.GetWheelRotation();
    }
    // A drag running on the control takes its pointer input.
    if (ModalInputWindow() == m_child) {
        SetPointerPosition(m_child, input.x, input.y);
        if (unsigned message = ModalMessage(input.kind))
            DeliverModalInput(m_child, {message, input.keys, MakePointParam(input.x, input.y)});
        SyncFromChild();
        return;
    }
    if (GiveToOwner(input))
        return;
    SetKeyDown(kVkControl, event.ControlDown());
    SetKeyDown(kVkShift, event.ShiftDown());
    SetPointerPosition(m_child, input.x, input.y);
    unsigned message = MouseMessage(input.kind);
    // As the pointer moves the owner, then the control chooses the cursor.
    if (message == kMsgMouseMove && !(m_cursor && m_cursor(input.x, input.y)))
        SendWindowMessage(m_child, kMsgSetCursor, m_child, static_cast<LParam>(kHitClient | (kMsgMouseMove << 16)));
    if (message == kMsgMouseWheel) {
        WParam w = (input.keys & 0xFFFF) | (static_cast<WParam>(static_cast<std::uint16_t>(input.delta)) << 16);
        Send(message, w, PointParam(input.x, input.y));
    } else if (message != 0) {
        Send(message, input.keys, PointParam(input.x, input.y));
    }
    event.Skip(input.kind == HostInput::Kind::LeftDown || input.kind == HostInput::Kind::Move);
}

bool HostWindow::IsSecondClick(const wxMouseEvent& event)
{
    // A press soon after another one near it is the second click of a double click, as our
    // windows take it: down, up, double click, up (the toolkit may send the second press before
    // its double click).
    long now = event.GetTimestamp();
    int time = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC, this);
    int dx = wxSystemSettings::GetMetric(wxSYS_DCLICK_X, this), dy = wxSystemSettings::GetMetric(wxSYS_DCLICK_Y, this);
    bool second = m_lastPressTime != 0 && now - m_lastPressTime <= (time > 0 ? time : 500) &&
                  std::abs(event.GetX() - m_lastPress.x) <= std::max(dx, 4) &&
                  std::abs(event.GetY() - m_lastPress.y) <= std::max(dy, 4);
    m_doubleClickSent = second;
    m_lastPressTime = second ? 0 : now;
    m_lastPress = event.GetPosition();
    return second;
}

void HostWindow::KeepKeyState(const wxKeyboardState& state)
{
    SetKeyDown(kVkControl, state.ControlDown());
    SetKeyDown(kVkShift, state.ShiftDown());
    SetKeyDown(kVkMenu, state.AltDown());
}

void HostWindow::OnKeyDown(wxKeyEvent& event)
{
    HostInput input;
    input.kind = HostInput::Kind::KeyDown;
    input.key = VirtualKeyFromToolkit(event.GetKeyCode());
    input.keys = (event.ShiftDown() ? kMouseShift : 0u) | (event.ControlDown() ? kMouseControl : 0u);
    if (ModalInputWindow() == m_child) {
        DeliverModalInput(m_child, {kMsgKeyDown, input.key, 0});
        SyncFromChild();
        return;
    }
    if (GiveToOwner(input))
        return;
    KeepKeyState(event);
    // Tab moves on in the dialog unless the control asks for it.
    if (input.key == kVkTab && !(SendWindowMessage(m_child, kMsgGetDialogCode, 0, 0) & kDlgWantTab)) {
        Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
        return;
    }
    Send(event.AltDown() ? kMsgSysKeyDown : kMsgKeyDown, input.key, 1);
    // The menu key and Shift+F10 ask for the context menu at the keyboard's place, as the
    // toolkit's own controls do; the key itself has no character to follow.
    const bool menuKey = event.GetKeyCode() == WXK_MENU || event.GetKeyCode() == WXK_WINDOWS_MENU ||
                         (event.GetKeyCode() == WXK_F10 && event.GetModifiers() == wxMOD_SHIFT);
    if (menuKey) {
        wxContextMenuEvent request(wxEVT_CONTEXT_MENU, GetId(), wxDefaultPosition);
        request.SetEventObject(this);
        HandleWindowEvent(request);
        return;
    }
    // Characters follow as their own event.
    event.Skip();
}

void HostWindow::OnChar(wxKeyEvent& event)
{
    wxChar character = event.GetUnicodeKey();
    if (character == WXK_NONE || event.AltDown())
        return;
    HostInput input;
    input.kind = HostInput::Kind::Char;
    input.key = static_cast<unsigned>(character);
    if (GiveToOwner(input))
        return;
    KeepKeyState(event);
    // Control letters are no characters for the control (Ctrl+A selects all by its key).
    if (event.ControlDown() && character >= 'A' && character <= 'z')
        return;
    Send(kMsgChar, static_cast<WParam>(character), 1);
}

void HostWindow::OnFocus(wxFocusEvent& event)
{
    if (event.GetEventType() == wxEVT_SET_FOCUS)
        SetFocusWindow(m_child);
    else if (FocusWindow() == m_child)
        SetFocusWindow(0);
    SyncFromChild();
    event.Skip();
}

void HostWindow::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    if (CaptureWindow() == m_child)
        ReleaseCaptureWindow();
}

void HostWindow::OnSysColourChanged(wxSysColourChangedEvent& event)
{
    ReadToolkitSystemSettings();
    Send(kMsgSysColorChange, 0, 0);
    event.Skip();
}

} // namespace tvplatform
