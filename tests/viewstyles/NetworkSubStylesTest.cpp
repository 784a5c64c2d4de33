/*
 * Checks the styles that make up a network chart or kanban view: links, groups and the timescale.
 * The first tests write a style to XML, read it back and compare, with care for what is left out
 * on writing and for input that must not change a member. The later ones need a project from the
 * views fixture and check the texts, colours and dates that styles derive from bands and groups.
 * Tests that compare whole styles often do so by writing both with all values, so a difference in
 * any written attribute shows.
 */
#include "ViewsFixture.h"

#include "records/CalendarLibrary.h"
#include "records/ProjectRecords.h"
#include "styles/StylesTestSupport.h"
#include "support/TestSupport.h"
#include "viewstyles/DependencyStyle.h"
#include "viewstyles/GroupStyle.h"
#include "viewstyles/NetworkChartFileReading.h"
#include "viewstyles/NetworkGroup.h"
#include "viewstyles/TimebandStyle.h"

#include <gtest/gtest.h>

namespace {

using stylestest::ReadInto;
using stylestest::Written;

std::string WrittenDependencies(const CDependencyStyle& style, bool allValues)
{
    // Without a reference the writer puts out all values; with a default style as reference, just
    // the differences.
    const CDependencyStyle reference;
    return Written([&](CXMLOutputStream& s) { style.WriteXml(s, allValues ? nullptr : &reference); });
}

std::string WrittenBands(const CTimebandStyle& style, bool allValues, bool kanban)
{
    return Written([&](CXMLOutputStream& s) { style.WriteXml(s, allValues, kanban); });
}

int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    // Searching on from one character past each hit counts overlapping matches too.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(DependencyStyle, OnlyWhatDiffersFromTheDefaultIsWritten)
{
    struct SCase
    {
        const char* name;
        // The changes are lambdas without captures, which convert to plain function pointers.
        void (*change)(CDependencyStyle&);
        const char* expected;
    };
    // The exact texts also fix the form: a style at its defaults writes no element at all, and a
    // changed line appears as a child element with its id. A width of 40 becomes "2pt", at 20
    // units to the point, and the colour 0xFF is "red" because red is the lowest byte.
    const SCase cases[] = {
        {"default", [](CDependencyStyle&) {}, ""},
        {"channel", [](CDependencyStyle& d) { d.m_chstyle = 1; }, "<dependencies chstyle=\"medium\"/>"},
        {"edge", [](CDependencyStyle& d) { d.m_edgeColor = 0xFF; }, "<dependencies edge-color=\"red\"/>"},
        {"hidden font", [](CDependencyStyle& d) { d.m_hiddenFontColor = 0xFF00; },
         "<dependencies hidden-font-color=\"lime\"/>"},
        {"critical line", [](CDependencyStyle& d) { d.m_criticalLine.m_width = 40; },
         "<dependencies><line id=\"critical\" width=\"2pt\"/></dependencies>"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDependencyStyle style;
        c.change(style);
        EXPECT_EQ(WrittenDependencies(style, false), c.expected);
    }
}

TEST(DependencyStyle, EveryMemberSurvivesWritingAndReading)
{
    // Values should differ from the defaults. A member left at its default is omitted when
    // differences are written, and its loss would go unnoticed.
    CDependencyStyle style;
    style.m_path = 0;
    style.m_crstyle = 2;
    style.m_chstyle = 2;
    style.m_colorRule = 7;
    style.m_label = 8;
    style.m_hidden = true;
    style.m_criticalLine.m_from.m_style = 3;
    style.m_noncriticalLine.m_color = 0x123456;
    style.m_font.m_faceName = "Courier";
    style.m_fontColor = 0xFF000000;
    style.m_hiddenField = FID_WBS;
    style.m_fillColor = 0xABCDEF;
    style.m_edgeColor = 0x10;
    style.m_hiddenFontColor = 0x20;
    style.m_limit = false;
    style.m_limitCount = 25;
    for (const bool allValues : {false, true}) {
        SCOPED_TRACE(allValues ? "all values" : "differences");
        CDependencyStyle back;
        ASSERT_TRUE(ReadInto(back, WrittenDependencies(style, allValues)));
        EXPECT_TRUE(back.IsEqual(style));
    }
    // Unknown words, fields and colours leave the members as they were.
    CDependencyStyle kept;
    // The read still succeeds, so a bad attribute does not cost the rest of the element. The line
    // with the id "other" belongs to neither line, and its width must not reach either of them.
    ASSERT_TRUE(ReadInto(kept, "<dependencies path=\"Complex\" label=\"x\" hidden-field=\"Nope\" "
                               "fill-color=\"bogus\" limit-count=\"ten\"><line id=\"other\" width=\"9pt\"/></dependencies>"));
    EXPECT_TRUE(kept.IsEqual(CDependencyStyle()));
}

TEST(DependencyStyle, TheLargestArrowDrawnSetsTheRoutingMargin)
{
    CDependencyStyle style;
    EXPECT_EQ(style.GetMaxArrowSize(), 144) << "both default lines end in a thin arrow";
    // The maximum runs over both ends of both lines, but an end counts only if its arrow style is
    // not 0. That is why a size of 500 changes nothing here, while 300 counts below once the end
    // has style 2.
    style.m_criticalLine.m_from.m_size = 500; // no arrow kind: not drawn
    EXPECT_EQ(style.GetMaxArrowSize(), 144);
    style.m_noncriticalLine.m_from.m_style = 2;
    style.m_noncriticalLine.m_from.m_size = 300;
    EXPECT_EQ(style.GetMaxArrowSize(), 300);
    // With the critical line's start still at style 0, this switches off the last three arrows,
    // and no margin is left.
    style.m_criticalLine.m_to.m_style = style.m_noncriticalLine.m_to.m_style = style.m_noncriticalLine.m_from.m_style = 0;
    EXPECT_EQ(style.GetMaxArrowSize(), 0);
}

TEST(GroupStyle, TenLevelCellsAreWrittenAndReadInOrder)
{
    CGroupStyle style;
    const std::string xml = Written([&](CXMLOutputStream& s) { style.WriteXml(s, false); });
    // A search from the end limited to position 0 tests for a prefix. The group tag carries no
    // attribute here, since its members are at their defaults.
    EXPECT_EQ(xml.rfind("<group><cell ", 0), 0u) << xml;
    // All ten cells are written even at their defaults, because a cell's place in the sequence is
    // what tells its level.
    EXPECT_EQ(CountOf(xml, "<cell "), 10);

    // Two cells more than there are levels. The surplus must be dropped: level 9 has to keep the
    // 10 pt of the tenth cell, that is 200 units, and not take the 11 or 12 pt that follow.
    std::string twelve = "<group show=\"no\" groupby=\"fields\" nullname1=\"x\" order2=\"use\" field1=\"Text1\">";
    for (int level = 0; level < 12; ++level)
        twelve += "<cell left_p=\"" + std::to_string(level + 1) + "pt\"/>";
    twelve += "</group>";
    CGroupStyle back;
    ASSERT_TRUE(ReadInto(back, twelve));
    EXPECT_FALSE(back.m_show);
    EXPECT_EQ(back.m_groupby, 1);
    // The digit in the attribute's name is the index into the member's array.
    EXPECT_EQ(back.m_nullnames[1], "x");
    EXPECT_EQ(back.m_orders[2], 2);
    EXPECT_EQ(back.m_fields[1], FID_TEXT1);
    for (int level = 0; level < CGroupStyle::kLevelCount; ++level)
        EXPECT_EQ(back.GetLevelCellStyle(level).m_leftPadding, (level + 1) * 20) << "level " << level;
    // Equal addresses show that a level beyond the last shares the cell of level 9.
    EXPECT_EQ(&back.GetLevelCellStyle(14), &back.GetLevelCellStyle(9));
}

// A level cell that takes a value of a reset cell keeps it through writing and reading. Before,
// the cells were read over the levels' defaults while the writer leaves out what a reset cell
// holds: a header's bottom padding of 1 pt or white fill came back as the level's 0 pt and
// light yellow.
TEST(GroupStyle, ALevelCellWithTheValuesOfAResetCellKeepsThem)
{
    CGroupStyle style;
    const CCellStyle reset;
    CCellStyle& cell = style.GetLevelCellStyle(9);
    cell.m_bottomPadding = reset.m_bottomPadding;
    cell.m_bkcolor = reset.m_bkcolor;
    cell.m_halign = reset.m_halign;
    // If the level's default equalled the reset value, the test could not tell the two apart.
    ASSERT_NE(reset.m_bottomPadding, CGroupStyle().GetLevelCellStyle(9).m_bottomPadding);
    const std::string xml = Written([&](CXMLOutputStream& s) { style.WriteXml(s, false); });
    CGroupStyle back;
    ASSERT_TRUE(ReadInto(back, xml));
    // Writes a cell without a reference, so two cells can be compared by their full text.
    auto allValues = [](CCellStyle& c) { return Written([&](CXMLOutputStream& s) { c.WriteXml(s, nullptr, 1, 1, 0, true); }); };
    for (int level = 0; level < CGroupStyle::kLevelCount; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(allValues(back.GetLevelCellStyle(level)), allValues(style.GetLevelCellStyle(level)));
    }
}

TEST(GroupStyle, GroupsOfANetworkChartFileStartHidden)
{
    struct SCase
    {
        const char* xml;
        bool networkChartFile;
        bool show;
    };
    // Only an absent show attribute depends on the kind of file; a written one wins.
    const SCase cases[] = {
        {"<group/>", false, true},
        {"<group/>", true, false},
        {"<group show=\"yes\"/>", true, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.xml) + (c.networkChartFile ? " in a network chart file" : ""));
        CGroupStyle style;
        {
            // The object marks a network chart file as being read for as long as it lives. The
            // inner block ends it before the check below that the mark is gone.
            CNetworkChartFileReading reading(c.networkChartFile);
            ASSERT_TRUE(ReadInto(style, c.xml));
        }
        EXPECT_EQ(style.m_show, c.show);
        EXPECT_FALSE(IsReadingNetworkChartFile());
    }
}

TEST(TimebandStyle, AKanbanTimescaleAlwaysCarriesItsBandAttributes)
{
    CTimebandStyle style;
    // The cell and the line are written even at their defaults. The attributes of the timescale
    // itself are not.
    EXPECT_EQ(WrittenBands(style, false, false), "<timescale><cell bkcolor=\"white\" left_p=\"2.75pt\" "
                                                 "right_p=\"2.75pt\" top_p=\"0pt\" bottom_p=\"0pt\"/>"
                                                 "<line style=\"solid\" width=\"0pt\" color=\"black\"/></timescale>")
        << "a network timescale with defaults carries no attribute";
    const std::string kanban = WrittenBands(style, false, true);
    // Cuts the text after the first closing bracket, so that just the opening tag is compared.
    EXPECT_EQ(kanban.substr(0, kanban.find('>') + 1),
              "<timescale field=\"Start\" kanbantextfield=\"Text1\" kanbanwipformat=\"countlimit\" "
              "kanbanalarmcolor=\"#FF5555\" kanbanwarningcolor=\"orange\">");
}

TEST(TimebandStyle, BandElementsAreCheckedAsTheStoredBandsAre)
{
    struct SCase
    {
        const char* element;
        int progress;
        int text;
    };
    // A progress band needs its default value, between 0 and 100, but may leave out limit and
    // columns; a text band must give its limit. Limits above 65535 or below 0 are refused, as are
    // column numbers of 0 or 65536. A number has to be plain decimal, so "0x5" fails as well.
    const SCase cases[] = {
        {"<progress title=\"P\" start=\"5\" default=\"50\"/>", 1, 0},
        {"<progress title=\"P\" start=\"5\"/>", 0, 0},
        {"<progress title=\"P\" start=\"5\" default=\"50\" wip=\"70000\"/>", 0, 0},
        {"<progress title=\"P\" start=\"5\" default=\"101\"/>", 0, 0},
        {"<progress title=\"P\" start=\"5\" default=\"50\" columns=\"0\"/>", 0, 0},
        {"<progress title=\"P\" start=\"0x5\" default=\"50\"/>", 0, 0},
        {"<textband title=\"T\" value=\"v\" wip=\"2\" columns=\"4\"/>", 0, 1},
        {"<textband title=\"T\" value=\"v\" columns=\"4\"/>", 0, 0},
        {"<textband title=\"T\" value=\"v\" wip=\"2\" columns=\"65536\"/>", 0, 0},
        {"<textband title=\"T\" value=\"v\" wip=\"-2\" columns=\"1\"/>", 0, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.element);
        CTimebandStyle style;
        tvtest::LogCapture log;
        // A refused band does not make the read fail. It is left out and the log says so, which
        // the check below looks for.
        ASSERT_TRUE(ReadInto(style, std::string("<timescale>") + c.element + "</timescale>"));
        EXPECT_EQ(style.ProgressBands().GetCount(), c.progress);
        EXPECT_EQ(style.TextBands().GetCount(), c.text);
        if (c.progress + c.text == 0) {
            EXPECT_NE(log.Text().find("skipped"), std::string::npos);
        }
    }
    CTimebandStyle style;
    ASSERT_TRUE(ReadInto(style, "<timescale><progress title=\"P\" start=\"5\" default=\"50\"/></timescale>"));
    // A progress band without these attributes gets a limit of 10 cards and 3 columns.
    EXPECT_EQ(style.ProgressBands().wipLimits[0], 10);
    EXPECT_EQ(style.ProgressBands().columns[0], 3);
}

TEST(TimebandStyle, ACountOutsideTheSpinRangeKeepsTheCount)
{
    // Accepted counts run from 1 to 999, with both ends tested. "2x" is refused as a whole instead
    // of being read as 2. The starting value of 7 differs from the accepted inputs, so a kept
    // count can be told from one that was read.
    const std::pair<const char*, int> cases[] = {{"0", 7}, {"1000", 7}, {"-3", 7}, {"2x", 7}, {"1", 1}, {"999", 999}};
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        CTimebandStyle style;
        style.m_count = 7;
        ASSERT_TRUE(ReadInto(style, std::string("<timescale count=\"") + text + "\"/>"));
        EXPECT_EQ(style.m_count, expected);
    }
}

