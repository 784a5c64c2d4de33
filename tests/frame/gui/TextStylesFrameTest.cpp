// The task sheet's text-style dialogs in the real frame under Xvfb, each opened from its
// command, its menu or its service: Text Styles (32950) on the task sheet, Swim Lane Columns
// (33189) and the lane header's menu with Swim Lane Column Format on the swim-lane chart, and
// Legend Fields. Each shows the controls of its dialog by their ids and, closed with Cancel,
// leaves the history as it was.
#include "SheetFrameFixture.h"

#include "document/ActionManager.h"
#include "support/PopupMenuWatch.h"
#include "viewstyles/BorderTitlesDlg.h"
#include "viewstyles/ViewManager.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using framegui::Pump;

enum : int {
    kTextStylesTextPageId = 598,
    kTextStylesFillPageId = 597,
    kSwimLaneColumnsId = 393,
    kSwimLaneColumnFormatId = 1154,
    kLegendFieldsId = 519,
    kLegendGridId = 511,
};

// What a dialog showed while it was open: the ids asked for that no shown window carried, and
// whatever else the check noted.
struct SDialogSeen
{
    bool opened = false;
    std::vector<int> missing;
    std::vector<std::string> notes;
};

// The ids that no window below `parent` carries (hidden ones count when `shownOnly` is off).
std::vector<int> MissingIds(wxWindow* parent, const std::vector<int>& ids, bool shownOnly = true)
{
    std::vector<int> missing;
    for (const int id : ids) {
        wxWindow* window = wxWindow::FindWindowById(id, parent);
        if (!window || (shownOnly && !window->IsShown()))
            missing.push_back(id);
    }
    return missing;
}

// Waits for the dialog that `find` finds to show, runs the check on it, then closes it by a
// real click on its Cancel button, or by the button's event when the click has not arrived a
// second later. A timer drives it, so it runs inside the modal loops the test starts (also
// those that start while events are pumped). Gives up after ten seconds.
class CDialogCanceller : public wxTimer
{
public:
    CDialogCanceller(std::function<wxWindow*()> find, std::function<void(wxWindow&)> check, SDialogSeen& seen)
        : m_find(std::move(find)), m_check(std::move(check)), m_seen(seen)
    {
        Start(50);
    }
    ~CDialogCanceller() override { Stop(); }

    void Notify() override
    {
        ++m_ticks;
        wxWindow* dialog = m_find();
        const bool shown = dialog && dialog->IsShown();
        if (!m_clicked) {
            if (!shown) {
                if (m_ticks > 200)
                    Stop();
                return;
            }
            m_seen.opened = true;
            m_check(*dialog);
            wxWindow* cancel = wxWindow::FindWindowById(wxID_CANCEL, dialog);
            if (!cancel) {
                m_seen.notes.push_back("no Cancel button");
                static_cast<wxDialog*>(dialog)->EndModal(wxID_CANCEL);
                Stop();
                return;
            }
            const wxRect rect = cancel->GetScreenRect();
            wxUIActionSimulator mouse;
            mouse.MouseMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
            mouse.MouseClick();
            m_clicked = m_ticks;
            return;
        }
        if (!shown) {
            Stop();
            return;
        }
        if (m_ticks - m_clicked == 20) {
            GTEST_LOG_(INFO) << "the simulated click did not reach Cancel; posting it";
            wxWindow* cancel = wxWindow::FindWindowById(wxID_CANCEL, dialog);
            wxCommandEvent event(wxEVT_BUTTON, wxID_CANCEL);
            event.SetEventObject(cancel);
            cancel->GetEventHandler()->ProcessEvent(event);
        }
    }

private:
    std::function<wxWindow*()> m_find;
    std::function<void(wxWindow&)> m_check;
    SDialogSeen& m_seen;
    int m_ticks = 0;
    int m_clicked = 0; // the tick of the click on Cancel
};

wxWindow* TopLevelOf(int id)
{
    wxWindow* window = wxWindow::FindWindowById(id);
    return window ? wxGetTopLevelParent(window) : nullptr;
}

