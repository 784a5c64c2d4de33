#pragma once

#include "platform/ui/ChartHostWindow.h"
#include "network/view/NetworkViewHost.h"
#include "views/ui/WBSViewWindow.h"

#include <memory>

class CProjectDocument;
class CProjectNetworkView;

// The on-screen window of a document's network chart or Kanban board: the chart window
// (control id 59648) on its host, with the view that fills it and draws over it. The chart's
// own scrolling keys and wheel work; the mouse makes boxes and lane headers hot. The view's
// requests (slider, panes, dialogs) come back here.
class CNetworkViewWindow : public tvplatform::ChartHostWindow, public INetworkViewWindow
{
public:
    static constexpr int kChartId = 59648;

    CNetworkViewWindow(wxWindow* parent, CProjectDocument& document, SChartViewFrameHooks hooks);
    ~CNetworkViewWindow() override;

    CProjectNetworkView& View() { return *m_view; }
    // Builds the chart once the window has its size; at once when it has one already.
    void RequestInitialUpdate();

    // ---- IChartViewWindow ----------------------------------------------------------------------
    int GetClientWidth() const override;
    int GetClientHeight() const override;
    int GetDpi() const override;
    void SyncFromChart() override;
    void SetFocus() override;
    void SetZoomSlider(int pageSize, int position) override;
    bool AskGotoText(bool networkLabel, std::string& text) override;
    bool RunZoomDialog(int& mode, int& percent) override;
    void RebuildTaskPane() override;
    void SelectTaskInPane(TaskKey key) override;
    void ShowTaskNotes(TaskKey key) override;
    bool RunTraceDialog(CTraceDlg& dialog) override;
    bool RunProgressBandsDialog(KanbanProgressBandsDlg& dialog) override;
    bool RunTextBandsDialog(KanbanTextBandsDlg& dialog) override;

private:
    void OnSizeForUpdate(wxSizeEvent& event);

    SChartViewFrameHooks m_hooks;
    std::unique_ptr<CProjectNetworkView> m_view;
    bool m_updatePending = false;
};
