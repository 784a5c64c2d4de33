#include "platform/AtomicFile.h"

#include "support/ChildProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A folder with one saved file, "settings.conf".
class AtomicFileTest : public ::testing::Test
{
protected:
    void SetUp() override { tvtest::WriteFile(m_target, "old"); }

    std::vector<std::string> Entries() const { return tvtest::FolderEntries(m_dir.path()); }
    static bool Save(const fs::path& target, const std::string& bytes)
    {
        std::error_code error;
        return tvplatform::SaveFileAtomically(target, bytes, {}, error);
    }

    tvtest::TempDir m_dir;
    const fs::path m_target = m_dir / "settings.conf";
};

// Holds a write lock on a file, as a live save in another process does, until it is killed.
tvtest::ChildProcess::Work HoldLockOn(const fs::path& file)
{
    return [file](const std::function<void()>& ready) {
        const int fd = open(file.c_str(), O_RDWR | O_CLOEXEC);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (fd < 0 || fcntl(fd, F_OFD_SETLK, &lock) != 0)
            return 1;
        ready();
        while (true)
            pause();
    };
}

} // namespace

// Saves killed before their rename left their temporaries for ever: 400 kills, 174 files.
TEST_F(AtomicFileTest, SweepRemovesStaleTemporariesOfItsTargetAndNothingElse)
{
    struct Planted {
        const char* name;
        enum Kind { File, Link, Folder, HardLink, Fifo } kind;
        bool removed;
    };
    const Planted kPlanted[] = {
        {".settings.conf-a1B2c3", Planted::File, true},
        {".settings.conf-ZZZZZZ", Planted::File, true},
        {".settings.conf-abc12", Planted::File, false},      // five characters
        {".settings.conf-abc1234", Planted::File, false},    // seven
        {".settings.conf-ab.123", Planted::File, false},     // not a random character
        {"settings.conf.backup", Planted::File, false},      // the user's own copy
        {".settings.conf.a1B2c3", Planted::File, false},
        {".other.conf-a1B2c3", Planted::File, false},        // another target's
        {".settings.conf-LINK01", Planted::Link, false},
        {".settings.conf-DIR001", Planted::Folder, false},
        {".settings.conf-HARD01", Planted::HardLink, false},
        {".settings.conf-FIFO01", Planted::Fifo, false},
    };
    tvtest::TempDir elsewhere;
    tvtest::WriteFile(elsewhere / "linked", "linked");
    for (const auto& p : kPlanted) {
        const fs::path path = m_dir / p.name;
        switch (p.kind) {
        case Planted::File: tvtest::WriteFile(path, "partial"); break;
        case Planted::Link: fs::create_symlink(elsewhere / "linked", path); break;
        case Planted::Folder: fs::create_directory(path); break;
        case Planted::HardLink: fs::create_hard_link(elsewhere / "linked", path); break;
        case Planted::Fifo: mkfifo(path.c_str(), 0600); break;
        }
    }
    // The temporary of a save that is still running in another process.
    const fs::path live = m_dir / ".settings.conf-L1VE00";
    tvtest::WriteFile(live, "being written");
    tvtest::ChildProcess saver(HoldLockOn(live));
    ASSERT_TRUE(saver.WaitReady());

    EXPECT_EQ(tvplatform::SweepStaleSaveTemporaries(m_target), 2u);
    for (const auto& p : kPlanted) {
        SCOPED_TRACE(p.name);
        EXPECT_NE(fs::exists(fs::symlink_status(m_dir / p.name)), p.removed);
    }
    EXPECT_EQ(tvtest::ReadFile(live), "being written") << "a live save's temporary was taken away";
    EXPECT_EQ(tvtest::ReadFile(elsewhere / "linked"), "linked");
    EXPECT_EQ(tvtest::ReadFile(m_target), "old");

    // Once the process is gone its lock is, too, and the next save removes the file.
    saver.Kill();
    ASSERT_TRUE(Save(m_target, "new"));
    EXPECT_FALSE(fs::exists(live));
    EXPECT_EQ(tvtest::ReadFile(m_target), "new");
}

TEST_F(AtomicFileTest, SweepLeavesOtherUsersFilesUnlessTheyOwnTheTarget)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only the administrator can plant files of another owner";
    const fs::path theirs = m_dir / ".settings.conf-0THER1";
    tvtest::WriteFile(theirs, "partial");
    ASSERT_EQ(chown(theirs.c_str(), 4321, 4321), 0);
    EXPECT_EQ(tvplatform::SweepStaleSaveTemporaries(m_target), 0u);
    EXPECT_TRUE(fs::exists(theirs));

    // A save by the administrator of that user's file gives its temporary to them.
    ASSERT_EQ(chown(m_target.c_str(), 4321, 4321), 0);
    EXPECT_EQ(tvplatform::SweepStaleSaveTemporaries(m_target), 1u);
    EXPECT_FALSE(fs::exists(theirs));
}

TEST_F(AtomicFileTest, AnOpenSaveHoldsItsTemporaryAgainstOtherSavesAndChildPrograms)
{
    tvplatform::AtomicFileSave first;
    std::error_code error;
    ASSERT_TRUE(first.Open(m_target, {}, error)) << error.message();
    ASSERT_TRUE(first.Write("first", 5, error));
    const fs::path temporary = first.TemporaryFile();
    EXPECT_EQ(temporary.parent_path(), m_dir.path());
    EXPECT_EQ(temporary.filename().string().rfind(".settings.conf-", 0), 0u);

    // The descriptor is not handed to programs the process starts.
    bool found = false;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ignored;
        if (fs::read_symlink(entry.path(), ignored) != temporary)
            continue;
        found = true;
        const int fd = std::stoi(entry.path().filename().string());
        EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    }
    EXPECT_TRUE(found);

    // Another save of the same target in the meantime sweeps, but not a live temporary.
    ASSERT_TRUE(Save(m_target, "second"));
    EXPECT_TRUE(fs::exists(temporary));
    ASSERT_TRUE(first.Commit(error)) << error.message();
    EXPECT_EQ(tvtest::ReadFile(m_target), "first");
    EXPECT_EQ(Entries(), std::vector<std::string>{"settings.conf"});
}
