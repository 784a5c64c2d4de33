// A project written as MPX and read back: the settings, the project header, the project
// calendar, the resources, the notes and the assignment records come back as they were, in two
// locales and in the project's own language as well as in English. (The tasks themselves are
// built by the import driver; here one task stands in for each task record.)
#include "MPXFixture.h"

#include "calendars/Calendar.h"
#include "exchange/MPXExport.h"
#include "fielddefs/FieldSet.h"

#include <sstream>

namespace {

// A locale that differs from the US one in what an MPX file depends on: the comma is the decimal
// sign here, so lists are separated by ";", dates use "." and the clock has 24 hours with empty AM
// and PM texts. The day names start at Monday.
tvplatform::LocaleInfo GermanLocale()
{
    tvplatform::LocaleInfo info;
    info.decimalSeparator = ",";
    info.thousandSeparator = ".";
    info.listSeparator = ";";
    info.dateSeparator = ".";
    info.positiveCurrencyOrder = 3;
    info.currencySymbol = "\xE2\x82\xAC";
    info.dateOrder = 1;
    info.century = true;
    info.dayLeadingZero = true;
    info.monthLeadingZero = true;
    info.time24 = true;
    info.am = "";
    info.pm = "";
    info.abbrevDayNames = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    info.primaryLanguage = 7;
    return info;
}

class MPXRoundTripTest : public MPXTest
{
protected:
    // Fills the fixture's records with values chosen to be hard to write as separated text. The
    // result is a reference to records the fixture owns, so a caller that makes another project
    // must first take them out of m_records.
    CProjectRecords& MakeSource()
    {
        CProjectRecords& records = MakeRecords();
        // Task n is expected at index n, so index 0 is taken before the loop begins.
        for (int n = 1; n <= 3; ++n) {
            records.CreateTaskData(n, static_cast<TaskKey>(n), 1, -1);
            records.GetTaskDataAt(n)->SetText(FID_NAME, "Task " + std::to_string(n));
        }
        // The note holds a line break, both list separators ("," and ";") and quotes, so it
        // survives only if quoting works in each locale.
        records.GetTaskDataAt(2)->SetText(FID_NOTES, "first line\r\nsecond; \"quoted\", line");
        records.Resources().SetResource(3, 1, "Ann Lee", "AL", "Dev, Ops");
        // The first numbers, 3 and 5, are the ones the assignment text below uses. They differ
        // from the second ones, 1 and 2, so mixing up the two kinds of number would show.
        records.Resources().SetResource(5, 2, "Bj\xC3\xB8rn", "B", "");
        // The literal is split because a hex escape takes every hex digit after it: "\x075" would
        // be the single character 0x75, "u", and not the separator followed by 5.
        records.SetTaskAssignments(1, "3[50%]\x07" "5");
        records.SetProjectTitle("Plan; \"one\"");
        records.Settings().SetCompany("Company");
        records.Settings().SetManager("Manager");
        records.Settings().SetComments("Comments");
        records.Settings().SetSubject("Subject");
        records.Settings().SetAuthor("Author");
        records.Settings().SetKeywords("Keywords");
        records.SetProjectStart(MakeDateValue(2026, 3, 2, 8, 0));
        // A time of day is kept as a fraction of a day: 9 * 60 / 1440 = 0.375 is 9:00, unlike the
        // 8:00 of the project start.
        records.Settings().SetDefaultStartTime(DateValue{9 * 60 / 1440.0, DATE_VALID});
        records.Settings().SetDefaultDurationUnit(DU_HOURS);
        records.SetHoursPerDay(7.5f);
        std::string name = "Night";
        CCalendar* calendar = records.AddCalendar(name, "");
        calendar->SetWeekdayWorking(6, true);
        // Periods are start and end pairs in minutes from midnight, so 540 to 720 is 9:00 to
        // 12:00.
        calendar->SetWeekdayHours(6, PeriodList{540, 720});
        calendar->SetRangeHours(MakeDateValue(2026, 12, 24), MakeDateValue(2026, 12, 26), {});
        // Three periods in one day: 8:00 to 10:00, 11:00 to 12:00 and 13:00 to 14:00.
        calendar->SetRangeHours(MakeDateValue(2026, 12, 31), DateValue::Empty(), PeriodList{480, 600, 660, 720, 780, 840});
        // The calendar is chosen by name, so this has to follow AddCalendar.
        records.SetProjectCalendarByName("Night");
        return records;
    }
};

// Each case builds the source, writes it to a string, reads that text into a second project and
// compares the two under the same locale.
TEST_F(MPXRoundTripTest, SettingsHeaderCalendarResourcesNotesAssignments)
{
    const struct {
        const char* name;
        tvplatform::LocaleInfo locale;
        bool english;
    } cases[] = {
        {"en-US, own language", tvplatform::EnUsLocale(), false},
        {"de-DE, own language", GermanLocale(), false},
        {"de-DE, English", GermanLocale(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before MakeSource, so that building, writing and reading all happen under this
        // locale; it ends with the loop pass.
        tvplatform::ScopedLocale locale(c.locale);
        CProjectRecords& source = MakeSource();
        std::ostringstream out;
        CFieldSet fields;
        // Notes are not in this list, yet they are expected back below.
        for (int field : {FID_ID, FID_UNIQUE_ID, FID_NAME, FID_DURATION, FID_OUTLINE_LEVEL, FID_SUMMARY, FID_CONSTRAINT_TYPE})
            fields.FindField(field, FIELD_FORMAT_PLAIN, {}, false);
        // 9 asks for English whatever the locale; otherwise the language comes from the source's
        // own settings.
        const int language = c.english ? 9 : source.Settings().DisplayNumbers().language;
        ASSERT_TRUE(ExportMPX(source, out, fields, 4, language, false));

        // Takes the source out of the fixture so that it outlives the reading of the second
        // project and can be compared with it.
        auto keep = std::move(m_records);
        bool reached = false;
        CProjectRecords& read = ReadHeader(out.str(), &reached);
        ASSERT_TRUE(reached);
        // The tasks are made between header and body, so that the notes and assignments have tasks
        // to go to.
        MakeTasksFromRecords(read, 0);
        ImportMPXBody(read);

        const CProjectRecords& from = *keep;
        EXPECT_EQ(read.Settings().GetProjectName(), from.Settings().GetProjectName());
        EXPECT_EQ(read.Settings().GetCompany(), from.Settings().GetCompany());
        EXPECT_EQ(read.Settings().GetManager(), from.Settings().GetManager());
        EXPECT_EQ(read.Settings().GetComments(), from.Settings().GetComments());
        EXPECT_EQ(read.Settings().GetSubject(), from.Settings().GetSubject());
        EXPECT_EQ(read.Settings().GetAuthor(), from.Settings().GetAuthor());
        EXPECT_EQ(read.Settings().GetKeywords(), from.Settings().GetKeywords());
        EXPECT_TRUE(DateValuesEqual(read.Status().GetProjectStart(), from.Status().GetProjectStart()));
        EXPECT_EQ(read.Settings().GetScheduleFromStart(), from.Settings().GetScheduleFromStart());
        EXPECT_EQ(read.Settings().GetDefaultDurationUnit(), from.Settings().GetDefaultDurationUnit());
        EXPECT_FLOAT_EQ(read.Settings().TransferNumbers().hoursPerDay, 7.5f);
        EXPECT_TRUE(DateValuesEqual(read.Settings().GetDefaultStartTime(), from.Settings().GetDefaultStartTime()));
        EXPECT_EQ(read.Settings().DisplayCurrency().symbol, from.Settings().DisplayCurrency().symbol);
        EXPECT_EQ(read.Settings().DisplayCurrency().positiveOrder, from.Settings().DisplayCurrency().positiveOrder);
        EXPECT_EQ(read.Settings().DisplayCurrency().decimalSeparator, from.Settings().DisplayCurrency().decimalSeparator);

        CCalendar* want = keep->GetProjectCalendar();
        CCalendar* got = read.GetProjectCalendar();
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->GetName(), "Night");
        EXPECT_EQ(got->GetWeekdayMask(), want->GetWeekdayMask());
        for (int day = 0; day < 7; ++day) {
            SCOPED_TRACE(day);
            // A weekday without hours of its own works the normal hours, so both sides are
            // resolved first: hours written out in full equal hours left to the default.
            const PeriodList& wantDay = want->GetWeekdayHours(day).empty() ? want->GetNormalHours() : want->GetWeekdayHours(day);
            const PeriodList& gotDay = got->GetWeekdayHours(day).empty() ? got->GetNormalHours() : got->GetWeekdayHours(day);
            // Bit n of the mask stands for day n, so day 6 is 0x40. Hours are compared on working
            // days only.
            if (want->GetWeekdayMask() & (1u << day)) {
                EXPECT_EQ(gotDay, wantDay);
            }
        }
        // Stops here on a mismatch, since the loop uses the same index in both calendars.
        ASSERT_EQ(got->GetExceptionCount(), want->GetExceptionCount());
        for (int i = 0; i < want->GetExceptionCount(); ++i) {
            bool wantWorking = false, gotWorking = false;
            const PeriodList* wantPeriods = nullptr;
            const PeriodList* gotPeriods = nullptr;
            EXPECT_TRUE(DateValuesEqual(got->GetException(i, gotWorking, gotPeriods), want->GetException(i, wantWorking, wantPeriods)));
            EXPECT_EQ(gotWorking, wantWorking);
            if (wantWorking && wantPeriods && gotPeriods) {
                EXPECT_EQ(*gotPeriods, *wantPeriods);
            }
        }

        ASSERT_EQ(read.Resources().GetCount(), 2);
        // Comparing by position also checks that the resources keep their order.
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(read.Resources().GetID(i), from.Resources().GetID(i));
            EXPECT_EQ(read.Resources().GetUID(i), from.Resources().GetUID(i));
            EXPECT_EQ(read.Resources().GetName(i), from.Resources().GetName(i));
            EXPECT_EQ(read.Resources().GetInitials(i), from.Resources().GetInitials(i));
            EXPECT_EQ(read.Resources().GetGroup(i), from.Resources().GetGroup(i));
        }
        ASSERT_EQ(read.TaskList().GetTaskCount(), from.TaskList().GetTaskCount()) << out.str();
        EXPECT_EQ(read.GetTaskDataAt(2)->GetText(FID_NOTES), from.GetTaskDataAt(2)->GetText(FID_NOTES));
        // Resource 5 has no units in the source and must come back without any, while 3 keeps its
        // 50%.
        EXPECT_EQ(read.GetTaskAssignments(1), "3[50%]\x07" "5");
        // Gives the source back to the fixture in place of the project just read; read and got
        // must not be used after this.
        m_records = std::move(keep);
    }
}

} // namespace
