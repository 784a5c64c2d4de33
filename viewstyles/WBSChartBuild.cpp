#include "viewstyles/WBSViewStyle.h"

#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "styles/ChartStyleTransfer.h"
#include "viewstyles/BoxChartItems.h"
#include "viewstyles/BoxKindStyles.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/ChartItemWalk.h"
#include "viewstyles/KeptItems.h"
#include "viewstyles/RowItemLinks.h"
#include "viewstyles/ZEZadoCtrl.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

int CWBSViewStyle::ApplyToChart(const CZEZadoCtrl& chart, CChartDocument* document, bool extraGrids)
{
    const int gridCount = extraGrids ? 6 : 2;
    const int unitsPerInch = chart.GetUnitsPerInch();
    ChartOptionsRecord margins;
    margins.mask = CCOF_MARGINS;
    margins.marginX = margins.marginY = unitsPerInch / 4;
    chart.Send(CCM_SETOPTIONS, 0, &margins);
    chart.Send(CCM_SELECTBOXSTYLE, static_cast<tvplatform::WParam>(GetCallouts().size() + gridCount));

    CFontSet fonts;
    SendFieldGrids(chart, fonts, gridCount);
    SendCalloutBoxStyles(chart, fonts, gridCount);
    SendChartSettings(chart, document, fonts, 0, m_progress, GetShowProjectSummary(document), m_bkcolor, m_orient);
    return 1;
}

namespace {

// Where each shown row's item goes, as the rows are walked in order: the item and the row last
// stored at each level, and the last child placed under the item of each level. The entries
// deeper than the level just stored, and those at and below a skipped row's level, are cleared,
// so that a row never attaches to an item of an earlier branch. Entries from `used` on are all
// clear, so each entry is cleared once per time it is set.
class CRowPlacement
{
public:
    struct SPlace {
        ChartItemHandle parent = CCI_ROOT; // CCI_ROOT for a row of level 0
        int parentRow = -1;
        ChartItemHandle previous = 0;      // the sibling placed last under the parent; 0 none
    };

    // A row left out of the chart.
    void Skip(std::size_t level)
    {
        Grow(level);
        ClearFrom(level);
    }
    // A row whose level above has no item goes under the item of level 0; it is still kept at
    // its own level, so that its subtasks find it and its siblings do not.
    SPlace PlaceOf(std::size_t level)
    {
        Grow(level);
        SPlace place;
        if (level > 0) {
            const std::size_t above = m_items[level - 1] != 0 ? level - 1 : 0;
            place.parent = m_items[above];
            place.parentRow = m_rows[above];
            if (m_lastParent[above] == place.parent)
                place.previous = m_lastChild[above];
            m_above = above;
        }
        return place;
    }
    // The row's item (0: the chart refused it) stored at its level.
    void Placed(std::size_t level, const SPlace& place, ChartItemHandle item, int row)
    {
        ClearFrom(level + 1);
        m_items[level] = item;
        m_rows[level] = item != 0 ? row : -1;
        m_used = level + 1;
        if (item != 0 && level > 0) {
            m_lastParent[m_above] = place.parent;
            m_lastChild[m_above] = item;
        }
    }

private:
    void Grow(std::size_t level)
    {
        if (level >= m_items.size()) {
            m_items.resize(level + 1, 0);
            m_rows.resize(level + 1, -1);
            m_lastParent.resize(level + 1, 0);
            m_lastChild.resize(level + 1, 0);
        }
    }
    void ClearFrom(std::size_t level)
    {
        for (std::size_t d = level; d < m_used; ++d) {
            m_items[d] = 0;
            m_rows[d] = -1;
        }
        m_used = std::min(m_used, level);
    }

    std::vector<ChartItemHandle> m_items = std::vector<ChartItemHandle>(20, 0);
    std::vector<int> m_rows = std::vector<int>(20, -1);
    std::vector<ChartItemHandle> m_lastParent = std::vector<ChartItemHandle>(20, 0);
    std::vector<ChartItemHandle> m_lastChild = std::vector<ChartItemHandle>(20, 0);
    std::size_t m_used = 0;
    std::size_t m_above = 0;
};

} // namespace

