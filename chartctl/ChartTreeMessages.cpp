/*
 * Holds the message table rows for the tree chart, with a small handler in each row.
 * AnswerChartMessage first checks the row's item and range rules and tells the window what may
 * become outdated, then calls the handler. The handler reads the two parameters as numbers,
 * handles or record pointers, refuses what it cannot use, and passes the work to the window, its
 * styles or an item. Handlers for lists of items mostly resolve the whole list before they change
 * anything, so that a refused message leaves the chart as it was.
 */
#include "chartctl/ChartMessageArgs.h"
#include "chartctl/ChartMessageTable.h"
#include "chartctl/ChartRecords.h"
#include "chartctl/VandrelWnd.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace vandrel {

using tvplatform::LParam;
using tvplatform::LResult;
using tvplatform::WParam;

// The tree chart's messages: items and their borders, edges and connectors, fonts and box
// styles, measuring and layout, links, background lines and regions, bars, pictures, the page
// grid and the network grid.
namespace {

constexpr ChartArg kW = ChartArg::WParam;
constexpr ChartArg kL = ChartArg::LParam;
constexpr ChartArg kNone = ChartArg::None;
// As a lower bound this lets negative numbers through but still refuses what does not fit an int,
// so the handlers' casts to int lose nothing.
constexpr std::int64_t kIntMin = INT32_MIN;
// A box-style index in wParam: negative indices stand for style 0.
constexpr ChartRange kStyleIndex{kW, kIntMin, kChartMaxBoxStyles - 1};

// The items of a count in wParam and that many handles in lParam; false for a null array with a
// count or a handle that names no item (a count of 0 gives no items).
bool ItemsOfHandles(CVandrelWnd& w, WParam wp, LParam lp, std::vector<CTreeItem*>& items)
{
    // The rows that use this limit the count to 0 … INT32_MAX, so the conversion cannot turn a
    // negative number into a huge one.
    const std::size_t count = static_cast<std::size_t>(wp);
    if (count == 0)
        return true;
    if (!lp)
        return false;
    const auto* handles = reinterpret_cast<const ChartItemHandle*>(lp);
    // A count too large for memory throws here; AnswerChartMessage catches it and answers the
    // row's failure value.
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        CTreeItem* item = w.ItemFromHandle(handles[i]);
        // The list may be partly filled by now, so callers must not use it after false. A handle
        // given twice is not refused and gives its item twice.
        if (!item)
            return false;
        items.push_back(item);
    }
    return true;
}

} // namespace

