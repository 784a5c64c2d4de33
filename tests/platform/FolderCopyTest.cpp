/*
 * Checks that copying a folder adds only what the destination lacks. The fixture gives each test a
 * fresh source and an empty target; the tests put entries in the way, run the copy and look at
 * what is on disk. A name already taken still counts as success, a missing folder as failure.
 */
#include "platform/FolderCopy.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

struct FolderCopyTest : ::testing::Test {
    // Has to stay the first member, because source and target are initialised from it.
    tvtest::TempDir dir;
    fs::path source = dir / "shipped";
    fs::path target = dir / "user";

    FolderCopyTest()
    {
        fs::create_directories(source / "sub");
        fs::create_directories(target);
        tvtest::WriteFile(source / "Default WBS View.tvv", "view");
        tvtest::WriteFile(source / "Layout.tvp", "shipped layout");
        tvtest::WriteFile(source / "sub" / "inner.tvv", "not copied");
    }
};

} // namespace

TEST_F(FolderCopyTest, CopiesOnlyMissingPlainFilesAndLeavesNoTemporaries)
{
    tvtest::WriteFile(target / "Layout.tvp", "the user's own layout");
    ASSERT_TRUE(tvplatform::CopyMissingFiles(source, target));
    EXPECT_EQ(tvtest::ReadFile(target / "Default WBS View.tvv"), "view");
    EXPECT_EQ(tvtest::ReadFile(target / "Layout.tvp"), "the user's own layout");
    // Comparing the whole listing also shows that the folder sub was not copied.
    EXPECT_EQ(tvtest::FolderEntries(target), (std::vector<std::string>{"Default WBS View.tvv", "Layout.tvp"}));

    // The copy is an ordinary file of the user's, not a private temporary.
    struct stat info {};
    ASSERT_EQ(::stat((target / "Default WBS View.tvv").c_str(), &info), 0);
    // 0044 holds the read bits of group and others. A file with mode 0600, as mkstemp creates it,
    // gives 0 here; one with 0644 passes.
    EXPECT_NE(info.st_mode & 0044, 0u);

    // Again: nothing changes.
    tvtest::WriteFile(target / "Default WBS View.tvv", "edited");
    ASSERT_TRUE(tvplatform::CopyMissingFiles(source, target));
    EXPECT_EQ(tvtest::ReadFile(target / "Default WBS View.tvv"), "edited");
}

TEST_F(FolderCopyTest, ALinkOrFolderOfTheSameNameIsNotReplaced)
{
    fs::create_directory(target / "Layout.tvp");
    // The link dangles, so fs::exists, which follows links, reports false for it. A copy relying
    // on that could write through the link and create its target, which the last check rules out.
    fs::create_symlink(dir / "elsewhere", target / "Default WBS View.tvv");
    EXPECT_TRUE(tvplatform::CopyMissingFiles(source, target));
    EXPECT_TRUE(fs::is_directory(target / "Layout.tvp"));
    EXPECT_TRUE(fs::is_symlink(target / "Default WBS View.tvv"));
    EXPECT_FALSE(fs::exists(dir / "elsewhere"));
}

TEST_F(FolderCopyTest, FailsForAMissingSourceOrDestination)
{
    EXPECT_FALSE(tvplatform::CopyMissingFiles(dir / "none", target));
    EXPECT_FALSE(tvplatform::CopyMissingFiles(source, dir / "none"));
    EXPECT_FALSE(fs::exists(dir / "none"));
}
