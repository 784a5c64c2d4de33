// The Gantt format dialogs of a task sheet window under a real display: each opened from its
// command shows its controls with their ids, and Cancel (clicked) leaves the history and the
// style as they were; the Bar Styles dialog's second page with New and the Rename Bar dialog.
#include "frame/gui/ModalDialogScript.h"
#include "records/ProjectRecordsFixture.h"

#include "document/ActionManager.h"
#include "document/ProjectDocument.h"
#include "platform/CommandIds.h"
#include "support/WxTestApp.h"
#include "tasksheet/GanttBarFormatDialog.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "tasksheet/ui/TaskSheetViewWindow.h"
#include "values/FieldIds.h"
#include "viewstyles/TaskSheetViewStyle.h"
#include "viewstyles/ViewManager.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/notebook.h>

#include <functional>
#include <string>
#include <vector>

// Runs each format command of a Gantt sheet in a live window and checks the dialog from inside
// while it is open. A test first queues a handler with m_script.Then, then issues the command
// through RunCancelled; the order matters because the handler is what inspects the dialog and
// closes it. The fixture supplies a fresh three-task document, its window and the step count that
// RunCancelled compares before and after. Style values get the same before-and-after comparison in
// the tests themselves.
extern "C" void VandrelEntry();

namespace {

// Registered during static initialization, so it is in place before the tests run. GoogleTest
// takes ownership of the environment, so nothing here deletes it.
const auto* const theEnvironment =
    ::testing::AddGlobalTestEnvironment(new tvtest::WxEnvironment("test_tasksheet_gui_dialogs"));

using framegui::ClickButton;
using framegui::Pump;

// Every control of the ids lies in the window, shown.
void ExpectControls(wxWindow& window, const std::vector<int>& ids)
{
    for (int id : ids) {
        // The search is limited to descendants of the window, which matters because ids repeat:
        // 1000, for example, is on both Bar Styles pages.
        wxWindow* control = wxWindow::FindWindowById(id, &window);
        EXPECT_NE(control, nullptr) << "no control " << id;
        if (control) {
            // IsShown reports the control's own flag, not whether its parents are visible.
            EXPECT_TRUE(control->IsShown()) << "control " << id << " hidden";
        }
    }
}

void ClickCancel(wxDialog& dialog) { framegui::ClickDialogButton(dialog, wxID_CANCEL); }

class GanttFormatDialogsTest : public ProjectRecordsTest
{
protected:
    void SetUp() override
    {
        VandrelEntry();
        // The remembered page is static and outlives a test; the Bar Styles test leaves it at 1.
        // Resetting it keeps the result independent of test order.
        CGanttBarFormatDialog::s_rememberedPage = 0;
        m_document = std::make_unique<CProjectDocument>(Services());
        CProjectRecords& records = m_document->GetRecords();
        for (int n = 1; n <= 3; ++n) {
            const int index = records.CreateTaskData(n, static_cast<TaskKey>(n), 1, -1);
            records.GetTaskDataAt(index)->SetText(FID_NAME, "Task " + std::to_string(n));
        }
        CViewManager& views = m_document->GetViewManager();
        views.EnsureViewOfEachKind(0);
        // The views have to exist before one can be named and made current, and the window below
        // is created only after that choice.
        views.SetCurrentViewName(views.GetLastViewName(3));
        m_frame = new wxFrame(nullptr, wxID_ANY, "Gantt", wxPoint(40, 40), wxSize(900, 500));
        m_window = new CTaskSheetViewWindow(m_frame, *m_document);
        m_frame->Show();
        m_frame->Raise();
        Pump(20);
    }
    void TearDown() override
    {
        // Destroy only schedules a top-level window for deletion. Pump lets that happen before the
        // document goes, since the sheet window was built on a reference to it.
        m_frame->Destroy();
        Pump();
        m_document.reset();
    }
    CTaskSheetViewStyle& Style() { return *m_window->GetSheetView().GetTaskSheetViewStyle(); }
    int Steps() { return m_document->GetActionManager().GetCount(); }
    // Runs the command with the script's answers: a dialog showed and no step was recorded.
    void RunCancelled(int command)
    {
        const int steps = Steps();
        const int shown = m_script.shown;
        EXPECT_TRUE(m_window->GetSheetView().OnCommand(command));
        Pump();
        // Greater-than rather than exactly one more, because a single command may show nested
        // dialogs: Bar Styles also opens Rename Bar.
        EXPECT_GT(m_script.shown, shown) << "no dialog";
        EXPECT_EQ(Steps(), steps) << "Cancel records nothing";
    }

