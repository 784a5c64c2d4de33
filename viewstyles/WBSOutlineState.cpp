/*
 * Carries the outline state of a WBS chart (current box, focused branch, collapsed summaries,
 * hidden boxes) between the chart and the style's group spec. Saving reads the chart's items,
 * turns them into rows and stores the rows' task keys; restoring looks the keys up again and
 * replays the state on the chart through the item handles held as row data. The handles must
 * therefore be in the row data before a restore. Resetting drops the collapsed and hidden lists
 * but keeps the given current and focus rows. The last function is separate and only computes
 * where an outline symbol sits beside a box.
 */
#include "viewstyles/WBSOutlineState.h"

#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/WBSViewStyle.h"
#include "viewstyles/ZEZadoCtrl.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

// CCM_GETNEXTITEM codes and CCM_EXPAND actions used here.
constexpr int kFirstDisplayed = 5;
constexpr int kFocusItem = 10;
constexpr unsigned kCollapse = 1;
constexpr unsigned kShowBranch = 4;
constexpr unsigned kHide = 5;

// Gives one key per row in the same order, so the rows passed in must be valid.
std::vector<std::uint32_t> KeysOfRows(const CProjectRecords& records, const std::vector<int>& rows)
{
    std::vector<std::uint32_t> keys;
    keys.reserve(rows.size());
    for (const int row : rows)
        keys.push_back(records.GetRowTaskKey(row));
    return keys;
}

// Keys that no longer have a row are dropped, so the result can be shorter than the input: of keys
// 7, 9 and 12 with no row for 9, only the rows of 7 and 12 come back.
std::vector<int> RowsOfKeys(const CProjectRecords& records, const std::vector<std::uint32_t>& keys)
{
    std::vector<int> rows;
    for (const std::uint32_t key : keys)
        if (const int row = records.FindRowOfTaskKey(key); row >= 0)
            rows.push_back(row);
    return rows;
}

// Returns -1 both for the "no key" value, which is never looked up, and for a key without a row.
int RowOfKey(const CProjectRecords& records, std::uint32_t key)
{
    return key == CGroupSpec::kNoKey ? -1 : records.FindRowOfTaskKey(key);
}

// Returns 0 for a negative row, and for a row whose data holds no handle.
ChartItemHandle ItemOfRow(const CProjectRecords& records, int row)
{
    return row >= 0 ? static_cast<ChartItemHandle>(records.GetRowData(row)) : 0;
}

// The collapsed summaries and the hidden boxes (in the focused branch or above it when one is
// focused) in the chart's walk order, box by box.
void CollectOutlineStates(const CZEZadoCtrl& chart, CChartDocument& document, ChartItemHandle focus,
                          std::vector<int>& collapsed, std::vector<int>& hidden)
{
    // With a focused branch only hidden items in it or above it count: the focus item's
    // ancestors, and the items between it and the end of its subtree in pre-order.
    std::unordered_set<ChartItemHandle> aboveFocus;
    for (ChartItemHandle parent = focus != 0 ? chart.GetParentItem(focus) : 0; parent != 0;
         parent = chart.GetParentItem(parent))
        aboveFocus.insert(parent);
    // This is 0 when nothing follows the focused branch; the walk then stays in the branch to its
    // end.
    const ChartItemHandle focusEnd = focus != 0 ? chart.GetNextItemSkipChildren(focus) : 0;
    bool inFocus = false;
    for (ChartItemHandle item = chart.GetRootItem(); item != 0; item = chart.GetNextItemPreorder(item)) {
        // The end test comes before the branch test and the start test after it. For a walk A, B,
        // C, D with B focused and C under it, B is not yet in the branch, C is, and D ends it.
        if (item == focusEnd)
            inFocus = false;
        // The focus item itself is neither in its branch nor above it.
        const bool inBranch = inFocus || aboveFocus.count(item) != 0;
        if (item == focus)
            inFocus = true;
        // Skipped only after the branch flags are updated, so passing over an item can't lose the
        // start or end of the branch.
        if (chart.GetItemCategory(item) == 2)
            continue;
        const int row = chart.GetItemData(item);
        if (row < 0)
            continue;
        // Row 0 is never recorded as collapsed, though it can be recorded as hidden.
        if (row > 0 && document.IsSummaryRow(row) && !chart.IsItemExpanded(item))
            collapsed.push_back(row);
        if (chart.IsItemHidden(item) && (focus == 0 || inBranch))
            hidden.push_back(row);
    }
}

