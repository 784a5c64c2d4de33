#pragma once

#include "platform/CommonNotifications.h"
#include "platform/Window.h"

#include <cstdint>

namespace tvplatform {
class DeviceContext;
class Bitmap;
class MemoryStream;
using DeviceContextRef = DeviceContext*;
using BitmapRef = const Bitmap*;
using MemoryStreamRef = MemoryStream*;
} // namespace tvplatform

// The chart control's window protocol: message numbers, records, special handles and
// notification codes. Callers include only this header and talk to a chart window through
// tvplatform::SendWindowMessage. Records belong to the sender for the duration of a call.

// Window class of chart controls; registered when the library loads.
inline constexpr const char* kChartWindowClass = "ZEZadoChart";

// An item handle: 32 bits from the window's own table; 0 is no item.
using ChartItemHandle = std::uint32_t;

inline constexpr ChartItemHandle CCI_ROOT = 0xFFFF0000u;   // the root position, or every item
inline constexpr ChartItemHandle CCI_FIRST = 0xFFFF0001u;  // insert as first child
inline constexpr ChartItemHandle CCI_LAST = 0xFFFF0002u;   // insert as last child (0xFFFF0003 too)

// Limits of the chart's tables. A message that would take a table past its limit (a box-style
// count or index, a font count, a grid size, an item's style index) answers 0 and changes
// nothing; below the limits an index past the end still grows the box-style table.
// - Box styles: indices 0 … 65,534. A view numbers its box styles in the dozens; 65,535 keeps
//   the table (an empty style is a one-cell grid, about 200 bytes) below about 15 MB.
// - Fonts: 4,096. A chart uses one font per text style, a few dozen at most; every font of the
//   table is created and measured whenever the last one is set, so the table stays small.
// - Cells of one box style's grid: rows × columns up to 65,535, because the grid marks cells
//   covered by a merge with the cell index 0xFFFF; rows and columns each up to the same number
//   (also the most rows and columns CCM_SETGRIDSTRETCH takes).
// - Cells of all box styles together: 1,000,000 (about 150 MB of cell records), far above the
//   few hundred of a real chart.
inline constexpr int kChartMaxBoxStyles = 65535;
inline constexpr int kChartMaxFonts = 4096;
inline constexpr int kChartMaxGridCells = 65535;
inline constexpr int kChartMaxStyleCells = 1000000;

inline constexpr int CCN_SELCHANGED = -902;

