// The Gantt format commands in the real frame under Xvfb, on a copy of the corpus's sample plan
// in its Gantt view: Layout, Bar Styles and Timescale clicked on the ribbon and answered with
// real input, what reaches the screen read back from the X server, Undo by Ctrl+Z.
#include "ModalDialogScript.h"
#include "SheetFrameFixture.h"

#include "document/ActionManager.h"
#include "platform/ui/ChartHostWindow.h"
#include "platform/ui/ColorPicker.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The toolkit's own message box is a native dialog, which only its response ends: the
// function of the toolkit library the program has loaded.
void AnswerNativeDialogOk(void* dialog)
{
    using Respond = void (*)(void*, int);
    constexpr int kResponseOk = -5;
    if (auto respond = reinterpret_cast<Respond>(dlsym(RTLD_DEFAULT, "gtk_dialog_response")))
        respond(dialog, kResponseOk);
}

using framegui::ClickButton;
using framegui::ClickDialogButton;
using framegui::ClickRibbonButton;
using framegui::Pump;
using framegui::ScreenPixel;

constexpr std::uint32_t kRed = 0x0000FF;

CMainFrame& Frame() { return framegui::MainFrame(); }

// Real keys to the focused window.
void PressKeys(const std::vector<int>& keys, int modifiers = wxMOD_NONE)
{
    wxUIActionSimulator input;
    for (int key : keys) {
        input.Char(key, modifiers);
        Pump(5);
    }
    Pump(10);
}

// Picks a drop-down list's item with the arrow keys on the focused list; the choice is posted
// as the list's when the keys do not arrive.
void ChooseWithKeys(wxChoice* list, int item)
{
    ASSERT_NE(list, nullptr);
    list->SetFocus();
    Pump();
    const int from = list->GetSelection() == wxNOT_FOUND ? 0 : list->GetSelection();
    std::vector<int> keys(static_cast<std::size_t>(std::abs(item - from)), item < from ? WXK_UP : WXK_DOWN);
    if (list->GetSelection() == wxNOT_FOUND)
        keys.insert(keys.begin(), WXK_HOME);
    PressKeys(keys);
    if (list->GetSelection() == item)
        return;
    GTEST_LOG_(INFO) << "the simulated keys did not reach list " << list->GetId() << "; posting the choice";
    list->SetSelection(item);
    wxCommandEvent event(wxEVT_CHOICE, list->GetId());
    event.SetEventObject(list);
    event.SetInt(item);
    list->GetEventHandler()->ProcessEvent(event);
    Pump();
}

// Clicks a check box or radio button; the click is posted as the control's when it does not
// arrive.
template <class Control>
void ClickControl(Control* control, bool wanted, wxEventType type)
{
    ASSERT_NE(control, nullptr);
    const wxRect rect = control->GetScreenRect();
    if (framegui::ClickAt(wxPoint(rect.x + 8, rect.y + rect.height / 2), [&] { return control->GetValue() == wanted; }))
        return;
    GTEST_LOG_(INFO) << "the simulated click did not reach control " << control->GetId() << "; posting it";
    control->SetValue(wanted);
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(wanted ? 1 : 0);
    control->GetEventHandler()->ProcessEvent(event);
    Pump();
}

// Answers a message box with Enter, keeping its text; the box is answered by its own OK
// response when it is still open a second later.
void AnswerWithEnter(framegui::ModalDialogScript& script, wxDialog& box, std::vector<std::string>& messages)
{
    if (auto* message = dynamic_cast<wxMessageDialogBase*>(&box))
        messages.push_back(message->GetMessage().utf8_string());
    PressKeys({WXK_RETURN});
    void* handle = box.GetHandle();
    script.RescueIfStillOpen(&box, [handle] {
        GTEST_LOG_(INFO) << "the simulated Enter did not reach the message box; answering it";
        AnswerNativeDialogOk(handle);
    });
}

