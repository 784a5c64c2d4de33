/*
 * Builds a pop-up with a column of command buttons beside a list of recent files, and hands each
 * choice on: commands to the main frame, recent-file actions to the owner. Row n of the list
 * stands for m_paths[n], and RefillRecentList renews both together, so the two must not be changed
 * separately. Work started from a button or a double-click is deferred until the control's own
 * event handler has returned.
 */
#include "frame/FilePopup.h"

#include "frame/MainFrame.h"
#include "frame/RibbonLayout.h"
#include "shell/DocumentOpenRules.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

CFilePopup::CFilePopup(CMainFrame* frame, IFrameOwner& owner)
    : wxPopupTransientWindow(frame, wxBORDER_SIMPLE), m_frame(frame), m_owner(owner)
{
    auto* panel = new wxPanel(this);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* commands = new wxBoxSizer(wxVERTICAL);
    for (const RibbonItem& item : FileMenuItems()) {
        if (item.kind == RibbonItemKind::Separator) {
            commands->Add(new wxStaticLine(panel), 0, wxEXPAND | wxTOP | wxBOTTOM, 2);
            continue;
        }
        // Command ids lie above the toolkit's window ids: the button carries its command.
        auto* button = new wxButton(panel, wxID_ANY, wxString::FromUTF8(item.text), wxDefaultPosition, wxDefaultSize,
                                    wxBU_LEFT | wxBORDER_NONE);
        // Copied out so that the handler, which runs long after this loop, holds the id itself and
        // no reference to the item.
        const int command = item.id;
        button->Bind(wxEVT_BUTTON, [this, command](wxCommandEvent&) { RunCommand(command); });
        commands->Add(button, 0, wxEXPAND);
    }
    columns->Add(commands, 0, wxEXPAND | wxALL, 4);
    auto* recent = new wxBoxSizer(wxVERTICAL);
    recent->Add(new wxStaticText(panel, wxID_ANY, "Recent Projects"), 0, wxBOTTOM, 4);
    m_recent = new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxSize(300, 260));
    m_recent->Bind(wxEVT_LISTBOX_DCLICK, &CFilePopup::OnRecentOpen, this);
    m_recent->Bind(wxEVT_RIGHT_DOWN, &CFilePopup::OnRecentRightClick, this);
    recent->Add(m_recent, 1, wxEXPAND);
    columns->Add(recent, 0, wxEXPAND | wxALL, 4);
    panel->SetSizer(columns);
    columns->Fit(panel);
    // The pop-up has no sizer of its own, so it takes the size the panel was fitted to.
    SetClientSize(panel->GetSize());
}

void CFilePopup::RefillRecentList()
{
    m_paths = m_owner.RecentFiles();
    m_recent->Clear();
    // The number is for display only: row 0 reads "1 " and its path, while actions use the row
    // index.
    for (std::size_t i = 0; i < m_paths.size(); ++i)
        m_recent->Append(wxString::Format("%d %s", static_cast<int>(i + 1), wxString::FromUTF8(m_paths[i])));
}

void CFilePopup::ShowBelow(wxWindow* anchor)
{
    RefillRecentList();
    const wxPoint corner = anchor->ClientToScreen(wxPoint(0, 24));
    // With a zero size there is no anchor area to clear, so the pop-up opens at the corner itself,
    // 24 pixels below the anchor's top.
    Position(corner, wxSize(0, 0));
    Popup();
}

wxMenu* CFilePopup::BuildRecentMenu(int index) const
{
    // The caller owns the returned menu and must delete it.
    auto* menu = new wxMenu;
    if (index >= 0 && index < static_cast<int>(m_paths.size())) {
        menu->Append(RECENT_OPEN, "Open");
        menu->Append(RECENT_OPEN_OTHER_SOURCE, "Open from another data source");
        menu->Enable(RECENT_OPEN_OTHER_SOURCE, ProjectFileHasDataSource(m_paths[static_cast<std::size_t>(index)]));
        menu->Append(RECENT_REMOVE, "Remove from list");
        menu->AppendSeparator();
    }
    menu->Append(RECENT_CLEAR, "Clear list");
    return menu;
}

void CFilePopup::RunRecentMenuChoice(int index, int choice)
{
    const bool onEntry = index >= 0 && index < static_cast<int>(m_paths.size());
    // A copy, so the path stays valid if m_paths is refilled while the choice is carried out.
    const std::string path = onEntry ? m_paths[static_cast<std::size_t>(index)] : std::string();
    switch (choice) {
    case RECENT_OPEN:
        if (onEntry) {
            if (IsShown())
                Dismiss();
            m_owner.OpenDocumentFile(path, true);
        }
        break;
    case RECENT_REMOVE:
        if (onEntry)
            m_owner.RemoveRecentFile(path);
        break;
    case RECENT_CLEAR:
        m_owner.ClearRecentFiles();
        break;
    default: // "Open from another data source" only closes the menu
        break;
    }
    // Removing or clearing changes the owner's list, so the rows are read again. After an open
    // this can wait, as ShowBelow refills before each showing.
    if (choice != RECENT_OPEN)
        RefillRecentList();
}

void CFilePopup::RunCommand(int id)
{
    Dismiss();
    // Queued on the frame with a copied pointer, so the command does not depend on the dismissed
    // pop-up.
    m_frame->CallAfter([frame = m_frame, id] { frame->Execute(id); });
}

void CFilePopup::OnRecentOpen(wxCommandEvent& event)
{
    const int index = event.GetSelection();
    CallAfter([this, index] { RunRecentMenuChoice(index, RECENT_OPEN); });
}

void CFilePopup::OnRecentRightClick(wxMouseEvent& event)
{
    // A click outside the rows gives wxNOT_FOUND, which is -1, and so a menu with only "Clear
    // list".
    const int index = m_recent->HitTest(event.GetPosition());
    wxMenu* menu = BuildRecentMenu(index);
    const int choice = m_recent->GetPopupMenuSelectionFromUser(*menu, event.GetPosition());
    delete menu;
    // wxID_NONE means the menu was closed without a choice.
    if (choice != wxID_NONE)
        RunRecentMenuChoice(index, choice);
}
