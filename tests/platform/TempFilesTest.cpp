/*
 * Checks the creation of private temporary files and the resolving of symbolic links. The fixture
 * points TMPDIR at a fresh folder, so the per-user folder is made there and not in the real
 * temporary folder. The functions report failure through an error_code and an empty path, and the
 * tests look at the file system afterwards. A PrivateTempFile goes through create, write and
 * close, and is then discarded or kept; if neither happens, its destructor deletes the file.
 */
#include "platform/TempFiles.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Points TMPDIR at a private folder for one test.
class TempFilesTest : public ::testing::Test
{
protected:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may no longer be valid after the variable changes.
    void SetUp() override
    {
        const char* old = std::getenv("TMPDIR");
        m_hadTmpdir = old != nullptr;
        if (old)
            m_oldTmpdir = old;
        setenv("TMPDIR", m_dir.path().c_str(), 1);
    }
    void TearDown() override
    {
        // A variable that was not set is removed again, since an empty TMPDIR is not the same as
        // none.
        if (m_hadTmpdir)
            setenv("TMPDIR", m_oldTmpdir.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    // The folder name ends in the effective user id, so user 1000 gets "torvanel-1000" and users
    // do not share a folder.
    fs::path ExpectedFolder() const { return m_dir / ("torvanel-" + std::to_string(geteuid())); }
    static mode_t ModeOf(const fs::path& path)
    {
        struct stat st {};
        // lstat looks at the entry itself, so a link would show its own mode and not that of its
        // target.
        lstat(path.c_str(), &st);
        return st.st_mode & 07777;
    }

    tvtest::TempDir m_dir;
    bool m_hadTmpdir = false;
    std::string m_oldTmpdir;
};

} // namespace

TEST_F(TempFilesTest, UserFileIsNewEmptyPrivateAndDistinct)
{
    std::error_code error;
    const fs::path first = tvplatform::CreateUserTempFile("WBS", ".tmp", error);
    ASSERT_FALSE(first.empty()) << error.message();
    const fs::path second = tvplatform::CreateUserTempFile("WBS", ".tmp", error);
    ASSERT_FALSE(second.empty()) << error.message();

    EXPECT_NE(first, second);
    EXPECT_EQ(first.parent_path(), ExpectedFolder());
    EXPECT_EQ(ModeOf(ExpectedFolder()), 0700u);
    for (const fs::path& file : {first, second}) {
        SCOPED_TRACE(file.string());
        EXPECT_TRUE(fs::is_regular_file(file));
        EXPECT_EQ(fs::file_size(file), 0u);
        EXPECT_EQ(ModeOf(file), 0600u);
        // rfind with position 0 can only match at the start, so a result of 0 means that the name
        // begins with the prefix.
        EXPECT_EQ(file.filename().string().rfind("WBS", 0), 0u);
        EXPECT_EQ(file.extension(), ".tmp");
    }
}

TEST_F(TempFilesTest, PlantedLinkAtTheFolderNameIsRefused)
{
    // Someone else prepared the folder name as a link to a place of their choosing.
    tvtest::TempDir elsewhere;
    fs::create_directory_symlink(elsewhere.path(), ExpectedFolder());
    std::error_code error;
    EXPECT_TRUE(tvplatform::CreateUserTempFile("WBS", ".tmp", error).empty());
    EXPECT_TRUE(error);
    // A refusal after the file was made would be too late: nothing may appear behind the link.
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

TEST_F(TempFilesTest, FolderOpenToOthersIsMadePrivateAgain)
{
    fs::create_directory(ExpectedFolder());
    // The mode is set separately because the umask would take bits away from a folder just
    // created.
    chmod(ExpectedFolder().c_str(), 0777);
    std::error_code error;
    EXPECT_EQ(tvplatform::UserTempFolder(error), ExpectedFolder());
    EXPECT_EQ(ModeOf(ExpectedFolder()), 0700u);
}

TEST_F(TempFilesTest, DiscardedFileIsGoneAndKeptFileStays)
{
    std::error_code error;
    tvplatform::PrivateTempFile written;
    ASSERT_TRUE(written.Create(m_dir.path(), "x", "", error));
    // The path is copied because the file is looked up by name after Discard.
    const fs::path made = written.path();
    ASSERT_TRUE(written.Write("abc", 3, error));
    ASSERT_TRUE(written.SyncAndClose(error));
    EXPECT_EQ(tvtest::ReadFile(made), "abc");
    written.Discard();
    EXPECT_FALSE(fs::exists(made));

    {
        tvplatform::PrivateTempFile kept;
        ASSERT_TRUE(kept.Create(m_dir.path(), "y", "", error));
        const fs::path path = kept.path();
        kept.Keep();
        EXPECT_TRUE(fs::exists(path));
    }
    // Declared outside the block so that the name outlives the object whose destructor removes the
    // file.
    fs::path dropped;
    {
        tvplatform::PrivateTempFile file;
        ASSERT_TRUE(file.Create(m_dir.path(), "z", "", error));
        dropped = file.path();
    }
    EXPECT_FALSE(fs::exists(dropped)) << "a file nobody kept outlived its owner";
}

TEST_F(TempFilesTest, LinksAreFollowedToTheRealFile)
{
    const fs::path real = m_dir / "real.txt";
    tvtest::WriteFile(real, "x");
    fs::create_symlink("real.txt", m_dir / "one");
    // Two steps of different kinds: "two" holds a full path to "one", and "one" holds a name
    // relative to its own folder.
    fs::create_symlink(m_dir / "one", m_dir / "two");
    fs::create_symlink("missing.txt", m_dir / "dangling");
    fs::create_symlink("loop", m_dir / "loop");

    std::error_code error;
    EXPECT_EQ(tvplatform::ResolveLinks(m_dir / "two", error), real);
    // The target of a link need not exist, and its path is still given.
    EXPECT_EQ(tvplatform::ResolveLinks(m_dir / "dangling", error), m_dir / "missing.txt");
    EXPECT_EQ(tvplatform::ResolveLinks(real, error), real);
    // This link names itself, so following it has to stop with an error instead of running for
    // ever.
    EXPECT_TRUE(tvplatform::ResolveLinks(m_dir / "loop", error).empty());
    EXPECT_EQ(error, std::errc::too_many_symbolic_link_levels);
}
