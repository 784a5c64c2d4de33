/*
 * Exercises how SettingsStore replaces its file on disk: through a symbolic link, with different
 * modes, on a full or read-only file system, and when the saving process is killed. The tests
 * share one pattern: set values, call Save, then inspect the folder and load the file through a
 * second store. A save must leave exactly one file behind, holding either the old content or the
 * new, so the folder listing matters as much as the values.
 */
#include "platform/SettingsStore.h"

#include "support/ChildProcess.h"
#include "support/PrivateFileSystem.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tvplatform;
namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

namespace {

// Keeps the permission bits together with the set-id and sticky bits. If stat fails, the zeroed
// struct gives 0, a mode that no test here expects. stat follows links, so the mode is that of the
// real file.
mode_t ModeOf(const fs::path& file)
{
    struct stat st {};
    stat(file.c_str(), &st);
    return st.st_mode & 07777;
}

} // namespace

// Saves killed before their rename left "settings.conf.XXXXXX" files for ever.
TEST(SettingsStoreSave, StaleTemporariesGoAtLoadAndBeforeEachSave)
{
    tvtest::TempDir dir;
    const auto file = dir / "settings.conf";
    // A temporary carries the file's name behind a dot, then a dash and six characters. Its
    // content stops before the end line, like a save cut short.
    const auto stale = dir / ".settings.conf-k1LLed";
    tvtest::WriteFile(stale, "torvanel-settings\t1\nkey\n");
    SettingsStore store(file);
    EXPECT_EQ(tvtest::FolderEntries(dir.path()), Strings{}) << "loading left the stale temporary";

    // Loading has already removed the first one, so a second is planted that only Save can remove.
    tvtest::WriteFile(stale, "torvanel-settings\t1\nkey\n");
    store.SetDword("", "x", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(tvtest::FolderEntries(dir.path()), Strings{"settings.conf"});
}

// The rename replaced a link to a dotfiles folder with a plain file; the real file kept the
// old settings.
TEST(SettingsStoreSave, ASymlinkedFileIsReplacedWhereItLivesAndTheLinkStays)
{
    tvtest::TempDir dir;
    fs::create_directories(dir / "dotfiles");
    fs::create_directories(dir / "config" / "torvanel");
    const auto real = dir / "dotfiles" / "settings.conf";
    const auto link = dir / "config" / "torvanel" / "settings.conf";
    {
        SettingsStore first(real);
        first.SetString("Software", "kept", "before");
        ASSERT_TRUE(first.Save());
    }
    // A new file would get 0600, so 0640 shows whether the mode was carried over from the replaced
    // file.
    chmod(real.c_str(), 0640);
    // The target is relative to the folder of the link: from config/torvanel, two steps up lead to
    // the temporary folder. Resolving it against the working directory would miss the real file.
    fs::create_symlink("../../dotfiles/settings.conf", link);

    SettingsStore store(link);
    EXPECT_EQ(store.GetValue("Software", "kept")->data, "before");
    store.SetString("Software", "kept", "after");
    ASSERT_TRUE(store.Save());

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "../../dotfiles/settings.conf");
    EXPECT_EQ(SettingsStore(real).GetValue("Software", "kept")->data, "after");
    EXPECT_EQ(ModeOf(real), 0640u);
    // Both folders are listed, because a temporary could be left beside the link as well as beside
    // the real file.
    EXPECT_EQ(tvtest::FolderEntries(dir / "dotfiles"), Strings{"settings.conf"});
    EXPECT_EQ(tvtest::FolderEntries(dir / "config" / "torvanel"), Strings{"settings.conf"});
}

// Every save made the file 0600, whatever mode the user had given it.
TEST(SettingsStoreSave, AnExistingFileKeepsItsModeAndANewOneIsPrivate)
{
    struct Case {
        const char* name;
        mode_t before;  // 0: no file yet
        mode_t after;
    };
    const Case kCases[] = {
        {"new file", 0, 0600},
        {"shared with the group", 0640, 0640},
        {"group may write", 0664, 0664},
        {"private", 0600, 0600},
    };
    // A permissive umask shows that a new file is private by choice, not by the umask.
    const mode_t mask = umask(0);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        tvtest::TempDir dir;
        const auto file = dir / "settings.conf";
        // With 0 the first Save creates the file. Otherwise chmod sets the exact mode, which
        // WriteFile does not promise.
        if (c.before) {
            tvtest::WriteFile(file, "torvanel-settings\t1\nkey\nend\n");
            chmod(file.c_str(), c.before);
        }
        SettingsStore store(file);
        store.SetDword("", "x", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(ModeOf(file), c.after);
        // The second save replaces a file that the store wrote itself, so the mode has to survive
        // that too.
        store.SetDword("", "x", 2);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(ModeOf(file), c.after);
    }
    // The umask belongs to the whole process, so the old one is put back for the tests that
    // follow.
    umask(mask);
}

