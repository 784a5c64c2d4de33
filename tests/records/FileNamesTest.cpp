/*
 * Checks how names are tested and repaired for use as file names, how a title is taken from a
 * path, and which paths count as temporary. Two limits apply to a name at once, 246 characters and
 * 251 bytes, so text with multi-byte characters can fail while still short.
 */
#include "values/FileNames.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNamesTest, ValidNamesAreTrimmedShortAndFreeOfPathCharacters)
{
    struct SCase {
        const char* name;
        std::string text;
        bool valid;
    };
    const SCase cases[] = {
        {"plain", "Late", true},
        {"blanks only", "  ", false},
        {"empty", "", false},
        {"246 characters", std::string(246, 'a'), true},
        {"247 characters", std::string(247, 'a'), false},
        {"blanks around 246", "  " + std::string(246, 'a') + " ", true},
        {"slash", "a/b", false},
        {"backslash", "a\\b", false},
        {"colon", "a:b", false},
        {"tab", "a\tb", false},
        {"quote", "a\"b", false},
        {"NUL", std::string("a\0b", 3), false},
        {"dots are ordinary", "..", true},
        {"100 two-byte characters", [] { std::string s; for (int i = 0; i < 100; ++i) s += "é"; return s; }(), true},
        {"126 two-byte characters pass 251 bytes",
         [] { std::string s; for (int i = 0; i < 126; ++i) s += "é"; return s; }(), false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsValidFileName(c.text), c.valid);
    }
}

TEST(FileNamesTest, MakeValidReplacesForbiddenCharactersAndCutsWholeCharacters)
{
    EXPECT_EQ(MakeValidFileName("a:b"), "a+b");
    EXPECT_EQ(MakeValidFileName(" <a>|b?*\\/ "), "+a++b++++");
    EXPECT_EQ(MakeValidFileName("say \"hi\"\tnow"), "say 'hi' now");
    EXPECT_EQ(MakeValidFileName(std::string(300, 'x')), std::string(246, 'x'));
    EXPECT_EQ(MakeValidFileName("  Late  "), "  Late  ") << "a valid name comes back unchanged";
    std::string wide;
    // 200 characters pass the character limit, but their 400 bytes don't. The cut falls at 250,
    // since byte 251 would be half a character.
    for (int i = 0; i < 200; ++i)
        wide += "é";
    const std::string cut = MakeValidFileName(wide);
    EXPECT_EQ(cut.size(), 250u) << "cut to 251 bytes without splitting a character";
    EXPECT_TRUE(IsValidFileName(cut));
}

TEST(FileNamesTest, TitleIsTheNameWithoutFolderAndExtension)
{
    EXPECT_EQ(FileTitleFromPath("/home/u/Views and Templates/Late.tvf"), "Late");
    EXPECT_EQ(FileTitleFromPath("C:\\plans\\Big.Plan.mpp"), "Big.Plan");
    EXPECT_EQ(FileTitleFromPath("NoExtension"), "NoExtension");
    // A dot in a folder name starts no extension.
    EXPECT_EQ(FileTitleFromPath("/folder.d/file"), "file");
    EXPECT_EQ(FileTitleFromPath("/a/" + std::string(300, 'n') + ".tvf"), "");
}

} // namespace

TEST(FileNamesTest, TemporaryPathsLieInsideTheTemporaryFolder)
{
    const char* saved = std::getenv("TMPDIR");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string previous = saved ? saved : "";
    setenv("TMPDIR", "/var/Tmp", 1);
    const struct {
        const char* path;
        // The folder itself is not inside, and a longer name such as Tmpx must not match.
        bool expected;
    } cases[] = {{"/var/Tmp/Plan.tvs", true}, {"/VAR/tmp/x", true}, {"/var/Tmp/", false}, {"/var/Tmp", false},
                 {"/var/Tmpx/Plan.tvs", false}, {"/home/u/Plan.tvs", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsTemporaryPath(c.path), c.expected);
    }
    // An unset variable is removed again, as an empty one would differ for later tests.
    if (saved)
        setenv("TMPDIR", previous.c_str(), 1);
    else
        unsetenv("TMPDIR");
}
