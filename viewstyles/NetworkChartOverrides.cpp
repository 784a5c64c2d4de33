/*
 * Moves box formats between a network chart and the style's override text, and refreshes the
 * chart's boxes from the style. An entry is written for a box whose item layout or border differs
 * from what the style gives it. RebuildOverrideBlob picks between a walk over every box and the
 * shorter list held by the format watch, and both ways end in WriteItemOverride. Much of the work
 * is shared code in boxchart, which gets this style as its first argument.
 */
#include "viewstyles/NetworkViewStyle.h"

#include "viewstyles/BoxChartItems.h"
#include "viewstyles/ChartItemWalk.h"
#include "viewstyles/NetworkFormatWatch.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kSource = "NetworkViewStyle";

} // namespace

bool CNetworkViewStyle::ApplyOverridesToChart(CChartDocument& document, const CZEZadoCtrl& chart)
{
    return boxchart::ApplyOverridesToChart(*this, document, chart, "network chart", [](CProjectStyleDifference&) {});
}

void CNetworkViewStyle::WriteOverridesFromChart(CChartDocument& document, CXMLOutputStream& stream,
                                                const CZEZadoCtrl& chart)
{
    WriteOverridesFromChart(document, stream, chart, nullptr);
}

void CNetworkViewStyle::WriteOverridesFromChart(CChartDocument& document, CXMLOutputStream& stream,
                                                const CZEZadoCtrl& chart, std::vector<ChartItemHandle>* entries)
{
    // The container element is written even when no box differs, so the text then holds an empty
    // container.
    stream.BeginElement(GetOverrideContainerName());
    stream.CloseStartTag();
    ForEachRowItem(chart, [&](ChartItemHandle item, int row) {
        // The write has to stay on the left of the &&: with a null entries list the right side is
        // false, and testing it first would skip the writing.
        if (WriteItemOverride(document, stream, chart, item, row) && entries)
            entries->push_back(item);
    });
    stream.EndElement(GetOverrideContainerName());
}

void CNetworkViewStyle::WriteOverridesOfItems(CChartDocument& document, CXMLOutputStream& stream,
                                              const CZEZadoCtrl& chart, const std::vector<ChartItemHandle>& items,
                                              std::vector<ChartItemHandle>& entries)
{
    const auto write = [&](ChartItemHandle item, int row) {
        return WriteItemOverride(document, stream, chart, item, row);
    };
    boxchart::WriteOverridesOfBoxes(GetOverrideContainerName(), stream, chart, items, entries, write);
}

bool CNetworkViewStyle::WriteItemOverride(CChartDocument& document, CXMLOutputStream& stream,
                                          const CZEZadoCtrl& chart, ChartItemHandle item, int row)
{
    const CTaskData* task = document.GetRecords().Rows().GetRowTask(row);
    // A row without a task counts as a task box. The same kind picks the style's layout for the
    // comparison and for the write.
    const int kind = task && (task->GetStyleKey() & kStyleKeySummaryBit) != 0 ? kSummaryBox : kTaskBox;
    boxchart::COverrideEntry<CNetworkViewStyle> entry(*this, stream, document, row);
    CItemStyle itemStyle;
    // When the item's layout can't be read, only this part is left out; the border below is still
    // compared and can open the entry by itself.
    if (ReadItemStyleFromItem(item, chart.GetSafeHwnd(), itemStyle) && !itemStyle.IsEqual(m_itemStyles[kind])) {
        entry.Open();
        itemStyle.WriteXml(stream, nullptr, &m_itemStyles[kind]);
    }
    boxchart::WriteBorderDifference(*this, entry, stream, task, item, chart);
    // Taken before Close, so the result doesn't depend on what Close leaves behind.
    const bool written = entry.Opened();
    entry.Close();
    return written;
}

bool CNetworkViewStyle::RebuildOverrideBlob(const CZEZadoCtrl& chart, CChartDocument& document,
                                            CNetworkFormatWatch& watch)
{
    std::vector<ChartItemHandle> entries;
    // A watch that doesn't know its boxes gets a full walk. Written then starts it from the boxes
    // that wrote an entry, and the next call can take the short way while the style's settings
    // stay the same.
    if (!watch.Knows(*this))
        return boxchart::RebuildOverrideBlobWith(*this, [&](CXMLOutputStream& stream) {
            WriteOverridesFromChart(document, stream, chart, &entries);
            watch.Written(*this, entries);
        });
    const std::vector<ChartItemHandle> items = watch.Items();
    return boxchart::RebuildOverrideBlobWith(*this, [&](CXMLOutputStream& stream) {
        WriteOverridesOfItems(document, stream, chart, items, entries);
        // Comes after the writing, which fills entries; called earlier, it would restart the watch
        // with an empty list.
        watch.Written(*this, entries);
    });
}

// ---- Refreshing the items -------------------------------------------------------------------------

// Every box shows the task field set: the network chart's boxes are all of box style 1.
void CNetworkViewStyle::RefreshItem(const CZEZadoCtrl& chart, ChartItemHandle item, CChartDocument& document,
                                    bool withAncestors)
{
    boxchart::RefreshItem(*this, chart, item, document, withAncestors, false, kSource);
}

void CNetworkViewStyle::RefreshAllItems(const CZEZadoCtrl& chart, CChartDocument& document)
{
    boxchart::RefreshAllItems(*this, chart, document, false, kSource);
}

void CNetworkViewStyle::RefreshItemTexts(const CZEZadoCtrl& chart, CChartDocument& document, int which)
{
    ForEachRowItem(chart, [&](ChartItemHandle item, int row) {
        const int style = chart.GetItemStyle(item);
        // A value of 2 takes every box; another value takes only the boxes whose item style equals
        // it.
        if (which != 2 && style != which)
            return;
        const int kind = style == kSummaryBox ? kSummaryBox : kTaskBox;
        const std::string text = document.FormatRowField(m_fieldSets[kind], row);
        chart.SetItemText(item, text.c_str());
    });
}

void CNetworkViewStyle::ApplyBorderStylesToItems(const CZEZadoCtrl& chart, CChartDocument& document)
{
    boxchart::ApplyBorderStylesToItems(*this, chart, document);
}
