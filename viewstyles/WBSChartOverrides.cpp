/*
 * Moves the formats that single boxes of a WBS chart carry beyond their style between the style's
 * override text and the chart. Applying gives each listed summary its arrangement and then resets
 * the list mode of that row's child boxes. Writing compares a box with what the style would give
 * it and emits an entry only where something differs. Rebuilding picks either a walk over the
 * chart or the shorter list kept by the format watch, then restarts the watch from the boxes that
 * wrote entries.
 */
#include "viewstyles/WBSViewStyle.h"

#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "styles/ChartStyleTransfer.h"
#include "styles/ProjectStyleDifference.h"
#include "styles/StyleXmlObject.h"
#include "values/LogStream.h"
#include "viewstyles/BoxChartItems.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/RowChildren.h"
#include "viewstyles/WBSFormatWatch.h"
#include "viewstyles/ZEZadoCtrl.h"
#include "xml/XMLOutput.h"

#include <algorithm>
#include <optional>
#include <sstream>

// Goes no deeper than the rows listed under this one, because a box's list mode follows its own
// parent's arrangement. A child without a box is skipped, and a child that is itself a summary
// takes the summary variant of the same arrangement.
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

bool CWBSViewStyle::ApplyOverridesToChart(CChartDocument& document, const CZEZadoCtrl& chart,
                                          std::vector<ChartItemHandle>* applied)
{
    const CProjectRecords& records = document.GetRecords();
    // Cleared up front so that the caller sees an empty list, not a stale one, if the callback
    // below is never run.
    if (applied)
        applied->clear();
    return boxchart::ApplyOverridesToChart(*this, document, chart, "WBS chart", [&](CProjectStyleDifference& difference) {
        if (applied)
            *applied = difference.GetAppliedItems();
        TV_CHECK_IN("WBSViewStyle", difference.m_arrangeIds.size() == difference.m_arrangeIndices.size());
        // The ids and indices are parallel lists; taking the shorter length keeps both reads in
        // range, so 3 ids with 2 indices give 2 pairs.
        const std::size_t pairs = std::min(difference.m_arrangeIds.size(), difference.m_arrangeIndices.size());
        std::optional<CRowChildren> rows;
        for (std::size_t i = 0; i < pairs; ++i) {
            const TaskKey key = difference.m_arrangeIds[i];
            const int arrangement = difference.m_arrangeIndices[i];
            // Stored before the row lookup, so an arrangement is kept in the style even when its
            // task has no row at present.
            SetItemArrangement(key, arrangement);
            const int row = records.FindRowOfTaskKey(key);
            if (row < 0)
                continue;
            // Built once, at the first pair that has a row, and reused for the later pairs.
            if (!rows)
                rows.emplace(document);
            ApplyArrangementToChildren(*rows, document, chart, row, arrangement);
        }
    });
}

void CWBSViewStyle::WriteOverridesFromChart(CChartDocument& document, CXMLOutputStream& stream,
                                            const CZEZadoCtrl& chart)
{
    WriteOverridesFromChart(document, stream, chart, nullptr);
}

void CWBSViewStyle::WriteOverridesFromChart(CChartDocument& document, CXMLOutputStream& stream,
                                            const CZEZadoCtrl& chart, std::vector<ChartItemHandle>* entries)
{
    // The container element is written even when no box has an entry to put in it.
    stream.BeginElement(GetOverrideContainerName());
    stream.CloseStartTag();
    for (ChartItemHandle item = chart.GetRootItem(); item != 0; item = chart.GetNextItemPreorder(item)) {
        if (chart.GetItemCategory(item) == 2)
            continue;
        const int row = chart.GetItemData(item);
        // The order of the tests matters: the row must be valid before its records are read, and
        // the entry is written before the null check, so a caller without a list still gets the
        // full text.
        if (row >= 0 && WriteItemOverride(document, stream, chart, item, row) && entries)
            entries->push_back(item);
    }
    stream.EndElement(GetOverrideContainerName());
}

