#include "views/chartview/ZEZadoView.h"

#include "document/ProjectDocument.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"
#include "views/chartview/IndicatorIcons.h"
#include "views/chartview/TrackerFeedback.h"

#include <vector>

namespace {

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
    std::vector<SIndicator> squares;
    for (ChartItemHandle item = m_chart.GetNextItem(5, 0); item; item = m_chart.GetNextItem(16, item)) {
        GetItemIndicators(item, squares);
        for (const SIndicator& square : squares) {
            if (!Meets(square.rect, clip))
                continue;
            if (const tvplatform::Bitmap* icon = IndicatorIcon(square.icon))
                dc.DrawBitmap(*icon, {square.rect.left, square.rect.top, square.rect.right, square.rect.bottom});
        }
    }
}
