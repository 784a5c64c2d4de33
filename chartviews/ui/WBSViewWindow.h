#pragma once

#include "chartviews/ChartViewWindow.h"
#include "chartviews/ui/ChartViewWindowBase.h"
#include "document/CommandUpdate.h"

#include <memory>
#include <vector>

class CProjectDocument;
class CProjectWBSView;
class wxMenu;
struct SChartMenuEntry;
namespace tvplatform {
class CommandMenuIds;
}

// The on-screen window of a document's WBS chart: the chart window (control id 59648) on its
// host, with the view that fills it. Input, the chart's notifications, the editors' ends and
// the view's timer go to the view; the view's requests (slider, panes, dialogs, beep) come back
// here.
class CWBSViewWindow : public TChartViewWindow<IChartViewWindow>
{
public:
    CWBSViewWindow(wxWindow* parent, CProjectDocument& document, SChartViewFrameHooks hooks);
    ~CWBSViewWindow() override;

    CProjectWBSView& View() { return *m_view; }
    // Builds the chart once the window has its size (a chart laid out at no size shows no
    // boxes and a wrong zoom); at once when it has one already.
    void RequestInitialUpdate();

    // ---- IChartViewWindow (beyond the shared window's) ---------------------------------------
    void Beep() override;
    bool OpenTarget(const std::string& target) override;

private:
    bool OnInput(const tvplatform::HostInput& input);
    // Presses, keys and moves reach the view's tooltip before anything else.
    void RelayToToolTip(const tvplatform::HostInput& input);
    void OnOwnerNotify(const tvplatform::NotifyHeader& header, tvplatform::LParam record);
    void OnContextMenuEvent(wxContextMenuEvent& event);
    // Asks the view for its menu at a client point (or for the keyboard) and runs the choice.
    void ShowContextMenu(bool keyboard, int x, int y);
    // Appends the entries with their commands' states; the item ids go into the table.
    void FillMenu(wxMenu& menu, tvplatform::CommandMenuIds& ids, const std::vector<SChartMenuEntry>& entries);
    CCommandUpdate QueryCommand(int id);

    std::unique_ptr<CProjectWBSView> m_view;
};
