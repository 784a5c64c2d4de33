/*
 * Adapts the general host window to a chart: the owner's notification handler needs no result, and
 * two mouse inputs map to other messages than in the base class.
 */
#include "platform/ui/ChartHostWindow.h"

namespace tvplatform {

ChartHostWindow::ChartHostWindow(wxWindow* parent, wxWindowID id, std::uintptr_t chartId, const std::string& className)
    : HostWindow(parent, id, chartId, className)
{
}

void ChartHostWindow::SetNotifyHandler(NotifyHandler handler)
{
    // An empty handler is passed on as none, since calling a wrapped empty std::function would
    // throw.
    if (!handler) {
        SetOwnerNotifyHandler(nullptr);
        return;
    }
    SetOwnerNotifyHandler([handler = std::move(handler)](const NotifyHeader& header, LParam record) {
        handler(header, record);
        return LResult(0);
    });
}

unsigned ChartHostWindow::MouseMessage(HostInput::Kind kind) const
{
    switch (kind) {
    case HostInput::Kind::LeftDoubleClick: return kMsgLButtonDown;
    // With 0 the base class sends the chart no button message.
    case HostInput::Kind::RightUp: return 0;
    default: return HostWindow::MouseMessage(kind);
    }
}

} // namespace tvplatform
