#include "chartctl/ChartMessageTable.h"

#include "chartctl/VandrelWnd.h"

#include "platform/LogTarget.h"

#include <array>
#include <exception>
#include <string>

namespace vandrel {

namespace {

// Every message of the window lies below this number: the platform's messages and the chart
// protocol's (kMsgUser + 10 … kMsgUser + 96).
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

// Whether a message may move, add, remove, show or hide what the paint walks: every message of
// the tree chart and the view but those that only read or hit-test. The frame's messages
// scroll, zoom and paint; a change of the units per inch is caught by the paint index itself.
bool MayChangeLayout(const ChartMessageEntry& entry, unsigned message)
{
    if (entry.part == ChartPart::Frame)
        return false;
    switch (message) {
    case CCM_HITTEST:
    case CCM_HITTESTBAR:
    case CCM_GETBARRECT:
    case CCM_GETITEMRECT:
    case CCM_GETSHOWROOT:
    case CCM_GETBOXCOUNT:
    case CCM_COUNTREMEASURED:
        return false;
    default:
        return true;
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
    if (MayChangeLayout(entry, message))
        wnd.LayoutMayHaveChanged();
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
