#include "chartctl/TreeChartPaintIndex.h"

#include "chartctl/TreeChartWnd.h"

namespace vandrel {

CTreeChartPaintIndex::SStamp CTreeChartPaintIndex::StampOf(const CTreeChartWnd& wnd, unsigned generation)
{
    SStamp stamp;
    stamp.generation = generation;
    stamp.boxes = wnd.m_boxCount;
    stamp.bars = wnd.m_bars.size();
    stamp.links = wnd.m_links.size();
    stamp.extent = wnd.m_extent;
    stamp.unitsPerInch = wnd.m_styles.m_unitsPerInch;
    stamp.layoutMode = wnd.m_layoutMode;
    return stamp;
}

void CTreeChartPaintIndex::Refresh(CTreeChartWnd& wnd, unsigned generation)
{
    SStamp stamp = StampOf(wnd, generation);
    if (m_valid && stamp == m_stamp)
        return;
    m_displayed = wnd.DisplayedItems();
    m_callouts.clear();
    if (wnd.m_root)
        for (CTreeItem* item = wnd.m_root->m_firstChild; item; item = item->m_next)
            if (item->m_poscategory > 0)
                m_callouts.push_back(item);
    m_boxes.Clear();
    m_connectors.Clear();
    for (size_t i = 0; i < m_displayed.size(); ++i) {
        const CTreeItem* item = m_displayed[i];
        if (item->m_poscategory > 0)
            continue;
        m_boxes.Add(item->m_boundsRect, static_cast<int>(i));
        if (wnd.m_layoutMode == 0) {
            tvplatform::RectI connectors = item->ConnectorArea();
            if (!connectors.IsEmpty())
                m_connectors.Add(connectors, static_cast<int>(i));
        }
    }
    m_boxes.Finish();
    m_connectors.Finish();
    m_bars.Clear();
    m_anyBeneath = m_anyAbove = false;
    for (size_t i = 0; i < wnd.m_bars.size(); ++i) {
        const CSimpleBar& bar = *wnd.m_bars[i];
        (bar.m_index < 0 ? m_anyBeneath : m_anyAbove) = true;
        m_bars.Add(bar.m_rect, static_cast<int>(i));
    }
    m_bars.Finish();
    m_links.Clear();
    for (size_t i = 0; i < wnd.m_links.size(); ++i) {
        const CLink& link = *wnd.m_links[i];
        if ((link.m_first && link.m_first->m_poscategory > 0) || (link.m_second && link.m_second->m_poscategory > 0))
            continue;
        m_links.Add(link.PaintBounds(stamp.unitsPerInch), static_cast<int>(i));
    }
    m_links.Finish();
    m_stamp = stamp;
    m_valid = true;
    ++m_builds;
}

void CTreeChartPaintIndex::ItemsAt(const std::vector<int>& positions, std::vector<CTreeItem*>& items) const
{
    items.clear();
    items.reserve(positions.size());
    for (int position : positions)
        items.push_back(m_displayed[static_cast<size_t>(position)]);
}

void CTreeChartPaintIndex::BoxesNear(const tvplatform::RectI& area, int reach, std::vector<CTreeItem*>& items) const
{
    m_boxes.Find(area, reach, m_found);
    ItemsAt(m_found, items);
}

void CTreeChartPaintIndex::ConnectorsNear(const tvplatform::RectI& area, std::vector<CTreeItem*>& items) const
{
    m_connectors.Find(area, 0, m_found);
    ItemsAt(m_found, items);
}

void CTreeChartPaintIndex::BarsNear(const tvplatform::RectI& area, int reach, std::vector<int>& bars) const
{
    m_bars.Find(area, reach, bars);
}

void CTreeChartPaintIndex::LinksNear(const tvplatform::RectI& area, std::vector<int>& links) const
{
    m_links.Find(area, 0, links);
}

} // namespace vandrel