enum : unsigned {
    CCM_DRAWCHART = tvplatform::kMsgUser + 10,
    CCM_GETEXTENT = tvplatform::kMsgUser + 11,
    CCM_GETUNITSPERINCH = tvplatform::kMsgUser + 14,
    CCM_SETUNITSPERINCH = tvplatform::kMsgUser + 15,
    CCM_GETORIENTATION = tvplatform::kMsgUser + 16,
    CCM_SETORIENTATION = tvplatform::kMsgUser + 17,
    CCM_GETZOOM = tvplatform::kMsgUser + 18,
    CCM_GETZOOMMODE = tvplatform::kMsgUser + 19,
    CCM_SETZOOM = tvplatform::kMsgUser + 20,
    CCM_INSERTITEM = tvplatform::kMsgUser + 21,
    CCM_DELETEITEM = tvplatform::kMsgUser + 22,
    CCM_GETITEM = tvplatform::kMsgUser + 23,
    CCM_SETITEM = tvplatform::kMsgUser + 24,
    CCM_SETFONTCOUNT = tvplatform::kMsgUser + 25,
    CCM_SETFONT = tvplatform::kMsgUser + 26,
    CCM_SELECTBOXSTYLE = tvplatform::kMsgUser + 27,
    CCM_SETSTYLEGRID = tvplatform::kMsgUser + 28,
    CCM_SETCELLFORMAT = tvplatform::kMsgUser + 29,
    CCM_SETROWSTRETCH = tvplatform::kMsgUser + 30,
    CCM_SETCOLSTRETCH = tvplatform::kMsgUser + 31,
    CCM_MERGECELLS = tvplatform::kMsgUser + 32,
    CCM_GETITEMBORDER = tvplatform::kMsgUser + 33,
    CCM_SETITEMBORDER = tvplatform::kMsgUser + 34,
    CCM_GETITEMEDGE = tvplatform::kMsgUser + 35,
    CCM_SETITEMEDGE = tvplatform::kMsgUser + 36,
    CCM_GETITEMCONNECTOR = tvplatform::kMsgUser + 37,
    CCM_SETITEMCONNECTOR = tvplatform::kMsgUser + 38,
    CCM_GETNEXTITEM = tvplatform::kMsgUser + 46,
    CCM_HITTEST = tvplatform::kMsgUser + 48,
    CCM_GETPROGRESSMARKS = tvplatform::kMsgUser + 49,
    CCM_SETPROGRESSMARKS = tvplatform::kMsgUser + 50,
    CCM_EXPAND = tvplatform::kMsgUser + 51,
    CCM_GETITEMRECT = tvplatform::kMsgUser + 52,
    CCM_ENSUREVISIBLE = tvplatform::kMsgUser + 53,
    CCM_SELECTITEM = tvplatform::kMsgUser + 54,
    CCM_GETSHOWROOT = tvplatform::kMsgUser + 55,
    CCM_SETSHOWROOT = tvplatform::kMsgUser + 56,
    CCM_REDRAWITEM = tvplatform::kMsgUser + 57,
    CCM_SCROLLSTEP = tvplatform::kMsgUser + 58,
    CCM_SHOWONLY = tvplatform::kMsgUser + 59,
    CCM_GETITEMMARGINS = tvplatform::kMsgUser + 62,
    CCM_SETITEMRECT = tvplatform::kMsgUser + 63,
    CCM_GROWITEM = tvplatform::kMsgUser + 64,
    CCM_SETCELLSIZE = tvplatform::kMsgUser + 65,
    CCM_GETCELLRECT = tvplatform::kMsgUser + 66,
    CCM_GETOPTIONS = tvplatform::kMsgUser + 67,
    CCM_SETOPTIONS = tvplatform::kMsgUser + 68,
    CCM_SETPAGEGRID = tvplatform::kMsgUser + 69,
    CCM_GETPAGEGRID = tvplatform::kMsgUser + 70,
    CCM_UPDATE = tvplatform::kMsgUser + 71,
    CCM_SETMARK = tvplatform::kMsgUser + 72,
    CCM_ADDLINK = tvplatform::kMsgUser + 73,
    CCM_REMOVELINKS = tvplatform::kMsgUser + 74,
    CCM_SETGRIDSTRETCH = tvplatform::kMsgUser + 75,
    CCM_GRIDCELLFROMPOINT = tvplatform::kMsgUser + 76,
    CCM_PLACEITEM = tvplatform::kMsgUser + 77,
    CCM_GETGRIDSIZES = tvplatform::kMsgUser + 78,
    CCM_SETGRIDSIZES = tvplatform::kMsgUser + 79,
    CCM_CLIENTTOCHART = tvplatform::kMsgUser + 80,
    CCM_CHARTTOCLIENT = tvplatform::kMsgUser + 81,
    CCM_SETSCROLLPOS = tvplatform::kMsgUser + 82,
    CCM_GETSCROLLPOS = tvplatform::kMsgUser + 83,
    CCM_GETBOXCOUNT = tvplatform::kMsgUser + 84,
    CCM_ADDBKLINE = tvplatform::kMsgUser + 85,
    CCM_CLEARBKLINES = tvplatform::kMsgUser + 86,
    CCM_SETLINESTEPS = tvplatform::kMsgUser + 87,
    CCM_ADDBKREGION = tvplatform::kMsgUser + 88,
    CCM_CLEARBKREGIONS = tvplatform::kMsgUser + 89,
    CCM_ADDBAR = tvplatform::kMsgUser + 90,
    CCM_CLEARBARS = tvplatform::kMsgUser + 91,
    CCM_HITTESTBAR = tvplatform::kMsgUser + 92,
    CCM_GETBARRECT = tvplatform::kMsgUser + 93,
    CCM_PICTURE = tvplatform::kMsgUser + 94,
    // wParam: a count, lParam: that many item handles (const ChartItemHandle*). Measures their
    // present texts again without changing anything: answers how many of them would now take
    // other cells or another box size than at the chart's last measure (an unknown handle
    // counts as one; a negative count is refused with -1). 0: the chart stands as it is; else
    // measure and lay it out again.
    CCM_COUNTREMEASURED = tvplatform::kMsgUser + 95,
    // wParam: a count, lParam: that many item handles (const ChartItemHandle*). Removes every
    // link with either end at one of the items, in one pass over the links; answers 1. A
    // negative count, a null array with a count, or a handle that names no item (0 included)
    // is refused with 0 and removes nothing. A count of 0 removes nothing and answers 1.
    CCM_REMOVEITEMLINKS = tvplatform::kMsgUser + 96,
    // lParam: a ChartShiftRecord. Rows opened or closed at one place of a chart whose boxes
    // stand in rows: what lies in the rows after the place moves with them, and the row numbers
    // after it follow; answers 1. A null record, a negative count, a count without both tables,
    // tops that do not ascend, or a move or row change beyond kMaxRowShift either way is refused
    // with 0 and changes nothing.
    CCM_SHIFTROWS = tvplatform::kMsgUser + 97,
    // wParam: a count, lParam: that many item handles (const ChartItemHandle*). Measures the
    // items' present texts in one pass (one measuring context, the fonts made once) as
    // CCU_MEASUREITEM measures one, and clears what the last layout left on them; an item in a
    // height or width group measures the whole chart.
    // Lays nothing out; answers 1. A negative count, a null array with a count, or a handle that
    // names no item (0 included) is refused with 0 and measures nothing. A count of 0 answers 1.
    CCM_MEASUREITEMS = tvplatform::kMsgUser + 98,
    // lParam: a ChartRowBarsRecord. The bars of the named rows are replaced by the given ones in
    // one pass over the chart's bars, each given bar standing where its row's bars stand in a
    // list kept in row order, so that the list paints as one sent whole in that order; answers
    // 1. A null record, a negative count, a count without its table, rows or bars whose rows do
    // not ascend, or a bar whose item is not the chart's is refused with 0 and changes nothing.
    CCM_REPLACEROWBARS = tvplatform::kMsgUser + 99,
    // Lays the tree out again where it changed since
    // the last layout (items added, removed, measured, expanded, collapsed, hidden or given other
    // layout values, each with its ancestors), every other branch kept as that layout left it and
    // moved as a whole; the result is the whole layout's after a fresh measure of every box.
    // Answers 1 when only the changed branches were laid out, 2 when the whole tree was (no
    // layout kept: another change came in between, a layout mode other than the tree, a focused
    // branch, page breaks avoided, or a parent's box grown over its children); wParam 1 measures
    // every box before such a whole layout.
    CCM_RELAYOUTCHANGED = tvplatform::kMsgUser + 100,
    // wParam: a count, lParam: that many ChartItemLinksRecord, each naming its item. Answers, for
    // every record, the item's place in the tree and its values in one call, so that a walk of
    // many items asks once per block instead of several times per item; answers 1. A handle that
    // names no item gives found 0 and the rest zero. A negative count or a null array with a count
    // is refused with 0. Changes nothing.
    CCM_GETITEMLINKS = tvplatform::kMsgUser + 101,
    // How many messages that may set a box's own formats the chart has taken (CCM_SETITEM with
    // anything beyond text, picture, value and progress; CCM_SETITEMBORDER, CCM_SETITEMEDGE,
    // CCM_SETITEMCONNECTOR), refused ones included: a caller that keeps track of the formats it
    // sets itself tells by an unchanged count that nobody else set any. Changes nothing.
    CCM_GETFORMATCOUNT = tvplatform::kMsgUser + 102,
    // lParam: a ChartItemsNearRecord. The displayed boxes (callouts left out) that may meet an
    // area in chart units, in display order, found through the chart's paint index (brought up
    // to date first, as a paint does): every box whose bounds meet the area is among them, so a
    // caller applies its own test to each; `count` tells how many there are and the first
    // `capacity` of them are written to `items`. Answers 1. A null record, a negative capacity,
    // or a capacity without its table is refused with 0 and writes nothing.
    CCM_GETITEMSNEAR = tvplatform::kMsgUser + 103,
    // wParam: a count, lParam: that many ChartItemValueRecord. Gives each named item its value
    // (as CCM_SETITEM with CCIF_PARAM alone), in one call; answers 1. A negative count, a null
    // array with a count, or a handle that names no item (0 included) is refused with 0 and
    // changes nothing. A count of 0 answers 1.
    CCM_SETITEMVALUES = tvplatform::kMsgUser + 104,
    // wParam: a count, lParam: that many ChartLinkRecord. The chart's links become those of the
    // records, as CCM_REMOVELINKS with lParam 0 and then CCM_ADDLINK of each record in turn would
    // leave them (a record naming an item that is gone is dropped); the links standing at each
    // place of the list are rewritten there, so that sending the lines again after a layout
    // makes no objects anew. Answers 1. A negative count or a null array with a count is refused
    // with 0 and changes nothing.
    CCM_SETLINKS = tvplatform::kMsgUser + 105,
    // wParam: a count, lParam: that many ChartItemRectRecord. Answers each record as
    // CCM_GETITEMRECT answers its part of its item (found takes that answer, rect the rectangle),
    // in one call, so that a pass over every box asks once; answers 1. A negative count or a null
    // array with a count is refused with 0. Changes nothing.
    CCM_GETITEMRECTS = tvplatform::kMsgUser + 106,
    // wParam: a count, lParam: that many ChartItemPlaceRecord. Places each record's item as
    // CCM_PLACEITEM does, in the records' order, in one call; a record whose handle names no item
    // places nothing. Answers 1. A negative count or a null array with a count is refused with 0
    // and changes nothing.
    CCM_PLACEITEMS = tvplatform::kMsgUser + 107,
};

