/*
 * Shows one task's notes in an edit with a toolbar and commits changes through the functions of
 * the pane's logic. ShowTaskNotes sets the document and the row, and ApplyNotes later writes to
 * that pair, so the two must change together. Toolbar clicks reach RunCommand, which tests the
 * same command states that UpdateTools uses to enable the tools. Losing the focus to a window
 * outside the pane commits the text too.
 */
#include "shell/ui/NotesPane.h"

#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "shell/ui/NotesEdit.h"

#include <wx/artprov.h>
#include <wx/toolbar.h>

CNotesPane::CNotesPane(wxWindow* parent, wxWindowID id) : CDocumentPane(parent, id, "Notes")
{
    m_toolBar = new wxToolBar(this, kToolBarId, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    const wxSize size(16, 16);
    auto add = [&](int toolId, const char* label, const wxArtID& art) {
        m_toolBar->AddTool(toolId, label, wxArtProvider::GetBitmap(art, wxART_TOOLBAR, size), label);
    };
    add(ID_NOTES_CUT, "Cut", wxART_CUT);
    add(ID_NOTES_COPY, "Copy", wxART_COPY);
    add(ID_NOTES_PASTE, "Paste", wxART_PASTE);
    m_toolBar->AddSeparator();
    add(ID_NOTES_APPLY, "Apply", wxART_TICK_MARK);
    add(ID_NOTES_CLEAR, "Clear", wxART_DELETE);
    m_toolBar->AddSeparator();
    add(ID_NOTES_PREVIOUS, "Previous", wxART_GO_BACK);
    add(ID_NOTES_NEXT, "Next", wxART_GO_FORWARD);
    m_toolBar->Realize();
    // The toolbar's commands stay with the pane.
    m_toolBar->Bind(wxEVT_TOOL, &CNotesPane::OnTool, this);

    m_edit = new CNotesEdit(this, kEditId);
    m_edit->Disable();
    m_edit->onEscape = [this] { m_edit->ChangeValue(m_shownText); };
    m_edit->onFocusLost = [this](wxWindow* newFocus) {
        // Moving to the toolbar must not commit by itself: the command chosen there decides, and
        // Cut or Copy would otherwise record a half-finished edit.
        if (!IsPaneWindow(newFocus))
            ApplyNotes(false);
    };
    m_edit->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        event.Skip();
        UpdateTools();
    });

    SetPaneWindows(m_toolBar, m_edit);
    UpdateTools();
}

CNotesPane::~CNotesPane()
{
    // The edit's last focus loss must not reach a pane half gone.
    m_edit->onFocusLost = nullptr;
    SetDocument(nullptr);
}

// The text shown is dropped without a commit, since the document it belongs to is closing.
void CNotesPane::OnShownDocumentClosed()
{
    m_row = -1;
    m_shownText.clear();
    m_edit->ChangeValue(wxEmptyString);
    m_edit->Disable();
    UpdateTools();
}

void CNotesPane::ShowTaskNotes(int value, CProjectDocument* document, bool valueIsKey)
{
    if (!document) {
        m_edit->ChangeValue(wxEmptyString);
        m_edit->Disable();
        m_row = -1;
        m_shownText.clear();
        SetDocument(nullptr);
        UpdateTools();
        return;
    }
    const NotesDisplay display = DecideTaskNotes(*document, value, valueIsKey);
    m_edit->Enable(display.enabled);
    m_edit->SetEditable(!display.readOnly);
    m_row = display.row;
    // ChangeValue sends no text event, so the handler that refreshes the tools does not run and
    // UpdateTools has to be called below.
    m_edit->ChangeValue(wxString::FromUTF8(display.text));
    m_shownText = display.text;
    SetDocument(document);
    // Comes last because the command states are worked out from both m_row and the document set
    // above.
    UpdateTools();
}

void CNotesPane::ApplyNotes(bool refocus)
{
    // With no document or row there is nothing to write to, and the focus is left alone even when
    // refocus is set.
    if (!GetDocument() || m_row < 0)
        return;
    ApplyNotesText(*GetDocument(), m_row, m_edit->GetValue().utf8_string());
    if (refocus)
        m_edit->SetFocus();
}

NotesCommandStates CNotesPane::GetCommandStates() const
{
    const bool editable = GetDocument() && m_row >= 0 && AreNotesEditable(*GetDocument(), m_row);
    return DecideNotesCommands(GetDocument() != nullptr, m_row, editable);
}

void CNotesPane::UpdateTools()
{
    const NotesCommandStates states = GetCommandStates();
    // Counts through the ids, so the notes commands must stay consecutive from ID_NOTES_CUT to
    // ID_NOTES_NEXT.
    for (int id = ID_NOTES_CUT; id <= ID_NOTES_NEXT; ++id)
        m_toolBar->EnableTool(id, IsNotesCommandEnabled(states, id));
}

void CNotesPane::RunCommand(int id)
{
    // Checked again here because RunCommand is public and can be called without going through an
    // enabled tool.
    if (!IsNotesCommandEnabled(GetCommandStates(), id))
        return;
    switch (id) {
    case ID_NOTES_CUT: m_edit->Cut(); break;
    case ID_NOTES_COPY: m_edit->Copy(); break;
    case ID_NOTES_PASTE: m_edit->Paste(); break;
    case ID_NOTES_APPLY: ApplyNotes(true); break;
    case ID_NOTES_CLEAR:
        m_edit->SelectAll();
        m_edit->ShowPosition(m_edit->GetInsertionPoint());
        m_edit->Remove(0, m_edit->GetLastPosition());
        ApplyNotes(true);
        break;
    case ID_NOTES_PREVIOUS:
    case ID_NOTES_NEXT:
        // The text belongs to the row still shown, so it is committed before the broadcast can
        // move to another task and replace both.
        ApplyNotes(false);
        if (GetDocument())
            GetDocument()->BroadcastUpdate(id == ID_NOTES_PREVIOUS ? HINT_PREVIOUS_TASK : HINT_NEXT_TASK);
        break;
    default: break;
    }
    m_edit->SetFocus();
    UpdateTools();
}

void CNotesPane::OnTool(wxCommandEvent& event) { RunCommand(event.GetId()); }

bool CNotesPane::IsPaneWindow(wxWindow* window) const
{
    if (window == this)
        return true;
    // Walks up the parents so that a child window of the toolbar counts as well. A null window, as
    // when the focus goes to another program, ends the loop at once and gives false, which lets
    // the caller commit.
    for (wxWindow* w = window; w; w = w->GetParent())
        if (w == m_toolBar)
            return true;
    return false;
}
