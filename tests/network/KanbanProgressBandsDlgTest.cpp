/*
 * Drives a dialog that edits a table of percent bands: loading, display, cell edits, splitting,
 * merging and the program-wide default table. Each test loads a table through the fixture, calls
 * the dialog's methods directly and reads its parallel lists (titles, starts, ends, defaults, WIP
 * limits, columns), where one index stands for one band. The bands cover 0 to 100 percent without
 * gaps, so changing one band's edge also moves its neighbour's. The default table is shared state
 * that a test may overwrite, so the fixture saves it before and restores it after.
 */
#include "network/KanbanProgressBandsDlg.h"
#include "values/NumberType.h"
#include "viewstyles/DefaultProgressBands.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Filled from the built-in rows and not from DefaultProgressBands(), so the expected values do not
// depend on what was last stored there.
SProgressBands BuiltIn()
{
    SProgressBands bands;
    AppendBuiltInProgressBands(bands);
    return bands;
}

// Takes a start and a default for each band. No end is given, because the dialog derives it from
// the next start: {1, 20} followed by {40, 50} makes the first of them 1-39.
SProgressBands Table(const std::vector<std::pair<int, int>>& startsAndDefaults)
{
    SProgressBands bands;
    for (std::size_t i = 0; i < startsAndDefaults.size(); ++i)
        bands.Add("B" + std::to_string(i), SBandNumbers{startsAndDefaults[i].first, startsAndDefaults[i].second, 10, 3});
    return bands;
}

class KanbanProgressBandsDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_numbers.SetDefaults();
        // This must be a copy: SetAsDefault and the tests write into the table that
        // DefaultProgressBands() refers to.
        m_savedDefaults = DefaultProgressBands();
    }
    void TearDown() override { DefaultProgressBands() = m_savedDefaults; }
    KanbanProgressBandsDlg Dialog(const SProgressBands& bands)
    {
        KanbanProgressBandsDlg dialog;
        // The 3 is the column count given to a band the dialog inserts, which the insert test
        // reads back.
        dialog.SetBands(bands, m_numbers, 3);
        return dialog;
    }
    std::vector<std::string> Column(const KanbanProgressBandsDlg& dialog, int column)
    {
        std::vector<std::string> texts;
        for (int band = 0; band < dialog.GetBandCount(); ++band)
            texts.push_back(dialog.GetCellText(band, column));
        return texts;
    }

    CNumberType m_numbers;
    SProgressBands m_savedDefaults;
};

using Texts = std::vector<std::string>;

TEST_F(KanbanProgressBandsDlgTest, DefaultTableShowsItsRangesWithTheFixedCellsGrey)
{
    const KanbanProgressBandsDlg dialog = Dialog(BuiltIn());
    EXPECT_EQ(Column(dialog, KanbanProgressBandsDlg::kTitle), (Texts{"Not Started", "In Progress", "Completed"}));
    EXPECT_EQ(Column(dialog, KanbanProgressBandsDlg::kFrom), (Texts{"0%", "1%", "100%"}));
    // Each end is one less than the next start, and the last band ends at 100: starts 0, 1, 100
    // give ends 0, 99, 100.
    EXPECT_EQ(Column(dialog, KanbanProgressBandsDlg::kTo), (Texts{"0%", "99%", "100%"}));
    EXPECT_EQ(Column(dialog, KanbanProgressBandsDlg::kWip), (Texts{"10", "10", "10"}));
    // The outer edges 0 and 100 are fixed so that the table covers the whole range. The first and
    // last defaults are grey too; those bands hold a single percent here, so no other default
    // would fit.
    EXPECT_TRUE(dialog.IsCellReadOnly(0, KanbanProgressBandsDlg::kFrom));
    EXPECT_TRUE(dialog.IsCellReadOnly(2, KanbanProgressBandsDlg::kTo));
    EXPECT_TRUE(dialog.IsCellReadOnly(0, KanbanProgressBandsDlg::kDefault));
    EXPECT_FALSE(dialog.IsCellReadOnly(1, KanbanProgressBandsDlg::kDefault));
    EXPECT_TRUE(dialog.IsCellReadOnly(2, KanbanProgressBandsDlg::kDefault));
    EXPECT_FALSE(dialog.IsCellReadOnly(1, KanbanProgressBandsDlg::kFrom));
    EXPECT_EQ(KanbanProgressBandsDlg::kReadOnlyColor, 0x808080u);
}

