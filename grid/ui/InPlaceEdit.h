#pragma once

#include "graphics/Font.h"
#include "grid/ui/InPlaceEditorLink.h"
#include "platform/InPlaceEditors.h"

#include <wx/textctrl.h>

// The in-place text editor over a cell (or a chart box): single-line or multi-line, grown to
// its text while typing, ended by Tab, Return (unless it wants returns), Escape, the arrows of
// a single-line editor, Ctrl with an arrow or the loss of the focus. It reports to its owner
// and deletes itself once closed: its creator keeps no ownership.
class CInPlaceEdit : public wxTextCtrl, public IInPlaceEditorWindow
{
public:
    CInPlaceEdit(wxWindow* host, const tvplatform::EditRequest& request);
    ~CInPlaceEdit() override;

    tvplatform::WindowHandle Handle() const { return m_link.Handle(); }
    void EndEdit() override;
    void CloseWithoutReport() override;
    void TypeChar(unsigned character) override;
    void ApplyFont(const tvplatform::LogFontRecord& font) override;

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnClipboardCommand(wxCommandEvent& event);
    // The owner gets the focus back, which ends the edit.
    void LeaveWithKey(unsigned key);
    // Grows to the text: across for one line, a line down for several.
    void GrowToText();
    void Close();

    InPlaceEditorLink m_link;
    tvplatform::EditorRect m_rect;
    std::string m_initialText;
    unsigned m_lastKey = 0;
    bool m_exitOnArrows;
    bool m_wantReturn;
    bool m_multiLine;
    bool m_closed = false;
    tvplatform::LogFontRecord m_font;
};