TEST(TimebandStyle, EverySettingAndBandSurvivesWritingAndReading)
{
    CTimebandStyle style;
    style.m_show = true;
    style.m_empty = false;
    style.m_field = FID_PERCENT_COMPLETE;
    style.m_origin = 4;
    style.m_format = 9;
    style.m_range = true;
    style.m_units = 7;
    style.m_count = 12;
    style.m_position = 1;
    style.m_headerCell.m_color = 0xFF;
    style.m_lineStyle = 2;
    style.m_lineWidth = 20;
    style.m_lineColor = 0x00FF00;
    style.m_kanbantextfield = FID_TEXT1 + 1;
    style.m_kanbanwipformat = 5;
    style.m_kanbanalarmcolor = 1;
    style.m_kanbanwarningcolor = 2;
    // The title has characters that XML must escape, and a limit of 0 and one column are the
    // smallest values. The next band uses 65535, the largest value for both, and the text band has
    // no title.
    style.AddProgressBand("A & <b>", 0, 0, 0, 1);
    style.AddProgressBand("C", 40, 100, 65535, 65535);
    style.AddTextBand("", "x", 3, 2);
    for (const bool allValues : {false, true}) {
        SCOPED_TRACE(allValues ? "all values" : "differences");
        // Written as a kanban timescale, so that the kanban members take part in both modes.
        const std::string xml = WrittenBands(style, allValues, true);
        CTimebandStyle back;
        ASSERT_TRUE(ReadInto(back, xml));
        EXPECT_EQ(WrittenBands(back, true, true), WrittenBands(style, true, true));
        EXPECT_EQ(back.ProgressBands(), style.ProgressBands());
        // The field is percent complete, yet the text bands have to survive too: both lists are
        // kept whichever field is chosen.
        EXPECT_EQ(back.TextBands(), style.TextBands());
    }
}