    framegui::ModalDialogScript m_script;
    std::unique_ptr<CProjectDocument> m_document;
    wxFrame* m_frame = nullptr;
    // A child of m_frame, which deletes it; neither raw pointer is deleted by the fixture.
    CTaskSheetViewWindow* m_window = nullptr;
};

TEST_F(GanttFormatDialogsTest, GridlinesLayoutAndTimescaleShowTheirControls)
{
    struct SCase
    {
        const char* name;
        int command;
        int dialogId;
        std::vector<int> ids;
        // Ids that must exist in the dialog but be invisible. Ids are per dialog: 415 and 416 are
        // hidden in Layout yet expected visible in Timescale.
        std::vector<int> hidden;
    };
    const SCase cases[] = {
        {"Gridlines", ID_GANTT_FORMAT_GRIDLINES, 617, {1000, 1001, 1002, 1003, 1008, 1009, 431, 1016, wxID_OK, wxID_HELP}, {}},
        {"Layout", ID_GANTTMENU_LAYOUT, 383, {1008, 1009, 1010, 1012, 1005, 526, 411, 412, 413, 1003, 414, wxID_HELP}, {415, 416}},
        {"Timescale", ID_GANTTTIMESCALE_TIMESCALE, 381,
         {1014, 1015, 432, 1016, 413, 416, 443, 411, 1017, 1018, 433, 1019, 414, 417, 442, 412, 415, 1003, wxID_HELP}, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int frequency = Style().m_rowLineFrequency;
        const int path = Style().m_dependencies.m_path;
        const int units = Style().m_timescale.m_tiers[0].units;
        // A failed ASSERT inside the handler leaves only the handler, so this flag shows whether
        // it ran through its checks.
        bool checked = false;
        m_script.Then([&](wxDialog& dialog) {
            EXPECT_EQ(dialog.GetId(), c.dialogId);
            EXPECT_EQ(dialog.GetTitle(), c.name);
            ExpectControls(dialog, c.ids);
            for (int id : c.hidden) {
                wxWindow* control = dialog.FindWindow(id);
                ASSERT_NE(control, nullptr) << id;
                EXPECT_FALSE(control->IsShown()) << "a plain Gantt chart hides " << id;
            }
            checked = true;
            ClickCancel(dialog);
        });
        RunCancelled(c.command);
        EXPECT_TRUE(checked);
        EXPECT_EQ(Style().m_rowLineFrequency, frequency);
        EXPECT_EQ(Style().m_dependencies.m_path, path);
        EXPECT_EQ(Style().m_timescale.m_tiers[0].units, units);
    }
}

// Both pages of Bar Styles; on the second, New and Rename (whose dialog is cancelled too):
// Cancel leaves the chart without extra bars and the history as it was.
TEST_F(GanttFormatDialogsTest, BarStylesShowBothPagesAndTheRenameDialog)
{
    bool renamed = false;
    m_script.Then([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Bar Styles");
        wxWindow* barPage = dialog.FindWindow(1106);
        ASSERT_NE(barPage, nullptr);
        ExpectControls(*barPage, {474, 475, 476, 477, 1000, 487, 1012, 1016, 1004, 1013, 1015, 1018, 1003, 1014, 1017,
                                  1005, 413});
        // The notebook is reached as the parent of its page, so the test needs no id for it.
        auto* notebook = dynamic_cast<wxNotebook*>(barPage->GetParent());
        ASSERT_NE(notebook, nullptr);
        // The tabs lie outside the simulator's reach of a notebook page: the page is chosen.
        notebook->SetSelection(1);
        Pump();
        wxWindow* extraPage = dialog.FindWindow(1107);
        ASSERT_NE(extraPage, nullptr);
        ExpectControls(*extraPage, {1000, 1001, 1002, 487, 474, 475, 476, 1019, 1020, 1021, 1012, 1013, 1014, 1015,
                                    1016, 1017, 1018, 1003, 1004, 1005, 413});
        wxWindow* rename = wxWindow::FindWindowById(487, extraPage);
        // Rename becoming enabled is the sign that New has taken effect; Rename is clicked only
        // afterwards.
        ClickButton(wxWindow::FindWindowById(1001, extraPage), [rename] { return rename->IsEnabled(); });
        // Queued from within the outer handler and before the click, because Rename Bar opens
        // while Bar Styles is still showing.
        m_script.Then([&](wxDialog& renameDialog) {
            EXPECT_EQ(renameDialog.GetId(), 386);
            EXPECT_EQ(renameDialog.GetTitle(), "Rename Bar");
            ExpectControls(renameDialog, {431, wxID_OK, wxID_CANCEL});
            renamed = true;
            ClickCancel(renameDialog);
        });
        // Taken before the click, so the condition holds only once a further dialog has appeared.
        const int shown = m_script.shown;
        ClickButton(rename, [&] { return m_script.shown > shown; });
        Pump();
        ClickCancel(dialog);
    });
    RunCancelled(ID_GANTTMENU_BARSTYLES);
    EXPECT_TRUE(renamed);
    // New was clicked in the dialog, so zero here shows that the added bar did not survive Cancel
    // in the style.
    EXPECT_EQ(Style().GetFlexBarCount(), 0);
    // The page is remembered even after Cancel; index 1 is the page chosen with SetSelection.
    EXPECT_EQ(CGanttBarFormatDialog::s_rememberedPage, 1) << "closed on Additional Bars";
}

} // namespace
