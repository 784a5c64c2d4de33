#include "grid/GridCellTimescale.h"

#include "grid/GridCheck.h"
#include "grid/GridCtrl.h"
#include "grid/GridDefaultCell.h"
#include "grid/GridTimescaleView.h"

#include <algorithm>
#include <memory>

using tvplatform::DeviceContext;
using tvplatform::RectI;
using tvplatform::SizeI;

const GridCellClass& CGridCellTimescale::RuntimeClass()
{
    static const GridCellClass cellClass{"CGridCellTimescale",
                                         [] { return std::unique_ptr<CGridCellBase>(new CGridCellTimescale); }};
    return cellClass;
}

void CGridCellTimescale::Reset()
{
    CGridCell::Reset();
    m_lParam = 0;
}

IGridTimescaleView* CGridCellTimescale::View(int noViewLine, int notViewLine) const
{
    if (!GridCheck(m_lParam != 0, "GridCellTimescale", noViewLine))
        return nullptr;
    IGridTimescaleView* view = IGridTimescaleView::FromData(m_lParam);
    GridCheck(view != nullptr, "GridCellTimescale", notViewLine);
    return view;
}

bool CGridCellTimescale::Draw(DeviceContext& dc, int row, int col, RectI rect, bool eraseBkgnd)
{
    int image = m_nImage;
    m_nImage = -1;
    bool drawn = DrawBlank(true, dc, row, col, rect, eraseBkgnd);
    m_nImage = image;
    if (!drawn)
        return false;
    IGridTimescaleView* view = View(115, 116);
    if (!view)
        return true;
    int saved = dc.Save();
    dc.SetBkTransparent(true);
    CGridDefaultCell* defaultCell = GetDefaultCell();
    if (!defaultCell) {
        dc.Restore(saved);
        return false;
    }
    dc.SetTextColor(GetTextClr() == kGridDefaultColor ? defaultCell->GetTextClr() : GetTextClr());
    if (const tvplatform::Font* font = GetFontObject())
        dc.SelectFont(font);
    int margin = GetMargin();
    rect.left += margin;
    rect.right -= margin;
    view->DrawTimescale(dc, rect);
    dc.Restore(saved);
    return true;
}

bool CGridCellTimescale::PrintCell(DeviceContext& dc, int row, int col, RectI rect)
{
    return Draw(dc, row, col, rect, false);
}

SizeI CGridCellTimescale::GetCellExtent(DeviceContext* dc)
{
    SizeI size = CGridCell::GetCellExtent(dc);
    IGridTimescaleView* view = View(236, 237);
    if (view && view->HasTimescaleFlag())
        size.cy = 2 * size.cy - 4 * GetMargin();
    return size;
}

SizeI CGridCellTimescale::GetWrappedExtent(int width, DeviceContext* dc)
{
    if (!GridCheck(GetGrid() != nullptr, "GridCellTimescale", 126))
        return SizeI{};
    // The column less the margins and the image; no room at all measures one line.
    return MeasureWrapped(dc, [&](int room) { return std::max(width + room, 0); });
}
