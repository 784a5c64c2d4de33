#include "shell/ui/NotesPane.h"

#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "shell/ui/NotesEdit.h"

#include <wx/artprov.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/toolbar.h>

#include <algorithm>

CNotesPane::CNotesPane(wxWindow* parent, wxWindowID id) : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "Notes")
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
        if (!IsPaneWindow(newFocus))
            ApplyNotes(false);
    };
    m_edit->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        event.Skip();
        UpdateTools();
    });

    Bind(wxEVT_SIZE, &CNotesPane::OnSize, this);
    Bind(wxEVT_PAINT, &CNotesPane::OnPaint, this);
    UpdateTools();
    AdjustLayout();
}

CNotesPane::~CNotesPane()
{
    // The edit's last focus loss must not reach a pane half gone.
    m_edit->onFocusLost = nullptr;
    SetDocument(nullptr);
}

void CNotesPane::SetDocument(CProjectDocument* document)
{
    if (document == m_document)
        return;
    if (m_document)
        m_document->RemoveCloseObserver(this);
    m_document = document;
    if (m_document)
        m_document->AddCloseObserver(this);
}

void CNotesPane::OnDocumentClosing(CProjectDocument* document)
{
    if (document != m_document)
        return;
    // The document told us already and dropped us from its list.
    m_document = nullptr;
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
    m_edit->ChangeValue(wxString::FromUTF8(display.text));
    m_shownText = display.text;
    SetDocument(document);
    UpdateTools();
}

void CNotesPane::ApplyNotes(bool refocus)
{
    if (!m_document || m_row < 0)
        return;
    ApplyNotesText(*m_document, m_row, m_edit->GetValue().utf8_string());
    if (refocus)
        m_edit->SetFocus();
}

NotesCommandStates CNotesPane::GetCommandStates() const
{
    const bool editable = m_document && m_row >= 0 && AreNotesEditable(*m_document, m_row);
    return DecideNotesCommands(m_document != nullptr, m_row, editable);
}

void CNotesPane::UpdateTools()
{
    const NotesCommandStates states = GetCommandStates();
    for (int id = ID_NOTES_CUT; id <= ID_NOTES_NEXT; ++id)
        m_toolBar->EnableTool(id, IsNotesCommandEnabled(states, id));
}

void CNotesPane::RunCommand(int id)
{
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
        ApplyNotes(false);
        if (m_document)
            m_document->BroadcastUpdate(id == ID_NOTES_PREVIOUS ? HINT_PREVIOUS_TASK : HINT_NEXT_TASK);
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
    for (wxWindow* w = window; w; w = w->GetParent())
        if (w == m_toolBar)
            return true;
    return false;
}

void CNotesPane::OnSize(wxSizeEvent& event)
{
    AdjustLayout();
    event.Skip();
}

void CNotesPane::AdjustLayout()
{
    const wxSize client = GetClientSize();
    const int barHeight = m_toolBar->GetBestSize().GetHeight();
    m_toolBar->SetSize(0, 0, client.GetWidth(), barHeight);
    m_edit->SetSize(1, barHeight + 1, std::max(0, client.GetWidth() - 2), std::max(0, client.GetHeight() - barHeight - 2));
}

void CNotesPane::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxRect edit = m_edit->GetRect();
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(edit.x - 1, edit.y - 1, edit.width + 2, edit.height + 2);
}
