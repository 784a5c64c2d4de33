#pragma once

#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "styles/ChartStyleTransfer.h"
#include "styles/ProjectStyleDifference.h"
#include "values/LogStream.h"
#include "viewstyles/BoxFormatWatch.h"
#include "viewstyles/BoxStyleLegend.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/ChartItemWalk.h"
#include "viewstyles/ZEZadoCtrl.h"
#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The chart-item operations the box chart styles (WBS chart, network chart) share. They work
// on the members both styles keep under the same names: the three border policies, a border per
// style category (`ComposeBorderStyle`), the two box kinds' field sets and item styles, and the
// override text's names.

// Keeps the records' current task line and makes it current again at the end.
class CTaskLineKeeper
{
public:
    explicit CTaskLineKeeper(CProjectRecords& records) : m_records(records), m_line(records.TaskLines().GetCurrentLineTask()) {}
    ~CTaskLineKeeper()
    {
        if (m_line >= 0)
            m_records.LoadTaskLine(m_line);
    }
    CTaskLineKeeper(const CTaskLineKeeper&) = delete;
    CTaskLineKeeper& operator=(const CTaskLineKeeper&) = delete;

private:
    CProjectRecords& m_records;
    int m_line;
};

namespace boxchart {

inline bool ValidCategory(int category) { return category >= 0 && category < kStyleCategoryCount; }

// The task's border, fill and shadow categories under the style's policies.
template <class Style>
std::array<int, 3> TaskCategories(const Style& style, const CTaskData& task)
{
    return {task.GetStyleCategory(style.m_borderPolicy), task.GetStyleCategory(style.m_borderFillPolicy),
            task.GetStyleCategory(style.m_borderShadowPolicy)};
}

// The row task's border, fill and shadow categories under the style's policies, read after the
// row's style key is brought up to date when `update` is set; false for a row without a task.
template <class Style>
bool RowCategories(const Style& style, CChartDocument& document, int row, bool update, std::array<int, 3>& categories)
{
    CProjectRecords& records = document.GetRecords();
    const CTaskData* task = records.Rows().GetRowTask(row);
    if (!task)
        return false;
    if (update)
        records.UpdateRowStyleKey(row);
    categories = TaskCategories(style, *task);
    return true;
}

template <class Style>
CBorderStyle ComposedBorder(const Style& style, const std::array<int, 3>& categories)
{
    CBorderStyle border;
    style.ComposeBorderStyle(categories[1], border, categories[0], categories[2]);
    return border;
}

// A task's new box takes the border its task's categories compose under the style's policies.
template <class Style>
void ApplyTaskBorder(const Style& style, const CZEZadoCtrl& chart, ChartItemHandle item, const CTaskData& task)
{
    ApplyBorderStyleToItem(chart.GetSafeHwnd(), item, ComposedBorder(style, TaskCategories(style, task)));
}

// Re-sends the item's text (the task field set; with `textByKind`, the field set of the row's
// box kind) and progress formats and, when its categories changed, replaces in its border the
// old composition's values by the new one's; with ancestors each parent follows. Categories out
// of range write the assertion line and leave the border.
template <class Style>
void RefreshItem(Style& style, const CZEZadoCtrl& chart, ChartItemHandle item, CChartDocument& document,
                 bool withAncestors, bool textByKind, const char* source)
{
    CProjectRecords& records = document.GetRecords();
    CTaskLineKeeper keeper(records);
    for (ChartItemHandle current = item; current != 0; current = withAncestors ? chart.GetParentItem(current) : 0) {
        const int row = chart.GetItemData(current);
        std::array<int, 3> before{}, after{};
        if (row < 0 || !RowCategories(style, document, row, false, before))
            continue;
        RowCategories(style, document, row, true, after);
        int category = 0;
        bool notSummary = true, started = true, completed = false;
        records.Rows().GetRowTask(row)->GetStyleCategoryInfo(style.m_borderPolicy, category, notSummary, started, completed);
        const int kind = textByKind && !notSummary ? Style::kSummaryBox : Style::kTaskBox;
        const std::string text = document.FormatRowField(style.m_fieldSets[kind], row);
        chart.SetItemTextAndFormats(current, text.c_str(), started ? 1 : 0, completed ? 1 : 0);
        if (before == after)
            continue;
        if (!TV_CHECK_IN(source, std::all_of(after.begin(), after.end(), ValidCategory)))
            continue;
        CBorderStyle itemBorder;
        ReplaceBorderDefaultsInItem(current, itemBorder, chart.GetSafeHwnd(), ComposedBorder(style, before),
                                    ComposedBorder(style, after));
    }
}

template <class Style>
void RefreshAllItems(Style& style, const CZEZadoCtrl& chart, CChartDocument& document, bool textByKind,
                     const char* source)
{
    CTaskLineKeeper keeper(document.GetRecords());
    ForEachRowItem(chart, [&](ChartItemHandle item, int) {
        RefreshItem(style, chart, item, document, false, textByKind, source);
    });
}

// Every item whose row's three categories are all valid takes their composed border.
template <class Style>
void ApplyBorderStylesToItems(const Style& style, const CZEZadoCtrl& chart, CChartDocument& document)
{
    ForEachRowItem(chart, [&](ChartItemHandle item, int row) {
        std::array<int, 3> categories{};
        if (!RowCategories(style, document, row, false, categories) ||
            !std::all_of(categories.begin(), categories.end(), ValidCategory))
            return;
        ApplyBorderStyleToItem(chart.GetSafeHwnd(), item, ComposedBorder(style, categories));
    });
}

// ---- Per-task formats ------------------------------------------------------------------------

// The style's override text read over the chart items by `difference`; `afterRead` sees the
// difference before the ids without a box are kept under snapshot key 1 (none: the snapshot is
// dropped). A text that does not parse changes no item, stays as it is for the next save and
// answers false with a log line naming the chart.
template <class Style, class AfterRead>
bool ApplyOverridesToChart(Style& style, CChartDocument& document, const CZEZadoCtrl& chart, const char* chartName,
                           AfterRead&& afterRead)
{
    const std::string blob = style.GetOverrides();
    if (blob.empty())
        return true;
    {
        CXMLObject nothing;
        CXMLInputStream check;
        if (!check.ParseBuffer(blob, nothing)) {
            if (LogLevel() >= LOG_ERROR) {
                std::ostringstream line;
                LogLinePrefix(LOG_ERROR, line) << "Per-task formats of the " << chartName << " not applied ("
                                               << check.GetErrorText() << "); they are kept as they were";
                LogFlushLine(line);
            }
            return false;
        }
    }
    CProjectStyleDifference difference(chart.GetSafeHwnd(), document.GetRecords(), style.GetOverrideContainerName(),
                                       style.GetOverrideItemName(), style.GetOverrideIdName());
    CXMLInputStream input;
    input.ParseBuffer(blob, difference);
    afterRead(difference);
    const std::vector<TaskKey>& absent = difference.GetMissingIds();
    if (absent.empty()) {
        style.DeleteOverrideSnapshot(Style::kCopySnapshotKey);
        return true;
    }
    return style.SaveOverrideSnapshot(absent, Style::kCopySnapshotKey, absent);
}

// The override text written from some boxes alone (a chart's format watch): those that still
// stand, in the order a walk over the chart meets them (a box's row is its place in the
// outline's tree), each writing its entry (`write(item, row)`, true when it wrote one); the
// boxes that wrote one go to `entries`.
template <class WriteEntry>
void WriteOverridesOfBoxes(std::string_view container, CXMLOutputStream& stream, const CZEZadoCtrl& chart,
                           const std::vector<ChartItemHandle>& items, std::vector<ChartItemHandle>& entries,
                           WriteEntry&& write)
{
    const std::vector<std::pair<int, ChartItemHandle>> boxes = CBoxFormatWatch::StandingBoxesByRow(chart, items);
    stream.BeginElement(container);
    stream.CloseStartTag();
    for (const auto& [row, item] : boxes)
        if (write(item, row))
            entries.push_back(item);
    stream.EndElement(container);
}

// One override entry of a box: the element with the row's task key as id, opened only before
// its first child and closed by Close when opened.
template <class Style>
class COverrideEntry
{
public:
    COverrideEntry(const Style& style, CXMLOutputStream& stream, CChartDocument& document, int row)
        : m_style(style), m_stream(stream), m_document(document), m_row(row)
    {
    }
    // `attributes(stream)` writes what the start tag carries beyond the id.
    template <class Attributes>
    void Open(Attributes&& attributes)
    {
        if (m_opened)
            return;
        m_stream.BeginElement(m_style.GetOverrideItemName());
        m_stream.WriteAttribute(m_style.GetOverrideIdName(), m_document.GetRowTaskKeyText(m_row));
        attributes(m_stream);
        m_stream.CloseStartTag();
        m_opened = true;
    }
    void Open()
    {
        Open([](CXMLOutputStream&) {});
    }
    bool Opened() const { return m_opened; }
    void Close()
    {
        if (m_opened)
            m_stream.EndElement(m_style.GetOverrideItemName());
        m_opened = false;
    }

private:
    const Style& m_style;
    CXMLOutputStream& m_stream;
    CChartDocument& m_document;
    int m_row;
    bool m_opened = false;
};

// The item's border, when it differs from the composition of its task's categories, written
// as "border" against that composition.
template <class Style>
void WriteBorderDifference(const Style& style, COverrideEntry<Style>& entry, CXMLOutputStream& stream,
                           const CTaskData* task, ChartItemHandle item, const CZEZadoCtrl& chart)
{
    CBorderStyle border;
    if (!task || !ReadBorderStyleFromItem(border, item, chart.GetSafeHwnd()))
        return;
    CBorderStyle composed;
    style.ComposeBorderStyle(task->GetStyleCategory(style.m_borderFillPolicy), composed,
                             task->GetStyleCategory(style.m_borderPolicy),
                             task->GetStyleCategory(style.m_borderShadowPolicy));
    if (border.IsEqual(composed))
        return;
    entry.Open();
    border.WriteXml(stream, nullptr, &composed);
}

// The override text `write` puts out (one line, a line feed after it), then the entries of
// tasks without a box merged back from snapshot key 1.
template <class Style, class Writer>
bool RebuildOverrideBlobWith(Style& style, Writer&& write)
{
    std::string text;
    {
        CXMLOutputStream stream(text);
        stream.SetIndent(false);
        write(stream);
    }
    text += '\n';
    style.SetOverrides(std::move(text));
    return style.RestoreOverrideSnapshot(Style::kCopySnapshotKey, 0);
}

// The override text written from the chart.
template <class Style>
bool RebuildOverrideBlob(Style& style, const CZEZadoCtrl& chart, CChartDocument& document)
{
    return RebuildOverrideBlobWith(style, [&](CXMLOutputStream& stream) {
        style.WriteOverridesFromChart(document, stream, chart);
    });
}

// ---- Box-style legend and samples ------------------------------------------------------------

template <class Style>
SBoxStyleSource StyleSourceOf(const Style& style)
{
    SBoxStyleSource source;
    source.borderPolicy = style.m_borderPolicy;
    source.fillPolicy = style.m_borderFillPolicy;
    source.shadowPolicy = style.m_borderShadowPolicy;
    source.projectKind = style.m_projectKind;
    source.borders = style.m_borderStyles.data();
    return source;
}

// The legend's categories; with a document only those of the rows (from row 0 when the project
// summary is shown, else from row 1) for which `hasBox(row)` holds: each task's border category
// and its fill and shadow categories where they differ from it.
template <class Style, class HasBox>
void CollectLegendCategories(Style& style, std::vector<std::uint16_t>& categories, CChartDocument* document,
                             HasBox&& hasBox)
{
    CollectPolicyCategories(categories, StyleSourceOf(style));
    if (!document)
        return;
    const CProjectRecords& records = document->GetRecords();
    std::vector<bool> inUse(kStyleCategoryCount, false);
    const auto mark = [&inUse](int category) {
        if (ValidCategory(category))
            inUse[static_cast<std::size_t>(category)] = true;
    };
    const int rowCount = document->GetRowCount();
    for (int row = style.CChartViewStyle::GetShowProjectSummary(document) ? 0 : 1; row < rowCount; ++row) {
        const CTaskData* task = records.Rows().GetRowTask(row);
        if (!task || !hasBox(row))
            continue;
        const int border = task->GetStyleCategory(style.m_borderPolicy);
        mark(border);
        for (const int policy : {style.m_borderFillPolicy, style.m_borderShadowPolicy})
            if (const int category = task->GetStyleCategory(policy); category != border)
                mark(category);
    }
    KeepCategoriesInUse(categories, inUse);
}

template <class Style>
bool LayoutStyleLegend(Style& style, tvplatform::IDrawingServices& drawing, tvplatform::DeviceContext& dc, bool beside,
                       const std::string& title, ChartRect& rect, CChartDocument* document, int unitsPerInch,
                       const SLegendSettings* settings, bool allCategories)
{
    std::vector<std::uint16_t> categories;
    style.CollectLegendCategories(categories, allCategories ? nullptr : document);
    LayoutBoxStyleLegend(drawing, dc, beside, title, rect, categories, document, unitsPerInch, settings);
    return true;
}

template <class Style>
bool RenderStyleSample(const CProjectServices& services, const Style& style, int category,
                       tvplatform::Bitmap& bitmap, std::uint32_t background, int zoom, int colourMode,
                       const char* source)
{
    if (!TV_CHECK_IN(source, ValidCategory(category)))
        return false;
    return RenderBoxStyleSample(services, style.m_borderStyles[static_cast<std::size_t>(category)], bitmap,
                                background, zoom, colourMode);
}

template <class Style>
void RenderForPrint(Style& style, tvplatform::IDrawingServices& drawing, bool beside, const std::string& title,
                    ChartRect rect, tvplatform::DeviceContext& dc, int colourMode, int fontFlag,
                    CChartDocument* document, int unitsPerInch, const SLegendSettings* settings, bool allCategories)
{
    std::vector<std::uint16_t> categories;
    style.CollectLegendCategories(categories, allCategories ? nullptr : document);
    DrawBoxStyleLegend(drawing, beside, title, rect, dc, colourMode, fontFlag, categories, document, unitsPerInch,
                       settings, StyleSourceOf(style));
}

} // namespace boxchart
