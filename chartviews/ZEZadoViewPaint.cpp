#include "chartviews/ZEZadoView.h"

#include "chartviews/IndicatorIcons.h"
#include "chartviews/TrackerFeedback.h"
#include "document/ProjectDocument.h"
#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "styles/BaseViewStyle.h"

#include <algorithm>
#include <vector>

namespace {

// How far a box's indicator icons may lie outside its display rectangle, in pixels.
constexpr int kIconReach = 80;

bool Meets(const ChartRect& a, const ChartRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

void CZEZadoView::DisplayedItemsNear(const ChartRect& client, int reach, std::vector<ChartItemHandle>& out) const
{
    // The area in chart units, a unit wider on each side against rounding.
    ChartPoint first{client.left - reach, client.top - reach};
    ChartPoint last{client.right + reach, client.bottom + reach};
    m_chart.Send(CCM_CLIENTTOCHART, 0, &first);
    m_chart.Send(CCM_CLIENTTOCHART, 0, &last);
    ChartItemsNearRecord near;
    near.area = {std::min(first.x, last.x) - 1, std::min(first.y, last.y) - 1, std::max(first.x, last.x) + 1,
                 std::max(first.y, last.y) + 1};
    // The chart's own paint index answers; a table too short for the answer is grown once.
    out.resize(std::max<std::size_t>(out.capacity(), 256));
    for (int attempt = 0; attempt < 2; ++attempt) {
        near.capacity = static_cast<std::int32_t>(out.size());
        near.items = out.data();
        if (!m_chart.Send(CCM_GETITEMSNEAR, 0, &near)) {
            out.clear();
            return;
        }
        if (near.count <= near.capacity)
            break;
        out.resize(static_cast<std::size_t>(near.count));
    }
    out.resize(static_cast<std::size_t>(std::min(near.count, near.capacity)));
}

int CZEZadoView::HitTestIndicator(ChartPoint point, int& kind) const
{
    kind = 0;
    std::vector<SIndicator> squares;
    std::vector<ChartItemHandle> items;
    DisplayedItemsNear({point.x, point.y, point.x + 1, point.y + 1}, kIconReach, items);
    for (ChartItemHandle item : items) {
        GetItemIndicators(item, squares);
        for (const SIndicator& square : squares) {
            if (point.x >= square.rect.left && point.x < square.rect.right && point.y >= square.rect.top &&
                point.y < square.rect.bottom) {
                kind = square.kind;
                return RowOfItem(item);
            }
        }
    }
    return -1;
}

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
    std::vector<ChartItemHandle> items;
    DisplayedItemsNear(clip, kIconReach, items);
    for (ChartItemHandle item : items) {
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
