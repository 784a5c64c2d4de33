#include "platform/ui/ChartHostWindow.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"

#include "platform/core/LogTarget.h"

#include <cairo.h>
#include <wx/dcclient.h>

namespace tvplatform {
namespace {

constexpr const char* kHostClass = "TorvanelChartHost";

unsigned KeyFlags(const wxMouseState& state)
{
    return (state.ShiftDown() ? kMouseShift : 0u) | (state.ControlDown() ? kMouseControl : 0u) |
           (state.LeftIsDown() ? kMouseLeft : 0u) | (state.RightIsDown() ? kMouseRight : 0u);
}

unsigned KeyCode(int wxKey)
{
    switch (wxKey) {
    case WXK_PAGEUP: return kVkPageUp;
    case WXK_PAGEDOWN: return kVkPageDown;
    case WXK_HOME: return kVkHome;
    case WXK_END: return kVkEnd;
    case WXK_LEFT: return kVkLeft;
    case WXK_UP: return kVkUp;
    case WXK_RIGHT: return kVkRight;
    case WXK_DOWN: return kVkDown;
    case WXK_SHIFT: return kVkShift;
    case WXK_CONTROL: return kVkControl;
    default: return wxKey >= 'a' && wxKey <= 'z' ? static_cast<unsigned>(wxKey - 32) : static_cast<unsigned>(wxKey);
    }
}

LParam PointParam(int x, int y)
{
    return static_cast<LParam>((x & 0xFFFF) | ((y & 0xFFFF) << 16));
}

} // namespace

ChartHostWindow::ChartHostWindow(wxWindow* parent, wxWindowID id, std::uintptr_t chartId, const std::string& className)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!IsWindowClassRegistered(kHostClass))
        RegisterWindowClass({kHostClass, 0, &ChartHostWindow::HostProcedure});
    m_self = CreateWindowOfClass(kHostClass, 0, 0);
    SetWindowObject(m_self, this);
    wxSize size = GetClientSize();
    m_chart = CreateWindowOfClass(className, m_self, chartId, std::max(size.x, 1), std::max(size.y, 1));
    Bind(wxEVT_PAINT, &ChartHostWindow::OnPaint, this);
    Bind(wxEVT_SIZE, &ChartHostWindow::OnSize, this);
    for (auto type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
                      wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK,
                      wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &ChartHostWindow::OnScroll, this);
    for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MOTION,
                      wxEVT_MOUSEWHEEL})
        Bind(type, &ChartHostWindow::OnMouse, this);
    Bind(wxEVT_KEY_DOWN, &ChartHostWindow::OnKeyDown, this);
    SyncFromChart();
}

ChartHostWindow::~ChartHostWindow()
{
    DestroyWindowHandle(m_chart);
    SetWindowObject(m_self, nullptr);
    DestroyWindowHandle(m_self);
}

LResult ChartHostWindow::HostProcedure(WindowHandle window, unsigned message, WParam wParam, LParam lParam)
{
    auto* host = static_cast<ChartHostWindow*>(WindowObject(window));
    if (host && message == kMsgNotify && lParam && host->m_notify)
        host->m_notify(*reinterpret_cast<const NotifyHeader*>(lParam), lParam);
    return DefaultWindowProcedure(window, message, wParam, lParam);
}

LResult ChartHostWindow::Send(unsigned message, WParam wParam, LParam lParam)
{
    LResult result = SendWindowMessage(m_chart, message, wParam, lParam);
    SyncFromChart();
    return result;
}

void ChartHostWindow::SyncFromChart()
{
    for (auto [bar, orientation] : {std::pair{ScrollBarKind::Horizontal, wxHORIZONTAL}, std::pair{ScrollBarKind::Vertical, wxVERTICAL}}) {
        ScrollBarInfo info = GetScrollBar(m_chart, bar);
        // wx positions start at 0: the chart's range is shifted by its minimum.
        if (info.Visible())
            SetScrollbar(orientation, info.position - info.minimum, info.page, info.maximum - info.minimum + 1);
        else
            SetScrollbar(orientation, 0, 0, 0);
    }
    if (TakeInvalidated(m_chart))
        Refresh(false);
}

void ChartHostWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC paint(this);
    wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    // The chart draws into one off-screen bitmap, kept between paints, which is then copied to
    // the window in one step through the window's own cairo context.
    if (m_frame.Width() != size.x || m_frame.Height() != size.y)
        m_frame = Bitmap(size.x, size.y);
    m_frame.Fill(0xFFFFFF);
    {
        DeviceContext dc(m_frame);
        SendWindowMessage(m_chart, kMsgPaint, reinterpret_cast<WParam>(&dc), 0);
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

void ChartHostWindow::OnSize(wxSizeEvent& event)
{
    wxSize size = GetClientSize();
    if (size.x > 0 && size.y > 0)
        ResizeWindow(m_chart, size.x, size.y);
    SyncFromChart();
    Refresh(false);
    event.Skip();
}

void ChartHostWindow::OnScroll(wxScrollWinEvent& event)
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
        ScrollBarInfo info = GetScrollBar(m_chart, kind);
        info.trackPosition = event.GetPosition() + info.minimum;
        SetScrollBar(m_chart, kind, info);
    }
    Send(vertical ? kMsgVScroll : kMsgHScroll, code, 0);
}

bool ChartHostWindow::GiveToOwner(const HostInput& input)
{
    bool used = m_input && m_input(input);
    SyncFromChart();
    return used;
}

void ChartHostWindow::OnMouse(wxMouseEvent& event)
{
    HostInput input;
    input.x = event.GetX();
    input.y = event.GetY();
    input.keys = KeyFlags(event);
    wxEventType type = event.GetEventType();
    unsigned message = kMsgMouseMove;
    if (type == wxEVT_LEFT_DOWN) {
        input.kind = HostInput::Kind::LeftDown;
        message = kMsgLButtonDown;
        SetFocus();
    } else if (type == wxEVT_LEFT_UP) {
        input.kind = HostInput::Kind::LeftUp;
        message = kMsgLButtonUp;
    } else if (type == wxEVT_LEFT_DCLICK) {
        input.kind = HostInput::Kind::LeftDoubleClick;
        message = kMsgLButtonDown;
    } else if (type == wxEVT_RIGHT_DOWN) {
        input.kind = HostInput::Kind::RightDown;
        message = kMsgRButtonDown;
    } else if (type == wxEVT_RIGHT_UP) {
        input.kind = HostInput::Kind::RightUp;
        message = 0;
    } else if (type == wxEVT_MOUSEWHEEL) {
        input.kind = HostInput::Kind::Wheel;
        input.delta = event.GetWheelRotation();
        message = kMsgMouseWheel;
    }
    if (GiveToOwner(input))
        return;
    if (message == kMsgMouseWheel) {
        WParam w = (input.keys & 0xFFFF) | (static_cast<WParam>(static_cast<std::uint16_t>(input.delta)) << 16);
        Send(message, w, PointParam(input.x, input.y));
    } else if (message != 0) {
        Send(message, input.keys, PointParam(input.x, input.y));
    }
    event.Skip(message == kMsgLButtonDown || message == kMsgMouseMove);
}

void ChartHostWindow::OnKeyDown(wxKeyEvent& event)
{
    HostInput input;
    input.kind = HostInput::Kind::KeyDown;
    input.key = KeyCode(event.GetKeyCode());
    input.keys = (event.ShiftDown() ? kMouseShift : 0u) | (event.ControlDown() ? kMouseControl : 0u);
    if (GiveToOwner(input))
        return;
    SetKeyDown(kVkControl, event.ControlDown());
    SetKeyDown(kVkShift, event.ShiftDown());
    Send(kMsgKeyDown, input.key, 1);
}

} // namespace tvplatform
