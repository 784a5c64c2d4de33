#include "viewstyles/NetworkViewStyle.h"

#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "styles/ChartStyleTransfer.h"
#include "viewstyles/BoxKindStyles.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/NetworkGroupList.h"
#include "viewstyles/ZEZadoCtrl.h"

#include <algorithm>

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
    const int line = records.TaskLines().GetCurrentLineTask();
    // The lanes are rebuilt from the summary rows, without milestone group or project summary.
    BuildGroups(document, m_groups, false, false);
    m_groupStyle.m_groupby = 0;

    const int rowCount = document.GetRowCount();
    if (rowCount > 0)
        document.GetRecords().Services().Ui().SetStatusText("Creating chart");
    std::vector<ChartItemHandle> levelItems(20, 0);
    for (int row = 0; row < rowCount; ++row) {
        const std::size_t level = static_cast<std::size_t>(std::clamp(document.GetRowLevel(row), 0, 19));
        const ChartItemHandle parent = level > 0 && levelItems[level - 1] ? levelItems[level - 1]
                                       : level > 0                        ? levelItems[0]
                                                                          : CCI_ROOT;
        records.UpdateRowStyleKey(row);
        CTaskData* task = records.Rows().GetRowTask(row);
        int borderCategory = -1;
        bool notSummary = true, started = true, completed = false;
        if (task)
            task->GetStyleCategoryInfo(m_borderPolicy, borderCategory, notSummary, started, completed);
        const std::string text = document.FormatRowField(m_fieldSets[kTaskBox], row);
        const ChartItemHandle item =
            chart.InsertItem(text.c_str(), row, parent ? parent : CCI_ROOT, kTaskBox, started ? 1 : 0, completed ? 1 : 0, 0);
        records.SetRowData(row, item);
        levelItems[level] = item;
        std::fill(levelItems.begin() + static_cast<std::ptrdiff_t>(level) + 1, levelItems.end(), 0);
        if (item == 0)
            continue;
        ApplyItemStyles(chart, item, kTaskBox);
        if (!task)
            continue;
        CBorderStyle border;
        ComposeBorderStyle(task->GetStyleCategory(m_borderFillPolicy), border, borderCategory,
                           task->GetStyleCategory(m_borderShadowPolicy));
        ApplyBorderStyleToItem(chart.GetSafeHwnd(), item, border);
    }
    if (line >= 0)
        records.LoadTaskLine(line);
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
