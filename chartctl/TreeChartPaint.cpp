/*
 * Paints the chart into a device context in a fixed order of layers, so that later layers cover
 * earlier ones. DrawIntoContext picks the plain GDI path when printing a chart without ordinary
 * boxes below the root, else the layered path with smoothed drawing. Both paths create and measure
 * the fonts, draw the lower callouts, the boxes in passes and the upper callouts, then release the
 * fonts. The offsets dx and dy are added to chart coordinates to reach the coordinates of the area
 * being repainted. With the paint index on, the layered path draws from objects near that area;
 * otherwise it goes through the whole chart.
 */
#include "chartctl/Callout.h"
#include "chartctl/TreeChartWnd.h"

#include <algorithm>
#include <climits>

namespace vandrel {

using tvplatform::Graphics;
using tvplatform::MulDiv;

namespace {

// One group of anti-aliased drawing: the context saved, switched to device units, a graphics
// object made over it for the group, and everything restored afterwards.
template <typename Draw>
void PlusStep(CTreeChartWnd& wnd, DeviceContext& dc, Draw draw)
{
    // Pairs with the Restore below: EnterDeviceUnits replaces the map mode and window origin, and
    // the plain GDI layers drawn between groups need the old ones back.
    dc.Save();
    wnd.EnterDeviceUnits(dc);
    {
        Graphics g(dc);
        draw(g);
    }
    // The inner block has already ended the life of the graphics object, so it is destroyed while
    // the context still has the mapping it was made with.
    dc.Restore();
}

// The rectangle is in chart units and the area in the context's units, so the paint offset is
// applied to the rectangle before the two are compared.
bool Meets(const RectI& r, int dx, int dy, const RectI& area)
{
    return tvplatform::RectsMeet(r.Offsetted(dx, dy), area);
}

} // namespace

// An index outside the list, such as a negative one, gives null, and DrawCalloutLayer hands that
// null on to DrawCallout. The picture stays owned by m_pictures.
const tvplatform::Bitmap* CTreeChartWnd::PictureAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_pictures.size()))
        return nullptr;
    return m_pictures[static_cast<size_t>(index)].get();
}

// Switches the context to one unit per pixel and leaves the former scale in m_styles, as numerator
// and denominator for each axis. With a window extent of 1440 and a viewport extent of 96, an
// origin of 2880 becomes 192 and the scale is kept as 96 over 1440. The caller must save and
// restore the context, as PlusStep does.
void CTreeChartWnd::EnterDeviceUnits(DeviceContext& dc)
{
    // In these modes neither the context nor the four zoom values are touched.
    if (m_styles.m_printing || m_styles.m_separateOutput || m_styles.m_noReference)
        return;
    // The mapping is already one to one. The factors are still set, since those left by an earlier
    // context with another scale would otherwise stay in force.
    if (dc.GetMapMode() == tvplatform::MapMode::Text) {
        m_styles.m_zoomDenX = m_styles.m_zoomDenY = m_styles.m_zoomNumX = m_styles.m_zoomNumY = 1;
        return;
    }
    // The extents and the origin are read before the map mode changes, because the scale to be
    // noted is that of the old mapping.
    tvplatform::SizeI viewport = dc.ViewportExt(), window = dc.WindowExt();
    PointI origin = dc.WindowOrg();
    dc.SetMapMode(tvplatform::MapMode::Text);
    dc.SetWindowOrg(MulDiv(origin.x, viewport.cx, window.cx), MulDiv(origin.y, viewport.cy, window.cy));
    m_styles.m_zoomDenX = window.cx;
    m_styles.m_zoomDenY = window.cy;
    m_styles.m_zoomNumX = viewport.cx;
    m_styles.m_zoomNumY = viewport.cy;
}

