#pragma once

#include <wx/menu.h>

#include <map>

namespace tvplatform {

// The program's commands as items of a toolkit menu. The toolkit takes menu item ids below
// 32,767 only (a larger one raised an assertion for every item), and most command numbers lie
// above: such an item carries one of the toolkit's automatic ids, held by the item while it
// lives, and the table gives back the command of a chosen id. One table serves a menu with all
// its submenus.
class CommandMenuIds
{
public:
    // Appends the command's item to the menu, a check item when asked.
    wxMenuItem* Append(wxMenu& menu, int command, const wxString& text, bool checkItem = false);
    // The command of a chosen item id; any other id (wxID_NONE among them) as it is.
    int CommandOf(int menuId) const;

private:
    std::map<int, int> m_commands;  // the item id of every appended command -> the command
};

} // namespace tvplatform
