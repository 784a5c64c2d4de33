#pragma once

#include "grid/GridCell.h"

class IGridTimescaleView;

// A heading cell whose contents the task sheet view draws (the timescale above the Gantt
// chart); its data word points to that view (IGridTimescaleView::AsData).
class CGridCellTimescale : public CGridCell
{
public:
    CGridCellTimescale() { m_lParam = 0; }
    using CGridCellBase::operator=;
    static const GridCellClass& RuntimeClass();

    void Reset() override;
    // Background, edges and sort arrow as every cell, then the view's timescale inside the
    // margins.
    bool Draw(tvplatform::DeviceContext& dc, int row, int col, tvplatform::RectI rect, bool eraseBkgnd = true) override;
    bool PrintCell(tvplatform::DeviceContext& dc, int row, int col, tvplatform::RectI rect) override;
    // Twice as high, less four margins, when the view's style has its timescale flag.
    tvplatform::SizeI GetCellExtent(tvplatform::DeviceContext* dc = nullptr) override;
    // The size the text needs when wrapped to a column of that width.
    tvplatform::SizeI GetWrappedExtent(int width, tvplatform::DeviceContext* dc = nullptr);

private:
    // The view of the data word; an internal check on the lines given when there is none.
    IGridTimescaleView* View(int noViewLine, int notViewLine) const;
};
