#pragma once

#include <string>

// Delete Task (dialog 331): what deleting one summary task asks, in the WBS chart, the network
// chart and the task sheet. The caller gives the task's Name and the choice to start with; OK
// leaves the choice made (Cancel leaves nothing to act on).
class CConfirmDeleteDlg
{
public:
    enum EChoice : int {
        kDeleteWithSubtasks = 0, // radio 1008: the task and its subtasks go
        kDeleteKeepSubtasks = 1, // radio 1009: the task goes, its subtasks move up a level
        kDeleteNothing = 2,      // radio 1010
    };
    static constexpr int kDialogId = 331;
    static constexpr int kLabelId = 1011;
    static constexpr int kFirstChoiceId = 1008;
    static constexpr const char* kCaption = "Delete Task";

    explicit CConfirmDeleteDlg(std::string taskName, int choice = kDeleteWithSubtasks)
        : m_taskName(std::move(taskName)), m_choice(choice)
    {
    }

    // The label above the choices, the name in place of its "%s".
    std::string LabelText() const;
    // A choice's text, the name in place of its "%s"; empty outside 0-2.
    std::string ChoiceText(int choice) const;

    std::string m_taskName;
    int m_choice = -1; // -1 before the caller sets it
};