bool CWBSViewStyle::IsRowLeftOut(const CTaskData* task, const std::unordered_set<TaskKey>& hidden)
{
    return task && (task->FilterHits() != 0 || hidden.count(task->UniqueId()) != 0);
}

int CWBSViewStyle::RowBoxKind(CProjectRecords& records, int row) const
{
    CTaskData* task = records.Rows().GetRowTask(row);
    if (!task)
        return kTaskBox;
    records.UpdateRowStyleKey(row);
    int borderCategory = -1;
    bool notSummary = true, started = true, completed = false;
    task->GetStyleCategoryInfo(m_borderPolicy, borderCategory, notSummary, started, completed);
    return notSummary ? kTaskBox : kSummaryBox;
}

ChartItemHandle CWBSViewStyle::InsertRowItem(CChartDocument& document, const CZEZadoCtrl& chart, int row,
                                             ChartItemHandle parent, int parentRow, ChartItemHandle after)
{
    CProjectRecords& records = document.GetRecords();
    CTaskData* task = records.Rows().GetRowTask(row);
    records.UpdateRowStyleKey(row);
    int borderCategory = -1;
    bool notSummary = true, started = true, completed = false;
    if (task)
        task->GetStyleCategoryInfo(m_borderPolicy, borderCategory, notSummary, started, completed);
    const int kind = notSummary ? kTaskBox : kSummaryBox;
    const std::string text = document.FormatRowField(m_fieldSets[kind], row);
    const ChartItemHandle item =
        chart.InsertItem(text.c_str(), row, parent, kind, started ? 1 : 0, completed ? 1 : 0, 0, after);
    records.SetRowData(row, item);
    if (item == 0)
        return 0;
    const TaskKey parentKey = parentRow >= 0 ? records.GetRowTaskKey(parentRow) : kNoTaskKey;
    m_itemStyles[kind].m_listmode = GetChildListMode(kind == kSummaryBox, parentKey);
    ApplyItemStyles(chart, item, kind);
    if (task)
        boxchart::ApplyTaskBorder(*this, chart, item, *task);
    return item;
}

int CWBSViewStyle::BuildChartItems(CChartDocument& document, const CZEZadoCtrl& chart)
{
    document.CreateWorkingTaskSet(GetEffectiveGroupSpec(&document));
    ConvertLegacyArrangements(document);
    CProjectRecords& records = document.GetRecords();
    CTaskLineKeeper keeper(records);
    const int rowCount = document.GetRowCount();
    if (rowCount <= 0)
        return 0;
    records.Services().Ui().SetStatusText("Creating chart");
    const std::unordered_set<TaskKey> hidden(records.OutlineState().HiddenKeys().begin(), records.OutlineState().HiddenKeys().end());

    CRowPlacement placement;
    int leftOut = 0;
    for (int row = 0; row < rowCount; ++row) {
        const std::size_t level = static_cast<std::size_t>(std::max(0, document.GetRowLevel(row)));
        if (IsRowLeftOut(records.Rows().GetRowTask(row), hidden)) {
            records.SetRowData(row, 0);
            placement.Skip(level);
            ++leftOut;
            continue;
        }
        const CRowPlacement::SPlace place = placement.PlaceOf(level);
        placement.Placed(level, place, InsertRowItem(document, chart, row, place.parent, place.parentRow, CCI_LAST), row);
    }
    return leftOut;
}

