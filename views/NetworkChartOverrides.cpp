/*
 * Carries per-task formats between the chart's items and a stored XML text, and refreshes items
 * when tasks change. WriteOverridesFromChart compares an item's formats with what the view's
 * styles would give and writes the differences; ApplyOverridesToChart plays the text back onto the
 * items. Entries whose task is absent are set aside in a snapshot on applying and restored by
 * RebuildOverrideBlob. The refresh methods work out the style categories of a row again and adjust
 * the text and border of its item.
 */
#include "views/NetworkViewStyle.h"

#include "document/xml/XMLOutput.h"
#include "platform/core/LogTarget.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "records/values/LogStream.h"
#include "styles/ChartStyleTransfer.h"
#include "styles/ProjectStyleDifference.h"
#include "views/ChartDocument.h"
#include "views/ChartItemWalk.h"
#include "views/ZEZadoCtrl.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr const char* kSource = "NetworkViewStyle";

void LogUnreadableOverrides(const std::string& why)
{
    if (LogLevel() < LOG_ERROR)
        return;
    std::ostringstream line;
    LogLinePrefix(LOG_ERROR, line) << "Per-task formats of the network chart not applied (" << why
                                   << "); they are kept as they were";
    LogFlushLine(line);
}

// Keeps the records' current task line and makes it current again at the end.
class CTaskLineKeeper
{
public:
    explicit CTaskLineKeeper(CProjectRecords& records) : m_records(records), m_line(records.m_currentLineTask) {}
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

bool ValidCategory(int category) { return category >= 0 && category < kStyleCategoryCount; }

} // namespace

// Returns true when there is nothing to apply. Otherwise the text is parsed twice, once as a trial
// and once onto the items, because an error halfway through the second pass would leave part of
// the items changed.
bool CNetworkViewStyle::ApplyOverridesToChart(CChartDocument& document, const CZEZadoCtrl& chart)
{
    const std::string blob = GetOverrides();
    if (blob.empty())
        return true;
    // A text that does not parse changes no item and stays as it is for the next save.
    {
        CXMLObject nothing;
        CXMLInputStream check;
        if (!check.ParseBuffer(blob, nothing)) {
            LogUnreadableOverrides(check.GetErrorText());
            return false;
        }
    }
    CProjectStyleDifference difference(chart.GetSafeHwnd(), document.GetRecords(), GetOverrideContainerName(),
                                       GetOverrideItemName(), GetOverrideIdName());
    CXMLInputStream input;
    input.ParseBuffer(blob, difference);
    // Ids in the text that were not found. They are saved under the key RebuildOverrideBlob
    // restores from, so their formats outlast a rebuild from a chart that lacks their boxes; with
    // none absent, an older snapshot is deleted and cannot come back.
    const std::vector<TaskKey>& absent = difference.GetMissingIds();
    if (absent.empty()) {
        DeleteOverrideSnapshot(kCopySnapshotKey);
        return true;
    }
    return SaveOverrideSnapshot(absent, kCopySnapshotKey, absent);
}

void CNetworkViewStyle::WriteOverridesFromChart(CChartDocument& document, CXMLOutputStream& stream,
                                                const CZEZadoCtrl& chart)
{
    const CProjectRecords& records = document.GetRecords();
    stream.BeginElement(GetOverrideContainerName());
    stream.CloseStartTag();
    ForEachRowItem(chart, [&](ChartItemHandle item, int row) {
        const CTaskData* task = records.GetRowTask(row);
        const int kind = task && (task->m_styleKey & kStyleKeySummaryBit) != 0 ? kSummaryBox : kTaskBox;
        bool opened = false;
        // The item's element is opened at the first difference, so an unchanged item writes
        // nothing and two differences share one element.
        const auto open = [&] {
            if (opened)
                return;
            stream.BeginElement(GetOverrideItemName());
            stream.WriteAttribute(GetOverrideIdName(), document.GetRowTaskKeyText(row));
            stream.CloseStartTag();
            opened = true;
        };
        CItemStyle itemStyle;
        if (ReadItemStyleFromItem(item, chart.GetSafeHwnd(), itemStyle) && !itemStyle.IsEqual(m_itemStyles[kind])) {
            open();
            itemStyle.WriteXml(stream, nullptr, &m_itemStyles[kind]);
        }
        CBorderStyle border;
        if (task && ReadBorderStyleFromItem(border, item, chart.GetSafeHwnd())) {
            // The border is measured against the composed one rather than a single style, since
            // fill and shadow may come from other categories; otherwise untouched boxes would be
            // written as overridden.
            CBorderStyle composed;
            ComposeBorderStyle(task->GetStyleCategory(m_borderFillPolicy), composed,
                               task->GetStyleCategory(m_borderPolicy), task->GetStyleCategory(m_borderShadowPolicy));
            if (!border.IsEqual(composed)) {
                open();
                border.WriteXml(stream, nullptr, &composed);
            }
        }
        if (opened)
            stream.EndElement(GetOverrideItemName());
    });
    stream.EndElement(GetOverrideContainerName());
}

