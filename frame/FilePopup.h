#pragma once

#include <wx/popupwin.h>

#include <string>
#include <vector>

class CMainFrame;
class IFrameOwner;
class wxListBox;
class wxMenu;

// The File tab's pop-up below the tab: the File commands in order and, beside them, the
// "Recent Projects" list (300 pixels wide) with its context menu.
class CFilePopup : public wxPopupTransientWindow
{
public:
    // Items of the recent-file context menu.
    enum RecentMenuItem : int { RECENT_OPEN = 1, RECENT_OPEN_OTHER_SOURCE = 2, RECENT_REMOVE = 3, RECENT_CLEAR = 4 };

    CFilePopup(CMainFrame* frame, IFrameOwner& owner);

    // Fills the recent list from the application and shows the pop-up under the ribbon's tabs.
    void ShowBelow(wxWindow* anchor);
    wxListBox* GetRecentList() const { return m_recent; }
    // The context menu of a recent entry (-1: outside any entry, only "Clear list").
    wxMenu* BuildRecentMenu(int index) const;
    // What a choice of that menu does.
    void RunRecentMenuChoice(int index, int choice);
    void RefillRecentList();

private:
    void RunCommand(int id);
    void OnRecentOpen(wxCommandEvent& event);
    void OnRecentRightClick(wxMouseEvent& event);

    CMainFrame* m_frame;
    IFrameOwner& m_owner;
    wxListBox* m_recent = nullptr;
    std::vector<std::string> m_paths;
};