// The header cell that takes a reset cell's values keeps them through writing and reading.
// Before, it was read over the header's defaults (white, 2.75 pt side paddings) while the writer
// leaves out what a reset cell holds: a 1 pt padding came back as 2.75 pt.
TEST(TimebandStyle, AHeaderCellWithTheValuesOfAResetCellKeepsThem)
{
    CTimebandStyle style;
    const CCellStyle reset;
    style.m_headerCell.m_leftPadding = reset.m_leftPadding;
    style.m_headerCell.m_bkcolor = reset.m_bkcolor;
    // Makes sure that the default and the reset padding differ; otherwise the test would prove
    // nothing.
    ASSERT_NE(CTimebandStyle().m_headerCell.m_leftPadding, reset.m_leftPadding);
    // The kanban flag changes which attributes are written, so the header cell is tried both ways.
    for (const bool kanban : {false, true}) {
        SCOPED_TRACE(kanban ? "board" : "chart");
        CTimebandStyle back;
        ASSERT_TRUE(ReadInto(back, WrittenBands(style, false, kanban)));
        EXPECT_EQ(WrittenBands(back, true, kanban), WrittenBands(style, true, kanban));
    }
}

using TimebandHeaderTest = ViewsTest;

TEST_F(TimebandHeaderTest, WipHeadersAndColoursFollowTheCardCount)
{
    MakeProject({1});
    CTimebandStyle style;
    style.m_field = FID_PERCENT_COMPLETE;
    // The numbers are start, default value, card limit and columns. This band starts at 1, gives a
    // dropped card 50%, and allows 4 cards in 3 columns.
    style.AddProgressBand("Doing", 1, 50, 4, 3);
    style.AddProgressBand("Free", 60, 60, 0, 2);
    // Called once both bands are there, as the lines below index a count for each.
    style.ClearCardCounts();
    CBand doing;
    // A band's id is its position in the list counted from 1, so this one uses entry 0 of bands
    // and counts.
    doing.id = 1;
    CBand free;
    free.id = 2;
    struct SCase
    {
        int format;
        int cards;
        const char* header;
        std::int32_t colour;
    };
    // The format picks the header text: 3 shows count and limit, 1 the count, 2 the limit, 4 and 5
    // a second line, 0 the title alone. The colour goes by the numbers and ignores the format.
    // Against a limit of 4, three cards give -1 for no colour, four the orange warning colour
    // 0x00A5FF, and five the alarm colour 0x5555FF. The last case has no count in its header and
    // is coloured all the same.
    const SCase cases[] = {
        {3, 3, "Doing (3/4)", -1},         {3, 4, "Doing (4/4)", 0x00A5FF}, {3, 5, "Doing (5/4)", 0x5555FF},
        {4, 4, "Doing\nCards: 4 - WIP: 4", 0x00A5FF}, {5, 1, "Doing\nBoxes: 1 - WIP: 4", -1},
        {1, 2, "Doing (2)", -1},           {2, 2, "Doing (4)", -1},         {0, 9, "Doing", 0x5555FF},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.header);
        style.m_kanbanwipformat = c.format;
        style.ProgressCardCounts()[0] = static_cast<std::uint16_t>(c.cards);
        EXPECT_EQ(style.GetBandHeaderText(doing, Document()), c.header);
        EXPECT_EQ(style.GetWipColor(2, doing), c.colour);
    }
    style.m_kanbanwipformat = 3;
    // A limit of 0 means no limit, so even 7 cards bring no colour.
    style.ProgressCardCounts()[1] = 7;
    EXPECT_EQ(style.GetBandHeaderText(free, Document()), "Free") << "limit 0 shows the title alone";
    EXPECT_EQ(style.GetWipColor(2, free), -1);
    EXPECT_EQ(style.GetWipColor(3, doing), -1) << "only kinds 1 and 2 are coloured";
    CBand outside;
    // Id 3 is past the two entries; the texts for such a band are empty.
    outside.id = 3;
    EXPECT_EQ(style.GetBandHeaderText(outside, Document()), "");
    EXPECT_EQ(style.GetProgressBandDefaultText(doing), "50%");
    EXPECT_EQ(style.GetProgressBandDefaultText(outside), "");
}

