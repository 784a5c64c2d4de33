#pragma once

#include "graphics/Font.h"
#include "platform/CommandIds.h"
#include "platform/CommonNotifications.h"
#include "platform/GdiTypes.h"
#include "platform/Window.h"

#include <cstdint>
#include <string>

// Records and codes shared by the grid, its cells, its editors and its owners.

// The window class of grid windows.
inline constexpr const char* kGridWindowClass = "TorvanelGridCtrl";
inline constexpr const char* kMyGridWindowClass = "TorvanelMyGridCtrl";  // the program's grid

using GridColor = tvplatform::ColorValue;

// A colour that means: use the default cell's colour.
constexpr GridColor kGridDefaultColor = 0xFF000000;

// A cell by row and column; (-1, -1) is no cell.
struct GridCellId
{
    int row = -1;
    int col = -1;

    GridCellId() = default;
    GridCellId(int r, int c) : row(r), col(c) {}
    bool operator==(const GridCellId&) const = default;
    bool IsValid() const { return row >= 0 && col >= 0; }
};

// A rectangle of cells; valid when all four are at least 0 and max is not below min.
struct GridCellRange
{
    int minRow = -1;
    int minCol = -1;
    int maxRow = -1;
    int maxCol = -1;

    GridCellRange() = default;
    GridCellRange(int r1, int c1, int r2, int c2) : minRow(r1), minCol(c1), maxRow(r2), maxCol(c2) {}
    bool operator==(const GridCellRange&) const = default;
    bool IsValid() const { return minRow >= 0 && minCol >= 0 && maxRow >= 0 && maxCol >= 0 && minRow <= maxRow && minCol <= maxCol; }
    bool InRange(int row, int col) const { return row >= minRow && row <= maxRow && col >= minCol && col <= maxCol; }
    bool InRange(const GridCellId& cell) const { return InRange(cell.row, cell.col); }
};

// Which fields of a GridItem are meant.
enum : unsigned {
    GRI_TEXT = 0x1,
    GRI_IMAGE = 0x2,
    GRI_DATA = 0x4,
    GRI_STATE = 0x8,
    GRI_BKCLR = 0x10,
    GRI_FGCLR = 0x20,
    GRI_FORMAT = 0x40,
    GRI_FONT = 0x80,
    GRI_MARGIN = 0x100,
};

// Cell state bits.
enum : unsigned {
    GRS_FOCUSED = 0x1,
    GRS_SELECTED = 0x2,
    GRS_DROPHILITED = 0x4,
    GRS_READONLY = 0x8,
    GRS_FIXED = 0x10,
    GRS_FIXEDROW = 0x20,
    GRS_FIXEDCOL = 0x40,
    GRS_MODIFIED = 0x80,
    GRS_COMBO = 0x100,      // virtual mode: show as a combo cell
    GRS_DATETIME = 0x200,   // virtual mode: show as a date-time cell
    GRS_TIMESCALE = 0x400,  // virtual mode: show as a timescale cell
    GRS_SPANSTART = 0x800,  // first cell of a vertical span; its data word counts the further rows
    GRS_SPANNED = 0x1000,   // covered by a span that starts above
    GRS_SPANBREAK = 0x2000, // on a covered cell: a grid line along its top
};

// Grid-line modes.
enum : int { GRL_NONE = 0, GRL_HORZ = 1, GRL_VERT = 2, GRL_BOTH = 3 };

// Mouse modes.
enum : int {
    GRM_NOTHING = 0,
    GRM_SELECTALL = 1,
    GRM_SELECTCOL = 2,
    GRM_SELECTROW = 3,
    GRM_SELECTCELLS = 4,
    GRM_OVERROWDIVIDE = 6,
    GRM_SIZINGROW = 7,
    GRM_OVERCOLDIVIDE = 8,
    GRM_SIZINGCOL = 9,
    GRM_PREPAREEDIT = 10,
    GRM_PREPAREROWDRAG = 11,  // the program's grid: a button went down on a fully selected row's heading
    GRM_PREPARECOLDRAG = 12,  // … on a fully selected column's heading
};

// The pointer's shapes over a grid by cursor number: the program's own resources (the host
// maps them to shapes) and the system arrow.
enum : int {
    kGridCursorCell = 310,          // an ordinary cell, when the owner asks for it
    kGridCursorColumnHeading = 311, // a column heading: a click selects the column
    kGridCursorDrag = 316,          // a fully selected heading that can be dragged
    kGridCursorColumnBorder = 319,  // a column border: dragging sizes the column
    kGridCursorRowBorder = 320,     // a row border
    kGridCursorRowHeading = 321,    // a row heading: a click selects the row
};

// Notification codes (kMsgNotify to the owner), besides the common NM_CLICK, NM_DBLCLK and
// NM_RCLICK.
enum : int {
    GRN_SELCHANGING = -100,
    GRN_SELCHANGED = -101,
    GRN_BEGINEDIT = -105,
    GRN_ENDEDIT = -106,
    GRN_CACHEHINT = -113,
    GRN_FOCUSCHANGED = -114,
    GRN_GETDISPINFO = -150,
    GRN_COLUMNWIDTHCHANGED = -180,
    GRN_QUERYCURSOR = -181,
    GRN_SCROLLED = -182,
    GRN_SELECTALL = -183,
};

// Text format flags of a cell (the device context's DrawText flags).
enum : unsigned {
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
    DT_EDITCONTROL = 0x2000,
    DT_END_ELLIPSIS = 0x8000,
};

// The control ids: the grid's window and the in-place editors.
constexpr unsigned kGridControlId = 100;
constexpr unsigned kInPlaceEditorId = 8;

// One cell's fields, as owners read and set them.
struct GridItem
{
    int row = 0;
    int col = 0;
    unsigned mask = 0;
    unsigned state = 0;
    unsigned format = 0;
    int image = -1;
    GridColor backColor = 0;
    GridColor textColor = 0;
    std::uintptr_t data = 0;
    tvplatform::LogFontRecord font;
    int margin = 0;
    std::string text;
};

// Every notification starts with the header of our dispatch.
using GridNotifyHeader = tvplatform::NotifyHeader;

struct GridNotify
{
    GridNotifyHeader hdr;
    int row = 0;
    int col = 0;
};

struct GridCacheHint
{
    GridNotifyHeader hdr;
    GridCellRange range;
};

struct GridDispInfo
{
    GridNotifyHeader hdr;
    GridItem item;
};

// Display callback of virtual mode, called instead of GRN_GETDISPINFO.
using GridCallbackFunc = bool (*)(GridDispInfo* info, tvplatform::LParam parameter);

// Compare function of sorting: negative, 0 or positive.
class CGridCellBase;
using GridCompareFunc = int (*)(const CGridCellBase* first, const CGridCellBase* second, tvplatform::LParam parameter);
