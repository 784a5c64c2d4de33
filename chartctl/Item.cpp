/*
 * Turns an item's text and box style into column widths, row heights and three rectangles (box,
 * inner, bounds), then answers hit tests and draws from them. The grid from BoxStyle does the cell
 * arithmetic, while the item holds the size arrays and passes them in. Widths must be settled
 * before heights, since rows are measured against the column widths, and setting the height is
 * what rebuilds the rectangles. That rebuild works from position 0,0, so placing with Offset comes
 * afterwards. Drawing takes a further dx, dy and leaves the stored rectangles as they are.
 */
#include "chartctl/Item.h"

namespace vandrel {

using tvplatform::MulDiv;

// Returns the summed width of the core columns, not of the whole grid. With a null dc the text is
// not measured and the widths already stored are summed, which lets SetCellSizeAt and SurroundRect
// impose sizes of their own.
int CItem::MeasureWidth(DeviceContext* dc, CStyleSet& styles)
{
    CGrid& grid = BoxStyle(styles);
    if (dc)
        grid.MeasureColumnWidths(*dc, styles, m_text, m_columnWidths, m_overflowLeft, m_overflowRight, m_overflowCentre);
    // UpdateRectangles subtracts these amounts from the columns and rows beside the core. Clearing
    // them makes it take the present sizes as they stand.
    m_absorbed = {};
    // Without a dc the array may still have another grid's column count; added columns start at
    // width 0.
    if (static_cast<int>(m_columnWidths.size()) != grid.m_columns)
        m_columnWidths.resize(static_cast<size_t>(grid.m_columns), 0);
    return grid.SumCoreWidths(m_columnWidths);
}

// Needs the final column widths, because the row heights are measured against them. A null dc
// keeps the stored heights, as in MeasureWidth.
int CItem::MeasureHeight(DeviceContext* dc, CStyleSet& styles)
{
    CGrid& grid = BoxStyle(styles);
    if (dc)
        grid.MeasureRowHeights(*dc, styles, m_text, m_columnWidths, m_rowHeights);
    m_absorbed = {};
    if (static_cast<int>(m_rowHeights.size()) != grid.m_rows)
        m_rowHeights.resize(static_cast<size_t>(grid.m_rows), 0);
    return grid.SumCoreHeights(m_rowHeights);
}

// Hands the difference to the core columns: with a core sum of 80 and a width of 100, GrowCore
// gets 20; with a width of 70, ShrinkCore gets 10. The rectangles stay stale until SetBoxHeight
// runs.
void CItem::SetBoxWidth(int width, CStyleSet& styles)
{
    CGrid& grid = BoxStyle(styles);
    int current = grid.SumCoreWidths(m_columnWidths);
    if (width > current)
        grid.GrowCore(width - current, m_columnWidths, false);
    else if (width < current)
        grid.ShrinkCore(current - width, m_columnWidths, false);
}

void CItem::SetBoxHeight(int height, CStyleSet& styles)
{
    CGrid& grid = BoxStyle(styles);
    int current = grid.SumCoreHeights(m_rowHeights);
    if (height > current)
        grid.GrowCore(height - current, m_rowHeights, true);
    else if (height < current)
        grid.ShrinkCore(current - height, m_rowHeights, true);
    // Runs even when the height is unchanged, since the widths may have changed since the last
    // rebuild.
    UpdateRectangles(styles);
}

// Each setter receives the sum just measured, so neither finds a difference to spread; the
// SetBoxHeight call matters for its rebuild of the rectangles. The width line must come first
// because MeasureHeight reads the column widths.
void CItem::Measure(DeviceContext* dc, CStyleSet& styles)
{
    SetBoxWidth(MeasureWidth(dc, styles), styles);
    SetBoxHeight(MeasureHeight(dc, styles), styles);
}

// Rebuilds all three rectangles from the size arrays, discarding any earlier Offset. GetBoxRect
// may enlarge the column or row just outside the core, so that growth is recorded in m_absorbed
// and taken off again at the next call. Otherwise repeated calls would work on sizes that already
// include it. For example, a left column going from 3 to 8 records 5, and the next call starts
// from 3 again.
void CItem::UpdateRectangles(CStyleSet& styles)
{
    CGrid& grid = BoxStyle(styles);
    m_columnWidths.resize(static_cast<size_t>(grid.m_columns), 0);
    m_rowHeights.resize(static_cast<size_t>(grid.m_rows), 0);
    // A core that starts at column 0 gives index -1, and one that ends at the last column gives an
    // index past the end; neither has an outside column, so both are ignored.
    auto takeBack = [](std::vector<int>& v, int index, int amount) {
        if (index >= 0 && index < static_cast<int>(v.size()))
            v[static_cast<size_t>(index)] -= amount;
    };
    takeBack(m_columnWidths, grid.m_coreRange.firstColumn - 1, m_absorbed.left);
    takeBack(m_rowHeights, grid.m_coreRange.firstRow - 1, m_absorbed.top);
    takeBack(m_columnWidths, grid.m_coreRange.lastColumn + 1, m_absorbed.right);
    takeBack(m_rowHeights, grid.m_coreRange.lastRow + 1, m_absorbed.bottom);
    // Copied after the take-back and before GetBoxRect, so that the differences below hold just
    // this call's growth.
    std::vector<int> widthsBefore = m_columnWidths, heightsBefore = m_rowHeights;

    // Must be read before m_innerRect is replaced below: it keeps the inner width of the preceding
    // layout, which TextRect compares with and the GDI cell drawing receives.
    m_prevInnerWidth = m_innerRect.Width();
    m_boundsRect = grid.GetBoxRect(m_border, styles, m_columnWidths, m_rowHeights);
    m_absorbed = {};
    auto grown = [](const std::vector<int>& after, const std::vector<int>& before, int index) {
        return index >= 0 && index < static_cast<int>(after.size()) ? after[static_cast<size_t>(index)] - before[static_cast<size_t>(index)] : 0;
    };
    m_absorbed.left = grown(m_columnWidths, widthsBefore, grid.m_coreRange.firstColumn - 1);
    m_absorbed.top = grown(m_rowHeights, heightsBefore, grid.m_coreRange.firstRow - 1);
    m_absorbed.right = grown(m_columnWidths, widthsBefore, grid.m_coreRange.lastColumn + 1);
    m_absorbed.bottom = grown(m_rowHeights, heightsBefore, grid.m_coreRange.lastRow + 1);

    m_boxRect = grid.GetCoreRect(0, 0, m_columnWidths, m_rowHeights);
    m_innerRect = m_border.InnerRect(m_boxRect, styles.m_unitsPerInch);
    RectI extent = m_border.ExtentRect(m_boxRect, styles.m_unitsPerInch);
    // The bounds also take in what the outline covers, with 4 units to spare on each side; an
    // empty extent adds nothing, not even that margin.
    if (!extent.IsEmpty())
        m_boundsRect = tvplatform::UnionRects(m_boundsRect, extent.Inflated(4, 4));
}

// Measures all items so that members of a size group share their largest width or height. Three
// passes are needed: a group's width is known once every member is measured, heights depend on
// that width, and a group's height is known after the second pass. Members measuring 40 and 70
// wide both become 70.
void CItem::MeasureItems(const std::vector<CItem*>& items, DeviceContext* dc, CStyleSet& styles, unsigned generation)
{
    int heightGroups = 0, widthGroups = 0;
    for (const CItem* item : items) {
        // Group numbers serve as indexes, so the highest one plus 1 gives the slot count: groups 0
        // and 2 make three slots, with slot 1 left at 0. A negative number means no group and adds
        // no slot.
        heightGroups = std::max(heightGroups, item->m_htgrp + 1);
        widthGroups = std::max(widthGroups, item->m_wdgrp + 1);
    }
    std::vector<int> groupWidth(static_cast<size_t>(widthGroups), 0), groupHeight(static_cast<size_t>(heightGroups), 0);
    // An item kept out of its group is treated as ungrouped: it neither raises the group's maximum
    // nor receives it.
    auto widthGroupOf = [](const CItem* item) { return item->m_keepOutOfWidthGroup ? -1 : item->m_wdgrp; };
    auto heightGroupOf = [](const CItem* item) { return item->m_keepOutOfHeightGroup ? -1 : item->m_htgrp; };
    for (CItem* item : items) {
        int w = item->MeasureWidth(dc, styles);
        int group = widthGroupOf(item);
        if (group < 0)
            item->SetBoxWidth(w, styles);
        else
            groupWidth[static_cast<size_t>(group)] = std::max(groupWidth[static_cast<size_t>(group)], w);
    }
    for (CItem* item : items) {
        int wg = widthGroupOf(item);
        // Ungrouped items got their width in the first pass; grouped ones get it here, before
        // their rows are measured.
        if (wg >= 0)
            item->SetBoxWidth(groupWidth[static_cast<size_t>(wg)], styles);
        int h = item->MeasureHeight(dc, styles);
        int hg = heightGroupOf(item);
        if (hg < 0)
            item->SetBoxHeight(h, styles);
        else
            groupHeight[static_cast<size_t>(hg)] = std::max(groupHeight[static_cast<size_t>(hg)], h);
    }
    for (CItem* item : items) {
        int hg = heightGroupOf(item);
        if (hg >= 0)
            item->SetBoxHeight(groupHeight[static_cast<size_t>(hg)], styles);
        // By now every item has had its rectangles rebuilt, grouped or not, and none has been
        // moved by Offset here, so the kept rectangles are relative to 0,0.
        item->KeepMeasured(generation);
    }
}

// Stores the measured result for MeasuresAsBefore to compare with. It has to be called straight
// after measuring, before the item is placed, or the rectangles would differ by the offset alone.
void CItem::KeepMeasured(unsigned generation)
{
    // A grouped item's size also depends on the other members, so measuring it alone could not
    // confirm a kept result.
    if (InSizeGroup()) {
        m_measured = SMeasured{};
        return;
    }
    m_measured.columns = m_columnWidths;
    m_measured.rows = m_rowHeights;
    m_measured.overflowLeft = m_overflowLeft;
    m_measured.overflowRight = m_overflowRight;
    m_measured.overflowCentre = m_overflowCentre;
    m_measured.box = m_boxRect;
    m_measured.inner = m_innerRect;
    m_measured.bounds = m_boundsRect;
    m_measured.generation = generation;
}

// Measures the item again and tells whether the result equals the one kept for this generation. It
// answers false without measuring when the generation is 0 or differs from the kept one, or when
// the item is in a size group.
bool CItem::MeasuresAsBefore(DeviceContext* dc, CStyleSet& styles, unsigned generation)
{
    if (generation == 0 || m_measured.generation != generation || InSizeGroup())
        return false;
    // The measure below works on the item itself: everything it touches goes back afterwards.
    const std::vector<int> columns = m_columnWidths, rows = m_rowHeights;
    const int overflowLeft = m_overflowLeft, overflowRight = m_overflowRight, overflowCentre = m_overflowCentre;
    const RectI box = m_boxRect, inner = m_innerRect, bounds = m_boundsRect;
    const int prevInnerWidth = m_prevInnerWidth;
    const OutlineMargins absorbed = m_absorbed;
    // KeepMeasured overwrites m_measured, so this copy serves both for the comparison and for
    // putting the old result back.
    const SMeasured before = m_measured;
    Measure(dc, styles);
    KeepMeasured(generation);
    const bool same = m_measured == before;
    m_measured = before;
    m_columnWidths = columns;
    m_rowHeights = rows;
    m_overflowLeft = overflowLeft;
    m_overflowRight = overflowRight;
    m_overflowCentre = overflowCentre;
    m_boxRect = box;
    m_innerRect = inner;
    m_boundsRect = bounds;
    m_prevInnerWidth = prevInnerWidth;
    m_absorbed = absorbed;
    return same;
}

void CItem::Offset(int dx, int dy)
{
    m_boxRect.Offset(dx, dy);
    m_innerRect.Offset(dx, dy);
    m_boundsRect.Offset(dx, dy);
}

// Widens the box to the given width and does nothing if it is already that wide. The right edges
// are moved directly instead of calling UpdateRectangles, which would lose the item's position;
// the left edges stay put.
void CItem::GrowWidth(int width, CStyleSet& styles)
{
    int d = width - m_boxRect.Width();
    if (d <= 0)
        return;
    BoxStyle(styles).GrowCore(d, m_columnWidths, false);
    m_boxRect.right += d;
    m_boundsRect.right += d;
    m_innerRect.right += d;
}

void CItem::GrowHeight(int height, CStyleSet& styles)
{
    int d = height - m_boxRect.Height();
    if (d <= 0)
        return;
    BoxStyle(styles).GrowCore(d, m_rowHeights, true);
    m_boxRect.bottom += d;
    m_boundsRect.bottom += d;
    m_innerRect.bottom += d;
}

// Unlike GrowWidth, this can also narrow the box. Going from 100 to 80 gives d = -20: ShrinkCore
// gets 20 and the right edges move left by 20.
void CItem::SetWidth(int width, CStyleSet& styles)
{
    int d = width - m_boxRect.Width();
    if (d >= 0) {
        GrowWidth(width, styles);
        return;
    }
    BoxStyle(styles).ShrinkCore(-d, m_columnWidths, false);
    m_boxRect.right += d;
    m_boundsRect.right += d;
    m_innerRect.right += d;
}

void CItem::SetHeight(int height, CStyleSet& styles)
{
    int d = height - m_boxRect.Height();
    if (d >= 0) {
        GrowHeight(height, styles);
        return;
    }
    BoxStyle(styles).ShrinkCore(-d, m_rowHeights, true);
    m_boxRect.bottom += d;
    m_boundsRect.bottom += d;
    m_innerRect.bottom += d;
}

// Sizes one cell so that the given rectangle fits inside its margins, then lays the item out again
// with its top left corner where it was.
void CItem::SetCellSizeAt(int row, int column, const RectI& rect, CStyleSet& styles)
{
    CGrid& grid = BoxStyle(styles);
    int cell = row * grid.m_columns + column;
    if (row < 0 || column < 0 || cell < 0)
        return;
    RectI outset = grid.CellAt(cell).OutsetByMargins(rect, styles.m_unitsPerInch);
    m_columnWidths.resize(static_cast<size_t>(grid.m_columns), 0);
    m_rowHeights.resize(static_cast<size_t>(grid.m_rows), 0);
    grid.SetCellSize(cell, outset.Width(), outset.Height(), m_columnWidths, m_rowHeights);
    PointI before{m_boxRect.left, m_boxRect.top};
    // The null dc keeps the text measurement from overwriting the cell size just set.
    Measure(nullptr, styles);
    Offset(before.x - m_boxRect.left, before.y - m_boxRect.top);
}

// Sizes a cell around the rectangle and moves the item so that both centres coincide. The first
// cell with part number -2 is used, or cell 0 if there is none. A rectangle spanning 100 to 200
// and a cell spanning 0 to 120 have centres 150 and 60, so the item moves by 90.
void CItem::SurroundRect(const RectI& rect, CStyleSet& styles)
{
    CGrid& grid = BoxStyle(styles);
    int cell = 0;
    for (int i = 0; i < grid.CellCount(); ++i)
        if (grid.CellAt(i).m_partNumber == -2) {
            cell = i;
            break;
        }
    RectI outset = grid.CellAt(cell).OutsetByMargins(rect, styles.m_unitsPerInch);
    m_columnWidths.resize(static_cast<size_t>(grid.m_columns), 0);
    m_rowHeights.resize(static_cast<size_t>(grid.m_rows), 0);
    grid.SetCellSize(cell, outset.Width(), outset.Height(), m_columnWidths, m_rowHeights);
    Measure(nullptr, styles);
    RectI cellRect = GetItemCellRect(cell, styles);
    int cx = (cellRect.left + cellRect.right) / 2, cy = (cellRect.top + cellRect.bottom) / 2;
    Offset((rect.left + rect.right) / 2 - cx, (rect.top + rect.bottom) / 2 - cy);
}

RectI CItem::BoundsWithOutline(CStyleSet& styles) const
{
    RectI r = tvplatform::UnionRects(m_boxRect, m_border.ExtentRect(m_boxRect, styles.m_unitsPerInch));
    r = tvplatform::UnionRects(r, m_innerRect);
    return tvplatform::UnionRects(r, m_boundsRect);
}

// Gives the bounds, widened where text runs past the box, once they are narrower than the
// preceding inner width. Right-aligned text sticks out on the left, so m_overflowRight sets the
// left overhang and m_overflowLeft the right one; centred text spills half on each side. With a
// box of 100, m_overflowRight 130 and m_overflowCentre 120, the left overhang is max(30, 10) = 30.
RectI CItem::TextRect() const
{
    RectI r = m_boundsRect;
    if (r.Width() >= m_prevInnerWidth)
        return r;
    r.top -= 2;
    r.bottom += 2;
    int w = m_boxRect.Width();
    int lo = std::max(m_overflowRight - w, (m_overflowCentre - w) / 2);
    int ro = std::max(m_overflowLeft - w, (m_overflowCentre - w) / 2);
    // The bounds may already reach further than the overhang; they are extended but not pulled in.
    if (m_boxRect.left - r.left < lo)
        r.left = m_boxRect.left - lo;
    if (r.right - m_boxRect.right < ro)
        r.right = m_boxRect.right + ro;
    return r;
}

RectI CItem::IndicatorRect(CStyleSet& styles) const
{
    RectI r = m_boxRect;
    if (m_border.m_edges[0].m_lineStyle == 5)
        return r;
    int width = m_border.m_width == 40 ? 50 : m_border.m_width == 0 ? 10 : m_border.m_width;
    // Half the line width, rounded up, plus 4. At 1440 units per inch a width of 0 counts as 10,
    // giving 11 / 2 + 4 = 9 on each side.
    int grow = (MulDiv(width, styles.m_unitsPerInch, 1440) + 1) / 2 + 4;
    r.left -= grow;
    r.right += grow;
    return r;
}

// The grid starts at the box edge when the core begins in the first column or row; otherwise the
// columns or rows before the core start at the bounds edge. Each axis is decided separately.
PointI CItem::GetCellOrigin(CStyleSet& styles) const
{
    const CGrid& grid = BoxStyle(styles);
    return PointI{grid.m_coreRange.firstColumn == 0 ? m_boxRect.left : m_boundsRect.left,
                  grid.m_coreRange.firstRow == 0 ? m_boxRect.top : m_boundsRect.top};
}

RectI CItem::GetItemCellRect(int cell, CStyleSet& styles) const
{
    const CGrid& grid = BoxStyle(styles);
    PointI origin = GetCellOrigin(styles);
    RectI r = grid.GetCellRect(cell, origin.x, origin.y, m_columnWidths, m_rowHeights);
    // Text in such a cell may run past the cell, so the rectangle is stretched to the text on the
    // side it can spill over: right for alignment 0, left for 2, both otherwise.
    if (cell >= 0 && cell < grid.CellCount() && grid.CellAt(cell).m_barEdge == 5) {
        RectI label = TextRect();
        int align = grid.CellAt(cell).m_horzAlign;
        if (align == 0)
            r.right = label.right;
        else if (align == 2)
            r.left = label.left;
        else {
            r.left = label.left;
            r.right = label.right;
        }
    }
    return r;
}

RectI CItem::GetCellTextRect(int row, int column, CStyleSet& styles) const
{
    const CGrid& grid = BoxStyle(styles);
    int cell = row * grid.m_columns + column;
    if (row < 0 || column < 0 || cell < 0)
        return {};
    PointI origin = GetCellOrigin(styles);
    RectI r = grid.GetCellRect(cell, origin.x, origin.y, m_columnWidths, m_rowHeights);
    return grid.CellAt(cell).InsetByMargins(r, styles.m_unitsPerInch);
}

// Returns the first cell, in index order, that contains the point, or -1 with part 0. Part 0 is
// the interior; 1, 2, 3 and 4 are the top, left, bottom and right border strips.
int CItem::CellFromPoint(PointI point, int& part, CStyleSet& styles) const
{
    const CGrid& grid = BoxStyle(styles);
    part = 0;
    if (grid.CellCount() == 0)
        return -1;
    PointI origin = GetCellOrigin(styles);
    for (int i = 0; i < grid.CellCount(); ++i) {
        RectI r = grid.GetCellRect(i, origin.x, origin.y, m_columnWidths, m_rowHeights);
        if (!r.Contains(point))
            continue;
        RectI inner = r.Inflated(-4, -5);
        // Left and right are tested first, so corners belong to them. In a cell 100 wide and 40
        // high, the point (2, 2) gives part 2 and (50, 2) gives part 1.
        if (point.x < inner.left)
            part = 2;
        else if (point.x >= inner.right)
            part = 4;
        else if (point.y < inner.top)
            part = 1;
        else if (point.y >= inner.bottom)
            part = 3;
        else
            part = 0;
        return i;
    }
    return -1;
}

// The shift is applied before scaling, so dx and dy are in the item's own units, not device units.
RectI CItem::ScaledBox(CStyleSet& styles, int dx, int dy) const
{
    RectI r = m_boxRect.Offsetted(dx, dy);
    styles.ScaleToDevice(r);
    return r;
}

void CItem::DrawShadowGdi(DeviceContext& dc, CStyleSet& styles, int dx, int dy) const
{
    m_border.DrawShadowGdi(dc, styles, m_boxRect.Offsetted(dx, dy));
}

void CItem::DrawShadowGdiPlus(tvplatform::Graphics& g, CStyleSet& styles, int dx, int dy) const
{
    m_border.DrawShadowGdiPlus(g, styles, ScaledBox(styles, dx, dy));
}

// The box fill goes first, or it would cover the cells' fills. The band limits the cell work, not
// the box fill.
void CItem::DrawFillGdi(DeviceContext& dc, CStyleSet& styles, int dx, int dy, const CGrid::DrawnRows* band) const
{
    m_border.FillBoxGdi(dc, styles, m_boxRect.Offsetted(dx, dy));
    PointI origin = GetCellOrigin(styles);
    // The cells' own fills lie on the box fill and under the cells' lines and texts.
    BoxStyle(styles).DrawCellFillsGdi(dc, styles, origin.x + dx, origin.y + dy, m_columnWidths, m_rowHeights,
                                      m_border, band);
    BoxStyle(styles).DrawSpecialCells(dc, styles, origin.x + dx, origin.y + dy, m_columnWidths, m_rowHeights, band);
}

void CItem::DrawFillGdiPlus(tvplatform::Graphics& g, CStyleSet& styles, int dx, int dy) const
{
    m_border.FillBoxGdiPlus(g, styles, ScaledBox(styles, dx, dy));
}

void CItem::DrawOutlineGdi(DeviceContext& dc, CStyleSet& styles, int dx, int dy) const
{
    RectI box = m_boxRect.Offsetted(dx, dy);
    // The marks are drawn before the outline so that the outline lies on top of them.
    if (BoxStyle(styles).m_diagonalMarks && styles.m_progressMarks)
        m_border.DrawProgressMarksGdi(dc, styles, box, m_progress1 != 0, m_progress2 != 0);
    m_border.DrawOutlineGdi(dc, styles, box);
}

void CItem::DrawOutlineGdiPlus(tvplatform::Graphics& g, CStyleSet& styles, int dx, int dy) const
{
    RectI box = ScaledBox(styles, dx, dy);
    if (BoxStyle(styles).m_diagonalMarks && styles.m_progressMarks && (m_progress1 || m_progress2))
        m_border.DrawProgressMarksGdiPlus(g, styles, box, m_progress1 != 0, m_progress2 != 0);
    m_border.DrawOutlineGdiPlus(g, styles, box);
}

void CItem::DrawCellsGdi(DeviceContext& dc, CStyleSet& styles, int fontIndex, int dx, int dy) const
{
    // The colours belong to the style set, which is shared between items, so each cell drawing
    // method sets this to its own border colour first.
    styles.m_colors.m_defaultColor2 = m_border.m_color;
    PointI origin = GetCellOrigin(styles);
    CGrid& grid = BoxStyle(styles);
    // A negative font index leaves out the ordinary cells and draws just the special ones.
    if (fontIndex >= 0)
        grid.DrawCellsGdi(dc, styles, fontIndex, m_text, origin.x + dx, origin.y + dy, m_columnWidths, m_rowHeights,
                          m_border, m_prevInnerWidth, false);
    else
        grid.DrawSpecialCells(dc, styles, origin.x + dx, origin.y + dy, m_columnWidths, m_rowHeights);
}

void CItem::DrawCellTextGdi(DeviceContext& dc, CStyleSet& styles, int fontIndex, int dx, int dy,
                            const CGrid::DrawnRows* band) const
{
    styles.m_colors.m_defaultColor2 = m_border.m_color;
    PointI origin = GetCellOrigin(styles);
    BoxStyle(styles).DrawCellTextGdi(dc, styles, fontIndex, m_text, origin.x + dx, origin.y + dy, m_columnWidths,
                                     m_rowHeights, m_border, m_prevInnerWidth, false, band);
}

void CItem::DrawCellsGdiPlus(tvplatform::Graphics& g, CStyleSet& styles, int dx, int dy) const
{
    styles.m_colors.m_defaultColor2 = m_border.m_color;
    PointI origin = GetCellOrigin(styles);
    CGrid& grid = BoxStyle(styles);
    // These two shapes clip the cells to the outline's path, which is built in device units like
    // the GDI+ fill and outline.
    if (m_border.m_shape == 1 || m_border.m_shape == 4) {
        tvplatform::GraphicsPath clip = m_border.ShapePath(ScaledBox(styles, dx, dy));
        grid.DrawCellsGdiPlus(g, &clip, styles, m_text, origin.x + dx, origin.y + dy, m_columnWidths, m_rowHeights,
                              m_border);
    } else {
        grid.DrawCellsGdiPlus(g, nullptr, styles, m_text, origin.x + dx, origin.y + dy, m_columnWidths,
                              m_rowHeights, m_border);
    }
}

// An item with a negative shape is marked around its text, 2 units out, using a temporary border
// of shape 0; other items are inverted in their own shape.
void CItem::DrawMarkGdi(DeviceContext& dc, CStyleSet& styles, int dx, int dy) const
{
    if (m_border.m_shape < 0) {
        CBorder plain;
        plain.m_shape = 0;
        plain.InvertBoxGdi(dc, TextRect().Inflated(2, 2).Offsetted(dx, dy));
        return;
    }
    m_border.InvertBoxGdi(dc, m_boxRect.Offsetted(dx, dy));
}

} // namespace vandrel
