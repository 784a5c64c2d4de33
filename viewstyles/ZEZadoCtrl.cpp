/*
 * Wraps a chart window: the methods pack their arguments into records or message parameters, send
 * them to m_window and unpack the answer, so the chart's state lives in the window and not in this
 * class. Item fields travel through SetItem and GetItem, where the record's mask names the fields
 * that count. Getters mostly turn a query without an answer into a fixed value such as -1, false
 * or 0, which callers have to tell from real data themselves.
 */
#include "viewstyles/ZEZadoCtrl.h"

#include "platform/LogTarget.h"
#include "styles/ChartItemCalls.h"

// Item methods check first that the window exists; the assertion line names the wrapper's
// module, and the message is sent anyway (a window that is gone answers 0).
#define CHECK_WINDOW() TV_CHECK_IN("fscmn", IsWindow())

using tvplatform::LParam;
using tvplatform::LResult;
using tvplatform::WParam;

CZEZadoCtrl::~CZEZadoCtrl() = default;

// Const because it changes the window and not this object, which lets the setters below be const
// as well.
LResult CZEZadoCtrl::Send(unsigned message, WParam wParam, LParam lParam) const
{
    return tvplatform::SendWindowMessage(m_window, message, wParam, lParam);
}

// The caller fills in the mask, the item and each field the mask names. An answer of 0 means the
// item was not set, which SetupGridItem relies on.
LResult CZEZadoCtrl::SetItem(ChartItemRecord& record) const
{
    CHECK_WINDOW();
    return Send(CCM_SETITEM, 0, &record);
}

// Overwrites the record's mask and item. Afterwards only the fields named in the mask are meant to
// be read, and only when the answer is true.
bool CZEZadoCtrl::GetItem(ChartItemHandle item, std::uint32_t mask, ChartItemRecord& record) const
{
    CHECK_WINDOW();
    record.mask = mask;
    record.item = item;
    return Send(CCM_GETITEM, 0, &record) != 0;
}

// False means either that the bit is clear or that the item could not be read; the state tests
// below share this.
bool CZEZadoCtrl::GetItemState(ChartItemHandle item, std::int32_t bit) const
{
    ChartItemRecord record;
    return GetItem(item, CCIF_STATE, record) && (record.state & bit) != 0;
}

// ---- Items -------------------------------------------------------------------------------------

ChartItemHandle CZEZadoCtrl::InsertItem(const char* text, int userValue, ChartItemHandle parent, int boxStyle,
                                        int value1, int value2, int category, ChartItemHandle insertAfter) const
{
    CHECK_WINDOW();
    return chartitem::InsertItem(m_window, text, userValue, parent, boxStyle, value1, value2, category, insertAfter);
}

void CZEZadoCtrl::SetItemText(ChartItemHandle item, const char* text) const
{
    ChartItemRecord record;
    record.mask = CCIF_TEXT;
    record.item = item;
    // The record holds the caller's pointer and not a copy, so the text must stay valid until the
    // message is answered.
    record.text = text;
    SetItem(record);
}

// The two values go into the progress fields. They share one message with the text, so the chart
// gets no new text with old values in between.
void CZEZadoCtrl::SetItemTextAndFormats(ChartItemHandle item, const char* text, int value1, int value2) const
{
    ChartItemRecord record;
    record.mask = CCIF_TEXT | CCIF_PROGRESS1 | CCIF_PROGRESS2;
    record.item = item;
    record.text = text;
    record.progress1 = value1;
    record.progress2 = value2;
    SetItem(record);
}

void CZEZadoCtrl::SetItemPicture(ChartItemHandle item, int index) const
{
    ChartItemRecord record;
    record.mask = CCIF_IMAGE;
    record.item = item;
    record.image = index;
    SetItem(record);
}

void CZEZadoCtrl::SetItemSizeGroups(ChartItemHandle item, int widthGroup, int heightGroup) const
{
    CHECK_WINDOW();
    chartitem::SetItemSizeGroups(m_window, item, heightGroup, widthGroup);
}

