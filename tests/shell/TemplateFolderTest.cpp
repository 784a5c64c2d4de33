/*
 * Checks how the folder for views and templates is chosen and filled at a start. The user's folder
 * is created if needed and scanned; if it holds no view, the shipped files are copied into it, and
 * if it still has none the shipped folder is given instead. The tests pass in their own shipped
 * folder and a scan that counts its calls, and keep the home folder inside a temporary one.
 */
#include "shell/TemplateFolder.h"

#include "platform/Folders.h"
#include "platform/UiServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

namespace {

// A home folder of the test's own and a shipped folder it fills.
struct TemplateFolderTest : ::testing::Test {
    tvtest::TempDir dir;
    tvtest::ScopedEnv homeEnv{"HOME", (dir / "home").string()};
    // Unset, so that a setting of the machine running the tests can't lead the folder lookup away
    // from the test's home folder.
    tvtest::ScopedEnv configEnv{"XDG_CONFIG_HOME", std::nullopt};
    fs::path user = dir / "home" / "Documents" / "Torvanel" / "Views and Templates";
    fs::path shipped = dir / "shipped";
    int scans = 0;

    TemplateFolderTest()
    {
        fs::create_directories(shipped);
        tvtest::WriteFile(shipped / "Default WBS View.tvv", "shipped view");
        tvtest::WriteFile(shipped / "Layout.tvp", "shipped layout");
    }

    // The folder GetTemplateFolder gives, counting the listings.
    std::string Run()
    {
        return GetTemplateFolder(
            [this](const std::string& folder, Strings& names, std::vector<int>& kinds) {
                ++scans;
                ScanViewFolder(tvplatform::SilentUiServices(), folder, names, kinds);
            },
            shipped.string());
    }
};

} // namespace

TEST_F(TemplateFolderTest, ScanListsViewFilesInAnyCaseAndNothingElse)
{
    // A folder with a view's extension must not be listed. Upper.TVV is listed although its
    // content is no view, so the scan goes by name and doesn't check what is inside.
    fs::create_directories(dir / "v" / "Folder.tvv");
    tvtest::WriteFile(dir / "v" / "Default WBS View.tvv", "<x/>");
    tvtest::WriteFile(dir / "v" / "Upper.TVV", "not a view");
    tvtest::WriteFile(dir / "v" / "Layout.tvp", "");
    tvplatform::ScriptedUiServices ui;
    Strings names;
    std::vector<int> kinds;
    ScanViewFolder(ui, (dir / "v").string(), names, kinds);
    // The order in which a folder lists its files isn't fixed, so the names are sorted before they
    // are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Strings{"Default WBS View", "Upper"}));
    EXPECT_EQ(kinds, (std::vector<int>{0, 0}));
    // The scan shows the wait state once and must have ended it by the time it returns, which the
    // depth of 0 proves.
    EXPECT_EQ(ui.waitCount, 1);
    EXPECT_EQ(ui.waitDepth, 0);
}

TEST_F(TemplateFolderTest, DefaultFoldersAreBelowTheProductAndSharedFolders)
{
    EXPECT_EQ(DefaultTemplateFolder(), user.string());
    EXPECT_EQ(ShippedTemplateFolder(), (tvplatform::SharedDataFolder() / "Views and Templates").string());
    EXPECT_EQ(GetProgramFolder(), tvplatform::ProgramFolder().string());
    EXPECT_FALSE(GetProgramFolder().empty());
}

TEST_F(TemplateFolderTest, AnEmptyFolderGetsTheShippedViewsOnceAndUserFilesKeepTheirBytes)
{
    fs::create_directories(user);
    // The folder isn't literally empty: it holds a layout but no view, and that is what starts the
    // copy. The shipped folder has a layout of the same name, which must not replace this one.
    tvtest::WriteFile(user / "Layout.tvp", "the user's layout");
    EXPECT_EQ(Run(), user.string());
    EXPECT_EQ(tvtest::FolderEntries(user), (Strings{"Default WBS View.tvv", "Layout.tvp"}));
    EXPECT_EQ(tvtest::ReadFile(user / "Layout.tvp"), "the user's layout");

    // A second start finds the views and copies nothing.
    tvtest::WriteFile(shipped / "New.tvv", "");
    // One view is enough to stop the copy, so neither the new shipped view arrives nor is the
    // edited one overwritten.
    tvtest::WriteFile(user / "Default WBS View.tvv", "edited");
    EXPECT_EQ(Run(), user.string());
    EXPECT_EQ(tvtest::FolderEntries(user), (Strings{"Default WBS View.tvv", "Layout.tvp"}));
    EXPECT_EQ(tvtest::ReadFile(user / "Default WBS View.tvv"), "edited");
}

TEST_F(TemplateFolderTest, AFirstStartCreatesTheFoldersAndAFailedCopyGivesTheShippedFolder)
{
    EXPECT_EQ(Run(), user.string());
    EXPECT_EQ(tvtest::FolderEntries(user), (Strings{"Default WBS View.tvv", "Layout.tvp"}));

    // With both folders gone, the user's folder is created again but there is nothing to copy into
    // it. The path of the shipped folder is then returned even though that folder doesn't exist.
    fs::remove_all(user);
    fs::remove_all(shipped);
    EXPECT_EQ(Run(), shipped.string());
    EXPECT_TRUE(fs::is_directory(user));
}

TEST_F(TemplateFolderTest, AFolderWithViewsIsUsedAsItIs)
{
    fs::create_directories(user);
    tvtest::WriteFile(user / "Mine.tvv", "mine");
    EXPECT_EQ(Run(), user.string());
    EXPECT_EQ(tvtest::FolderEntries(user), Strings{"Mine.tvv"});
    // The first scan found a view, so there was no copy and no second scan to see its result.
    EXPECT_EQ(scans, 1);
}
