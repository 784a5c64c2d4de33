// In-place editing of chart boxes in the real frame under Xvfb: the WBS chart's and the network
// chart's boxes of the imported sample plan and of the same plan saved as a .tvs, opened by a
// click, a pause and a second click, by F2, by Enter and by typing, with real input events; the
// editor is a text field on the screen over the box, and what is typed reaches the task.
#include "FrameDocumentFixture.h"

#include "chartviews/ProjectWBSView.h"
#include "chartviews/ui/ChartToolTipPopup.h"
#include "chartviews/ui/WBSViewWindow.h"
#include "frame/QuenmarkApp.h"
#include "frame/RibbonLayout.h"
#include "grid/MyGridCtrl.h"
#include "network/NetworkGroupButtons.h"
#include "network/ProjectNetworkView.h"
#include "network/ui/NetworkViewWindow.h"
#include "platform/InPlaceEditors.h"
#include "platform/SystemMetrics.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "tasksheet/ui/TaskSheetViewWindow.h"
#include "viewstyles/NetworkViewStyle.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

using framegui::MainFrame;
using framegui::Pump;

// How an editor is asked for.
enum class Gesture { SecondClick, F2, Enter, Typing };

const char* GestureName(Gesture gesture)
{
    switch (gesture) {
    case Gesture::SecondClick: return "click, pause, click";
    case Gesture::F2: return "F2";
    case Gesture::Enter: return "Enter";
    case Gesture::Typing: return "typing";
    }
    return "";
}

struct SEditCase
{
    bool saved;
    Gesture gesture;
};
const SEditCase kEditCases[] = {
    {false, Gesture::SecondClick}, {false, Gesture::F2}, {false, Gesture::Enter}, {false, Gesture::Typing},
    {true, Gesture::SecondClick},  {true, Gesture::F2},  {true, Gesture::Enter},  {true, Gesture::Typing},
};

class ViewEditingFrameTest : public framegui::FrameDocumentTest
{
protected:
    void TearDown() override
    {
        wxUIActionSimulator keys;
        if (EditorField())
            keys.Char(WXK_ESCAPE);
        Pump();
        framegui::FrameDocumentTest::TearDown();
    }
    static bool HasSample() { return !tvtest::CorpusDir().empty() && fs::exists(SamplePath()); }
    // The sample as it was imported, or saved as a .tvs and opened again.
    bool OpenSampleAs(bool saved)
    {
        if (!Open(SamplePath()))
            return false;
        if (!saved)
            return true;
        const fs::path copy = m_temp / "sample.tvs";
        EXPECT_TRUE(Doc().OnSaveDocument(copy.string()));
        return Open(copy);
    }
    void ShowWBSChart()
    {
        if (!Child()->GetWBSView())
            SwitchBySelector(ID_STATUS_WBS, [this] { return Child()->GetWBSView() != nullptr; });
    }
    void ShowNetworkChart()
    {
        SwitchBySelector(ID_STATUS_ND, [this] {
            return Child()->GetNetworkView() != nullptr && !Child()->GetNetworkView()->View().IsKanban();
        });
    }
    // The text field that has the focus, when it is an in-place editor on the screen.
    wxTextCtrl* EditorField()
    {
        auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
        return field && field->IsShownOnScreen() ? field : nullptr;
    }