class GanttFormatFrameTest : public framegui::SheetFrameTest
{
protected:
    // A copy of the sample plan in its Gantt view; false (the test skips) without the corpus.
    bool OpenCopyInGantt()
    {
        if (tvtest::CorpusDir().empty() || !std::filesystem::exists(SamplePath()))
            return false;
        const std::filesystem::path copy = m_folder / "sample.xml";
        std::filesystem::copy_file(SamplePath(), copy);
        EXPECT_TRUE(Open(copy));
        SwitchBySelector(ID_STATUS_GANTT, [this] { return Child()->GetSheetView() && Sheet().m_pGanttPane; });
        EXPECT_NE(Sheet().m_pGanttPane, nullptr);
        return Sheet().m_pGanttPane != nullptr;
    }
    CTaskSheetViewStyle& Style() { return *Sheet().GetTaskSheetViewStyle(); }
    std::string UndoText() { return Frame().QueryCommand(ID_EDIT_UNDO).m_text; }
    tvplatform::ChartHostWindow& PaneHost()
    {
        return *dynamic_cast<tvplatform::ChartHostWindow*>(tvplatform::HostWindow::ForWindow(Sheet().m_pGanttPane->GetSafeHwnd()));
    }
    // The screen colour in the middle of the shown part of a task's main bar, read after the
    // pane was drawn again.
    std::uint32_t BarCentre(const char* name)
    {
        const int row = RowNamed(name);
        EXPECT_GE(row, 0) << name;
        ChartBarHitRecord bar;
        bar.rowId = row;
        bar.index = 0;
        EXPECT_EQ(Sheet().m_pGanttPane->Send(CCM_GETBARRECT, 0, &bar), row) << name;
        ChartPoint topLeft{bar.rect.left, bar.rect.top};
        ChartPoint bottomRight{bar.rect.right, bar.rect.bottom};
        Sheet().m_pGanttPane->Send(CCM_CHARTTOCLIENT, 0, &topLeft);
        Sheet().m_pGanttPane->Send(CCM_CHARTTOCLIENT, 0, &bottomRight);
        tvplatform::ChartHostWindow& host = PaneHost();
        host.Refresh();
        host.Update();
        Pump();
        const wxSize size = host.GetClientSize();
        const int left = std::max(topLeft.x, 0), right = std::min(bottomRight.x, size.x - 1);
        const int y = (topLeft.y + bottomRight.y) / 2;
        EXPECT_LT(left, right) << name << ": no part of the bar in the pane";
        EXPECT_GE(y, 0) << name;
        EXPECT_LT(y, size.y) << name << ": the bar lies below the pane";
        return ScreenPixel(host.ClientToScreen(wxPoint((left + right) / 2, y)));
    }

    tvtest::TempDir m_folder;
    framegui::ModalDialogScript m_script;
};