void CZEZadoCtrl::SetItemStyleOne(ChartItemHandle item) const
{
    ChartItemRecord record;
    record.mask = CCIF_STYLE;
    record.item = item;
    record.style = 1;
    SetItem(record);
}

namespace {

// A record that sets one integer field of an item.
ChartItemRecord OneValue(ChartItemHandle item, std::uint32_t mask, std::int32_t ChartItemRecord::*field, int value)
{
    ChartItemRecord record;
    record.mask = mask;
    record.item = item;
    // The member pointer picks the field, and the mask must name the same one, as CCIF_STEM goes
    // with stem; a mismatched pair would announce one field and fill another.
    record.*field = value;
    return record;
}

} // namespace

// The record is a named local here and in the setters below because SetItem takes a non-const
// reference, which cannot bind to a temporary.
void CZEZadoCtrl::SetItemParentAlign(ChartItemHandle item, int value) const
{
    ChartItemRecord record = OneValue(item, CCIF_PALIGN, &ChartItemRecord::palign, value);
    SetItem(record);
}

void CZEZadoCtrl::SetItemChildAlign(ChartItemHandle item, int value) const
{
    ChartItemRecord record = OneValue(item, CCIF_CALIGN, &ChartItemRecord::calign, value);
    SetItem(record);
}

void CZEZadoCtrl::SetItemStem(ChartItemHandle item, int value) const
{
    ChartItemRecord record = OneValue(item, CCIF_STEM, &ChartItemRecord::stem, value);
    SetItem(record);
}

void CZEZadoCtrl::SetItemDrop(ChartItemHandle item, int value) const
{
    ChartItemRecord record = OneValue(item, CCIF_DROP, &ChartItemRecord::drop, value);
    SetItem(record);
}

void CZEZadoCtrl::SetItemSpacingBefore(ChartItemHandle item, int value) const
{
    ChartItemRecord record = OneValue(item, CCIF_BEFORE, &ChartItemRecord::before, value);
    SetItem(record);
}

void CZEZadoCtrl::SetItemAdjust(ChartItemHandle item, int value) const
{
    ChartItemRecord record = OneValue(item, CCIF_ADJUST, &ChartItemRecord::adjust, value);
    SetItem(record);
}

void CZEZadoCtrl::SetItemAlignConnectors(ChartItemHandle item, bool flag) const
{
    ChartItemRecord record = OneValue(item, CCIF_CONALIGN, &ChartItemRecord::conalign, flag ? 1 : 0);
    SetItem(record);
}

void CZEZadoCtrl::SetItemListMode(ChartItemHandle item, int mode) const
{
    CHECK_WINDOW();
    chartitem::SetItemListMode(m_window, item, mode);
}

// Answers -1 when the item cannot be read, so a stored value of -1 looks the same to the caller.
int CZEZadoCtrl::GetItemData(ChartItemHandle item) const
{
    ChartItemRecord record;
    return GetItem(item, CCIF_PARAM, record) ? record.lParam : -1;
}

void CZEZadoCtrl::SetItemData(ChartItemHandle item, int userValue) const
{
    ChartItemRecord record;
    record.mask = CCIF_PARAM;
    record.item = item;
    record.lParam = userValue;
    SetItem(record);
}

// Fetches both values with one message. On false the two outputs keep what they held.
bool CZEZadoCtrl::GetItemDataAndStyle(ChartItemHandle item, int& userValue, int& boxStyle) const
{
    ChartItemRecord record;
    if (!GetItem(item, CCIF_PARAM | CCIF_STYLE, record))
        return false;
    userValue = record.lParam;
    boxStyle = record.style;
    return true;
}

int CZEZadoCtrl::GetItemStyle(ChartItemHandle item) const
{
    ChartItemRecord record;
    return GetItem(item, CCIF_STYLE, record) ? record.style : -1;
}