void CTreeChartWnd::DrawIntoContext(DeviceContext& dc, const RectI& rect, int dx, int dy, bool screen)
{
    if (!m_root)
        return;
    m_styles.BeginOutput(dc);
    if (dc.IsPrinting()) {
        bool boxes = false;
        // The walk starts at the root's first child, so the root's own category does not count,
        // and it stops at the first box found. When printing, a chart with nothing but callouts
        // below the root takes the simple path.
        for (CTreeItem* item = m_root->m_firstChild; item && !boxes; item = item->NextPreOrder())
            boxes = item->m_poscategory <= 0;
        if (!boxes) {
            SimpleGdiOutput(dc, rect, dx, dy);
            return;
        }
    }
    GdiPlusOutput(dc, rect, dx, dy, screen);
}

// Draws a frame around the chart's extent and the page borders inside it. In p, entries 0 and 1
// are the distances to the first inner border across and down, and entries 2 and 3 the steps after
// it. With an extent from 0 to 250, a first distance of 100 and a step of 90, vertical lines stand
// at 0, 100, 190 and 250.
void CTreeChartWnd::DrawPageBreaks(DeviceContext& dc, const RectI& rect, int dx, int dy)
{
    if (m_breakPenStyle == 5)
        return;
    int p[6];
    PageSizesInUnits(p);
    RectI e = m_extent.Offsetted(dx, dy);
    // The extent is widened by one unit so that the frame's own lines, which lie exactly on its
    // edges, stay within the clip.
    RectI clip = tvplatform::IntersectRects(rect, e.Inflated(1, 1));
    if (clip.IsEmpty())
        return;
    dc.SelectPen(tvplatform::PenSpec{m_breakPenStyle, m_breakPenWidth, m_styles.m_colors.ResolveColor(m_breakColor, true),
                                     m_breakPenWidth > 1});
    dc.SetBkTransparent(true);
    auto vertical = [&](int x) {
        // Both ends are inclusive, so a line lying exactly on the clip's edge is still drawn.
        if (x < clip.left || x > clip.right)
            return;
        dc.MoveTo(x, clip.top);
        dc.LineTo(x, clip.bottom);
    };
    auto horizontal = [&](int y) {
        if (y < clip.top || y > clip.bottom)
            return;
        dc.MoveTo(clip.left, y);
        dc.LineTo(clip.right, y);
    };
    vertical(e.left);
    vertical(e.right);
    horizontal(e.top);
    horizontal(e.bottom);
    // The step must be positive or the loop would not end, and a positive first distance keeps the
    // first inner line off the frame.
    if (p[0] > 0 && p[2] > 0)
        for (int x = e.left + p[0]; x < e.right; x += p[2])
            vertical(x);
    if (p[1] > 0 && p[3] > 0)
        for (int y = e.top + p[1]; y < e.bottom; y += p[3])
            horizontal(y);
}

