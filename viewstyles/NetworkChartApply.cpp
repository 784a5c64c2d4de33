#include "viewstyles/NetworkViewStyle.h"

#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "styles/ChartStyleTransfer.h"
#include "viewstyles/BoxChartItems.h"
#include "viewstyles/BoxKindStyles.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/KeptItems.h"
#include "viewstyles/NetworkGroupList.h"
#include "viewstyles/RowItemLinks.h"
#include "viewstyles/ZEZadoCtrl.h"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr const char* kSource = "NetworkViewStyle";

int ResolveFont(CFontSet& fonts, const CFontStyle& font) { return fonts.FindFont(font.m_faceName, font.m_size, font.m_flags); }

} // namespace

int CNetworkViewStyle::ApplyToChart(const CZEZadoCtrl& chart, CChartDocument* document, bool extraGrids)
{
    const int gridCount = extraGrids ? 6 : 2;
    // One box style more than the grids and callouts: the background grid item's.
    chart.Send(CCM_SELECTBOXSTYLE, static_cast<tvplatform::WParam>(GetCallouts().size() + gridCount + 1));
    CFontSet fonts;
    SendFieldGrids(chart, fonts, gridCount);
    // The label font of the links, the band header font and the group level fonts.
    m_dependencyStyle.m_labelFontIndex = ResolveFont(fonts, m_dependencyStyle.m_font);
    m_bandStyle.m_headerCell.m_fontIndex = ResolveFont(fonts, m_bandStyle.m_headerCell.m_font);
    for (CCellStyle& cell : m_groupStyle.m_levelCells)
        cell.m_fontIndex = ResolveFont(fonts, cell.m_font);

    SendCalloutBoxStyles(chart, fonts, gridCount + 1);
    // Bands draw on white whatever the background colour.
    SendChartSettings(chart, document, fonts, 1, m_progress, CChartViewStyle::GetShowProjectSummary(document),
                      m_bands.empty() ? m_bkcolor : 0xFFFFFF, m_orient);
    return 1;
}

ChartItemHandle CNetworkViewStyle::InsertRowItem(CChartDocument& document, const CZEZadoCtrl& chart, int row,
                                                 ChartItemHandle parent, ChartItemHandle after)
{
    CProjectRecords& records = document.GetRecords();
    records.UpdateRowStyleKey(row);
    CTaskData* task = records.Rows().GetRowTask(row);
    int borderCategory = -1;
    bool notSummary = true, started = true, completed = false;
    if (task)
        task->GetStyleCategoryInfo(m_borderPolicy, borderCategory, notSummary, started, completed);
    const std::string text = document.FormatRowField(m_fieldSets[kTaskBox], row);
    const ChartItemHandle item = chart.InsertItem(text.c_str(), row, parent ? parent : CCI_ROOT, kTaskBox,
                                                  started ? 1 : 0, completed ? 1 : 0, 0, after);
    records.SetRowData(row, item);
    if (item == 0)
        return 0;
    ApplyItemStyles(chart, item, kTaskBox);
    if (task)
        boxchart::ApplyTaskBorder(*this, chart, item, *task);
    return item;
}

void CNetworkViewStyle::BuildChartItems(CChartDocument& document, const CZEZadoCtrl& chart)
{
    CGroupSpec& spec = GetEffectiveGroupSpec(&document);
    // Groups of the view are its lanes: the working set is built without group rows while the
    // group style is off.
    const int mode = spec.GetMode();
    if (!m_groupStyle.m_show)
        spec.SetMode(0);
    document.CreateWorkingTaskSet(spec);
    spec.SetMode(mode);
    CProjectRecords& records = document.GetRecords();
    CTaskLineKeeper keeper(records);
    // The lanes are rebuilt from the summary rows, without milestone group or project summary.
    BuildGroups(document, m_groups, false, false);
    m_groupStyle.m_groupby = 0;

    const int rowCount = document.GetRowCount();
    if (rowCount > 0)
        document.GetRecords().Services().Ui().SetStatusText("Creating chart");
    std::vector<ChartItemHandle> levelItems(kItemLevels, 0);
    for (int row = 0; row < rowCount; ++row) {
        const std::size_t level = static_cast<std::size_t>(std::clamp(document.GetRowLevel(row), 0, kItemLevels - 1));
        const ChartItemHandle item = InsertRowItem(document, chart, row, ParentOfLevel(levelItems, level), CCI_LAST);
        levelItems[level] = item;
        std::fill(levelItems.begin() + static_cast<std::ptrdiff_t>(level) + 1, levelItems.end(), 0);
    }
}

ChartItemHandle CNetworkViewStyle::ParentOfLevel(const std::vector<ChartItemHandle>& levelItems, std::size_t level)
{
    // A row whose level above has no item goes under the item of level 0.
    if (level == 0)
        return 0;
    return levelItems[level - 1] ? levelItems[level - 1] : levelItems[0];
}