// Where children stand relative to their parent: CCM_SETORIENTATION's wParam and
// CCM_GETORIENTATION's answer. Top-down and bottom-up trees put siblings in a row along x (the
// depth axis is y), left-to-right and right-to-left trees in a column along y.
enum class ChartOrientation : std::int32_t {
    TopDown = 0,
    BottomUp = 1,
    LeftToRight = 2,
    RightToLeft = 3,
};

// ChartItemRecord::listmode: how a child stands among its siblings. Consecutive children with the
// same list mode other than None form a list run beside a stem line (at the run's left, at its
// right, or split in two halves around it). Group marks the temporary items that the layout makes
// for a run; a record that sets it sets None.
enum class ChartListMode : std::int32_t {
    None = 0,
    StemLeft = 1,
    StemRight = 2,
    StemCenter = 3,
    Group = 4,
};

// CCM_SETZOOM's wParam and CCM_GETZOOMMODE's answer: a fixed zoom percent, or a zoom that fits
// the chart's height, its width or the whole chart into the window (never above 100 %).
enum class ChartFitMode : std::int32_t {
    Percent = 0,
    FitHeight = 1,
    FitWidth = 2,
    FitChart = 3,
};

// Mask bits of ChartItemRecord.
enum : std::uint32_t {
    CCIF_TEXT = 0x1,
    CCIF_IMAGE = 0x2,
    CCIF_PARAM = 0x4,
    CCIF_STATE = 0x8,
    CCIF_HTGRP = 0x80,
    CCIF_WDGRP = 0x100,
    CCIF_STYLE = 0x200,
    CCIF_CONIN = 0x800,
    CCIF_CONOUT = 0x1000,
    CCIF_PALIGN = 0x2000,
    CCIF_CALIGN = 0x4000,
    CCIF_STEM = 0x8000,
    CCIF_DROP = 0x10000,
    CCIF_BEFORE = 0x20000,
    CCIF_ADJUST = 0x40000,
    CCIF_CONALIGN = 0x80000,
    CCIF_LISTMODE = 0x100000,
    CCIF_PROGRESS1 = 0x800000,
    CCIF_PROGRESS2 = 0x1000000,
    CCIF_KEEPOUTHT = 0x2000000,
    CCIF_KEEPOUTWD = 0x4000000,
    CCIF_POSCATEGORY = 0x8000000,
    CCIF_STAGGER = 0x10000000,
};

