/*
 * Tests the defaults of new views, the bar, timescale and column settings, the override texts and
 * above all the XML that a view style writes and reads back. Tests set up a style in code or read
 * a fragment into one, then compare members or the written text. Writing normally leaves out much
 * of what equals a default, so tests that must compare the full settings ask for all values. A
 * LogCapture has to exist before the call whose messages it counts.
 */
#include "xml/XMLOutput.h"
#include "records/ProjectServices.h"
#include "graphics/Bitmap.h"
#include "values/FieldIds.h"
#include "styles/Annotation.h"
#include "styles/StylesTestSupport.h"
#include "support/TestSupport.h"
#include "viewstyles/SheetCellItem.h"
#include "viewstyles/TaskSheetViewStyle.h"
#include "GeneratedViewStyles.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

namespace {

bool Read(CTaskSheetViewStyle& style, const std::string& xml) { return stylestest::ReadInto(style, xml); }

// withContents adds the callouts and the override text to the settings; allValues also writes
// settings that equal their defaults. A null name leaves out the id attribute.
std::string Written(CTaskSheetViewStyle& style, const char* name, bool withContents, bool allValues)
{
    return stylestest::Written([&](CXMLOutputStream& s) { style.WriteXml(s, name, withContents, allValues); });
}

// Without a '>' find returns npos, npos + 1 wraps to 0 and the result is empty.
std::string StartTag(const std::string& xml) { return xml.substr(0, xml.find('>') + 1); }

// The search resumes one character after each hit, so overlapping matches would count separately.
int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A style of a new view of a kind: 2 task sheet, 3 Gantt, 4 swim lane.
void NewView(CTaskSheetViewStyle& style, int kind, int uiMode = 0)
{
    // The flags come before InitNewView, which picks columns, grids and bar colours by them. A
    // swim lane, kind 4, sets both flags.
    style.m_ganttchart = kind >= 3;
    style.m_swimlanechart = kind == 4;
    style.InitNewView(0, uiMode);
}

struct SColumn
{
    int field, titleAlign, dataAlign, width;
};

void ExpectColumns(const CTaskSheetViewStyle& style, const std::vector<SColumn>& columns)
{
    // A size mismatch ends only this helper, which keeps the loop below from indexing past either
    // table; the calling test goes on.
    ASSERT_EQ(style.GetColumnTableSize(), static_cast<int>(columns.size()));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(i);
        const int c = static_cast<int>(i);
        EXPECT_EQ(style.GetColumnField(c), columns[i].field);
        EXPECT_EQ(style.m_colTitleAligns[i], columns[i].titleAlign);
        EXPECT_EQ(style.m_colDataAligns[i], columns[i].dataAlign);
        EXPECT_EQ(style.GetColumnWidth(c), columns[i].width);
        EXPECT_TRUE(style.m_colTitles[i].empty());
        EXPECT_EQ(style.GetColumnFormat(c), 0);
        EXPECT_EQ(style.m_colWraps[i], 0);
    }
}

// Each row gives field, title alignment, data alignment and width. Alignment 0 is left, 1 centre
// and 2 right; field 23 is ID, 14 Name and 35 Start.
const std::vector<SColumn> kNewColumns = {
    {23, 1, 1, 40}, {14, 1, 0, 350}, {29, 1, 2, 60}, {35, 1, 2, 80}, {36, 1, 2, 80}};

} // namespace

// ---- New views -----------------------------------------------------------------------------------

