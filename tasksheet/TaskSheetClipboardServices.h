#pragma once

#include "chartviews/ChartMenus.h"
#include "platform/GdiTypes.h"

#include <functional>
#include <vector>

class CProjectDocument;
namespace tvplatform {
class IClipboardReader;
class IClipboardWriter;
}

// What the frame lends a task sheet for its clipboard and its drags: the writer it copies and
// drags with, the reader it pastes from, the open documents (a copy of tasks keeps their formats
// for a paste into any of them) and the drop menu. Without them nothing is copied, the clipboard
// reads as empty, only the sheet's own document counts as open and the drop menu is cancelled.
// The writer and reader are not owned; they outlive the sheet.
struct STaskSheetClipboardServices
{
    tvplatform::IClipboardWriter* writer = nullptr;
    const tvplatform::IClipboardReader* reader = nullptr;
    std::function<std::vector<CProjectDocument*>()> openDocuments;
    // Shows a menu at a client point of the grid, the entries of `enabled` enabled and the
    // others greyed; the command chosen, 0 for none.
    std::function<int(const std::vector<SChartMenuEntry>& entries, const std::vector<int>& enabled,
                      tvplatform::PointI point)>
        trackMenu;
};