class TextStylesFrameTest : public framegui::SheetFrameTest
{
protected:
    int HistoryCount() { return Doc().GetActionManager().GetCount(); }
    // The sample plan in the sheet, then the document's swim-lane view made current (the status
    // bar offers no selector for it; the sample holds no such view, so one is made).
    bool OpenSampleInSwimLanes()
    {
        if (!OpenSampleInSheet())
            return false;
        CViewManager& views = Doc().GetViewManager();
        views.EnsureViewOfEachKind(0);
        Doc().SwitchToView(views.GetViewStyle(views.GetLastViewName(4), 0), 1);
        Pump(20);
        const CTaskSheetViewStyle* style = Child()->GetSheetView() ? Sheet().GetTaskSheetViewStyle() : nullptr;
        EXPECT_TRUE(style && style->m_swimlanechart);
        return true;
    }
    // The screen point in the middle of the first lane column's cell of the first task row.
    wxPoint LaneCellPoint(int& level)
    {
        level = Sheet().m_nMinLevel;
        const int column = Sheet().LevelToHeaderColumn(level);
        EXPECT_GE(column, 0);
        tvplatform::RectI cell;
        EXPECT_TRUE(Grid().GetCellRect(1, column, cell));
        return Host().ClientToScreen(wxPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    }
    // A real right click at a screen point; the grid host's release when it does not arrive.
    void RightClick(wxPoint at, const std::function<bool()>& arrived)
    {
        framegui::MainFrame().Raise();
        Pump();
        wxUIActionSimulator mouse;
        mouse.MouseMove(at);
        Pump();
        mouse.MouseClick(wxMOUSE_BTN_RIGHT);
        Pump(40);
        if (arrived())
            return;
        GTEST_LOG_(INFO) << "the simulated right click did not reach the sheet; posting its release";
        for (wxEventType type : {wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP}) {
            wxMouseEvent event(type);
            event.SetPosition(Host().ScreenToClient(at));
            event.SetEventObject(&Host());
            Host().GetEventHandler()->ProcessEvent(event);
        }
        Pump(40);
    }
};

} // namespace

// Text Styles from the ribbon's Text button on the task sheet: the Text page (598) and the
// Fill page (597) with their controls; Cancel records nothing.
TEST_F(TextStylesFrameTest, TextStylesShowsBothPagesAndCancelRecordsNothing)
{
    if (!OpenSampleInSheet())
        GTEST_SKIP() << "the corpus folder is absent: no imported plan to show";
    const int before = HistoryCount();
    SDialogSeen seen;
    CDialogCanceller canceller([] { return TopLevelOf(kTextStylesTextPageId); },
                    [&seen](wxWindow& dialog) {
                        seen.notes.push_back(dialog.GetLabel().utf8_string());
                        wxWindow* text = wxWindow::FindWindowById(kTextStylesTextPageId, &dialog);
                        wxWindow* fill = wxWindow::FindWindowById(kTextStylesFillPageId, &dialog);
                        seen.missing = MissingIds(text, {474, 475, 476, 477, 1000, 487, 454, 455, 456, 457, 458, 1001});
                        for (const int id : MissingIds(fill, {474, 475, 476, 477, 1000, 487, 1003}, false))
                            seen.missing.push_back(id);
                        for (const int id : MissingIds(&dialog, {wxID_OK, wxID_CANCEL, wxID_HELP}))
                            seen.missing.push_back(id);
                        auto* legend = wxWindow::FindWindowById(413, text);
                        if (!legend || legend->IsShown())
                            seen.notes.push_back("Remove from Legend is not there hidden");
                        auto* critical = dynamic_cast<wxRadioButton*>(wxWindow::FindWindowById(474, text));
                        if (!critical || !critical->GetValue())
                            seen.notes.push_back("the critical path policy is not checked");
                    },
                    seen);
    framegui::ClickRibbonButton(*framegui::MainFrame().GetRibbon(), ID_FORMAT_TEXTSTYLES,
                                [&seen] { return seen.opened; });
    Pump();
    ASSERT_TRUE(seen.opened) << "no Text Styles dialog";
    EXPECT_EQ(seen.missing, std::vector<int>{});
    EXPECT_EQ(seen.notes, std::vector<std::string>{"Text Styles"});
    EXPECT_EQ(HistoryCount(), before);
}

