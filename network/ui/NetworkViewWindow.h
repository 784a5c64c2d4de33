#pragma once

#include "chartviews/ui/ChartViewWindowBase.h"
#include "network/NetworkViewHost.h"

#include <memory>

class CProjectDocument;
class CProjectNetworkView;

// The on-screen window of a document's network chart or Kanban board: the chart window
// (control id 59648) on its host, with the view that fills it and draws over it. The chart's
// own scrolling keys and wheel work; the mouse makes boxes and lane headers hot, presses, F2,
// Tab and typing go to the view. The view's requests (slider, panes, dialogs) come back here.
class CNetworkViewWindow : public TChartViewWindow<INetworkViewWindow>
{
public:
    CNetworkViewWindow(wxWindow* parent, CProjectDocument& document, SChartViewFrameHooks hooks);
    ~CNetworkViewWindow() override;

    CProjectNetworkView& View() { return *m_view; }
    // Builds the chart once the window has its size; at once when it has one already.
    void RequestInitialUpdate();

    // ---- INetworkViewWindow (beyond the shared window's) --------------------------------------
    bool RunTraceDialog(CTraceDlg& dialog) override;
    bool RunTimebandDialog(CTimebandDlg& dialog) override;
    bool RunProgressBandsDialog(KanbanProgressBandsDlg& dialog) override;
    bool RunTextBandsDialog(KanbanTextBandsDlg& dialog) override;

private:
    bool OnInput(const tvplatform::HostInput& input);

    std::unique_ptr<CProjectNetworkView> m_view;
};
