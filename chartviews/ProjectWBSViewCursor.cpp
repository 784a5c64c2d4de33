#include "chartviews/ProjectWBSView.h"

#include "document/ProjectDocument.h"
#include "platform/CursorNumbers.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "viewstyles/EdgeHitTest.h"
#include "viewstyles/WBSOutlineState.h"
#include "viewstyles/WBSViewStyle.h"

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
        m_document.Services().Ui().SetStatusText("Ready");
    }
    int cell = -1;
    const ChartItemHandle item = HitTest(point, cell);
    if (!item)
        return 0;
    const bool callout = m_chart.IsCalloutItem(item);
    ChartRect box;
    if (!callout && style->m_outlineSymbolPos != 0 && GetSummaryItemState(item) != 0 &&
        m_chart.GetItemRect(-5, item, box) && Contains(OutlineSymbolRect(style->m_outlineSymbolPos, box), point))
        return 0;
    ChartRect bounds;
    if (!m_chart.GetItemRect(-1, item, bounds))
        return 0;
    // A callout shows how a press there would move, resize or link it; a box its cell or the
    // edge that moves it.
    const int index = callout ? GetBoxResizeKind(item, point) : GetEdgeCursorIndex(bounds, point);
    if (index < 0 || !TV_CHECK_IN("ProjectWBSView", index <= 9))
        return 0;
    return kCursorTable[index];
}

int CProjectWBSView::GetEdgeCursorIndex(const ChartRect& bounds, ChartPoint point) const
{
    const int edge = HitTestRectEdge(bounds, point);
    if (edge <= 0)
        return edge;
    if (m_chart.GetLayoutMode() != 0)
        return 7;
    return EdgeCursorIndex(edge);
}