TEST(SettingsStoreSave, AFullDiskOrReadOnlyFileSystemFailsTheSaveAndKeepsTheFile)
{
    tvtest::TempDir dir;
    const auto run = tvtest::RunOnPrivateFileSystem(dir.path(), 256 * 1024, [&] {
        const auto file = dir / "settings.conf";
        tvtest::LogCapture log;  // also for the last try, when the store goes
        SettingsStore store(file);
        store.SetString("", "small", "kept");
        ASSERT_TRUE(store.Save());
        const std::string before = tvtest::ReadFile(file);

        // One MiB is four times the 256 KiB given to the file system, so the write must run out of
        // space.
        store.SetString("", "large", std::string(1024 * 1024, 'x'));
        EXPECT_FALSE(store.Save());
        EXPECT_NE(log.Text().find("cannot be written (No space left on device)"), std::string::npos) << log.Text();
        // A failed save keeps the changes marked as unsaved, so a later Save tries again.
        EXPECT_TRUE(store.IsDirty());
        EXPECT_EQ(tvtest::ReadFile(file), before);
        EXPECT_EQ(tvtest::FolderEntries(dir.path()), Strings{"settings.conf"});

        // Without the large value the data would fit again, which leaves the read-only state as
        // the only reason for the next failure.
        store.DeleteValue("", "large");
        ASSERT_TRUE(tvtest::MakeReadOnly(dir.path()));
        EXPECT_FALSE(store.Save());
        EXPECT_NE(log.Text().find("cannot be written (Read-only file system)"), std::string::npos) << log.Text();
        EXPECT_EQ(tvtest::ReadFile(file), before);
        EXPECT_EQ(tvtest::FolderEntries(dir.path()), Strings{"settings.conf"});
    });
    // Where the private file system could not be set up, nothing was tested, so the test is
    // skipped and not counted as passed.
    if (!run.ran)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << "the failures are printed above by the process that ran the saves";
}

// A save killed at any moment leaves the old or the new file whole, and its temporary goes
// with the next load or save.
TEST(SettingsStoreSave, SavesKilledAtRandomMomentsLeaveOneCompleteVersion)
{
    tvtest::TempDir dir;
    const auto file = dir / "settings.conf";
    // The letter repeats every 26 versions, so the number at the end tells them apart: version 27
    // gives 256 KiB of 'b' and then "27", version 1 the same run and then "1".
    const auto payload = [](std::uint32_t version) {
        return std::string(256 * 1024, char('a' + version % 26)) + std::to_string(version);
    };
    // Both values go into the same save. A file mixed from two saves would show a payload that
    // does not fit its version.
    const auto setVersion = [&](SettingsStore& store, std::uint32_t version) {
        store.SetDword("", "version", version);
        store.SetString("", "payload", payload(version));
    };
    SettingsStore saving(file);
    const int leftBehind = tvtest::KillSavesAtRandomMoments(
        40,
        [&](long version) {
            setVersion(saving, static_cast<std::uint32_t>(version));
            saving.Save();
        },
        [&](int round) {
            SCOPED_TRACE("round " + std::to_string(round));
            // Counted before the store is made, because loading sweeps the temporary away.
            const bool temporary = tvtest::FolderEntries(dir.path()).size() > 1;
            tvtest::LogCapture log;
            SettingsStore store(file);
            EXPECT_EQ(log.Text(), "") << "the file was not one complete version";
            const auto version = store.GetValue("", "version");
            EXPECT_TRUE(version.has_value());
            // The value is read through the optional below, which must not be empty there.
            if (!version)
                return temporary;
            EXPECT_EQ(store.GetValue("", "payload")->data, payload(version->dword));
            // The check ends with a complete save of its own, which also shows that a store loaded
            // after a kill can still write.
            setVersion(store, round);
            EXPECT_TRUE(store.Save());
            EXPECT_EQ(tvtest::FolderEntries(dir.path()), Strings{"settings.conf"});
            return temporary;
        });
    EXPECT_GT(leftBehind, 0) << "no kill came while a temporary existed, so the sweep was not tried";
}