TEST_F(TimebandHeaderTest, TextBandsShowTheirTitleValueOrBlankLabel)
{
    MakeProject({1});
    CTimebandStyle style;
    style.m_field = FID_TEXT1;
    style.m_kanbanwipformat = 3;
    style.AddTextBand("Review", "rv", 2, 4);
    style.AddTextBand("", "open", 0, 1);
    style.ClearCardCounts();
    style.TextCardCounts()[0] = 2;
    // A band finds its entry by comparing its title with the entry's value, ignoring case, so "RV"
    // matches "rv". An entry without a title shows the value, and its limit of 0 adds no count. A
    // value without an entry stands for itself, and a blank one is named after the field.
    const std::pair<const char*, const char*> cases[] = {
        {"RV", "Review (2/2)"}, {"open", "open"}, {"other", "other"}, {"", "No Text1"}};
    for (const auto& [value, header] : cases) {
        SCOPED_TRACE(value);
        CBand band;
        band.title = value;
        EXPECT_EQ(style.GetBandHeaderText(band, Document()), header);
    }
    CBand review;
    review.title = "Rv";
    // Two cards against a limit of 2 are at the limit, not over it, hence the warning colour.
    EXPECT_EQ(style.GetWipColor(2, review), 0x00A5FF);
    EXPECT_EQ(style.GetBandColumns(review), 4);
    CBand unknown;
    unknown.title = "nothing";
    style.m_count = 6;
    EXPECT_EQ(style.GetBandColumns(unknown), 6) << "a text band without entry takes the count";
    int field = 0;
    std::string text;
    EXPECT_TRUE(style.GetBandFieldValue(review, field, text));
    EXPECT_EQ(field, FID_TEXT1);
    // The text is the band's own spelling, not the "rv" of the matching entry.
    EXPECT_EQ(text, "Rv");
    style.m_field = FID_PERCENT_COMPLETE;
    EXPECT_EQ(style.GetBandColumns(unknown), 3) << "a progress band without entry has 3 columns";
    style.m_field = FID_START;
    // A date band stands for a span of time, so it has no single field value to give.
    EXPECT_FALSE(style.GetBandFieldValue(review, field, text));
}

