#pragma once

#include "grid/GridDefs.h"

// The settings of a grid that its callers set directly (the grid only reads them).
struct GridOptions
{
    GridColor gridLineColor = 0xC0C0C0;  // pen of the grid lines
    int gridLines = GRL_BOTH;
    bool editable = true;                // cells may be edited in place
    bool listMode = false;               // keyboard and mouse selections take whole rows
    bool singleRowSelection = false;     // with list mode: only the clicked row
    bool singleColSelection = false;     // a fixed-row click selects only its column
    bool fixedRowSelection = true;       // a fixed-row click selects whole columns
    bool fixedColumnSelection = true;    // a fixed-column click selects whole rows
    bool headerSort = false;             // a fixed-row click sorts by its column
    bool handleTabKey = true;            // the grid asks for Tab keys
    bool doubleBuffer = true;            // painting goes through an off-screen bitmap
    bool virtualCellHover = true;        // mouse-over reaches virtual-mode cells too
    bool printScreenScale = false;
    bool allowColumnResize = true;
    bool allowRowResize = true;
    bool hideColumnsByResizing = true;   // a border dragged to the edge gives width 0
    bool hideRowsByResizing = true;
    bool trackFocusCell = true;          // the fixed cells of the focus row and column show it
    bool frameFocusCell = true;          // the focus cell has a frame, not the highlight
    bool shadedPrintOut = true;          // cells print with their colours
    int autoSizeStyle = 3;               // rows measured: 1 fixed, 2 non-fixed, 3 both
    bool keysToOwner = false;            // F2 and typed characters go to the owner
    bool fillerColumn = false;           // the last column takes no part in moves and selections
    bool spanEdge = false;               // span starts draw their right edge over the whole span
    bool spanOnly = false;               // keys and select-all go to the owner
    bool mergedSpanHeader = false;       // the heading above the span columns is drawn once
    int spanRows = 0;                    // rows, from the first non-fixed one, that carry spans
    int spanColumns = 0;                 // columns after the fixed ones that carry spans
    int resizeCaptureRange = 3;          // pixels from a border that count as on it
    bool dragHeadings = false;           // fully selected headings can be dragged (the owner sets it)
    unsigned autoScrollInterval = 25;    // milliseconds
    bool farRowJumps = true;             // ScrollNearRow may jump (off: EnsureVisible's line steps alone)
};