bool CWBSViewStyle::UpdateChartItems(CChartDocument& document, const CZEZadoCtrl& chart,
                                     SItemChanges& changes)
{
    CProjectRecords& records = document.GetRecords();
    if (records.Rows().HasWorkingSetRows())
        return false;
    CTaskLineKeeper keeper(records);
    const int rowCount = document.GetRowCount();
    if (rowCount <= 0)
        return false;
    const std::unordered_set<TaskKey> hidden(records.OutlineState().HiddenKeys().begin(), records.OutlineState().HiddenKeys().end());

    // The items the rows keep: every other item stands for a task that is gone or left out.
    std::vector<ChartItemHandle> keptItems;
    keptItems.reserve(static_cast<std::size_t>(rowCount));
    for (int row = 0; row < rowCount; ++row)
        if (!IsRowLeftOut(records.Rows().GetRowTask(row), hidden))
            if (const ChartItemHandle item = records.GetRowData(row))
                keptItems.push_back(item);
    const CKeptItems kept(keptItems);
    auto isKept = [&](ChartItemHandle item) { return kept.Has(item); };

    CRowItemLinks links(chart, rowCount, [&records](int row) { return records.GetRowData(row); });
    // The items' new rows go to the chart a block at a time (the values alone: the held answers
    // about links stand), and before anything reads an item's value again.
    std::vector<ChartItemValueRecord> values;
    auto sendValues = [&] {
        if (values.empty())
            return;
        if (!chart.Send(CCM_SETITEMVALUES, static_cast<tvplatform::WParam>(values.size()), values.data()))
            for (const ChartItemValueRecord& value : values)
                chart.SetItemData(value.item, value.value);
        values.clear();
    };

    // A branch taken out: its collapsed items are remembered by task so that the rows put back
    // in another place keep their state.
    std::unordered_set<TaskKey> collapsed;
    auto noteRow = [&](int row) {
        if (changes.firstRow < 0 || row < changes.firstRow)
            changes.firstRow = row;
    };
    auto removeBranch = [&](ChartItemHandle item) {
        sendValues();
        if (const ChartItemHandle parent = chart.GetParentItem(item))
            changes.parents.push_back(parent);
        noteRow(chart.GetItemData(item));
        std::vector<ChartItemHandle> stack{item};
        while (!stack.empty()) {
            const ChartItemHandle current = stack.back();
            stack.pop_back();
            const ChartItemHandle child = chart.GetNextItem(4, current);
            if (child && !chart.IsItemExpanded(current)) {
                const int row = chart.GetItemData(current);
                if (row >= 0 && row < rowCount && records.GetRowData(row) == current)
                    collapsed.insert(records.GetRowTaskKey(row));
            }
            for (ChartItemHandle c = child; c; c = chart.GetNextItem(1, c))
                stack.push_back(c);
        }
        links.Forget();
        chart.Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(item));
    };

    std::vector<ChartItemHandle> toCollapse;
    CRowPlacement placement;
    bool rootPlaced = false;
    for (int row = 0; row < rowCount; ++row) {
        const std::size_t level = static_cast<std::size_t>(std::max(0, document.GetRowLevel(row)));
        if (IsRowLeftOut(records.Rows().GetRowTask(row), hidden)) {
            records.SetRowData(row, 0);
            placement.Skip(level);
            ++changes.rowsLeftOut;
            continue;
        }
        const CRowPlacement::SPlace place = placement.PlaceOf(level);
        // One root only: a second row of level 0 would replace the tree.
        if (place.parent == CCI_ROOT) {
            if (rootPlaced)
                return false;
            rootPlaced = true;
        }
        const ChartItemHandle parent = place.parent == CCI_ROOT ? 0 : place.parent;
        ChartItemHandle item = records.GetRowData(row);
        // The block's answer for the item while the chart has not changed since it was asked;
        // after a change the item is asked alone.
        const ChartItemLinksRecord* held = item ? links.Of(row) : nullptr;
        int itemRow = -1, itemKind = -1;
        if (held) {
            itemRow = held->value;
            itemKind = held->style;
            if (!held->found) {
                item = 0; // went with a branch taken out above
                held = nullptr;
            }
        } else if (item) {
            sendValues();
            if (!chart.GetItemDataAndStyle(item, itemRow, itemKind))
                item = 0; // went with a branch taken out above
        }
        if (item) {
            // Items of removed tasks just before it go first.
            ChartItemHandle before = held ? held->previous : chart.GetNextItem(2, item);
            while (before && before != place.previous && !isKept(before)) {
                removeBranch(before);
                held = nullptr;
                before = chart.GetNextItem(2, item);
            }
            const ChartItemHandle itemParent = held ? held->parent : chart.GetParentItem(item);
            if (before != place.previous || itemParent != parent) {
                removeBranch(item);
                held = nullptr;
                item = 0;
            }
        }
        if (item) {
            if (itemRow != row) {
                noteRow(row);
                values.push_back(ChartItemValueRecord{item, row});
                if (values.size() >= 4096)
                    sendValues();
            }
            if (itemKind != RowBoxKind(records, row)) {
                // A task that became a summary or stopped being one: a box of the other kind.
                removeBranch(item);
                held = nullptr;
                item = 0;
            }
        }
        if (!item) {
            const bool parentCollapsed = parent && chart.GetNextItem(4, parent) && !chart.IsItemExpanded(parent);
            links.Forget();
            held = nullptr;
            item = InsertRowItem(document, chart, row, place.parent, place.parentRow,
                                 place.previous ? place.previous : CCI_FIRST);
            if (item == 0)
                return false;
            if (parentCollapsed)
                chart.Expand(1, parent);
            if (collapsed.count(records.GetRowTaskKey(row)) != 0)
                toCollapse.push_back(item);
            changes.made.push_back(item);
            if (parent)
                changes.parents.push_back(parent);
            noteRow(row);
        }
        // Items of removed tasks after it go too, and below it when no row follows there.
        ChartItemHandle after = held ? held->next : chart.GetNextItem(1, item);
        while (after && !isKept(after)) {
            removeBranch(after);
            held = nullptr;
            after = chart.GetNextItem(1, item);
        }
        const bool rowChildren = row + 1 < rowCount && document.GetRowLevel(row + 1) > static_cast<int>(level);
        if (!rowChildren) {
            ChartItemHandle child = held ? held->firstChild : chart.GetNextItem(4, item);
            while (child) {
                removeBranch(child);
                child = chart.GetNextItem(4, item);
            }
        }
        placement.Placed(level, place, item, row);
    }
    sendValues();
    for (const ChartItemHandle item : toCollapse)
        if (chart.GetNextItem(4, item))
            chart.Expand(1, item);
    return true;
}

