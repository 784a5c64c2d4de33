#pragma once

#include "grid/ui/DropList.h"
#include "grid/ui/InPlaceEditorLink.h"
#include "platform/InPlaceEditors.h"

#include <wx/textctrl.h>
#include <wx/window.h>

#include <string>
#include <vector>

class CComboEdit;

// The in-place list over a cell: a field with a drop button and a list of options that drops
// below it. In the list-only style the field shows the chosen option; in the editable style it
// is a CComboEdit that completes typed text. The toolkit's own combo box cannot serve: its list
// takes the keyboard while it is open, and here typing goes on in the field meanwhile. The list
// reports to its owner like the text editor and deletes itself once closed.
class CInPlaceList : public wxWindow, public IInPlaceEditorWindow
{
public:
    CInPlaceList(wxWindow* host, const tvplatform::ListRequest& request);
    ~CInPlaceList() override;

    tvplatform::WindowHandle Handle() const { return m_link.Handle(); }
    void EndEdit() override;
    void CloseWithoutReport() override;
    void TypeChar(unsigned character) override;
    void ApplyFont(const tvplatform::LogFontRecord& font) override;
    void ShowDropDown(bool show) override;
    tvplatform::WindowHandle EditPart() const override { return m_editPart; }

    // For the edit part.
    const std::vector<std::string>& Options() const { return m_options; }
    bool IsDropped() const { return m_drop && m_drop->IsOpen(); }
    void SetLastKey(unsigned key) { m_lastKey = key; }
    // The option typed text completed to (-1 none) becomes the list's selection.
    void Track(int index);
    // The key handling of the list: true when the key was used.
    bool HandleKeyDown(unsigned key, bool ctrl, bool alt);
    void HandleKeyUp(unsigned key);
    // The owner gets the focus back, which ends the edit.
    void LeaveToOwner();
    wxTextCtrl& Field() { return *m_field; }

private:
    void OnFieldKeyDown(wxKeyEvent& event);
    void OnFieldKeyUp(wxKeyEvent& event);
    void OnFieldKillFocus(wxFocusEvent& event);
    void OnButton(wxMouseEvent& event);
    void OnPaintButton(wxPaintEvent& event);
    void Picked(int index);
    // Moves the selection by a number of options and shows it in the field.
    void Step(int delta);
    void Select(int index);
    int CorrectDropWidth() const;
    void Close();

    InPlaceEditorLink m_link;
    tvplatform::WindowHandle m_editPart = 0;
    std::vector<std::string> m_options;
    unsigned m_style;
    std::string m_initialText;
    unsigned m_lastKey = 0;
    int m_lines;
    int m_selected = -1;
    bool m_closed = false;
    tvplatform::EditorRect m_rect;
    wxTextCtrl* m_field = nullptr;  // a child window: deleted with the list
    wxWindow* m_button = nullptr;   // a child window: deleted with the list
    CDropList* m_drop = nullptr;    // a child window: deleted with the list
};
