#include "platform/ui/CommandMenuIds.h"

namespace tvplatform {

namespace {

// The highest item id the toolkit accepts as it is.
constexpr int kHighestMenuId = 32766;

} // namespace

wxMenuItem* CommandMenuIds::Append(wxMenu& menu, int command, const wxString& text, bool checkItem)
{
    const int id = command >= 0 && command <= kHighestMenuId ? command : wxID_ANY;
    wxMenuItem* item = menu.Append(id, text, wxString(), checkItem ? wxITEM_CHECK : wxITEM_NORMAL);
    m_commands[item->GetId()] = command;
    return item;
}

int CommandMenuIds::CommandOf(int menuId) const
{
    const auto found = m_commands.find(menuId);
    return found == m_commands.end() ? menuId : found->second;
}

} // namespace tvplatform
