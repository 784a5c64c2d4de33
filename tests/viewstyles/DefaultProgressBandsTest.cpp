/*
 * Checks the default progress bands: reading them from comma-separated text, writing them back,
 * filling in the built-in ones and copying them to a board's style. The table is one object shared
 * by the whole program and reached through DefaultProgressBands(), so each test builds its state
 * by the order of its calls. ExpectBands compares the table's parallel arrays with a list of rows.
 */
#include "support/TestSupport.h"
#include "viewstyles/DefaultProgressBands.h"
#include "viewstyles/TimebandStyle.h"

#include <gtest/gtest.h>

namespace {

// The program-wide table starts and ends each test empty.
class DefaultProgressBandsTest : public ::testing::Test
{
protected:
    void SetUp() override { DefaultProgressBands().Clear(); }
    void TearDown() override { DefaultProgressBands().Clear(); }
};

struct SBand
{
    std::string title;
    int start, defaultPercent, wipLimit, columns;
};

void ExpectBands(const SProgressBands& bands, const std::vector<SBand>& expected)
{
    // Stops on a wrong count, because the loop indexes the arrays by the expected size.
    ASSERT_EQ(bands.GetCount(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(bands.titles[i], expected[i].title);
        EXPECT_EQ(bands.starts[i], expected[i].start);
        EXPECT_EQ(bands.defaults[i], expected[i].defaultPercent);
        EXPECT_EQ(bands.wipLimits[i], expected[i].wipLimit);
        EXPECT_EQ(bands.columns[i], expected[i].columns);
    }
}

const std::vector<SBand> kBuiltIn = {
    {"Not Started", 0, 0, 10, 3}, {"In Progress", 1, 50, 10, 3}, {"Completed", 100, 100, 10, 3}};

TEST_F(DefaultProgressBandsTest, StoredTextsGiveABandOrNothing)
{
    struct SCase
    {
        const char* text;
        bool appended;
        SBand band;
    };
    // Numbers are read from the end, so a title may hold commas: "In,Review,5,50,4,2" ends in four
    // numbers, while "A,B,20,60" ends in two and gets limit 10 and 3 columns. Once four numbers
    // are found the choice stands: "A,5,50,4,0" is refused for its 0 columns and not reread as a
    // band titled "A,5,50". The percentage may reach 100, the limit and the columns 65535.
    const SCase cases[] = {
        {"Review,20,60", true, {"Review", 20, 60, 10, 3}},
        {"In,Review,5,50,4,2", true, {"In,Review", 5, 50, 4, 2}},
        {"A,B,20,60", true, {"A,B", 20, 60, 10, 3}},
        {"Edge,0,100,65535,65535", true, {"Edge", 0, 100, 65535, 65535}},
        {"X,Y", false, {}},
        {"", false, {}},
        {"A,5,150", false, {}},
        {"A,-1,5", false, {}},
        {"A,x,5", false, {}},
        {"A,5,5.5", false, {}},
        {"A,5,50,-1,3", false, {}},
        {"A,5,50,70000,3", false, {}},
        {"A,5,50,4,0", false, {}},
        {"A,5,50,4,65536", false, {}},
        {"A,5,50,4,99999999999", false, {}},
        {"A,5,50,,3", false, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The cases share one table, so a band left by the previous case would spoil the count.
        DefaultProgressBands().Clear();
        tvtest::LogCapture log;
        EXPECT_EQ(ParseDefaultBand(c.text), c.appended);
        if (c.appended) {
            ExpectBands(DefaultProgressBands(), {c.band});
        } else {
            EXPECT_EQ(DefaultProgressBands().GetCount(), 0);
            EXPECT_NE(log.Text().find("skipped"), std::string::npos) << "a refused band says so in the log";
        }
    }
}

TEST_F(DefaultProgressBandsTest, FormattedBandsReadBackAsThemselves)
{
    InitDefaultProgressBands();
    ParseDefaultBand("In,Review,5,50,4,2");
    EXPECT_EQ(FormatDefaultProgressBand(0), "Not Started,0,0,10,3");
    // Index 3 follows the three built-in bands. With four bands, 4 and -1 are both out of range
    // and give an empty text.
    EXPECT_EQ(FormatDefaultProgressBand(3), "In,Review,5,50,4,2");
    EXPECT_EQ(FormatDefaultProgressBand(4), "");
    EXPECT_EQ(FormatDefaultProgressBand(-1), "");
    // A copy, not a reference, because the table is cleared before the comparison.
    const SProgressBands before = DefaultProgressBands();
    std::vector<std::string> texts;
    for (int i = 0; i < before.GetCount(); ++i)
        texts.push_back(FormatDefaultProgressBand(i));
    DefaultProgressBands().Clear();
    for (const std::string& text : texts)
        EXPECT_TRUE(ParseDefaultBand(text));
    EXPECT_EQ(DefaultProgressBands(), before);
}

TEST_F(DefaultProgressBandsTest, TheBuiltInBandsFillOnlyAnEmptyTable)
{
    InitDefaultProgressBands();
    ExpectBands(DefaultProgressBands(), kBuiltIn);
    DefaultProgressBands().Clear();
    ParseDefaultBand("Only,10,20");
    InitDefaultProgressBands();
    ExpectBands(DefaultProgressBands(), {{"Only", 10, 20, 10, 3}});
}

TEST_F(DefaultProgressBandsTest, ANewBoardCopiesTheTableOnlyWhenItHoldsTwoBands)
{
    CTimebandStyle style;
    ParseDefaultBand("One,0,0");
    // One band is too few, so the style gets the three built-in ones while the shared table keeps
    // just "One". Adding "Two" brings it to two bands, and the next load copies those.
    EXPECT_EQ(style.LoadDefaultProgressBands(), 3);
    ExpectBands(style.ProgressBands(), kBuiltIn);
    ParseDefaultBand("Two,50,60,2,1");
    EXPECT_EQ(style.LoadDefaultProgressBands(), 2);
    EXPECT_EQ(style.ProgressBands(), DefaultProgressBands());
    // An empty table is loaded when it is asked for.
    CTimebandStyle fresh;
    EXPECT_EQ(fresh.GetProgressBands().GetCount(), 2);
}

} // namespace
