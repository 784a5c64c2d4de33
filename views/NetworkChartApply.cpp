/*
 * Sends a network view's formats to the chart control and fills the control with boxes.
 * ApplyToChart hands over grids, callout boxes, fonts and options, numbering the box styles in one
 * run: grids first, one for the background grid item, then the callouts. BuildChartItems makes the
 * working task set, rebuilds the lanes and inserts a box per row, linking row and item both ways.
 * The borders come from ComposeBorderStyle, which mixes up to three style categories of a task.
 */
#include "views/NetworkViewStyle.h"

#include "platform/core/LogTarget.h"
#include "platform/core/UiServices.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "styles/Annotation.h"
#include "styles/ChartStyleTransfer.h"
#include "views/ChartDocument.h"
#include "views/NetworkGroupList.h"
#include "views/ZEZadoCtrl.h"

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
    // One font set serves the whole chart: the indexes written for links, bands, group levels and
    // callouts below point into it, so it is sent after the last font is resolved.
    CFontSet fonts;
    for (int i = 0; i < gridCount; ++i) {
        CGridStyle& grid = GetFieldGrid(i);
        grid.ResolveFonts(fonts);
        grid.SendToChart(i, chart.GetSafeHwnd(), false);
    }
    // The label font of the links, the band header font and the group level fonts.
    m_dependencyStyle.m_labelFontIndex = ResolveFont(fonts, m_dependencyStyle.m_font);
    m_bandStyle.m_headerCell.m_fontIndex = ResolveFont(fonts, m_bandStyle.m_headerCell.m_font);
    for (CCellStyle& cell : m_groupStyle.m_levelCells)
        cell.m_fontIndex = ResolveFont(fonts, cell.m_font);

    // With two grids and three callouts, styles 0 and 1 are the grids, 2 is the background grid
    // item's and 3 to 5 are the callouts'.
    m_calloutBoxStyleBase = gridCount + 1;
    int boxStyle = m_calloutBoxStyleBase;
    for (const auto& callout : GetCallouts()) {
        CCellStyle& cell = callout->m_cell;
        cell.m_fontIndex = ResolveFont(fonts, cell.m_font);
        cell.m_type = 1;
        // A callout travels as a grid whose first cell is a copy of its own; font index and type
        // are set on the callout before that copy is made.
        CGridStyle grid;
        grid.SetPredefinedLayout(1);
        grid.CellAt(0).CopyFrom(&cell);
        grid.CellAt(0).m_fieldColumn = 0;
        grid.SendToChart(boxStyle++, chart.GetSafeHwnd(), false);
    }
    ChartOptionsRecord layout;
    layout.mask = CCOF_LAYOUT;
    layout.layoutMode = 1;
    chart.Send(CCM_SETOPTIONS, 0, &layout);
    SendFontsToChart(chart.GetSafeHwnd(), fonts);
    chart.Send(CCM_SETPROGRESSMARKS, m_progress ? 1 : 0);
    chart.Send(CCM_SETSHOWROOT, CChartViewStyle::GetShowProjectSummary(document) ? 1 : 0);
    // Bands draw on white whatever the background colour.
    chart.SetBackgroundColor(m_bands.empty() ? m_bkcolor : 0xFFFFFF);
    chart.Send(CCM_SETORIENTATION, static_cast<tvplatform::WParam>(m_orient));
    return 1;
}

void CNetworkViewStyle::BuildChartItems(CChartDocument& document, const CZEZadoCtrl& chart)
{
    CGroupSpec& spec = GetEffectiveGroupSpec(&document);
    // Groups of the view are its lanes: the working set is built without group rows while the
    // group style is off.
    const int mode = spec.m_mode;
    if (!m_groupStyle.m_show)
        spec.m_mode = 0;
    document.CreateWorkingTaskSet(spec);
    // spec is a reference to the effective group settings, so the mode put aside above goes back
    // once the task set is built.
    spec.m_mode = mode;
    CProjectRecords& records = document.GetRecords();
    const int line = records.m_currentLineTask;
    // The lanes are rebuilt from the summary rows, without milestone group or project summary.
    BuildGroups(document, m_groups, false, false);
    m_groupStyle.m_groupby = 0;

    const int rowCount = document.GetRowCount();
    if (rowCount > 0)
        tvplatform::UiServices().SetStatusText("Creating chart");
    // The item last inserted at each outline level, 0 to 19, from which the next rows take their
    // parent.
    std::vector<ChartItemHandle> levelItems(20, 0);
    for (int row = 0; row < rowCount; ++row) {
        const std::size_t level = static_cast<std::size_t>(std::clamp(document.GetRowLevel(row), 0, 19));
        // The parent is the item one level up, or the level 0 item when that level was skipped:
        // after levels 0 and 1, a row at level 3 hangs under level 0.
        const ChartItemHandle parent = level > 0 && levelItems[level - 1] ? levelItems[level - 1]
                                       : level > 0                        ? levelItems[0]
                                                                          : CCI_ROOT;
        records.UpdateRowStyleKey(row);
        CTaskData* task = records.GetRowTask(row);
        int borderCategory = -1;
        bool notSummary = true, started = true, completed = false;
        if (task)
            task->GetStyleCategoryInfo(m_borderPolicy, borderCategory, notSummary, started, completed);
        const std::string text = document.FormatRowField(m_fieldSets[kTaskBox], row);
        const ChartItemHandle item =
            chart.InsertItem(text.c_str(), row, parent ? parent : CCI_ROOT, kTaskBox, started ? 1 : 0, completed ? 1 : 0, 0);
        records.SetRowData(row, item);
        levelItems[level] = item;
        // Deeper levels are forgotten, or a later row that skips a level would land in the branch
        // of an earlier parent.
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
    // kind indexes m_itemStyles, so anything but the two box kinds stops here.
    if (!TV_CHECK_IN(kSource, kind == kSummaryBox || kind == kTaskBox))
        return;
    ApplyConnectorStyleToItem(item, chart.GetSafeHwnd(), m_connector);
    ApplyItemStyleToItem(m_itemStyles[kind], item, chart.GetSafeHwnd());
}

void CNetworkViewStyle::ComposeBorderStyle(int fillCategory, CBorderStyle& border, int borderCategory,
                                           int shadowCategory) const
{
    const auto valid = [](int category) { return category >= 0 && category < kStyleCategoryCount; };
    const bool borderValid = TV_CHECK_IN(kSource, valid(borderCategory));
    const bool fillValid = TV_CHECK_IN(kSource, valid(fillCategory));
    const bool shadowValid = TV_CHECK_IN(kSource, valid(shadowCategory));
    // The full copy comes first because it would overwrite the fill and shadow that the next two
    // steps bring in. With border category 2, fill 5 and shadow 2, the result is style 2 with the
    // fill of style 5.
    if (borderValid)
        border.CopyFrom(&m_borderStyles[static_cast<std::size_t>(borderCategory)]);
    if (fillValid && fillCategory != borderCategory)
        border.CopyFillFrom(m_borderStyles[static_cast<std::size_t>(fillCategory)]);
    if (shadowValid && shadowCategory != borderCategory)
        border.CopyShadowFrom(m_borderStyles[static_cast<std::size_t>(shadowCategory)]);
}