// The same from the rows' boxes in row order, asked a block at a time: for a chart where every
// row has its box, the rows' order is the walk's. False (the lists half filled) when a row's box
// is not the chart's or names another row.
bool CollectOutlineStatesByRows(const CZEZadoCtrl& chart, CChartDocument& document, ChartItemHandle focus,
                                std::vector<int>& collapsed, std::vector<int>& hidden)
{
    const CProjectRecords& records = document.GetRecords();
    std::unordered_set<ChartItemHandle> aboveFocus;
    for (ChartItemHandle parent = focus != 0 ? chart.GetParentItem(focus) : 0; parent != 0;
         parent = chart.GetParentItem(parent))
        aboveFocus.insert(parent);
    const int rowCount = document.GetRowCount();
    // The focused branch: the rows after the focus item's up to the row of the item after it.
    int focusRow = -1, focusEndRow = rowCount;
    if (focus != 0) {
        focusRow = chart.GetItemData(focus);
        if (const ChartItemHandle end = chart.GetNextItemSkipChildren(focus))
            focusEndRow = chart.GetItemData(end);
    }
    constexpr int kBlock = 4096;
    std::vector<ChartItemLinksRecord> block;
    // The last block is cut to what is left: 10000 rows are asked as 4096, 4096 and 1808.
    for (int first = 0; first < rowCount; first += kBlock) {
        const int end = std::min(rowCount, first + kBlock);
        // Filled with fresh records each time so that no answer from the previous block remains.
        block.assign(static_cast<std::size_t>(end - first), ChartItemLinksRecord{});
        for (int row = first; row < end; ++row)
            block[static_cast<std::size_t>(row - first)].item = static_cast<ChartItemHandle>(records.GetRowData(row));
        if (!chart.Send(CCM_GETITEMLINKS, static_cast<tvplatform::WParam>(block.size()), block.data()))
            return false;
        for (std::size_t n = 0; n < block.size(); ++n) {
            const ChartItemLinksRecord& answer = block[n];
            const int row = first + static_cast<int>(n);
            if (!answer.found || answer.value != row)
                return false;
            if (row > 0 && (answer.state & CCIS_EXPANDED) == 0 && document.IsSummaryRow(row))
                collapsed.push_back(row);
            if ((answer.state & CCIS_HIDDEN) != 0) {
                const bool inBranch = (row > focusRow && row < focusEndRow) || aboveFocus.count(answer.item) != 0;
                if (focus == 0 || inBranch)
                    hidden.push_back(row);
            }
        }
    }
    return true;
}

} // namespace

void SaveChartOutlineState(ChartItemHandle current, const CZEZadoCtrl& chart, CWBSViewStyle& style,
                           CChartDocument& document, bool everyRowBoxed)
{
    CProjectRecords& records = document.GetRecords();
    // Nothing is touched in this case, so the state saved earlier stays as it was.
    if (records.Rows().HasWorkingSetRows() && records.OutlineState().IsSubsetActive())
        return;
    const int currentRow = current != 0 ? chart.GetItemData(current) : -1;
    const ChartItemHandle focus = chart.GetNextItem(kFocusItem, 0);
    const int focusRow = focus != 0 ? chart.GetItemData(focus) : -1;

    std::vector<int> collapsed, hidden;
    // A failed pass by rows may have left entries in the lists, so they are emptied before the box
    // by box walk fills them again.
    if (!everyRowBoxed || !CollectOutlineStatesByRows(chart, document, focus, collapsed, hidden)) {
        collapsed.clear();
        hidden.clear();
        CollectOutlineStates(chart, document, focus, collapsed, hidden);
    }

    CGroupSpec& spec = style.GetEffectiveGroupSpec(&document);
    // Reset before anything is set, because the current and focus keys are written only when there
    // is a row for them.
    spec.ResetOutlineState();
    if (currentRow >= 0) {
        spec.SetCurrentKey(records.GetRowTaskKey(currentRow));
        // Follows first children down to the first row that is not a summary. If row 3 is a
        // summary over summary 4, whose first child is task 5, the second key is that of row 5;
        // for a plain task it equals the current key.
        int row = currentRow;
        while (row >= 0 && document.IsSummaryRow(row))
            row = records.GetFirstChildRow(row);
        spec.SetSecondKey(row >= 0 ? records.GetRowTaskKey(row) : CGroupSpec::kNoKey);
        const int index = records.RowToTaskIndex(currentRow);
        records.OutlineState().SetChartCurrentKey(index >= 0 ? records.GetTaskUidAt(index) : kNoTaskKey);
    }
    if (focusRow >= 0)
        spec.SetFocusKey(records.GetRowTaskKey(focusRow));
    spec.SetCollapsedKeys(KeysOfRows(records, collapsed));
    spec.SetHiddenKeys(KeysOfRows(records, hidden));
    // The keys of the rows are stored as a whole sequence, not just those of collapsed or hidden
    // rows.
    std::vector<TaskKey> sequence;
    records.GetRowTaskKeys(sequence);
    spec.SetSequence(std::vector<std::uint32_t>(sequence.begin(), sequence.end()));
}