void CWBSViewStyle::ApplyItemStyles(const CZEZadoCtrl& chart, ChartItemHandle item, int kind)
{
    ApplyBoxKindStyles(chart, item, kind, m_connector, m_itemStyles, "WBSViewStyle");
}

void CWBSViewStyle::ComposeBorderStyle(int fillCategory, CBorderStyle& border, int borderCategory,
                                       int shadowCategory) const
{
    ComposeCategoryBorder(m_borderStyles, fillCategory, border, borderCategory, shadowCategory, "WBSViewStyle");
}

void CWBSViewStyle::RefreshItem(const CZEZadoCtrl& chart, ChartItemHandle item, CChartDocument& document,
                                bool withAncestors)
{
    boxchart::RefreshItem(*this, chart, item, document, withAncestors, true, "WBSViewStyle");
}

void CWBSViewStyle::RefreshAllItems(const CZEZadoCtrl& chart, CChartDocument& document)
{
    boxchart::RefreshAllItems(*this, chart, document, true, "WBSViewStyle");
}

void CWBSViewStyle::RefreshItemTexts(const CZEZadoCtrl& chart, CChartDocument& document, int which)
{
    ForEachRowItem(chart, [&](ChartItemHandle item, int row) {
        const int kind = document.IsNonSummaryRow(row) ? kTaskBox : kSummaryBox;
        if (which != 2 && which != kind)
            return;
        const std::string text = document.FormatRowField(m_fieldSets[kind], row);
        chart.SetItemText(item, text.c_str());
    });
}

void CWBSViewStyle::ApplyBorderStylesToItems(const CZEZadoCtrl& chart, CChartDocument& document)
{
    boxchart::ApplyBorderStylesToItems(*this, chart, document);
}