// State bits reported by CCM_GETITEM.
enum : std::int32_t {
    CCIS_EXPANDED = 1,
    CCIS_SELECTED = 2,
    CCIS_FOCUS = 4,
    CCIS_HIDDEN = 8,
    CCIS_MARKED = 0x10,
};

// CCM_UPDATE flags.
enum : unsigned {
    CCU_RELAYOUT = 0x1,
    CCU_MEASUREITEM = 0x2,
    CCU_MEASUREALL = 0x4,
    CCU_MEASUREALLDC = 0x8,
    CCU_PREPAREFONTS = 0x10,
    CCU_EXTENT = 0x20,
};

struct ChartItemRecord
{
    std::uint32_t mask = 0;
    ChartItemHandle item = 0;
    std::int32_t state = 0;
    const char* text = nullptr;
    std::int32_t unused = 0;
    std::int32_t image = -1;
    std::int32_t lParam = 0;
    std::int32_t htgrp = -1;
    std::int32_t wdgrp = -1;
    std::int32_t style = 0;
    std::int32_t conin = 2;
    std::int32_t conout = 2;
    std::int32_t palign = 1;
    std::int32_t calign = 0;
    std::int32_t stem = 180;
    std::int32_t drop = 360;
    std::int32_t before = 180;
    std::int32_t adjust = 0;
    std::int32_t conalign = 0;
    std::int32_t listmode = 0;
    std::int32_t progress1 = 0;
    std::int32_t progress2 = 0;
    std::int32_t keepOutOfHeightGroup = 0;
    std::int32_t keepOutOfWidthGroup = 0;
    std::int32_t poscategory = 0;
    std::int32_t stagger = 0;
    std::int32_t computedStagger = 0;
};

