#pragma once

#include "document/ProjectUpdateHint.h"

// The record a bar-styles step broadcasts with HINT_BOX_FORMAT_CHANGED: the bars' shapes,
// colours and extra bars changed, and with them nothing the chart's items show (their texts
// and box styles) nor any row. A Gantt view then keeps its items and takes the bars again.
// Its value names no task and no box kind, so other views refresh no box text.
class CGanttBarStylesHint : public CProjectUpdateHint
{
public:
    CGanttBarStylesHint() : CProjectUpdateHint(HINT_BOX_FORMAT_CHANGED, -1, -1) {}
};
