#include "chartctl/ChartMessageTable.h"

#include "chartctl/VandrelWnd.h"

#include "platform/LogTarget.h"

#include <array>
#include <cstdint>
#include <exception>
#include <string>

namespace vandrel {

namespace {

// Every message of the window lies below this number: the platform's messages and the chart
// protocol's (kMsgUser + 10 … kMsgUser + 101).
constexpr unsigned kMessageLimit = tvplatform::kMsgUser + 128;

using MessageIndex = std::array<const ChartMessageEntry*, kMessageLimit>;

MessageIndex BuildIndex()
{
    MessageIndex index{};
    for (auto entries : {ChartMessages::FrameEntries(), ChartMessages::TreeChartEntries(), ChartMessages::ViewEntries()})
        for (const ChartMessageEntry& entry : entries) {
            // A message has one row: a second row would shadow the first.
            if (!TV_CHECK(entry.message < kMessageLimit && entry.handler && !index[entry.message]))
                continue;
            index[entry.message] = &entry;
        }
    return index;
}

// A CCM_SETITEM record that sets anything beyond the box's content (text, picture, value,
// progress).
bool SetsMoreThanContent(tvplatform::LParam lParam)
{
    const auto* record = reinterpret_cast<const ChartItemRecord*>(lParam);
    return record && (record->mask & ~kContentOnlyItemMask) != 0;
}

// Whether a message may move, add, remove, show or hide what the paint walks (the displayed
// boxes and their bounds, connectors, bars and links). The frame's messages scroll, zoom and
// paint; a change of the units per inch is caught by the paint index itself. Messages that only
// read, hit-test or draw into a context leave it, and so do those that change only what is drawn
// where it was: an item's content fields, its border, edges and connector pens, the progress
// marks, the marks, the selection (and the scroll that shows it) and a redraw. An edit of a few
// boxes' texts thus keeps the index of a large chart for its repaint.
bool MayChangeLayout(const ChartMessageEntry& entry, unsigned message, tvplatform::LParam lParam)
{
    if (entry.part == ChartPart::Frame)
        return false;
    switch (message) {
    // Reads and hit tests.
    case CCM_GETORIENTATION:
    case CCM_GETITEM:
    case CCM_GETNEXTITEM:
    case CCM_GETBOXCOUNT:
    case CCM_GETPROGRESSMARKS:
    case CCM_GETITEMBORDER:
    case CCM_GETITEMEDGE:
    case CCM_GETITEMCONNECTOR:
    case CCM_GETITEMMARGINS:
    case CCM_GETCELLRECT:
    case CCM_GETPAGEGRID:
    case CCM_GRIDCELLFROMPOINT:
    case CCM_COUNTREMEASURED:
    case CCM_HITTEST:
    case CCM_HITTESTBAR:
    case CCM_GETBARRECT:
    case CCM_GETITEMRECT:
    case CCM_GETITEMRECTS:
    case CCM_GETSHOWROOT:
    case CCM_GETITEMLINKS:
    case CCM_GETFORMATCOUNT:
    case CCM_GETITEMSNEAR:
    // Output into a context given.
    case CCM_DRAWCHART:
        return false;
    // What is drawn, not where.
    case CCM_SETITEMVALUES:
    case CCM_SETITEMBORDER:
    case CCM_SETITEMEDGE:
    case CCM_SETITEMCONNECTOR:
    case CCM_SETPROGRESSMARKS:
    case CCM_SETMARK:
    case CCM_SELECTITEM:
    case CCM_ENSUREVISIBLE:
    case CCM_REDRAWITEM:
        return false;
    case CCM_SETITEM:
        return SetsMoreThanContent(lParam);
    default:
        return true;
    }
}

// Whether a message may set a box's own formats: its layout values or box style (the content
// of CCM_SETITEM does not count), its border, edges or connector.
bool MaySetFormats(unsigned message, tvplatform::LParam lParam)
{
    switch (message) {
    case CCM_SETITEMBORDER:
    case CCM_SETITEMEDGE:
    case CCM_SETITEMCONNECTOR:
        return true;
    case CCM_SETITEM:
        return SetsMoreThanContent(lParam);
    default:
        return false;
    }
}

// Whether the items' laid-out flags carry what a message changes in the tree's layout (the
// messages that add, remove, measure, expand or collapse items, or set their layout values, clear
// the flags of the items they touch), so that the next layout may lay out only those branches.
bool ItemsCarryLayoutChange(unsigned message)
{
    switch (message) {
    case CCM_INSERTITEM:
    case CCM_DELETEITEM:
    case CCM_SETITEM:
    case CCM_EXPAND:
    case CCM_UPDATE:
    case CCM_MEASUREITEMS:
    case CCM_RELAYOUTCHANGED:
        return true;
    default:
        return false;
    }
}

// Whether a message that may change the layout tells the paint index itself what it changed
// (boxes inserted, deleted, placed or measured, links and bars added or removed, rows shifted),
// so that the index is brought up to date rather than built afresh. The background's lines and
// regions are not in the index.
bool RecordsItsChanges(unsigned message, tvplatform::WParam wParam)
{
    switch (message) {
    case CCM_INSERTITEM:
    case CCM_DELETEITEM:
    case CCM_SETITEMRECT:
    case CCM_MEASUREITEMS:
    case CCM_ADDLINK:
    case CCM_REMOVELINKS:
    case CCM_REMOVEITEMLINKS:
    case CCM_SHIFTROWS:
    case CCM_ADDBAR:
    case CCM_REPLACEROWBARS:
    case CCM_ADDBKLINE:
    case CCM_CLEARBKLINES:
    case CCM_ADDBKREGION:
    case CCM_CLEARBKREGIONS:
        return true;
    case CCM_UPDATE:
        return (static_cast<unsigned>(wParam) & ~static_cast<unsigned>(CCU_MEASUREITEM | CCU_EXTENT)) == 0;
    default:
        return false;
    }
}

} // namespace

const ChartMessageEntry* FindChartMessage(unsigned message)
{
    static const MessageIndex index = BuildIndex();
    return message < kMessageLimit ? index[message] : nullptr;
}

tvplatform::LResult DispatchChartMessage(CVandrelWnd& wnd, unsigned message, tvplatform::WParam wParam,
                                         tvplatform::LParam lParam)
{
    const ChartMessageEntry* entry = FindChartMessage(message);
    if (!entry)
        return tvplatform::DefaultWindowProcedure(wnd.Handle(), message, wParam, lParam);
    return AnswerChartMessage(*entry, wnd, message, wParam, lParam);
}

tvplatform::LResult AnswerChartMessage(const ChartMessageEntry& entry, CVandrelWnd& wnd, unsigned message,
                                       tvplatform::WParam wParam, tvplatform::LParam lParam)
{
    auto argument = [&](ChartArg arg) {
        return arg == ChartArg::WParam ? static_cast<std::int64_t>(static_cast<std::intptr_t>(wParam))
                                       : static_cast<std::int64_t>(lParam);
    };
    if (entry.item != ChartArg::None) {
        std::uint32_t handle = static_cast<std::uint32_t>(static_cast<std::uint64_t>(argument(entry.item)) & 0xFFFFFFFFu);
        if (handle != 0 && !wnd.ItemFromHandle(handle))
            return entry.failure;
    }
    if (entry.range.arg != ChartArg::None) {
        std::int64_t value = argument(entry.range.arg);
        if (value < entry.range.minimum || value > entry.range.maximum)
            return entry.failure;
    }
    if (entry.part != ChartPart::Frame && MaySetFormats(message, lParam))
        wnd.FormatsMayHaveChanged();
    if (MayChangeLayout(entry, message, lParam)) {
        if (!RecordsItsChanges(message, wParam))
            wnd.LayoutMayHaveChanged();
        if (!ItemsCarryLayoutChange(message))
            wnd.ForgetKeptLayout();
    }
    try {
        return entry.handler(wnd, message, wParam, lParam);
    } catch (const std::exception& error) {
        tvplatform::LogLine(1, "Chart message " + std::to_string(message) + " failed: " + error.what());
    } catch (...) {
        tvplatform::LogLine(1, "Chart message " + std::to_string(message) + " failed");
    }
    return entry.failure;
}

} // namespace vandrel