bool CNetworkViewStyle::RebuildOverrideBlob(const CZEZadoCtrl& chart, CChartDocument& document)
{
    std::string text;
    {
        CXMLOutputStream stream(text);
        stream.SetIndent(false);
        WriteOverridesFromChart(document, stream, chart);
    }
    text += '\n';
    SetOverrides(std::move(text));
    // The text read from the chart replaces the stored one first; the formats set aside for absent
    // tasks are restored after that.
    return RestoreOverrideSnapshot(kCopySnapshotKey, 0);
}

// ---- Refreshing the items -------------------------------------------------------------------------

bool CNetworkViewStyle::RowCategories(CChartDocument& document, int row, bool update, int& border, int& fill,
                                      int& shadow) const
{
    CProjectRecords& records = document.GetRecords();
    const CTaskData* task = records.GetRowTask(row);
    if (!task)
        return false;
    // With update set, the style key is worked out afresh before the categories are read; without
    // it they show the state of the last update.
    if (update)
        records.UpdateRowStyleKey(row);
    border = task->GetStyleCategory(m_borderPolicy);
    fill = task->GetStyleCategory(m_borderFillPolicy);
    shadow = task->GetStyleCategory(m_borderShadowPolicy);
    return true;
}

void CNetworkViewStyle::RefreshItem(const CZEZadoCtrl& chart, ChartItemHandle item, CChartDocument& document,
                                    bool withAncestors)
{
    CProjectRecords& records = document.GetRecords();
    CTaskLineKeeper keeper(records);
    // A skipped item does not end the climb: continue still moves on to the parent when
    // withAncestors is set.
    for (ChartItemHandle current = item; current != 0; current = withAncestors ? chart.GetParentItem(current) : 0) {
        const int row = chart.GetItemData(current);
        int before[3] = {}, after[3] = {};
        if (row < 0 || !RowCategories(document, row, false, before[0], before[1], before[2]))
            continue;
        // The old categories have to be read before this call, which updates the style key and
        // leaves nothing to compare with afterwards.
        RowCategories(document, row, true, after[0], after[1], after[2]);
        const CTaskData* task = records.GetRowTask(row);
        int category = 0;
        bool notSummary = true, started = true, completed = false;
        task->GetStyleCategoryInfo(m_borderPolicy, category, notSummary, started, completed);
        const std::string text = document.FormatRowField(m_fieldSets[kTaskBox], row);
        // Text and both flags are sent even when the categories stay the same, since field values
        // can change without them.
        chart.SetItemTextAndFormats(current, text.c_str(), started ? 1 : 0, completed ? 1 : 0);
        if (std::equal(std::begin(before), std::end(before), std::begin(after)))
            continue;
        if (!TV_CHECK_IN(kSource, ValidCategory(after[0]) && ValidCategory(after[1]) && ValidCategory(after[2])))
            continue;
        CBorderStyle oldBorder, newBorder, itemBorder;
        ComposeBorderStyle(before[1], oldBorder, before[0], before[2]);
        ComposeBorderStyle(after[1], newBorder, after[0], after[2]);
        // Old and new defaults are both passed, for instance composed from categories 0, 0, 0 and
        // 3, 0, 0, so that formats set on the item itself can be told from the defaults.
        ReplaceBorderDefaultsInItem(current, itemBorder, chart.GetSafeHwnd(), oldBorder, newBorder);
    }
}

void CNetworkViewStyle::RefreshAllItems(const CZEZadoCtrl& chart, CChartDocument& document)
{
    CTaskLineKeeper keeper(document.GetRecords());
    ForEachRowItem(chart, [&](ChartItemHandle item, int) { RefreshItem(chart, item, document, false); });
}

void CNetworkViewStyle::RefreshItemTexts(const CZEZadoCtrl& chart, CChartDocument& document, int which)
{
    ForEachRowItem(chart, [&](ChartItemHandle item, int row) {
        const int style = chart.GetItemStyle(item);
        // 2 takes items of any style; other values pick the items whose style equals them.
        if (which != 2 && style != which)
            return;
        const int kind = style == kSummaryBox ? kSummaryBox : kTaskBox;
        const std::string text = document.FormatRowField(m_fieldSets[kind], row);
        chart.SetItemText(item, text.c_str());
    });
}

// Puts the composed border on items outright, without comparing it with what they carry, and uses
// the categories as last updated. Rows without a task or with a category out of range are passed
// over.
void CNetworkViewStyle::ApplyBorderStylesToItems(const CZEZadoCtrl& chart, CChartDocument& document)
{
    ForEachRowItem(chart, [&](ChartItemHandle item, int row) {
        int border = 0, fill = 0, shadow = 0;
        if (!RowCategories(document, row, false, border, fill, shadow))
            return;
        if (!ValidCategory(border) || !ValidCategory(fill) || !ValidCategory(shadow))
            return;
        CBorderStyle composed;
        ComposeBorderStyle(fill, composed, border, shadow);
        ApplyBorderStyleToItem(chart.GetSafeHwnd(), item, composed);
    });
}
