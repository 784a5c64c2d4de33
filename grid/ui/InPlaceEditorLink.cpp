/*
 * Gives a toolkit editor a window handle that the rest of the program can address. The constructor
 * creates a window of the editor class under the owner and stores the editor as its object, Find
 * turns the handle back into the editor, and Retire breaks the tie.
 */
#include "grid/ui/InPlaceEditorLink.h"

#include "grid/InPlaceEditRules.h"

namespace {

constexpr const char* kEditorClass = "TorvanelInPlaceEditor";

tvplatform::LResult EditorProcedure(tvplatform::WindowHandle window, unsigned message, tvplatform::WParam wParam,
                                    tvplatform::LParam lParam)
{
    return tvplatform::DefaultWindowProcedure(window, message, wParam, lParam);
}

} // namespace

InPlaceEditorLink::InPlaceEditorLink(IInPlaceEditorWindow& editor, tvplatform::WindowHandle owner, unsigned id, int row,
                                     int col)
    : m_editor(editor), m_owner(owner), m_id(id), m_row(row), m_col(col)
{
    if (!tvplatform::IsWindowClassRegistered(kEditorClass))
        tvplatform::RegisterWindowClass({kEditorClass, 0, &EditorProcedure});
    m_handle = tvplatform::CreateWindowOfClass(kEditorClass, owner, id);
    tvplatform::SetWindowObject(m_handle, &m_editor);
}

InPlaceEditorLink::~InPlaceEditorLink()
{
    Retire();
}

void InPlaceEditorLink::Retire()
{
    if (!m_handle)
        return;
    tvplatform::WindowHandle handle = m_handle;
    // Cleared before the calls below, so a second Retire, such as the destructor's after a close,
    // does nothing.
    m_handle = 0;
    tvplatform::SetWindowObject(handle, nullptr);
    tvplatform::DestroyWindowHandle(handle);
}

void InPlaceEditorLink::Report(unsigned key, const std::string& text) const
{
    ReportEditEnd(m_owner, m_handle, m_id, m_row, m_col, key, text);
}

IInPlaceEditorWindow* InPlaceEditorLink::Find(tvplatform::WindowHandle handle)
{
    if (handle == 0 || tvplatform::WindowClassName(handle) != kEditorClass)
        return nullptr;
    // The cast relies on the constructor having stored an IInPlaceEditorWindow pointer, not one to
    // the derived class.
    return static_cast<IInPlaceEditorWindow*>(tvplatform::WindowObject(handle));
}
