/*
 * The tests turn project settings into short texts, so one string comparison covers several fields
 * at once. The first runs a table of setter and getter pairs: a new plan is changed, written to a
 * .tvs file and opened in a second CProjectDocument, whose text must equal the one taken before
 * writing. The second generates project XML, checks the conversion factors after the import, then
 * saves natively and checks them again. In both, the writing document is closed before another
 * opens the file.
 */
#include "PlanDocumentFixture.h"

#include "platform/UiServices.h"
#include "support/TestSupport.h"

#include <cstdio>
#include <functional>
#include <string>

// The project's own properties (conversion factors, times, dates, calendar, options, texts)
// written into the native document and read back, and those that an imported file states
// kept through the import and the native document.

namespace {

// The status is part of the text, so a date that returns with the same number but another status
// fails too. Six decimals of a day are steps of about 0.09 seconds; smaller differences go unseen.
std::string DateText(const DateValue& date)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6f/%d", date.m_dt, static_cast<int>(date.m_status));
    return text;
}

// %g drops trailing zeros, so 8.0 prints as "8" and 21.75 in full. The expected texts of the
// import test are written in exactly this form and must change with it.
std::string Factors(const CNumberType& numbers)
{
    char text[96];
    std::snprintf(text, sizeof text, "%g h/d, %g h/w, %g d/mo", numbers.hoursPerDay, numbers.hoursPerWeek,
                  numbers.daysPerMonth);
    return text;
}

} // namespace

class ProjectPropertiesRoundTripTest : public DocumentTest
{
protected:
    ProjectPropertiesRoundTripTest() { m_ui.openState = {}; }
};

