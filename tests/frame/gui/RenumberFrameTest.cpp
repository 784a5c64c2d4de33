// Renumber in the real frame under Xvfb, on the imported sample plan in the task sheet: the
// command runs, the Undo command names it, and Ctrl+Z pressed for real puts the IDs back in the
// grid's ID column.
#include "SheetFrameFixture.h"

#include "records/ProjectRecords.h"
#include "records/TaskData.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

namespace {

using framegui::MainFrame;
using framegui::Pump;

class RenumberFrameTest : public framegui::SheetFrameTest
{
protected:
    void SetUp() override
    {
        framegui::SheetFrameTest::SetUp();
        if (!OpenSampleInSheet())
            GTEST_SKIP() << "the corpus folder is absent: no imported plan to renumber";
    }
    int IdColumn() { return GridColumnOf(FID_ID); }
    // The ID column's texts of the named tasks' rows, as the grid shows them.
    std::vector<std::string> ShownIds(const std::vector<std::string>& names)
    {
        std::vector<std::string> ids;
        for (const std::string& name : names) {
            const int row = RowNamed(name);
            ids.push_back(row < 0 ? "(no row)" : Grid().GetItemText(Sheet().RowToGridRow(row), IdColumn()));
        }
        return ids;
    }
};

} // namespace

TEST_F(RenumberFrameTest, RenumberIsUndoneByCtrlZAndTheGridShowsTheIdsBack)
{
    ASSERT_GE(IdColumn(), 0) << "the sheet shows no ID column";
    // The last two top-level tasks start in reverse order: the later one first.
    CProjectRecords& records = Records();
    std::vector<int> top;
    for (int i = 1; i < records.TaskList().GetTaskCount(); ++i)
        if (records.GetTaskLevelAt(i) == 1)
            top.push_back(i);
    ASSERT_GE(top.size(), 2u);
    const int first = top[top.size() - 2];
    const int second = top.back();
    const std::vector<std::string> names = {records.GetTaskDataAt(first)->GetText(FID_NAME),
                                            records.GetTaskDataAt(second)->GetText(FID_NAME)};
    const DateValue early = records.GetTaskDataAt(first)->GetDate(FID_START);
    records.GetTaskDataAt(first)->SetDate(FID_START, DateValue{early.m_dt + 400, DATE_VALID});
    const std::vector<std::string> before = ShownIds(names);

    // The ribbon's layout has no Renumber button: the command reaches the frame as the command
    // event a button or menu entry sends, and runs through the frame's command routing.
    MainFrame().UpdateCommandStates();
    ASSERT_TRUE(MainFrame().QueryCommand(ID_TOOLS_RENUMBER).m_enabled);
    wxCommandEvent command(wxEVT_MENU, ID_TOOLS_RENUMBER);
    command.SetEventObject(&MainFrame());
    MainFrame().GetEventHandler()->ProcessEvent(command);
    Pump(20);
    MainFrame().UpdateCommandStates();
    EXPECT_EQ(MainFrame().QueryCommand(ID_EDIT_UNDO).m_text, "Undo Renumber Tasks");
    const std::vector<std::string> renumbered = ShownIds(names);
    EXPECT_EQ(renumbered[1], before[0]) << "the task that starts earlier takes the earlier place";
    EXPECT_NE(renumbered[0], before[0]);

    Host().SetFocus();
    Pump();
    wxUIActionSimulator().Char('z', wxMOD_CONTROL);
    for (int wait = 0; wait < 40 && ShownIds(names) != before; ++wait)
        Pump(2);
    EXPECT_EQ(ShownIds(names), before);
    MainFrame().UpdateCommandStates();
    EXPECT_EQ(MainFrame().QueryCommand(ID_EDIT_REDO).m_text, "Redo Renumber Tasks");
}
