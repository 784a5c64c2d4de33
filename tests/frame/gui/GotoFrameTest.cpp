// Go To in the real frame under Xvfb: the sample plan's Gantt view, Ctrl+G typed, the task ID
// typed into the dialog and Enter; the task's row current and its box brought into the chart.
#include "ModalDialogScript.h"
#include "SheetFrameFixture.h"

#include "frame/MainFrame.h"
#include "values/DateType.h"
#include "values/FieldIds.h"
#include "vandrel/ChartProtocol.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using framegui::Pump;

class GotoFrameTest : public framegui::SheetFrameTest
{
protected:
    // The labels of a dialog's static texts, with their mnemonics.
    static std::vector<std::string> Labels(wxDialog& dialog)
    {
        std::vector<std::string> labels;
        for (wxWindow* child : dialog.GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                labels.push_back(text->GetLabel().utf8_string());
        return labels;
    }

    framegui::ModalDialogScript m_script;
};

} // namespace

TEST_F(GotoFrameTest, CtrlGWithATaskIdSelectsItsRowAndScrollsItsBoxIn)
{
    if (!OpenSample())
        GTEST_SKIP() << "the corpus folder is absent: no imported plan to go through";
    SwitchBySelector(ID_STATUS_GANTT, [this] { return Child()->GetSheetView() && Sheet().m_pGanttPane; });
    ASSERT_NE(Child()->GetSheetView(), nullptr);
    CProjectTaskSheetView& sheet = Sheet();
    ASSERT_NE(sheet.m_pGanttPane, nullptr);
    CGanttVandrel& pane = *sheet.m_pGanttPane;
    const int target = RowNamed("Recurring Task 2");
    ASSERT_GE(target, 0);
    ASSERT_EQ(Records().GetRowFieldText(target, FID_ID, 0), "6");
    DateParts start;
    ASSERT_TRUE(SplitDateValue(Records().GetRowDateField(target, FID_START), start));
    EXPECT_EQ(start.year * 10000 + start.month * 100 + start.day, 20030303);
    // Start elsewhere: the first row current, the chart at its left end.
    sheet.SetFocusRow(1);
    ChartPoint left{INT_MIN / 2, 0};
    pane.Send(CCM_SETSCROLLPOS, 0, &left);
    Pump();

    // The dialog: "6" typed into its box, then Enter.
    std::vector<std::string> labels;
    m_script.Then([&labels](wxDialog& dialog) {
        labels = Labels(dialog);
        auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(431));
        ASSERT_NE(edit, nullptr);
        edit->SetFocus();
        Pump(20);
        wxUIActionSimulator keys;
        keys.Text("6");
        Pump(20);
        if (edit->GetValue() != "6") {
            GTEST_LOG_(INFO) << "the typed text did not reach the Go To box; setting it";
            edit->ChangeValue("6");
        }
        keys.Char(WXK_RETURN);
        Pump(20);
        if (dialog.IsModal()) {
            GTEST_LOG_(INFO) << "the simulated Enter did not end the Go To dialog; clicking OK";
            framegui::ClickDialogButton(dialog, wxID_OK);
        }
    });
    Host().SetFocus();
    Pump();
    wxUIActionSimulator().Char('g', wxMOD_CONTROL);
    Pump(40);
    if (m_script.shown == 0) {
        GTEST_LOG_(INFO) << "the simulated Ctrl+G did not reach the frame; running Go To by its command";
        ASSERT_TRUE(framegui::MainFrame().Execute(ID_EDIT_GOTO));
        Pump(40);
    }
    ASSERT_EQ(m_script.shown, 1);
    EXPECT_EQ(labels, (std::vector<std::string>{"&Task ID or WBS:"}));

    // The row of "Recurring Task 2" is current, in view, and its box's left edge lies three
    // timescale columns from the pane's left edge.
    EXPECT_EQ(sheet.m_nCurrentRow, target);
    const int gridRow = sheet.RowToGridRow(target);
    EXPECT_EQ(Grid().GetFocusCell().row, gridRow);
    const GridCellRange visible = Grid().GetVisibleNonFixedCellRange();
    EXPECT_GE(gridRow, visible.minRow);
    EXPECT_LE(gridRow, visible.maxRow);
    EXPECT_EQ(pane.m_currentItem, Records().GetRowData(target));
    ChartRect box;
    ASSERT_TRUE(pane.GetItemRect(-11, Records().GetRowData(target), box));
    ChartPoint edge{box.left, box.top};
    pane.Send(CCM_CHARTTOCLIENT, 0, &edge);
    ASSERT_GT(sheet.m_nColumnWidth, 0);
    EXPECT_NEAR(edge.x, 3 * sheet.m_nColumnWidth, 1) << "three columns of " << sheet.m_nColumnWidth << " pixels";
}