struct ChartInsertRecord
{
    ChartItemHandle parent = 0;
    ChartItemHandle insertAfter = CCI_LAST;
    ChartItemRecord item;
};

struct ChartNotifyRecord
{
    tvplatform::NotifyHeader hdr;
    std::int32_t action = 0;
    ChartItemRecord itemOld;
    ChartItemRecord itemNew;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct ChartRect
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// A font request: height in points (negative: character height), escapement in tenths of a
// degree, weight, style flags and face name.
struct ChartLogFont
{
    std::int32_t height = -10;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 400;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 4;
    std::uint8_t clipPrecision = 0x10;
    std::uint8_t quality = 2;
    std::uint8_t pitchAndFamily = 0x22;
    char faceName[32] = "Arial";
};

struct ChartGridRecord
{
    std::int32_t rows = 1;
    std::int32_t columns = 1;
    ChartRect core;  // left column, top row, right column, bottom row
    std::int32_t diagonalMarks = 0;
};

struct ChartCellRecord
{
    std::int32_t row = 0;
    std::int32_t column = 0;
    std::int32_t partNumber = -1;
    std::int32_t kind = 0;
    std::int32_t horzAlign = 1;
    std::int32_t vertAlign = 1;
    std::int32_t fontIndex = 0;
    std::uint32_t backColor = 0xFFFFFFFFu;
    std::uint32_t textColor = 0;
    std::uint32_t barColor = 0;
    std::int32_t barPartNumber = -1;
    std::int32_t barEdge = 1;
    std::int32_t marginTop = 0;
    std::int32_t marginLeft = 0;
    std::int32_t marginBottom = 0;
    std::int32_t marginRight = 0;
    std::int32_t charLimit = 0;
    std::int32_t backStyle = 0;
    std::uint32_t topLineColor = 0;
    std::int32_t topLineWidth = 0;
    std::int32_t topLineStyle = 5;
    std::uint32_t leftLineColor = 0;
    std::int32_t leftLineWidth = 0;
    std::int32_t leftLineStyle = 5;
    std::uint32_t bottomLineColor = 0;
    std::int32_t bottomLineWidth = 0;
    std::int32_t bottomLineStyle = 5;
    std::uint32_t rightLineColor = 0;
    std::int32_t rightLineWidth = 0;
    std::int32_t rightLineStyle = 5;
};

// {index, unused, flag} of CCM_SETROWSTRETCH and CCM_SETCOLSTRETCH.
struct ChartStretchRecord
{
    std::int32_t index = 0;
    std::int32_t unused = 0;
    std::int32_t flag = 0;
};

struct ChartMergeRecord
{
    std::int32_t ownerRow = 0;
    std::int32_t ownerColumn = 0;
    std::int32_t firstRow = 0;
    std::int32_t firstColumn = 0;
    std::int32_t lastRow = 0;
    std::int32_t lastColumn = 0;
};

enum : std::uint32_t {
    CCBF_SHAPE = 0x1,
    CCBF_WIDTH = 0x2,
    CCBF_STYLE = 0x4,
    CCBF_COLOR = 0x8,
    CCBF_BKCOLOR = 0x10,
    CCBF_SHADOWCOLOR = 0x20,
    CCBF_SHADOWDEPTH = 0x40,
    CCBF_SHADOWDIR = 0x80,
    CCBF_BKSTYLE = 0x100,
};

struct ChartBorderRecord
{
    std::uint32_t mask = 0;
    std::int32_t shape = 0;
    std::int32_t width = 0;
    std::int32_t lineStyle = 0;
    std::int32_t shadowDepth = 0;
    std::int32_t shadowDirection = 0;
    std::int32_t backStyle = 0;
    std::uint32_t color = 0;
    std::uint32_t shadowColor = 0;
    std::uint32_t backColor = 0xFFFFFF;
};

enum : std::uint32_t {
    CCEF_KIND = 0x1,
    CCEF_WIDTH = 0x2,
    CCEF_STYLE = 0x4,
    CCEF_DEPTH = 0x8,
    CCEF_COLOR = 0x10,
    CCEF_BKCOLOR = 0x20,
};

struct ChartBorderEdgeRecord
{
    std::int32_t edge = 0;  // 0 top, 1 left, 2 bottom, 3 right
    std::uint32_t mask = 0;
    std::int32_t kind = 0;
    std::int32_t width = 0;
    std::int32_t lineStyle = 0;
    std::int32_t depth = 0;
    std::uint32_t color = 0;
    std::uint32_t backColor = 0xFFFFFF;
};

struct ChartArrowRecord
{
    std::int32_t kind = 0;
    std::int32_t size = 144;
    std::uint32_t color = 0;
    std::uint32_t fillColor = 0;
};

struct ChartLineRecord
{
    std::uint32_t color = 0;
    std::int32_t style = 0;
    std::int32_t width = 0;
    ChartArrowRecord startArrow;
    ChartArrowRecord endArrow;
};

// Mask bits of ChartConnectorRecord: the three line blocks use five bits each (colour, style,
// width, start arrow, end arrow) from CCCF_INLINE, CCCF_OUTLINE and CCCF_COMMONLINE on.
enum : std::uint32_t {
    CCCF_PATH = 0x1,
    CCCF_CROSSSTYLE = 0x2,
    CCCF_CROSSSIZE = 0x4,
    CCCF_INLINE = 0x8,
    CCCF_OUTLINE = 0x100,
    CCCF_COMMONLINE = 0x2000,
};

struct ChartConnectorRecord
{
    std::uint32_t mask = 0;
    std::int32_t path = 1;
    std::int32_t crossingStyle = 0;
    std::int32_t crossingSize = 60;
    ChartLineRecord inLine;
    ChartLineRecord outLine;
    ChartLineRecord commonLine;
};

// Hit flags of ChartHitTestRecord.
enum : std::int32_t {
    CCHT_ONITEM = 0x8,
    CCHT_CELL = 0x1000,
    CCHT_CELLTOP = 0x2000,
    CCHT_CELLLEFT = 0x4000,
    CCHT_CELLBOTTOM = 0x8000,
    CCHT_CELLRIGHT = 0x10000,
    CCHT_GRIDCELL = 0x20000,
    CCHT_UPPERCALLOUT = 0x40000,
    CCHT_LOWERCALLOUT = 0x80000,
    CCHT_LINKTARGET = 0x100000,
};

// x, y in client pixels; flags, item, link target and cell come back.
struct ChartHitTestRecord
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t flags = 0;
    ChartItemHandle item = 0;
    ChartItemHandle link = 0;
    std::int32_t cell = -1;
};