// The -1 of a failed query matches no category tested here, so IsCalloutItem answers false for it.
int CZEZadoCtrl::GetItemCategory(ChartItemHandle item) const
{
    ChartItemRecord record;
    return GetItem(item, CCIF_POSCATEGORY, record) ? record.poscategory : -1;
}

bool CZEZadoCtrl::IsItemExpanded(ChartItemHandle item) const { return GetItemState(item, CCIS_EXPANDED); }

bool CZEZadoCtrl::IsItemHidden(ChartItemHandle item) const { return GetItemState(item, CCIS_HIDDEN); }

bool CZEZadoCtrl::IsItemMarked(ChartItemHandle item) const { return GetItemState(item, CCIS_MARKED); }

// Handle 0 is answered without a message; category 2 marks a callout.
bool CZEZadoCtrl::IsCalloutItem(ChartItemHandle item) const { return item != 0 && GetItemCategory(item) == 2; }

ChartItemHandle CZEZadoCtrl::GetFirstVisibleItem() const { return GetNextItem(5, 0); }

ChartItemHandle CZEZadoCtrl::GetFirstMarkedItem() const { return GetNextItem(20, 0); }

int CZEZadoCtrl::GetBoxCount() const { return static_cast<int>(Send(CCM_GETBOXCOUNT)); }

// ---- Chart options and grids ---------------------------------------------------------------------

std::uint32_t CZEZadoCtrl::GetBackgroundColor() const
{
    ChartOptionsRecord record;
    record.mask = CCOF_BKCOLOR;
    // Set beforehand because the result of the send is ignored: 0 is what the caller gets when the
    // chart does not fill the field.
    record.backColor = 0;
    Send(CCM_GETOPTIONS, 0, &record);
    return record.backColor;
}

LResult CZEZadoCtrl::SetBackgroundColor(std::uint32_t colour) const
{
    ChartOptionsRecord record;
    record.mask = CCOF_BKCOLOR;
    record.backColor = colour;
    return Send(CCM_SETOPTIONS, 0, &record);
}

int CZEZadoCtrl::GetLayoutMode() const
{
    ChartOptionsRecord record;
    record.mask = CCOF_LAYOUT;
    // Preset for the same reason as the background colour, so an unanswered query reads as layout
    // mode 0.
    record.layoutMode = 0;
    Send(CCM_GETOPTIONS, 0, &record);
    return record.layoutMode;
}

// Sends every value of the grid at once. To change a single one, fetch the grid with GetPageGrid,
// edit it and send it back.
LResult CZEZadoCtrl::SetPageGrid(const SChartPageGrid& grid) const
{
    ChartPageGridRecord record;
    record.mask = CCPF_SIZES | CCPF_ALIGN;
    // The array holds width and height pairs for the first, middle and last page, so index 3 is
    // the middle height and index 4 the last width.
    record.firstWidth = grid.pages[0];
    record.firstHeight = grid.pages[1];
    record.middleWidth = grid.pages[2];
    record.middleHeight = grid.pages[3];
    record.lastWidth = grid.pages[4];
    record.lastHeight = grid.pages[5];
    record.horzAlign = grid.horzAlign;
    record.vertAlign = grid.vertAlign;
    record.pageFlag = grid.pageFlag;
    record.breakColor = grid.breakColor;
    record.breakPenStyle = grid.breakPenStyle;
    record.breakPenWidth = grid.breakPenWidth;
    return Send(CCM_SETPAGEGRID, 0, &record);
}

// Unpacks in the same index order as SetPageGrid packs, so the two must change together. The grid
// is written only after a successful answer and is otherwise left alone.
bool CZEZadoCtrl::GetPageGrid(SChartPageGrid& grid) const
{
    ChartPageGridRecord record;
    record.mask = CCPF_SIZES | CCPF_ALIGN;
    if (Send(CCM_GETPAGEGRID, 0, &record) == 0)
        return false;
    grid.pages[0] = record.firstWidth;
    grid.pages[1] = record.firstHeight;
    grid.pages[2] = record.middleWidth;
    grid.pages[3] = record.middleHeight;
    grid.pages[4] = record.lastWidth;
    grid.pages[5] = record.lastHeight;
    grid.horzAlign = record.horzAlign;
    grid.vertAlign = record.vertAlign;
    grid.pageFlag = record.pageFlag;
    grid.breakColor = record.breakColor;
    grid.breakPenStyle = record.breakPenStyle;
    grid.breakPenWidth = record.breakPenWidth;
    return true;
}