void CWBSViewStyle::WriteOverridesOfItems(CChartDocument& document, CXMLOutputStream& stream,
                                          const CZEZadoCtrl& chart, const std::vector<ChartItemHandle>& items,
                                          std::vector<ChartItemHandle>& entries)
{
    const auto write = [&](ChartItemHandle item, int row) {
        return WriteItemOverride(document, stream, chart, item, row);
    };
    boxchart::WriteOverridesOfBoxes(GetOverrideContainerName(), stream, chart, items, entries, write);
}

bool CWBSViewStyle::WriteItemOverride(CChartDocument& document, CXMLOutputStream& stream, const CZEZadoCtrl& chart,
                                      ChartItemHandle item, int row)
{
    const CProjectRecords& records = document.GetRecords();
    const CTaskData* task = records.Rows().GetRowTask(row);
    // A row without a task counts as a plain task box.
    const bool summary = task && (task->GetStyleKey() & kStyleKeySummaryBit) != 0;
    const int kind = summary ? kSummaryBox : kTaskBox;
    const TaskKey key = records.GetRowTaskKey(row);
    boxchart::COverrideEntry<CWBSViewStyle> entry(*this, stream, document, row);
    // The arrangement goes in through the callback that fills the entry's start, so this has to
    // come before any layout, connector or border content opens the entry.
    if (summary && GetItemArrangement(key) != m_defaultArrangement)
        entry.Open([this, key](CXMLOutputStream& start) {
            stylexml::WriteKeyword(start, "arrange", stylekw::kArrangements, GetItemArrangement(key));
        });

    // The box's layout against its kind's item style with the list mode the build gives a
    // box under this parent: boxes the user did not change write nothing.
    CItemStyle expected(m_itemStyles[kind]);
    const ChartItemHandle parent = chart.GetParentItem(item);
    // A box with no parent, or with a parent that has no row, is measured against the list mode
    // for kNoTaskKey.
    const int parentRow = parent != 0 ? chart.GetItemData(parent) : -1;
    expected.m_listmode = GetChildListMode(summary, parentRow >= 0 ? records.GetRowTaskKey(parentRow) : kNoTaskKey);
    CItemStyle itemStyle;
    // The comparison runs only after a successful read; a box whose style can't be read writes no
    // layout.
    if (ReadItemStyleFromItem(item, chart.GetSafeHwnd(), itemStyle) && !itemStyle.IsEqual(expected)) {
        entry.Open();
        itemStyle.WriteXml(stream, nullptr, &expected);
    }
    CConnectorStyle connector;
    if (ReadConnectorStyleFromItem(chart.GetSafeHwnd(), connector, item) && !connector.IsEqual(m_connector)) {
        entry.Open();
        connector.WriteXml(stream, &m_connector);
    }
    boxchart::WriteBorderDifference(*this, entry, stream, task, item, chart);
    // Asked after the border step, which is handed the entry as well, and before the entry is
    // closed.
    const bool written = entry.Opened();
    entry.Close();
    return written;
}

bool CWBSViewStyle::RebuildOverrideBlob(const CZEZadoCtrl& chart, CChartDocument& document, CWBSFormatWatch& watch)
{
    std::vector<ChartItemHandle> entries;
    // Without a valid watch the walk covers the chart, and the entries it collects become the
    // watch's new starting point.
    if (!watch.Knows(*this))
        return boxchart::RebuildOverrideBlobWith(*this, [&](CXMLOutputStream& stream) {
            WriteOverridesFromChart(document, stream, chart, &entries);
            watch.Written(*this, entries);
        });
    // The boxes of summaries with an arrangement of their own write it.
    std::vector<ChartItemHandle> items = watch.Items();
    const CProjectRecords& records = document.GetRecords();
    // Arrangements are kept in the style by task key, so their boxes are added here whether or not
    // the watch lists them. Keys without a row are passed over.
    for (const auto& [key, arrangement] : m_arrangements.Entries())
        if (const int row = records.FindRowOfTaskKey(key); row >= 0)
            items.push_back(static_cast<ChartItemHandle>(records.GetRowData(row)));
    return boxchart::RebuildOverrideBlobWith(*this, [&](CXMLOutputStream& stream) {
        WriteOverridesOfItems(document, stream, chart, items, entries);
        watch.Written(*this, entries);
    });
}
