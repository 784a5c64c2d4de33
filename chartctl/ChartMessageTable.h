#pragma once

#include "platform/core/Window.h"

#include <span>

namespace vandrel {

class CVandrelWnd;

// The part of the chart window whose state a message reads or changes: the frame (scrolling,
// zoom, painting, keys), the tree chart (items, styles, layout, links, background, bars,
// pictures, pages) or the view the caller works with (selection, hit tests, what is shown).
enum class ChartPart { Frame, TreeChart, View };

using ChartMessageHandler = tvplatform::LResult (*)(CVandrelWnd& wnd, unsigned message, tvplatform::WParam wParam,
                                                    tvplatform::LParam lParam);

// One row of the chart window's message table: the message, the part that answers it and its
// handler.
struct ChartMessageEntry
{
    unsigned message = 0;
    ChartPart part = ChartPart::View;
    ChartMessageHandler handler = nullptr;
};

// The rows of each part, defined beside the part's handlers. A friend of the window, so that the
// handlers reach its private helpers.
struct ChartMessages
{
    static std::span<const ChartMessageEntry> FrameEntries();
    static std::span<const ChartMessageEntry> TreeChartEntries();
    static std::span<const ChartMessageEntry> ViewEntries();
};

// The row of a message, or null for a message the window leaves to the default procedure.
const ChartMessageEntry* FindChartMessage(unsigned message);

// Every message of the chart window goes through here: the row's handler answers it; messages
// without a row get the default procedure's answer.
tvplatform::LResult DispatchChartMessage(CVandrelWnd& wnd, unsigned message, tvplatform::WParam wParam,
                                         tvplatform::LParam lParam);

} // namespace vandrel
