#include "viewstyles/NetworkViewStyle.h"

#include "viewstyles/BoxChartItems.h"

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
    const CProjectRecords& records = document.GetRecords();
    stream.BeginElement(GetOverrideContainerName());
    stream.CloseStartTag();
    ForEachRowItem(chart, [&](ChartItemHandle item, int row) {
        const CTaskData* task = records.Rows().GetRowTask(row);
        const int kind = task && (task->GetStyleKey() & kStyleKeySummaryBit) != 0 ? kSummaryBox : kTaskBox;
        boxchart::COverrideEntry<CNetworkViewStyle> entry(*this, stream, document, row);
        CItemStyle itemStyle;
        if (ReadItemStyleFromItem(item, chart.GetSafeHwnd(), itemStyle) && !itemStyle.IsEqual(m_itemStyles[kind])) {
            entry.Open();
            itemStyle.WriteXml(stream, nullptr, &m_itemStyles[kind]);
        }
        boxchart::WriteBorderDifference(*this, entry, stream, task, item, chart);
        entry.Close();
    });
    stream.EndElement(GetOverrideContainerName());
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