TEST(TaskSheetViewStyle, NewViewsOfTheThreeKinds)
{
    struct SCase
    {
        const char* name;
        int kind;
        int lockfirst, exhdr, packbars, columns;
        int layouts[3]; // summary, task, milestone; 0: reset grid
        // One colour for each of the categories 0 to 6. A COLORREF keeps red in its low byte, so
        // 0x0000FF is red and 0xFF0000 is blue.
        COLORREF colours[7];
    };
    const SCase cases[] = {
        {"task sheet", 2, 1, 0, 0, 5, {0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
        {"Gantt", 3, 1, 0, 0, 5, {4, 3, 5},
         {0x0000FF, 0x0000FF, 0x0000FF, 0xFF0000, 0xFF0000, 0xFF0000, 0x808080}},
        {"swim lane", 4, 0, 1, 1, 0, {7, 6, 8},
         {0xCBC0FF, 0x0000FF, 0xA9A9A9, 0xE6D8AD, 0xFF0000, 0xC0C0C0, 0x808080}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTaskSheetViewStyle style;
        NewView(style, c.kind);
        EXPECT_EQ(style.m_lockfirst, c.lockfirst);
        EXPECT_EQ(style.m_indentname, 1);
        EXPECT_EQ(style.m_exhdr, c.exhdr);
        EXPECT_EQ(style.m_packbars, c.packbars);
        EXPECT_EQ(style.m_packmilestones, 0);
        EXPECT_EQ(style.GetColumnCount(), c.columns);
        if (c.columns != 0)
            ExpectColumns(style, kNewColumns);
        else
            EXPECT_EQ(style.GetColumnTableSize(), 0);
        for (const CSheetCellStyle& cell : style.m_cellStyles)
            EXPECT_EQ(cell.m_font.m_size, -9);
        // Grids are compared through their written text, so whatever WriteXml puts out takes part.
        // The expected grid is built from the layout number, or by Reset for the task sheet.
        for (int kind = 0; kind < 3; ++kind) {
            CGridStyle expected;
            if (c.layouts[kind] != 0)
                expected.SetPredefinedLayout(c.layouts[kind]);
            else
                expected.Reset();
            EXPECT_EQ(stylestest::Written([&](CXMLOutputStream& s) { style.m_barGrids[kind].WriteXml(s, "g", true); }),
                      stylestest::Written([&](CXMLOutputStream& s) { expected.WriteXml(s, "g", true); }))
                << "grid " << kind;
        }
        const std::string xml = Written(style, "v", false, false);
        EXPECT_EQ(xml.find("<gantt>") != std::string::npos, c.kind != 2);
        // One element for each of the 78 categories appears even without all values, because a new
        // view uses 9 points where a fresh cell style has 8.
        EXPECT_EQ(Count(xml, "<sheetcell "), 78);
        if (c.kind == 2)
            continue;
        for (int category = 0; category < 7; ++category) {
            const CGanttBarStyle& bar = style.GetBarStyle(category);
            EXPECT_EQ(bar.m_width, 0);
            EXPECT_EQ(bar.m_style, 1);
            EXPECT_EQ(bar.m_align, 1);
            EXPECT_EQ(bar.m_color, c.colours[category]) << category;
        }
        EXPECT_EQ(style.GetBarStyle(1).m_startMarker.m_shape, 1);
        EXPECT_EQ(style.GetBarStyle(1).m_startMarker.m_style, 0);
        EXPECT_EQ(style.GetBarStyle(4).m_startMarker.m_shape, 1);
        EXPECT_EQ(style.GetBarStyle(4).m_startMarker.m_style, 2);
        EXPECT_EQ(style.GetBarStyle(4).m_startMarker.m_color, 0u);
        EXPECT_EQ(style.GetBarStyle(0).m_startMarker.m_shape, 0);
        // New views set up only the bar categories 0 to 6. The rest must equal a fresh bar, whose
        // width 1 and style 3 differ from the 0 and 1 checked above, so a category set by mistake
        // would fail here.
        const CGanttBarStyle reset;
        for (int category = 7; category < kStyleCategoryCount; ++category)
            EXPECT_TRUE(style.GetBarStyle(category).IsEqual(reset)) << category;
        EXPECT_EQ(reset.m_width, 1);
        EXPECT_EQ(reset.m_style, 3);
        EXPECT_EQ(style.m_barpolicy, 0);
        EXPECT_EQ(style.m_dependencies.m_path, 1);
    }
}

// UI mode 1 makes a new view group by outline field 16 and is written as "p3" even without all
// values. The last part reads the text back, since the mode must survive in the XML and not just
// in memory.
TEST(TaskSheetViewStyle, UiModeP3GroupsByWbs)
{
    CTaskSheetViewStyle style;
    NewView(style, 3, 1);
    EXPECT_EQ(style.m_groupSpec.GetMode(), CGroupSpec::MODE_OUTLINE);
    EXPECT_EQ(style.m_groupSpec.GetOutlineField(), 16);
    EXPECT_EQ(style.m_groupSpec.GetOutlineBlankLabel(), "No WBS");
    EXPECT_EQ(style.m_groupSpec.GetSortField(0), 218);
    EXPECT_NE(StartTag(Written(style, "v", false, false)).find("uimode=\"p3\""), std::string::npos);
    CTaskSheetViewStyle read;
    ASSERT_TRUE(Read(read, Written(style, "v", false, false)));
    EXPECT_EQ(read.m_projectKind, 1) << "a p3 view stays one";
}

TEST(TaskSheetViewStyle, CopyTakesSettingsButNotZoomCalloutsOrOverrides)
{
    CTaskSheetViewStyle source;
    NewView(source, 3);
    source.m_zoom = 150;
    source.m_timescale.m_tiers[0].units = 4;
    source.m_gridlines[CTaskSheetViewStyle::kLineRow].m_style = 0;
    source.m_flexBars.push_back(std::make_unique<CGanttFlexBarStyle>());
    source.m_flexBars.back()->m_name = "Baseline";
    source.GetCallouts().push_back(std::make_unique<CAnnotation>(&source, true));
    // The second argument is the length of the literal: 9 for the opening tag, 16 for the entry,
    // 10 for the closing tag and 1 for the newline make 36. It must change along with the text.
    ASSERT_TRUE(source.MergeOverrides("<ts_diff><tsdiff id=\"3\"/></ts_diff>\n", 36, 0));
    ASSERT_FALSE(source.GetOverrides().empty());

    CTaskSheetViewStyle copy(source);
    EXPECT_EQ(copy.m_zoom, 100);
    EXPECT_TRUE(copy.GetCallouts().empty());
    EXPECT_TRUE(copy.GetOverrides().empty());
    // Copying put the zoom back to 100, so the source has to follow before the two texts can
    // match. Callouts and overrides, which are not copied either, stay out of the comparison
    // because withContents is false.
    source.m_zoom = 100;
    EXPECT_EQ(Written(copy, "v", false, true), Written(source, "v", false, true));
    EXPECT_NE(copy.m_flexBars[0].get(), source.m_flexBars[0].get()) << "extra bars are deep copies";

    tvtest::LogCapture log;
    const std::string before = Written(copy, "v", true, true);
    // Copying from itself or from null must leave the style unchanged and log one message each.
    copy.CopySettingsFrom(&copy);
    copy.CopySettingsFrom(nullptr);
    EXPECT_EQ(log.Count(), 2);
    EXPECT_EQ(Written(copy, "v", true, true), before);
}

// ---- Bars ----------------------------------------------------------------------------------------

TEST(TaskSheetViewStyle, BarThickness)
{
    // Height 0 is replaced by 18. Code 1 divides before it multiplies: 17 / 3 * 2 = 10, where 17 *
    // 2 / 3 would give 11. Codes 2 and 3 take a half and a third, so 31 gives 15 and 10. Code 4
    // gives 3 at each height tried, and the unknown code 9 acts like code 0, the full height.
    const struct { int code, h, expected; } cases[] = {
        {1, 17, 10}, {0, 0, 18}, {1, 0, 12}, {2, 0, 9}, {3, 0, 6}, {4, 0, 3}, {5, 0, 0},
        {4, 17, 3},  {4, 200, 3}, {9, 0, 18}, {9, 30, 30}, {0, 30, 30}, {2, 31, 15}, {3, 31, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GanttBarThickness(c.code, c.h), c.expected) << c.code << "/" << c.h;
}

TEST(TaskSheetViewStyle, DependencyDefaults)
{
    CGanttDependencyStyle style;
    // These values differ from the defaults, so the checks below show that Reset really restores
    // them.
    style.m_path = 0;
    style.m_critical.m_color = 5;
    style.Reset();
    EXPECT_EQ(style.m_path, 1);
    EXPECT_EQ(style.m_crstyle, 2);
    EXPECT_EQ(style.m_colorrule, 0);
    const struct { const CLineStyle& line; COLORREF colour, fill; } lines[] = {
        {style.m_critical, 0x000080, 0x0000C0}, {style.m_noncritical, 0x733F15, 0xA95D1F}};
    for (const auto& l : lines) {
        EXPECT_EQ(l.line.m_color, l.colour);
        EXPECT_EQ(l.line.m_style, 0);
        EXPECT_EQ(l.line.m_width, 0);
        EXPECT_EQ(l.line.m_to.m_style, 19);
        EXPECT_EQ(l.line.m_to.m_size, 160);
        EXPECT_EQ(l.line.m_to.m_color, l.colour);
        EXPECT_EQ(l.line.m_to.m_bkcolor, l.fill);
    }
    // Written against an equal style, the element disappears altogether instead of remaining as an
    // empty tag.
    const CGanttDependencyStyle fresh;
    EXPECT_EQ(stylestest::Written([&](CXMLOutputStream& s) { style.WriteXml(s, &fresh); }), "");
}

// WriteXml compares the bar with the default it is given and writes only what differs. A marker
// element appears only when that marker has changed, and an unchanged bar yields no text. Reading
// the text into a default bar must then rebuild the changed one.
TEST(TaskSheetViewStyle, BarWriting)
{
    const CGanttBarStyle fresh;
    const struct
    {
        const char* name;
        void (*change)(CGanttBarStyle&);
        const char* expected;
    } cases[] = {
        {"unchanged", [](CGanttBarStyle&) {}, ""},
        {"legend only", [](CGanttBarStyle& b) { b.m_removeFromLegend = 1; },
         "<bar id=\"Flag1\" removefromlegend=\"yes\"/>"},
        {"end marker", [](CGanttBarStyle& b) { b.m_endMarker.m_shape = 4; },
         "<bar id=\"Flag1\"><marker id=\"end\" shape=\"tip\"/></bar>"},
        {"fill and start colour", [](CGanttBarStyle& b) { b.m_style = 0; b.m_startMarker.m_color = 0xFF; },
         "<bar id=\"Flag1\" style=\"solid\"><marker id=\"start\" color=\"red\"/></bar>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CGanttBarStyle bar;
        c.change(bar);
        const std::string xml = stylestest::Written([&](CXMLOutputStream& s) { bar.WriteXml(s, "Flag1", &fresh); });
        EXPECT_EQ(xml, c.expected);
        CGanttBarStyle read;
        if (!xml.empty()) {
            ASSERT_TRUE(stylestest::ReadInto(read, xml));
            EXPECT_TRUE(read.IsEqual(bar));
            // Checked separately, so that the test does not rely on IsEqual covering the legend
            // flag.
            EXPECT_EQ(read.m_removeFromLegend, bar.m_removeFromLegend);
        }
    }
}

TEST(TaskSheetViewStyle, BadBarAndMarkerValuesAreIgnored)
{
    CGanttBarStyle bar;
    // The read still succeeds: unusable keywords, a marker with an unknown id and a marker without
    // an id are passed over, and neither the start nor the end marker picks up their shapes.
    ASSERT_TRUE(stylestest::ReadInto(bar, "<bar style=\"Gradient\" width=\"Full\" align=\"middle\">"
                                         "<marker id=\"middle\" shape=\"diamond\"/><marker shape=\"tip\"/></bar>"));
    EXPECT_TRUE(bar.IsEqual(CGanttBarStyle()));
}

TEST(TaskSheetViewStyle, ExtraBarFieldsAndRows)
{
    CGanttFlexBarStyle bar;
    ASSERT_TRUE(stylestest::ReadInto(bar, "<flexbar id=\"x\" startfield=\"Blank\" endfield=\"No such field\" "
                                         "row=\"2\" applyto=\"summaries\"/>"));
    // Field 244 is Blank. Both the name Blank and an unknown field name give it, and a bar with
    // Blank at both ends counts as having no fields.
    EXPECT_EQ(bar.m_startField, 244);
    EXPECT_EQ(bar.m_endField, 244);
    EXPECT_FALSE(bar.HasFields());
    ASSERT_TRUE(stylestest::ReadInto(bar, "<flexbar startfield=\"Start\" endfield=\"Page Number\"/>"));
    EXPECT_EQ(bar.m_startField, 35);
    EXPECT_EQ(bar.m_endField, 244) << "fields above Blank hold no task dates";

    CTaskSheetViewStyle style;
    // applyTo 0 means tasks and 1 summaries, while the row range is asked for by kind: 0 summary,
    // 1 task, 2 milestone. The task bars at rows -1 and 2 give (1, 2), the extent above and below;
    // the summary bar at row 1 gives (0, 1). Rows 5 and -4 do not count because their start field
    // is Blank.
    const struct { int row, applyTo, start; } bars[] = {{-1, 0, 35}, {2, 0, 35}, {1, 1, 35}, {5, 0, 244}, {-4, 1, 244}};
    for (const auto& b : bars) {
        style.m_flexBars.push_back(std::make_unique<CGanttFlexBarStyle>());
        style.m_flexBars.back()->m_row = b.row;
        style.m_flexBars.back()->m_applyTo = b.applyTo;
        style.m_flexBars.back()->m_startField = b.start;
        style.m_flexBars.back()->m_endField = 36;
    }
    EXPECT_EQ(style.GetFlexBarRowRange(1), std::make_pair(1, 2));
    EXPECT_EQ(style.GetFlexBarRowRange(0), std::make_pair(0, 1));
    EXPECT_EQ(style.GetFlexBarRowRange(2), std::make_pair(0, 0));
    EXPECT_EQ(style.GetFlexBarRowRange(7), std::make_pair(0, 0));

    style.GetFlexBar(0).m_inUse = 1;
    style.ClearFlexBarUseFlags();
    EXPECT_EQ(style.GetFlexBar(0).m_inUse, 0);
    tvtest::LogCapture log;
    EXPECT_THROW(style.GetFlexBar(5), std::out_of_range);
    EXPECT_THROW(style.GetFlexBar(-1), std::out_of_range);
    EXPECT_EQ(log.Count(), 2);
    // Extra bars throw on a bad index, but bar styles and grids, whose indices end at 77 and 2,
    // fall back to entry 0. These two calls and CollectBarFields(-1) log one message each, which
    // raises the count from 2 to 5.
    EXPECT_EQ(&style.GetBarStyle(78), &style.GetBarStyle(0));
    EXPECT_EQ(&style.GetFieldGrid(3), &style.GetFieldGrid(0));
    style.CollectBarFields(-1);
    EXPECT_EQ(log.Count(), 5);

    FlexBarList copies;
    copies.push_back(std::make_unique<CGanttFlexBarStyle>());
    // The copy replaces what the target held: one bar before, five after, not six.
    CopyFlexBars(copies, style.m_flexBars);
    ASSERT_EQ(copies.size(), 5u);
    EXPECT_TRUE(copies[2]->IsEqual(style.GetFlexBar(2)));
}

// Row offsets from -100 to 100 are accepted. A number beyond that keeps the old value and is
// logged; text that is no number keeps it too, but silently. The preset 7 differs from the default
// 0, so a kept value can be told from a reset one.
TEST(TaskSheetViewStyle, ExtraBarRowsOutsideTheBoundKeepTheirValue)
{
    const struct { const char* row; int expected; bool logged; } cases[] = {
        {"100", 100, false}, {"-100", -100, false}, {"101", 7, true}, {"-2147483647", 7, true}, {"x", 7, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        tvtest::LogCapture log;
        CGanttFlexBarStyle bar;
        bar.m_row = 7;
        ASSERT_TRUE(stylestest::ReadInto(bar, std::string("<flexbar row=\"") + c.row + "\"/>"));
        EXPECT_EQ(bar.m_row, c.expected);
        EXPECT_EQ(log.Text().find("row offset") != std::string::npos, c.logged);
    }
}

// Apart from its name this bar equals a default one. It must be written all the same, or the list
// of extra bars would be an entry shorter after reading.
TEST(TaskSheetViewStyle, NamedEmptyExtraBarSurvivesARoundTrip)
{
    CTaskSheetViewStyle style;
    NewView(style, 3);
    style.m_flexBars.push_back(std::make_unique<CGanttFlexBarStyle>());
    style.m_flexBars.back()->m_name = "Later";
    const std::string xml = Written(style, "v", false, false);
    EXPECT_NE(xml.find("<flexbar id=\"Later\"/>"), std::string::npos);
    CTaskSheetViewStyle read;
    ASSERT_TRUE(Read(read, xml));
    ASSERT_EQ(read.GetFlexBarCount(), 1);
    EXPECT_EQ(read.GetFlexBar(0).m_name, "Later");
}

// ---- Timescale and gridlines -----------------------------------------------------------------

TEST(TaskSheetViewStyle, FreshGanttPartWritesOnlyIds)
{
    CTaskSheetViewStyle style;
    style.m_ganttchart = 1;
    // Options, tiers and gridlines keep their elements even when nothing differs from the
    // defaults, while dependencies and bars are dropped when unchanged.
    const std::string xml = stylestest::Written([&](CXMLOutputStream& s) { style.WriteGanttXml(s, false, false); });
    EXPECT_NE(xml.find("<options/>"), std::string::npos);
    EXPECT_NE(xml.find("<timescale tier=\"0\"/><timescale tier=\"1\"/><line id=\"start\"/><line id=\"finish\"/>"
                       "<line id=\"status\"/><line id=\"current\"/><line id=\"row\"/><line id=\"timescale\"/>"
                       "<line id=\"uppertimescale\"/>"),
              std::string::npos);
    EXPECT_EQ(xml.find("<dependencies"), std::string::npos);
    EXPECT_EQ(xml.find("<bar"), std::string::npos);
}

// Unknown keywords and ids are ignored in silence, while a number outside its range keeps the old
// value and logs one message. Count 999 and zoom 10 are still accepted; counts 0 and 1000, zoom 5
// and frequency 0 are not.
TEST(TaskSheetViewStyle, TimescaleAndGridlineReading)
{
    struct SCase
    {
        const char* name;
        const char* gantt;
        void (*check)(const CTaskSheetViewStyle&);
        bool logged;
    };
    const SCase cases[] = {
        {"status line resets", "<line id=\"status\"/>",
         [](const CTaskSheetViewStyle& s) {
             // A line element with a known id resets the line first. The preset green, style 0 and
             // width 20 give way to red, style 2 and width 0, although the element names none of
             // them.
             const CLineStyle& l = s.m_gridlines[CTaskSheetViewStyle::kLineStatus];
             EXPECT_EQ(l.m_color, 0x0000FFu);
             EXPECT_EQ(l.m_style, 2);
             EXPECT_EQ(l.m_width, 0);
         },
         false},
        {"tier 2 and no tier", "<timescale tier=\"2\" units=\"years\"/><timescale units=\"years\"/>",
         [](const CTaskSheetViewStyle& s) {
             // Only tiers 0 and 1 exist. An element with another tier number, or with none, must
             // not fall through to one of them, so both keep the preset 5.
             EXPECT_EQ(s.m_timescale.m_tiers[0].units, 5);
             EXPECT_EQ(s.m_timescale.m_tiers[1].units, 5);
         },
         false},
        {"wrongly cased keywords", "<timescale tier=\"0\" units=\"Weeks\"/><options barpolicy=\"Flags\"/>",
         [](const CTaskSheetViewStyle& s) {
             // Keywords are matched with their case, so "Weeks" and "Flags" change nothing and
             // both presets stay.
             EXPECT_EQ(s.m_timescale.m_tiers[0].units, 5);
             EXPECT_EQ(s.m_barpolicy, 2);
         },
         false},
        {"unknown line", "<line id=\"Status\" color=\"black\"/>",
         [](const CTaskSheetViewStyle& s) { EXPECT_EQ(s.m_gridlines[2].m_color, 0x00FF00u); }, false},
        {"zero count", "<timescale tier=\"0\" count=\"0\"/>",
         [](const CTaskSheetViewStyle& s) { EXPECT_EQ(s.m_timescale.m_tiers[0].count, 3); }, true},
        {"count 1000", "<timescale tier=\"1\" count=\"1000\"/>",
         [](const CTaskSheetViewStyle& s) { EXPECT_EQ(s.m_timescale.m_tiers[1].count, 3); }, true},
        {"count 999", "<timescale tier=\"1\" count=\"999\"/>",
         [](const CTaskSheetViewStyle& s) { EXPECT_EQ(s.m_timescale.m_tiers[1].count, 999); }, false},
        {"zoom 5", "<options zoom=\"5\"/>", [](const CTaskSheetViewStyle& s) { EXPECT_EQ(s.m_zoom, 120); }, true},
        {"zoom 10", "<options zoom=\"10\"/>", [](const CTaskSheetViewStyle& s) { EXPECT_EQ(s.m_zoom, 10); }, false},
        {"freq 0", "<line id=\"row\" freq=\"0\"/>",
         [](const CTaskSheetViewStyle& s) { EXPECT_EQ(s.m_rowLineFrequency, 4); }, true},
        {"freq 2", "<line id=\"row\" freq=\"2\" beforeSummary=\"1\"/>",
         [](const CTaskSheetViewStyle& s) {
             EXPECT_EQ(s.m_rowLineFrequency, 2);
             EXPECT_EQ(s.m_rowLineBeforeSummary, 1);
         },
         false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTaskSheetViewStyle style;
        // The presets differ from the defaults, so a value that was kept cannot be mistaken for
        // one that was reset. Gridline 2 is the status line.
        style.m_timescale.m_tiers[0].units = style.m_timescale.m_tiers[1].units = 5;
        style.m_timescale.m_tiers[0].count = style.m_timescale.m_tiers[1].count = 3;
        style.m_barpolicy = 2;
        style.m_zoom = 120;
        style.m_rowLineFrequency = 4;
        style.m_gridlines[2].m_color = 0x00FF00;
        style.m_gridlines[2].m_style = 0;
        style.m_gridlines[2].m_width = 20;
        tvtest::LogCapture log;
        ASSERT_TRUE(Read(style, std::string("<ts_view ganttchart=\"yes\"><gantt>") + c.gantt + "</gantt></ts_view>"));
        c.check(style);
        EXPECT_EQ(!log.Text().empty(), c.logged) << log.Text();
        EXPECT_LE(Count(log.Text(), "\n"), 1);
    }
}

TEST(TaskSheetViewStyle, TierWithDefaultsWritesOnlyTheTier)
{
    CTaskSheetViewStyle style;
    style.m_ganttchart = 1;
    // Tier 1 gets values that its element leaves out, so only the tier number is written for it;
    // tier 0 differs in its units alone and writes just those.
    style.m_timescale.m_tiers[1] = {0, 3, 1, 4, 1, 1, 0};
    style.m_timescale.m_tiers[0].units = 3; // weeks differ from tier 0's days
    const std::string xml = stylestest::Written([&](CXMLOutputStream& s) { style.WriteGanttXml(s, false, false); });
    EXPECT_NE(xml.find("<timescale tier=\"0\" units=\"weeks\"/><timescale tier=\"1\"/>"), std::string::npos);
}

// ---- Columns -------------------------------------------------------------------------------------

TEST(TaskSheetViewStyle, ColumnFormats)
{
    CTaskSheetViewStyle style;
    // The arguments after the title are format, title alignment, data alignment, width and wrap.
    style.AppendColumn(14, {}, 0, 0, 0, 0, 0);  // left
    style.AppendColumn(14, {}, 0, 2, 2, 0, 0);  // right
    style.AppendColumn(14, {}, 0, 1, 1, 0, 0);  // centre
    style.AppendColumn(14, {}, 0, 7, 0, 0, 1);  // other title alignment, wrapped text
    style.AppendColumn(35, {}, 0, 1, 2, 0, 1);  // wrapped date
    // The alignment selects the low bits: 0x8814, 0x8815 or 0x8816 for titles and 0x820, 0x821 or
    // 0x822 for data. The unknown title alignment 7 counts as centre. Wrapping swaps 0x20 for 0x10
    // in the data format, but not for a date, so column 4 keeps 0x822. Columns 5 and -1 do not
    // exist and get a centred title and right-aligned, unwrapped data.
    const struct { int column; unsigned title, data; bool wrapped; } cases[] = {
        {0, 0x8814, 0x820, false}, {1, 0x8816, 0x822, false}, {2, 0x8815, 0x821, false},
        {3, 0x8815, 0x810, true},  {4, 0x8815, 0x822, false}, {5, 0x8815, 0x822, false}, {-1, 0x8815, 0x822, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(style.GetColumnTitleFormat(c.column), c.title);
        EXPECT_EQ(style.GetColumnDataFormat(c.column), c.data);
        EXPECT_EQ(style.IsColumnWrapped(c.column), c.wrapped);
    }
    EXPECT_EQ(style.GetColumnField(5), 244);
    EXPECT_EQ(style.GetColumnFormat(5), 0);
    EXPECT_TRUE(style.IsColumnBestFit(5));
}

// Only column elements inside "columns" count, so the trailing Start column is ignored and four
// remain. Widths -3 and 70000 each log a message and become 0, best fit. Format 65535 becomes 0,
// the miscased "Left" leaves the title centred, and an empty column element becomes ID.
TEST(TaskSheetViewStyle, ColumnReadingAndWriting)
{
    CTaskSheetViewStyle style;
    tvtest::LogCapture log;
    ASSERT_TRUE(Read(style, "<ts_view><columns>"
                            "<column field=\"Name\" format=\"65535\" aligndata=\"right\" width=\"120\"/>"
                            "<column field=\"Nonsense\" aligntitle=\"Left\" width=\"-3\"/>"
                            "<column field=\"Page Number\" width=\"70000\" wrap=\"yes\"/>"
                            "<column/></columns><column field=\"Start\"/></ts_view>"));
    ASSERT_EQ(style.GetColumnCount(), 4);
    EXPECT_EQ(style.GetColumnField(0), 14);
    EXPECT_EQ(style.GetColumnFormat(0), 0);
    EXPECT_EQ(style.GetColumnWidth(0), 120);
    EXPECT_EQ(style.GetColumnField(1), 244);
    EXPECT_EQ(style.m_colTitleAligns[1], 1);
    EXPECT_EQ(style.GetColumnWidth(1), 0) << "a negative width is best fit";
    EXPECT_EQ(style.GetColumnField(2), 244) << "field ids above 244 read as 244";
    EXPECT_EQ(style.GetColumnWidth(2), 0);
    EXPECT_EQ(style.GetColumnField(3), 23);
    EXPECT_EQ(Count(log.Text(), "Column width"), 2);
    // The field is written for each column, even for ID, which an empty element would give anyway.
    // The right data alignment of the first column is absent because it equals the default for a
    // column element.
    const std::string xml = Written(style, "v", false, false);
    const std::string blank = FieldNameFromIndex(244);
    EXPECT_NE(xml.find("<columns><column field=\"Name\" width=\"120\"/><column field=\"" + blank + "\"/>"
                       "<column field=\"" + blank + "\" wrap=\"yes\"/><column field=\"ID\"/></columns>"),
              std::string::npos)
        << xml;
}

TEST(TaskSheetViewStyle, ColumnEdits)
{
    // Goes by the table size, since GetColumnCount reports 0 for a swim lane even when its table
    // has entries.
    const auto fields = [](const CTaskSheetViewStyle& s) {
        std::vector<int> f;
        for (int c = 0; c < s.GetColumnTableSize(); ++c)
            f.push_back(s.GetColumnField(c));
        return f;
    };
    CTaskSheetViewStyle style;
    // Each width is ten times its field, so a move that shifts the fields but leaves the widths
    // behind is noticed.
    for (int field = 0; field < 8; ++field)
        style.AppendColumn(field, "c" + std::to_string(field), 0, 1, 2, 10 * field, 0);

    struct SCase
    {
        const char* name;
        int pos;
        std::vector<int> indices;
        bool copy;
        bool result;
        std::vector<int> fields;
        std::vector<int> indicesAfter;
    };
    // The position counts in the old order. Taking 1 and 3 away in front of 5 shifts the target to
    // 5 - 2 = 3, so they land at 3 and 4. A copy removes nothing, so 8 stays 8. Position 50 is cut
    // to the end, 8, and becomes 7 once column 0 is gone. Indices must ascend without repeats and
    // lie inside the table; otherwise nothing moves.
    const SCase cases[] = {
        {"1 and 3 to 5", 5, {1, 3}, false, true, {0, 2, 4, 1, 3, 5, 6, 7}, {3, 4}},
        {"6 to 2", 2, {6}, false, true, {0, 1, 6, 2, 3, 4, 5, 7}, {2}},
        {"copy 0 to the end", 8, {0}, true, true, {0, 1, 2, 3, 4, 5, 6, 7, 0}, {8}},
        {"beyond the end", 50, {0}, false, true, {1, 2, 3, 4, 5, 6, 7, 0}, {7}},
        {"descending", 5, {3, 1}, false, false, {0, 1, 2, 3, 4, 5, 6, 7}, {3, 1}},
        {"repeated", 5, {1, 1}, false, false, {0, 1, 2, 3, 4, 5, 6, 7}, {1, 1}},
        {"out of range", 0, {8}, false, false, {0, 1, 2, 3, 4, 5, 6, 7}, {8}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTaskSheetViewStyle s(style);
        // MoveColumns writes the new positions back into this vector and leaves it alone when it
        // refuses, so it needs a copy of the case's list.
        std::vector<int> indices = c.indices;
        tvtest::LogCapture log;
        EXPECT_EQ(s.MoveColumns(c.pos, indices, c.copy), c.result);
        EXPECT_EQ(fields(s), c.fields);
        EXPECT_EQ(indices, c.indicesAfter);
        EXPECT_EQ(log.Text().empty(), c.result);
        for (int col = 0; col < s.GetColumnTableSize(); ++col)
            EXPECT_EQ(s.GetColumnWidth(col), 10 * s.GetColumnField(col)) << "arrays moved together";
    }

    CTaskSheetViewStyle lane;
    NewView(lane, 4);
    // An insert is accepted up to one place past the last entry. Position 1 lies beyond an empty
    // table and is ignored, while position 0 is its end and works.
    lane.InsertColumn(1);
    lane.DeleteColumn(0);
    EXPECT_EQ(lane.GetColumnTableSize(), 0);
    lane.InsertColumn(0);
    EXPECT_EQ(lane.GetColumnTableSize(), 1);
    EXPECT_EQ(lane.GetColumnCount(), 0);
    lane.DeleteColumn(0);
    EXPECT_EQ(lane.GetColumnTableSize(), 1) << "nothing is deleted in a swim lane";

    CTaskSheetViewStyle empty;
    NewView(empty, 4);
    // The argument is the highest column index needed and not a count, so 2 gives three columns,
    // filled with Blank fields of width 100.
    empty.EnsureLaneColumns(2);
    ASSERT_EQ(empty.GetColumnTableSize(), 3);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(empty.GetColumnField(c), 244);
        EXPECT_EQ(empty.GetColumnWidth(c), 100);
    }
    EXPECT_EQ(empty.m_ganttchart, 1);
    EXPECT_EQ(empty.m_swimlanechart, 1);
    CTaskSheetViewStyle sheet;
    NewView(sheet, 2);
    sheet.EnsureLaneColumns(9);
    EXPECT_EQ(sheet.GetColumnTableSize(), 5) << "only swim lanes grow lane columns";
    // Position 5 is the end of the five columns and receives a new ID column with left-aligned
    // data; position 7 lies beyond the six and is ignored.
    sheet.InsertColumn(5);
    EXPECT_EQ(sheet.GetColumnField(5), 23);
    EXPECT_EQ(sheet.m_colDataAligns[5], 0);
    sheet.InsertColumn(7);
    EXPECT_EQ(sheet.GetColumnTableSize(), 6);
}

TEST(TaskSheetViewStyle, CellHelpers)
{
    CTaskSheetViewStyle style;
    // Policies 0 to 3 each have their own category for a plain task; a value outside that range
    // falls back to category 3, the one for policy 0.
    const struct { int policy, category; } cases[] = {{0, 3}, {1, 7}, {2, 29}, {3, 39}, {4, 3}, {-1, 3}};
    for (const auto& c : cases) {
        style.m_fonttextpolicy = c.policy;
        EXPECT_EQ(style.GetPlainTaskCategory(), c.category) << c.policy;
    }
    CSheetCellStyle cell;
    std::string css;
    cell.WriteCss(".s1", css);
    // The layout of the rule is compared exactly, down to tabs and line breaks. The font and
    // colour parts come from ToCss and ColorToText, so their own wording is not fixed here.
    EXPECT_EQ(css, ".s1\r\n\t{border:.5pt solid black;\r\n\tfont: " + cell.m_font.ToCss() + ";\r\n\tcolor:" +
                       ColorToText(0) + ";\r\n\tbackground:" + ColorToText(0xFFFFFF) + ";}\r\n");
}

// ---- "ts_view" ---------------------------------------------------------------------------------

TEST(TaskSheetViewStyle, FreshStyleWritesPoliciesAnEmptyColumnListAndTheGrouping)
{
    CTaskSheetViewStyle style;
    const std::string xml = Written(style, "Sheet", true, false);
    // Both policies are written although they hold their defaults and all values were not asked
    // for.
    EXPECT_EQ(StartTag(xml), "<ts_view id=\"Sheet\" fonttextpolicy=\"criticalpath\" fontfillpolicy=\"criticalpath\">");
    EXPECT_EQ(StartTag(Written(style, nullptr, true, false)),
              "<ts_view fonttextpolicy=\"criticalpath\" fontfillpolicy=\"criticalpath\">");
    EXPECT_NE(xml.find("<columns></columns>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<gantt"), std::string::npos);
    EXPECT_EQ(xml.find("<sheetcell"), std::string::npos);
    EXPECT_NE(xml.find("<groupspec"), std::string::npos);
    EXPECT_EQ(xml.substr(xml.size() - 10), "</ts_view>");

    // Making a new view of the same style raises its fonts from 8 to 9 points, so all 78 cells now
    // differ from the default and are written.
    NewView(style, 2);
    const std::string newView = Written(style, "Sheet", true, false);
    EXPECT_EQ(Count(newView, "<sheetcell id=\""), 78);
    EXPECT_NE(newView.find("<sheetcell id=\"Critical Task\" font-size=\"9pt\"/>"), std::string::npos) << newView;
}

TEST(TaskSheetViewStyle, AllValuesWriteEveryAttributeInOrder)
{
    CTaskSheetViewStyle style;
    NewView(style, 3);
    style.m_flexBars.push_back(std::make_unique<CGanttFlexBarStyle>());
    const std::string xml = Written(style, "G", true, true);
    EXPECT_EQ(StartTag(xml),
              "<ts_view id=\"G\" pagelayout=\"\" ganttchart=\"yes\" swimlanechart=\"no\" codednames=\"no\" "
              "exhdr=\"none\" packbars=\"no\" hidesummarybars=\"no\" packmilestones=\"no\" horiztext=\"no\" "
              "nogroups=\"no\" description=\"\" bkcolor=\"white\" lockfirst=\"yes\" indentname=\"yes\" "
              "fonttextpolicy=\"criticalpath\" fontfillpolicy=\"criticalpath\" uimode=\"regular\">");
    // The bar nested in the extra bar carries no id, so this count stays at one for each category
    // instead of rising to 79.
    EXPECT_EQ(Count(xml, "<bar id="), 78);
    EXPECT_EQ(Count(xml, "<sheetcell id="), 78);
    const std::string blank = FieldNameFromIndex(244);
    EXPECT_EQ(Count(xml, "<flexbar id=\"\" applyto=\"tasks\" row=\"0\" startfield=\"" + blank + "\" endfield=\"" +
                             blank + "\"><bar "),
              1);
    EXPECT_NE(xml.find("<dependencies path=\"simple\" crstyle=\"curve\" colorrule=\"specified\"><line id=\"critical\""),
              std::string::npos);
    // The expected text stops at the opening quote of nonworkingcolor, which leaves the value of
    // that colour open.
    EXPECT_NE(xml.find("<options barpolicy=\"criticalpath\" twotiers=\"yes\" separator=\"yes\" zoom=\"100\" "
                       "showprogress=\"yes\" progresstasks=\"yes\" progresssummaries=\"yes\" progressmilestones=\"yes\" "
                       "progresscolor=\"black\" shownonworking=\"yes\" nonworkingcolor=\""),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<line id=\"row\" style=\"null\" width=\"0pt\" color=\"gray\" freq=\"1\" beforeSummary=\"0\"/>"),
              std::string::npos);
}

// Reading ends by completing what the elements left open. A plain sheet without columns gets ID
// and Name, a Gantt style gets built-in grids but no columns, and switches that only a swim lane
// uses are cleared for other kinds.
TEST(TaskSheetViewStyle, ReadingFinishesColumnsGridsAndSwimLaneSwitches)
{
    struct SCase
    {
        const char* name;
        const char* xml;
        void (*check)(CTaskSheetViewStyle&);
    };
    const SCase cases[] = {
        {"no flags, no columns", "<ts_view/>",
         [](CTaskSheetViewStyle& s) {
             ExpectColumns(s, {{23, 1, 1, 40}, {14, 1, 0, 350}});
             EXPECT_EQ(s.m_name, "Unknown");
         }},
        {"Gantt, no columns", "<ts_view id=\"g\" ganttchart=\"1\"/>",
         [](CTaskSheetViewStyle& s) {
             EXPECT_EQ(s.GetColumnTableSize(), 0);
             EXPECT_EQ(s.m_name, "g");
             EXPECT_EQ(s.GetFieldGrid(0).GetCellCount(), 15) << "built-in layout of the summary kind";
         }},
        {"pack bars without swim lane", "<ts_view packbars=\"yes\" nogroups=\"yes\" horiztext=\"yes\"/>",
         [](CTaskSheetViewStyle& s) {
             EXPECT_EQ(s.m_packbars, 0);
             EXPECT_EQ(s.m_nogroups, 0);
             EXPECT_EQ(s.m_horiztext, 0);
             EXPECT_EQ(Written(s, "v", false, false).find("packbars"), std::string::npos);
         }},
        {"pack bars in a swim lane", "<ts_view swimlanechart=\"yes\" ganttchart=\"yes\" packbars=\"yes\"/>",
         [](CTaskSheetViewStyle& s) { EXPECT_EQ(s.m_packbars, 1); }},
        {"heading style is not stored", "<ts_view><sheetcell id=\"Critical Task\" font-size=\"20pt\"/></ts_view>",
         [](CTaskSheetViewStyle& s) {
             // Sizes are held as negative numbers, so 20pt becomes -20. Only the named category
             // takes it; the heading style keeps its 9 points.
             EXPECT_EQ(s.m_headingStyle.m_font.m_size, -9);
             EXPECT_EQ(s.m_cellStyles[0].m_font.m_size, -20);
         }},
        {"unknown ids and misplaced children",
         "<ts_view><bar id=\"Nonsense\" color=\"red\"/><bar color=\"red\"/><sheetcell id=\"Flags\" font-size=\"20pt\"/>"
         "<grid id=\"task\"><cell field=\"Name\"/></grid><column field=\"Name\"/><options zoom=\"50\"/></ts_view>",
         [](CTaskSheetViewStyle& s) {
             // Elements that belong inside "gantt" or "columns" have no effect directly under
             // "ts_view", and unknown ids are passed over without failing the parse. The stray
             // column does not count either, so the two default columns still appear.
             for (const CGanttBarStyle& bar : s.m_barStyles)
                 EXPECT_EQ(bar.m_color, 0u);
             for (const CSheetCellStyle& cell : s.m_cellStyles)
                 EXPECT_EQ(cell.m_font.m_size, -8);
             EXPECT_EQ(s.m_zoom, 100);
             ExpectColumns(s, {{23, 1, 1, 40}, {14, 1, 0, 350}});
         }},
        {"bad keywords", "<ts_view exhdr=\"Small\" fonttextpolicy=\"Flags\" lockfirst=\"no\"/>",
         [](CTaskSheetViewStyle& s) {
             // A miscased keyword leaves its own default in place and does not stop the valid
             // lockfirst attribute beside it from being read.
             EXPECT_EQ(s.m_exhdr, 0);
             EXPECT_EQ(s.m_fonttextpolicy, 0);
             EXPECT_EQ(s.m_lockfirst, 0);
         }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTaskSheetViewStyle style;
        ASSERT_TRUE(Read(style, c.xml));
        c.check(style);
    }
}

TEST(TaskSheetViewStyle, OlderThreeByThreeGridsBecomeTheLayoutOfTheirKind)
{
    CTaskSheetViewStyle style;
    ASSERT_TRUE(Read(style, "<ts_view ganttchart=\"yes\"><gantt><grid id=\"task\" rows=\"3\" cols=\"3\">"
                            "<cell field=\"ID\"/><cell/><cell field=\"Start\"/><cell/><cell field=\"Name\"/><cell/>"
                            "<cell field=\"Finish\"/><cell/><cell field=\"Duration\"/></grid></gantt></ts_view>"));
    // Read by itself, the grid keeps its nine cells; the conversion happens only when a whole view
    // style is read.
    CGridStyle older;
    ASSERT_TRUE(stylestest::ReadInto(older, "<grid rows=\"3\" cols=\"3\"><cell field=\"ID\"/><cell/>"
                                            "<cell field=\"Start\"/><cell/><cell field=\"Name\"/><cell/>"
                                            "<cell field=\"Finish\"/><cell/><cell field=\"Duration\"/></grid>"));
    ASSERT_EQ(older.GetCellCount(), 9);
    CGridStyle expected;
    // Layout 3 is the one a new Gantt view uses for tasks. The expected grid takes that layout and
    // carries over the cells of the older one.
    CGridStyle::SetPredefinedLayoutKeepingCells(3, expected, older);
    EXPECT_EQ(stylestest::Written([&](CXMLOutputStream& s) { style.GetFieldGrid(1).WriteXml(s, "t", true); }),
              stylestest::Written([&](CXMLOutputStream& s) { expected.WriteXml(s, "t", true); }));
}

TEST(TaskSheetViewStyle, OverridesMergeExtractAndCopy)
{
    CTaskSheetViewStyle style;
    const std::string entries = "<ts_diff><tsdiff id=\"5\"><x/></tsdiff><tsdiff id=\"4194305\"/></ts_diff>\n";
    // The offset 100 is added to key 5, giving 105, but not to key 4194305, which is 0x400001.
    ASSERT_TRUE(style.MergeOverrides(entries.data(), entries.size(), 100));
    EXPECT_NE(style.GetOverrides().find("id=\"105\""), std::string::npos);
    EXPECT_NE(style.GetOverrides().find("id=\"4194305\""), std::string::npos) << "subproject keys keep theirs";

    CTaskSheetViewStyle read;
    ASSERT_TRUE(Read(read, Written(style, "v", true, false)));
    // After a round trip the entries must share one wrapper. The entry for 4194305 went in as an
    // empty element and is now held with a separate end tag, hence the '>' straight after its id.
    EXPECT_EQ(Count(read.GetOverrides(), "<ts_diff>"), 1);
    EXPECT_EQ(Count(read.GetOverrides(), "<tsdiff id=\"105\">"), 1);
    EXPECT_EQ(Count(read.GetOverrides(), "<tsdiff id=\"4194305\">"), 1);

    std::string out;
    CXMLOutputStream stream(out);
    ASSERT_TRUE(style.ExtractOverrides(stream, {105, 4194305}, {105, 4194305}));
    // Extraction takes out both entries but keeps the empty wrapper. The search for "tsdiff"
    // cannot match "ts_diff" because of the underscore.
    EXPECT_EQ(style.GetOverrides().find("tsdiff"), std::string::npos);
    EXPECT_NE(style.GetOverrides().find("ts_diff"), std::string::npos) << style.GetOverrides();

    CTaskSheetViewStyle none;
    // With no override text there is nothing to copy or paste; both calls count as successful and
    // leave the texts empty.
    EXPECT_TRUE(none.CopyOverridesToBuffer({1}, {2}));
    EXPECT_TRUE(none.GetCopiedOverrides().empty());
    EXPECT_TRUE(none.PasteCopiedOverrides(0));
    EXPECT_TRUE(none.GetOverrides().empty());
}

// The first call selects entry 2 in the control. The second runs for a swim lane and must select
// nothing, so the recorded list still has one entry.
TEST(TaskSheetViewStyle, RibbonComboFollowsTheExtendedHeaders)
{
    tvplatform::ScriptedUiServices services;
    CTaskSheetViewStyle style;
    style.m_exhdr = 2;
    style.SyncExtendedHeadersControl(services);
    style.m_swimlanechart = 1;
    style.SyncExtendedHeadersControl(services);
    ASSERT_EQ(services.comboSelections.size(), 1u);
    EXPECT_EQ(services.comboSelections[0], std::make_pair(33188u, 2));
}

// A style without a Gantt chart lists no legend entries; its style sample draws nothing.
TEST(TaskSheetViewStyle, NoLegendEntriesWithoutAGanttChart)
{
    CTaskSheetViewStyle style;
    // The list starts with an entry, so the check shows that it is emptied and not merely left
    // without additions.
    std::vector<std::uint16_t> categories{1};
    style.CollectLegendCategories(categories, nullptr);
    EXPECT_TRUE(categories.empty());
    tvplatform::Bitmap bitmap(1, 1);
    EXPECT_TRUE(style.RenderStyleSample(CProjectServices(), 0, bitmap, 0, 100, 0));
}

// ---- Round trips ---------------------------------------------------------------------------------


TEST(TaskSheetViewStyle, GeneratedStylesRoundTrip)
{
    // The fixed seed yields the same random numbers on each run, so a failing round, named by the
    // trace, can be repeated.
    std::mt19937 random(32);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        CTaskSheetViewStyle style;
        RandomizeTaskSheetStyle(style, random);
        // The override text is kept as read: the first reading settles its form.
        CTaskSheetViewStyle once, twice;
        ASSERT_TRUE(Read(once, Written(style, "View", true, false)));
        const std::string first = Written(once, "View", true, false);
        ASSERT_TRUE(Read(twice, first));
        EXPECT_EQ(Written(twice, "View", true, false), first);
        // The override text may change its form on the first read, so the entries are counted
        // instead of comparing the texts.
        EXPECT_EQ(Count(once.GetOverrides(), "<tsdiff "), Count(style.GetOverrides(), "<tsdiff "));
        // Callouts are written within the Gantt part, so a style without a chart does not get them
        // back.
        EXPECT_EQ(once.GetCallouts().size(), style.m_ganttchart ? style.GetCallouts().size() : 0u);
        // With all values every member comes back.
        CTaskSheetViewStyle all;
        ASSERT_TRUE(Read(all, Written(style, "View", true, true)));
        // withContents is false because the override text need not match literally; the settings,
        // written in full, must.
        EXPECT_EQ(Written(all, "View", false, true), Written(style, "View", false, true));
    }
}

TEST(TaskSheetViewStyle, CutOffElementsFailTheParse)
{
    CTaskSheetViewStyle style;
    NewView(style, 3);
    const std::string entries = "<ts_diff><tsdiff id=\"7\"/></ts_diff>\n";
    style.MergeOverrides(entries.data(), entries.size(), 0);
    const std::string xml = Written(style, "v", true, false);
    for (const char* cut : {"<tsdiff", "<options", "<bar "}) {
        SCOPED_TRACE(cut);
        const std::size_t at = xml.find(cut);
        ASSERT_NE(at, std::string::npos);
        CTaskSheetViewStyle scratch;
        // Three characters past the start lies inside the tag name, as in "<op", so the input ends
        // within a start tag. The parse must then report failure instead of accepting the half
        // that was read.
        EXPECT_FALSE(Read(scratch, xml.substr(0, at + 3)));
    }
}

TEST(TaskSheetViewStyle, ManyChildrenAreAllRead)
{
    std::string xml = "<ts_view ganttchart=\"yes\"><columns>";
    for (int i = 0; i < 10000; ++i)
        xml += "<column field=\"Name\"/>";
    xml += "</columns><gantt>";
    // Extra bars and annotations alternate, so both lists have to be filled correctly from mixed
    // siblings. With 10000 of each, a dropped child or a fixed limit would show in the counts
    // below.
    for (int i = 0; i < 10000; ++i)
        xml += "<flexbar id=\"b\"/><annotation/>";
    xml += "</gantt><ts_diff>";
    for (int i = 0; i < 10000; ++i)
        xml += "<tsdiff id=\"" + std::to_string(i) + "\"/>";
    xml += "</ts_diff></ts_view>";
    CTaskSheetViewStyle style;
    ASSERT_TRUE(Read(style, xml));
    EXPECT_EQ(style.GetColumnTableSize(), 10000);
    EXPECT_EQ(style.GetFlexBarCount(), 10000);
    EXPECT_EQ(style.GetCallouts().size(), 10000u);
    EXPECT_EQ(Count(style.GetOverrides(), "<tsdiff "), 10000);
}

TEST(TaskSheetViewStyle, OverrideMergesFindTheEndTagAndKeepBrokenTexts)
{
    const auto ids = [](const CTaskSheetViewStyle& style) {
        std::vector<TaskKey> found;
        style.CollectOverrideTaskIds(found);
        return found;
    };
    const std::string entry = "<ts_diff><tsdiff id=\"3\"></tsdiff></ts_diff>";
    // Whatever white space follows the end tag, new entries have to go in before that tag. Merging
    // the same entry with offsets 0 and 10 gives tasks 3 and 13, placed after the existing 1.
    for (const char* tail : {"", "\n", "\r\n", "\n\n  \t"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(tail)));
        CTaskSheetViewStyle style;
        style.SetOverrides("<ts_diff><tsdiff id=\"1\"><bar/></tsdiff></ts_diff>" + std::string(tail));
        ASSERT_TRUE(style.MergeOverrides(entry.data(), entry.size(), 0));
        ASSERT_TRUE(style.MergeOverrides(entry.data(), entry.size(), 10));
        EXPECT_EQ(ids(style), (std::vector<TaskKey>{1, 3, 13}));
    }
    tvtest::LogCapture log;
    // The bar element is never closed, so this text is malformed. A merge that meets it must
    // return false and leave the earlier override text exactly as it was.
    const std::string broken = "<ts_diff><tsdiff id=\"9\"><bar></tsdiff></ts_diff>";
    const std::string kept = "<ts_diff><tsdiff id=\"1\"/></ts_diff>\n";
    CTaskSheetViewStyle style;
    style.SetOverrides(kept);
    EXPECT_FALSE(style.MergeOverrides(broken.data(), broken.size(), 0));
    EXPECT_EQ(style.GetOverrides(), kept);
    // SetOverrides stores the malformed text without refusing it. The copy then fails, and it must
    // neither alter that text nor leave a partial result in the copy buffer.
    style.SetOverrides(broken);
    EXPECT_FALSE(style.CopyOverridesToBuffer({9}, {10}));
    EXPECT_EQ(style.GetOverrides(), broken);
    EXPECT_TRUE(style.GetCopiedOverrides().empty());
}
