/*
 * Decides which context menu fits a right click or a keyboard request, and passes back in at where
 * it opens. The subject is the current item for the keyboard, or what RememberContextCalloutLink
 * finds under the mouse; a subject other than the current item gives 0, no menu. Without a subject
 * the choice falls to the background menus.
 */
#include "chartviews/ProjectWBSView.h"

#include "chartviews/ChartMenus.h"
#include "chartviews/ChartViewWindow.h"
#include "document/ProjectDocument.h"
#include "viewstyles/WBSViewStyle.h"

#include <algorithm>

int CProjectWBSView::ChooseContextMenu(bool keyboard, ChartPoint point, ChartPoint& at)
{
    CWBSViewStyle* style = GetWBSStyle();
    if (!style)
        return 0;
    ChartItemHandle subject = 0;
    bool onLink = false;
    at = point;
    if (keyboard) {
        subject = m_currentItem;
        ChartRect bounds;
        if (subject && m_chart.GetItemRect(-1, subject, bounds)) {
            // The current box's top-right corner, kept inside the client area.
            at.x = std::clamp(bounds.right, 0, std::max(0, m_window.GetClientWidth() - 1));
            at.y = std::clamp(bounds.top, 0, std::max(0, m_window.GetClientHeight() - 1));
        } else {
            // An item whose rectangle the chart can't give still gets its own menu, just at this
            // fixed spot.
            at = {2, 2};
        }
    } else {
        onLink = RememberContextCalloutLink(point, &subject);
    }
    if (subject) {
        if (subject != m_currentItem)
            return 0;
        if (!m_chart.IsCalloutItem(subject))
            return kMenuChartBox;
        return onLink ? kMenuCalloutLink : kMenuCallout;
    }
    // Add Callout places its callout where the menu was asked for.
    m_contextPoint = at;
    const bool rootShown = style->GetShowProjectSummary(&m_document);
    // The insert-only menu needs both a row count of at most 1 and a hidden project summary.
    return m_document.GetRowCount() > 1 || rootShown ? kMenuChartBackground : kMenuChartInsertOnly;
}
