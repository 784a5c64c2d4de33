/*
 * Checks the lookups behind field ids, enumeration texts, style categories and the measurement
 * setting. The tests are tables of cases: a loop names the case with SCOPED_TRACE, runs the lookup
 * and compares the result with the row. Where the number of reported assertions matters, a
 * CAssertionCapture counts them, and most of these are created inside the loop so that one row's
 * reports don't leak into the next. Some tests also go from id to text and back, which fails as
 * soon as two ids share a text.
 */
#include "values/ProjectLocale.h"

#include "AssertionCapture.h"
#include "platform/Locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

TEST(FieldCatalogue, SlotsNumberEachValueTypeInIdOrder)
{
    // Within 0..250 each value type counts its fields in id order; Notes and Calendar take the
    // last two text slots; types without storage and the project fields have slot 0.
    std::map<int, int> next;
    // Only ids up to kLastTaskField feed this map. FT_ENUM shows why: id 250 has slot 8 and id 254
    // has slot 9, yet the last enum slot of a task is 5.
    std::map<int, int> highest;
    for (int id = 0; id < kFieldCount; ++id) {
        SCOPED_TRACE(id);
        const int type = FieldValueType(id);
        const int slot = GetFieldSlot(id);
        int expected = 0;
        // The two fixed slots are handled before the counting branch, so neither id advances the
        // text counter. Status (238) has slot 50, the one just before them.
        if (id == FID_NOTES)
            expected = 51;
        else if (id == FID_CALENDAR)
            expected = 52;
        else if (id == 254)
            expected = 9;
        else if (id <= 250 && type != FT_COMPUTED && type != FT_BLANK && type != FT_PAGE_NUMBER)
            expected = next[type]++;
        EXPECT_EQ(slot, expected);
        if (id <= kLastTaskField)
            highest[type] = std::max(highest[type], slot);
    }
    // The task record's arrays hold exactly these slots.
    const std::map<int, int> kLastSlot = {
        {FT_TEXT, 52}, {FT_FLAG, 38}, {FT_DATE, 47}, {FT_DURATION, 20}, {FT_COST, 23}, {FT_INTEGER, 3},
        {FT_NUMBER, 19}, {FT_ENUM, 5}, {FT_PERCENT, 5}, {FT_WORK, 8}, {FT_RESOURCE_LIST, 2}, {FT_LINK_LIST, 5},
    };
    // operator[] creates a missing entry as 0, so a type that no task field uses fails here,
    // because the expected last slots are all above 0.
    for (const auto& [type, last] : kLastSlot) {
        SCOPED_TRACE(type);
        EXPECT_EQ(highest[type], last);
    }
}

