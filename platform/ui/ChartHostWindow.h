#pragma once

#include "platform/core/Window.h"
#include "platform/graphics/Bitmap.h"

#include <wx/window.h>

#include <functional>
#include <string>

namespace tvplatform {

// Mouse and keyboard input as the host hands it to its owner: client pixels, key flags
// (kMouseShift, kMouseControl), the wheel delta (positive: away from the user) and key codes
// (kVk...).
struct HostInput
{
    enum class Kind { LeftDown, LeftUp, LeftDoubleClick, RightDown, RightUp, Move, Wheel, KeyDown };
    Kind kind = Kind::Move;
    int x = 0;
    int y = 0;
    unsigned keys = 0;
    int delta = 0;
    unsigned key = 0;
};

// The thin on-screen window of a chart control: it creates the chart window (a window of our
// own dispatch) as the child of a window of its own, shows what the chart paints, keeps the
// scroll bars in step with the chart's, passes mouse and keyboard input to its owner first and
// to the chart only what the owner leaves, and hands the chart's notifications to the owner.
class ChartHostWindow : public wxWindow
{
public:
    // Owner's input handler: true when it used the input.
    using InputHandler = std::function<bool(const HostInput&)>;
    // Owner's notification handler: the header and the whole notification record.
    using NotifyHandler = std::function<void(const NotifyHeader&, LParam)>;

    ChartHostWindow(wxWindow* parent, wxWindowID id, std::uintptr_t chartId = 101,
                    const std::string& className = "ZEZadoChart");
    ~ChartHostWindow() override;

    WindowHandle Chart() const { return m_chart; }
    LResult Send(unsigned message, WParam wParam = 0, LParam lParam = 0);
    void SetInputHandler(InputHandler handler) { m_input = std::move(handler); }
    void SetNotifyHandler(NotifyHandler handler) { m_notify = std::move(handler); }
    // Takes the chart's scroll bars and invalidation after the owner sent it messages.
    void SyncFromChart();

private:
    static LResult HostProcedure(WindowHandle window, unsigned message, WParam wParam, LParam lParam);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    bool GiveToOwner(const HostInput& input);

    WindowHandle m_self = 0;
    WindowHandle m_chart = 0;
    Bitmap m_frame;  // what the chart painted, copied to the window
    InputHandler m_input;
    NotifyHandler m_notify;
};

} // namespace tvplatform
