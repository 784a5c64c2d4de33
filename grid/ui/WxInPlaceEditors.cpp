/*
 * Creates the in-place editors and passes later requests on to them by window handle. Each call
 * looks the handle up again through InPlaceEditorLink, so a handle whose editor has closed is
 * simply ignored, or answered with false or 0. No editor pointer is kept between calls, since
 * editors delete themselves.
 */
#include "grid/ui/WxInPlaceEditors.h"

#include "graphics/Font.h"
#include "grid/ui/InPlaceDateTime.h"
#include "grid/ui/InPlaceEdit.h"
#include "grid/ui/InPlaceList.h"
#include "platform/ui/HostWindow.h"
#include "platform/ui/ToolkitConversions.h"

using namespace tvplatform;

namespace {

IInPlaceEditorWindow* Find(WindowHandle editor)
{
    return InPlaceEditorLink::Find(editor);
}

// An editor of a kind over the host that shows the request's parent; 0 without one.
template <typename Editor, typename Request>
WindowHandle Open(const Request& request)
{
    HostWindow* host = HostWindow::ForWindow(request.parent);
    // Both are needed: a host to be the toolkit parent and a live parent handle for the editor's
    // own window.
    if (!host || !IsWindowHandle(request.parent))
        return 0;
    auto* editor = new Editor(host, request);  // a child of the host; deletes itself when closed
    return editor->Handle();
}

} // namespace

WindowHandle WxInPlaceEditors::CreateEdit(const EditRequest& request)
{
    return Open<CInPlaceEdit>(request);
}

WindowHandle WxInPlaceEditors::CreateList(const ListRequest& request)
{
    return Open<CInPlaceList>(request);
}

WindowHandle WxInPlaceEditors::CreateDateTime(const DateTimeRequest& request)
{
    return Open<CInPlaceDateTime>(request);
}

void WxInPlaceEditors::SetFont(WindowHandle editor, WParam font)
{
    // The number carries the address of a Font, which must be alive during the call; 0 is ignored.
    const auto* given = reinterpret_cast<const Font*>(font);
    IInPlaceEditorWindow* window = Find(editor);
    if (window && given)
        window->ApplyFont(given->Record());
}

void WxInPlaceEditors::SetFontRequest(WindowHandle editor, const EditorFontRequest& font)
{
    if (IInPlaceEditorWindow* window = Find(editor))
        window->ApplyFont(FontRecordOf(font));
}

void WxInPlaceEditors::EndEdit(WindowHandle editor)
{
    if (IInPlaceEditorWindow* window = Find(editor))
        window->EndEdit();
}

void WxInPlaceEditors::Close(WindowHandle editor)
{
    // Unlike EndEdit, this drops the text: the owner gets no report.
    if (IInPlaceEditorWindow* window = Find(editor))
        window->CloseWithoutReport();
}

void WxInPlaceEditors::SendChar(WindowHandle editor, unsigned character)
{
    if (IInPlaceEditorWindow* window = Find(editor))
        window->TypeChar(character);
}

void WxInPlaceEditors::ShowDropDown(WindowHandle editor, bool show)
{
    if (IInPlaceEditorWindow* window = Find(editor))
        window->ShowDropDown(show);
}

bool WxInPlaceEditors::IsEditor(WindowHandle editor) const
{
    // Turns false as soon as the editor retires its handle, even though the toolkit window may
    // still await deletion.
    return Find(editor) != nullptr;
}

WindowHandle WxInPlaceEditors::EditPart(WindowHandle editor) const
{
    IInPlaceEditorWindow* window = Find(editor);
    // Also 0 for an editor without an edit part, such as a list-only one.
    return window ? window->EditPart() : 0;
}
