// The task sheet window's part of editing: the Delete Task and Go To dialogs and the context menus.
#include "tasksheet/ui/TaskSheetViewWindow.h"

#include "chartviews/ui/ChartDialogs.h"
#include "document/CommandUpdate.h"
#include "platform/ui/CommandMenuIds.h"
#include "platform/ui/GridHostWindow.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "platform/ui/ChartHostWindow.h"
#include "tasksheet/GanttPaneMenus.h"
#include "tasksheet/TaskSheetMenus.h"

#include <wx/menu.h>

bool CTaskSheetViewWindow::RunConfirmDeleteDialog(CConfirmDeleteDlg& state)
{
    return ::RunConfirmDeleteDialog(this, state);
}

bool CTaskSheetViewWindow::RunGotoDialog(bool activityLabel, std::string& text)
{
    return ::RunGotoDialog(this, activityLabel, text);
}

namespace {

// The entries of a menu table; each command's state comes from `query` (a command nothing
// answers stays greyed).
void FillMenu(wxMenu& menu, tvplatform::CommandMenuIds& ids, const std::vector<SChartMenuEntry>& entries,
              const std::function<CCommandUpdate(int)>& query)
{
    for (const SChartMenuEntry& entry : entries) {
        if (!entry.text) {
            menu.AppendSeparator();
        } else if (entry.id == 0) {
            auto* sub = new wxMenu;  // owned by the menu it is appended to
            FillMenu(*sub, ids, entry.entries, query);
            menu.AppendSubMenu(sub, wxString::FromUTF8(entry.text));
        } else {
            const CCommandUpdate update = query(entry.id);
            wxMenuItem* item = ids.Append(menu, entry.id, wxString::FromUTF8(entry.text), update.m_checked);
            item->Enable(update.m_enabled);
            if (update.m_checked)
                item->Check(true);
        }
    }
}

} // namespace

void CTaskSheetViewWindow::ShowContextMenu(bool keyboard, int x, int y)
{
    // From the keyboard the chart pane's current item has its own menu.
    if (keyboard && m_view->m_pGanttPane && m_view->m_pGanttPane->ShowItemContextMenu())
        return;
    const CProjectTaskSheetView::SSheetContextMenu choice = m_view->ChooseContextMenu(keyboard, {x, y});
    m_host->SyncFromChild();
    const std::vector<SChartMenuEntry>* entries = TaskSheetMenuEntries(choice.menu);
    if (!entries)
        return;
    const bool heading = choice.menu != kMenuSheetSummary;
    std::function<CCommandUpdate(int)> query = [&](int id) {
        CCommandUpdate update(id);
        if (heading) {
            bool enabled = false;
            m_view->QueryHeaderMenuCommand(id, choice.cell, enabled);
            update.Enable(enabled);
        } else if (m_queryCommand) {
            update = m_queryCommand(id);
        } else if (!m_view->OnUpdateCommand(update)) {
            update.Enable(false);
        }
        return update;
    };
    wxMenu menu;
    tvplatform::CommandMenuIds ids;
    FillMenu(menu, ids, *entries, query);
    // The heading menus open at the pointer, the sheet's menu at the point of the request.
    // The menu is the window's, as its other menus are; the point is the grid's.
    const wxPoint at = heading ? wxDefaultPosition : m_host->GetPosition() + wxPoint(choice.at.x, choice.at.y);
    const int chosen = ids.CommandOf(GetPopupMenuSelectionFromUser(menu, at));
    if (chosen == wxID_NONE || chosen <= 0)
        return;
    if (heading)
        m_view->RunHeaderMenuCommand(chosen, choice.cell);
    else if (m_runCommand)
        m_runCommand(chosen);
    else
        m_view->OnCommand(chosen);
    m_host->SyncFromChild();
}

void CTaskSheetViewWindow::ShowGanttPaneMenu(int menu, tvplatform::PointI point)
{
    const std::vector<SChartMenuEntry>* entries = GanttPaneMenuEntries(menu);
    if (!entries || !m_chartHost)
        return;
    std::function<CCommandUpdate(int)> query = [&](int id) {
        CCommandUpdate update(id);
        if (m_queryCommand)
            update = m_queryCommand(id);
        else if (!m_view->OnUpdateCommand(update))
            update.Enable(false);
        return update;
    };
    wxMenu popup;
    tvplatform::CommandMenuIds ids;
    FillMenu(popup, ids, *entries, query);
    // The menu is the pane's host's, at the pane's client point.
    const int chosen = ids.CommandOf(m_chartHost->GetPopupMenuSelectionFromUser(popup, wxPoint(point.x, point.y)));
    if (chosen == wxID_NONE || chosen <= 0)
        return;
    if (m_runCommand)
        m_runCommand(chosen);
    else
        m_view->OnCommand(chosen);
    m_host->SyncFromChild();
}
