#include "chartviews/ConfirmDeleteDlg.h"

namespace {

// The text with the task's name in place of its one "%s" (the name is taken as it is, a percent
// sign in it included).
std::string WithName(const char* text, const std::string& name)
{
    std::string result(text);
    const std::size_t at = result.find("%s");
    if (at != std::string::npos)
        result.replace(at, 2, name);
    return result;
}

} // namespace

std::string CConfirmDeleteDlg::LabelText() const
{
    return WithName("'%s' is a Summary Task. Deleting it will delete all its Subtasks as well.\n\nYou can:",
                    m_taskName);
}

std::string CConfirmDeleteDlg::ChoiceText(int choice) const
{
    switch (choice) {
    case kDeleteWithSubtasks: return WithName("Delete '%s' and its Subtasks.", m_taskName);
    case kDeleteKeepSubtasks: return WithName("Delete '%s' but keep its Subtasks.", m_taskName);
    case kDeleteNothing: return "Cancel. Don't delete any Tasks.";
    default: return {};
    }
}