// The rows pin the places where the columns differ. Id 242 is CalendarUID in XML but has the title
// Calendar, while 254 is Calendar in both. PageConnector (243) takes integer slot 4, one past the
// task's last integer slot 3.
TEST(FieldCatalogue, RowsHoldNamesTitlesAndTypes)
{
    struct Case { int id; const char* xmlName; const char* title; FieldTypeCode type; int slot; };
    const Case kCases[] = {
        {0, "Work", "Work", FT_WORK, 0},
        {14, "Name", "Name", FT_TEXT, 0},
        {17, "ConstraintType", "Constraint Type", FT_ENUM, 0},
        {23, "ID", "ID", FT_INTEGER, 0},
        {32, "PercentComplete", "% Complete", FT_PERCENT, 0},
        {34, "FixedDuration", "Fixed", FT_COMPUTED, 0},
        {86, "UniqueID", "Unique ID", FT_INTEGER, 2},
        {183, "Flag20", "Flag20", FT_FLAG, 38},
        {222, "CostRateTable", "Cost Rate Table", FT_ENUM, 5},
        {225, "WBSPredecesors", "WBS Predecessors", FT_LINK_LIST, 4},
        {238, "Status", "Status", FT_TEXT, 50},
        {242, "CalendarUID", "Calendar", FT_TEXT, 52},
        {243, "PageConnector", " (Page Connector)", FT_INTEGER, 4},
        {244, "Blank", " (Blank)", FT_BLANK, 0},
        {245, "PageNumber", "Page Number", FT_PAGE_NUMBER, 0},
        {250, "LegendFields", " (Legend: Fields)", FT_ENUM, 8},
        {254, "Calendar", "Calendar", FT_ENUM, 9},
        {256, "Start", "Project Start", FT_DATE, 0},
        {282, "Resources", "TaskResourceInfo", FT_TEXT, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(FieldXmlName(c.id), c.xmlName);
        EXPECT_EQ(DefaultFieldTitleRef(c.id), c.title);
        EXPECT_EQ(FieldValueType(c.id), c.type);
        EXPECT_EQ(GetFieldSlot(c.id), c.slot);
    }
    // The title table must have one entry for each id below kFieldCount.
    EXPECT_EQ(DefaultFieldTitles().size(), static_cast<std::size_t>(kFieldCount));
}

// An unknown id is treated as a computed field with an empty title and slot 0. Id 283 gets this
// quietly, while -1 and 284 also raise one assertion.
TEST(FieldCatalogue, IdsOutsideTheCatalogueFallBack)
{
    struct Case { int id; int assertions; };
    const Case kCases[] = {{283, 0}, {-1, 1}, {284, 1}, {100000, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.id);
        CAssertionCapture log;
        EXPECT_EQ(FieldValueType(c.id), FT_COMPUTED);
        // The count is read before the other lookups run, so it covers FieldValueType alone.
        EXPECT_EQ(log.Count(), c.assertions);
        EXPECT_EQ(GetFieldSlot(c.id), 0);
        EXPECT_TRUE(DefaultFieldTitleRef(c.id).empty());
        EXPECT_EQ(FieldNameFromIndex(c.id), " (Blank)");
    }
    // Compares addresses, not contents: ids on both sides of the range must yield a reference to
    // the same empty string.
    EXPECT_EQ(&DefaultFieldTitleRef(-5), &DefaultFieldTitleRef(999));
}

TEST(FieldCatalogue, KeyTextsAreTitlesWithPForPageAndProjectFields)
{
    struct Case { int id; const char* key; };
    const Case kNames[] = {
        {14, "Name"}, {244, " (Blank)"}, {245, "pPage Number"}, {251, "pName"}, {256, "pProject Start"},
        {282, "pTaskResourceInfo"},
    };
    for (const auto& c : kNames) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(FieldNameFromIndex(c.id), c.key);
    }

    // 244 is the id of " (Blank)" and also the answer for a name that matches nothing, so a result
    // of 244 does not prove that the name was known. "(Page Connector)" misses 243 because the
    // leading blank belongs to the key.
    const Case kLookups[] = {
        {251, "pName"},
        {14, "Name"},
        {32, "% Complete"},
        {265, "p% Complete"},
        {258, "pBaseline Start"},
        {43, "Baseline Start"},
        {254, "pCalendar"},
        {242, "Calendar"},
        {243, " (Page Connector)"},
        {244, "(Page Connector)"},
        {244, "Project Start"},     // project fields need the "p"
        {244, "pTaskResourceInfo"}, // the project range ends at 281
        {244, "name"},              // exact, case included
        {244, ""},
        {244, "p"},
    };
    for (const auto& c : kLookups) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(FieldIndexFromName(c.key), c.id);
    }

    // The round trip needs a different key text for each of these ids. The "p" provides it where
    // titles repeat: 242 has "Calendar" and 254 has "pCalendar".
    for (int id = 0; id < FID_TASK_RESOURCES; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(FieldIndexFromName(FieldNameFromIndex(id)), id);
    }
}