LResult CZEZadoCtrl::SetShowPageBreaks(bool flag) const
{
    ChartPageGridRecord record;
    // With this bit alone in the mask, the message names neither the sizes nor the alignment that
    // SetPageGrid sends.
    record.mask = CCPF_SHOWBREAKS;
    record.showBreaks = flag ? 1 : 0;
    return Send(CCM_SETPAGEGRID, 0, &record);
}

void CZEZadoCtrl::SetCellSizeAtPoint(ChartItemHandle item, int row, int column, const ChartRect& rect) const
{
    CHECK_WINDOW();
    ChartCellSizeRecord record{row, column, rect};
    // This message takes the record's address in its first parameter and the item in its second,
    // the other way round from PlaceItem. The record is a local, so the chart must be done with it
    // when the call returns.
    Send(CCM_SETCELLSIZE, reinterpret_cast<WParam>(&record), static_cast<LParam>(item));
}

// The rectangle works both ways: its incoming value goes out in the record, and it is replaced
// only when the chart answers with something other than 0.
void CZEZadoCtrl::GetCellRectAtPoint(ChartItemHandle item, int row, int column, ChartRect& rect) const
{
    CHECK_WINDOW();
    ChartCellSizeRecord record{row, column, rect};
    if (Send(CCM_GETCELLRECT, reinterpret_cast<WParam>(&record), static_cast<LParam>(item)) != 0)
        rect = record.rect;
}

void CZEZadoCtrl::SetGridStretch(const std::vector<std::int32_t>& columns, const std::vector<std::int32_t>& rows) const
{
    CHECK_WINDOW();
    // The record needs writable pointers while the arguments are const, so copies are sent and
    // anything the chart writes into them is dropped. The record lists rows before columns, the
    // reverse of the parameters.
    std::vector<std::int32_t> rowValues = rows;
    std::vector<std::int32_t> columnValues = columns;
    ChartGridSizesRecord record{static_cast<std::int32_t>(rowValues.size()),
                                static_cast<std::int32_t>(columnValues.size()), rowValues.data(),
                                columnValues.data()};
    Send(CCM_SETGRIDSTRETCH, 0, &record);
}

// The vectors must arrive already sized, because their lengths tell the chart how many values to
// fill in. Three widths and two heights make a record of 2 rows and 3 columns; empty vectors stay
// empty.
void CZEZadoCtrl::GetGridSizes(std::vector<std::int32_t>& columnWidths, std::vector<std::int32_t>& rowHeights) const
{
    CHECK_WINDOW();
    ChartGridSizesRecord record{static_cast<std::int32_t>(rowHeights.size()),
                                static_cast<std::int32_t>(columnWidths.size()), rowHeights.data(),
                                columnWidths.data()};
    Send(CCM_GETGRIDSIZES, 0, &record);
}

// Unlike SetGridStretch, this hands the chart the caller's own storage, which is why the vectors
// are not const.
void CZEZadoCtrl::SetGridSizes(std::vector<std::int32_t>& columnWidths, std::vector<std::int32_t>& rowHeights) const
{
    CHECK_WINDOW();
    ChartGridSizesRecord record{static_cast<std::int32_t>(rowHeights.size()),
                                static_cast<std::int32_t>(columnWidths.size()), rowHeights.data(),
                                columnWidths.data()};
    Send(CCM_SETGRIDSIZES, 0, &record);
}