// The layers are numbered in the order they are drawn, and that order decides what covers what.
// Smoothed layers go through PlusStep and the others draw on the context directly, so the two
// kinds can alternate without sharing a mapping.
void CTreeChartWnd::GdiPlusOutput(DeviceContext& dc, const RectI& rect, int dx, int dy, bool screen)
{
    // Kept as a member because DrawCalloutLayer compares it with the small-font flag to learn
    // whether the fonts now in place suit the callouts.
    m_fontsSmaller = m_smallFont || m_zoom < 100;
    m_styles.CreateFonts(m_fontsSmaller);
    m_styles.MeasureFonts(dc);
    // A box's outline and shadow reach at most two inches beyond its bounds: a box farther than
    // that from the area being repainted is skipped before its outline is measured.
    const int outlineReach = static_cast<int>(std::min<long long>(2LL * std::max(m_styles.m_unitsPerInch, 1), INT_MAX / 4));
    // Bar markers reach a twelfth of an inch beyond a bar, smoothed edges a little more.
    const int markerReach = std::max(m_styles.m_unitsPerInch, 1) / 8 + 8;
    // What each layer walks: with the paint index only what lies near the area, else everything;
    // either way every layer applies its own test below, so the picture is the same.
    std::vector<CTreeItem*> nearOutlines, nearConnectors;
    std::vector<int> nearBars, nearLinks;
    if (m_paintIndexOn) {
        m_paintIndex.Refresh(*this, m_layoutGeneration);
        // The area in chart units; a hostile offset of INT_MIN has no negation and is held at INT_MAX.
        const auto negated = [](int v) { return v == INT_MIN ? INT_MAX : -v; };
        // Taking the offset away turns the area into chart units, in which the index files its
        // entries. With dx at -500, a left edge of 0 in the context is 500 in the chart.
        const RectI area = rect.Offsetted(negated(dx), negated(dy));
        m_paintIndex.BoxesNear(area, outlineReach, nearOutlines);
        // In other layout modes the index files no connectors and layer 10 draws none, so the list
        // may stay empty.
        if (m_layoutMode == 0)
            m_paintIndex.ConnectorsNear(area, nearConnectors);
        m_paintIndex.BarsNear(area, markerReach, nearBars);
        m_paintIndex.LinksNear(area, nearLinks);
    } else {
        nearOutlines = DisplayedItems();
        nearConnectors = nearOutlines;
        for (size_t i = 0; i < m_bars.size(); ++i)
            nearBars.push_back(static_cast<int>(i));
        for (size_t i = 0; i < m_links.size(); ++i)
            nearLinks.push_back(static_cast<int>(i));
    }
    // Two sets of boxes are in use. This one holds boxes whose own bounds meet the area, for
    // fills, cells, texts, marks and outlines. The shadows go through the wider nearOutlines,
    // since a shadow can reach into the area when its box does not.
    std::vector<CTreeItem*> boxes;
    for (CTreeItem* item : nearOutlines)
        if (item->m_poscategory <= 0 && Meets(item->m_boundsRect, dx, dy, rect))
            boxes.push_back(item);
    bool grid = GridItemActive() && m_gridItem.m_poscategory <= 5;
    // The background grid holds a row per lane, thousands in a large network: with the index
    // only the rows near the area are drawn (within the same reach as the boxes' outlines).
    const auto clamped = [](long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); };
    // The sums are made in long long and then clamped, so an area close to the ends of the int
    // range cannot overflow.
    const CGrid::DrawnRows gridBand{clamped(static_cast<long long>(rect.top) - outlineReach),
                                    clamped(static_cast<long long>(rect.bottom) + outlineReach)};
    const CGrid::DrawnRows* nearGridRows = m_paintIndexOn ? &gridBand : nullptr;

    // 1. The network's background grid; on the screen it reaches the view's right edge for the
    // duration of the paint.
    std::vector<int> savedWidths;
    // The last column takes up the whole gap. If the grid ends at 700 after the offset and the
    // view at 1000, the column grows by 300. A non-empty savedWidths later tells that the widths
    // must be put back.
    if (grid && screen && !m_gridItem.m_columnWidths.empty() && m_gridItem.m_boxRect.right + dx < m_viewRect.right) {
        savedWidths = m_gridItem.m_columnWidths;
        m_gridItem.m_columnWidths.back() += m_viewRect.right - (m_gridItem.m_boxRect.right + dx);
        m_gridItem.UpdateRectangles(m_styles);
    }
    if (grid) {
        m_gridItem.DrawFillGdi(dc, m_styles, dx, dy, nearGridRows);
        // For categories 4 and 5 the grid's text is drawn here, below everything else. For 3 and
        // less it waits for layer 11 and is drawn with the box texts.
        if (m_gridItem.m_poscategory >= 4)
            for (int font = 0; font < m_styles.FontCount(); ++font)
                m_gridItem.DrawCellTextGdi(dc, m_styles, font, dx, dy, nearGridRows);
    }
    // 2-4. Regions, page breaks and the background lines below the boxes.
    for (const auto& region : m_backgroundRegions)
        region->DrawGdi(dc, dx, m_styles, rect);
    if (screen || m_showPageBreaks)
        DrawPageBreaks(dc, rect, dx, dy);
    for (const auto& line : m_backgroundLines)
        if (!(line->m_flags & CBackgroundLine::kAboveBoxes))
            line->DrawGdi(dc, dx, dy, m_styles, rect);
    // 5. Callouts below the boxes.
    DrawCalloutLayer(dc, rect, dx, dy, false, screen);
    // 6. Shadows.
    PlusStep(*this, dc, [&](Graphics& g) {
        for (CTreeItem* item : nearOutlines)
            if (item->m_poscategory <= 0 && Meets(item->m_boundsRect.Inflated(outlineReach, outlineReach), dx, dy, rect) &&
                Meets(item->BoundsWithOutline(m_styles), dx, dy, rect))
                item->DrawShadowGdiPlus(g, m_styles, dx, dy);
    });
    // 7. Bars beneath the boxes.
    auto drawBars = [&](bool beneath) {
        // Learns first whether there is a bar on this side at all, which spares the saved context
        // and the graphics object when there is none. The index keeps the two counts, so it needs
        // no walk over the bars.
        bool any = false;
        if (m_paintIndexOn)
            any = beneath ? m_paintIndex.AnyBarBeneath() : m_paintIndex.AnyBarAbove();
        else
            for (const auto& bar : m_bars)
                any = any || ((bar->m_index < 0) == beneath);
        if (!any)
            return;
        PlusStep(*this, dc, [&](Graphics& g) {
            // The list holds positions in m_bars in rising order, so overlapping bars cover each
            // other the same way with and without the index.
            for (int i : nearBars) {
                const CSimpleBar& bar = *m_bars[static_cast<size_t>(i)];
                if ((bar.m_index < 0) == beneath)
                    bar.DrawGdiPlus(g, dx, dy, m_styles, rect);
            }
        });
    };
    drawBars(true);
    // 8. Links (the pointers of callouts are drawn with their callouts).
    std::vector<const CLink*> links;
    for (int i : nearLinks) {
        const CLink* link = m_links[static_cast<size_t>(i)].get();
        if (!IsCallout(link->m_first) && !IsCallout(link->m_second) && Meets(link->PaintBounds(m_styles.m_unitsPerInch), dx, dy, rect))
            links.push_back(link);
    }
    const tvplatform::Font* linkFont =
        m_linkFont >= 0 && !links.empty() ? m_styles.FontAt(m_linkFont).GdiFont() : nullptr;
    // When the chart has bars, each link is drawn with its text in one GDI call. Without bars the
    // lines are smoothed first and the texts follow in GDI, after PlusStep has restored the
    // context. An empty list takes this branch too, so no graphics object is made for nothing.
    if (links.empty() || !m_bars.empty()) {
        const tvplatform::Font* previous = linkFont ? dc.SelectFont(linkFont) : nullptr;
        for (const CLink* link : links)
            link->DrawGdi(dc, dx, dy, m_styles);
        if (linkFont)
            dc.SelectFont(previous);
    } else {
        PlusStep(*this, dc, [&](Graphics& g) {
            for (const CLink* link : links)
                if (link->m_line.m_style != 5)
                    link->DrawGdiPlus(g, dx, dy, m_styles);
        });
        const tvplatform::Font* previous = linkFont ? dc.SelectFont(linkFont) : nullptr;
        for (const CLink* link : links)
            link->DrawTextsGdi(dc, dx, dy, m_styles);
        if (linkFont)
            dc.SelectFont(previous);
    }
    // 9. Bars above the links.
    drawBars(false);
    // 10. Connectors, fills and cells.
    PlusStep(*this, dc, [&](Graphics& g) {
        if (m_layoutMode == 0)
            for (CTreeItem* item : nearConnectors)
                if (item->m_poscategory <= 0 && Meets(item->ConnectorArea(), dx, dy, rect))
                    item->DrawConnectorGdiPlus(g, dx, dy, m_styles);
        // The fills of all boxes come before the cells of the first, so where boxes overlap a
        // later fill cannot cover an earlier box's cells.
        for (CTreeItem* item : boxes)
            item->DrawFillGdiPlus(g, m_styles, dx, dy);
        for (CTreeItem* item : boxes)
            item->DrawCellsGdiPlus(g, m_styles, dx, dy);
    });
    // 11. Texts, font by font.
    for (int font = 0; font < m_styles.FontCount(); ++font) {
        for (CTreeItem* item : boxes)
            item->DrawCellTextGdi(dc, m_styles, font, dx, dy);
        if (grid && m_gridItem.m_poscategory <= 3)
            m_gridItem.DrawCellTextGdi(dc, m_styles, font, dx, dy, nearGridRows);
    }
    // 12. Marks.
    if (screen)
        for (CTreeItem* item : boxes)
            if (item->IsMarked())
                item->DrawMarkGdi(dc, m_styles, dx, dy);
    // 13. Outlines.
    PlusStep(*this, dc, [&](Graphics& g) {
        for (CTreeItem* item : boxes)
            item->DrawOutlineGdiPlus(g, m_styles, dx, dy);
    });
    // 14. The grid's outline.
    if (grid) {
        // The outline is left out on the screen when the low bit of the last row's flags is set.
        // The empty test must come before back(), which needs at least one element.
        const CGrid& style = m_gridItem.BoxStyle(m_styles);
        bool lastRowStretched = style.m_rows > 0 && !style.m_rowFlags.empty() && (style.m_rowFlags.back() & 1);
        if (!(screen && lastRowStretched))
            m_gridItem.DrawOutlineGdi(dc, m_styles, dx, dy);
    }
    // Without this the column widened for the view would remain in the chart after the paint. It
    // comes after the last use of the grid, and the rectangles are worked out again because they
    // follow from the widths.
    if (!savedWidths.empty()) {
        m_gridItem.m_columnWidths = savedWidths;
        m_gridItem.UpdateRectangles(m_styles);
    }
    // 15-16. Background lines and callouts above the boxes.
    for (const auto& line : m_backgroundLines)
        if (line->m_flags & CBackgroundLine::kAboveBoxes)
            line->DrawGdi(dc, dx, dy, m_styles, rect);
    // The fonts are released after this call, since the layer still draws text and may create the
    // fonts anew.
    DrawCalloutLayer(dc, rect, dx, dy, true, screen);
    m_styles.ReleaseFonts();
}

