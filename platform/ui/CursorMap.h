#pragma once

#include <wx/cursor.h>

namespace tvplatform {

// The pointer shapes by cursor number, as the host shows them: the system's arrow, I-beam and
// wait cursors, and the program's own: 310 a cell (a thick cross), 311 a column heading (an
// arrow pointing down), 316 a heading that can be dragged, 319 and 320 the column and row
// borders, 321 a row heading (an arrow pointing right), 315 a link (an arrow with a chain
// link), 318 a line too short to have a direction (a small cross), and the system's sizing and
// hand cursors (CursorNumbers.h). Any other number shows the arrow.
const wxCursor& CursorForNumber(int number);

} // namespace tvplatform
