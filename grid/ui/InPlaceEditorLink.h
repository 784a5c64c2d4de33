#pragma once

#include "graphics/Font.h"
#include "platform/Window.h"

#include <string>

// What the editor service asks of a toolkit editor.
class IInPlaceEditorWindow
{
public:
    virtual ~IInPlaceEditorWindow() = default;
    // Reports the text to the owner and closes.
    virtual void EndEdit() = 0;
    // Closes without a report.
    virtual void CloseWithoutReport() = 0;
    // Types a character as the user would.
    virtual void TypeChar(unsigned character) = 0;
    // Shows the text in another font from now on.
    virtual void ApplyFont(const tvplatform::LogFontRecord& font) = 0;
    virtual void ShowDropDown(bool) {}
    virtual tvplatform::WindowHandle EditPart() const { return 0; }
};

// An editor's window in our dispatch: a child of its owner with the editor's control id, by
// which the grid knows its editor. It reports the end of an edit to the owner and goes when
// the editor closes (the toolkit window deletes itself later).
class InPlaceEditorLink
{
public:
    InPlaceEditorLink(IInPlaceEditorWindow& editor, tvplatform::WindowHandle owner, unsigned id, int row, int col);
    ~InPlaceEditorLink();
    InPlaceEditorLink(const InPlaceEditorLink&) = delete;
    InPlaceEditorLink& operator=(const InPlaceEditorLink&) = delete;

    tvplatform::WindowHandle Handle() const { return m_handle; }
    tvplatform::WindowHandle Owner() const { return m_owner; }
    // The record to the owner and the ending key after it (nothing to an owner that is gone).
    void Report(unsigned key, const std::string& text) const;
    // The dispatch window goes: the editor is closing.
    void Retire();
    bool Retired() const { return m_handle == 0; }

    // The live editor of a dispatch window; null for any other.
    static IInPlaceEditorWindow* Find(tvplatform::WindowHandle handle);

private:
    IInPlaceEditorWindow& m_editor;
    tvplatform::WindowHandle m_owner;
    tvplatform::WindowHandle m_handle = 0;
    unsigned m_id;
    int m_row;
    int m_col;
};
