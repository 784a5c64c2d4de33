/*
 * Checks the text built for headers and footers from a field set, and that the grouping kept with
 * the project outlasts its contents. BuildHeaderFooterText turns each entry into a label and a
 * value, in entry order, and joins the parts with tabs. Values come from settings, status,
 * calendar name, document path and page numbers, so the tests fill these first.
 */
#include "ProjectRecordsFixture.h"

#include "fielddefs/FieldSet.h"
#include "fielddefs/GroupSpec.h"

#include <string>
#include <vector>

namespace {

struct SEntry {
    int field;
    unsigned format;
    const char* label;
    // True puts the label behind the value, false in front of it.
    bool labelAfter;
};

// Entries are added in the given order, which is also the order of the parts in the finished text.
CFieldSet MakeFieldSet(const std::vector<SEntry>& entries)
{
    CFieldSet fields;
    for (const SEntry& e : entries)
        fields.FindField(e.field, e.format, e.label, e.labelAfter);
    return fields;
}

} // namespace

TEST_F(ProjectRecordsTest, HeaderFooterLinesJoinLabelsAndValuesOfPageAndProjectFields)
{
    CProjectRecords& records = MakeRecords();
    records.Settings().SetTitle("Bridge");
    records.Settings().SetProjectName("bridge-plan");
    records.Settings().SetCompany("Acme");
    records.Settings().SetManager("Ann");
    records.Calendars().StoreProjectCalendarName("Night Shift");
    records.Settings().SetSubject("Steel");
    records.Settings().SetAuthor("Bob");
    records.Settings().SetKeywords("span");
    records.Settings().SetComments("draft");
    records.Settings().SetDataSourcePath("/data/source/plan.mpp");
    records.Status().SetPercentComplete(40);
    records.Status().SetPercentWorkComplete(25);
    // The first member counts ten-thousandths of the currency unit: 50000 is shown as $5.00.
    records.Status().SetCost(CostValue{50000, 0});
    const std::string documentPath = "/home/u/Bridge Plan.tvp";

    struct SCase {
        const char* name;
        std::vector<SEntry> entries;
        const char* expected;
    };
    const SCase kCases[] = {
        {"label before the title, then the page number",
         {{278, 0, "Title: ", false}, {245, 0, "", false}},
         "Title: Bridge\t6"},
        {"label after the value", {{245, 3, " of the plan", true}}, "Page 6 of the plan"},
        {"page number styles take the page and the count", {{245, 7, "", false}}, "2 of 9"},
        {"blank", {{244, 0, "[", false}, {244, 0, "]", true}}, "[ \t ]"},
        {"document file name styles", {{246, 0, "", false}, {246, 1, "", false}, {246, 3, "", false}},
         "Bridge Plan\tBridge Plan.tvp\t/home/u/Bridge Plan.tvp"},
        {"data source file name", {{247, 1, "", false}}, "plan.mpp"},
        {"project texts",
         {{251, 0, "", false},
          {252, 0, "", false},
          {253, 0, "", false},
          {254, 0, "", false},
          {262, 0, "", false},
          {263, 0, "", false},
          {264, 0, "", false},
          {281, 0, "", false}},
         "bridge-plan\tAcme\tAnn\tNight Shift\tSteel\tBob\tspan\tdraft"},
        {"summary percentages and cost", {{265, 0, "", false}, {266, 0, "", false}, {275, 0, "", false}},
         "40%\t25%\t$5.00"},
        {"task fields and unlisted pseudo fields give only their labels",
         {{14, 0, "Name:", false}, {248, 0, "L", false}, {279, 0, "H", true}, {282, 0, "R", false}},
         "Name:\tL\tH\tR"},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The arguments are page 2, 9 pages and first page number 5. Format 0 shows the numbered
        // page, 5 + 2 - 1 = 6, while format 7 shows the plain position, "2 of 9". A field without
        // a value here still keeps its place and its label.
        EXPECT_EQ(records.BuildHeaderFooterText(MakeFieldSet(c.entries), 2, 9, 5, documentPath), c.expected);
    }
    EXPECT_EQ(records.BuildHeaderFooterText(CFieldSet(), 1, 1, 1, documentPath), "");
}

