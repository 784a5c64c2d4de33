/*
 * Holds two editor services: one whose create calls answer 0, and a scripted one that records
 * requests and opens plain child windows in place of real editors. In the scripted one the create
 * calls store the request and then go through Open, which enters the window in m_open; IsEditor
 * looks there. EndEdit and Close both finish in Destroy, but EndEdit first runs the onEnd
 * callback, which may call back into the service.
 */
#include "platform/InPlaceEditors.h"

#include <algorithm>

namespace tvplatform {

LogFontRecord FontRecordOf(const EditorFontRequest& request)
{
    LogFontRecord record;
    record.height = request.height;
    record.weight = request.weight;
    record.italic = request.italic ? 1 : 0;
    record.underline = request.underline ? 1 : 0;
    record.strikeOut = request.strikeOut ? 1 : 0;
    record.charSet = request.charSet;
    record.outPrecision = request.outPrecision;
    record.clipPrecision = request.clipPrecision;
    record.quality = request.quality;
    record.SetFaceName(request.face);
    return record;
}

namespace {

class NoEditors : public IInPlaceEditors
{
public:
    WindowHandle CreateEdit(const EditRequest&) override { return 0; }
    WindowHandle CreateList(const ListRequest&) override { return 0; }
    WindowHandle CreateDateTime(const DateTimeRequest&) override { return 0; }
    void SetFont(WindowHandle, WParam) override {}
    void SetFontRequest(WindowHandle, const EditorFontRequest&) override {}
    void EndEdit(WindowHandle) override {}
    void Close(WindowHandle) override {}
    void SendChar(WindowHandle, unsigned) override {}
    void ShowDropDown(WindowHandle, bool) override {}
    bool IsEditor(WindowHandle) const override { return false; }
};


constexpr const char* kScriptedEditorClass = "TorvanelScriptedEditor";

} // namespace

IInPlaceEditors& NoInPlaceEditors()
{
    // Built at the first call and shared by its holders, which works because the object has no
    // state.
    static NoEditors none;
    return none;
}

ScriptedInPlaceEditors::ScriptedInPlaceEditors()
{
    // A later instance finds the class registered and skips this.
    if (!IsWindowClassRegistered(kScriptedEditorClass))
        RegisterWindowClass({kScriptedEditorClass, 0, DefaultWindowProcedure});
}

ScriptedInPlaceEditors::~ScriptedInPlaceEditors()
{
    // Edit parts are children of their lists, so they are destroyed while the lists still exist.
    for (const auto& entry : m_editParts)
        DestroyWindowHandle(entry.second);
    for (WindowHandle editor : m_open)
        DestroyWindowHandle(editor);
}

void ScriptedInPlaceEditors::Destroy(WindowHandle editor)
{
    // The handle leaves m_open before its window goes, so IsEditor already answers false should
    // the destruction call back in here.
    std::erase(m_open, editor);
    for (auto it = m_editParts.begin(); it != m_editParts.end();)
        if (it->first == editor) {
            DestroyWindowHandle(it->second);
            it = m_editParts.erase(it);
        } else {
            ++it;
        }
    DestroyWindowHandle(editor);
}

WindowHandle ScriptedInPlaceEditors::Open(WindowHandle parent, unsigned id)
{
    // A refused request still shows in the records, since the create calls store it before they
    // come here.
    if (refuse || !IsWindowHandle(parent))
        return 0;
    WindowHandle editor = CreateWindowOfClass(kScriptedEditorClass, parent, id);
    if (editor)
        m_open.push_back(editor);
    return editor;
}

WindowHandle ScriptedInPlaceEditors::CreateEdit(const EditRequest& request)
{
    edits.push_back(request);
    return Open(request.parent, request.id);
}

WindowHandle ScriptedInPlaceEditors::CreateList(const ListRequest& request)
{
    lists.push_back(request);
    WindowHandle list = Open(request.parent, request.id);
    // Any style other than the pure list gets an edit part. The pair is stored without a check of
    // the new handle; EditPart checks it before answering it.
    if (list && request.comboStyle != kComboDropDownList)
        m_editParts.emplace_back(list, CreateWindowOfClass(kScriptedEditorClass, list, kComboEditPartId));
    return list;
}

WindowHandle ScriptedInPlaceEditors::EditPart(WindowHandle editor) const
{
    if (!IsEditor(editor))
        return 0;
    for (const auto& [list, part] : m_editParts)
        if (list == editor && IsWindowHandle(part))
            return part;
    return 0;
}

WindowHandle ScriptedInPlaceEditors::CreateDateTime(const DateTimeRequest& request)
{
    dateTimes.push_back(request);
    return Open(request.parent, request.id);
}

// Records the call without asking IsEditor, so a closed or unknown handle is recorded too.
// SetFontRequest, SendChar and ShowDropDown do the same.
void ScriptedInPlaceEditors::SetFont(WindowHandle editor, WParam font)
{
    fonts.emplace_back(editor, font);
}

void ScriptedInPlaceEditors::SetFontRequest(WindowHandle editor, const EditorFontRequest& font)
{
    fontRequests.emplace_back(editor, font);
}

void ScriptedInPlaceEditors::EndEdit(WindowHandle editor)
{
    if (!IsEditor(editor) || std::find(m_ending.begin(), m_ending.end(), editor) != m_ending.end())
        return;
    // Recorded before the callback, so onEnd already finds its editor here, and a nested end adds
    // no second entry.
    ended.push_back(editor);
    // The receiver of the report may end the edit again; that second end does nothing.
    m_ending.push_back(editor);
    if (onEnd)
        onEnd(editor);
    std::erase(m_ending, editor);
    // onEnd may have closed the editor through Close, so it is looked up again before it is
    // destroyed. Such an editor stands in both ended and closed.
    if (IsEditor(editor))
        Destroy(editor);
}

void ScriptedInPlaceEditors::Close(WindowHandle editor)
{
    if (!IsEditor(editor))
        return;
    closed.push_back(editor);
    Destroy(editor);
}

void ScriptedInPlaceEditors::SendChar(WindowHandle editor, unsigned character)
{
    characters.emplace_back(editor, character);
}

void ScriptedInPlaceEditors::ShowDropDown(WindowHandle editor, bool show)
{
    dropDowns.emplace_back(editor, show);
}

bool ScriptedInPlaceEditors::IsEditor(WindowHandle editor) const
{
    // The window may have been destroyed without this service being told, so membership in m_open
    // alone is not enough.
    return editor != 0 && std::find(m_open.begin(), m_open.end(), editor) != m_open.end() && IsWindowHandle(editor);
}

std::vector<WindowHandle> ScriptedInPlaceEditors::OpenEditors() const
{
    return m_open;
}

} // namespace tvplatform