bool CNetworkViewStyle::UpdateChartItems(CChartDocument& document, const CZEZadoCtrl& chart, SItemChanges& changes)
{
    CProjectRecords& records = document.GetRecords();
    const int rowCount = document.GetRowCount();
    if (records.Rows().HasWorkingSetRows() || rowCount <= 0)
        return false;
    CTaskLineKeeper keeper(records);

    // The items the rows keep: every other item stands for a task that is gone.
    std::vector<ChartItemHandle> keptItems;
    keptItems.reserve(static_cast<std::size_t>(rowCount));
    for (int row = 0; row < rowCount; ++row)
        if (const ChartItemHandle item = records.GetRowData(row))
            keptItems.push_back(item);
    const CKeptItems kept(keptItems);

    // The chart's answers about the rows' items come a block of rows at a time; the items' new
    // rows go to it a block at a time (the values alone: the held answers stand), and before
    // anything reads an item's value again.
    CRowItemLinks links(chart, rowCount, [&records](int row) { return records.GetRowData(row); });
    std::vector<ChartItemValueRecord> values;
    auto sendValues = [&] {
        if (values.empty())
            return;
        if (!chart.Send(CCM_SETITEMVALUES, static_cast<tvplatform::WParam>(values.size()), values.data()))
            for (const ChartItemValueRecord& value : values)
                chart.SetItemData(value.item, value.value);
        values.clear();
    };
    auto noteRow = [&](int row) {
        if (row >= 0 && (changes.firstRow < 0 || row < changes.firstRow))
            changes.firstRow = row;
    };
    // An item taken out goes with the items below it; the rows of those that are kept find
    // their handles unknown further on and get new items.
    auto removeBranch = [&](ChartItemHandle item) {
        sendValues();
        if (const ChartItemHandle parent = chart.GetParentItem(item))
            changes.parents.push_back(parent);
        noteRow(chart.GetItemData(item));
        links.Forget();
        chart.Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(item));
    };

    std::vector<ChartItemHandle> levelItems(kItemLevels, 0);
    std::unordered_map<ChartItemHandle, ChartItemHandle> lastChild; // parent -> the child placed last
    for (int row = 0; row < rowCount; ++row) {
        const std::size_t level = static_cast<std::size_t>(std::clamp(document.GetRowLevel(row), 0, kItemLevels - 1));
        const ChartItemHandle parent = ParentOfLevel(levelItems, level);
        // The single root: a second row of level 0, or a row with no item of level 0 above it,
        // would replace the tree.
        if (parent == 0 && row > 0) {
            sendValues();
            return false;
        }
        const auto last = lastChild.find(parent);
        const ChartItemHandle previous = last != lastChild.end() ? last->second : 0;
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
                item = 0;
        }
        if (item) {
            // Items of removed tasks just before it go first.
            ChartItemHandle before = held ? held->previous : chart.GetNextItem(2, item);
            while (before && before != previous && !kept.Has(before)) {
                removeBranch(before);
                held = nullptr;
                before = chart.GetNextItem(2, item);
            }
            const ChartItemHandle itemParent = held ? held->parent : chart.GetParentItem(item);
            if (before != previous || itemParent != parent) {
                removeBranch(item);
                held = nullptr;
                item = 0;
            }
        }
        if (item && itemRow != row) {
            noteRow(row);
            values.push_back(ChartItemValueRecord{item, row});
            if (values.size() >= 4096)
                sendValues();
        }
        if (!item) {
            links.Forget();
            held = nullptr;
            item = InsertRowItem(document, chart, row, parent, previous ? previous : CCI_FIRST);
            if (item == 0) {
                sendValues();
                return false;
            }
            changes.made.push_back(item);
            if (parent)
                changes.parents.push_back(parent);
            noteRow(row);
        }
        // Items of removed tasks after it go too, and below it when no row follows there.
        ChartItemHandle after = held ? held->next : chart.GetNextItem(1, item);
        while (after && !kept.Has(after)) {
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
        lastChild[parent] = item;
        levelItems[level] = item;
        std::fill(levelItems.begin() + static_cast<std::ptrdiff_t>(level) + 1, levelItems.end(), 0);
    }
    sendValues();
    return true;
}

void CNetworkViewStyle::ApplyItemStyles(const CZEZadoCtrl& chart, ChartItemHandle item, int kind)
{
    ApplyBoxKindStyles(chart, item, kind, m_connector, m_itemStyles, kSource);
}

void CNetworkViewStyle::ComposeBorderStyle(int fillCategory, CBorderStyle& border, int borderCategory,
                                           int shadowCategory) const
{
    ComposeCategoryBorder(m_borderStyles, fillCategory, border, borderCategory, shadowCategory, kSource);
}