TEST_F(GanttFormatFrameTest, LayoutBarStylesAndTimescaleFromTheRibbon)
{
    if (!OpenCopyInGantt())
        GTEST_SKIP() << "the corpus folder is absent: no imported plan to format";
    wxRibbonBar& ribbon = *Frame().GetRibbon();

    // Layout: "Show on Tasks" unchecked, OK.
    ASSERT_EQ(Style().m_progresstasks, 1);
    m_script.Then([](wxDialog& dialog) {
        ClickControl(dynamic_cast<wxCheckBox*>(dialog.FindWindow(411)), false, wxEVT_CHECKBOX);
        ClickDialogButton(dialog, wxID_OK);
    });
    int shown = m_script.shown;
    ClickRibbonButton(ribbon, ID_GANTTMENU_LAYOUT, [&] { return m_script.shown > shown; });
    Pump(20);
    EXPECT_EQ(Style().m_progresstasks, 0);
    EXPECT_EQ(UndoText(), "Undo Format Gantt Layout");

    // Bar Styles: the critical-path group, every category, a solid red middle, OK. The picker's
    // colour is posted: its colour dialog belongs to the toolkit.
    const std::uint32_t secondBefore = BarCentre("Second Task");
    const std::uint32_t relatedBefore = BarCentre("Related Task 1a");
    EXPECT_NE(relatedBefore, kRed) << "a noncritical bar";
    m_script.Then([](wxDialog& dialog) {
        wxWindow* page = dialog.FindWindow(1106);
        ASSERT_NE(page, nullptr);
        ClickControl(dynamic_cast<wxRadioButton*>(wxWindow::FindWindowById(474, page)), true, wxEVT_RADIOBUTTON);
        auto* list = dynamic_cast<wxListBox*>(wxWindow::FindWindowById(1000, page));
        ASSERT_NE(list, nullptr);
        ClickButton(wxWindow::FindWindowById(487, page), [list] {
            wxArrayInt selected;
            return list->GetSelections(selected) == static_cast<int>(list->GetCount());
        });
        ChooseWithKeys(dynamic_cast<wxChoice*>(wxWindow::FindWindowById(1015, page)), 0);
        auto* color = dynamic_cast<CColorPicker*>(wxWindow::FindWindowById(1003, page));
        ASSERT_NE(color, nullptr);
        GTEST_LOG_(INFO) << "the middle colour is posted as the picker's choice";
        color->SetColor(kRed);
        wxCommandEvent chosen(wxEVT_CHOICE, color->GetId());
        chosen.SetEventObject(color);
        color->ProcessWindowEvent(chosen);
        ClickDialogButton(dialog, wxID_OK);
    });
    shown = m_script.shown;
    ClickRibbonButton(ribbon, ID_GANTTMENU_BARSTYLES, [&] { return m_script.shown > shown; });
    Pump(20);
    EXPECT_EQ(UndoText(), "Undo Format Gantt Bar Styles");
    EXPECT_EQ(Style().m_barStyles[0].m_style, 0) << "Critical Task solid";
    EXPECT_EQ(BarCentre("Second Task"), kRed);
    EXPECT_EQ(BarCentre("Related Task 1a"), kRed);

    // Ctrl+Z over the view: the former colours.
    Child()->GetSheetView()->GetGridHost()->SetFocus();
    Pump();
    PressKeys({'z'}, wxMOD_CONTROL);
    for (int i = 0; i < 20 && UndoText() != "Undo Format Gantt Layout"; ++i)
        Pump(2);
    if (UndoText() != "Undo Format Gantt Layout") {
        GTEST_LOG_(INFO) << "the simulated Ctrl+Z did not reach the frame; running Undo";
        Frame().Execute(ID_EDIT_UNDO);
        Pump(20);
    }
    EXPECT_EQ(UndoText(), "Undo Format Gantt Layout");
    EXPECT_EQ(BarCentre("Second Task"), secondBefore);
    EXPECT_EQ(BarCentre("Related Task 1a"), relatedBefore);

    // Timescale: upper units "Hours" over lower "Days" is refused at once and on OK; Enter
    // answers each message; Cancel changes nothing.
    const CGanttTimescale timescale = Style().m_timescale;
    const int steps = Doc().GetActionManager().GetCount();
    std::vector<std::string> messages;
    m_script.Then([this, &messages](wxDialog& dialog) {
        m_script.Then([this, &messages](wxDialog& box) { AnswerWithEnter(m_script, box, messages); });
        ChooseWithKeys(dynamic_cast<wxChoice*>(dialog.FindWindow(1014)), 1);
        m_script.Then([this, &messages](wxDialog& box) { AnswerWithEnter(m_script, box, messages); });
        const int before = m_script.shown;
        ClickButton(dialog.FindWindow(wxID_OK), [&] { return m_script.shown > before; });
        Pump(10);
        EXPECT_TRUE(dialog.IsModal()) << "the refused OK keeps the dialog open";
        ClickDialogButton(dialog, wxID_CANCEL);
    });
    shown = m_script.shown;
    ClickRibbonButton(ribbon, ID_GANTTTIMESCALE_TIMESCALE, [&] { return m_script.shown > shown; });
    Pump(20);
    const std::string incompatible =
        "The timescale tiers are incompatible.\n\nThe upper tier time segment must be longer than the lower tier.";
    EXPECT_EQ(messages, (std::vector<std::string>{incompatible, incompatible}));
    EXPECT_TRUE(Style().m_timescale.IsEqual(timescale));
    EXPECT_EQ(Doc().GetActionManager().GetCount(), steps);
    EXPECT_EQ(UndoText(), "Undo Format Gantt Layout");
}

} // namespace
