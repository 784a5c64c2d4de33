#include "viewstyles/WBSViewStyle.h"

#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "styles/ChartStyleTransfer.h"
#include "viewstyles/BoxChartItems.h"
#include "viewstyles/BoxKindStyles.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/ChartItemWalk.h"
#include "viewstyles/ZEZadoCtrl.h"

#include <algorithm>
#include <unordered_set>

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

void CWBSViewStyle::BuildChartItems(CChartDocument& document, const CZEZadoCtrl& chart)
{
    // The item and the row last stored at each level; the entries deeper than the level just
    // stored, and those at and below a skipped row's level, are cleared, so that a row never
    // attaches to an item of an earlier branch.
    // Entries from `used` on are all clear, so each entry is cleared once per time it is set.
    std::vector<ChartItemHandle> levelItems(20, 0);
    std::vector<int> levelRows(20, -1);
    std::size_t used = 0;
    auto clearFrom = [&](std::size_t level) {
        for (std::size_t d = level; d < used; ++d) {
            levelItems[d] = 0;
            levelRows[d] = -1;
        }
        used = std::min(used, level);
    };

    document.CreateWorkingTaskSet(GetEffectiveGroupSpec(&document));
    ConvertLegacyArrangements(document);
    CProjectRecords& records = document.GetRecords();
    CTaskLineKeeper keeper(records);
    const int rowCount = document.GetRowCount();
    if (rowCount <= 0)
        return;
    records.Services().Ui().SetStatusText("Creating chart");
    const std::unordered_set<TaskKey> subset(records.OutlineState().HiddenKeys().begin(), records.OutlineState().HiddenKeys().end());

    for (int row = 0; row < rowCount; ++row) {
        std::size_t level = static_cast<std::size_t>(std::max(0, document.GetRowLevel(row)));
        if (level >= levelItems.size()) {
            levelItems.resize(level + 1, 0);
            levelRows.resize(level + 1, -1);
        }
        CTaskData* task = records.GetRowTask(row);
        const bool filtered = task && task->m_filterHits != 0;
        if (filtered || (task && subset.count(task->m_uniqueId) != 0)) {
            records.SetRowData(row, 0);
            clearFrom(level);
            continue;
        }
        // A row whose level above has no item goes under the item of level 0; it is still kept
        // at its own level, so that its subtasks find it and its siblings do not.
        ChartItemHandle parent = CCI_ROOT;
        TaskKey parentKey = kNoTaskKey;
        if (level > 0) {
            const std::size_t above = levelItems[level - 1] != 0 ? level - 1 : 0;
            parent = levelItems[above];
            if (levelRows[above] >= 0)
                parentKey = records.GetRowTaskKey(levelRows[above]);
        }
        records.UpdateRowStyleKey(row);
        int borderCategory = -1;
        bool notSummary = true, started = true, completed = false;
        if (task)
            task->GetStyleCategoryInfo(m_borderPolicy, borderCategory, notSummary, started, completed);
        const int kind = notSummary ? kTaskBox : kSummaryBox;
        const std::string text = document.FormatRowField(m_fieldSets[kind], row);
        const ChartItemHandle item =
            chart.InsertItem(text.c_str(), row, parent, kind, started ? 1 : 0, completed ? 1 : 0, 0);
        records.SetRowData(row, item);
        clearFrom(level + 1);
        levelItems[level] = item;
        levelRows[level] = item != 0 ? row : -1;
        used = level + 1;
        if (item == 0)
            continue;
        m_itemStyles[kind].m_listmode = GetChildListMode(kind == kSummaryBox, parentKey);
        ApplyItemStyles(chart, item, kind);
        if (!task)
            continue;
        CBorderStyle border;
        ComposeBorderStyle(task->GetStyleCategory(m_borderFillPolicy), border, borderCategory,
                           task->GetStyleCategory(m_borderShadowPolicy));
        ApplyBorderStyleToItem(chart.GetSafeHwnd(), item, border);
    }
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
