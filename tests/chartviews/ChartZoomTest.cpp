/*
 * Checks the zoom arithmetic of the chart views with plain numbers and texts, without a view or a
 * chart. Most tests walk a table of inputs and expected results, including values at and beyond
 * the limits.
 */
#include "chartviews/ChartZoom.h"

#include <gtest/gtest.h>

#include <string>

TEST(ChartZoom, StepsStopAtTheirEnds)
{
    // -1 means there is no further step. Values beyond the ends still step back: 400 goes out to
    // 200, and 5 goes in to 10.
    const struct { int percent; int in; int out; } cases[] = {
        {175, 200, 150}, {100, 125, 75}, {200, -1, 150}, {12, 15, 10}, {10, 15, -1}, {400, -1, 200}, {5, 10, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(NextZoomIn(c.percent), c.in);
        EXPECT_EQ(NextZoomOut(c.percent), c.out);
    }
}

TEST(ChartZoom, ConversionsHoldBeyondThirtyTwoBits)
{
    // An inch is 1440 twips, so 96 pixels at 96 dpi and 100 % are 1440 twips, and at 50 % that
    // inch takes 48 pixels.
    EXPECT_EQ(PixelsToTwips(96, 100, 96), 1440);
    EXPECT_EQ(TwipsToPixels(1440, 50, 96), 48);
    // 60,000 × 96 × 400 overflows 32 bits.
    EXPECT_EQ(TwipsToPixels(60000, 400, 96), 16000);
    EXPECT_EQ(PixelsToTwips(16000, 400, 96), 60000);
    // A zoom of 0 would be a divisor, so the answer is 0.
    EXPECT_EQ(PixelsToTwips(10, 0, 96), 0);
}

TEST(ChartZoom, DialogIndexAndChoice)
{
    // 150 has no entry of its own in the dialog and falls to Custom, index 8. In mode 2 the
    // percentage plays no part.
    EXPECT_EQ(ZoomDialogIndex(0, 150), 8);
    EXPECT_EQ(ZoomDialogIndex(0, 75), 2);
    EXPECT_EQ(ZoomDialogIndex(2, 63), 6);
    const SZoomChoice custom = ZoomDialogChoice(8, 999, 150);
    EXPECT_EQ(custom.mode, 0);
    EXPECT_EQ(custom.percent, 999);
    const SZoomChoice width = ZoomDialogChoice(6, 999, 150);
    EXPECT_EQ(width.mode, 2);
    // A fit choice keeps the current 150 and ignores the typed 999.
    EXPECT_EQ(width.percent, 150);
    EXPECT_EQ(ZoomDialogChoice(1, 999, 150).percent, 100);
}

TEST(ChartZoom, CustomTextMessages)
{
    const struct { const char* text; int percent; const char* message; } cases[] = {
        {"abc", 0, "Enter an integer."},
        {"", 0, "Enter an integer."},
        {"12x", 0, "Enter an integer."},
        {"0", 0, "Enter an integer between 10 and 999."},
        {"1000", 0, "Enter an integer between 10 and 999."},
        {"-5", 0, "Enter an integer between 10 and 999."},
        {"99999999999999999999", 0, "Enter an integer between 10 and 999."},
        {" 150 ", 150, ""},
        {"10", 10, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int percent = 0;
        std::string message;
        // A percent of 0 in the table marks a refused text.
        EXPECT_EQ(ReadZoomPercentText(c.text, percent, message), c.percent != 0);
        EXPECT_EQ(message, c.message);
        if (c.percent) {
            EXPECT_EQ(percent, c.percent);
        }
    }
}

TEST(ChartZoom, MatchSelectionOfSizeGroups)
{
    const struct { int summary; int task; int selection; } cases[] = {
        {0, 0, 1}, {0, 1, 2}, {1, 0, 2}, {1, -1, 3}, {-1, 0, 4}, {-1, -1, 0}, {1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.summary) + "," + std::to_string(c.task));
        EXPECT_EQ(MatchSelectionOfGroups(c.summary, c.task), c.selection);
    }
}