// The plain path for printing: no smoothing, no paint index and no grid, bars, links or
// connectors. Fonts are full size whatever the zoom. Setting m_fontsSmaller to false lets
// DrawCalloutLayer see that it must swap fonts when the small-font flag is set.
void CTreeChartWnd::SimpleGdiOutput(DeviceContext& dc, const RectI& rect, int dx, int dy)
{
    m_fontsSmaller = false;
    m_styles.CreateFonts(false);
    m_styles.MeasureFonts(dc);
    DrawCalloutLayer(dc, rect, dx, dy, false, false);
    std::vector<CTreeItem*> boxes;
    for (CTreeItem* item = FirstDisplayed(); item; item = NextDisplayed(item))
        if (item->m_poscategory < 1 && Meets(item->m_boundsRect, dx, dy, rect))
            boxes.push_back(item);
    for (CTreeItem* item : boxes)
        item->DrawFillGdi(dc, m_styles, dx, dy);
    for (int font = 0; font < m_styles.FontCount(); ++font)
        for (CTreeItem* item : boxes)
            item->DrawCellTextGdi(dc, m_styles, font, dx, dy);
    for (CTreeItem* item : boxes)
        item->DrawOutlineGdi(dc, m_styles, dx, dy);
    DrawCalloutLayer(dc, rect, dx, dy, true, false);
    m_styles.ReleaseFonts();
}

