/*
 * Checks that a save replaces a file whole or leaves it as it was. A save opens a handle with
 * OpenSafeFile, writes to a temporary beside the target and ends in CloseOrAbortFile, which moves
 * the temporary over the target or drops it. The tests drive this path through normal saves,
 * aborts, refused paths, a full disk and killed processes. After it they compare bytes, mode and
 * owner, and list the folder to see that no temporary stayed behind.
 */
#include "values/MirrorFile.h"

#include "support/ChildProcess.h"
#include "support/PrivateFileSystem.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A folder with one existing library file.
class MirrorFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_target = m_dir / "Calendars.qcl";
        tvtest::WriteFile(m_target, m_oldBytes);
        // Under a umask of 022 a new file would get 0644, so finding 0640 after a save shows that
        // the mode was carried over from the old file.
        chmod(m_target.c_str(), 0640);
    }

    // Names in the folder, so that a left-over temporary file shows.
    std::vector<std::string> Entries() const { return tvtest::FolderEntries(m_dir.path()); }
    static struct stat StatOf(const fs::path& path)
    {
        // Zeroed first, so that a failed stat yields inode 0 and mode 0 instead of stray memory.
        struct stat st {};
        stat(path.c_str(), &st);
        return st;
    }
    // Runs one complete save: open, write, commit. It gives false when the path is refused or the
    // commit fails; a failed write is reported to the test at once. The second argument of
    // CloseOrAbortFile is the abort flag, so false asks for the commit.
    static bool Save(const fs::path& path, const std::string& bytes)
    {
        CFileError error;
        auto file = OpenSafeFile(path.string(), error);
        if (!file)
            return false;
        EXPECT_TRUE(file->Write(bytes));
        return CloseOrAbortFile(std::move(file), false);
    }

    tvtest::TempDir m_dir;
    fs::path m_target;
    // The length is spelled out because a string built from the bare literal would end at the zero
    // after 11 characters; 11 + 1 + 11 makes 23.
    const std::string m_oldBytes = std::string("old content\0with a zero", 23);
};

} // namespace

TEST_F(MirrorFileTest, SaveOverExistingReplacesContentAndKeepsMode)
{
    // Read before the save: old and new file exist side by side until the rename, so their inode
    // numbers must differ.
    const ino_t oldInode = StatOf(m_target).st_ino;
    ASSERT_TRUE(Save(m_target, "new content"));
    EXPECT_EQ(tvtest::ReadFile(m_target), "new content");
    // The mask drops the file type bits from the mode and keeps the permission bits.
    EXPECT_EQ(StatOf(m_target).st_mode & 07777, 0640u);
    EXPECT_NE(StatOf(m_target).st_ino, oldInode) << "the new content should arrive by rename, not in place";
    EXPECT_EQ(Entries(), std::vector<std::string>{"Calendars.qcl"});
}

TEST_F(MirrorFileTest, SaveToNewPathGetsTheModeOfANewFile)
{
    const fs::path fresh = m_dir / "Filters.qfl";
    ASSERT_TRUE(Save(fresh, "filters"));
    EXPECT_EQ(tvtest::ReadFile(fresh), "filters");
    // The umask can be read only by setting it, so it is set and put back at once. With 022 the
    // mode expected below is 0666 without 022, which is 0644.
    const mode_t mask = umask(022);
    umask(mask);
    EXPECT_EQ(StatOf(fresh).st_mode & 07777, 0666u & ~mask);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Calendars.qcl", "Filters.qfl"}));
}

TEST_F(MirrorFileTest, AbortLeavesOldFileByteForByteAndNoTempFile)
{
    CFileError error;
    auto file = OpenSafeFile(m_target.string(), error);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->Write("half of the new"));
    EXPECT_EQ(Entries().size(), 2u) << "the content goes to a file beside the target";
    // An abort returns false although nothing went wrong: the result tells whether the target was
    // replaced.
    EXPECT_FALSE(CloseOrAbortFile(std::move(file), true));
    EXPECT_EQ(tvtest::ReadFile(m_target), m_oldBytes);
    EXPECT_EQ(Entries(), std::vector<std::string>{"Calendars.qcl"});

    // A save dropped without closing is aborted as well; aborting a new path leaves nothing.
    auto dropped = OpenSafeFile((m_dir / "New.qvw").string(), error);
    ASSERT_NE(dropped, nullptr);
    dropped->Write("x");
    // Destroying the handle has to clean up like an abort, since an early return in a caller ends
    // this way.
    dropped.reset();
    EXPECT_EQ(Entries(), std::vector<std::string>{"Calendars.qcl"});
}

