#pragma once

#include "platform/ui/HostWindow.h"

#include <functional>
#include <string>

namespace tvplatform {

// The thin on-screen window of a chart control: a host of a chart window that passes mouse and
// keyboard input to its owner first and to the chart only what the owner leaves, and hands the
// chart's notifications to the owner.
class ChartHostWindow : public HostWindow
{
public:
    // Owner's notification handler: the header and the whole notification record.
    using NotifyHandler = std::function<void(const NotifyHeader&, LParam)>;

    ChartHostWindow(wxWindow* parent, wxWindowID id, std::uintptr_t chartId = 101,
                    const std::string& className = "ZEZadoChart");

    WindowHandle Chart() const { return Child(); }
    void SetNotifyHandler(NotifyHandler handler);
    void SyncFromChart() { SyncFromChild(); }

protected:
    // A chart takes a double click as a button press and has no use for the right button's
    // release.
    unsigned MouseMessage(HostInput::Kind kind) const override;
};

} // namespace tvplatform
