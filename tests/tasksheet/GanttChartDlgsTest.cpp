// The Gridlines, Timescale and Layout dialogs without windows: what each shows for the chart's
// values, its enable rules, its checks on OK and what it writes back.
#include "document/DocumentFixture.h"

#include "tasksheet/GanttGridlinesDlg.h"
#include "tasksheet/GanttLayoutDlg.h"
#include "tasksheet/GanttTimescaleDlg.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kPenDot = 2;
constexpr int kPenNull = 5;

// Turns list positions into the flags that SetSelection takes and Selection returns, one per
// gridline: Items({0, 2}) sets the first and third. The positions are not checked, so each must
// lie within 0 to kItemCount - 1.
std::vector<bool> Items(std::vector<int> items)
{
    std::vector<bool> flags(CGanttGridlinesDlg::kItemCount, false);
    for (int item : items)
        flags[static_cast<std::size_t>(item)] = true;
    return flags;
}

using GanttChartDlgsTest = DocumentTest;

// The test sets only the row line's values; the colours and dotted pens expected of the three date
// lines are those of a default style.
TEST_F(GanttChartDlgsTest, GridlinesShowTheStylesLinesInTheListsOrder)
{
    CTaskSheetViewStyle style;
    style.m_rowLineFrequency = 3;
    style.m_rowLineBeforeSummary = 1;
    CGanttGridlinesDlg dialog;
    dialog.Fill(style);
    // No SetSelection has run yet: Fill itself must select the first item, "Rows", and load its
    // values into the controls.
    EXPECT_EQ(dialog.Selection(), Items({0}));
    EXPECT_TRUE(dialog.AreRowOptionsEnabled());
    EXPECT_EQ(dialog.m_frequencyText, "3");
    EXPECT_EQ(dialog.m_choice, 1);
    EXPECT_EQ(dialog.m_penStyle, kPenNull);
    const struct
    {
        const char* item;
        int index;
        COLORREF color;
    } lines[] = {{"Current Date", 1, 0x00A5FF}, {"Status Date", 2, 0x0000FF}, {"Project Start Date", 3, 0x808080}};
    for (const auto& line : lines) {
        SCOPED_TRACE(line.item);
        EXPECT_EQ(CGanttGridlinesDlg::ItemNames()[static_cast<std::size_t>(line.index)], line.item);
        // Selecting another line must replace the colour and pen on show, and must switch off the
        // row options, which need "Rows" alone.
        dialog.SetSelection(Items({line.index}));
        EXPECT_EQ(dialog.m_color, line.color);
        EXPECT_EQ(dialog.m_penStyle, kPenDot);
        EXPECT_FALSE(dialog.AreRowOptionsEnabled());
    }
}

// "Rows" with "Status Date": no row options; a colour then goes into both, with the frequency
// and choice shown.
TEST_F(GanttChartDlgsTest, AColourGoesIntoEverySelectedGridline)
{
    CTaskSheetViewStyle style;
    style.m_rowLineFrequency = 4;
    CGanttGridlinesDlg dialog;
    dialog.Fill(style);
    dialog.SetSelection(Items({0, 2}));
    EXPECT_FALSE(dialog.AreRowOptionsEnabled());
    EXPECT_EQ(dialog.m_color, 0u) << "the colours differ";
    EXPECT_EQ(dialog.m_penStyle, kPenNull) << "the pen styles differ";
    EXPECT_EQ(dialog.m_frequencyText, "4") << "both hold the row line's frequency";
    // Only the colour is touched, yet Store writes all the shown values into both records. The pen
    // is the visible case: the two lines disagreed, the dialog showed kPenNull, and so the status
    // date line loses its dotted pen.
    dialog.m_color = 0x00FF00;
    std::string message;
    ASSERT_TRUE(dialog.Store(message)) << message;
    for (int item : {0, 2}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(dialog.Record(item).line.m_color, 0x00FF00u);
        EXPECT_EQ(dialog.Record(item).line.m_style, kPenNull);
        EXPECT_EQ(dialog.Record(item).frequency, 4);
        EXPECT_FALSE(dialog.Record(item).beforeSummary);
    }
    EXPECT_EQ(dialog.Record(1).line.m_color, 0x00A5FFu) << "an unselected line";
    dialog.SelectAll();
    EXPECT_EQ(dialog.Selection(), Items({0, 1, 2, 3, 4, 5, 6}));
}

