#include "views/chartview/ZEZadoView.h"

#include "document/ProjectDocument.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"
#include "styles/BaseViewStyle.h"
#include "views/chartview/IndicatorIcons.h"
#include "views/chartview/TrackerFeedback.h"

#include <vector>

namespace {

// How far a box's indicator icons may lie outside its display rectangle, in pixels.
constexpr int kIconReach = 80;

bool Meets(const ChartRect& a, const ChartRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

void CZEZadoView::PaintOverChart(tvplatform::DeviceContext& dc, const ChartRect& clip)
{
    // While the Organizer works on the document's styles the chart shows only itself.
    if (m_document.m_modalBusy)
        return;
    const int level = dc.Save();
    dc.IntersectClip({clip.left, clip.top, clip.right, clip.bottom});
    DrawIndicators(dc, clip);
    PaintViewMarks(dc, clip);
    dc.Restore(level);
    // A running drag's band lies over everything the view drew.
    DrawTrackerFeedback(m_chart.GetSafeHwnd(), dc);
}

void CZEZadoView::DrawIndicators(tvplatform::DeviceContext& dc, const ChartRect& clip)
{
    CBaseViewStyle* style = GetViewStyle();
    int hyperlinkOn = 0, notesOn = 0, constraintOn = 0, completedOn = 0;
    if (!style || !style->GetIndicatorFields(hyperlinkOn, notesOn, constraintOn, completedOn) ||
        m_chart.Send(CCM_GETZOOM) < 40)
        return;
    std::vector<SIndicator> squares;
    for (ChartItemHandle item = m_chart.GetNextItem(5, 0); item; item = m_chart.GetNextItem(16, item)) {
        // The icons stand on the box's top edge, at most four squares leftwards from its right
        // edge: a box whose reach misses the clip draws none.
        ChartRect bounds;
        if (!m_chart.GetItemRect(-1, item, bounds) ||
            !Meets({bounds.left - kIconReach, bounds.top - kIconReach, bounds.right + kIconReach, bounds.bottom}, clip))
            continue;
        GetItemIndicators(item, squares);
        for (const SIndicator& square : squares) {
            if (!Meets(square.rect, clip))
                continue;
            if (const tvplatform::Bitmap* icon = IndicatorIcon(square.icon))
                dc.DrawBitmap(*icon, {square.rect.left, square.rect.top, square.rect.right, square.rect.bottom});
        }
    }
}
