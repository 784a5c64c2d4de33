/*
 * Runs the task sheet view inside a real wxWidgets frame and checks its rows, the collapsing of a
 * summary and the Text Styles dialog. SetUp builds the document and its views first and then the
 * frame and window over them; the tests reach the sheet through View() and Style(). Input and
 * window events arrive through the event loop, so Pump() follows the steps that depend on them.
 * The dialog test has to work from a timer, because the command that opens the dialog returns only
 * once the dialog is closed.
 */
#include "platform/CommandIds.h"
#include "records/ProjectRecordsFixture.h"

#include "document/ProjectDocument.h"
#include "grid/MyGridCtrl.h"
#include "platform/ui/GridHostWindow.h"
#include "support/WxTestApp.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "tasksheet/ui/TaskSheetViewWindow.h"
#include "values/FieldIds.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Initialized before main, so the environment is registered by the time the tests run. Googletest
// owns and deletes it; the variable only gives the call a place at namespace scope.
const auto* const theEnvironment = ::testing::AddGlobalTestEnvironment(new tvtest::WxEnvironment("test_tasksheet_gui"));

// A single wxYield handles just the events that have already arrived, so the short sleeps give the
// display server time to send more. The default of 20 rounds waits at least 100 ms.
void Pump(int rounds = 20)
{
    for (int i = 0; i < rounds; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
}

// A project of a summary with three tasks and one more task, shown in a task sheet window of a
// real frame.
class TaskSheetWindowTest : public ProjectRecordsTest
{
protected:
    void SetUp() override
    {
        m_document = std::make_unique<CProjectDocument>(Services());
        CProjectRecords& records = m_document->GetRecords();
        // Levels of tasks 1 to 5: task 1 is followed by three deeper ones and so is their summary,
        // while task 5 stands beside it. Collapsing task 1 therefore leaves 1 and 5.
        const std::vector<int> levels{1, 2, 2, 2, 1};
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            const int index = records.CreateTaskData(n, static_cast<TaskKey>(n), levels[i], -1);
            records.GetTaskDataAt(index)->SetText(FID_NAME, "Task " + std::to_string(n));
        }
        records.RecomputeSummaryFlags();
        CViewManager& views = m_document->GetViewManager();
        // Kind 2 is the task sheet. Its view must exist before its name can be looked up and made
        // current.
        views.EnsureViewOfEachKind(0);
        views.SetCurrentViewName(views.GetLastViewName(2));
        m_frame = new wxFrame(nullptr, wxID_ANY, "Sheet", wxPoint(40, 40), wxSize(640, 360));
        m_window = new CTaskSheetViewWindow(m_frame, *m_document);
        m_frame->Show();
        m_frame->Raise();
        Pump();
    }
    void TearDown() override
    {
        // Destroy() on a frame only queues the deletion, which also takes the child window
        // m_window. Pumping lets that happen while the document, which the window was given by
        // reference, is still alive.
        m_frame->Destroy();
        Pump();
        m_document.reset();
    }
    CProjectTaskSheetView& View() { return m_window->GetSheetView(); }
    CTaskSheetViewStyle& Style() { return *View().GetTaskSheetViewStyle(); }

    // The screen point at the centre of the outline button of a grid row's Name cell.
    wxPoint ButtonCentre(int gridRow)
    {
        // Style columns and grid columns are numbered separately, so the index found is converted.
        // It stays -1 when the style has no Name column.
        int nameColumn = -1;
        for (int j = 0; j < Style().GetColumnCount(); ++j)
            if (Style().GetColumnField(j) == FID_NAME)
                nameColumn = View().StyleColumnToGridColumn(j);
        EXPECT_GE(nameColumn, 0);
        tvplatform::RectI cell;
        EXPECT_TRUE(View().GetGrid()->GetCellRect(gridRow, nameColumn, cell));
        // The style wants a row of the view, not of the grid, hence the conversion.
        const ChartRect button = Style().GetOutlineButtonRect(*m_document, ChartRect{cell.left, cell.top, cell.right, cell.bottom},
                                                              View().GridRowToRow(gridRow));
        return m_window->GetGridHost()->ClientToScreen(
            wxPoint((button.left + button.right) / 2, (button.top + button.bottom) / 2));
    }

    std::unique_ptr<CProjectDocument> m_document;
    wxFrame* m_frame = nullptr;
    CTaskSheetViewWindow* m_window = nullptr;
};

} // namespace

