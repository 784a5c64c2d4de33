/*
 * Carries the per-box formats of a WBS chart between the chart's items and the style's override
 * text. ApplyOverridesToChart parses the text onto the items and then sets the arrangements it
 * names. RebuildOverrideBlob goes the other way: WriteOverridesFromChart walks the chart and
 * writes what differs from the style's own formats. Tasks the text names but the document lacks
 * are kept in the snapshot under kCopySnapshotKey, which applying saves or deletes and rebuilding
 * restores after the new text is set.
 */
#include "views/WBSViewStyle.h"

#include "document/xml/XMLOutput.h"
#include "platform/core/LogTarget.h"
#include "records/ProjectRecords.h"
#include "records/values/LogStream.h"
#include "styles/ChartStyleTransfer.h"
#include "styles/ProjectStyleDifference.h"
#include "styles/StyleXmlObject.h"
#include "views/ChartDocument.h"
#include "views/RowChildren.h"
#include "views/ZEZadoCtrl.h"

#include <optional>
#include <sstream>

namespace {

void LogUnreadableOverrides(const std::string& why)
{
    if (LogLevel() < LOG_ERROR)
        return;
    std::ostringstream line;
    LogLinePrefix(LOG_ERROR, line) << "Per-task formats of the WBS chart not applied (" << why
                                   << "); they are kept as they were";
    LogFlushLine(line);
}

} // namespace

// An arrangement belongs to the parent but shows in the list mode of its direct children, so each
// child's item gets the mode for its own sort, summary or task. Row data of 0 means the child has
// no item. The arrangement itself is not stored here; the caller does that.
void CWBSViewStyle::ApplyArrangementToChildren(const CRowChildren& rows, CChartDocument& document,
                                               const CZEZadoCtrl& chart, int row, int arrangement)
{
    const CProjectRecords& records = document.GetRecords();
    for (const int child : rows.Of(row)) {
        const auto item = static_cast<ChartItemHandle>(records.GetRowData(child));
        if (item == 0)
            continue;
        const bool summary = records.GetRowFlag(child, FID_SUMMARY) != 0;
        chart.SetItemListMode(item, summary ? SummaryListMode(arrangement) : TaskListMode(arrangement));
    }
}

bool CWBSViewStyle::ApplyOverridesToChart(CChartDocument& document, const CZEZadoCtrl& chart)
{
    const std::string blob = GetOverrides();
    if (blob.empty())
        return true;
    // A text that does not parse changes no item and stays as it is for the next save.
    {
        // The trial parse goes into a plain CXMLObject, so an error near the end of the text is
        // found before the second parse hands anything to the object that holds the chart's
        // window.
        CXMLObject nothing;
        CXMLInputStream check;
        if (!check.ParseBuffer(blob, nothing)) {
            LogUnreadableOverrides(check.GetErrorText());
            return false;
        }
    }
    const CProjectRecords& records = document.GetRecords();
    CProjectStyleDifference difference(chart.GetSafeHwnd(), records, GetOverrideContainerName(), GetOverrideItemName(),
                                       GetOverrideIdName());
    CXMLInputStream input;
    input.ParseBuffer(blob, difference);

    TV_CHECK_IN("WBSViewStyle", difference.m_arrangeIds.size() == difference.m_arrangeIndices.size());
    // Ids and indices are parallel lists; with 3 ids and 2 indices just the first two pairs are
    // applied.
    const std::size_t pairs = std::min(difference.m_arrangeIds.size(), difference.m_arrangeIndices.size());
    std::optional<CRowChildren> rows;
    for (std::size_t i = 0; i < pairs; ++i) {
        const TaskKey key = difference.m_arrangeIds[i];
        const int arrangement = difference.m_arrangeIndices[i];
        // Stored by key before the row is looked up, so a task without a row still keeps its
        // arrangement in the style.
        SetItemArrangement(key, arrangement);
        const int row = records.FindRowOfTaskKey(key);
        if (row < 0)
            continue;
        // The child lists are built once, for the first arranged task that has a row; a text
        // without arrangements never needs them.
        if (!rows)
            rows.emplace(document);
        ApplyArrangementToChildren(*rows, document, chart, row, arrangement);
    }
    const std::vector<TaskKey>& absent = difference.GetMissingIds();
    // With no task missing, an older snapshot must go, or the next rebuild would restore entries
    // that are no longer absent.
    if (absent.empty()) {
        DeleteOverrideSnapshot(kCopySnapshotKey);
        return true;
    }
    return SaveOverrideSnapshot(absent, kCopySnapshotKey, absent);
}