TEST_F(ProjectPropertiesRoundTripTest, EveryProjectPropertyComesBackFromTheNativeFile)
{
    // A getter has to show each field its setter changes: a field missing from the text could get
    // lost in the file without a failure.
    struct SCase {
        const char* name;
        std::function<void(CProjectRecords&)> set;
        std::function<std::string(const CProjectRecords&)> get;
    };
    const SCase kCases[] = {
        {"hours per day", [](CProjectRecords& r) { r.SetHoursPerDay(7.5f); },
         [](const CProjectRecords& r) { return Factors(r.Settings().TransferNumbers()) + " / " + Factors(r.Settings().DisplayNumbers()); }},
        {"hours per week",
         [](CProjectRecords& r) { r.Settings().TransferNumbers().hoursPerWeek = r.Settings().DisplayNumbers().hoursPerWeek = 37.5f; },
         [](const CProjectRecords& r) { return Factors(r.Settings().TransferNumbers()) + " / " + Factors(r.Settings().DisplayNumbers()); }},
        // The calendar's own figure is 21.75: the stated one stays.
        {"days per month", [](CProjectRecords& r) { r.SetDaysPerMonth(20.0f); },
         [](const CProjectRecords& r) { return Factors(r.Settings().TransferNumbers()) + " / " + Factors(r.Settings().DisplayNumbers()); }},
        {"default start and finish time",
         [](CProjectRecords& r) {
             // Times of day are fractions of a day: 9.5 / 24 is 09:30 and prints as 0.395833,
             // 18.25 / 24 is 18:15 and prints as 0.760417.
             r.Settings().SetDefaultStartTime(DateValue{9.5 / 24, DATE_VALID});
             r.Settings().SetDefaultEndTime(DateValue{18.25 / 24, DATE_VALID});
         },
         [](const CProjectRecords& r) { return DateText(r.Settings().GetDefaultStartTime()) + " " + DateText(r.Settings().GetDefaultEndTime()); }},
        {"project start", [](CProjectRecords& r) { r.SetProjectStart(MakeDateValue(2025, 3, 4, 9, 30, 0)); },
         [](const CProjectRecords& r) { return DateText(r.Status().GetProjectStart()); }},
        {"scheduled from the finish",
         [](CProjectRecords& r) {
             r.SetScheduleFromStart(0);
             r.SetProjectFinish(MakeDateValue(2025, 6, 27, 16, 0, 0));
         },
         [](const CProjectRecords& r) {
             return std::to_string(r.Settings().GetScheduleFromStart()) + " " + DateText(r.Status().GetProjectFinish());
         }},
        {"project calendar", [](CProjectRecords& r) { r.SetProjectCalendarByName("Night Shift"); },
         [](const CProjectRecords& r) {
             // Name and UID are both compared, because the name could survive while the UID points
             // to another calendar.
             return r.Calendars().StoredProjectCalendarName() + " " + std::to_string(r.Calendars().GetProjectCalendarUid());
         }},
        {"multiple critical paths", [](CProjectRecords& r) { r.SetMultipleCriticalPaths(1); },
         [](const CProjectRecords& r) { return std::to_string(r.Settings().GetMultipleCriticalPaths()); }},
        {"critical slack", [](CProjectRecords& r) { r.Settings().SetCriticalSlack(MakePackedDuration(960, DU_DAYS)); },
         [](const CProjectRecords& r) { return std::to_string(r.Settings().GetCriticalSlack()); }},
        {"cost progress", [](CProjectRecords& r) { r.Settings().SetCalculateCostProgress(0); },
         [](const CProjectRecords& r) { return std::to_string(r.Settings().GetCalculateCostProgress()); }},
        {"progress field", [](CProjectRecords& r) { r.Settings().SetProgressFieldOption(2); },
         [](const CProjectRecords& r) { return std::to_string(r.Settings().GetProgressFieldOption()); }},
        {"duration and work units",
         [](CProjectRecords& r) {
             // The two units differ, so a file that swapped them would be noticed.
             r.Settings().SetDefaultDurationUnit(DU_WEEKS);
             r.Settings().SetDefaultWorkUnit(DU_DAYS);
         },
         [](const CProjectRecords& r) {
             return std::to_string(r.Settings().GetDefaultDurationUnit()) + " " + std::to_string(r.Settings().GetDefaultWorkUnit());
         }},
        {"unit words", [](CProjectRecords& r) { r.Settings().SetScheduleDisplayLanguage(1); },
         [](const CProjectRecords& r) { return std::to_string(r.Settings().GetScheduleDisplayLanguage()); }},
        {"text for no date", [](CProjectRecords& r) { r.Settings().DisplayDates().noDateText = "n/a"; },
         [](const CProjectRecords& r) { return r.Settings().DisplayDates().noDateText; }},
        {"WBS codes generated", [](CProjectRecords& r) { r.SetGenerateWbsCodes(0); },
         [](const CProjectRecords& r) { return std::to_string(r.Settings().GetGenerateWbsCodes()); }},
        {"navigator codes", [](CProjectRecords& r) { r.Settings().SetNavigatorCodes(0); },
         [](const CProjectRecords& r) { return std::to_string(r.Settings().GetNavigatorCodes()); }},
        {"list separator", [](CProjectRecords& r) { r.Settings().SetTransferListSeparator(U';'); },
         [](const CProjectRecords& r) { return std::to_string(static_cast<int>(r.Settings().GetTransferListSeparator())); }},
        {"currency",
         [](CProjectRecords& r) {
             r.Settings().DisplayCurrency().symbol = "EUR";
             r.Settings().DisplayCurrency().digits = 3;
             r.Settings().DisplayCurrency().positiveOrder = 3;
         },
         [](const CProjectRecords& r) {
             return r.Settings().DisplayCurrency().symbol + " " + std::to_string(r.Settings().DisplayCurrency().digits) + " " +
                    std::to_string(r.Settings().DisplayCurrency().positiveOrder);
         }},
        {"summary texts",
         [](CProjectRecords& r) {
             // Each text is different and the getter joins them in a fixed order, so a value that
             // returns in another property's place fails.
             r.Settings().SetProjectName("Name");
             r.SetCompany("Company");
             r.SetManager("Manager");
             r.SetSubject("Subject");
             r.SetAuthor("Author");
             r.Settings().SetKeywords("Keywords");
             r.SetTitle("Title");
             // The line break has to survive the file as well.
             r.Settings().SetComments("Line one\nLine two");
         },
         [](const CProjectRecords& r) {
             return r.Settings().GetProjectName() + "|" + r.Settings().GetCompany() + "|" + r.Settings().GetManager() + "|" + r.Settings().GetSubject() + "|" + r.Settings().GetAuthor() +
                    "|" + r.Settings().GetKeywords() + "|" + r.Settings().GetTitle() + "|" + r.Settings().GetComments();
         }},
    };
    // Each case starts from a new document, so no setting carries over from the case before.
    // Plan.tvs is written again in each round.
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        auto document = MakePlanDocument(Services());
        const std::string before = c.get(document->GetRecords());
        c.set(document->GetRecords());
        // The expected text is read back after the setter rather than written as a literal, so the
        // comparison at the end judges the file alone, even where a setter adjusts its value.
        const std::string written = c.get(document->GetRecords());
        // Without this check a property the file drops would come back as the default and still
        // compare equal. One differing field is enough to pass it, so in a case with several
        // fields pick each value to differ from a new plan's.
        ASSERT_NE(written, before) << "the case sets a value a new plan does not have";
        const std::string path = (m_dir / "Plan.tvs").string();
        ASSERT_TRUE(document->WriteProjectFile(path, false, true));
        document->OnCloseDocument();

        // A separate document object shares no records with the writer, so what its getter reports
        // comes from opening the file.
        CProjectDocument reopened(Services());
        ASSERT_TRUE(reopened.OnOpenDocument(path));
        EXPECT_EQ(c.get(reopened.GetRecords()), written);
        reopened.OnCloseDocument();
    }
}