// CCM_DRAWCHART: the caller's device context, the chart-unit rectangle to draw, offsets added
// to every chart coordinate, the colour mode, the small-font flag and a first default colour
// (-1 keeps the current one).
struct ChartDrawRecord
{
    tvplatform::DeviceContextRef dc = nullptr;
    ChartRect rect;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::int32_t colorMode = 0;
    std::int32_t smallFont = 0;
    std::uint32_t defaultColor = 0xFFFFFFFFu;
};

enum : std::uint32_t {
    CCOF_CENTER = 0x1,
    CCOF_MARGINS = 0x2,
    CCOF_BKCOLOR = 0x4,
    CCOF_SMALLFONT = 0x8,
    CCOF_LAYOUT = 0x10,
};

struct ChartOptionsRecord
{
    std::uint32_t mask = 0;
    std::int32_t layoutMode = 0;  // 0 tree, 1 network, 2 network with external vertical scrolling
    std::int32_t centre = 0;
    std::int32_t smallFont = 0;
    std::int32_t marginX = 0;
    std::int32_t marginY = 0;
    std::uint32_t backColor = 0xFFFFFF;
};

enum : std::uint32_t {
    CCPF_SIZES = 0x1,
    CCPF_ALIGN = 0x2,
    CCPF_SHOWBREAKS = 0x4,
};