// Draws one of the two callout layers: upper picks the callouts whose list mode is not None, the
// other pass those where it is None. Fonts must exist when it is called, and on return they have
// the size that m_fontsSmaller names.
void CTreeChartWnd::DrawCalloutLayer(DeviceContext& dc, const RectI& rect, int dx, int dy, bool upper, bool)
{
    if (!m_root)
        return;
    bool fontsSwapped = false;
    // Callouts stand under the root, among what may be every box of a flat chart: the paint
    // index keeps them apart.
    std::vector<CTreeItem*> callouts;
    if (m_paintIndexOn) {
        // Refreshed here too, because the simple path comes here without having touched the index.
        m_paintIndex.Refresh(*this, m_layoutGeneration);
        callouts = m_paintIndex.Callouts();
    } else {
        for (CTreeItem* callout = m_root->m_firstChild; callout; callout = callout->m_next)
            callouts.push_back(callout);
    }
    for (CTreeItem* callout : callouts) {
        if (callout->IsHidden() || callout->m_poscategory <= 0 || (callout->m_listmode != ChartListMode::None) != upper)
            continue;
        std::vector<const CTreeItem*> targets = CalloutTargets(callout);
        RectI area = callout->BoundsWithOutline(m_styles);
        // The targets' bounds are joined in, so a callout is also drawn when just the stretch
        // between it and its target crosses the area.
        for (const CTreeItem* target : targets)
            area = tvplatform::UnionRects(area, target->BoundsWithOutline(m_styles));
        if (!Meets(area, dx, dy, rect))
            continue;
        PlusStep(*this, dc, [&](Graphics& g) {
            g.SetSmoothing(true);
            g.SetPixelOffsetHalf(true);
            DrawCallout(g, *callout, targets, dx, dy, m_styles, PictureAt(callout->m_pictureIndex));
        });
        // The swap waits for the first callout that is really drawn and happens at most once per
        // layer. With the small-font flag off and a zoom of 80, m_fontsSmaller is true, so
        // full-size fonts are created here and the smaller ones after the loop.
        if (!fontsSwapped && m_fontsSmaller != (m_smallFont != 0)) {
            // Callout texts are made smaller by the small-font flag only, not by the zoom.
            m_styles.CreateFonts(m_smallFont != 0);
            fontsSwapped = true;
        }
        DrawCalloutText(dc, *callout, dx, dy);
    }
    // The lower layer is drawn before the box texts, which need their own font size back.
    if (fontsSwapped)
        m_styles.CreateFonts(m_fontsSmaller);
}