void CZEZadoCtrl::PlaceItem(ChartItemHandle item, int x, int y, bool placed) const
{
    CHECK_WINDOW();
    ChartPlaceRecord record{x, y, placed ? 1 : 0};
    Send(CCM_PLACEITEM, static_cast<WParam>(item), &record);
}

void CZEZadoCtrl::PlaceItems(const std::vector<ChartItemPlaceRecord>& places) const
{
    CHECK_WINDOW();
    // The count goes in the first parameter and the array in the second; an empty list sends
    // nothing.
    if (!places.empty())
        Send(CCM_PLACEITEMS, static_cast<WParam>(places.size()), places.data());
}

void CZEZadoCtrl::SetupGridItem(const char* text, int category, int userValue, std::uint32_t fillColour) const
{
    // Nothing is inserted here: the item to fill is the one the chart answers for code 22.
    const ChartItemHandle item = GetNextItem(22, 0);
    ChartItemRecord record;
    record.mask = CCIF_TEXT | CCIF_PARAM | CCIF_STYLE | CCIF_POSCATEGORY;
    record.item = item;
    record.text = text;
    record.lParam = userValue;
    record.style = 2;
    record.poscategory = category;
    // The colour goes in a message of its own to the same item, so it is skipped when the item did
    // not take its text and style.
    if (SetItem(record) == 0)
        return;
    ChartBorderRecord border;
    // Only the background colour is named, so the item's other border values are not part of the
    // message.
    border.mask = CCBF_BKCOLOR;
    border.backColor = fillColour;
    Send(CCM_SETITEMBORDER, static_cast<WParam>(item), &border);
}

// ---- Frequent single messages ----------------------------------------------------------------------

ChartItemHandle CZEZadoCtrl::GetNextItem(int code, ChartItemHandle item) const
{
    // The handle is 0 where the question starts from no item, as in GetFirstVisibleItem.
    return static_cast<ChartItemHandle>(Send(CCM_GETNEXTITEM, static_cast<WParam>(code), static_cast<LParam>(item)));
}

bool CZEZadoCtrl::GetItemRect(int part, ChartItemHandle item, ChartRect& rect) const
{
    ChartRect record;
    // The message has no parameter left for the item, so its handle travels in the rectangle's
    // left field and the answer overwrites it. The field has 32 bits, so the handle must fit in
    // them.
    record.left = static_cast<std::int32_t>(item);
    if (Send(CCM_GETITEMRECT, static_cast<WParam>(static_cast<LParam>(part)), &record) == 0)
        return false;
    // Copied only on success, so a failed call never leaves the handle in the caller's left edge.
    rect = record;
    return true;
}

// Each entry tells through its found field whether it has a rectangle. When the chart refuses the
// whole message, the field is cleared in every entry so that no old answer is taken for a new one;
// for an empty list no message is sent.
void CZEZadoCtrl::GetItemRects(std::vector<ChartItemRectRecord>& rects) const
{
    if (rects.empty() || !Send(CCM_GETITEMRECTS, static_cast<WParam>(rects.size()), rects.data()))
        for (ChartItemRectRecord& r : rects)
            r.found = 0;
}

ChartRect CZEZadoCtrl::GetExtent() const
{
    ChartRect extent;
    // The result is ignored, so without an answer the caller gets the rectangle just as it was
    // constructed.
    Send(CCM_GETEXTENT, 0, &extent);
    return extent;
}

int CZEZadoCtrl::GetUnitsPerInch() const { return static_cast<int>(Send(CCM_GETUNITSPERINCH)); }

LResult CZEZadoCtrl::Update(unsigned flags, LParam argument) const { return Send(CCM_UPDATE, flags, argument); }

// Returns the chart's raw answer; IsItemExpanded tells the state the item ended up in.
LResult CZEZadoCtrl::Expand(unsigned action, ChartItemHandle item) const
{
    return Send(CCM_EXPAND, action, static_cast<LParam>(item));
}

LResult CZEZadoCtrl::SelectItem(ChartItemHandle item) const { return Send(CCM_SELECTITEM, 0, static_cast<LParam>(item)); }