// Blanks inside a title don't count, so "uniqueid" finds "Unique ID", but the leading blank of "
// (Page Connector)" does, and without it the search gives -1. "Calendar" is the title of both 242
// and 254, and the search must settle on 242.
TEST(FieldCatalogue, TitleSearchIgnoresCasePercentAndBlanks)
{
    struct Case { const char* text; int id; };
    const Case kCases[] = {
        {"baselinework", 1},
        {"BASELINE WORK", 1},
        {"% complete", 32},
        {"Percent Work Complete", 33},
        {"Physical Percent Complete", 239},
        {"percent complete", -1}, // only "Percent" as written stands for "%"
        {"Calendar", 242},
        {"uniqueid", 86},
        {" (page connector)", 243},
        {"(Page Connector)", -1},
        {"Project Start", -1}, // project fields are not searched
        {"Nonsense", -1},
        {"", -1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FindFieldByTitle(c.text), c.id);
    }

    // The second search compares exactly and does reach the project fields: "Project Start" gives
    // 256 here and -1 above. Empty text must give -1 even though ids outside the catalogue have an
    // empty title.
    const Case kExact[] = {
        {"TaskResourceInfo", 282}, {"Project Start", 256}, {"project start", -1}, {"% Complete", 32}, {"", -1},
    };
    for (const auto& c : kExact) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FindFieldByDefaultTitle(c.text), c.id);
    }
}

