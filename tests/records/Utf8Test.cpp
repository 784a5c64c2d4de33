/*
 * Checks the conversion between UTF-8 and UTF-32 and the helpers that work on whole characters.
 * The first two tests fix how valid and malformed bytes are decoded, and the others cover cutting,
 * comparing and case mapping. The inputs are written as byte escapes, so they do not depend on the
 * source file's encoding.
 */
#include "values/Utf8.h"

#include <gtest/gtest.h>

TEST(Utf8, DecodeAndEncodeRoundTripEverySequenceLength)
{
    const std::u32string chars = {U'a', U'\u00E9', U'\u20AC', U'\U0001F600', U'\0'};
    const std::string text = Utf32ToUtf8(chars);
    // The characters take 1, 2, 3 and 4 bytes, 10 in all. The zero is added separately and must
    // count as a character, not as the end of the text.
    EXPECT_EQ(text, std::string("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 10) + '\0');
    EXPECT_EQ(Utf8ToUtf32(text), chars);
    EXPECT_EQ(Utf8Length(text), 5u);
}

TEST(Utf8, MalformedBytesReadAsReplacementOneByteAtATime)
{
    struct Case { const char* name; std::string bytes; std::size_t characters; };
    // Each bad byte gives one replacement character and decoding resumes at the next byte, so the
    // four bytes beyond the range count as 4.
    const Case kCases[] = {
        {"stray continuation byte", "a\x80" "b", 3},
        {"truncated sequence at the end", "a\xE2\x82", 3},
        {"overlong slash", "\xC0\xAF", 2},
        {"encoded surrogate", "\xED\xA0\x80", 3},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 4},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::u32string chars = Utf8ToUtf32(c.bytes);
        EXPECT_EQ(chars.size(), c.characters);
        EXPECT_NE(chars.find(U'\uFFFD'), std::u32string::npos);
    }
    // Case mapping leaves malformed bytes as they were instead of inflating them.
    EXPECT_EQ(Utf8UpperCase("a\x80" "b"), "A\x80" "B");
}

TEST(Utf8, LeftCutsWholeCharacters)
{
    EXPECT_EQ(Utf8Left("\xC3\xA9t\xC3\xA9", 2), "\xC3\xA9t");
    // A count beyond the end returns the whole text.
    EXPECT_EQ(Utf8Left("ab", 8), "ab");
    EXPECT_EQ(Utf8FirstChar("\xE2\x82\xAC;"), U'\u20AC');
    EXPECT_EQ(Utf8FirstChar(""), U'\0');
}

TEST(Utf8, CaseFoldingUsesSimpleUnicodeMappings)
{
    struct Case { const char* name; const char* left; const char* right; int sign; };
    // The sign of the sharp s row comes from the fifth character, where U+00DF is compared with s.
    // The underscore, 5F, lies between the upper-case and lower-case ASCII letters, so it sorts
    // before "a" only because folding goes to lower case.
    const Case kCases[] = {
        {"ASCII", "Standard", "STANDARD", 0},
        {"Latin-1", "\xC3\x84nderung", "\xC3\xA4NDERUNG", 0},              // Änderung
        {"Greek", "\xCE\xA3\xCE\xB9\xCE\xB3\xCE\xBC\xCE\xB1", "\xCF\x83\xCE\xB9\xCE\xB3\xCE\xBC\xCE\xB1", 0},
        {"Cyrillic", "\xD0\x96", "\xD0\xB6", 0},                              // Ж ж
        {"sharp s is not ss", "stra\xC3\x9F" "e", "STRASSE", 1},
        {"ordered after folding", "apple", "Banana", -1},
        {"underscore sorts before letters", "_x", "a", -1},
        {"prefix first", "Task", "task 1", -1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const int result = CompareNoCase(c.left, c.right);
        // Only the sign of the result is compared, as its size carries no meaning. Swapping the
        // arguments must turn a positive result around.
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
        EXPECT_EQ(-CompareNoCase(c.right, c.left) > 0, c.sign > 0);
    }
    EXPECT_EQ(Utf8UpperCase("r\xC3\xA9sum\xC3\xA9"), "R\xC3\x89SUM\xC3\x89");
    EXPECT_EQ(SimpleLowerCase(U'\u0130'), U'i');
}