// The spin's arrows step the typed number within 1-999 and check "Every"; OK refuses a number
// outside 1-999 (before, 0 reached the style, which the Gantt build divides by) and one that is
// no number, and writes nothing.
TEST_F(GanttChartDlgsTest, TheFrequencyStepsAndIsCheckedWithin1To999)
{
    struct SSpin
    {
        const char* name;
        const char* typed;
        int step;
        const char* after;
    };
    // The result is limited after the step: 0 - 1 = -1 is raised to 1, and 999 + 1 = 1000 is cut
    // to 999. Text that is no number steps as if it were 0, so "x" up gives 1.
    const SSpin spins[] = {
        {"down at 1 stays 1", "1", -1, "1"}, {"no number, up gives 1", "x", +1, "1"},
        {"up adds one", "7", +1, "8"},       {"up at 999 stays 999", "999", +1, "999"},
        {"down from 0 gives 1", "0", -1, "1"},
    };
    for (const SSpin& c : spins) {
        SCOPED_TRACE(c.name);
        CGanttGridlinesDlg dialog;
        dialog.Fill(CTaskSheetViewStyle());
        // Starts on the other choice, so that the 0 expected below can only come from Spin.
        dialog.m_choice = 1;
        dialog.m_frequencyText = c.typed;
        std::string message;
        EXPECT_TRUE(dialog.Spin(c.step, message)) << message;
        EXPECT_EQ(dialog.m_frequencyText, c.after);
        EXPECT_EQ(dialog.m_choice, 0) << "Every checked";
        // Spin writes the new number into the selected record at once, without waiting for Store.
        EXPECT_EQ(std::to_string(dialog.Record(0).frequency), c.after);
    }
    struct SStore
    {
        const char* typed;
        const char* message;
    };
    // An empty message marks input that Store accepts. "-2" is a number and fails on the range,
    // while "2x" fails as no number, because digits followed by other text do not count; blanks
    // around a number do no harm.
    const SStore stores[] = {{"0", "Enter an integer between 1 and 999."},
                             {"1000", "Enter an integer between 1 and 999."},
                             {"-2", "Enter an integer between 1 and 999."},
                             {"2x", "Enter an integer."},
                             {"", "Enter an integer."},
                             {" 12 ", ""}};
    for (const SStore& c : stores) {
        SCOPED_TRACE(c.typed);
        CGanttGridlinesDlg dialog;
        dialog.Fill(CTaskSheetViewStyle());
        dialog.m_frequencyText = c.typed;
        std::string message;
        EXPECT_EQ(dialog.Store(message), *c.message == 0);
        EXPECT_EQ(message, c.message);
        // A refused number leaves the default style's frequency of 1. The 12 is written out
        // because " 12 " is the one accepted row; another accepted row would need its own expected
        // value.
        EXPECT_EQ(dialog.Record(0).frequency, *c.message == 0 ? 12 : 1);
    }
}

class GanttTimescaleDlgTest : public DocumentTest
{
protected:
    using Dlg = CGanttTimescaleDlg;
    // Gives a dialog over the fixture's records that already shows the timescale, the starting
    // point of each test below.
    Dlg Loaded(const CGanttTimescale& timescale)
    {
        Dlg dialog(Records());
        dialog.LoadFrom(timescale);
        return dialog;
    }
};

