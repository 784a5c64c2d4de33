/*
 * Drives two wxWidgets dialogs without showing them. Each test constructs a dialog, finds its
 * controls by window ID, calls the dialog's methods directly and checks controls and public
 * members. Message boxes go to a scripted service that records their text, so a refused
 * confirmation can be checked without anyone pressing a button.
 */
#include "exchange/ui/ImportDlg.h"
#include "exchange/ui/TextImportOptionsDlg.h"

#include "platform/UiServices.h"
#include "support/WxTestApp.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace {

// Googletest takes ownership of the environment. Registering it from a static initialiser puts it
// in place before the first test runs.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new tvtest::WxEnvironment("test_exchange_gui"));

// Null means either that no window has the ID or that it has another class, since dynamic_cast
// passes null through.
template <typename T>
T* Control(wxWindow& dialog, int id)
{
    return dynamic_cast<T*>(dialog.FindWindow(id));
}

TEST(TextImportOptionsDlg, SelectsTheGivenLanguageOrEnglish)
{
    struct Case {
        int language;
        const char* shown;
    };
    const Case cases[] = {{41, "Brazilian Portuguese"}, {0, "English"}, {12345, "English"}, {7, "German"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        CTextImportOptionsDlg dialog(nullptr, c.language, 1);
        EXPECT_EQ(dialog.GetTitle().utf8_string(), "Text Import Options");
        auto* languages = Control<wxChoice>(dialog, CTextImportOptionsDlg::IDC_LANGUAGE);
        auto* orders = Control<wxChoice>(dialog, CTextImportOptionsDlg::IDC_DATE_ORDER);
        ASSERT_TRUE(languages && orders);
        EXPECT_EQ(languages->GetCount(), 19u);
        EXPECT_EQ(languages->GetStringSelection().utf8_string(), c.shown);
        EXPECT_EQ(orders->GetStringSelection().utf8_string(), "Day / Month / Year");
        orders->SetSelection(2);
        dialog.TransferChoices();
        // An unknown language is replaced, not handed back: 12345 shows English and comes out as
        // 9.
        EXPECT_EQ(dialog.m_language, c.language == 41 || c.language == 7 ? c.language : 9);
        EXPECT_EQ(dialog.m_dateOrder, 2);
    }
}

TEST(ImportDlg, ChoiceFollowsTheListAndBrowse)
{
    tvplatform::ScriptedUiServices ui;
    const CProjectServices services(nullptr, ui, tvplatform::NoAppServices());
    // Both ints are 0, so only their addresses tell the two projects apart.
    int own = 0, other = 0;
    {
        // With its own project as the single entry there is nothing open to import from, so only
        // the external file remains as a choice.
        CImportDlg alone(nullptr, {{"Mine", &own, nullptr}}, &own, "Import Resources", services);
        EXPECT_EQ(alone.GetTitle().utf8_string(), "Import Resources");
        EXPECT_FALSE(Control<wxChoice>(alone, CImportDlg::IDC_PROJECT_LIST)->IsEnabled());
        EXPECT_FALSE(Control<wxRadioButton>(alone, CImportDlg::IDC_OPEN_PROJECT)->IsEnabled());
        EXPECT_TRUE(Control<wxRadioButton>(alone, CImportDlg::IDC_EXTERNAL_FILE)->GetValue());
        EXPECT_FALSE(alone.Confirm());
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "You must select a file to import.");
    }
    CImportDlg dialog(nullptr, {{"Mine", &own, nullptr}, {"Other", &other, nullptr}}, &own, "", services);
    EXPECT_EQ(dialog.GetTitle().utf8_string(), "Import");
    EXPECT_TRUE(Control<wxRadioButton>(dialog, CImportDlg::IDC_OPEN_PROJECT)->GetValue());
    // Choosing a file also switches the radio button; folder and extension are stripped from the
    // name shown.
    dialog.FileChosen("/tmp/folder/plan.mpx");
    EXPECT_TRUE(Control<wxRadioButton>(dialog, CImportDlg::IDC_EXTERNAL_FILE)->GetValue());
    EXPECT_EQ(Control<wxTextCtrl>(dialog, CImportDlg::IDC_FILE_NAME)->GetValue().utf8_string(), "plan");
    EXPECT_EQ(dialog.m_lastFolder, "/tmp/folder");
    dialog.ProjectSelected(0);
    EXPECT_TRUE(Control<wxRadioButton>(dialog, CImportDlg::IDC_OPEN_PROJECT)->GetValue());
    EXPECT_TRUE(dialog.Confirm());
}

} // namespace
