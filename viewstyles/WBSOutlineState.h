#pragma once

#include "vandrel/ChartProtocol.h"

class CChartDocument;
class CWBSViewStyle;
class CZEZadoCtrl;

// The outline state of a WBS chart across rebuilds: the current task, the focused branch, the
// collapsed summaries and the hidden tasks. With working-set rows it lives in the effective
// grouping of the style; without them in the records' saved outline (when the document asks
// for it) or else in the grouping too.

// Keeps the state of the chart; nothing while the records' subset flag is set and the working
// set has rows. With `everyRowBoxed` (every row has its box, so the rows' order is the chart's
// walk) the boxes' states are asked a block of rows at a time instead of box by box; the state
// kept is the same.
void SaveChartOutlineState(ChartItemHandle current, const CZEZadoCtrl& chart, CWBSViewStyle& style,
                           CChartDocument& document, bool everyRowBoxed = false);
// Collapses, hides, selects and focuses the items of a newly built chart as kept.
void RestoreChartOutlineState(CWBSViewStyle& style, const CZEZadoCtrl& chart, CChartDocument& document);
// The state becomes the two rows (-1 none) with nothing collapsed or hidden.
void ResetChartOutlineState(CWBSViewStyle& style, CChartDocument& document, int currentRow, int focusRow);

// The 9 × 9 square of a box's outline symbol at a position (0-12, or -n for the n-th place
// inside the box's left edge), in the box's units.
ChartRect OutlineSymbolRect(int position, const ChartRect& box);