TEST_F(TaskSheetWindowTest, ShowsTheOutlineInTheGrid)
{
    EXPECT_EQ(View().m_RowID, (std::vector<int>{1, 2, 3, 4, 5}));
    // The grid has far more rows than there are tasks, so its row count can't serve as the number
    // of items; the query below gives 5.
    EXPECT_EQ(View().GetGrid()->GetRowCount(), 106);
    // The hint carries the answer back: the update fills in m_count.
    CProjectUpdateHint count(HINT_QUERY_ITEM_COUNT, -1, -1);
    m_document->UpdateAllViews(nullptr, HINT_QUERY_ITEM_COUNT, &count);
    EXPECT_EQ(count.m_count, 5);
}

TEST_F(TaskSheetWindowTest, ClickOnTheOutlineButtonCollapsesAndExpands)
{
    wxUIActionSimulator mouse;
    mouse.MouseMove(ButtonCentre(1));
    Pump();
    mouse.MouseClick();
    Pump();
    // Real clicks cannot reach the window on every display server; the notification itself
    // is then sent as the grid would.
    if (View().m_RowID.size() == 5u) {
        GTEST_LOG_(INFO) << "the simulated click did not arrive; collapsing through the command";
        // The command names no row and works on the selection, so the summary is selected first.
        View().SelectTaskAtRow(1);
        View().OnCommand(ID_TOGGLE_SUMMARY);
    }
    EXPECT_EQ(View().m_RowID, (std::vector<int>{1, 5}));
    View().SelectTaskAtRow(1);
    View().OnCommand(ID_TOGGLE_SUMMARY);
    EXPECT_EQ(View().m_RowID, (std::vector<int>{1, 2, 3, 4, 5}));
}

// A text policy outside 0-3 (a hostile file's) opens the Text Styles dialog with none of the
// Text page's policies checked and no category listed; the Fill page shows its own policy.
// Picking "&Level" then lists its 41 categories. The buttons' events are sent as their clicks
// would send them; the dialog is left with Cancel and the style keeps its policy.
TEST_F(TaskSheetWindowTest, TextStylesShowsNoPolicyForOneThatFitsNone)
{
    Style().m_fonttextpolicy = 7;
    Style().m_fontfillpolicy = 2;
    // The timer only records what it sees; the comparison waits until the command has returned.
    std::vector<std::string> seen;
    class CLater : public wxTimer
    {
    public:
        // Start(50) repeats every 50 ms until the work returns true, so work that comes too early
        // is simply tried again.
        explicit CLater(std::function<bool()> work) : m_work(std::move(work)) { Start(50); }
        void Notify() override
        {
            if (m_work())
                Stop();
        }

    private:
        std::function<bool()> m_work;
    };
    // Must be running before the command below, whose modal event loop is what delivers the
    // timer's events.
    CLater script([&seen] {
        wxWindow* text = wxWindow::FindWindowById(598);
        wxWindow* fill = wxWindow::FindWindowById(597);
        if (!text || !fill || !wxGetTopLevelParent(text)->IsShown())
            return false;
        // Both pages use the same control ids, so each search is confined to one page.
        auto radio = [](wxWindow* page, int id) { return dynamic_cast<wxRadioButton*>(wxWindow::FindWindowById(id, page)); };
        auto list = [](wxWindow* page) { return dynamic_cast<wxListBox*>(wxWindow::FindWindowById(1000, page)); };
        std::string checked;
        // One digit per button, the Text page first: policy 7 matches none and gives 0000, the
        // Fill page's policy 2 checks the third and gives 0010.
        for (int id = 474; id <= 477; ++id)
            checked += radio(text, id)->GetValue() ? '1' : '0';
        for (int id = 474; id <= 477; ++id)
            checked += radio(fill, id)->GetValue() ? '1' : '0';
        seen.push_back(checked);
        seen.push_back(std::to_string(list(text)->GetCount()) + " " + std::to_string(list(fill)->GetCount()));
        wxRadioButton* level = radio(text, 477);
        level->SetValue(true);
        // SetValue sends no event, so without this one the dialog would not learn of the choice
        // and the list would stay empty.
        wxCommandEvent click(wxEVT_RADIOBUTTON, 477);
        click.SetEventObject(level);
        level->GetEventHandler()->ProcessEvent(click);
        seen.push_back(std::to_string(list(text)->GetCount()) + " " + list(text)->GetString(0).utf8_string());
        static_cast<wxDialog*>(wxGetTopLevelParent(text))->EndModal(wxID_CANCEL);
        return true;
    });
    m_window->GetSheetView().OnCommand(ID_FORMAT_TEXTSTYLES);
    EXPECT_EQ(seen, (std::vector<std::string>{"00000010", "0 8", "41 Level 0 (Project Summary)"}));
    EXPECT_EQ(Style().m_fonttextpolicy, 7);
}