std::span<const ChartMessageEntry> ChartMessages::TreeChartEntries()
{
    constexpr ChartPart kTree = ChartPart::TreeChart;
    // Built on the first call and kept for the life of the program, because the message index
    // stores pointers to these rows. The handlers capture nothing, as ChartMessageHandler is a
    // plain function pointer, and they reach the window's private members because ChartMessages is
    // its friend. A row that stops after its handler fails with 0 and has no item or range rule.
    static const ChartMessageEntry entries[] = {
        {CCM_GETORIENTATION, kTree, [](CVandrelWnd& w, unsigned, WParam, LParam) -> LResult { return static_cast<LResult>(w.m_styles.m_orientation); }},
        {CCM_SETORIENTATION, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam) -> LResult {
             // The row's range has already refused anything outside 0 … 3, so the cast gets one of
             // four codes. The dispatch has also dropped the paint index and the kept layout,
             // which leaves only the value to store.
             w.m_styles.m_orientation = static_cast<ChartOrientation>(wp);
             return 1;
         },
         0, kNone, {kW, 0, 3}},
        {CCM_INSERTITEM, kTree,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             return lp ? w.OnInsertItem(*RecordOf<ChartInsertRecord>(lp)) : 0;
         }},
        {CCM_DELETEITEM, kTree,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             // This row has no item rule, so a handle the window does not know gets as far as
             // OnDeleteItem.
             return w.OnDeleteItem(HandleOf(static_cast<std::uintptr_t>(lp)));
         }},
        {CCM_GETITEM, kTree,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             return lp ? w.OnGetItem(*RecordOf<ChartItemRecord>(lp)) : 0;
         }},
        {CCM_SETITEM, kTree,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             return lp ? w.OnSetItem(*RecordOf<ChartItemRecord>(lp)) : 0;
         }},
        {CCM_UPDATE, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult { return w.OnUpdate(static_cast<unsigned>(wp), lp); }},
        {CCM_COUNTREMEASURED, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             const std::size_t count = static_cast<std::size_t>(wp);
             if (count == 0)
                 return 0;
             // Without handles there is nothing to compare, so the whole count is reported as
             // changed: a count of 5 with a null array answers 5.
             if (!lp)
                 return static_cast<LResult>(count);
             const auto* handles = reinterpret_cast<const ChartItemHandle*>(lp);
             std::vector<CTreeItem*> items;
             items.reserve(count);
             // Unknown handles are kept as null entries rather than refused, so the list stays as
             // long as the count. Three handles with an unknown one in the middle give item, null,
             // item.
             for (std::size_t i = 0; i < count; ++i)
                 items.push_back(w.ItemFromHandle(handles[i]));
             return w.CountRemeasuredChanges(items);
         },
         // A refused count answers -1: never taken for "nothing changed".
         -1, kNone, {kW, 0, INT32_MAX}},
        {CCM_GETNEXTITEM, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             // The row's item rule lets a zero handle through, so the item may be null without
             // being stale. Such a null goes on to GetNextItem as the starting point; a stale
             // handle finds nothing.
             bool stale = false;
             CTreeItem* given = w.ItemArgument(static_cast<std::uintptr_t>(lp), stale);
             CTreeItem* found = stale ? nullptr : w.GetNextItem(static_cast<int>(wp), given);
             return found ? found->m_handle : 0;
         },
         0, kL},
        {CCM_EXPAND, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             bool stale = false;
             CTreeItem* target = w.ItemArgument(static_cast<std::uintptr_t>(lp), stale);
             // A null target that is not stale is still passed on; only a stale one is answered
             // with 0 here.
             return stale ? 0 : w.OnExpand(static_cast<unsigned>(wp), target);
         },
         0, kL},
        {CCM_SHOWONLY, kTree, [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult { return w.OnShowOnly(wp, lp); },
         0, kNone, {kW, 0, INT32_MAX}},
        {CCM_SETMARK, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             bool stale = false;
             CTreeItem* target = w.ItemArgument(static_cast<std::uintptr_t>(lp), stale);
             if (stale)
                 return 0;
             // As with CCM_EXPAND, a null target that is not stale reaches the window. Any
             // non-zero wParam sets the mark. MayChangeLayout lists this message as one that moves
             // nothing, so SetMark must not change what is laid out.
             w.SetMark(target, wp != 0);
             return 1;
         },
         0, kL},
        {CCM_GETBOXCOUNT, kTree, [](CVandrelWnd& w, unsigned, WParam, LParam) -> LResult { return w.m_boxCount; }},

        // Fonts and box styles.
        {CCM_SETFONTCOUNT, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             // One message carries two settings: the font count in wParam and the text padding in
             // lParam. The padding is stored first, so SetFontCount already runs with the new
             // value.
             w.m_styles.m_textPadding = static_cast<int>(lp);
             w.m_styles.SetFontCount(static_cast<int>(wp));
             return 1;
         },
         0, kNone, {kW, kIntMin, kChartMaxFonts}},
        {CCM_SETFONT, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             // A null record leaves the font as it is and still answers 1.
             if (lp)
                 w.m_styles.SetFont(static_cast<int>(wp), ToLogFont(*RecordOf<ChartLogFont>(lp)));
             return 1;
         }},
        {CCM_SELECTBOXSTYLE, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam) -> LResult {
             // Whatever the message's name suggests, wParam is the number of box styles, not the
             // index of one. That is why this range ends at kChartMaxBoxStyles, while the rows
             // that take an index end one lower.
             w.m_styles.SetBoxStyleCount(static_cast<int>(wp));
             return 1;
         },
         0, kNone, {kW, kIntMin, kChartMaxBoxStyles}},
        {CCM_SETSTYLEGRID, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             auto* r = RecordOf<const ChartGridRecord>(lp);
             return r ? w.OnSetStyleGrid(static_cast<int>(wp), *r) : 0;
         },
         0, kNone, kStyleIndex},
        {CCM_SETCELLFORMAT, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             auto* r = RecordOf<const ChartCellRecord>(lp);
             if (!r)
                 return 0;
             // The style is taken by reference, so the change reaches the items that use it
             // without a message for each. The dispatch therefore drops both the paint index and
             // the kept layout for this message.
             CGrid& grid = w.m_styles.GetBoxStyle(static_cast<int>(wp));
             // Cells are numbered row by row, and a position outside the grid falls back to cell
             // 0. In a grid of 3 rows and 4 columns, row 2 and column 1 give 2 * 4 + 1 = 9, while
             // column 4 is outside and gives 0.
             bool inside = r->row >= 0 && r->column >= 0 && r->row < grid.m_rows && r->column < grid.m_columns;
             ApplyCellRecord(grid.CellAt(inside ? r->row * grid.m_columns + r->column : 0), *r);
             return 1;
         },
         0, kNone, kStyleIndex},
        {CCM_SETROWSTRETCH, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             auto* r = RecordOf<const ChartStretchRecord>(lp);
             if (!r)
                 return 0;
             // Any non-zero flag turns stretching on.
             w.m_styles.GetBoxStyle(static_cast<int>(wp)).SetRowStretch(r->index, r->flag != 0);
             return 1;
         },
         0, kNone, kStyleIndex},
        {CCM_SETCOLSTRETCH, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             auto* r = RecordOf<const ChartStretchRecord>(lp);
             if (!r)
                 return 0;
             w.m_styles.GetBoxStyle(static_cast<int>(wp)).SetColumnStretch(r->index, r->flag != 0);
             return 1;
         },
         0, kNone, kStyleIndex},
        {CCM_MERGECELLS, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             CGrid& grid = w.m_styles.GetBoxStyle(static_cast<int>(wp));
             // Null has a meaning here, unlike in the rows above: it clears the style's merges
             // instead of refusing the message.
             if (auto* r = RecordOf<const ChartMergeRecord>(lp))
                 grid.MergeCells(r->ownerRow, r->ownerColumn, r->firstRow, r->firstColumn, r->lastRow, r->lastColumn);
             else
                 grid.ClearMerges();
             return 1;
         },
         0, kNone, kStyleIndex},
        {CCM_GETPROGRESSMARKS, kTree, [](CVandrelWnd& w, unsigned, WParam, LParam) -> LResult { return w.m_styles.m_progressMarks; }},
        {CCM_SETPROGRESSMARKS, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam) -> LResult {
             w.m_styles.m_progressMarks = static_cast<int>(wp);
             // The marks change only what is drawn, and the dispatch keeps the paint index for
             // this message, so the handler asks for the repaint itself.
             w.Invalidate();
             return 1;
         }},

        // One item's border, edges, connector, rectangles and cells.
        {CCM_GETITEMBORDER, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             // Reading and writing share OnItemBorder, and the last argument is the direction. The
             // handle and the record are passed on unresolved, so a zero handle or a null record
             // is left for OnItemBorder to answer. The edge and connector rows below work the same
             // way.
             return w.OnItemBorder(HandleOf(wp), RecordOf<ChartBorderRecord>(lp), false);
         },
         0, kW},
        {CCM_SETITEMBORDER, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             // Before this runs, the dispatch has called FormatsMayHaveChanged, but it has kept
             // the paint index, since a border does not move the box.
             return w.OnItemBorder(HandleOf(wp), RecordOf<ChartBorderRecord>(lp), true);
         },
         0, kW},
        {CCM_GETITEMEDGE, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             return w.OnItemEdge(HandleOf(wp), RecordOf<ChartBorderEdgeRecord>(lp), false);
         },
         0, kW},
        {CCM_SETITEMEDGE, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             return w.OnItemEdge(HandleOf(wp), RecordOf<ChartBorderEdgeRecord>(lp), true);
         },
         0, kW},
        {CCM_GETITEMCONNECTOR, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             return w.OnItemConnector(HandleOf(wp), RecordOf<ChartConnectorRecord>(lp), false);
         },
         0, kW},
        {CCM_SETITEMCONNECTOR, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             return w.OnItemConnector(HandleOf(wp), RecordOf<ChartConnectorRecord>(lp), true);
         },
         0, kW},
        {CCM_GETITEMMARGINS, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             bool stale = false;
             CTreeItem* target = w.ItemArgument(static_cast<std::uintptr_t>(lp), stale);
             auto* out = RecordOf<ChartRect>(wp);
             // An item is required here, so a null target is refused whatever the reason and
             // `stale` is not looked at. The same holds for the item rows that follow.
             if (!target || !out)
                 return 0;
             // The answer is four distances packed in a ChartRect, not a rectangle. For a box of
             // 100, 50, 200, 90 inside an outline of 98, 48, 205, 95 they are 2, 2, 5, 5.
             RectI outer = target->BoundsWithOutline(w.m_styles), box = target->m_boxRect;
             *out = ChartRect{box.left - outer.left, box.top - outer.top, outer.right - box.right, outer.bottom - box.bottom};
             return 1;
         },
         0, kL},
        {CCM_SETITEMRECT, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             bool stale = false;
             CTreeItem* target = w.ItemArgument(static_cast<std::uintptr_t>(lp), stale);
             auto* in = RecordOf<const ChartRect>(wp);
             if (!target || !in)
                 return 0;
             // The change goes through the window rather than straight into the item, because
             // RecordsItsChanges counts on this message to tell the paint index itself. A plain
             // write to the box would leave the index with the old bounds.
             w.SetItemRect(*target, ToRect(*in));
             return 1;
         },
         0, kL},
        {CCM_GROWITEM, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             bool stale = false;
             CTreeItem* target = w.ItemArgument(static_cast<std::uintptr_t>(lp), stale);
             auto* by = RecordOf<const ChartPoint>(wp);
             if (!target || !by)
                 return 0;
             // The record holds increments while the item takes the new total: a box 120 wide with
             // x = 30 is asked to grow to 150. Zero or a negative value leaves that side alone, so
             // this message never asks a box to shrink.
             if (by->x > 0)
                 target->GrowWidth(target->m_boxRect.Width() + by->x, w.m_styles);
             // The height is read after the width step, so the increment is added to whatever
             // height the box has by then.
             if (by->y > 0)
                 target->GrowHeight(target->m_boxRect.Height() + by->y, w.m_styles);
             return 1;
         },
         0, kL},
        {CCM_SETCELLSIZE, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             bool stale = false;
             CTreeItem* target = w.ItemArgument(static_cast<std::uintptr_t>(lp), stale);
             auto* r = RecordOf<const ChartCellSizeRecord>(wp);
             if (!target || !r)
                 return 0;
             target->SetCellSizeAt(r->row, r->column, ToRect(r->rect), w.m_styles);
             return 1;
         },
         0, kL},
        {CCM_GETCELLRECT, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             bool stale = false;
             CTreeItem* target = w.ItemArgument(static_cast<std::uintptr_t>(lp), stale);
             auto* r = RecordOf<ChartCellSizeRecord>(wp);
             if (!target || !r)
                 return 0;
             // The record serves both ways: row and column come in, and the rectangle goes back in
             // the same record.
             r->rect = ToChartRect(target->GetCellTextRect(r->row, r->column, w.m_styles));
             return 1;
         },
         0, kL},
        {CCM_PLACEITEM, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             bool stale = false;
             // The parameters are the other way round from the rows above: the item is in wParam
             // and the record in lParam, and the row's item rule names wParam to match.
             CTreeItem* target = w.ItemArgument(wp, stale);
             auto* r = RecordOf<const ChartPlaceRecord>(lp);
             if (!target || !r)
                 return 0;
             w.PlaceItem(*target, *r);
             return 1;
         },
         0, kW},
        {CCM_PLACEITEMS, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             std::span<const ChartItemPlaceRecord> records;
             if (!RecordsOf(wp, lp, records))
                 return 0;
             for (const ChartItemPlaceRecord& r : records) {
                 bool stale = false;
                 // A record without a usable item is skipped and the others are still placed, so
                 // the answer is 1 even if some were passed over. With three records and an
                 // unknown second item, the first and third are placed.
                 if (CTreeItem* target = w.ItemArgument(r.item, stale))
                     w.PlaceItem(*target, ChartPlaceRecord{r.x, r.y, r.placed});
             }
             return 1;
         },
         0, kNone, {kW, 0, INT32_MAX}},

        // Links, background, bars, pictures and output.
        {CCM_ADDLINK, kTree,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             return lp ? w.OnAddLink(*RecordOf<const ChartLinkRecord>(lp)) : 0;
         }},
        {CCM_REMOVELINKS, kTree,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             bool stale = false;
             CTreeItem* target = w.ItemArgument(static_cast<std::uintptr_t>(lp), stale);
             if (stale)
                 return 0;
             // A null target that is not stale gets this far, so RemoveLinks has to accept null.
             w.RemoveLinks(target);
             return 1;
         },
         0, kL},
        {CCM_SETLINKS, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             std::span<const ChartLinkRecord> records;
             if (!RecordsOf(wp, lp, records))
                 return 0;
             // A count of 0 is not cut short here: OnSetLinks is called with no records.
             return w.OnSetLinks(records.size(), records.data());
         },
         0, kNone, {kW, 0, INT32_MAX}},
        {CCM_REMOVEITEMLINKS, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             std::vector<CTreeItem*> items;
             // The handles are resolved before any link is removed, so one unknown handle refuses
             // the whole message and no links are lost. An empty list is no failure: it answers 1
             // without calling the window.
             if (!ItemsOfHandles(w, wp, lp, items))
                 return 0;
             if (!items.empty())
                 w.RemoveLinksOfItems(items);
             return 1;
         },
         0, kNone, {kW, 0, INT32_MAX}},
        {CCM_MEASUREITEMS, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             std::vector<CTreeItem*> items;
             if (!ItemsOfHandles(w, wp, lp, items))
                 return 0;
             if (!items.empty())
                 w.MeasureSome(items);
             return 1;
         },
         0, kNone, {kW, 0, INT32_MAX}},
        {CCM_GETITEMLINKS, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             const std::size_t count = static_cast<std::size_t>(wp);
             if (count > 0 && !lp)
                 return 0;
             // The item's handle comes in and the other fields go out, written over the caller's
             // array in place.
             auto* records = reinterpret_cast<ChartItemLinksRecord*>(lp);
             auto handle = [](const CTreeItem* item) -> ChartItemHandle { return item ? item->m_handle : 0; };
             for (std::size_t i = 0; i < count; ++i) {
                 ChartItemLinksRecord& r = records[i];
                 const CTreeItem* item = w.ItemFromHandle(r.item);
                 // An unknown handle does not end the loop. Its record gets found = 0 and zeros in
                 // the other fields, so the caller must look at `found` before it takes a zero
                 // parent for a root.
                 r.found = item ? 1 : 0;
                 r.parent = item ? handle(item->m_parent) : 0;
                 r.previous = item ? handle(item->m_prev) : 0;
                 r.next = item ? handle(item->m_next) : 0;
                 r.firstChild = item ? handle(item->m_firstChild) : 0;
                 r.value = item ? w.ItemValue(*item) : 0;
                 r.style = item ? item->m_styleIndex : 0;
                 // The two flags are combined: an item that is expanded and not hidden gives
                 // CCIS_EXPANDED alone.
                 r.state = item ? (item->IsExpanded() ? CCIS_EXPANDED : 0) | (item->IsHidden() ? CCIS_HIDDEN : 0) : 0;
             }
             return 1;
         },
         0, kNone, {kW, 0, INT32_MAX}},
        {CCM_SETITEMVALUES, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             const std::size_t count = static_cast<std::size_t>(wp);
             if (count == 0)
                 return 1;
             if (!lp)
                 return 0;
             const auto* records = reinterpret_cast<const ChartItemValueRecord*>(lp);
             std::vector<CTreeItem*> items;
             items.reserve(count);
             // Two passes make the message all or nothing. If the third of three handles is
             // unknown, the first two items keep their old values.
             for (std::size_t i = 0; i < count; ++i) {
                 CTreeItem* item = w.ItemFromHandle(records[i].item);
                 if (!item)
                     return 0;
                 items.push_back(item);
             }
             // If an item is listed twice, its later record wins.
             for (std::size_t i = 0; i < count; ++i)
                 items[i]->m_userValue = records[i].value;
             return 1;
         },
         0, kNone, {kW, 0, INT32_MAX}},
        {CCM_GETITEMSNEAR, kTree,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             auto* r = RecordOf<ChartItemsNearRecord>(lp);
             // A capacity of 0 may come with a null array; the caller then learns only the number
             // of boxes.
             if (!r || r->capacity < 0 || (r->capacity > 0 && !r->items))
                 return 0;
             std::vector<CTreeItem*> near;
             w.BoxesNear(RectI{r->area.left, r->area.top, r->area.right, r->area.bottom}, near);
             // The count is of the boxes found, not of the handles written. With 14 boxes and room
             // for 10, it is 14 and ten handles are stored, so the caller can tell that the array
             // was too short.
             r->count = static_cast<std::int32_t>(near.size());
             const std::size_t written = std::min(near.size(), static_cast<std::size_t>(r->capacity));
             for (std::size_t i = 0; i < written; ++i)
                 r->items[i] = near[i]->m_handle;
             return 1;
         }},
        {CCM_GETFORMATCOUNT, kTree,
         [](CVandrelWnd& w, unsigned, WParam, LParam) -> LResult { return static_cast<LResult>(w.FormatChanges()); }},
        {CCM_RELAYOUTCHANGED, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam) -> LResult { return w.RelayoutChanged(wp == 1) ? 1 : 2; }},
        {CCM_SHIFTROWS, kTree,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             const auto* r = RecordOf<const ChartShiftRecord>(lp);
             // A count of 0 may come without arrays, and the row shift is still passed on.
             if (!r || r->count < 0 || (r->count > 0 && (!r->tops || !r->newTops)) || r->rowDelta < -kMaxRowShift ||
                 r->rowDelta > kMaxRowShift)
                 return 0;
             const std::size_t count = static_cast<std::size_t>(r->count);
             // The arrays are copied first, so ShiftRows gets the same values that the loop below
             // has checked.
             std::vector<int> tops(r->tops, r->tops + count), newTops(r->newTops, r->newTops + count);
             for (std::size_t i = 0; i < count; ++i) {
                 // The difference is taken in 64 bits because two ints far apart would overflow an
                 // int before the limit could be tested.
                 const std::int64_t move = static_cast<std::int64_t>(newTops[i]) - tops[i];
                 // The old tops must rise strictly: 10, 40, 40 is refused at the third entry. The
                 // order of the new tops is not checked. The checks finish before ShiftRows is
                 // called, so a refused message has moved nothing.
                 if (move < -kMaxRowShift || move > kMaxRowShift || (i > 0 && tops[i] <= tops[i - 1]))
                     return 0;
             }
             w.ShiftRows(tops, newTops, r->row, r->rowDelta);
             return 1;
         }},
        {CCM_ADDBKLINE, kTree,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             auto* r = RecordOf<const ChartBackgroundLineRecord>(lp);
             return r ? w.OnAddBackgroundLine(*r) : 0;
         }},
        {CCM_CLEARBKLINES, kTree,
         [](CVandrelWnd& w, unsigned, WParam, LParam) -> LResult {
             // The background's lines are not in the paint index, so the list can be emptied
             // directly with nothing to report.
             w.m_backgroundLines.clear();
             return 1;
         }},
        {CCM_ADDBKREGION, kTree,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             auto* r = RecordOf<const ChartBackgroundRegionRecord>(lp);
             return r ? w.OnAddBackgroundRegion(*r) : 0;
         }},
        {CCM_CLEARBKREGIONS, kTree,
         [](CVandrelWnd& w, unsigned, WParam, LParam) -> LResult {
             w.m_backgroundRegions.clear();
             return 1;
         }},
        {CCM_ADDBAR, kTree,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             return lp ? w.OnAddBar(*RecordOf<const ChartBarRecord>(lp)) : 0;
         }},
        {CCM_CLEARBARS, kTree,
         [](CVandrelWnd& w, unsigned, WParam, LParam) -> LResult {
             // Unlike adding bars or replacing a row's bars, clearing them is not among the
             // messages that record their changes, so the dispatch has already dropped the paint
             // index.
             w.ClearBars();
             return 1;
         }},
        {CCM_REPLACEROWBARS, kTree,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             return lp ? w.OnReplaceRowBars(*RecordOf<const ChartRowBarsRecord>(lp)) : 0;
         }},
        {CCM_PICTURE, kTree,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             return w.OnPicture(static_cast<int>(wp), RecordOf<ChartPictureRecord>(lp));
         }},
        {CCM_DRAWCHART, kTree,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             // The output goes to the context the record names, so the dispatch leaves the
             // window's layout and paint index alone.
             return lp ? w.OnDrawChart(*RecordOf<const ChartDrawRecord>(lp)) : 0;
         }},

        // Pages and the network grid.
        {CCM_SETPAGEGRID, kTree,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             // OnPageGrid both stores and reports the grid, chosen by its last argument, which is
             // why the record is not const even when it is only to be stored.
             auto* r = RecordOf<ChartPageGridRecord>(lp);
             return r ? w.OnPageGrid(*r, true) : 0;
         }},
        {CCM_GETPAGEGRID, kTree,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             auto* r = RecordOf<ChartPageGridRecord>(lp);
             return r ? w.OnPageGrid(*r, false) : 0;
         }},
        {CCM_SETGRIDSTRETCH, kTree,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             auto* r = RecordOf<const ChartGridSizesRecord>(lp);
             return r ? w.OnSetGridStretch(*r) : 0;
         }},
        {CCM_GRIDCELLFROMPOINT, kTree,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             auto* r = RecordOf<ChartGridCellRecord>(lp);
             // The record is passed as writable, so the cell found can be returned in it.
             return r ? w.OnGridCellFromPoint(*r) : 0;
         }},
        {CCM_GETGRIDSIZES, kTree,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             auto* r = RecordOf<ChartGridSizesRecord>(lp);
             return r ? w.OnGridSizes(*r, false) : 0;
         }},
        {CCM_SETGRIDSIZES, kTree,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             auto* r = RecordOf<ChartGridSizesRecord>(lp);
             return r ? w.OnGridSizes(*r, true) : 0;
         }},
    };
    // The span takes its length from the array, so a new row needs no count to be changed. Its
    // message number must not appear in another part's rows, as BuildIndex keeps only the first.
    return entries;
}

} // namespace vandrel