// Swim Lane Columns from the Format tab on the swim-lane chart (393), then the lane header's
// right-click menu: its three entries, "Format..." opening Swim Lane Column Format (1154), and
// "Show Project Summary" hiding the project summary row. The cancelled dialogs record nothing.
TEST_F(TextStylesFrameTest, TheSwimLaneDialogsAndTheLaneHeaderMenu)
{
    if (!OpenSampleInSwimLanes())
        GTEST_SKIP() << "the corpus folder is absent: no imported plan to show";
    const int before = HistoryCount();
    SDialogSeen columns;
    CDialogCanceller canceller([] { return wxWindow::FindWindowById(kSwimLaneColumnsId); },
                    [&columns](wxWindow& dialog) {
                        columns.missing = MissingIds(&dialog, {454, 455, 456, 457, 458, 452, 411, 1000, 1004, 1001,
                                                               1002, 1003, wxID_OK, wxID_CANCEL});
                        columns.notes.push_back(dialog.GetLabel().utf8_string());
                    },
                    columns);
    framegui::ClickRibbonButton(*framegui::MainFrame().GetRibbon(), ID_FORMAT_SWIMLANES,
                                [&columns] { return columns.opened; });
    Pump();
    ASSERT_TRUE(columns.opened) << "no Swim Lane Columns dialog";
    EXPECT_EQ(columns.missing, std::vector<int>{});
    EXPECT_EQ(columns.notes, std::vector<std::string>{"Swim Lane Columns"});
    EXPECT_EQ(HistoryCount(), before);

    int level = -1;
    const wxPoint lane = LaneCellPoint(level);
    SDialogSeen format;
    CDialogCanceller formatCanceller([] { return wxWindow::FindWindowById(kSwimLaneColumnFormatId); },
                    [&format](wxWindow& dialog) {
                        format.missing = MissingIds(&dialog, {454, 455, 456, 457, 458, 452, 1001, 1002, 1003, wxID_OK,
                                                              wxID_CANCEL});
                        format.notes.push_back(dialog.GetLabel().utf8_string());
                        for (const int id : {1000, 1004, 411})
                            if (wxWindow::FindWindowById(id, &dialog))
                                format.notes.push_back("has " + std::to_string(id));
                    },
                    format);
    {
        tvtest::PopupMenuWatch menu(*Child()->GetSheetView(), "Format...");
        RightClick(lane, [&] { return menu.Opened(); });
        Pump(40);
        ASSERT_TRUE(menu.Opened()) << "no lane header menu";
        EXPECT_EQ(menu.Items(), (std::vector<std::pair<std::string, bool>>{
                                    {"Format...", true}, {"Configure...", false}, {"Show Project Summary", true}}));
    }
    ASSERT_TRUE(format.opened) << "Format... opened no Swim Lane Column Format dialog";
    EXPECT_EQ(format.missing, std::vector<int>{});
    EXPECT_EQ(format.notes, std::vector<std::string>{"Swim Lane Column Format"});
    EXPECT_EQ(HistoryCount(), before);

    const CTaskSheetViewStyle& style = *Sheet().GetTaskSheetViewStyle();
    const bool shown = style.GetShowProjectSummary();
    {
        tvtest::PopupMenuWatch menu(*Child()->GetSheetView(), "Show Project Summary");
        RightClick(LaneCellPoint(level), [&] { return menu.Opened(); });
        Pump(40);
        ASSERT_TRUE(menu.Opened());
    }
    EXPECT_EQ(style.GetShowProjectSummary(), !shown);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(HistoryCount(), before) << "showing the row is no step";
}

// Legend Fields through the user interface's services: the grid (511) of the 78 categories
// under "Name" and "Title" and the buttons 1001-1003; Cancel keeps the project's titles and
// records nothing. No command opens the dialog.
TEST_F(TextStylesFrameTest, LegendFieldsShowsTheCategoriesAndCancelKeepsTheTitles)
{
    if (!OpenSampleInSheet())
        GTEST_SKIP() << "the corpus folder is absent: no imported plan to show";
    Records().SetStyleCategoryAlias(0, "Urgent");
    const int before = HistoryCount();
    SDialogSeen seen;
    CDialogCanceller canceller([] { return wxWindow::FindWindowById(kLegendFieldsId); },
                    [&seen](wxWindow& dialog) {
                        seen.missing = MissingIds(&dialog, {kLegendGridId, 1001, 1002, 1003, wxID_OK, wxID_CANCEL,
                                                            wxID_HELP});
                        seen.notes.push_back(dialog.GetLabel().utf8_string());
                        auto* grid = dynamic_cast<wxGrid*>(wxWindow::FindWindowById(kLegendGridId, &dialog));
                        wxWindow* clear = wxWindow::FindWindowById(1002, &dialog);
                        if (!grid || !clear)
                            return;
                        seen.notes.push_back(std::to_string(grid->GetNumberRows()) + " rows");
                        seen.notes.push_back(grid->GetColLabelValue(0).utf8_string() + "/" +
                                             grid->GetColLabelValue(1).utf8_string());
                        seen.notes.push_back(grid->GetCellValue(0, 0).utf8_string() + ": " +
                                             grid->GetCellValue(0, 1).utf8_string());
                        // Clear All (its button's event), then Cancel: nothing reaches the project.
                        wxCommandEvent event(wxEVT_BUTTON, 1002);
                        event.SetEventObject(clear);
                        clear->GetEventHandler()->ProcessEvent(event);
                        seen.notes.push_back("after Clear All: " + grid->GetCellValue(0, 1).utf8_string());
                    },
                    seen);
    EXPECT_FALSE(EditLegendTitles(Records(), Doc().Services().Ui()));
    ASSERT_TRUE(seen.opened) << "no Legend Fields dialog";
    EXPECT_EQ(seen.missing, std::vector<int>{});
    EXPECT_EQ(seen.notes, (std::vector<std::string>{"Legend Fields", "78 rows", "Name/Title", "Critical Task: Urgent",
                                                    "after Clear All: "}));
    EXPECT_EQ(Records().GetStyleCategoryTitle(0), "Urgent");
    EXPECT_EQ(HistoryCount(), before);
}
