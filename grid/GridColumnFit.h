#pragma once

namespace tvplatform {
class DeviceContext;
}
class CGridCtrl;

// The width that fits a column's cells: the widest cell extent on the context (a screen
// context when none is given). Mode bit 0 measures the heading rows, bit 1 the data rows; 0
// takes the grid's auto-size style, and a mode above 3 is an internal check (0). A heading's
// blanks become line breaks before it is measured, so headings wrap word by word (the heading
// keeps them). 0 for an invalid or hidden column.
int MeasureColumnWidth(CGridCtrl& grid, int column, tvplatform::DeviceContext* dc, int mode);
