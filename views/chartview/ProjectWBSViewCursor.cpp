#include "views/chartview/ProjectWBSView.h"

#include "document/ProjectDocument.h"
#include "platform/core/CursorNumbers.h"
#include "platform/core/UiServices.h"
#include "views/EdgeHitTest.h"
#include "views/WBSOutlineState.h"
#include "views/WBSViewStyle.h"

namespace {

// The view's table of cursors by index, as cursor numbers.
constexpr int kCursorTable[10] = {
    310,                          // 0 inside a box
    tvplatform::kCursorSizeWE,    // 1
    tvplatform::kCursorSizeNS,    // 2
    tvplatform::kCursorSizeNESW,  // 3
    tvplatform::kCursorSizeNWSE,  // 4
    318,                          // 5
    tvplatform::kCursorHand,      // 6 an indicator
    tvplatform::kCursorSizeAll,   // 7
    tvplatform::kCursorWait,      // 8
    315,                          // 9
};

bool Contains(const ChartRect& r, ChartPoint p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

int CProjectWBSView::CursorAt(ChartPoint point)
{
    CWBSViewStyle* style = GetWBSStyle();
    // While the Organizer works on the document the chart keeps its own cursor.
    if (!style || m_document.m_modalBusy)
        return 0;
    int hyperlinkOn = 0, notesOn = 0, constraintOn = 0, completedOn = 0;
    if (style->GetIndicatorFields(hyperlinkOn, notesOn, constraintOn, completedOn)) {
        int kind = 0;
        const int row = HitTestIndicator(point, kind);
        if (row >= 0) {
            HandleIndicator(row, kind, false);
            return kCursorTable[6];
        }
        tvplatform::UiServices().SetStatusText("Ready");
    }
    int cell = -1;
    const ChartItemHandle item = HitTest(point, cell);
    // Callouts choose their cursors where they are moved and resized.
    if (!item || m_chart.IsCalloutItem(item))
        return 0;
    ChartRect box;
    if (style->m_outlineSymbolPos != 0 && GetSummaryItemState(item) != 0 && m_chart.GetItemRect(-5, item, box) &&
        Contains(OutlineSymbolRect(style->m_outlineSymbolPos, box), point))
        return 0;
    ChartRect bounds;
    if (!m_chart.GetItemRect(-1, item, bounds))
        return 0;
    // A box's inside shows the cell cursor; its edges keep the chart's until a box can be
    // moved by them.
    return HitTestRectEdge(bounds, point) == 0 ? kCursorTable[0] : 0;
}