void CWBSViewStyle::WriteOverridesFromChart(CChartDocument& document, CXMLOutputStream& stream,
                                            const CZEZadoCtrl& chart)
{
    const CProjectRecords& records = document.GetRecords();
    stream.BeginElement(GetOverrideContainerName());
    stream.CloseStartTag();
    for (ChartItemHandle item = chart.GetRootItem(); item != 0; item = chart.GetNextItemPreorder(item)) {
        if (chart.GetItemCategory(item) == 2)
            continue;
        const int row = chart.GetItemData(item);
        if (row < 0)
            continue;
        const CTaskData* task = records.GetRowTask(row);
        const bool summary = task && (task->m_styleKey & kStyleKeySummaryBit) != 0;
        const int kind = summary ? kSummaryBox : kTaskBox;
        const TaskKey key = records.GetRowTaskKey(row);
        bool opened = false;
        // Starts the box's element on the first difference found, so an unchanged box leaves no
        // element. The arrangement is an attribute of the start tag and can't be added later,
        // which is why the summary's arrangement is tested first. After that a call of open(-1)
        // returns at once and leaves it as written.
        auto open = [&](int arrangement) {
            if (opened)
                return;
            stream.BeginElement(GetOverrideItemName());
            stream.WriteAttribute(GetOverrideIdName(), document.GetRowTaskKeyText(row));
            stylexml::WriteKeyword(stream, "arrange", stylekw::kArrangements, arrangement);
            stream.CloseStartTag();
            opened = true;
        };
        if (summary && GetItemArrangement(key) != m_defaultArrangement)
            open(GetItemArrangement(key));

        // The box's layout against its kind's item style with the list mode the build gives a
        // box under this parent: boxes the user did not change write nothing.
        CItemStyle expected(m_itemStyles[kind]);
        // The expected list mode depends on the parent's arrangement. A root item has parent 0,
        // hence parentRow -1 and kNoTaskKey.
        const ChartItemHandle parent = chart.GetParentItem(item);
        const int parentRow = parent != 0 ? chart.GetItemData(parent) : -1;
        expected.m_listmode = GetChildListMode(summary, parentRow >= 0 ? records.GetRowTaskKey(parentRow) : kNoTaskKey);
        CItemStyle itemStyle;
        if (ReadItemStyleFromItem(item, chart.GetSafeHwnd(), itemStyle) && !itemStyle.IsEqual(expected)) {
            open(-1);
            itemStyle.WriteXml(stream, nullptr, &expected);
        }
        CConnectorStyle connector;
        if (ReadConnectorStyleFromItem(chart.GetSafeHwnd(), connector, item) && !connector.IsEqual(m_connector)) {
            open(-1);
            connector.WriteXml(stream, &m_connector);
        }
        CBorderStyle border;
        // The expected border is composed from the task's categories under the three policies, so
        // a row without a task can write layout and connector differences but no border.
        if (task && ReadBorderStyleFromItem(border, item, chart.GetSafeHwnd())) {
            CBorderStyle composed;
            ComposeBorderStyle(task->GetStyleCategory(m_borderFillPolicy), composed,
                               task->GetStyleCategory(m_borderPolicy), task->GetStyleCategory(m_borderShadowPolicy));
            if (!border.IsEqual(composed)) {
                open(-1);
                border.WriteXml(stream, nullptr, &composed);
            }
        }
        if (opened)
            stream.EndElement(GetOverrideItemName());
    }
    stream.EndElement(GetOverrideContainerName());
}

bool CWBSViewStyle::RebuildOverrideBlob(const CZEZadoCtrl& chart, CChartDocument& document)
{
    // The stream writes into this string, so the inner scope ends the stream before the newline is
    // added and the string is moved away.
    std::string text;
    {
        CXMLOutputStream stream(text);
        stream.SetIndent(false);
        WriteOverridesFromChart(document, stream, chart);
    }
    text += '\n';
    SetOverrides(std::move(text));
    return RestoreOverrideSnapshot(kCopySnapshotKey, 0);
}
