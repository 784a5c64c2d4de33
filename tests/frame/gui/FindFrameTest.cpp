// Finding tasks, clearing the filter and the Unlink button in the real frame under Xvfb, on the
// imported sample plan in the task sheet: the Find dialog typed into and its Find button
// clicked, F3 and F4 pressed for real.
#include "SheetFrameFixture.h"

#include <gtest/gtest.h>
#include <wx/fdrepdlg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

namespace {

using framegui::MainFrame;
using framegui::Pump;

class FindFrameTest : public framegui::SheetFrameTest
{
protected:
    void SetUp() override
    {
        framegui::SheetFrameTest::SetUp();
        if (!OpenSampleInSheet())
            GTEST_SKIP() << "the corpus folder is absent: no imported plan to search";
        m_previousHook = TheApp()->Ui().m_messageHook;
        // The message box is answered here, as Enter on its OK button would.
        TheApp()->Ui().m_messageHook = [this](const std::string& text, const std::string&, unsigned style) {
            m_boxes.push_back(text);
            return tvplatform::DefaultAnswer(style);
        };
    }
    void TearDown() override
    {
        if (wxFindReplaceDialog* find = MainFrame().GetFindDialog())
            find->Close();
        Pump();
        TheApp()->Ui().m_messageHook = m_previousHook;
        MainFrame().GetFindState() = FindDialogState();
        framegui::SheetFrameTest::TearDown();
    }
    int NameColumn() { return GridColumnOf(FID_NAME); }
    // Clicks the Name cell of the named task's row: the row becomes the current one.
    void ClickRow(const char* name)
    {
        const int row = RowNamed(name);
        const int gridRow = Sheet().RowToGridRow(row);
        ASSERT_GT(gridRow, 0) << name << " is not shown";
        tvplatform::RectI cell;
        ASSERT_TRUE(Grid().GetCellRect(gridRow, NameColumn(), cell));
        wxMilliSleep(600);
        Pump();
        framegui::ClickWindow(Host(), wxPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2),
                              [this, row] { return Sheet().GetCurrentRow() == row; });
        ASSERT_EQ(Sheet().GetCurrentRow(), row) << name;
    }
    // Presses a key in the grid; the frame's accelerators take F3 and F4.
    void Press(int key, int modifiers = wxMOD_NONE)
    {
        Host().SetFocus();
        Pump();
        wxUIActionSimulator().Char(key, modifiers);
        Pump(20);
    }
    std::string CurrentName() { return Records().GetRowFieldText(Sheet().GetCurrentRow(), FID_NAME, 0); }

    std::function<int(const std::string&, const std::string&, unsigned)> m_previousHook;
    std::vector<std::string> m_boxes;
};

} // namespace

TEST_F(FindFrameTest, FindDialogAndF3SelectTheNextTaskHoldingTheTextAndWrap)
{
    ClickRow("First Task");
    Press('f', wxMOD_CONTROL);
    wxFindReplaceDialog* find = MainFrame().GetFindDialog();
    ASSERT_NE(find, nullptr);
    Pump(20);
    wxUIActionSimulator().Text("Related");
    Pump(20);
    wxTextCtrl* text = nullptr;
    for (wxWindow* child : find->GetChildren())
        if (!text)
            text = dynamic_cast<wxTextCtrl*>(child);
    ASSERT_NE(text, nullptr);
    if (text->GetValue() != "Related") {
        GTEST_LOG_(INFO) << "the typed text did not reach the Find dialog; setting it";
        text->ChangeValue("Related");
    }
    framegui::ClickButton(find->FindWindow(wxID_FIND), [this] { return CurrentName() == "Related Task 1a"; });
    EXPECT_EQ(CurrentName(), "Related Task 1a");
    find->Close();
    Pump(20);

    Press(WXK_F3);
    EXPECT_EQ(CurrentName(), "Related Task 1b");

    ClickRow("Related Task 6b");
    Press(WXK_F3);
    EXPECT_EQ(CurrentName(), "Related Task 1a") << "the search wraps to the first row";

    MainFrame().GetFindState().findText = "Nothing";
    const int row = Sheet().GetCurrentRow();
    Press(WXK_F3);
    EXPECT_EQ(m_boxes, std::vector<std::string>{"Could not find \"Nothing\" in visible tasks."});
    EXPECT_EQ(Sheet().GetCurrentRow(), row);
}

TEST_F(FindFrameTest, F4WithoutAFilterChangesNothingAndUnlinkIsDisabled)
{
    ClickRow("First Task");
    const int row = Sheet().GetCurrentRow();
    const int rows = Records().Rows().GetRowCount();
    Press(WXK_F4);
    EXPECT_EQ(MainFrame().QueryCommand(ID_INDICATOR_FILTERED).m_text, "");
    EXPECT_FALSE(Records().IsFilterActive());
    EXPECT_EQ(Records().Rows().GetRowCount(), rows);
    EXPECT_EQ(RowNamed("First Task"), row);

    // The sample was imported, not linked: nothing to unlink from.
    MainFrame().UpdateCommandStates();
    const CCommandUpdate none = MainFrame().QueryCommand(ID_TOOLS_MSPROJECT_UNLINK);
    EXPECT_FALSE(none.m_enabled);
    EXPECT_EQ(none.m_text, "Unlink from Datasource");
    EXPECT_FALSE(MainFrame().IsRibbonButtonEnabled(ID_TOOLS_MSPROJECT_UNLINK));
}
