#pragma once

#include "platform/InPlaceEditors.h"

// The toolkit's in-place editors behind the editor service: a text editor, a list and a
// date-time editor as children of the host window that shows the parent (a grid or a chart).
// Each editor deletes itself when it closes; the service keeps nothing.
class WxInPlaceEditors : public tvplatform::IInPlaceEditors
{
public:
    tvplatform::WindowHandle CreateEdit(const tvplatform::EditRequest& request) override;
    tvplatform::WindowHandle CreateList(const tvplatform::ListRequest& request) override;
    tvplatform::WindowHandle CreateDateTime(const tvplatform::DateTimeRequest& request) override;
    // The editors take their parent's font when they open; these change it while they run.
    void SetFont(tvplatform::WindowHandle editor, tvplatform::WParam font) override;
    void SetFontRequest(tvplatform::WindowHandle editor, const tvplatform::EditorFontRequest& font) override;
    void EndEdit(tvplatform::WindowHandle editor) override;
    void Close(tvplatform::WindowHandle editor) override;
    void SendChar(tvplatform::WindowHandle editor, unsigned character) override;
    void ShowDropDown(tvplatform::WindowHandle editor, bool show) override;
    bool IsEditor(tvplatform::WindowHandle editor) const override;
    tvplatform::WindowHandle EditPart(tvplatform::WindowHandle editor) const override;
};
