/*
 * Carries out the messages sent to a chart window against its tree of items and its box styles.
 * ChartWindowProc ties one CVandrelWnd to each window handle and passes messages through
 * WindowProc to DispatchChartMessage; the handlers here look items up by handle and answer 0 when
 * they refuse a request. Item records carry a mask, and only the fields it names are read or
 * written. Setting an item merely marks its layout as out of date; OnUpdate does the measuring,
 * relayout and extent in that order. Selection changes and right clicks go the other way, as
 * notifications to the parent window.
 */
#include "chartctl/VandrelWnd.h"

#include "chartctl/ChartMessageArgs.h"
#include "chartctl/ChartMessageTable.h"
#include "chartctl/ChartRecords.h"

#include <algorithm>

namespace vandrel {

using tvplatform::LParam;
using tvplatform::LResult;
using tvplatform::WParam;

namespace {

// The library's single application object: registers the chart window class when the
// library loads.
struct CVandrelApp
{
    // Runs during static initialisation, so a program needs no separate call before it creates a
    // chart window.
    CVandrelApp()
    {
        tvplatform::RegisterWindowClass(
            {kChartWindowClass, tvplatform::kClassGlobal | tvplatform::kClassDoubleClicks, ChartWindowProc});
    }
};
const CVandrelApp theApp;

} // namespace

// Gives null until ChartWindowProc has stored an object for the handle. The cast is unchecked, so
// the handle must belong to a window of this class.
CVandrelWnd* CVandrelWnd::FromHandle(tvplatform::WindowHandle hwnd)
{
    return static_cast<CVandrelWnd*>(tvplatform::WindowObject(hwnd));
}

// The old selection is read before the base class call, which may replace m_selected. The parent
// is notified even when the same item is selected again, since the two are not compared.
void CVandrelWnd::Select(CTreeItem* item, bool centre)
{
    const CTreeItem* previous = m_selected;
    CTreeChartWnd::Select(item, centre);
    NotifyParent(CCN_SELCHANGED, previous, item, 0, 0);
}

void CVandrelWnd::OnRightButton(PointI client)
{
    NotifyParent(NM_RCLICK, nullptr, nullptr, client.x, client.y);
}

// Sends nothing when the window has no parent. The item halves of the record are filled for
// CCN_SELCHANGED only; a handle and value of 0 there mean no item. The record lives on this stack
// frame, so the receiver must copy what it wants to keep.
void CVandrelWnd::NotifyParent(int code, const CTreeItem* oldItem, const CTreeItem* newItem, int x, int y)
{
    tvplatform::WindowHandle parent = tvplatform::ParentWindow(m_hwnd);
    if (!parent)
        return;
    ChartNotifyRecord record;
    record.hdr = tvplatform::NotifyHeader{m_hwnd, tvplatform::WindowId(m_hwnd), code};
    record.x = x;
    record.y = y;
    if (code == CCN_SELCHANGED) {
        record.itemOld.mask = CCIF_PARAM | 0x10;
        record.itemOld.item = oldItem ? oldItem->m_handle : 0;
        record.itemOld.lParam = oldItem ? ItemValue(*oldItem) : 0;
        record.itemNew.mask = CCIF_PARAM | 0x10;
        record.itemNew.item = newItem ? newItem->m_handle : 0;
        record.itemNew.lParam = newItem ? ItemValue(*newItem) : 0;
    }
    tvplatform::SendWindowMessage(parent, tvplatform::kMsgNotify, 0, reinterpret_cast<LParam>(&record));
}

// Fields whose mask bit is clear keep what the caller put there. The item must not be null.
void CVandrelWnd::FillItemRecord(const CTreeItem* item, ChartItemRecord& r) const
{
    std::uint32_t m = r.mask;
    if (m & CCIF_STATE) {
        r.state = (item->IsExpanded() ? CCIS_EXPANDED : 0) | (item == m_selected ? CCIS_SELECTED : 0) |
                  (item == m_focus ? CCIS_FOCUS : 0) | (item->IsHidden() ? CCIS_HIDDEN : 0) |
                  (item->IsMarked() ? CCIS_MARKED : 0);
    }
    // The record gets a pointer into the item's own string, not a copy: it goes stale once the
    // item's text changes or the item is deleted.
    if (m & CCIF_TEXT) r.text = item->m_text.c_str();
    if (m & CCIF_IMAGE) r.image = item->m_pictureIndex;
    if (m & CCIF_PARAM) r.lParam = ItemValue(*item);
    if (m & CCIF_HTGRP) r.htgrp = item->m_htgrp;
    if (m & CCIF_WDGRP) r.wdgrp = item->m_wdgrp;
    if (m & CCIF_STYLE) r.style = item->m_styleIndex;
    if (m & CCIF_CONIN) r.conin = item->m_conin;
    if (m & CCIF_CONOUT) r.conout = item->m_conout;
    if (m & CCIF_PALIGN) r.palign = item->m_palign;
    if (m & CCIF_CALIGN) r.calign = item->m_calign;
    if (m & CCIF_STEM) r.stem = item->m_stem;
    if (m & CCIF_DROP) r.drop = item->m_drop;
    if (m & CCIF_BEFORE) r.before = item->m_before;
    if (m & CCIF_ADJUST) r.adjust = item->m_adjust;
    if (m & CCIF_CONALIGN) r.conalign = item->m_conalign;
    if (m & CCIF_LISTMODE) r.listmode = static_cast<std::int32_t>(item->m_listmode);
    if (m & CCIF_PROGRESS1) r.progress1 = item->m_progress1;
    if (m & CCIF_PROGRESS2) r.progress2 = item->m_progress2;
    if (m & CCIF_KEEPOUTHT) r.keepOutOfHeightGroup = item->m_keepOutOfHeightGroup;
    if (m & CCIF_KEEPOUTWD) r.keepOutOfWidthGroup = item->m_keepOutOfWidthGroup;
    if (m & CCIF_POSCATEGORY) r.poscategory = item->m_poscategory;
    // Stagger counts only for items outside list modes, so a staggered item in a list mode reports
    // 0 for both fields although its own setting is kept. An effective stagger reads back as 1.
    if (m & CCIF_STAGGER) {
        bool effective = item->m_stagger && item->m_listmode == ChartListMode::None;
        r.stagger = effective ? 1 : 0;
        r.computedStagger = effective ? item->m_computedStagger : 0;
    }
}

namespace {

// An item record whose style index lies beyond the box-style limit is refused whole.
bool StyleIndexAllowed(const ChartItemRecord& record)
{
    return !(record.mask & CCIF_STYLE) || record.style < kChartMaxBoxStyles;
}

} // namespace

LResult CVandrelWnd::OnInsertItem(ChartInsertRecord& record)
{
    // Checked before the item is made: OnSetItem would refuse the same record, but by then an
    // empty item would already be in the tree.
    if (!StyleIndexAllowed(record.item))
        return 0;
    CTreeItem* parent = nullptr;
    // CCI_ROOT leaves the parent null, which inserts at the top level. An unknown handle is
    // refused instead of falling back to the root, and the grid item cannot take children.
    if (HandleOf(record.parent) != CCI_ROOT) {
        parent = ItemFromHandle(HandleOf(record.parent));
        if (!parent || parent == &m_gridItem)
            return 0;
    }
    CTreeItem* item = InsertItem(parent, HandleOf(record.insertAfter));
    if (!item)
        return 0;
    // OnSetItem finds its item by this handle, so it must be filled in first; the caller also gets
    // it back in the record.
    record.item.item = item->m_handle;
    OnSetItem(record.item);
    return item->m_handle;
}

LResult CVandrelWnd::OnDeleteItem(std::uint32_t handle)
{
    if (handle == CCI_ROOT) {
        DeleteAll();
        return 1;
    }
    CTreeItem* item = ItemFromHandle(handle);
    if (!item || item == &m_gridItem)
        return 0;
    DeleteBranch(item);
    return 1;
}

LResult CVandrelWnd::OnGetItem(ChartItemRecord& record)
{
    CTreeItem* item = ItemFromHandle(record.item);
    if (!item)
        return 0;
    FillItemRecord(item, record);
    return 1;
}

LResult CVandrelWnd::OnSetItem(const ChartItemRecord& r)
{
    CTreeItem* item = ItemFromHandle(r.item);
    if (!item || !StyleIndexAllowed(r))
        return 0;
    std::uint32_t m = r.mask;
    // Null text is stored as an empty string.
    if (m & CCIF_TEXT) item->m_text = r.text ? r.text : "";
    if (m & CCIF_IMAGE) item->m_pictureIndex = r.image;
    if (m & CCIF_PARAM) SetItemValue(*item, r.lParam);
    if (m & CCIF_HTGRP) item->m_htgrp = r.htgrp;
    if (m & CCIF_WDGRP) item->m_wdgrp = r.wdgrp;
    // A negative index is stored as 0.
    if (m & CCIF_STYLE) item->m_styleIndex = std::max(r.style, 0);
    if (m & CCIF_CONIN) item->m_conin = r.conin;
    if (m & CCIF_CONOUT) item->m_conout = r.conout;
    if (m & CCIF_PALIGN) item->m_palign = r.palign;
    if (m & CCIF_CALIGN) item->m_calign = r.calign;
    if (m & CCIF_STEM) item->m_stem = r.stem;
    if (m & CCIF_DROP) item->m_drop = r.drop;
    if (m & CCIF_BEFORE) item->m_before = r.before;
    if (m & CCIF_ADJUST) item->m_adjust = r.adjust;
    if (m & CCIF_CONALIGN) item->m_conalign = r.conalign;
    // Group cannot be set through a record; it is stored as None.
    if (m & CCIF_LISTMODE)
        item->m_listmode = r.listmode == static_cast<std::int32_t>(ChartListMode::Group) ? ChartListMode::None
                                                                                     : static_cast<ChartListMode>(r.listmode);
    if (m & CCIF_PROGRESS1) item->m_progress1 = r.progress1;
    if (m & CCIF_PROGRESS2) item->m_progress2 = r.progress2;
    if (m & CCIF_KEEPOUTHT) item->m_keepOutOfHeightGroup = r.keepOutOfHeightGroup;
    if (m & CCIF_KEEPOUTWD) item->m_keepOutOfWidthGroup = r.keepOutOfWidthGroup;
    if (m & CCIF_POSCATEGORY) item->m_poscategory = r.poscategory;
    if (m & CCIF_STAGGER) item->m_stagger = r.stagger;
    // Anything beyond the content may change the item's size or its place in its row; a parent
    // alignment that grows the box lays the whole tree out next (see CTreeLayout::GrewBoxes).
    if (m & ~kContentOnlyItemMask)
        item->ForgetLaidOut();
    // ForgetLaidOut alone is not enough here: a box grown over its children keeps that size until
    // it is measured again, so laying out its branch alone would start from the wrong size.
    if ((m & CCIF_PALIGN) && (item->m_palign == 3 || item->m_palign == 4))
        ForgetKeptLayout();
    return 1;
}

// The flags decide what lParam means: a device context, the item to measure or the anchor of a
// relayout. Measuring comes first because the relayout needs the box sizes, and the extent last
// because it needs the final places.
LResult CVandrelWnd::OnUpdate(unsigned flags, LParam lParam)
{
    // An item named by lParam (the item to measure, or the anchor of a relayout) that the
    // window never issued refuses the whole message before anything is measured or moved.
    bool measuresItem = (flags & CCU_MEASUREITEM) && !(flags & (CCU_PREPAREFONTS | CCU_MEASUREALL));
    bool anchors = (flags & CCU_RELAYOUT) && !(flags & (CCU_MEASUREITEM | CCU_MEASUREALL | CCU_MEASUREALLDC));
    if ((measuresItem || anchors) && lParam != 0 && !ItemFromHandle(HandleOf(static_cast<std::uintptr_t>(lParam))))
        return 0;
    if (flags & CCU_MEASUREALLDC) {
        // Together with CCU_RELAYOUT, lParam is neither a device context nor an anchor, and
        // everything is measured with a null context.
        DeviceContext* dc = (lParam != 0 && !(flags & CCU_RELAYOUT)) ? reinterpret_cast<DeviceContext*>(lParam) : nullptr;
        MeasureAll(dc);
    }
    if (flags & CCU_PREPAREFONTS)
        PrepareFonts(reinterpret_cast<DeviceContext*>(lParam));
    else if (flags & CCU_MEASUREALL)
        MeasureAll(nullptr);
    else if (flags & CCU_MEASUREITEM) {
        CTreeItem* item = ItemFromHandle(HandleOf(static_cast<std::uintptr_t>(lParam)));
        if (!item && lParam != 0)
            return 0;
        MeasureOne(item);
    }
    if (flags & CCU_RELAYOUT) {
        // Stays null when lParam is 0 or a measuring flag has claimed it; the relayout then has no
        // item to keep in place.
        CTreeItem* anchor = nullptr;
        if (!(flags & (CCU_MEASUREITEM | CCU_MEASUREALL)) && lParam != 0 && !(flags & CCU_MEASUREALLDC))
            anchor = ItemFromHandle(HandleOf(static_cast<std::uintptr_t>(lParam)));
        RelayoutKeeping(anchor);
    }
    if (flags & CCU_EXTENT) {
        // One walk over the boxes finds the callouts as it measures the rest.
        std::vector<CTreeItem*> callouts;
        ComputeExtent(true, &callouts);
        ExtendForCallouts(callouts);
    }
    return 1;
}

LResult CVandrelWnd::WindowProc(unsigned message, WParam wParam, LParam lParam)
{
    return DispatchChartMessage(*this, message, wParam, lParam);
}

LResult CVandrelWnd::OnSetStyleGrid(int style, const ChartGridRecord& r)
{
    // Sizes beyond the grid limits are refused before the style table grows.
    std::int64_t rows = std::max(r.rows, 0), columns = std::max(r.columns, 0);
    // Each side is checked before the product, so the 64-bit multiplication cannot overflow.
    if (rows > kChartMaxGridCells || columns > kChartMaxGridCells || rows * columns > kChartMaxGridCells)
        return 0;
    // Totals the cells of the whole table as it would be after the change, with the new size in
    // place of the style's old one. With styles of 4, 6 and 1 cells, setting style 1 to 3 by 3
    // gives 9 + 4 + 1 = 14.
    std::int64_t cells = rows * columns;
    int index = std::max(style, 0);
    for (int i = 0; i < m_styles.BoxStyleCount(); ++i)
        if (i != index)
            cells += m_styles.GetBoxStyle(i).CellCount();
    // With 3 styles and index 5, styles 3 and 4 are added on the way and count 5 - 3 = 2 cells;
    // style 5 itself is already counted. This also bounds how far a large index can grow the
    // table.
    if (index >= m_styles.BoxStyleCount())
        cells += index - m_styles.BoxStyleCount();  // the styles the table grows by have one cell each
    if (cells > kChartMaxStyleCells)
        return 0;
    CGrid& grid = m_styles.GetBoxStyle(style);
    grid.SetGridSize(r.rows, r.columns);
    // Counts below 1 are taken as 1, so the upper bound given to std::clamp is never below 0. With
    // 4 columns the last is 3, and a core.right of 9 becomes 3.
    int lastColumn = std::max(r.columns, 1) - 1, lastRow = std::max(r.rows, 1) - 1;
    grid.m_coreRange = CellSpan{std::clamp(r.core.left, 0, lastColumn), std::clamp(r.core.top, 0, lastRow),
                                std::clamp(r.core.right, 0, lastColumn), std::clamp(r.core.bottom, 0, lastRow)};
    grid.m_diagonalMarks = r.diagonalMarks;
    return 1;
}

// The flag gives the direction: true copies the record into the item, false the item into the
// record. Only a write reports the border as changed.
LResult CVandrelWnd::OnItemBorder(std::uint32_t handle, ChartBorderRecord* record, bool set)
{
    CTreeItem* item = ItemFromHandle(handle);
    if (!item || !record)
        return 0;
    TransferBorder(item->m_border, *record, set);
    if (set)
        ItemBorderChanged(item);
    return 1;
}

// The record names its edge, 0 to 3, for reading as well as writing, so the index is checked
// before it reaches the array in both cases.
LResult CVandrelWnd::OnItemEdge(std::uint32_t handle, ChartBorderEdgeRecord* record, bool set)
{
    CTreeItem* item = ItemFromHandle(handle);
    if (!item || !record || record->edge < 0 || record->edge > 3)
        return 0;
    TransferEdge(item->m_border.m_edges[record->edge], *record, set);
    if (set)
        ItemBorderChanged(item);
    return 1;
}

LResult CVandrelWnd::OnItemConnector(std::uint32_t handle, ChartConnectorRecord* record, bool set)
{
    CTreeItem* item = ItemFromHandle(handle);
    if (!item || !record)
        return 0;
    TransferConnector(item->m_connector, *record, set);
    return 1;
}

LResult ChartWindowProc(tvplatform::WindowHandle hwnd, unsigned message, WParam wParam, LParam lParam)
{
    CVandrelWnd* wnd = CVandrelWnd::FromHandle(hwnd);
    if (!wnd) {
        // Made on the first message the window receives, whichever it is, so that message already
        // reaches an attached object.
        wnd = new CVandrelWnd();  // lives as long as the window; deleted after its final destroy message
        wnd->Attach(hwnd);
        tvplatform::SetWindowObject(hwnd, wnd);
    }
    if (message == tvplatform::kMsgNcDestroy) {
        // The link is cleared before the delete so that FromHandle cannot return a deleted object.
        // This message ends here and does not reach WindowProc.
        tvplatform::SetWindowObject(hwnd, nullptr);
        delete wnd;
        return 0;
    }
    return wnd->WindowProc(message, wParam, lParam);
}

} // namespace vandrel

// Does nothing when called: loading the library has already registered the window class. It is
// exported under an unmangled name, so a program can refer to the library through it.
extern "C" __attribute__((visibility("default"))) void VandrelEntry()
{
}
