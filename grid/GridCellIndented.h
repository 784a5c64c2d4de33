#pragma once

#include "grid/GridCell.h"

// A cell whose text is indented by its data word in pixels (not in span cells, where the data
// word is the span length), with its outline image in the indentation left of the text, and a
// multi-line editor; the cell of the task sheet's rows.
class CGridCellIndented : public CGridCell
{
public:
    CGridCellIndented() { m_lParam = 0; }
    using CGridCellBase::operator=;
    static const GridCellClass& RuntimeClass();

    void Reset() override;
    bool Draw(tvplatform::DeviceContext& dc, int row, int col, tvplatform::RectI rect, bool eraseBkgnd = true) override;
    // The indentation, the top margin unless the text is centred vertically, then the image.
    bool GetTextRect(tvplatform::RectI& rect) override;
    tvplatform::SizeI GetCellExtent(tvplatform::DeviceContext* dc = nullptr) override;
    // A multi-line editor; Return starts a new line unless the format has DT_EDITCONTROL.
    bool Edit(int row, int col, tvplatform::RectI rect, tvplatform::PointI point, unsigned id, unsigned firstChar) override;
    // Wrapped text that does not fit widens the rectangle by a margin on the right, then on the
    // left.
    bool PrintCell(tvplatform::DeviceContext& dc, int row, int col, tvplatform::RectI rect) override;
    // The size the text needs when wrapped to a column of that width (row auto-sizing).
    tvplatform::SizeI GetWrappedExtent(int width, tvplatform::DeviceContext* dc = nullptr);

    // The indentation in pixels: the data word, none in span cells.
    int Indentation() const;

    int m_nBlankWhileEditing = 0;  // the text is blanked while the editor shows it
};