    // A real key at the focused window; a key event at the host when it does not arrive.
    void Key(tvplatform::ChartHostWindow& host, int key, const std::function<bool()>& arrived)
    {
        wxUIActionSimulator keys;
        keys.Char(key);
        Pump(20);
        if (arrived())
            return;
        GTEST_LOG_(INFO) << "the simulated key did not reach the chart; sending it";
        const bool character = key >= ' ' && key < 127;
        wxKeyEvent event(character ? wxEVT_CHAR : wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        event.m_uniChar = static_cast<wxChar>(character ? key : WXK_NONE);
        event.SetEventObject(&host);
        host.GetEventHandler()->ProcessEvent(event);
        Pump();
    }
    // Asks for the editor on the current box (whose centre is given) by a gesture.
    void AskForEditor(tvplatform::ChartHostWindow& host, const CZEZadoView& view, wxPoint centre, Gesture gesture)
    {
        const auto open = [&view] { return view.IsEditing(); };
        switch (gesture) {
        case Gesture::SecondClick:
            // Past the double-click time, so that the second click is one of its own; the
            // editor opens once the double-click time has passed after it.
            wxMilliSleep(tvplatform::DoubleClickTime() + 100);
            Pump();
            framegui::ClickWindow(host, centre, [] { return true; });
            for (int i = 0; i < 40 && !open(); ++i)
                Pump(5);
            break;
        case Gesture::F2: Key(host, WXK_F2, open); break;
        case Gesture::Enter: Key(host, WXK_RETURN, open); break;
        case Gesture::Typing: Key(host, 'z', open); break;
        }
    }
    // The editor of a gesture: open, focused, on the screen over the box, with the cell's
    // text or the typed character.
    void ExpectEditorOver(const CZEZadoView& view, tvplatform::ChartHostWindow& host, const ChartRect& box,
                          const std::string& text)
    {
        ASSERT_TRUE(view.IsEditing()) << "no editor opened";
        EXPECT_TRUE(TheApp()->InPlaceEditors().IsEditor(view.EditContext().editor));
        wxTextCtrl* field = EditorField();
        ASSERT_NE(field, nullptr) << "the editor has no text field with the focus on the screen";
        EXPECT_EQ(field->GetValue().utf8_string(), text);
        const wxRect onScreen = field->GetScreenRect();
        const wxRect boxOnScreen(host.ClientToScreen(wxPoint(box.left, box.top)),
                                 wxSize(box.right - box.left, box.bottom - box.top));
        EXPECT_TRUE(onScreen.Intersects(boxOnScreen)) << "the editor is not over the box";
    }

    // Opens the sample (saved as a .tvs or not), shows the WBS or the network chart, clicks the
    // named box and asks for its editor by the case's gesture: the editor shows the box's text
    // (Escape closes it) or the typed character, and what is typed becomes the task's name (Undo
    // gives the old one back).
    void EditBoxByGesture(const SEditCase& c, bool network, const char* name);

    tvtest::TempDir m_temp;
};

void ViewEditingFrameTest::EditBoxByGesture(const SEditCase& c, bool network, const char* name)
{
    SCOPED_TRACE(std::string(network ? "network chart, " : "WBS chart, ") + (c.saved ? "saved .tvs, " : "imported, ") +
                 GestureName(c.gesture));
    ASSERT_TRUE(OpenSampleAs(c.saved));
    if (network)
        ShowNetworkChart();
    else
        ShowWBSChart();
    tvplatform::ChartHostWindow* host = network ? static_cast<tvplatform::ChartHostWindow*>(Child()->GetNetworkView())
                                                : Child()->GetWBSView();
    ASSERT_NE(host, nullptr);
    CZEZadoView& view = network ? static_cast<CZEZadoView&>(Child()->GetNetworkView()->View()) : Child()->GetWBSView()->View();
    const int row = RowNamed(name);
    ASSERT_GE(row, 0);
    const ChartItemHandle item = view.ItemOfRow(row);
    ChartRect box;
    ASSERT_TRUE(view.Chart().GetItemRect(-5, item, box));
    const wxPoint centre((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    framegui::ClickWindow(*host, centre, [&] { return view.GetCurrentItem() == item; });
    ASSERT_EQ(view.GetCurrentItem(), item) << "the click did not select the box";
    ASSERT_GE(view.GetCurrentCell(), 0);
    EXPECT_FALSE(view.IsEditing());

    AskForEditor(*host, view, centre, c.gesture);
    ExpectEditorOver(view, *host, box, c.gesture == Gesture::Typing ? "z" : name);
    if (c.gesture != Gesture::Typing) {
        Key(*host, WXK_ESCAPE, [&] { return !view.IsEditing(); });
        EXPECT_FALSE(view.IsEditing());
        EXPECT_EQ(Records().GetRowFieldText(row, FID_NAME, 0), name);
        return;
    }
    wxUIActionSimulator keys;
    keys.Text("ed");
    keys.Char(WXK_RETURN);
    Pump(20);
    EXPECT_FALSE(view.IsEditing());
    EXPECT_EQ(Records().GetRowFieldText(row, FID_NAME, 0), "zed");
    EXPECT_TRUE(MainFrame().Execute(ID_EDIT_UNDO));
    Pump();
    EXPECT_EQ(Records().GetRowFieldText(RowNamed(name), FID_NAME, 0), name);
}

} // namespace

// Before, no editor ever opened in the program: the toolkit's editors were never installed,
// so every request for one was answered with none.
TEST_F(ViewEditingFrameTest, TheWBSChartsBoxesOpenTheirEditorByEveryGesture)
{
    if (!HasSample())
        GTEST_SKIP() << "the corpus folder is absent: no imported plan to edit";
    for (const SEditCase& c : kEditCases)
        EditBoxByGesture(c, false, "Second Task");
}

// Before, a click on a network chart's box went past the view (nothing became current) and
// neither F2 nor a typed character reached it, so no box could be edited there.
TEST_F(ViewEditingFrameTest, TheNetworkChartsBoxesOpenTheirEditorByEveryGesture)
{
    if (!HasSample())
        GTEST_SKIP() << "the corpus folder is absent: no imported plan to edit";
    for (const SEditCase& c : kEditCases)
        if (c.gesture != Gesture::Enter) // Enter on a network chart's box opens the task information
            EditBoxByGesture(c, true, "Related Task 1a");
}

// A lane of the network chart is edited on its header: a click on the header makes the lane's
// task current, F2 opens the editor on its name over the header.
TEST_F(ViewEditingFrameTest, ALaneHeaderOfTheNetworkChartEditsItsTasksName)
{
    if (!HasSample())
        GTEST_SKIP() << "the corpus folder is absent: no imported plan to edit";
    ASSERT_TRUE(OpenSampleAs(false));
    ShowNetworkChart();
    ASSERT_NE(Child()->GetNetworkView(), nullptr);
    CNetworkViewWindow& host = *Child()->GetNetworkView();
    CProjectNetworkView& view = host.View();
    const CNetworkViewStyle& style = *view.GetNetworkStyle();
    const int row = RowNamed("Recurring Task");
    ASSERT_GE(row, 0);
    int lane = -1;
    for (std::size_t i = 0; i < style.m_groups.size(); ++i)
        if (style.m_groups[i]->id == static_cast<int>(Records().GetRowTaskKey(row)))
            lane = static_cast<int>(i);
    ASSERT_GE(lane, 0);
    ChartRect header;
    ASSERT_TRUE(GroupButtonRect(header, lane, style, view.Chart(), false));
    const ChartItemHandle item = view.ItemOfRow(row);
    // Right of the header's text, away from its button.
    framegui::ClickWindow(host, wxPoint(header.left + 400, (header.top + header.bottom) / 2),
                          [&] { return view.GetCurrentItem() == item; });
    ASSERT_EQ(view.GetCurrentItem(), item);
    Key(host, WXK_F2, [&] { return view.IsEditing(); });
    ExpectEditorOver(view, host, header, "Recurring Task");
    Key(host, WXK_ESCAPE, [&] { return !view.IsEditing(); });
    EXPECT_FALSE(view.IsEditing());
}

// The program lends its own editors, clipboard, tooltip pop-ups and list of open documents to the
// views of every document: a view given none would open no editor, copy nothing, show its tips
// nowhere and free the copied formats of its own document only.
TEST_F(ViewEditingFrameTest, TheViewsAreLentTheProgramsEditorsClipboardAndOpenDocuments)
{
    CquenmarkApp& app = *TheApp();
    ShowWBSChart();
    ASSERT_NE(Child()->GetWBSView(), nullptr);
    CWBSViewWindow& wbs = *Child()->GetWBSView();
    EXPECT_EQ(&wbs.Editors(), &app.InPlaceEditors());
    EXPECT_EQ(&wbs.Clipboard(), &app.Clipboard());
    EXPECT_EQ(wbs.OpenProjectDocuments(Doc()), app.Documents());
    EXPECT_NE(dynamic_cast<ChartToolTipPopup*>(&wbs.View().ToolTip().Window()), nullptr);

    ShowNetworkChart();
    ASSERT_NE(Child()->GetNetworkView(), nullptr);
    EXPECT_EQ(&Child()->GetNetworkView()->Editors(), &app.InPlaceEditors());
    EXPECT_NE(dynamic_cast<ChartToolTipPopup*>(&Child()->GetNetworkView()->View().ToolTip().Window()), nullptr);

    SwitchBySelector(ID_STATUS_SHEET, [this] { return Child()->GetSheetView() != nullptr; });
    ASSERT_NE(Child()->GetSheetView(), nullptr);
    EXPECT_EQ(&Child()->GetSheetView()->GetSheetView().GetGrid()->InPlaceEditors(), &app.InPlaceEditors());
}

// The tooltip setting changes in the Options while views are open: each view asks the program's
// setting as it is, never a copy taken when the view was made.
TEST_F(ViewEditingFrameTest, TheViewsAskTheProgramsTooltipSettingAsItIsNow)
{
    CquenmarkApp& app = *TheApp();
    const int saved = app.State().m_tooltips;
    ShowWBSChart();
    ASSERT_NE(Child()->GetWBSView(), nullptr);
    CWBSViewWindow& wbs = *Child()->GetWBSView();
    for (const int setting : {0, 1, 0}) {
        app.State().m_tooltips = setting;
        EXPECT_EQ(wbs.TooltipsEnabled(), setting != 0) << setting;
    }
    ShowNetworkChart();
    ASSERT_NE(Child()->GetNetworkView(), nullptr);
    EXPECT_FALSE(Child()->GetNetworkView()->TooltipsEnabled());
    app.State().m_tooltips = saved;
}