// Before, the import took hours per day, hours per week and days per month from the project
// calendar (21.75 days a month for Monday to Friday), so a plan that stated 20 came back as
// 21.75, and 450 minutes a day as 7 hours.
TEST_F(ProjectPropertiesRoundTripTest, ConversionFactorsAnImportedFileStatesSurviveTheNativeFile)
{
    // The header is the XML placed inside the Project element; factors is the text Factors() must
    // give for it, and also names the case in a failure.
    struct SCase {
        const char* header;
        const char* factors;
    };
    // Minutes are divided by 60: 450 a day gives 7.5 hours and 2250 a week gives 37.5. In the
    // first case only the 20 days differ from the calendar's figures; in the second all three do,
    // so none of them can come from the calendar unnoticed.
    const SCase kCases[] = {
        {"<MinutesPerDay>480</MinutesPerDay><MinutesPerWeek>2400</MinutesPerWeek><DaysPerMonth>20</DaysPerMonth>",
         "8 h/d, 40 h/w, 20 d/mo"},
        {"<MinutesPerDay>450</MinutesPerDay><MinutesPerWeek>2250</MinutesPerWeek><DaysPerMonth>19</DaysPerMonth>",
         "7.5 h/d, 37.5 h/w, 19 d/mo"},
        // A file that states none takes the project calendar's.
        {"", "8 h/d, 40 h/w, 21.75 d/mo"},
    };
    std::string workingDays;
    // Day types run from 1 for Sunday to 7 for Saturday, so 2 to 6 are Monday to Friday. Four
    // hours before and four after the break make 8 a day and 40 a week, the figures the case
    // without a header expects.
    for (int day = 2; day <= 6; ++day)
        workingDays += "<WeekDay><DayType>" + std::to_string(day) +
                       "</DayType><DayWorking>1</DayWorking><WorkingTimes>"
                       "<WorkingTime><FromTime>08:00:00</FromTime><ToTime>12:00:00</ToTime></WorkingTime>"
                       "<WorkingTime><FromTime>13:00:00</FromTime><ToTime>17:00:00</ToTime></WorkingTime>"
                       "</WorkingTimes></WeekDay>";
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.factors);
        const std::string source = (m_dir / "Plan.xml").string();
        // The leading std::string makes each + join text; two plain character pointers could not
        // be added. The generated weekdays go between the non-working days 1 and 7.
        tvtest::WriteFile(source,
                          std::string("<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\">"
                                      "<Name>Plan</Name><StartDate>2025-03-03T08:00:00</StartDate>") +
                              c.header +
                              "<CalendarUID>1</CalendarUID><Calendars><Calendar><UID>1</UID><Name>Standard</Name>"
                              "<IsBaseCalendar>1</IsBaseCalendar><WeekDays>"
                              "<WeekDay><DayType>1</DayType><DayWorking>0</DayWorking></WeekDay>" +
                              workingDays +
                              "<WeekDay><DayType>7</DayType><DayWorking>0</DayWorking></WeekDay>"
                              "</WeekDays></Calendar></Calendars>"
                              "<Tasks><Task><UID>1</UID><ID>1</ID><Name>A</Name><OutlineLevel>1</OutlineLevel>"
                              "<Duration>PT16H0M0S</Duration></Task></Tasks></Project>");
        CProjectDocument imported(Services());
        ASSERT_TRUE(imported.OnOpenDocument(source));
        // Checking before the native save tells a factor lost in the import from one lost in the
        // native file. Transfer and display numbers are held separately, so both are compared.
        EXPECT_EQ(Factors(imported.GetRecords().Settings().TransferNumbers()), c.factors);
        EXPECT_EQ(Factors(imported.GetRecords().Settings().DisplayNumbers()), c.factors);
        const std::string path = (m_dir / "Plan.tvs").string();
        ASSERT_TRUE(imported.WriteProjectFile(path, false, true));
        imported.OnCloseDocument();

        CProjectDocument reopened(Services());
        ASSERT_TRUE(reopened.OnOpenDocument(path));
        EXPECT_EQ(Factors(reopened.GetRecords().Settings().TransferNumbers()), c.factors);
        EXPECT_EQ(Factors(reopened.GetRecords().Settings().DisplayNumbers()), c.factors);
        reopened.OnCloseDocument();
    }
}
