// The Margins dialog: four lengths through the number format, empty for "mixed".
#include "platform/UiServices.h"
#include "platform/ui/PaddingDlg.h"
#include "values/NumberType.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <functional>

namespace {

wxTextCtrl* Edit(int id)
{
    // Without a parent the search covers all top-level windows and their children. The result is
    // null when no window has the id or when it is not a text control.
    return dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowById(id));
}

void PressOk()
{
    wxWindow* ok = wxWindow::FindWindowById(wxID_OK);
    ASSERT_NE(ok, nullptr);
    // The event is handled before ProcessWindowEvent returns, so a caller can check the outcome on
    // its next line.
    wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
    press.SetEventObject(ok);
    ok->ProcessWindowEvent(press);
}

class PaddingDlgTest : public ::testing::Test
{
protected:
    PaddingDlgTest() { m_numbers.SetDefaults(); }
    // Runs the dialog; `whileOpen` acts on it once it is shown.
    bool Run(CPaddingDlg& dialog, std::function<void()> whileOpen)
    {
        // The callback must be queued before DoModal, which blocks: it runs from the dialog's own
        // event loop. It also has to close the dialog, or DoModal would not return.
        wxTheApp->CallAfter(std::move(whileOpen));
        return dialog.DoModal(nullptr);
    }

    CNumberType m_numbers;
    tvplatform::ScriptedUiServices m_ui;
};

TEST_F(PaddingDlgTest, EditsShowTheLengthsAndOkReadsThemBack)
{
    CPaddingDlg dialog(m_ui, m_numbers);
    dialog.m_paddings = {72, -1, 1440, 0};
    // A marker that no field shows, so an empty result proves that the callback ran and read an
    // empty field.
    std::string shownRight = "unset";
    const bool ok = Run(dialog, [&] {
        ASSERT_NE(Edit(431), nullptr);
        EXPECT_FALSE(Edit(431)->GetValue().empty());
        shownRight = Edit(432)->GetValue().utf8_string();
        // Copying the text shown for 1440 fills the mixed field with a valid length without the
        // test having to know the number format.
        Edit(432)->SetValue(Edit(433)->GetValue());
        PressOk();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(shownRight, "") << "mixed shows empty";
    EXPECT_EQ(dialog.m_paddings, (std::array<int, 4>{72, 1440, 1440, 0}));
}

TEST_F(PaddingDlgTest, TextThatIsNoLengthKeepsTheDialogOpen)
{
    CPaddingDlg dialog(m_ui, m_numbers);
    dialog.m_paddings = {10, 20, 30, 40};
    const bool ok = Run(dialog, [&] {
        Edit(434)->SetValue("wide");
        PressOk();
        EXPECT_EQ(m_ui.boxes.size(), 1u);
        // The size check above does not stop the test when it fails, so back() is guarded against
        // an empty list.
        if (!m_ui.boxes.empty()) {
            EXPECT_EQ(m_ui.boxes.back().text, "Invalid Measurement");
        }
        auto* window = dynamic_cast<wxDialog*>(wxWindow::FindWindowById(513));
        ASSERT_NE(window, nullptr);
        // The refused text left the dialog open, so it is cancelled here to end the modal loop.
        // The four lengths must then be the ones set at the start.
        window->EndModal(wxID_CANCEL);
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(dialog.m_paddings, (std::array<int, 4>{10, 20, 30, 40}));
}

} // namespace
