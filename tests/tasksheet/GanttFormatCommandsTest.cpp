// The Gantt format commands of the task sheet without windows: each reaches its dialog from the
// view's command, records one step with its label on OK and none on Cancel, and writes back
// only what the dialog changed, also over styles read from hostile files.
#include "GanttViewFixture.h"
#include "ScriptedSheetDialogs.h"

#include "document/ActionManager.h"
#include "document/CommandUpdate.h"
#include "grid/MyGridCtrl.h"
#include "tasksheet/GanttBarFormatDialog.h"
#include "tasksheet/GanttFormatCommands.h"
#include "tasksheet/GanttGridlinesDlg.h"
#include "tasksheet/GanttLayoutDlg.h"
#include "tasksheet/GanttTimescaleDlg.h"
#include "values/FieldIds.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

class GanttFormatCommandsTest : public GanttViewTest
{
protected:
    GanttFormatCommandsTest() : GanttViewTest(3) {}
    void SetUp() override
    {
        GanttViewTest::SetUp();
        CGanttBarFormatDialog::s_rememberedPage = 0;
    }
    CActionManager& Actions() { return Doc().GetActionManager(); }

    ScriptedSheetDialogs m_dialogs;
};

// Each command opens its dialog from the view; Cancel records nothing and leaves the style, OK
// records one step with the action's label, and Undo restores the style's value.
TEST_F(GanttFormatCommandsTest, EachCommandRecordsOneStepOnOkAndNoneOnCancel)
{
    struct SCase
    {
        const char* label;
        int command;
        std::function<void(ScriptedSheetDialogs&, bool ok)> script;
        std::function<int(const CTaskSheetViewStyle&)> value;
        int changed;
    };
    const SCase cases[] = {
        {"Modify Gantt Gridlines", ID_GANTT_FORMAT_GRIDLINES,
         [](ScriptedSheetDialogs& d, bool ok) {
             d.gridlines = [ok](CGanttGridlinesDlg& dialog) {
                 dialog.m_frequencyText = "3";
                 std::string message;
                 return dialog.Store(message) && ok;
             };
         },
         [](const CTaskSheetViewStyle& s) { return s.m_rowLineFrequency; }, 3},
        {"Format Gantt Bar Styles", ID_GANTTMENU_BARSTYLES,
         [](ScriptedSheetDialogs& d, bool ok) {
             d.barStyles = [ok](CGanttBarFormatDialog& sheet) {
                 sheet.m_barPage.Open();
                 sheet.m_barPage.OnGroupChanged(2);
                 sheet.Close(CGanttBarFormatDialog::kBarStylePage);
                 return ok;
             };
         },
         [](const CTaskSheetViewStyle& s) { return s.m_barpolicy; }, 2},
        {"Format Gantt Timescale", ID_GANTTTIMESCALE_TIMESCALE,
         [](ScriptedSheetDialogs& d, bool ok) {
             d.timescale = [ok](CGanttTimescaleDlg& dialog) {
                 dialog.m_tiers[CGanttTimescaleDlg::kLower].countText = "2";
                 std::string message;
                 return dialog.Store(message) && ok;
             };
         },
         [](const CTaskSheetViewStyle& s) { return static_cast<int>(s.m_timescale.m_tiers[0].count); }, 2},
        {"Format Gantt Layout", ID_GANTTMENU_LAYOUT,
         [](ScriptedSheetDialogs& d, bool ok) {
             d.layout = [ok](CGanttLayoutDlg& dialog) {
                 dialog.m_values.progressTasks = 0;
                 return ok;
             };
         },
         [](const CTaskSheetViewStyle& s) { return s.m_progresstasks; }, 0},
    };
    CProjectTaskSheetView& view = Open();
    view.SetDialogs(&m_dialogs);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.label);
        const int before = c.value(Style());
        const int steps = Actions().GetCount();
        const int done = Actions().GetDoneCount();
        CCommandUpdate update(c.command);
        EXPECT_TRUE(view.OnUpdateCommand(update));
        EXPECT_TRUE(update.m_enabled);

        c.script(m_dialogs, false);
        m_dialogs.shown = 0;
        EXPECT_TRUE(view.OnCommand(c.command));
        EXPECT_EQ(m_dialogs.shown, 1);
        EXPECT_EQ(Actions().GetCount(), steps) << "Cancel records nothing";
        EXPECT_EQ(Actions().GetDoneCount(), done);
        EXPECT_EQ(c.value(Style()), before);

        c.script(m_dialogs, true);
        EXPECT_TRUE(view.OnCommand(c.command));
        EXPECT_EQ(Actions().GetDoneCount(), done + 1);
        EXPECT_FALSE(Actions().CanRedo());
        EXPECT_EQ(UndoText(), std::string("Undo ") + c.label);
        EXPECT_EQ(c.value(Style()), c.changed);
        Actions().Undo();
        EXPECT_EQ(c.value(Style()), before);
    }
}

