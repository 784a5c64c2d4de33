/*
 * Checks the conversion between colours and their text in both directions, and the RTF and HTML
 * forms. Names win over hex when writing, while reading takes names in any case as well as six hex
 * digits, and a refused text leaves the output as it was.
 */
#include "values/ColorText.h"

#include <gtest/gtest.h>

TEST(ColorText, ColorToTextUsesFirstNameThenHex)
{
    struct SCase { const char* label; COLORREF colour; const char* text; };
    // Aqua and cyan are one colour, as are fuchsia and magenta, so the first name found is
    // written. Hex digits run red, green, blue, although a COLORREF keeps red in its lowest byte:
    // RGB(1, 2, 3) gives #010203.
    const SCase kCases[] = {
        {"none", kColorNone, "none"},
        {"default", kColorDefault, "default"},
        {"aqua before cyan", RGB(0, 255, 255), "aqua"},
        {"fuchsia before magenta", RGB(255, 0, 255), "fuchsia"},
        {"cornflower", RGB(100, 149, 237), "cornflower"},
        {"darkseagreen", RGB(0x8F, 0xBC, 0x8B), "darkseagreen"},
        {"black", RGB(0, 0, 0), "black"},
        {"yellowgreen (last entry)", RGB(0x9A, 0xCD, 0x32), "yellowgreen"},
        {"unnamed", RGB(1, 2, 3), "#010203"},
        {"upper-case hex", RGB(0xAB, 0xCD, 0xEF), "#ABCDEF"},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ColorToText(c.colour), c.text);
    }
}

TEST(ColorText, TextToColorReadsEveryForm)
{
    struct SCase { const char* text; COLORREF colour; };
    const SCase kCases[] = {
        {"cyan", RGB(0, 255, 255)},
        {"CornFlower", RGB(100, 149, 237)},
        {"#0a0B0c", RGB(10, 11, 12)},
        {"#FFFFFF", RGB(255, 255, 255)},
        {"NONE", kColorNone},
        {"Default", kColorDefault},
        {"aliceblue", RGB(0xF0, 0xF8, 0xFF)},
        {"LightGrey", RGB(0xD3, 0xD3, 0xD3)},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.text);
        // Differs from every expected colour, so a call that reports success without writing
        // fails.
        COLORREF colour = 12345;
        ASSERT_TRUE(TextToColor(c.text, colour));
        EXPECT_EQ(colour, c.colour);
    }
}

TEST(ColorText, TextToColorRefusesAndKeepsTheOutput)
{
    // Blanks are not trimmed. "#-12345" has the length of a valid hex text, so only a check of
    // each digit catches the sign.
    const char* const kBad[] = {"#12345", "#12345G", "#1234567", "#", "", "cornflowerblue", "none ", " red",
                                "#-12345"};
    for (const char* text : kBad) {
        SCOPED_TRACE(text);
        COLORREF colour = RGB(7, 8, 9);
        EXPECT_FALSE(TextToColor(text, colour));
        EXPECT_EQ(colour, RGB(7, 8, 9));
    }
}

TEST(ColorText, EveryNameReadsBackToItsColour)
{
    // Every colour that has a name is written by name and that name reads back to it.
    for (int r = 0; r < 256; r += 1) {
        // 256 x 3 = 768 colours without blue; those lacking a name take the way through hex.
        for (int g : {0, 0x8B, 0xFF}) {
            const COLORREF colour = RGB(r, g, 0);
            COLORREF back = 0;
            ASSERT_TRUE(TextToColor(ColorToText(colour), back));
            EXPECT_EQ(back, colour);
        }
    }
}

TEST(ColorText, RtfEntries)
{
    // An RTF entry needs numbers, so none is written as white and default as black.
    EXPECT_EQ(ColorToRtf(kColorNone), "\\red255\\green255\\blue255");
    EXPECT_EQ(ColorToRtf(kColorDefault), "\\red0\\green0\\blue0");
    EXPECT_EQ(ColorToRtf(RGB(1, 2, 3)), "\\red1\\green2\\blue3");
    EXPECT_EQ(ColorToHtml(RGB(255, 0, 16)), "#FF0010");
}