TEST(TimebandStyle, ABandsInclusiveEndIsOneSecondBeforeItsFinish)
{
    CBand band;
    band.finish = MakeDateValue(2026, 3, 2);
    const DateValue end = BandEndInclusive(band);
    // A band's finish is the first moment after it, so midnight of 2 March turns into 23:59:59 on
    // 1 March. Dates count in days, and the tolerance of 1e-9 is under a millisecond, far less
    // than the second being tested.
    EXPECT_NEAR(end.m_dt, MakeDateValue(2026, 3, 1, 23, 59, 59).m_dt, 1e-9);
    // An empty finish must stay empty and not become a date one second before zero.
    EXPECT_TRUE(BandEndInclusive(CBand()).IsEmpty());
}

} // namespace

namespace {

// The built-in library's Standard calendar as the project calendar: 8:00-12:00 and
// 13:00-17:00 on weekdays.
class BandDropDateTest : public ViewsTest
{
protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        // Starts from a fresh library, whatever an earlier test left behind. It has to be there
        // before the Standard calendar is added by its name.
        DeleteCalendarLibrary();
        InitCalendarLibrary();
        CProjectRecords& records = MakeProject({1});
        std::string name = "Standard";
        records.AddCalendar(name, "");
        records.SetProjectCalendarByName(name);
    }
    void TearDown() override
    {
        // The library outlives a single test, so it is removed again, before the fixture takes
        // down what it set up first.
        DeleteCalendarLibrary();
        ViewsTest::TearDown();
    }
};