// Page sizes in twips; CCPF_SIZES also carries the page flag, CCPF_ALIGN the break pen.
struct ChartPageGridRecord
{
    std::uint32_t mask = 0;
    std::int32_t firstWidth = 0;
    std::int32_t firstHeight = 0;
    std::int32_t middleWidth = 0;
    std::int32_t middleHeight = 0;
    std::int32_t lastWidth = 0;
    std::int32_t lastHeight = 0;
    std::int32_t horzAlign = 0;
    std::int32_t vertAlign = 0;
    std::int32_t pageFlag = 0;
    std::int32_t showBreaks = 0;
    std::uint32_t breakColor = 0;
    std::int32_t breakPenStyle = 5;
    std::int32_t breakPenWidth = 0;
};

struct ChartPoint
{
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct ChartLinkRecord
{
    ChartItemHandle first = 0;
    ChartItemHandle second = 0;
    std::int32_t routeKind = 0;  // 1: routed through the route points
    std::int32_t crossingStyle = 0;
    std::int32_t crossingSize = 60;  // twips
    const char* label = nullptr;
    std::int32_t labelX = 0;
    std::int32_t labelY = 0;
    std::uint32_t labelAlign = 0;
    std::uint32_t labelColor = 0;
    std::int32_t fontIndex = -1;
    const char* boxText = nullptr;
    ChartRect boxRect;
    std::uint32_t boxFillColor = 0xFFFFFF;
    std::uint32_t boxFrameColor = 0;
    std::uint32_t boxTextColor = 0;
    ChartLineRecord line;
    std::int32_t pointCount = 0;
    const ChartPoint* points = nullptr;
    // The items a line drawn through its route points alone belongs to (0: none): removing the
    // links of either item, or the item itself, takes the line away with them.
    ChartItemHandle firstOwner = 0;
    ChartItemHandle secondOwner = 0;
    // Lines of a higher layer are drawn over those of a lower one: the chart keeps its lines in
    // layer order, and a line sent goes after the last one of its layer.
    std::int32_t layer = 0;
};

// The five ints of CCM_ADDBKLINE; flags bit 0: vertical line.
struct ChartBackgroundLineRecord
{
    std::uint32_t color = 0;
    std::int32_t lineStyle = 0;
    std::int32_t width = 0;  // twips
    std::int32_t flags = 0;
    std::int32_t position = 0;
};

// The four ints of CCM_ADDBKREGION: a band from start to end, repeated every period (0: once).
struct ChartBackgroundRegionRecord
{
    std::uint32_t color = 0;
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::int32_t period = 0;
};

struct ChartBarRecord
{
    std::int32_t rowId = -1;
    std::int32_t index = -1;
    std::int32_t fillStyle = 0;
    std::uint32_t color = 0;
    ChartRect rect;
    std::int32_t startMarker = 0;
    std::int32_t startMarkerStyle = 0;
    std::int32_t endMarker = 0;
    std::int32_t endMarkerStyle = 0;
    std::uint32_t startMarkerColor = 0;
    std::uint32_t endMarkerColor = 0;
    ChartItemHandle item = 0;
};

struct ChartBarHitRecord
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t part = 0;  // status for CCM_GETBARRECT
    std::int32_t rowId = -1;
    std::int32_t index = -1;
    std::int32_t cell = -1;
    ChartRect rect;
    ChartItemHandle item = 0;
    ChartItemHandle target = 0;
};

struct ChartGridSizesRecord
{
    std::int32_t rowCount = 0;
    std::int32_t columnCount = 0;
    std::int32_t* rows = nullptr;
    std::int32_t* columns = nullptr;
};

