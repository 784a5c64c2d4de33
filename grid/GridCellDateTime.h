#pragma once

#include "grid/GridCell.h"
#include "records/values/ValueTypes.h"

class CDateType;

// A cell edited with a date-time picker (its drawing and editing come with the picker editor).
// The owner sets the date type, which gives the picker its display format, before editing.
class CGridCellDateTime : public CGridCell
{
public:
    CGridCellDateTime();
    using CGridCellBase::operator=;
    static const GridCellClass& RuntimeClass();

    DateValue m_dtValue;                     // the value; the current local time when made
    const CDateType* m_pDateType = nullptr;  // not owned
    DateValue m_dtDefault;                   // its time of day fills a picker opened on no value
    int m_nUnused = 1;                       // kept, never read
};
