/*
 * Builds the open and save forms of the file dialog without showing them, and checks link panel,
 * flags and wildcard.
 */
#include "shell/ui/FileDialogEx.h"

#include "platform/UiServices.h"
#include "support/WxTestApp.h"

namespace {
// Initialising this variable registers the environment before the tests run; gtest owns and
// deletes it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new tvtest::WxEnvironment("test_shell_gui"));
} // namespace

TEST(FileDialogEx, TheLinkPanelIsThereOnlyWhenAskedFor)
{
    tvplatform::ScriptedUiServices ui;
    CFileDialogEx open(ui, true, true);
    EXPECT_TRUE(open.HasLinkPanel());
    EXPECT_TRUE(open.HasFlag(wxFD_OPEN));
    EXPECT_FALSE(open.GetLinkToAnother());
    EXPECT_EQ(open.GetDataSource(), "");

    CFileDialogEx save(ui, false, false);
    EXPECT_FALSE(save.HasLinkPanel());
    EXPECT_TRUE(save.HasFlag(wxFD_OVERWRITE_PROMPT));
    EXPECT_EQ(save.GetWildcard(), wxFileSelectorDefaultWildcardStr);
}
