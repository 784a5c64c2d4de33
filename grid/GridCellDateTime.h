#pragma once

#include "grid/GridCell.h"
#include "values/ValueTypes.h"

class CDateType;

// A cell edited with a date-time picker: the focus cell shows a drop button that opens the
// picker's calendar. The owner sets the date type, which gives the picker its picture; without
// one the picker takes a date type of the user's locale.
class CGridCellDateTime : public CGridCell
{
public:
    CGridCellDateTime();
    using CGridCellBase::operator=;
    static const GridCellClass& RuntimeClass();

    bool Draw(tvplatform::DeviceContext& dc, int row, int col, tvplatform::RectI rect, bool eraseBkgnd = true) override;
    // The top margin unless the text is centred vertically, then the image.
    bool GetTextRect(tvplatform::RectI& rect) override;
    // Opens the picker; a click on the drop button opens its calendar (as F4 does).
    bool Edit(int row, int col, tvplatform::RectI rect, tvplatform::PointI point, unsigned id, unsigned firstChar) override;
    // Ends the picker and gives the focus back to the grid.
    bool EndEdit() override;

    DateValue m_dtValue;                     // the value; the current local time when made
    const CDateType* m_pDateType = nullptr;  // not owned
    DateValue m_dtDefault;                   // its time of day fills a picker opened on no value
    int m_nUnused = 1;                       // kept, never read
};
