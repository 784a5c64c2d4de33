#pragma once

#include "platform/core/Window.h"

#include "vandrel/ChartProtocol.h"

#include <cstdint>

// The few item messages that the styles and callouts send to a chart window themselves: a new
// item as the last child of a parent, its size groups and list mode, and the walk over every
// item in depth-first order.
namespace chartitem {

// CCM_INSERTITEM as the last child of `parent` (CCI_ROOT for the root) with the text, user
// value, box style, the two progress marks and the position category; the new item or 0.
ChartItemHandle InsertItem(tvplatform::WindowHandle chart, const char* text, std::int32_t userValue,
                           ChartItemHandle parent, int boxStyle, int progress1, int progress2, int category);
// The item's height and width groups (-1 none); the chart's answer.
tvplatform::LResult SetItemSizeGroups(tvplatform::WindowHandle chart, ChartItemHandle item, int heightGroup,
                                      int widthGroup);
// The item's list mode; the chart's answer.
tvplatform::LResult SetItemListMode(tvplatform::WindowHandle chart, ChartItemHandle item, int mode);
// The item after `item` in depth-first order (first child, else the next sibling of the item
// or of its nearest ancestor that has one); 0 after the last.
ChartItemHandle GetNextItemPreorder(ChartItemHandle item, tvplatform::WindowHandle chart);

} // namespace chartitem
