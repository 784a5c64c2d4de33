#include "chartctl/ChartMessageTable.h"

#include "chartctl/VandrelWnd.h"

#include "platform/core/LogTarget.h"

#include <array>

namespace vandrel {

namespace {

// Every message of the window lies below this number: the platform's messages and the chart
// protocol's (kMsgUser + 10 … kMsgUser + 94).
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
    return entry->handler(wnd, message, wParam, lParam);
}

} // namespace vandrel