// Deleting the target before moving the new file in lost it when the move failed, and a
// failed replacement was reported as nothing at all.
TEST_F(MirrorFileTest, ReadOnlyTargetIsRefusedAndKeptWhole)
{
    chmod(m_target.c_str(), 0444);
    CFileError error;
    EXPECT_EQ(OpenSafeFile(m_target.string(), error), nullptr);
    EXPECT_EQ(error.m_cause, std::errc::permission_denied);
    EXPECT_EQ(error.m_fileName, m_target.string());
    EXPECT_EQ(tvtest::ReadFile(m_target), m_oldBytes);

    // Made read-only while the save was being written: the commit fails and says so.
    chmod(m_target.c_str(), 0644);
    auto file = OpenSafeFile(m_target.string(), error);
    ASSERT_NE(file, nullptr);
    file->Write("new");
    chmod(m_target.c_str(), 0444);
    std::error_code cause;
    // A rename asks for write access to the folder, not to the file it replaces, so the target's
    // own mode has to be looked at again at commit time.
    EXPECT_FALSE(CloseOrAbortFile(std::move(file), false, &cause));
    EXPECT_EQ(cause, std::errc::permission_denied);
    EXPECT_EQ(tvtest::ReadFile(m_target), m_oldBytes);
    EXPECT_EQ(Entries(), std::vector<std::string>{"Calendars.qcl"});
}

TEST_F(MirrorFileTest, SymlinkTargetIsReplacedAtItsRealFile)
{
    fs::create_directory(m_dir / "shared");
    const fs::path real = m_dir / "shared" / "Resources.qcf";
    tvtest::WriteFile(real, "old pool");
    chmod(real.c_str(), 0600);
    const fs::path link = m_dir / "Resources.qcf";
    // The link text is relative and resolves from the link's own folder, not from the working
    // directory.
    fs::create_symlink("shared/Resources.qcf", link);

    ASSERT_TRUE(Save(link, "new pool"));
    EXPECT_TRUE(fs::is_symlink(link)) << "the link itself was replaced by a plain file";
    EXPECT_EQ(tvtest::ReadFile(real), "new pool");
    EXPECT_EQ(StatOf(real).st_mode & 07777, 0600u);
    EXPECT_EQ(fs::read_symlink(link), "shared/Resources.qcf");
    // The real file's folder is counted, because the temporary has no business staying there
    // either.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir / "shared"), fs::directory_iterator()), 1);
}

TEST_F(MirrorFileTest, OwnerAndGroupAreKeptWherePermitted)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only the administrator can give a file to another owner";
    // Plain numbers suffice here; no account with these ids has to exist.
    ASSERT_EQ(chown(m_target.c_str(), 4321, 4322), 0);
    ASSERT_TRUE(Save(m_target, "owned"));
    EXPECT_EQ(StatOf(m_target).st_uid, 4321u);
    EXPECT_EQ(StatOf(m_target).st_gid, 4322u);
    EXPECT_EQ(StatOf(m_target).st_mode & 07777, 0640u);
}

TEST_F(MirrorFileTest, UnusablePathsAreRefused)
{
    struct Case { const char* name; fs::path path; std::errc cause; };
    const Case kCases[] = {
        {"empty path", "", std::errc::invalid_argument},
        {"a folder", m_dir.path(), std::errc::is_a_directory},
        {"missing folder", m_dir / "nowhere" / "x.qvw", std::errc::no_such_file_or_directory},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CFileError error;
        EXPECT_EQ(OpenSafeFile(c.path.string(), error), nullptr);
        EXPECT_EQ(error.m_cause, c.cause);
    }
    // A null handle, as a refused open returns it, counts as a failed save.
    EXPECT_FALSE(CloseOrAbortFile(nullptr, false));
    EXPECT_EQ(Entries(), std::vector<std::string>{"Calendars.qcl"});
}

TEST_F(MirrorFileTest, ReplaceRoutineNeedsBothPathsAndAnExistingTarget)
{
    const fs::path source = m_dir / "source";
    tvtest::WriteFile(source, "source");
    chmod(source.c_str(), 0600);

    // The first argument is the file to replace, the second the one that takes its place. errno is
    // read straight after the call, before another library call can change it.
    EXPECT_FALSE(ReplaceFilePreservingAttributes("", source.string()));
    EXPECT_EQ(errno, EINVAL);
    EXPECT_FALSE(ReplaceFilePreservingAttributes((m_dir / "missing").string(), source.string()));
    EXPECT_FALSE(fs::exists(m_dir / "missing"));
    EXPECT_EQ(tvtest::ReadFile(source), "source") << "a refused replacement leaves the source alone";

    ASSERT_TRUE(ReplaceFilePreservingAttributes(m_target.string(), source.string()));
    EXPECT_EQ(tvtest::ReadFile(m_target), "source");
    // The content comes from the source, but the mode stays the target's 0640, not the source's
    // 0600.
    EXPECT_EQ(StatOf(m_target).st_mode & 07777, 0640u);
    EXPECT_FALSE(fs::exists(source));
}

