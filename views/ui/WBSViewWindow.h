#pragma once

#include "document/CommandUpdate.h"
#include "platform/ui/ChartHostWindow.h"
#include "views/chartview/ChartViewWindow.h"

#include <wx/timer.h>

#include <functional>
#include <memory>
#include <vector>

class CProjectDocument;
class CProjectWBSView;
class wxMenu;
struct SChartMenuEntry;

// What the frame around a chart view lends it: the Tasks and Notes panes and the status bar's
// zoom slider, which live above this layer. Missing hooks do nothing.
struct SChartViewFrameHooks
{
    std::function<void()> rebuildTaskPane;
    std::function<void(TaskKey)> selectTaskInPane;
    std::function<void(TaskKey)> showTaskNotes;
    std::function<void(int pageSize, int position)> setZoomSlider;
    // The program's command routing, for the context menus: the state of a command and running
    // one. Without them the view alone answers.
    std::function<CCommandUpdate(int id)> queryCommand;
    std::function<void(int id)> runCommand;
};

// The on-screen window of a document's WBS chart: the chart window (control id 59648) on its
// host, with the view that fills it. Input, the chart's notifications, the editors' ends and
// the view's timer go to the view; the view's requests (slider, panes, dialogs, beep) come back
// here.
class CWBSViewWindow : public tvplatform::ChartHostWindow, public IChartViewWindow
{
public:
    static constexpr int kChartId = 59648;

    CWBSViewWindow(wxWindow* parent, CProjectDocument& document, SChartViewFrameHooks hooks);
    ~CWBSViewWindow() override;

    CProjectWBSView& View() { return *m_view; }
    // Builds the chart once the window has its size (a chart laid out at no size shows no
    // boxes and a wrong zoom); at once when it has one already.
    void RequestInitialUpdate();

    // ---- IChartViewWindow ----------------------------------------------------------------------
    int GetClientWidth() const override;
    int GetClientHeight() const override;
    int GetDpi() const override;
    void SyncFromChart() override;
    void SetFocus() override;
    void SetZoomSlider(int pageSize, int position) override;
    void Beep() override;
    void StartTimer(int id, int milliseconds) override;
    void KillTimer(int id) override;
    int GetDoubleClickTime() const override;
    bool AskGotoText(bool networkLabel, std::string& text) override;
    bool RunZoomDialog(int& mode, int& percent) override;
    void RebuildTaskPane() override;
    void SelectTaskInPane(TaskKey key) override;
    void ShowTaskNotes(TaskKey key) override;
    bool OpenTarget(const std::string& target) override;

private:
    bool OnInput(const tvplatform::HostInput& input);
    // Presses, keys and moves reach the view's tooltip before anything else.
    void RelayToToolTip(const tvplatform::HostInput& input);
    void OnOwnerNotify(const tvplatform::NotifyHeader& header, tvplatform::LParam record);
    void OnClickTimer(wxTimerEvent& event);
    void OnContextMenuEvent(wxContextMenuEvent& event);
    // Asks the view for its menu at a client point (or for the keyboard) and runs the choice.
    void ShowContextMenu(bool keyboard, int x, int y);
    void FillMenu(wxMenu& menu, const std::vector<SChartMenuEntry>& entries);
    CCommandUpdate QueryCommand(int id);
    void OnSizeForUpdate(wxSizeEvent& event);

    SChartViewFrameHooks m_hooks;
    wxTimer m_clickTimer;
    std::unique_ptr<CProjectWBSView> m_view;
    bool m_updatePending = false;
};