// A double click on the chart column's heading (the timescale) opens the Timescale dialog; on
// another heading it does not (the column definition comes with its own dialog).
TEST_F(GanttFormatCommandsTest, DoubleClickOnTheTimescaleHeadingOpensTheTimescaleDialog)
{
    CProjectTaskSheetView& view = Open();
    view.SetDialogs(&m_dialogs);
    int timescales = 0;
    m_dialogs.timescale = [&](CGanttTimescaleDlg&) {
        ++timescales;
        return false;
    };
    CMyGridCtrl& grid = *view.GetGrid();
    const int last = grid.GetColumnCount() - 1;
    ASSERT_GT(last, grid.GetFixedColumnCount());
    struct SCase
    {
        const char* name;
        int column;
        int dialogs;
    };
    const SCase cases[] = {
        {"the timescale heading", last, 1},
        {"a data column's heading", last - 1, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        timescales = 0;
        m_dialogs.shown = 0;
        view.OnGridDblClick(0, c.column);
        EXPECT_EQ(timescales, c.dialogs);
        EXPECT_EQ(m_dialogs.shown, c.dialogs);
    }
    EXPECT_EQ(Actions().GetCount(), 0) << "cancelled: no step";
}

// Without a window the sheet's dialogs are cancelled.
TEST_F(GanttFormatCommandsTest, WithoutAWindowEveryDialogIsCancelled)
{
    CProjectTaskSheetView& view = Open();
    for (int command : {ID_GANTT_FORMAT_GRIDLINES, ID_GANTTMENU_BARSTYLES, ID_GANTTTIMESCALE_TIMESCALE, ID_GANTTMENU_LAYOUT}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(view.OnCommand(command));
    }
    EXPECT_EQ(Actions().GetCount(), 0);
}

// Bar Styles with two extra bars: the dialog works on copies (a cancelled change leaves the
// style's bars), OK takes the bars the page left, Undo puts the policy, the styles and both bars
// back.
TEST_F(GanttFormatCommandsTest, BarStylesTakeTheExtraBarsThePageLeft)
{
    CTaskSheetViewStyle& style = Style();
    for (const char* name : {"Early", "Late"}) {
        style.m_flexBars.push_back(std::make_unique<CGanttFlexBarStyle>());
        style.m_flexBars.back()->m_name = name;
        style.m_flexBars.back()->m_startField = FID_START;
        style.m_flexBars.back()->m_endField = FID_FINISH;
    }
    bool ok = false;
    m_dialogs.barStyles = [&ok](CGanttBarFormatDialog& sheet) {
        sheet.m_flexPage.Open();
        sheet.m_flexPage.SetSelection({true, false}, 0);
        sheet.m_flexPage.Delete();
        sheet.m_flexPage.New();
        sheet.m_barPage.Open();
        sheet.m_barPage.SelectAll();
        SGanttBarStyleValues read = sheet.m_barPage.Values();
        read.color = 0x0000FF;
        sheet.m_barPage.Change(read);
        sheet.Close(CGanttBarFormatDialog::kBarStylePage);
        return ok;
    };
    EXPECT_FALSE(EditBarStyles(style, Doc(), m_dialogs));
    ASSERT_EQ(style.GetFlexBarCount(), 2);
    EXPECT_EQ(style.m_flexBars[0]->m_name, "Early");

    ok = true;
    EXPECT_TRUE(EditBarStyles(style, Doc(), m_dialogs));
    ASSERT_EQ(style.GetFlexBarCount(), 2);
    EXPECT_EQ(style.m_flexBars[0]->m_name, "Late");
    EXPECT_EQ(style.m_flexBars[1]->m_name, "Extra Bar 1");
    EXPECT_EQ(style.m_barStyles[6].m_color, 0x0000FFu);
    EXPECT_NE(style.m_barStyles[7].m_color, 0x0000FFu) << "another group";
    Actions().Undo();
    ASSERT_EQ(style.GetFlexBarCount(), 2);
    EXPECT_EQ(style.m_flexBars[0]->m_name, "Early");
    EXPECT_EQ(style.m_flexBars[1]->m_name, "Late");
    EXPECT_NE(style.m_barStyles[6].m_color, 0x0000FFu);
}

// A style from a hostile file: a bar policy of no group, an extra bar on row 5 between fields
// that are no date fields, timescale units and formats past their lists. Every dialog opens, and
// OK writes back only what the user changed.
TEST_F(GanttFormatCommandsTest, HostileValuesOpenTheDialogsAndStayUnlessChanged)
{
    CTaskSheetViewStyle& style = Style();
    style.m_barpolicy = 7;
    style.m_flexBars.push_back(std::make_unique<CGanttFlexBarStyle>());
    style.m_flexBars.back()->m_row = 5;
    style.m_flexBars.back()->m_startField = FID_NAME;
    style.m_timescale.m_tiers[1].units = 9;
    style.m_timescale.m_tiers[0].format = 77;

    m_dialogs.barStyles = [](CGanttBarFormatDialog& sheet) {
        sheet.m_barPage.Open();
        sheet.m_flexPage.Open();
        CGanttFlexBarStylePage::SValues read = sheet.m_flexPage.Shown();
        read.bar.color = 0x00FF00;
        sheet.m_flexPage.Change(read);
        sheet.Close(CGanttBarFormatDialog::kExtraBarsPage);
        return true;
    };
    EXPECT_TRUE(EditBarStyles(style, Doc(), m_dialogs));
    EXPECT_EQ(style.m_barpolicy, 7);
    ASSERT_EQ(style.GetFlexBarCount(), 1);
    EXPECT_EQ(style.m_flexBars[0]->m_row, 5);
    EXPECT_EQ(style.m_flexBars[0]->m_startField, FID_NAME);
    EXPECT_EQ(style.m_flexBars[0]->m_endField, FID_BLANK);
    EXPECT_EQ(style.m_flexBars[0]->m_bar.m_color, 0x00FF00u);

    m_dialogs.timescale = [](CGanttTimescaleDlg& dialog) {
        dialog.m_showNonWorking = false;
        std::string message;
        return dialog.Store(message);
    };
    EXPECT_TRUE(EditTimescale(style, Doc(), m_dialogs));
    EXPECT_EQ(style.m_timescale.m_tiers[1].units, 9);
    EXPECT_EQ(style.m_timescale.m_tiers[0].format, 77);
    EXPECT_EQ(style.m_timescale.m_shownonworking, 0);

    // An empty list of extra bars.
    style.DeleteFlexBars();
    m_dialogs.barStyles = [](CGanttBarFormatDialog& sheet) {
        sheet.m_flexPage.Open();
        EXPECT_FALSE(sheet.m_flexPage.AreBarControlsEnabled());
        sheet.m_flexPage.Change(sheet.m_flexPage.Shown());
        sheet.Close(CGanttBarFormatDialog::kExtraBarsPage);
        return true;
    };
    EXPECT_TRUE(EditBarStyles(style, Doc(), m_dialogs));
    EXPECT_EQ(style.GetFlexBarCount(), 0);
}

// A layout change on a plain Gantt chart leaves the swim-lane switches as they were.
TEST_F(GanttFormatCommandsTest, ALayoutChangeOnAPlainGanttChartKeepsTheSwimLaneSwitches)
{
    CTaskSheetViewStyle& style = Style();
    style.m_hidesummarybars = 1;
    m_dialogs.layout = [](CGanttLayoutDlg& dialog) {
        EXPECT_FALSE(dialog.AreSwimlaneOptionsShown());
        EXPECT_EQ(dialog.m_values.hideSummaryBars, 1);
        dialog.m_values.hideSummaryBars = 0;
        dialog.m_values.packMilestones = 1;
        dialog.m_values.roundBars = 0;
        return true;
    };
    EXPECT_TRUE(EditGanttLayout(style, Doc(), m_dialogs));
    EXPECT_EQ(style.m_hidesummarybars, 1);
    EXPECT_EQ(style.m_packmilestones, 0);
    EXPECT_EQ(style.m_roundbars, 0);
}

// The gridline command hands the row line's frequency and before-summary switch of "Rows" to
// the style with every line.
TEST_F(GanttFormatCommandsTest, GridlinesTakeTheRowOptionsOfTheRowsLine)
{
    CTaskSheetViewStyle& style = Style();
    m_dialogs.gridlines = [](CGanttGridlinesDlg& dialog) {
        dialog.m_choice = 1;
        dialog.m_frequencyText = "2";
        dialog.m_color = 0x00FF00;
        dialog.m_penStyle = 0;
        std::string message;
        EXPECT_TRUE(dialog.Store(message));
        dialog.SetSelection({false, false, true});
        dialog.m_color = 0xFF0000;
        return dialog.Store(message);
    };
    style.m_changed = 0;
    EXPECT_TRUE(EditGanttGridlines(style, Doc(), m_dialogs));
    EXPECT_EQ(style.m_rowLineFrequency, 2);
    EXPECT_EQ(style.m_rowLineBeforeSummary, 1);
    EXPECT_EQ(style.m_gridlines[CTaskSheetViewStyle::kLineRow].m_color, 0x00FF00u);
    EXPECT_EQ(style.m_gridlines[CTaskSheetViewStyle::kLineRow].m_style, 0);
    EXPECT_EQ(style.m_gridlines[CTaskSheetViewStyle::kLineStatus].m_color, 0xFF0000u);
    EXPECT_EQ(style.m_changed, 1);
}

} // namespace
