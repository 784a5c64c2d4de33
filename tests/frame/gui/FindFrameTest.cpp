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
    int CurrentGridRow() { return Sheet().RowToGridRow(Sheet().GetCurrentRow()); }
    // The find dialog's text box.
    static wxTextCtrl* FindText(wxFindReplaceDialog& find)
    {
        for (wxWindow* child : find.GetChildren())
            if (auto* text = dynamic_cast<wxTextCtrl*>(child))
                return text;
        return nullptr;
    }
    // Types the text into the find dialog's box (set directly, and said so, when the typing does
    // not arrive) and clicks its Find button.
    void FindInDialog(wxFindReplaceDialog& find, const char* typed, const std::function<bool()>& arrived)
    {
        wxTextCtrl* text = FindText(find);
        ASSERT_NE(text, nullptr);
        text->SetFocus();
        text->SelectAll();
        Pump(20);
        wxUIActionSimulator().Text(typed);
        Pump(20);
        if (text->GetValue() != typed) {
            GTEST_LOG_(INFO) << "the typed text did not reach the Find dialog; setting it";
            text->ChangeValue(typed);
        }
        framegui::ClickButton(find.FindWindow(wxID_FIND), arrived);
    }

    std::function<int(const std::string&, const std::string&, unsigned)> m_previousHook;
    std::vector<std::string> m_boxes;
};

} // namespace

TEST_F(FindFrameTest, FindDialogAndF3SelectTheNextTaskHoldingTheTextAndWrap)
{
    ClickRow("First Task");
    EXPECT_EQ(CurrentGridRow(), 1);
    Press('f', wxMOD_CONTROL);
    wxFindReplaceDialog* find = MainFrame().GetFindDialog();
    ASSERT_NE(find, nullptr);
    Pump(20);
    FindInDialog(*find, "Related", [this] { return CurrentName() == "Related Task 1a"; });
    EXPECT_EQ(CurrentName(), "Related Task 1a");
    EXPECT_EQ(CurrentGridRow(), 8);
    EXPECT_EQ(Records().GetRowFieldText(Sheet().GetCurrentRow(), FID_ID, 0), "8");
    find->Close();
    Pump(20);

    Press(WXK_F3);
    EXPECT_EQ(CurrentName(), "Related Task 1b");
    EXPECT_EQ(CurrentGridRow(), 9);

    ClickRow("Related Task 6b");
    EXPECT_EQ(CurrentGridRow(), 19);
    Press(WXK_F3);
    EXPECT_EQ(CurrentName(), "Related Task 1a") << "the search wraps to the first row";
    EXPECT_EQ(CurrentGridRow(), 8);

    // A text no row holds: the message box, closed with Enter; the current row stays.
    const int row = Sheet().GetCurrentRow();
    Press('f', wxMOD_CONTROL);
    find = MainFrame().GetFindDialog();
    ASSERT_NE(find, nullptr);
    Pump(20);
    FindInDialog(*find, "Nothing", [this] { return !m_boxes.empty(); });
    EXPECT_EQ(m_boxes, std::vector<std::string>{"Could not find \"Nothing\" in visible tasks."});
    EXPECT_EQ(Sheet().GetCurrentRow(), row);
    EXPECT_EQ(MainFrame().GetFindState().findText, "Nothing");
    find->Close();
    Pump(20);
    // F3 searches for it again and reports it again.
    m_boxes.clear();
    Press(WXK_F3);
    EXPECT_EQ(m_boxes.size(), 1u);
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
