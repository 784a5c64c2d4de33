/*
 * Ties the callouts a view style owns to their items in the chart window, which it drives by
 * messages. A callout's m_item is the link: it is zeroed on removal, and the lookups go through it
 * from a chart item back to the callout. The index in m_callouts matters too, because it selects
 * the box style, so null slots are skipped but still counted. Pictures sit in one list of the
 * chart, which is emptied on removal and numbered from 0 by a full add. Layout moves fixed
 * callouts along with the rows.
 */
#include "styles/BaseViewStyle.h"

#include "platform/MemoryStream.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "styles/Annotation.h"
#include "styles/CalloutStyleClipboard.h"

#include <algorithm>

using tvplatform::LParam;
using tvplatform::SendWindowMessage;
using tvplatform::WParam;

namespace {

// CCM_PICTURE operations.
constexpr WParam kAppendPicture = 1;
constexpr WParam kClearPictures = 4;

void SetItemPicture(tvplatform::WindowHandle chart, ChartItemHandle item, int index)
{
    ChartItemRecord record;
    record.mask = CCIF_IMAGE;
    record.item = item;
    record.image = index;
    SendWindowMessage(chart, CCM_SETITEM, 0, reinterpret_cast<LParam>(&record));
}

// Creates the callout's item and, for a picture, appends the picture to the chart's list under
// the given number.
void CreateCalloutItem(CBaseViewStyle& style, CAnnotation& callout, const CProjectRecords* records,
                       tvplatform::WindowHandle chart, int boxStyle, int pictureNumber)
{
    if (!callout.CreateChartItem(chart, records, &style, boxStyle))
        return;
    if (const tvplatform::MemoryStream* image = callout.GetImage()) {
        // The record carries a pointer to this local copy, so the chart never receives the
        // callout's own stream. The copy has to live until the message has returned.
        tvplatform::MemoryStream copy(image->Bytes());
        ChartPictureRecord record;
        record.unused = pictureNumber;
        record.stream = &copy;
        // Only a picture the chart accepted is assigned to the item; after a zero reply the item
        // stays without a picture number.
        if (SendWindowMessage(chart, CCM_PICTURE, kAppendPicture, reinterpret_cast<LParam>(&record)) != 0)
            SetItemPicture(chart, callout.m_item, pictureNumber);
    }
}

} // namespace

int CBaseViewStyle::FindCalloutIndex(ChartItemHandle item) const
{
    // Callouts without a chart item hold 0 in m_item, so without this test a zero handle would
    // match the first of them.
    if (!item)
        return -1;
    for (std::size_t i = 0; i < m_callouts.size(); ++i)
        if (m_callouts[i] && m_callouts[i]->m_item == item)
            return static_cast<int>(i);
    return -1;
}

// The style keeps ownership: the pointer is good only as long as the callout stays in m_callouts.
CAnnotation* CBaseViewStyle::FindCallout(ChartItemHandle item) const
{
    const int index = FindCalloutIndex(item);
    return index < 0 ? nullptr : m_callouts[static_cast<std::size_t>(index)].get();
}

// A result of 0 covers three cases: an index out of range, an empty slot, and a callout that has
// no chart item at present.
ChartItemHandle CBaseViewStyle::GetCalloutItem(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_callouts.size()) || !m_callouts[static_cast<std::size_t>(index)])
        return 0;
    return m_callouts[static_cast<std::size_t>(index)]->m_item;
}

int CBaseViewStyle::GetCalloutLinkCount(ChartItemHandle item) const
{
    const CAnnotation* callout = FindCallout(item);
    return callout ? static_cast<int>(callout->m_links.size()) : 0;
}

bool CBaseViewStyle::IsCalloutInForeground(ChartItemHandle item) const
{
    const CAnnotation* callout = FindCallout(item);
    return callout && callout->m_foreground;
}

bool CBaseViewStyle::CalloutHasImage(ChartItemHandle item) const
{
    const CAnnotation* callout = FindCallout(item);
    return callout && callout->GetImage() != nullptr;
}

