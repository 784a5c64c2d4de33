// The Gantt pane's context menus and tooltips: a right click selects what lies under it and
// opens the callout, task or Gantt menu; the tooltip describes the task under the pointer or
// the dependency line there.
#include "tasksheet/GanttVandrel.h"

#include "chartviews/ChartToolTip.h"
#include "document/ProjectDocument.h"
#include "grid/MyGridCtrl.h"
#include "records/ProjectRecords.h"
#include "tasksheet/GanttPaneMenus.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "viewstyles/TaskSheetViewStyle.h"

void CGanttVandrel::OnContextMenu(tvplatform::PointI point)
{
    if (!m_pOwner)
        return;
    CProjectTaskSheetView& view = *m_pOwner;
    ChartItemHandle subject = 0;
    tvplatform::PointI at = point;
    if (point.x == -1 && point.y == -1) {
        // From the keyboard: the current item's menu at its box's bottom-right corner; nothing
        // is selected anew.
        subject = m_currentItem;
        ChartRect box;
        if (subject && GetItemRect(-5, subject, box))
            at = {box.right, box.bottom};
    } else {
        // Add Callout places its callout where the menu was asked for.
        view.m_chartContextPoint = point;
        view.TakeFocusFromGanttPane();
        if (CMyGridCtrl* grid = view.GetGrid())
            grid->options.keysToOwner = false;
        ClearMarks();
        SBarHit hit;
        if (HitTestBarAt({point.x, point.y}, hit) >= 0) {
            m_clickedRow = hit.rowId;
            subject = ItemOfRow(hit.rowId);
            view.SelectGanttRow(hit.rowId, hit.cell, false, false);
        } else if (hit.item) {
            subject = hit.item;
            view.SelectChartItem(hit.item);
            m_pressPoint = {-1, -1};
            // Delete Link removes the callout's link whose pointer was hit.
            if (CTaskSheetViewStyle* style = view.GetTaskSheetViewStyle())
                style->SetContextCalloutLink(hit.itemPart, hit.item, view.GetDocument().GetRecords(), GetSafeHwnd());
        }
    }
    ShowMenu(ChooseMenu(subject), at);
}

int CGanttVandrel::ChooseMenu(ChartItemHandle subject) const
{
    if (!subject)
        return kMenuGanttChart;
    if (m_pOwner && m_pOwner->m_nCurrentRow < 0 && subject == m_currentItem && GetItemCategory(subject) == 2)
        return kMenuCallout;
    return kMenuGanttTask;
}

void CGanttVandrel::ShowMenu(int menu, tvplatform::PointI clientPoint)
{
    m_lastMenu = menu;
    m_lastMenuPoint = clientPoint;
    const auto& show = m_showMenu ? m_showMenu : m_pOwner ? m_pOwner->m_showGanttMenu : m_showMenu;
    if (!show)
        return;
    // No tooltip while the menu is open.
    m_menuOpen = true;
    show(menu, clientPoint);
    m_menuOpen = false;
}

bool CGanttVandrel::ShowItemContextMenu()
{
    if (!m_currentItem)
        return false;
    OnContextMenu({-1, -1});
    return true;
}

bool CGanttVandrel::OnToolTipNeedText(CChartToolTip& tip)
{
    int x = 0, y = 0;
    if (m_menuOpen || m_editing || !m_pOwner || !tvplatform::GetPointerPosition(GetSafeHwnd(), x, y))
        return false;
    CProjectDocument& document = m_pOwner->GetDocument();
    SBarHit hit;
    if (HitTestBarAt({x, y}, hit) >= 0) {
        // The tip stays while the pointer is on the bar, grown by 5.
        tip.SetTool(GetSafeHwnd(), {hit.rect.left - 5, hit.rect.top - 5, hit.rect.right + 5, hit.rect.bottom + 5},
                    hit.rowId);
        tip.GetTaskTypeText(document);
        tip.FormatTaskTip(document);
        return true;
    }
    TaskKey from = 0, to = 0;
    if (!m_pOwner->HitTestDependencyLine({x, y}, from, to))
        return false;
    // A line's tip stays within 10 pixels of where it appeared.
    tip.SetTool(GetSafeHwnd(), {x - 10, y - 10, x + 10, y + 10}, -1);
    std::string title;
    return FormatDependencyTooltip(tip, title, from, to, document);
}