// CCM_PICTURE: operation 0 makes a picture from the bitmap (when set) or the file and writes it
// as PNG into the stream; operation 1 reads the stream and appends the picture to the chart's
// list. Width and height come back in chart units.
struct ChartPictureRecord
{
    std::int32_t unused = 0;
    tvplatform::BitmapRef bitmap = nullptr;
    tvplatform::MemoryStreamRef stream = nullptr;
    const char* fileName = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// CCM_SHIFTROWS: `count` rows of a chart whose boxes stand in rows move, each from its top in
// `tops` (ascending) to its top in `newTops`; a row's band runs from its top to the next row's
// (the last one's on to the end). Every item whose box top, every bar whose top and every link
// whose route points all lie in the bands move with their rows (a link point by point, with an
// item its branch and band); links with route points above the first band stay for the caller
// to route again. The caller's value of every item at or past `row` and the row of every bar at
// or past it gain rowDelta; when rowDelta is negative the bars of the rows closed (row +
// rowDelta … row - 1) go first. Items of closed rows are the caller's to delete.
constexpr std::int32_t kMaxRowShift = 1 << 24;
struct ChartShiftRecord
{
    std::int32_t count = 0;
    const std::int32_t* tops = nullptr;
    const std::int32_t* newTops = nullptr;
    std::int32_t row = 0;
    std::int32_t rowDelta = 0;
};

// CCM_REPLACEROWBARS: the bars of `rowCount` rows (ascending) go, and `barCount` bars (their rows
// ascending) come in, each before the first remaining bar of a higher row.
struct ChartRowBarsRecord
{
    std::int32_t rowCount = 0;
    const std::int32_t* rows = nullptr;
    std::int32_t barCount = 0;
    const ChartBarRecord* bars = nullptr;
};

// One item of CCM_GETITEMRECTS: `item` and `part` in (as CCM_GETITEMRECT takes them), the rest
// out.
struct ChartItemRectRecord
{
    ChartItemHandle item = 0;
    std::int32_t part = 0;
    std::int32_t found = 0;         // CCM_GETITEMRECT's answer
    ChartRect rect;
};

// One item of CCM_PLACEITEMS: the item and its {x, y, placed} as CCM_PLACEITEM takes them.
struct ChartItemPlaceRecord
{
    ChartItemHandle item = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t placed = 0;
};

// One item of CCM_SETITEMVALUES.
struct ChartItemValueRecord
{
    ChartItemHandle item = 0;
    std::int32_t value = 0;         // the caller's value (CCIF_PARAM)
};

// CCM_GETITEMSNEAR: the area and the caller's table in, the count out.
struct ChartItemsNearRecord
{
    ChartRect area;                  // chart units
    std::int32_t capacity = 0;       // how many handles `items` holds
    ChartItemHandle* items = nullptr;
    std::int32_t count = 0;          // how many boxes there are (more than capacity: ask again)
};

// One item of CCM_GETITEMLINKS: `item` in, the rest out (handles 0 where there is none).
struct ChartItemLinksRecord
{
    ChartItemHandle item = 0;
    ChartItemHandle parent = 0;     // 0 for the root
    ChartItemHandle previous = 0;   // the sibling before it
    ChartItemHandle next = 0;       // the sibling after it
    ChartItemHandle firstChild = 0;
    std::int32_t value = 0;         // the caller's value (CCIF_PARAM)
    std::int32_t style = 0;         // the box style (CCIF_STYLE)
    std::int32_t found = 0;         // 1 when `item` names an item of the chart
    std::int32_t state = 0;         // CCIS_EXPANDED and CCIS_HIDDEN as CCM_GETITEM reports them
};

// {x, y, placed} of CCM_PLACEITEM; {dx, dy} of CCM_GROWITEM.
struct ChartPlaceRecord
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t placed = 0;
};

struct ChartCellSizeRecord
{
    std::int32_t row = 0;
    std::int32_t column = 0;
    ChartRect rect;
};

// {x, y in; row, column out} of CCM_GRIDCELLFROMPOINT.
struct ChartGridCellRecord
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t row = 0;
    std::int32_t column = 0;
};

// Library export: the program calls it at start-up so that the library is loaded with it.
extern "C" void VandrelEntry();
