// The least colour and line pickers of the format dialogs.
#include "platform/ui/ColorPicker.h"
#include "platform/ui/LinePicker.h"
#include "support/WxTestApp.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

// Registered while static objects are initialised, so the environment is in place before
// GoogleTest runs its first test. GoogleTest owns the object and deletes it.
const auto* g_environment = ::testing::AddGlobalTestEnvironment(new tvtest::WxEnvironment("test_platform_ui_gui"));

class FormatPickersTest : public ::testing::Test
{
protected:
    FormatPickersTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "Pickers")) {}
    ~FormatPickersTest() override { m_frame->Destroy(); }
    wxFrame* m_frame;  // destroyed by the toolkit with its children
};

TEST_F(FormatPickersTest, LinePickerOffersTheSixLinesAfterItsAutomaticEntry)
{
    const struct { const char* name; int style; int width; bool automatic; int found; int selection; } cases[] = {
        {"none with the automatic entry", 5, 0, true, -3, 0},
        {"thin dash", 1, 0, true, 4, 5},
        {"medium", 0, 30, true, 1, 2},
        {"solid 20 twips is not offered", 0, 20, true, -2, wxNOT_FOUND},
        {"none without the automatic entry", 5, 0, false, -2, wxNOT_FOUND},
        {"thin dash-dot without it", 3, 0, false, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CLinePicker::FindLine(c.style, c.width, c.automatic), c.found);
        // The frame owns the picker as its child, so nothing here deletes it.
        auto* picker = new CLinePicker(m_frame, 1001, c.automatic ? "None" : "");
        EXPECT_EQ(static_cast<int>(picker->GetCount()), c.automatic ? 7 : 6);
        picker->SetLine(c.style, c.width);
        EXPECT_EQ(picker->GetSelection(), c.selection);
        EXPECT_EQ(picker->GetLineStyle(), c.style) << "a line not offered is kept";
        EXPECT_EQ(picker->GetLineWidth(), c.width);
    }
    auto* picker = new CLinePicker(m_frame, 1001, "None");
    EXPECT_EQ(picker->GetString(0), "None");
    picker->SetSelection(3);
    wxCommandEvent choice(wxEVT_CHOICE, 1001);
    choice.SetEventObject(picker);
    picker->ProcessWindowEvent(choice);
    EXPECT_EQ(picker->GetLineStyle(), 0);
    EXPECT_EQ(picker->GetLineWidth(), 40);
    EXPECT_STREQ(CLinePicker::kLines[2].name, "Thick");
}

TEST_F(FormatPickersTest, ColorPickerKeepsColorrefValuesAndTheNoFillValue)
{
    auto* picker = new CColorPicker(m_frame, 189);
    EXPECT_EQ(picker->GetColor(), CColorPicker::kAutomatic);
    // The top byte lies outside the 24 bits of a colour, so this value cannot be confused with a
    // real one, not even black.
    EXPECT_EQ(CColorPicker::kAutomatic, 0xFF000000u);
    picker->SetColor(0x00A5FF);
    EXPECT_EQ(picker->GetColor(), 0x00A5FFu);
    // Red is the lowest byte: 0x00A5FF splits into red 0xFF = 255, green 0xA5 = 165 and blue 0.
    const wxColour colour = CColorPicker::ToolkitColour(0x00A5FF);
    EXPECT_EQ(colour.Red(), 255);
    EXPECT_EQ(colour.Green(), 165);
    EXPECT_EQ(colour.Blue(), 0);
    EXPECT_EQ(CColorPicker::ColorOf(wxColour(255, 85, 85)), 0x5555FFu);
    picker->SetAutomaticText("None");
    picker->SetColor(CColorPicker::kAutomatic);
    EXPECT_EQ(picker->GetLabel(), "None");
    // The items a dialog edits differ: the value is kept, shown as an empty button.
    picker->SetColor(kColorMixed);
    EXPECT_EQ(picker->GetColor(), kColorMixed);
    EXPECT_EQ(picker->GetLabel(), "");
    // Both special values map to the same toolkit colour, so they can be told apart only by
    // GetColor and the label.
    EXPECT_EQ(CColorPicker::ToolkitColour(kColorMixed), CColorPicker::ToolkitColour(CColorPicker::kAutomatic));
}

} // namespace
