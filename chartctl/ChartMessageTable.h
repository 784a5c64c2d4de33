#pragma once

#include "platform/Window.h"
#include "vandrel/ChartProtocol.h"

#include <cstdint>
#include <span>

namespace vandrel {

class CVandrelWnd;

// The part of the chart window whose state a message reads or changes: the frame (scrolling,
// zoom, painting, keys), the tree chart (items, styles, layout, links, background, bars,
// pictures, pages) or the view the caller works with (selection, hit tests, what is shown).
enum class ChartPart { Frame, TreeChart, View };

using ChartMessageHandler = tvplatform::LResult (*)(CVandrelWnd& wnd, unsigned message, tvplatform::WParam wParam,
                                                    tvplatform::LParam lParam);

// Which parameter of a message a rule of its row looks at.
enum class ChartArg : std::uint8_t { None, WParam, LParam };

// A number parameter that must lie in [minimum, maximum] (read as a signed 64-bit value).
struct ChartRange
{
    ChartArg arg = ChartArg::None;
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
};

// One row of the chart window's message table: the message, the part that answers it, its
// handler, the answer of a message the window refuses (the failure answer of the protocol, 0
// where it gives none) and the rules the dispatch checks before the handler runs: the
// parameter that names an item (a non-zero handle the window has not issued is refused) and a
// number parameter's range (a count, index or code outside it is refused). A refused message
// changes nothing.
struct ChartMessageEntry
{
    ChartMessageEntry(unsigned message, ChartPart part, ChartMessageHandler handler, tvplatform::LResult failure = 0,
                      ChartArg item = ChartArg::None, ChartRange range = {})
        : message(message), part(part), handler(handler), failure(failure), item(item), range(range)
    {
    }

    unsigned message;
    ChartPart part;
    ChartMessageHandler handler;
    tvplatform::LResult failure;
    ChartArg item;
    ChartRange range;
};

// The rows of each part, defined beside the part's handlers. A friend of the window, so that the
// handlers reach its private helpers.
struct ChartMessages
{
    static std::span<const ChartMessageEntry> FrameEntries();
    static std::span<const ChartMessageEntry> TreeChartEntries();
    static std::span<const ChartMessageEntry> ViewEntries();
};

// What an item record may change without moving, adding, removing, showing or hiding anything
// the paint walks: the text, the picture, the caller's value and the progress formats. Their
// sizes count only at the next measure, which comes as CCM_UPDATE or CCM_MEASUREITEMS.
constexpr std::uint32_t kContentOnlyItemMask = CCIF_TEXT | CCIF_IMAGE | CCIF_PARAM | CCIF_PROGRESS1 | CCIF_PROGRESS2;

// The row of a message, or null for a message the window leaves to the default procedure.
const ChartMessageEntry* FindChartMessage(unsigned message);

// Every message of the chart window goes through here: messages without a row get the default
// procedure's answer; the others go to AnswerChartMessage.
tvplatform::LResult DispatchChartMessage(CVandrelWnd& wnd, unsigned message, tvplatform::WParam wParam,
                                         tvplatform::LParam lParam);

// Applies a row's rules and calls its handler. No exception leaves it: one thrown by the handler
// is written to the log and the message answers the row's failure value.
tvplatform::LResult AnswerChartMessage(const ChartMessageEntry& entry, CVandrelWnd& wnd, unsigned message,
                                       tvplatform::WParam wParam, tvplatform::LParam lParam);

} // namespace vandrel