// A callout with one cell is drawn once, with that cell's font, or font 0 when its index is out of
// range. With more cells, the text is drawn in one pass per font.
void CTreeChartWnd::DrawCalloutText(DeviceContext& dc, const CTreeItem& callout, int dx, int dy)
{
    const CGrid& style = callout.BoxStyle(m_styles);
    if (style.CellCount() == 1) {
        int font = style.CellAt(0).m_fontIndex;
        callout.DrawCellTextGdi(dc, m_styles, font >= 0 && font < m_styles.FontCount() ? font : 0, dx, dy);
        return;
    }
    for (int font = 0; font < m_styles.FontCount(); ++font)
        callout.DrawCellTextGdi(dc, m_styles, font, dx, dy);
}

// Gives candidates, not a final selection. With the index they lie near the area and come in
// display order; without it the area is not looked at and the boxes come from the whole chart.
void CTreeChartWnd::BoxesNear(const RectI& area, std::vector<CTreeItem*>& out)
{
    out.clear();
    if (m_paintIndexOn) {
        m_paintIndex.Refresh(*this, m_layoutGeneration);
        m_paintIndex.BoxesNear(area, 0, out);
        return;
    }
    for (CTreeItem* item = FirstDisplayed(); item; item = NextDisplayed(item))
        if (item->m_poscategory == 0)
            out.push_back(item);
}

} // namespace vandrel