TEST_F(KanbanProgressBandsDlgTest, TypedNumbersAreReadAsPercentsOfAtMostOneHundred)
{
    const KanbanProgressBandsDlg dialog = Dialog(BuiltIn());
    // Spaces around the number and a percent sign after it are ignored, a fraction is rounded
    // (49.5 gives 50) and empty text counts as 0. A leading percent sign, other letters, thousands
    // separators, exponents and numbers outside 0 to 100 are refused.
    const struct { const char* text; bool accepted; int value; } cases[] = {
        {"50 %", true, 50}, {" 50", true, 50}, {"%50", false, 0}, {"5x", false, 0}, {"-1", false, 0},
        {"101", false, 0},  {"49.5", true, 50}, {"1,000", false, 0}, {"", true, 0}, {"1e3", false, 0},
        {"100%", true, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // No accepted text yields -7, so a reading that reports success without setting the value
        // is caught.
        int value = -7;
        EXPECT_EQ(dialog.ReadNumber(c.text, value), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST_F(KanbanProgressBandsDlgTest, CellEditsKeepTheRangesContiguous)
{
    using D = KanbanProgressBandsDlg;
    SProgressBands bands = BuiltIn();
    // 80 lies inside 1-99 but outside 1-60, so shortening the band below has to move the default.
    bands.defaults[1] = 80;
    D dialog = Dialog(bands);
    // "To" of 1-99 with default 80 at 60: the default goes to the middle, the next band follows.
    ASSERT_TRUE(dialog.EndCellEdit(1, D::kTo, "60"));
    // The middle in whole numbers: (1 + 60) / 2 = 30.
    EXPECT_EQ(dialog.m_defaults[1], 30);
    EXPECT_EQ(dialog.m_starts[2], 61);
    EXPECT_EQ(dialog.m_ends[1], 60);
    EXPECT_EQ(dialog.m_defaults[2], 100);  // still inside the next band
    // "From" past the band's end, "To" below its start and a default outside the band are refused.
    EXPECT_FALSE(dialog.EndCellEdit(1, D::kFrom, "70"));
    EXPECT_FALSE(dialog.EndCellEdit(1, D::kTo, "0"));
    EXPECT_FALSE(dialog.EndCellEdit(1, D::kDefault, "61"));
    EXPECT_FALSE(dialog.EndCellEdit(0, D::kFrom, "0"));  // read-only
    // "From" of the last band moves the band before's end and its default.
    ASSERT_TRUE(dialog.EndCellEdit(2, D::kFrom, "20"));
    EXPECT_EQ(dialog.m_ends[1], 19);
    EXPECT_EQ(dialog.m_defaults[1], 10);
    EXPECT_EQ(dialog.GetCellText(1, D::kTo), "19%");
    // Columns at least 1, WIP 0 and an emptied WIP (0) accepted.
    EXPECT_FALSE(dialog.EndCellEdit(1, D::kColumns, "0"));
    EXPECT_TRUE(dialog.EndCellEdit(1, D::kWip, "0"));
    EXPECT_TRUE(dialog.EndCellEdit(0, D::kWip, ""));
    EXPECT_EQ(dialog.m_wipLimits[0], 0);
    EXPECT_TRUE(dialog.EndCellEdit(1, D::kDefault, "15 %"));
    EXPECT_EQ(dialog.GetCellText(1, D::kDefault), "15%");
    EXPECT_TRUE(dialog.EndCellEdit(1, D::kTitle, "Doing"));
    EXPECT_EQ(dialog.m_titles[1], "Doing");
}

TEST_F(KanbanProgressBandsDlgTest, InsertBandTakesOnePercentFromTheNearestWideBand)
{
    // The new band is one percent wide, cut from the edge of a band that has more than one. In the
    // first case band 0 holds just 0%, so In Progress (1-99) gives 1%: the new band is 1-1 and In
    // Progress goes on from 2, its default still 50. When 0-49 gives its last percent, its default
    // 49 no longer fits and becomes 48.
    const struct {
        const char* name;
        SProgressBands table;
        int band;
        std::vector<int> starts;
        std::vector<int> defaults;
        int focus;
    } cases[] = {
        {"on Not Started, In Progress gives its first", BuiltIn(), 0, {0, 1, 2, 100}, {0, 1, 50, 100}, 1},
        {"on In Progress, it gives its first", BuiltIn(), 1, {0, 1, 2, 100}, {0, 1, 50, 100}, 1},
        {"first band gives its last, focus stays", Table({{0, 49}, {50, 50}}), 0, {0, 49, 50}, {48, 49, 50}, 0},
        {"equal distance: the band after gives", Table({{0, 5}, {10, 10}, {11, 50}}), 1, {0, 10, 11, 12},
         {5, 10, 11, 50}, 2},
        {"nearer band before gives its last", Table({{0, 9}, {10, 10}, {11, 11}, {12, 50}}), 1,
         {0, 9, 10, 11, 12}, {8, 9, 10, 11, 50}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KanbanProgressBandsDlg dialog = Dialog(c.table);
        int focus = -1;
        std::string message;
        ASSERT_TRUE(dialog.InsertBand(c.band, focus, message));
        EXPECT_EQ(dialog.m_starts, c.starts);
        EXPECT_EQ(dialog.m_defaults, c.defaults);
        EXPECT_EQ(focus, c.focus);
        // Found by its title, since the new row's place differs between cases and the focus does
        // not always point to it: in the third case the row is 1 and the focus stays on 0.
        const auto at = std::find(dialog.m_titles.begin(), dialog.m_titles.end(), "New Band") - dialog.m_titles.begin();
        EXPECT_EQ(dialog.m_wipLimits[at], 0);
        EXPECT_EQ(dialog.m_columns[at], 3);
        EXPECT_EQ(dialog.m_starts[at], dialog.m_ends[at]);
    }
    // 101 bands of one percent each, 0 to 100: none can give a percent away, so the insert must
    // fail and leave the count as it was.
    SProgressBands single;
    for (int percent = 0; percent <= 100; ++percent)
        single.Add("P", SBandNumbers{percent, percent, 0, 1});
    KanbanProgressBandsDlg dialog = Dialog(single);
    int focus = -1;
    std::string message;
    EXPECT_FALSE(dialog.InsertBand(50, focus, message));
    EXPECT_EQ(message, "Unable to insert");
    EXPECT_EQ(dialog.GetBandCount(), 101);
}

TEST_F(KanbanProgressBandsDlgTest, RemoveBandHandsItsRangeToTheBandBefore)
{
    // The ranges are 0-0, 1-39, 40-99 and 100-100. Removing row 1 stretches row 0 to 0-39, and the
    // focus stays on index 1, now the 40-99 band.
    KanbanProgressBandsDlg dialog = Dialog(Table({{0, 0}, {1, 20}, {40, 50}, {100, 100}}));
    int focus = -1;
    std::string message;
    ASSERT_TRUE(dialog.RemoveBand(1, focus, message));
    EXPECT_EQ(dialog.m_starts, (std::vector<int>{0, 40, 100}));
    EXPECT_EQ(dialog.m_ends[0], 39);
    EXPECT_EQ(focus, 1);
    ASSERT_TRUE(dialog.RemoveBand(1, focus, message));  // the last but one: focus to the band before
    EXPECT_EQ(dialog.m_ends[0], 99);
    EXPECT_EQ(focus, 0);
    // Two bands are left, one the first and the other the last, so neither may go.
    for (int band : {0, 1}) {
        EXPECT_FALSE(dialog.RemoveBand(band, focus, message));
        EXPECT_EQ(message, "You cannot remove the first or last band");
    }
    EXPECT_FALSE(dialog.CanRemoveBand(0));
}

// A table with gaps or overlaps used to be edited as if it were contiguous, and the ranges
// shown did not match the board; it now starts from the default table.
TEST_F(KanbanProgressBandsDlgTest, NonContiguousTableStartsFromTheDefaultTable)
{
    SProgressBands lengths = BuiltIn();
    // One column count fewer than there are titles, so the lists no longer describe the same rows.
    lengths.columns.pop_back();
    const struct { const char* name; SProgressBands table; } cases[] = {
        {"empty", SProgressBands{}},
        {"first start not 0", Table({{5, 5}, {50, 50}})},
        {"starts not rising", Table({{0, 0}, {50, 50}, {40, 40}})},
        {"lists of different lengths", lengths},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const KanbanProgressBandsDlg dialog = Dialog(c.table);
        SProgressBands result;
        dialog.GetBands(result);
        // The program's table is the fallback, and the built-in rows stand in when that table has
        // no bands.
        EXPECT_EQ(result, DefaultProgressBands().GetCount() >= 1 ? DefaultProgressBands() : BuiltIn());
    }
    // A default outside its band is moved to the band's nearer edge.
    const KanbanProgressBandsDlg clamped = Dialog(Table({{0, 30}, {10, 5}, {60, 100}}));
    // The bands are 0-9, 10-59 and 60-100, so 30 drops to 9, 5 rises to 10 and 100 stays. Unlike a
    // bad start, a bad default does not discard the table.
    EXPECT_EQ(clamped.m_defaults, (std::vector<int>{9, 10, 100}));
}

TEST_F(KanbanProgressBandsDlgTest, SetAsDefaultAndResetUseTheProgramTable)
{
    KanbanProgressBandsDlg dialog = Dialog(Table({{0, 0}, {100, 100}}));
    dialog.SetAsDefault();
    EXPECT_EQ(DefaultProgressBands().GetCount(), 2);
    // Replaces the two-band table just stored, so that Reset must read the program's table as it
    // stands now and not the bands the dialog was loaded with.
    DefaultProgressBands() = BuiltIn();
    dialog.Reset();
    EXPECT_EQ(dialog.m_titles, (Texts{"Not Started", "In Progress", "Completed"}));
    EXPECT_EQ(dialog.m_ends, (std::vector<int>{0, 99, 100}));
}

} // namespace