// Saves killed before their rename left ".name-XXXXXX" files for ever; one later clean save
// removed none of them.
TEST_F(MirrorFileTest, ASaveRemovesTheTemporariesThatKilledSavesLeft)
{
    // Temporaries carry the target's name between a dot and a dash, then six characters.
    const std::vector<std::string> kPlanted = {".Calendars.qcl-k1LLed", ".Calendars.qcl-0ther2"};
    for (const auto& name : kPlanted)
        tvtest::WriteFile(m_dir / name, "half a calendar");
    // Seven characters after the dash, so this is no temporary of a save; the next file belongs to
    // another target. Both must survive the sweep.
    tvtest::WriteFile(m_dir / ".Calendars.qcl-notours", "kept");
    tvtest::WriteFile(m_dir / ".Filters.qfl-k1LLed", "kept");

    ASSERT_TRUE(Save(m_target, "new content"));
    EXPECT_EQ(Entries(), (std::vector<std::string>{".Calendars.qcl-notours", ".Filters.qfl-k1LLed", "Calendars.qcl"}));
    EXPECT_EQ(tvtest::ReadFile(m_target), "new content");
}

TEST_F(MirrorFileTest, AFullDiskFailsTheSaveAndKeepsTheOldFile)
{
    tvtest::TempDir disk;
    const auto run = tvtest::RunOnPrivateFileSystem(disk.path(), 256 * 1024, [&] {
        const fs::path target = disk / "Views.qvw";
        ASSERT_TRUE(Save(target, "old views"));
        CFileError error;
        auto file = OpenSafeFile(target.string(), error);
        ASSERT_NE(file, nullptr);
        // 1 MiB cannot fit on a file system of 256 KiB. The failure sticks to the handle: later
        // writes fail too, and the commit refuses and reports the first cause.
        EXPECT_FALSE(file->Write(std::string(1024 * 1024, 'v')));
        EXPECT_FALSE(file->Write("more")) << "writing on after a failure";
        std::error_code cause;
        EXPECT_FALSE(CloseOrAbortFile(std::move(file), false, &cause));
        EXPECT_EQ(cause, std::errc::no_space_on_device);
        EXPECT_EQ(tvtest::ReadFile(target), "old views");
        EXPECT_EQ(std::distance(fs::directory_iterator(disk.path()), fs::directory_iterator()), 1);
    });
    // Without a private file system there is nothing to try, so the test is skipped, not failed.
    if (!run.ran)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << "the failures are printed above by the process that ran the saves";
}

// A save killed at any moment leaves the old or the new file whole; the next save removes
// its temporary.
TEST_F(MirrorFileTest, SavesKilledAtRandomMomentsLeaveOneCompleteVersion)
{
    // Made in one fill, so that the saving child spends its time writing, not building texts.
    const auto version = [](long number) {
        // The number starts at offset 8, behind "version ", and the closing "end" makes a file cut
        // short differ from the complete text.
        return "version " + std::to_string(number) + "\n" + std::string(1024 * 1024, '.') + "end\n";
    };
    const int leftBehind = tvtest::KillSavesAtRandomMoments(
        40, [&](long number) { Save(m_target, version(number)); },
        [&](int round) {
            SCOPED_TRACE("round " + std::to_string(round));
            // Looked up before the save below, because that save sweeps the temporary away.
            const bool temporary = Entries().size() > 1;
            const std::string bytes = tvtest::ReadFile(m_target);
            // The number read from the file rebuilds the text it should hold: "version 17" gives
            // 17, and the bytes must equal version(17). The minimum keeps the pointer inside a
            // file shorter than 8 bytes, which then reads as 0.
            const long number = std::atol(bytes.c_str() + std::min<size_t>(bytes.size(), 8));
            EXPECT_TRUE(bytes == version(number)) << "not one complete version: " << bytes.size() << " bytes";
            EXPECT_TRUE(Save(m_target, version(round)));
            EXPECT_EQ(Entries(), std::vector<std::string>{"Calendars.qcl"});
            return temporary;
        });
    EXPECT_GT(leftBehind, 0) << "no kill came while a temporary existed, so the sweep was not tried";
}
