/*
 * Feeds short project XML texts to CMSProjectXMLParser and reads the outcome back from the
 * project's records: value lists, WBS masks, calendars and the calendars of resources. A test
 * takes records from NewProject, changes them where a starting state matters, gives them to the
 * parser by reference and calls ParseText on a fragment wrapped by ProjectXml. One case goes
 * through ImportMSProjectXMLText instead, to compare the full import with the parser used
 * directly.
 */
#include "ExchangeFixture.h"

#include "calendars/Calendar.h"
#include "exchange/MSProjectXMLImport.h"
#include "exchange/MSProjectXMLParser.h"
#include "structure/ValueList.h"
#include "values/FieldIds.h"

#include <string>

namespace {

// The table belongs to Text1 and itself permits values outside it (OnlyTableValuesAllowed is 0),
// so a restricted list can come only from the way the text is read, not from the text.
const std::string kLookupTable =
    "<OutlineCodes><OutlineCode><FieldID>188743731</FieldID><OnlyTableValuesAllowed>0</OnlyTableValuesAllowed>"
    "<Values><Value><ValueID>1</ValueID><ParentValueID>0</ParentValueID><Value>X</Value></Value></Values>"
    "</OutlineCode></OutlineCodes>";

using MSProjectXMLParser = ExchangeTest;

TEST_F(MSProjectXMLParser, LookupTablesOfALinkedPlanAlwaysRestrict)
{
    struct SCase { const char* name; bool liveFetch; int restricted; };
    // Both cases read the same text. Used directly, the parser sets the list to restricted despite
    // the 0 in the table; the full import keeps that 0.
    for (const SCase& c : {SCase{"live fetch", true, 1}, SCase{"full import", false, 0}}) {
        SCOPED_TRACE(c.name);
        CProjectRecords& records = NewProject();
        std::string reason;
        if (c.liveFetch) {
            CMSProjectXMLParser parser(records);
            ASSERT_TRUE(parser.ParseText(ProjectXml(kLookupTable)));
        } else {
            ASSERT_TRUE(ImportMSProjectXMLText(records, ProjectXml(kLookupTable), reason));
        }
        const CValueList* list = records.FindValueList(FID_TEXT1);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetRestricted(), c.restricted);
    }
}

TEST_F(MSProjectXMLParser, SummaryTaskCodesJoinTheWbsList)
{
    CProjectRecords& records = NewProject();
    CMSProjectXMLParser parser(records);
    ASSERT_TRUE(parser.ParseText(ProjectXml(
        "<WBSMasks><WBSMask><Level>1</Level><Type>0</Type><Length>0</Length><Separator>.</Separator></WBSMask>"
        "<WBSMask><Level>2</Level><Type>0</Type><Length>0</Length><Separator>.</Separator></WBSMask></WBSMasks>"
        "<Tasks><Task><Name>Project</Name><WBS>0</WBS><Summary>1</Summary></Task>"
        "<Task><Name>Design</Name><WBS>1.2</WBS><Summary>1</Summary></Task>"
        "<Task><Name>Leaf</Name><WBS>1.2.1</WBS><Summary>0</Summary></Task></Tasks>")));
    EXPECT_EQ(records.Settings().GetPlanHasWbsMasks(), 1);
    const CValueList* wbs = records.FindValueList(FID_WBS);
    ASSERT_NE(wbs, nullptr);
    // The two values are "1" and "1.2". Code "1" has no task of its own and is there as the parent
    // level of "1.2"; the project row's "0" adds nothing, and "1.2.1" stays out because its task
    // is not a summary.
    ASSERT_EQ(wbs->Values().size(), 2u);
    EXPECT_EQ(wbs->GetFullCode(1, true), "1.2");
    EXPECT_EQ(wbs->Descriptions()[1], "Design");
    EXPECT_EQ(wbs->GetFullCode(0, true), "1");
}