TEST_F(ProjectRecordsTest, HeaderFooterSummaryDatesAndDurationsUseTheEntryFormat)
{
    CProjectRecords& records = MakeRecords();
    records.Status().SetProjectStart(MakeDateValue(2014, 1, 31, 15, 45, 0));
    records.Status().SetProjectFinish(MakeDateValue(2014, 3, 3, 17, 0, 0));
    records.Status().SetActualFinish(MakeDateValue(2014, 2, 14, 9, 30, 0));
    records.Status().SetDuration(MakePackedDuration(4800, DU_DAYS));
    records.Status().SetWork(MakePackedDuration(600, DU_HOURS));

    struct SCase {
        int field;
        std::string expected;
    };
    // Expected texts come from the records' own text functions, so the test checks that the
    // entry's format is passed on, not how a date or duration is worded.
    const SCase kCases[] = {
        {256, records.GetProjectStartText(5)},   {257, records.GetProjectFinishText(5)},
        {261, records.GetActualFinishText(5)},   {270, records.GetProjectDurationText(1)},
        {267, records.GetProjectWorkText(1)},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.field);
        // Two empty texts would compare equal and prove nothing, so each expected value must have
        // content.
        ASSERT_FALSE(c.expected.empty());
        // Has to match the formats used in the table above: 1 for the work and duration fields,
        // 267 and 270, and 5 for the dates, whose numbers are lower.
        const unsigned format = c.field >= 267 ? 1 : 5;
        EXPECT_EQ(records.BuildHeaderFooterText(MakeFieldSet({{c.field, format, "", false}}), 1, 1, 1, ""), c.expected);
    }
    EXPECT_NE(records.GetProjectStartText(5), records.GetProjectStartText(0)) << "format 5 must differ to be seen";
}

TEST_F(ProjectRecordsTest, ProjectGroupingLivesWithTheRecordsAndFollowsRemappedKeys)
{
    CProjectRecords& records = MakeOutline({1, 1});
    EXPECT_EQ(records.Rows().WorkingSet().GroupSpec().GetMode(), CGroupSpec::MODE_NONE);

    records.Rows().WorkingSet().GroupSpec().SetMode(CGroupSpec::MODE_GROUP);
    records.Rows().WorkingSet().GroupSpec().SetGroupFields({14});
    records.Rows().WorkingSet().GroupSpec().SetCollapsedKeys({1});
    records.Rows().WorkingSet().GroupSpec().SetHiddenKeys({2});
    // The lists run in parallel: 1 maps to 11, 2 to 12 and 3 to 13. New keys are added beside the
    // old ones, so the collapsed {1} becomes {1, 11}. Key 3 is in neither list and adds nothing.
    records.AddRemappedTaskKeys({1, 2, 3}, {11, 12, 13});
    EXPECT_EQ(records.Rows().WorkingSet().GroupSpec().GetCollapsedKeys(), (std::vector<std::uint32_t>{1, 11}));
    EXPECT_EQ(records.Rows().WorkingSet().GroupSpec().GetHiddenKeys(), (std::vector<std::uint32_t>{2, 12}));

    // A linked plan fetched again empties the contents; the project keeps its grouping.
    records.ResetContents();
    // Both steps run before the checks, so the mode and the group fields have to survive the
    // emptying as well as the setup of a new project.
    records.InitNewProject();
    EXPECT_EQ(records.Rows().WorkingSet().GroupSpec().GetMode(), CGroupSpec::MODE_GROUP);
    EXPECT_EQ(records.Rows().WorkingSet().GroupSpec().GetGroupFields(), std::vector<std::uint16_t>{14});
}