bool CBaseViewStyle::BeginCalloutTextEdit(tvplatform::IInPlaceEditors& editors, ChartItemHandle item,
                                          tvplatform::WindowHandle chart, const std::string& text)
{
    CAnnotation* callout = FindCallout(item);
    if (!callout || callout->GetImage())
        return false;
    return callout->BeginTextEdit(editors, chart, text);
}

void CBaseViewStyle::CopyCalloutStyle(ChartItemHandle item)
{
    const CAnnotation* callout = FindCallout(item);
    // An unknown item leaves the earlier content of the clipboard in place.
    if (!callout)
        return;
    CCalloutStyleClipboard& clipboard = CalloutStyleClipboard();
    clipboard.m_border = callout->m_border;
    clipboard.m_cell = callout->m_cell;
    clipboard.m_line = callout->m_line;
    clipboard.m_filled = true;
    clipboard.m_fromImage = callout->GetImage() != nullptr;
}

void CBaseViewStyle::SetContextCalloutLink(ChartItemHandle boxItem, ChartItemHandle calloutItem,
                                           const CProjectRecords& records, tvplatform::WindowHandle chart)
{
    // Clearing first means that each early return below leaves both members forgotten, so a new
    // callout is never paired with the link of an earlier click.
    ClearContextCalloutLink();
    if (!boxItem || !calloutItem)
        return;
    ChartItemRecord record;
    record.mask = CCIF_PARAM;
    record.item = boxItem;
    if (SendWindowMessage(chart, CCM_GETITEM, 0, reinterpret_cast<LParam>(&record)) == 0)
        return;
    const int index = FindCalloutIndex(calloutItem);
    // The box item's lParam serves as a row number, so it must lie within the rows before it is
    // used to fetch the task key.
    if (index < 0 || record.lParam < 0 || record.lParam >= records.Rows().GetRowCount())
        return;
    m_contextCallout = index;
    m_contextLinkKey = records.GetRowTaskKey(record.lParam);
}

void CBaseViewStyle::ClearContextCalloutLink()
{
    m_contextCallout = -1;
    m_contextLinkKey = kNoTaskKey;
}

// ---- Chart items ------------------------------------------------------------------------------

void CBaseViewStyle::RemoveCalloutsFromChart(tvplatform::WindowHandle chart)
{
    // The list is emptied as a whole because AddCalloutsToChart starts its picture numbers at 0
    // again.
    SendWindowMessage(chart, CCM_PICTURE, kClearPictures, 0);
    for (auto& callout : m_callouts) {
        if (!callout)
            continue;
        if (callout->m_item)
            SendWindowMessage(chart, CCM_DELETEITEM, 0, callout->m_item);
        // With the handle zeroed, lookups no longer find the callout and AddMissingCalloutsToChart
        // will create its item anew.
        callout->m_item = 0;
    }
}

// Does not test whether a callout already has an item, so it belongs after
// RemoveCalloutsFromChart. The picture number advances only past callouts with an image: for text,
// picture, text, picture the two pictures get 0 and 1.
void CBaseViewStyle::AddCalloutsToChart(const CProjectRecords* records, tvplatform::WindowHandle chart)
{
    int picture = 0;
    for (std::size_t i = 0; i < m_callouts.size(); ++i) {
        CAnnotation* callout = m_callouts[i].get();
        if (!callout)
            continue;
        // The box style follows the slot, not the count of callouts shown: with a base of 40, slot
        // 3 uses 43 even if slot 2 is null. RefreshCallout relies on the same sum.
        CreateCalloutItem(*this, *callout, records, chart, m_calloutBoxStyleBase + static_cast<int>(i), picture);
        if (callout->GetImage())
            ++picture;
    }
}