TEST_F(MSProjectXMLParser, WbsMasksWithoutMasksAndUnboundFlagLists)
{
    CProjectRecords& records = NewProject();
    // Starts at 1 so that the 0 expected below proves that the parse reset it: a WBSMasks element
    // with a prefix but no mask does not count as having masks.
    records.Settings().SetPlanHasWbsMasks(1);
    CMSProjectXMLParser parser(records);
    ASSERT_TRUE(parser.ParseText(ProjectXml(
        "<OutlineCodes><OutlineCode><Guid>G</Guid><Values><Value><ValueID>1</ValueID><ParentValueID>0</ParentValueID>"
        "<Value>Y</Value></Value></Values></OutlineCode></OutlineCodes>"
        "<WBSMasks><Prefix>P</Prefix></WBSMasks>"
        "<ExtendedAttributes><ExtendedAttribute><FieldID>188743752</FieldID><Ltuid>G</Ltuid></ExtendedAttribute>"
        "</ExtendedAttributes>")));
    EXPECT_EQ(records.Settings().GetPlanHasWbsMasks(), 0);
    const CValueList* wbs = records.FindValueList(FID_WBS);
    EXPECT_TRUE(wbs == nullptr || (wbs->Values().empty() && wbs->Mask().Types().empty() && wbs->GetPrefix().empty()));
    // The attribute's Ltuid "G" ties the table above to field 188743752, which is Flag1. A flag
    // field takes no values from such a table, so its list is either missing or empty.
    const CValueList* flag = records.FindValueList(FID_FLAG1);
    EXPECT_TRUE(flag == nullptr || flag->Values().empty());
}

// The caller used to clear the project's lists and calendars before the parse, and a failed
// parse left them cleared; the parser now hands its results over only after success.
TEST_F(MSProjectXMLParser, AFailedParseLeavesTheRecordsAsTheyWere)
{
    CProjectRecords& records = NewProject();
    const std::size_t calendars = records.Calendars().List().size();
    const int calendarUid = records.Calendars().GetProjectCalendarUid();
    CMSProjectXMLParser parser(records);
    // The Calendars element is never closed, so the text is not well formed wherever the cut at
    // 400 characters falls. The calendar UID and the lookup table stand ahead of that point in the
    // text, yet neither may reach the records.
    EXPECT_FALSE(parser.ParseText(ProjectXml("<CalendarUID>9</CalendarUID>" + kLookupTable +
                                             "<Calendars><Calendar><UID>9</UID><Name>N</Name></Calendar>")
                                      .substr(0, 400)));
    EXPECT_FALSE(parser.GetErrorText().empty());
    EXPECT_EQ(records.Calendars().List().size(), calendars);
    EXPECT_EQ(records.Calendars().GetProjectCalendarUid(), calendarUid);
    const CValueList* text1 = records.FindValueList(FID_TEXT1);
    EXPECT_TRUE(text1 == nullptr || text1->Values().empty());
}

TEST_F(MSProjectXMLParser, CalendarsAndResourceCalendars)
{
    CProjectRecords& records = NewProject();
    const std::size_t calendars = records.Calendars().List().size();
    records.Resources().SetResource(4, 1, "Ann", "A", "");
    records.Resources().SetResource(5, 2, "Bob", "B", "");
    // Gives resource 5 a calendar first, so that the -1 expected below shows the parse clearing it
    // for a Resource element without CalendarUID.
    records.Resources().SetResourceCalendar(5, 1);
    CMSProjectXMLParser parser(records);
    ASSERT_TRUE(parser.ParseText(ProjectXml(
        "<CalendarUID>9</CalendarUID><Calendars><Calendar><UID>9</UID><Name>Nine</Name></Calendar></Calendars>"
        "<Resources><Resource><UID>4</UID><CalendarUID>9</CalendarUID></Resource><Resource><UID>5</UID></Resource>"
        "</Resources>")));
    // Calendars from the text are added behind those already held, hence one more in the list and
    // "Nine" at its back. The size is asserted because the next line reads the last entry.
    ASSERT_EQ(records.Calendars().List().size(), calendars + 1);
    EXPECT_EQ(records.Calendars().List().back()->GetName(), "Nine");
    EXPECT_EQ(records.Calendars().GetProjectCalendarUid(), 9);
    EXPECT_EQ(records.Resources().GetResourceCalendar(4), 9);
    EXPECT_EQ(records.Resources().GetResourceCalendar(5), -1);
}

} // namespace