TEST_F(GanttTimescaleDlgTest, TheTiersMustGrowUpward)
{
    struct SCase
    {
        const char* name;
        bool upperShown;
        int upperUnits;
        const char* upperCount;
        int lowerUnits;
        const char* lowerCount;
        const char* message;
    };
    // Larger unit numbers are longer units: 1 is hours, 2 days, 3 weeks. The upper tier may match
    // the lower one but not be shorter, so 1 day over 2 days is refused and 2 weeks over 2 weeks
    // passes. Hiding the upper tier drops both the comparison and the check of its count, but the
    // lower count is still checked.
    const SCase cases[] = {
        {"upper days over lower hours", true, 2, "1", 1, "1", ""},
        {"upper days count 1 over lower days count 2", true, 2, "1", 2, "2", Dlg::kIncompatibleMessage},
        {"equal units and counts", true, 3, "2", 3, "2", ""},
        {"upper hours over lower days", true, 1, "1", 2, "1", Dlg::kIncompatibleMessage},
        {"upper tier hidden: no check", false, 1, "1", 2, "1", ""},
        {"upper tier hidden: its count unread", false, 2, "0", 2, "1", ""},
        {"lower count 0", true, 3, "1", 2, "0", "Enter an integer between 1 and 999."},
        {"upper count 1000", true, 3, "1000", 2, "1", "Enter an integer between 1 and 999."},
        {"lower count no number", false, 3, "1", 2, "one", "Enter an integer."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Dlg dialog = Loaded(CGanttTimescale());
        // The fields are set directly rather than through OnUnitsChanged, which reports
        // incompatible tiers itself, so the message can only come from Store.
        dialog.m_showUpperTier = c.upperShown;
        dialog.m_tiers[Dlg::kUpper].units = c.upperUnits;
        dialog.m_tiers[Dlg::kUpper].countText = c.upperCount;
        dialog.m_tiers[Dlg::kLower].units = c.lowerUnits;
        dialog.m_tiers[Dlg::kLower].countText = c.lowerCount;
        std::string message;
        EXPECT_EQ(dialog.Store(message), *c.message == 0);
        EXPECT_EQ(message, c.message);
    }
}

TEST_F(GanttTimescaleDlgTest, UnitsPickTheirFormatListAndFormat)
{
    Dlg dialog = Loaded(CGanttTimescale());
    // An assertion that stops the test, because the format at index 24 expected next needs a list
    // of at least 25.
    ASSERT_GT(dialog.Formats(Dlg::kLower).size(), 24u) << "days list the day-name forms";
    EXPECT_EQ(dialog.ShownFormat(Dlg::kLower), 24);
    struct SCase
    {
        const char* name;
        int tier;
        int units;
        int format;
    };
    // All rows run on one dialog, so their order matters. Lower days follows lower weeks, so
    // format 24 has to be picked again after 4. The same units give 24 in the lower tier and 4 in
    // the upper one: the pick depends on the tier too. The rows end with the lower tier on hours
    // and the upper one on days.
    const SCase cases[] = {{"lower weeks", Dlg::kLower, 3, 4},
                           {"lower days", Dlg::kLower, 2, 24},
                           {"lower hours", Dlg::kLower, 1, 4},
                           {"upper months", Dlg::kUpper, 4, 4},
                           {"upper days", Dlg::kUpper, 2, 4}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message;
        dialog.OnUnitsChanged(c.tier, c.units, message);
        EXPECT_EQ(dialog.m_tiers[c.tier].format, c.format);
        EXPECT_EQ(dialog.ShownFormat(c.tier), c.format);
        EXPECT_EQ(dialog.ShownUnits(c.tier), c.units);
    }
    // Upper units finer than the lower ones: the message at once, the units stay chosen.
    std::string message;
    // Works because the loop left the lower tier on hours (1): units 0 above it are finer. A new
    // lower row at the end of the table could change that.
    dialog.OnUnitsChanged(Dlg::kUpper, 0, message);
    EXPECT_EQ(message, Dlg::kIncompatibleMessage);
    EXPECT_EQ(dialog.ShownUnits(Dlg::kUpper), 0);
    EXPECT_EQ(dialog.m_tiers[Dlg::kUpper].format, 4);
}

TEST_F(GanttTimescaleDlgTest, CountFromAndTheUpperTiersControlsFollowTheirSwitches)
{
    CGanttTimescale timescale;
    // Only the lower tier gets a counted format; the upper one keeps its default of 4, which has
    // no start number to choose.
    timescale.m_tiers[Dlg::kLower].format = 2;
    Dlg dialog = Loaded(timescale);
    EXPECT_TRUE(dialog.IsCountFromEnabled(Dlg::kLower)) << "a counted format";
    EXPECT_FALSE(dialog.IsCountFromEnabled(Dlg::kUpper)) << "format 4";
    dialog.OnFormatChanged(Dlg::kUpper, 1);
    EXPECT_TRUE(dialog.IsCountFromEnabled(Dlg::kUpper));
    // The upper format is still 1, a counted one, so only the hidden tier can now turn its control
    // off.
    dialog.m_showUpperTier = false;
    EXPECT_FALSE(dialog.IsUpperTierEnabled());
    EXPECT_FALSE(dialog.IsCountFromEnabled(Dlg::kUpper)) << "hidden with its tier";

    // Text typed by hand matches no list item, so the origin becomes -1, and StoreTo passes that
    // on as it is.
    dialog.OnOriginTyped(Dlg::kLower);
    EXPECT_EQ(dialog.ShownOrigin(Dlg::kLower), -1) << "no item chosen";
    CGanttTimescale stored;
    dialog.StoreTo(stored);
    EXPECT_EQ(stored.m_tiers[Dlg::kLower].origin, -1);
    EXPECT_EQ(stored.m_twotiers, 0);
}

// Units outside 0-7 and a format past its list (read from a file) show no choice and stay
// until the user picks one.
TEST_F(GanttTimescaleDlgTest, ValuesNoListOffersStayUntilPicked)
{
    CGanttTimescale timescale;
    timescale.m_tiers[Dlg::kUpper].units = 11;
    // Format 3 is not odd in itself, but units 11 have no format list, so there is nothing to show
    // it in.
    timescale.m_tiers[Dlg::kUpper].format = 3;
    timescale.m_tiers[Dlg::kLower].format = 99;
    timescale.m_tiers[Dlg::kLower].align = 6;
    timescale.m_tiers[Dlg::kLower].origin = 8;
    Dlg dialog = Loaded(timescale);
    EXPECT_EQ(dialog.ShownUnits(Dlg::kUpper), -1);
    EXPECT_TRUE(dialog.Formats(Dlg::kUpper).empty());
    EXPECT_EQ(dialog.ShownFormat(Dlg::kUpper), -1);
    EXPECT_EQ(dialog.ShownFormat(Dlg::kLower), -1);
    EXPECT_EQ(dialog.ShownAlign(Dlg::kLower), -1);
    EXPECT_EQ(dialog.ShownOrigin(Dlg::kLower), -1);
    std::string message;
    EXPECT_TRUE(dialog.Store(message)) << message;
    CGanttTimescale stored;
    dialog.StoreTo(stored);
    // Opening and confirming without a change must give back each odd value, not a corrected one.
    EXPECT_TRUE(stored.IsEqual(timescale));
    // Picking units replaces the upper tier's format as well, 3 becoming 4, while the lower tier
    // keeps its 99: a pick repairs just the tier it was made in.
    dialog.OnUnitsChanged(Dlg::kUpper, 4, message);
    dialog.StoreTo(stored);
    EXPECT_EQ(stored.m_tiers[Dlg::kUpper].units, 4);
    EXPECT_EQ(stored.m_tiers[Dlg::kUpper].format, 4);
    EXPECT_EQ(stored.m_tiers[Dlg::kLower].format, 99);
}

TEST_F(GanttChartDlgsTest, LayoutWritesTheSwimLaneOptionsOnlyOnASwimLaneChart)
{
    struct SCase
    {
        const char* name;
        bool swimlane;
        int written;
    };
    // The last column is the value expected after storing: 0 is what a new layout holds, 1 is what
    // the test puts into the dialog.
    const SCase cases[] = {{"plain Gantt: hidden, left as they were", false, 0}, {"swim lane: shown and written", true, 1}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        SGanttLayout layout;
        CGanttLayoutDlg dialog;
        dialog.Load(layout, c.swimlane);
        EXPECT_EQ(dialog.AreSwimlaneOptionsShown(), c.swimlane);
        // Set even when the options are hidden, so it is StoreTo that has to hold them back.
        // progressTasks is no swim lane option and must be written in both cases.
        dialog.m_values.hideSummaryBars = 1;
        dialog.m_values.packMilestones = 1;
        dialog.m_values.progressTasks = 0;
        dialog.StoreTo(layout);
        EXPECT_EQ(layout.hideSummaryBars, c.written);
        EXPECT_EQ(layout.packMilestones, c.written);
        EXPECT_EQ(layout.progressTasks, 0);
    }
    EXPECT_EQ(CGanttLayoutDlg::LineColorNames().size(), 3u);
}

} // namespace