void RestoreChartOutlineState(CWBSViewStyle& style, const CZEZadoCtrl& chart, CChartDocument& document)
{
    CProjectRecords& records = document.GetRecords();
    std::vector<int> collapsed, hidden;
    int currentRow = -1, focusRow = -1;
    records.RestoreOutlineState(collapsed, currentRow, focusRow, hidden);
    hidden.clear(); // the records' hidden tasks were left out of the chart
    // The group spec replaces what the records gave when there are working set rows or when the
    // document does not ask for the records' outline.
    if (records.Rows().HasWorkingSetRows() || !document.m_restoreRecordsOutline) {
        const CGroupSpec& spec = style.GetEffectiveGroupSpec(&document);
        const int recordsCurrent = currentRow;
        currentRow = RowOfKey(records, spec.GetCurrentKey());
        // When the spec's current key has no row, the position the records returned is turned into
        // a task uid and looked up instead. The focus has no such fallback.
        if (currentRow < 0 && recordsCurrent >= 0)
            currentRow = records.FindRowOfTaskKey(records.GetTaskUidAt(recordsCurrent));
        focusRow = RowOfKey(records, spec.GetFocusKey());
        collapsed = RowsOfKeys(records, spec.GetCollapsedKeys());
        hidden = RowsOfKeys(records, spec.GetHiddenKeys());
    }
    if (!collapsed.empty() || !hidden.empty()) {
        tvplatform::WaitCursor wait(records.Services().Ui());
        // Rows whose data holds no item are skipped in both loops.
        for (const int row : collapsed)
            if (const ChartItemHandle item = ItemOfRow(records, row))
                chart.Expand(kCollapse, item);
        for (const int row : hidden)
            if (const ChartItemHandle item = ItemOfRow(records, row))
                chart.Expand(kHide, item);
    }
    // Row 0 is selected only if the style shows the project summary; otherwise the first displayed
    // item stands in for it. A negative row leaves the selection alone.
    if (currentRow > 0) {
        chart.SelectItem(ItemOfRow(records, currentRow));
    } else if (currentRow == 0) {
        chart.SelectItem(style.GetShowProjectSummary(&document) ? ItemOfRow(records, 0)
                                                               : chart.GetNextItem(kFirstDisplayed, 0));
    }
    // The branch is shown last, after the collapsing, hiding and selecting.
    if (focusRow >= 0) {
        tvplatform::WaitCursor wait(records.Services().Ui());
        chart.Expand(kShowBranch, ItemOfRow(records, focusRow));
    }
}

void ResetChartOutlineState(CWBSViewStyle& style, CChartDocument& document, int currentRow, int focusRow)
{
    CProjectRecords& records = document.GetRecords();
    // Only one store is written: the records without working set rows, the group spec with them.
    // The spec's stored sequence is left as it is.
    if (!records.Rows().HasWorkingSetRows()) {
        records.SaveOutlineState(currentRow, focusRow, {}, {});
        return;
    }
    CGroupSpec& spec = style.GetEffectiveGroupSpec(&document);
    spec.SetCurrentKey(currentRow >= 0 ? records.GetRowTaskKey(currentRow) : CGroupSpec::kNoKey);
    spec.SetFocusKey(focusRow >= 0 ? records.GetRowTaskKey(focusRow) : CGroupSpec::kNoKey);
    spec.SetSecondKey(CGroupSpec::kNoKey);
    spec.SetCollapsedKeys({});
    spec.SetHiddenKeys({});
}

ChartRect OutlineSymbolRect(int position, const ChartRect& box)
{
    const int centreX = (box.left + box.right - 8) / 2;
    const int centreY = (box.top + box.bottom - 8) / 2;
    // The starting point is left of the box at its lower edge, and each case below changes only
    // the coordinates that differ. A box from (100, 40) to (180, 80) gives (90, 72) here for
    // positions 0 and 3.
    int left = box.left - 10, top = box.bottom - 8;
    // Negative positions lie inside the box, centred vertically, 10 further right per step: with
    // the left edge at 100, -1 starts at 102 and -2 at 112.
    if (position < 0) {
        left = box.left + 10 * -position - 8;
        top = centreY;
    } else {
        switch (position) {
        case 1: top = box.top; break;
        case 2: top = centreY; break;
        case 4: left = box.right + 2; top = box.top; break;
        case 5: left = box.right + 2; top = centreY; break;
        case 6: left = box.right + 2; break;
        case 7: left = box.left; top = box.top - 10; break;
        case 8: left = centreX; top = box.top - 10; break;
        // For the box from (100, 40) to (180, 80), centreX is (100 + 180 - 8) / 2 = 136, so the
        // symbol starts at (136, 82) and ends at (145, 91).
        case 9: left = box.right - 8; top = box.top - 10; break;
        case 10: left = box.left; top = box.bottom + 2; break;
        case 11: left = centreX; top = box.bottom + 2; break;
        case 12: left = box.right - 8; top = box.bottom + 2; break;
        default: break; // 0 "none" and 3 "leftbottom"
        }
    }
    return ChartRect{left, top, left + 9, top + 9};
}
