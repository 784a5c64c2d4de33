/*
 * Checks how the configuration, documents, product and shared data folders follow from the
 * environment and from what is on disk. The fixture points HOME at an empty temporary folder, so
 * the settings of the account running the tests do not matter. Tests then change a variable or
 * user-dirs.dirs and ask again within one process, so an answer cached from an earlier call would
 * fail them.
 */
#include "platform/Folders.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tvplatform;
namespace fs = std::filesystem;

namespace {

// A home folder of the test's own, with no XDG_CONFIG_HOME.
struct FoldersTest : ::testing::Test {
    // Declared before homeEnv, which takes its path; members are destroyed in reverse, so the
    // folder outlives the variable that names it.
    tvtest::TempDir home;
    tvtest::ScopedEnv homeEnv{"HOME", home.path().string()};
    tvtest::ScopedEnv configEnv{"XDG_CONFIG_HOME", std::nullopt};
};

} // namespace

TEST_F(FoldersTest, ConfigFolderFollowsAnAbsoluteXdgConfigHome)
{
    EXPECT_EQ(ConfigFolder(), home / ".config" / "torvanel");
    {
        tvtest::ScopedEnv config("XDG_CONFIG_HOME", (home / "elsewhere").string());
        EXPECT_EQ(ConfigFolder(), home / "elsewhere" / "torvanel");
    }
    {
        // A relative value is treated like an unset one, so the result does not depend on the
        // working directory.
        tvtest::ScopedEnv config("XDG_CONFIG_HOME", "relative/config");
        EXPECT_EQ(ConfigFolder(), home / ".config" / "torvanel");
    }
}

TEST_F(FoldersTest, DocumentsFolderComesFromUserDirsElseDocumentsInHome)
{
    const fs::path h = home.path();
    struct Case {
        const char* name;
        const char* userDirs; // null: no user-dirs.dirs file
        fs::path documents;
    };
    // A line that cannot be used falls back to Documents in home. $HOME counts only when a slash
    // or the closing quote follows, and a backslash before a quote is removed from the path.
    // Dokumente is never created, so the folder need not exist to be returned.
    const Case kCases[] = {
        {"no file", nullptr, h / "Documents"},
        {"below home", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", h / "Dokumente"},
        {"absolute, escaped quote", "  XDG_DOCUMENTS_DIR=\"/srv/docs \\\"x\\\"\"\n", "/srv/docs \"x\""},
        {"home itself", "XDG_DOCUMENTS_DIR=\"$HOME\"\n", h},
        {"comment only", "# XDG_DOCUMENTS_DIR=\"/srv/docs\"\n", h / "Documents"},
        {"relative path ignored", "XDG_DOCUMENTS_DIR=\"docs\"\n", h / "Documents"},
        {"$HOMEWORK is not $HOME", "XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", h / "Documents"},
        {"unclosed quote", "XDG_DOCUMENTS_DIR=\"/srv/docs\n", h / "Documents"},
        {"last valid line wins", "XDG_DOCUMENTS_DIR=\"/a\"\nXDG_DOCUMENTS_DIR=\"/b\"\n", "/b"},
    };
    fs::create_directories(h / ".config");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Keeps a case from reading the text of the one before it. Removing a file that is not
        // there is no error, so the first round passes too.
        fs::remove(h / ".config" / "user-dirs.dirs");
        if (c.userDirs)
            tvtest::WriteFile(h / ".config" / "user-dirs.dirs", c.userDirs);
        EXPECT_EQ(DocumentsFolder(), c.documents);
        EXPECT_EQ(ProductFolder(), c.documents / "Torvanel");
    }
}

TEST_F(FoldersTest, UserDirsIsReadFromXdgConfigHome)
{
    tvtest::TempDir config;
    tvtest::ScopedEnv env("XDG_CONFIG_HOME", config.path().string());
    tvtest::WriteFile(config / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    EXPECT_EQ(DocumentsFolder(), home / "Papers");
}

TEST(Folders, SharedDataFolderPrefersTheInstalledLayout)
{
    tvtest::TempDir root;
    fs::create_directories(root / "bin");
    // With neither share folder present the answer is the one beside the program. Once
    // root/share/torvanel exists, it wins. The program file itself is never created.
    EXPECT_EQ(SharedDataFolderFor(root / "bin" / "torvanel"), root / "bin" / "share" / "torvanel");
    fs::create_directories(root / "share" / "torvanel");
    EXPECT_EQ(SharedDataFolderFor(root / "bin" / "torvanel"), root / "share" / "torvanel");
    EXPECT_EQ(SharedDataFolder().filename(), "torvanel");
}
