#pragma once

#include "platform/Window.h"

#include "vandrel/ChartProtocol.h"

#include <cstdint>

// The few item messages that the styles and callouts send to a chart window themselves: a new
// item under a parent, its size groups and its list mode.
namespace chartitem {

// CCM_INSERTITEM as a child of `parent` (CCI_ROOT for the root) after the sibling
// `insertAfter` (CCI_FIRST: first, CCI_LAST: last) with the text, user value, box style, the two
// progress marks and the position category; the new item or 0.
ChartItemHandle InsertItem(tvplatform::WindowHandle chart, const char* text, std::int32_t userValue,
                           ChartItemHandle parent, int boxStyle, int progress1, int progress2, int category,
                           ChartItemHandle insertAfter = CCI_LAST);
// The item's height and width groups (-1 none); the chart's answer.
tvplatform::LResult SetItemSizeGroups(tvplatform::WindowHandle chart, ChartItemHandle item, int heightGroup,
                                      int widthGroup);
// The item's list mode; the chart's answer.
tvplatform::LResult SetItemListMode(tvplatform::WindowHandle chart, ChartItemHandle item, int mode);

} // namespace chartitem
