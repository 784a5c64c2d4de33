#pragma once

#include <wx/dnd.h>

#include <string>
#include <vector>

#include "platform/ClipboardWriter.h"

namespace tvplatform {

class IDropTarget;

// The toolkit's drop target of a window, handing the drag to the program's IDropTarget. A drag
// this program started reads its formats directly (every one it offers); a drag from another
// program offers the first of the formats the program knows that it carries, read at the drop.
class WxDropTarget : public wxDropTarget
{
public:
    // The target is not owned and must outlive the window's drop target.
    explicit WxDropTarget(IDropTarget& target);

    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult def) override;
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
    void OnLeave() override;
    bool OnDrop(wxCoord x, wxCoord y) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

private:
    // The formats of the drag as the target sees them now (bytes only after a foreign drop).
    const std::vector<ClipboardFormatData>& DragFormats();

    IDropTarget& m_target;
    std::vector<ClipboardFormatData> m_foreign;
    int m_lastEffect = kDropNone;
};

} // namespace tvplatform
