/*
 * Checks the wording of the question asked before a summary task is deleted. Each dialog is built
 * from a task name alone and its texts are read without showing it.
 */
#include "chartviews/ConfirmDeleteDlg.h"

#include <gtest/gtest.h>

#include <string>

TEST(ConfirmDeleteDlg, TheTextsCarryTheTaskNameAsItIs)
{
    struct Case {
        const char* name;
        const char* first;
    };
    // A percent sign or a format in the name is shown, never read as a format.
    const Case cases[] = {
        {"Design", "Delete 'Design' and its Subtasks."},
        {"50% %s %d", "Delete '50% %s %d' and its Subtasks."},
        {"", "Delete '' and its Subtasks."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CConfirmDeleteDlg dialog(c.name);
        // Until the user picks something, the choice is to delete the subtasks too, the same
        // choice that text 0 describes.
        EXPECT_EQ(dialog.m_choice, CConfirmDeleteDlg::kDeleteWithSubtasks);
        EXPECT_EQ(dialog.ChoiceText(0), c.first);
        EXPECT_EQ(dialog.ChoiceText(1), "Delete '" + std::string(c.name) + "' but keep its Subtasks.");
        EXPECT_EQ(dialog.ChoiceText(2), "Cancel. Don't delete any Tasks.");
        EXPECT_EQ(dialog.LabelText(), "'" + std::string(c.name) +
                                          "' is a Summary Task. Deleting it will delete all its Subtasks as well.\n\n"
                                          "You can:");
    }
    // Only 0 to 2 are choices; an index on either side gives an empty text.
    EXPECT_TRUE(CConfirmDeleteDlg("x").ChoiceText(3).empty());
    EXPECT_TRUE(CConfirmDeleteDlg("x").ChoiceText(-1).empty());
}
