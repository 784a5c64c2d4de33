#pragma once

#include "platform/Window.h"

#include "vandrel/ChartProtocol.h"

// What an open in-place editor of a chart view edits: kept with the editor, not program-wide,
// so that a change of the view's current item while the editor is open cannot redirect the
// text. The end writes to this row when its item still shows it; otherwise the text is dropped.
struct SChartEditContext
{
    tvplatform::WindowHandle editor = 0;  // the text or list editor, 0 when none is open
    ChartItemHandle item = 0;             // the box (or callout) being edited
    int row = -1;                         // its working-set row
    int field = -1;                       // the field id of the cell
    int subId = 0;                        // the cell's sub-id (its display format)

    bool IsOpen() const { return editor != 0; }
};