bool CBaseViewStyle::AddMissingCalloutsToChart(const CProjectRecords* records, tvplatform::WindowHandle chart)
{
    bool created = false;
    int picture = 0;
    for (std::size_t i = 0; i < m_callouts.size(); ++i) {
        CAnnotation* callout = m_callouts[i].get();
        if (!callout)
            continue;
        if (!callout->m_item) {
            CreateCalloutItem(*this, *callout, records, chart, m_calloutBoxStyleBase + static_cast<int>(i), picture);
            // Judged by the handle, so a callout whose item could not be created does not make the
            // caller send the formats again.
            created = created || callout->m_item != 0;
        }
        // Counted for callouts already in the chart as well, so a missing one gets the same number
        // that a full add would give it.
        if (callout->GetImage())
            ++picture;
    }
    return created;
}

void CBaseViewStyle::RefreshCallout(ChartItemHandle item, int minX, int minY)
{
    const int index = FindCalloutIndex(item);
    if (index < 0)
        return;
    CAnnotation& callout = *m_callouts[static_cast<std::size_t>(index)];
    callout.ApplyStyles(m_calloutBoxStyleBase + index);
    callout.Layout(minX, minY);
}

void CBaseViewStyle::RepositionCallouts(tvplatform::IUiServices& ui, tvplatform::WindowHandle chart, int minX,
                                        int minY)
{
    // Empty lists make InterpolatePosition return its input, so the shift is 0 and fixed callouts
    // are laid out at their stored rectangles.
    ComputeCalloutPositions({}, {}, minX, minY);
    tvplatform::WaitCursor wait(ui);
    SendWindowMessage(chart, CCM_UPDATE, CCU_EXTENT, 0);
}

void CBaseViewStyle::ComputeCalloutPositions(const std::vector<int>& oldPositions,
                                             const std::vector<int>& newPositions, int minX, int minY)
{
    for (auto& entry : m_callouts) {
        if (!entry)
            continue;
        CAnnotation& callout = *entry;
        // Done before either kind of layout, so that Layout works on the links that remain.
        callout.DropDeletedLinks();
        if (!callout.m_fixed) {
            callout.Layout(minX, minY);
            continue;
        }
        // The stored rectangle stays as the user placed it; only the shown one follows the rows.
        const ChartRect stored = callout.m_rect;
        // With old rows 0, 100, 200 and new rows 0, 100, 300, a stored top of 150 maps to 200, a
        // shift of 50. Adding that to top and bottom alike keeps the height.
        const int shift = InterpolatePosition(stored.top, oldPositions, newPositions) - stored.top;
        callout.m_rect.top += shift;
        callout.m_rect.bottom += shift;
        callout.Layout(minX, minY);
        callout.m_rect = stored;
    }
}

int InterpolatePosition(int value, const std::vector<int>& oldPositions, const std::vector<int>& newPositions)
{
    // Row positions ascend (row tops): the interval [old i-1, old i) that holds the value is
    // the one before the first position above it, found by binary search.
    const std::size_t count = std::min(oldPositions.size(), newPositions.size());
    // If the lists differ in length, only the positions that both have take part.
    const auto end = oldPositions.begin() + static_cast<std::ptrdiff_t>(count);
    const std::size_t i = static_cast<std::size_t>(std::upper_bound(oldPositions.begin(), end, value) - oldPositions.begin());
    // Index 0 means the value lies above the first row or there are no rows; index count means it
    // is at or past the last position. Neither has an interval to scale in.
    if (i == 0 || i >= count)
        return value;
    // The search guarantees low <= value < high, so the division below never has a zero divisor,
    // even when positions repeat.
    const long long low = oldPositions[i - 1];
    const long long high = oldPositions[i];
    // In this order, in integers: the percent of the old interval, then the new one.
    const long long percent = (value - low) * 100 / (high - low);
    // Both divisions truncate, so results can fall slightly short: 110 in the interval 100 to 130
    // is 33 percent, which in 100 to 160 gives 100 + 33 * 60 / 100 = 119, not 120.
    return static_cast<int>(newPositions[i - 1] + percent * (newPositions[i] - newPositions[i - 1]) / 100);
}