TEST_F(BandDropDateTest, ACardDroppedIntoADateBandTakesItsFirstOrLastWorkingTime)
{
    CBand band;
    band.start = MakeDateValue(2026, 3, 7);  // a Saturday
    band.finish = MakeDateValue(2026, 3, 14); // the next Saturday
    Document().GetRecords().Settings().SetScheduleFromStart(1);
    // Scheduling from the start takes the band's first working time. The band opens on a Saturday,
    // so that is Monday 9 March at 8:00.
    EXPECT_NEAR(GetBandDropDate(band, Document()).m_dt, MakeDateValue(2026, 3, 9, 8).m_dt, 1e-9);
    Document().GetRecords().Settings().SetScheduleFromStart(0);
    // Scheduling from the finish takes the last working time before the band ends, Friday 13 March
    // at 17:00.
    EXPECT_NEAR(GetBandDropDate(band, Document()).m_dt, MakeDateValue(2026, 3, 13, 17).m_dt, 1e-9);
}

} // namespace

namespace {

using NetworkHeaderTest = ViewsTest;

TEST_F(NetworkHeaderTest, GroupHeadersNameTheirSummaryTaskOrTheirValue)
{
    CProjectRecords& records = MakeProject({1, 2, 2});
    CGroupStyle style;
    // An outline group has the key of its summary task as its id, which is how the header finds
    // the task's name.
    const auto key = static_cast<int>(records.GetRowTaskKey(1));
    struct SCase
    {
        const char* name;
        int groupby;
        CGroup group;
        const char* header;
    };
    // An outline group prefers the current name of its task and falls back on the stored title
    // when no task has the key. Field groups use the stored title, and an empty one becomes
    // "none". The milestones group with its negative id shows its title in the same way.
    const SCase cases[] = {
        {"outline group of a task in the set", 0, CGroup(key, "stored"), "T1"},
        {"outline group of a task not in the set", 0, CGroup(987654, "stored"), "stored"},
        {"field group with a name", 1, CGroup(4, "Alice"), "Alice"},
        {"field group of blank values", 1, CGroup(5, ""), "none"},
        {"milestones group by fields", 1, CGroup(-3, "Milestones"), "Milestones"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        style.m_groupby = c.groupby;
        EXPECT_EQ(style.GetGroupHeaderText(c.group, Document(), false), c.header);
    }
}

TEST_F(NetworkHeaderTest, DateBandHeadersAreNumberedFromTheBandsId)
{
    MakeProject({1});
    CTimebandStyle style;
    style.m_units = 2;
    style.m_format = 1; // the number alone
    style.m_count = 3;
    CBand band;
    band.id = 4;
    band.start = MakeDateValue(2026, 3, 2);
    band.finish = MakeDateValue(2026, 3, 5);
    EXPECT_EQ(style.GetBandHeaderText(band, Document()), "4");
    style.m_range = true;
    // The range ends at id plus count minus one: 4 + 3 - 1 = 6.
    EXPECT_EQ(style.GetBandHeaderText(band, Document()), "4 - 6");
}

} // namespace