TEST(EnumerationTexts, LookupByLanguageKindIndexAndForm)
{
    // The form chooses between texts of the same value: constraint 7 is "FNLT" in form 1. For kind
    // 2 it switches the vocabulary, with task types in form 0 and Yes or No in form 1, where index
    // 2 reads "No" just like index 0.
    struct Case { int language, kind, index, form; const char* text; };
    const Case kCases[] = {
        {9, 0, 0, 0, "As Soon As Possible"},
        {9, 0, 7, 1, "FNLT"},
        {7, 0, 2, 0, "Muss anfangen am"},
        {7, 0, 7, 1, "FNLT"},
        {12, 0, 0, 2, "Dès Que Possible"},
        {17, 0, 0, 2, "As Soon As Possible"},
        {4, 0, 3, 2, "Must Finish On"},
        {99, 0, 1, 0, "As Late As Possible"}, // unknown language: English
        {9, 1, 4, 0, "Medium"},
        {9, 1, 4, 1, "500"},
        {6, 1, 0, 0, "100"},                  // languages that show priorities as numbers
        {17, 1, 9, 0, "Do Not Level"},
        {12, 1, 9, 0, "Ne Pas Niveler"},
        {12, 1, 9, 1, "1000"},
        {9, 2, 2, 0, "Fixed Work"},
        {9, 2, 0, 1, "No"},
        {9, 2, 1, 1, "Yes"},
        {9, 2, 2, 1, "No"},
        {12, 2, 1, 1, "Oui"},
        {25, 2, 1, 1, "Да"},
        {7, 3, 2, 0, "Anteilig"},
        {7, 3, 2, 1, "Anteilig"},
        {12, 4, 8, 0, "Contour"},
        {9, 5, 4, 0, "E"},
        {9, 7, 3, 0, "OutsideUsed"},
        {9, 8, 0, 1, "SummaryTasks"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        CAssertionCapture log;
        EXPECT_STREQ(LookupEnumText(c.language, c.kind, c.index, c.form), c.text);
        // LocalizedEnumText takes the form first and the language last, the reverse of
        // LookupEnumText. All four are plain ints, so a swapped call still compiles.
        EXPECT_EQ(LocalizedEnumText(c.form, c.kind, c.index, c.language), c.text);
        // An unknown language falls back to English without an assertion, unlike an unknown kind
        // or index.
        EXPECT_EQ(log.Count(), 0);
    }
}

TEST(EnumerationTexts, CountsAndOutOfRangeLookups)
{
    // One count for each kind from 0 to 9. Kinds 6 and 9 have no texts, so even index 0 is out of
    // range for them.
    const int kCounts[] = {8, 10, 3, 3, 9, 5, 0, 4, 2, 0};
    for (int kind = 0; kind < 10; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(EnumValueCount(kind), kCounts[kind]);
    }
    EXPECT_EQ(EnumValueCount(-1), 0);
    EXPECT_EQ(EnumValueCount(10), 0);

    struct Case { const char* name; int kind, index; };
    // Kind 0 has 8 values, so 7 is its last index and 8 the first one refused. A refused lookup
    // returns an empty string, not a null pointer, and raises one assertion.
    const Case kCases[] = {
        {"index past the end", 0, 8}, {"negative index", 1, -1}, {"chart has no texts", 6, 0},
        {"project calendar has no texts", 9, 0}, {"unknown kind", 12, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CAssertionCapture log;
        EXPECT_STREQ(LookupEnumText(9, c.kind, c.index, 0), "");
        EXPECT_EQ(log.Count(), 1);
    }
}

// Parsing accepts more than the lookup shows: the short constraint names work under German, and
// "Muß enden am" and "muss enden am" both give 3. Ignoring case has to cover accented letters too,
// as "DÈS QUE POSSIBLE" gives 0.
TEST(EnumerationTexts, ParseAcceptsTheLanguagesTablesIgnoringCase)
{
    struct Case { const char* name; int kind, language; const char* text; int index; };
    const Case kCases[] = {
        {"priority number", 1, 9, "500", 4},
        {"priority word", 1, 9, "very high", 7},
        {"priority of Japanese in English", 1, 17, "Lowest", 0},
        {"Danish priorities are numbers only", 1, 6, "Lowest", -1},
        {"French priority", 1, 12, "très basse", 1},
        {"French yes", 2, 12, "Oui", 1},
        {"English no", 2, 9, "no", 0},
        {"German type", 2, 7, "FESTE ARBEIT", 2},
        {"English type not in German", 2, 7, "Fixed Work", -1},
        {"short constraint in any language", 0, 7, "fnlt", 7},
        {"German older spelling", 0, 7, "Muß enden am", 3},
        {"German current spelling", 0, 7, "muss enden am", 3},
        {"French accented capitals", 0, 12, "DÈS QUE POSSIBLE", 0},
        {"English constraints in Japanese", 0, 17, "must start on", 2},
        {"German constraint not in English", 0, 9, "So früh wie möglich", -1},
        {"French accrual", 3, 12, "proportionnel", 2},
        {"English accrual not in French", 3, 12, "Prorated", -1},
        {"contour", 4, 12, "bell", 6},
        {"cost rate table", 5, 9, "c", 2},
        {"legend borders", 7, 9, "insideused", 1},
        {"legend fields", 8, 9, "Tasks", 1},
        {"chart has no texts", 6, 9, "Chart", -1},
        {"unknown kind", 11, 9, "ASAP", -1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // 42 is no index of any kind here, so the check below shows that a failed parse leaves the
        // caller's variable untouched.
        int index = 42;
        EXPECT_EQ(ParseLocalizedEnum(c.kind, c.language, c.text, index), c.index >= 0);
        EXPECT_EQ(index, c.index >= 0 ? c.index : 42);
    }
}

// A text can belong to several languages, so the order of the search decides the answer. Changing
// that order changes results such as "Alta", which must stay 10 and not become 16. A text found
// nowhere gives 0.
TEST(EnumerationTexts, DetectLanguageTriesTheLanguagesInOrder)
{
    struct Case { const char* text; int kind; int language; };
    const Case kCases[] = {
        {"Fixed Work", 2, 9},
        {"ASAP", 0, 9},
        {"Oui", 2, 12},
        {"Feste Dauer", 2, 7},
        {"Muß anfangen am", 0, 7},
        {"Nee", 2, 19},
        {"Sim", 2, 22},   // shared with Brazilian Portuguese, found as Portuguese
        {"是", 2, 31748}, // shared with Simplified Chinese
        {"Très Haute", 1, 12},
        {"Alta", 1, 10},  // Spanish comes before Italian
        {"Lavoro fisso", 2, 16},
        {"nonsense", 2, 0},
        {"", 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DetectEnumLanguage(c.text, c.kind), c.language);
    }
}

TEST(EnumerationTexts, FormatsOfferedPerKind)
{
    struct Case { int kind; std::vector<std::string> formats; };
    const Case kCases[] = {
        {EK_CONSTRAINT_TYPE, {"As Soon As Possible...", "ASAP..."}},
        {EK_LEGEND_BORDERS, {"Name inside", "Name inside, only those used", "Name outside", "Name outside, only those used"}},
        {EK_LEGEND_FIELDS, {"Summary Tasks or Offpage Connectors", "Tasks"}},
        {EK_PRIORITY, {}},
        {EK_CHART, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.kind);
        // The list starts with an entry to prove that ListEnumFormats appends and does not clear
        // what the caller already has.
        std::vector<std::string> formats = {"existing"};
        ListEnumFormats(c.kind, formats);
        // This must be an ASSERT: std::equal below reads as many entries as the case lists and
        // would run past a shorter vector.
        ASSERT_EQ(formats.size(), c.formats.size() + 1);
        EXPECT_EQ(formats.front(), "existing");
        EXPECT_TRUE(std::equal(c.formats.begin(), c.formats.end(), formats.begin() + 1));
    }
}

TEST(StyleCategories, NamesAndLookup)
{
    struct Case { int index; const char* name; };
    // Flag n sits at 8 + n, so Flag20 is 28. From level 1 on, level n has its summary at 36 + 2n
    // and its task at 37 + 2n, so level 20 takes 76 and 77. Level 0 has only a summary.
    const Case kCases[] = {
        {0, "Critical Task"}, {6, "External Task"}, {8, "No Flag Summary"}, {9, "Flag1"}, {28, "Flag20"},
        {29, "Not Started Task"}, {36, "Completed Summary"}, {37, "Level 0 (Project Summary)"},
        {38, "Level 1 Summary"}, {39, "Level 1 Task"}, {76, "Level 20 Summary"}, {77, "Level 20 Task"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(StyleCategoryName(c.index), c.name);
    }
    // Holds only while the category names are unique.
    for (int i = 0; i < kStyleCategoryCount; ++i)
        EXPECT_EQ(FindStyleCategoryByName(StyleCategoryName(i)), i);
    EXPECT_EQ(FindStyleCategoryByName("critical task"), -1);
    EXPECT_EQ(FindStyleCategoryByName(""), -1);

    CAssertionCapture log;
    EXPECT_STREQ(StyleCategoryName(78), "");
    EXPECT_STREQ(StyleCategoryName(-1), "");
    EXPECT_EQ(log.Count(), 2);
}

// A valid index already raises one assertion, so the count marks the call itself. An index out of
// range raises a second one and gives an empty name. "Task" turns into "Activity", while summaries
// and milestones keep their names.
TEST(StyleCategories, ActivityNamesMarkEveryUse)
{
    struct Case { int index; const char* name; int assertions; };
    const Case kCases[] = {
        {0, "Critical Activity", 1}, {1, "Critical Milestone", 1}, {6, "External Activity", 1},
        {7, "No Flag Activity", 1}, {32, "In Progress Activity", 1}, {34, "Completed Activity", 1},
        {36, "Completed Summary", 1}, {40, "Level 2 Summary", 1}, {78, "", 2}, {-3, "", 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.index);
        CAssertionCapture log;
        EXPECT_STREQ(StyleCategoryActivityName(c.index), c.name);
        EXPECT_EQ(log.Count(), c.assertions);
    }
}

TEST(ProjectLocale, MeasurementSystemComesFromTheUserLocale)
{
    CProjectLocale locale;
    EXPECT_EQ(locale.GetMeasurementSystem(), CProjectLocale::MS_US);

    tvplatform::LocaleInfo metric = tvplatform::EnUsLocale();
    // 0 selects metric; the rest of the locale stays as in en-US, so the result can depend on this
    // field alone.
    metric.measurementSystem = 0;
    {
        tvplatform::ScopedLocale pinned(metric);
        EXPECT_TRUE(locale.ReadMeasurementSystem());
        EXPECT_EQ(locale.GetMeasurementSystem(), CProjectLocale::MS_METRIC);
    }
    // The metric value outlives the pinned locale, as it is stored in the object until SetDefaults
    // or another read replaces it.
    locale.SetDefaults();
    EXPECT_EQ(locale.GetMeasurementSystem(), CProjectLocale::MS_US);

    // Pinned again because the shared object would otherwise read the locale of the machine
    // running the test.
    tvplatform::ScopedLocale pinned(tvplatform::EnUsLocale());
    EXPECT_TRUE(ProjectLocale().ReadMeasurementSystem());
    EXPECT_EQ(ProjectLocale().GetMeasurementSystem(), CProjectLocale::MS_US);
    EXPECT_EQ(&ProjectLocale(), &ProjectLocale());
}
