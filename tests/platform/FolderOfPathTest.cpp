/*
 * Checks, on text alone, how a path is cut at its last separator, be it slash or backslash.
 * FolderOfPath keeps the separator and the drive, while TextBeforeLastSeparator drops the
 * separator. A further test covers the initial diagnostic level.
 */
#include "platform/FolderOfPath.h"

#include <climits>
#include <gtest/gtest.h>

using tvplatform::FolderOfPath;

TEST(FolderOfPath, KeepsDriveAndFolderWithItsClosingSeparator)
{
    struct Case {
        std::string path;
        std::string folder;
    };
    // Without a separator only the drive is left, or nothing; a path that ends in a separator
    // comes back whole.
    const Case kCases[] = {
        {"C:\\Plans\\a.tvs", "C:\\Plans\\"},
        {"C:\\a.tvs", "C:\\"},
        {"C:\\Plans\\", "C:\\Plans\\"},
        {"C:a.tvs", "C:"},
        {"a.tvs", ""},
        {"", ""},
        {"\\\\server\\share\\a.tvs", "\\\\server\\share\\"},
        {"C:/Plans/a.tvs", "C:/Plans/"},
        {"/home/u/a.tvs", "/home/u/"},
        {"/a.tvs", "/"},
        {"/home/u/Pläne/ä.tvs", "/home/u/Pläne/"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FolderOfPath(c.path), c.folder);
    }
}

TEST(FolderOfPath, AFolderLongerThanAPathMayBeGivesNothing)
{
    // With a PATH_MAX of 4096 this is 1 + 4093 + 1 = 4095 characters, the longest folder accepted.
    // Putting "/d" before it makes 4097 and gives an empty result, while "C:" makes the same
    // length and is still accepted.
    const std::string fits = "/" + std::string(PATH_MAX - 3, 'd') + "/";
    ASSERT_EQ(fits.size(), static_cast<size_t>(PATH_MAX - 1));
    EXPECT_EQ(FolderOfPath(fits + "a.tvs"), fits);
    EXPECT_EQ(FolderOfPath("/d" + fits + "a.tvs"), "");
    // The drive does not count towards the limit.
    EXPECT_EQ(FolderOfPath("C:" + fits + "a.tvs"), "C:" + fits);
}

TEST(FolderOfPath, TextBeforeLastSeparator)
{
    EXPECT_EQ(tvplatform::TextBeforeLastSeparator("/home/u/a.tvs"), "/home/u");
    EXPECT_EQ(tvplatform::TextBeforeLastSeparator("C:\\Plans\\a.tvs"), "C:\\Plans");
    EXPECT_EQ(tvplatform::TextBeforeLastSeparator("a.tvs"), "");
}

#include "platform/MsProjectDiagnostics.h"

TEST(MsProjectDiagnosticLevel, IsTwoUntilTheLogIsOpened)
{
    // Nothing in this program opens the log.
    EXPECT_EQ(tvplatform::MsProjectDiagnosticLevel(), 2);
}
