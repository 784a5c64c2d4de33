/*
 * Checks how calendars get from files into the global library, from there into a project, and from
 * the project into the Calendar texts of its tasks. The library is shared by the whole process, so
 * the fixture empties it before and after each test and points the home and configuration folders
 * at a private directory. Tests either write library files and load them, or fill the library
 * directly with SetLibrary. Project records hold their own copies with their own UIDs, starting at
 * 0 where the library starts at 1. Some look-ups fill an empty project list from the library and
 * others leave it empty, so the order of calls matters in many tests.
 */
#include "xml/XMLOutput.h"
#include "records/CalendarLibrary.h"
#include "records/AssertionCapture.h"
#include "platform/LogTarget.h"
#include "values/LogStream.h"
#include "values/ProjectLocale.h"
#include "records/ProjectRecordsFixture.h"
#include "calendars/Calendar.h"
#include "calendars/DefaultCalendarSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the list's own order, so one comparison with an expected vector checks the names, their
// order and the number of calendars together.
std::vector<std::string> NamesOf(const CalendarList& list)
{
    std::vector<std::string> names;
    for (const auto& calendar : list)
        names.push_back(calendar->GetName());
    return names;
}

// Parallel to NamesOf: entry i of both results belongs to the same calendar.
std::vector<std::int32_t> UidsOf(const CalendarList& list)
{
    std::vector<std::int32_t> uids;
    for (const auto& calendar : list)
        uids.push_back(calendar->GetUID());
    return uids;
}

// Project records whose user folders lie in a private folder, with an empty calendar library
// that each test fills as it needs.
class CalendarRecordsTest : public ProjectRecordsTest
{
protected:
    // Both environment variables are in place before the body runs, so whatever looks for the
    // user's folders afterwards finds the private ones. The library is emptied because it is
    // global and could still hold calendars of an earlier test.
    CalendarRecordsTest()
        : m_home("HOME", m_dir.path().string()), m_config("XDG_CONFIG_HOME", (m_dir / "config").string())
    {
        std::filesystem::create_directories(Product());
        DeleteCalendarLibrary();
    }
    // The body runs while the environment members still exist; it leaves no calendars behind for
    // the next test in the same process.
    ~CalendarRecordsTest() override { DeleteCalendarLibrary(); }

    // The folder where the tests put Calendar.qcf and Calendars.qcf. It lies under the directory
    // that HOME names.
    std::filesystem::path Product() const { return m_dir / "Documents" / "Torvanel"; }

    // A library of calendars of these names with UIDs 1, 2, ... in this order; "24 Hours"
    // works round the clock, the others the standard hours.
    static void SetLibrary(const std::vector<std::string>& names)
    {
        // Must come first: the UIDs below are taken from the current size, so calendars left in
        // the library would shift them.
        DeleteCalendarLibrary();
        // The argument is built before push_back grows the list, so the first calendar sees size 0
        // and gets UID 1, the second sees 1 and gets UID 2. Index and UID therefore always differ
        // by one here.
        for (const auto& name : names)
            CalendarLibrary().push_back(std::make_unique<CCalendar>(
                name, static_cast<std::int32_t>(CalendarLibrary().size()) + 1,
                name == "24 Hours" ? CALPATTERN_24_HOURS : CALPATTERN_STANDARD));
    }

    // Records whose tasks 1.. carry these Calendar texts.
    CProjectRecords& MakeTasksWithCalendars(const std::vector<std::string>& calendars)
    {
        // One entry of level 1 for each text, so all the tasks are siblings. Record 0 is the
        // project summary task, which is why text i goes to task i + 1.
        CProjectRecords& records = MakeOutline(std::vector<int>(calendars.size(), 1));
        for (std::size_t i = 0; i < calendars.size(); ++i)
            records.GetTaskDataAt(static_cast<int>(i) + 1)->SetText(FID_CALENDAR, calendars[i]);
        return records;
    }

    static std::vector<std::string> TaskCalendars(const CProjectRecords& records)
    {
        // Starts at 1 to leave out the project summary task; GetTaskCount includes it, so the loop
        // ends at the last real task.
        std::vector<std::string> texts;
        for (int i = 1; i < records.TaskList().GetTaskCount(); ++i)
            texts.push_back(records.GetTaskDataAt(i)->GetText(FID_CALENDAR));
        return texts;
    }

    // Members of this class are destroyed before those of the base, so the environment objects go
    // while the directory object they took their paths from still exists.
    tvtest::ScopedEnv m_home, m_config;
};

// ---------------------------------------------------------------------------------------------
// The calendar library

TEST_F(CalendarRecordsTest, LibraryWithoutFilesHoldsTheThreeBuiltInCalendars)
{
    // Hours are pairs of start and end in minutes from midnight: 480 to 720 and 780 to 1020 are
    // 8:00 to 12:00 and 13:00 to 17:00, and 0 to 1440 is the whole day.
    InitCalendarLibrary();
    EXPECT_EQ(NamesOf(CalendarLibrary()), (std::vector<std::string>{"Standard", "Night Shift", "24 Hours"}));
    EXPECT_EQ(UidsOf(CalendarLibrary()), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(CalendarLibrary()[0]->GetNormalHours(), (PeriodList{480, 720, 780, 1020}));
    EXPECT_EQ(CalendarLibrary()[2]->GetNormalHours(), (PeriodList{0, 1440}));

    // Starting again replaces the library rather than adding to it.
    InitCalendarLibrary();
    EXPECT_EQ(CalendarLibrary().size(), 3u);
}

// Before, a program that had not loaded the calendar library (a benchmark or test program run
// from its build folder, or an installed one without its shared files) logged "FATAL:
// Assertion failure in ProjectCalendars.cpp (205)" on a new project and scheduled it without
// a calendar.
TEST_F(CalendarRecordsTest, ANewProjectWithoutALibraryGetsTheBuiltInCalendars)
{
    // Each case changes a freshly made, empty product folder into one of the states in which no
    // calendar can be loaded.
    struct SCase {
        const char* what;
        std::function<void()> prepare;
    };
    const SCase kCases[] = {
        {"missing folder", [&] { std::filesystem::remove_all(Product()); }},
        {"empty folder", [] {}},
        {"library file without calendars", [&] { tvtest::WriteFile(Product() / "Calendars.qcf", "<calendars/>"); }},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // The previous case filled the library and may have left a file or removed the folder, so
        // both are put back to empty before prepare runs.
        DeleteCalendarLibrary();
        std::filesystem::remove_all(Product());
        std::filesystem::create_directories(Product());
        c.prepare();
        // Created anew in each round, so a notice logged by an earlier case cannot satisfy the
        // search below.
        tvtest::LogCapture log;
        // The notice about the built-in calendars is looked for in the log text, so the threshold
        // has to let informational lines through.
        tvplatform::SetLogThreshold(LOG_INFO);
        CProjectRecords records{CProjectServices()};
        records.InitNewProject();
        const CCalendar* calendar = records.GetProjectCalendar();
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->GetName(), "Standard");
        EXPECT_EQ(NamesOf(records.Calendars().List()), (std::vector<std::string>{"Standard", "Night Shift", "24 Hours"}));
        ASSERT_NE(records.GetCalendarByName("Night Shift"), nullptr);
        EXPECT_EQ(records.GetCalendarByName("Night Shift")->GetName(), "Night Shift");
        // Count must be 0 although the text holds the notice: falling back to the built-in
        // calendars is reported, but not as a problem.
        EXPECT_EQ(log.Count(), 0) << log.Text();
        EXPECT_NE(log.Text().find("the built-in calendars are used"), std::string::npos) << log.Text();
    }
}

// The calendar is written as "Office" with UID 9 but must come back as "Standard" with UID 1. Its
// hours are what the library takes from the file; the other two built-in calendars stay as they
// are.
TEST_F(CalendarRecordsTest, LibraryStandardComesFromTheDefaultCalendarFile)
{
    CCalendar office("Office", 9, CALPATTERN_STANDARD);
    // A morning of 8:00 to 12:00 differs from the standard hours, so finding it in the library
    // proves that the file was read and not just replaced by the built-in calendar.
    office.SetWeekdayHours(5, {480, 720});
    std::string bytes;
    CXMLOutputStream out(bytes);
    office.WriteXML(out);
    tvtest::WriteFile(Product() / "Calendar.qcf", bytes);

    InitCalendarLibrary();
    ASSERT_EQ(NamesOf(CalendarLibrary()), (std::vector<std::string>{"Standard", "Night Shift", "24 Hours"}));
    EXPECT_EQ(CalendarLibrary()[0]->GetUID(), 1);
    EXPECT_EQ(CalendarLibrary()[0]->GetWeekdayHours(5), (PeriodList{480, 720}));
}

// The names are in neither alphabetical nor UID order, so the expected result can come from the
// file order alone. The UIDs 7, 3 and 9 are dropped for 1, 2 and 3, and no built-in calendar is
// added to a library that was read.
TEST_F(CalendarRecordsTest, LibraryFileCalendarsAreNumberedInFileOrder)
{
    CalendarList file;
    for (const auto& [name, uid] : {std::pair{"Shop", 7}, {"Office", 3}, {"Site", 9}})
        file.push_back(std::make_unique<CCalendar>(name, uid, CALPATTERN_STANDARD));
    ASSERT_TRUE(WriteCalendarLibraryFile(m_ui, (Product() / "Calendars.qcf").string(), file));

    InitCalendarLibrary();
    EXPECT_EQ(NamesOf(CalendarLibrary()), (std::vector<std::string>{"Shop", "Office", "Site"}));
    EXPECT_EQ(UidsOf(CalendarLibrary()), (std::vector<std::int32_t>{1, 2, 3}));
}

// The XML ends inside open elements. The half-read calendar "Half" must not remain in the library
// beside the built-in ones.
TEST_F(CalendarRecordsTest, UnreadableLibraryFileGivesTheBuiltInCalendars)
{
    tvtest::WriteFile(Product() / "Calendars.qcf", "<calendars><calendar name=\"Half\">");
    tvtest::LogCapture log;
    InitCalendarLibrary();
    EXPECT_EQ(NamesOf(CalendarLibrary()), (std::vector<std::string>{"Standard", "Night Shift", "24 Hours"}));
}

// FindLibraryCalendarByName answers an index and GetLibraryCalendarUid a UID, so "night shift" is
// 1 for the former while "24 hours", at index 2, is 3 for the latter. Both answer -1 when nothing
// matches, and the whole name has to match: "Nights" finds nothing.
TEST_F(CalendarRecordsTest, LibraryLookupsIgnoreCase)
{
    SetLibrary({"Standard", "night shift", "24 Hours"});
    EXPECT_EQ(FindLibraryCalendarByName("NIGHT SHIFT"), 1);
    EXPECT_EQ(FindLibraryCalendarByName("Nights"), -1);
    EXPECT_EQ(GetLibraryCalendarUid("24 hours"), 3);
    EXPECT_EQ(GetLibraryCalendarUid("Missing"), -1);
    // An unknown UID answers the first calendar; callers compare the UID.
    EXPECT_EQ(FindLibraryCalendarByUid(2)->GetName(), "night shift");
    EXPECT_EQ(FindLibraryCalendarByUid(42)->GetName(), "Standard");

    // The old entry must be gone afterwards, so the function replaces the content of the vector.
    // The order ignores case as well: by character codes "Standard" would come before "night
    // shift".
    std::vector<std::string> names{"left over"};
    ListLibraryCalendarNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"24 Hours", "night shift", "Standard"}));
}

// Each name asked for goes through the same search for a free one. "standard" is taken by
// "Standard" and "standard 1" by "Standard 1", so the answer is "standard 2", in the spelling that
// was asked for.
TEST_F(CalendarRecordsTest, LibraryRenameCopyAndDelete)
{
    SetLibrary({"Standard", "Standard 1", "Night Shift"});
    EXPECT_EQ(MakeUniqueLibraryCalendarName(""), "Calendar");
    EXPECT_EQ(MakeUniqueLibraryCalendarName("standard"), "standard 2");

    // The copy's UID is one above the highest; an empty name takes the source's.
    std::string name;
    // The name is passed in and out: it goes in empty, becomes "Standard", and as that and
    // "Standard 1" are taken it comes back as "Standard 2". The highest UID is 3, hence 4 for the
    // copy.
    CopyLibraryCalendar(name, *CalendarLibrary()[0]);
    EXPECT_EQ(name, "Standard 2");
    EXPECT_EQ(CalendarLibrary().back()->GetUID(), 4);

    // The calendar's own old name counts, so a change of case only still gets a number.
    name = "night shift";
    RenameLibraryCalendar(3, name);
    EXPECT_EQ(name, "night shift 1");
    EXPECT_EQ(CalendarLibrary()[2]->GetName(), "night shift 1");
    name = "Renamed";
    RenameLibraryCalendar(42, name);   // no such UID: the first calendar is not touched
    EXPECT_EQ(CalendarLibrary()[0]->GetName(), "Standard");
    EXPECT_EQ(name, "Renamed");

    EXPECT_FALSE(DeleteLibraryCalendar("Missing"));
    // Deleting finds the name without regard to case, and the remaining calendars keep their
    // order.
    EXPECT_TRUE(DeleteLibraryCalendar("STANDARD 1"));
    EXPECT_EQ(NamesOf(CalendarLibrary()), (std::vector<std::string>{"Standard", "night shift 1", "Standard 2"}));

    // A library with a single calendar refuses to lose it, although the name matches exactly.
    SetLibrary({"Only"});
    EXPECT_FALSE(DeleteLibraryCalendar("Only"));
    EXPECT_EQ(CalendarLibrary().size(), 1u);
}

// With calendars present an unknown UID answers the first one. An empty library has no first one,
// so the answer is null and one assertion is recorded; callers must be ready for the null.
TEST_F(CalendarRecordsTest, EmptyLibraryLookupWritesTheAssertionLine)
{
    CAssertionCapture capture;
    EXPECT_EQ(FindLibraryCalendarByUid(1), nullptr);
    EXPECT_EQ(capture.Count(), 1);
}

// ---------------------------------------------------------------------------------------------
// The project calendar

TEST_F(CalendarRecordsTest, ProjectCalendarOfANewProjectFollowsTheSetting)
{
    // The row without a setting has to stay first: the loop stores a setting for the later rows
    // and does not remove it, so a row without one would otherwise see the value of its
    // predecessor.
    const struct {
        const char* setting;   // null: no setting
        const char* calendar;
        const char* storedName;
    } kCases[] = {
        {nullptr, "Standard", "Standard"},
        {"", "Standard", "Standard"},
        {"night shift", "Night Shift", "Night Shift"},
        {"Missing", "24 Hours", ""},   // no such calendar: the first one, no name chosen
    };
    // "24 Hours" stands first on purpose. The default "Standard" and the fallback to the first
    // calendar then give different results and can be told apart.
    SetLibrary({"24 Hours", "Night Shift", "Standard"});
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.setting ? c.setting : "(none)");
        if (c.setting)
            SetCalendarSetting("ProjectCalendar", c.setting);
        CProjectRecords& records = MakeRecords();
        // The new records have no calendars yet; this call copies the library into them and
        // chooses the project calendar, so the checks below depend on it.
        const CCalendar* calendar = records.GetProjectCalendar();
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->GetName(), c.calendar);
        EXPECT_EQ(records.Calendars().StoredProjectCalendarName(), c.storedName);
        EXPECT_EQ(records.GetProjectCalendarName(), c.calendar);
        EXPECT_EQ(NamesOf(records.Calendars().List()), NamesOf(CalendarLibrary()));
    }
}

// UID and stored name are made to disagree: the UID belongs to "Night Shift", the name says
// "Standard". As long as the UID is set, the name is not consulted.
TEST_F(CalendarRecordsTest, ProjectCalendarByUidWinsOverTheName)
{
    SetLibrary({"Standard", "Night Shift"});
    CProjectRecords& records = MakeRecords();
    records.AddLibraryCalendars();
    records.Calendars().SetProjectCalendarUid(records.Calendars().List()[1]->GetUID());
    records.Calendars().StoreProjectCalendarName("Standard");
    EXPECT_EQ(records.GetProjectCalendar()->GetName(), "Night Shift");

    // With no UID the name picks it and the UID is remembered.
    records.Calendars().SetProjectCalendarUid(-1);
    EXPECT_EQ(records.GetProjectCalendar()->GetName(), "Standard");
    EXPECT_EQ(records.Calendars().GetProjectCalendarUid(), records.Calendars().List()[0]->GetUID());
}

// The look-ups that never fill the list answer none for a project without calendars (the
// project calendar and the look-up by name take the library's, see above).
TEST_F(CalendarRecordsTest, ProjectWithoutAnyCalendarAnswersNone)
{
    // Both lists are empty here, the project's and the library's, as the fixture has cleared the
    // library and nothing fills it.
    CProjectRecords& records = MakeRecords();
    EXPECT_EQ(records.GetProjectCalendarName(), "");
    // Starts after the look-up of the project calendar's name, so it counts just the two searches
    // below, one assertion for each.
    CAssertionCapture capture;
    EXPECT_EQ(records.FindCalendarByName("Standard"), nullptr);
    EXPECT_EQ(records.FindCalendarByUid(1), nullptr);
    EXPECT_EQ(capture.Count(), 2);
}

TEST_F(CalendarRecordsTest, CalendarLookupsByNameIgnoreCaseAndFallBack)
{
    SetLibrary({"Standard", "Night Shift", "24 Hours"});
    CProjectRecords& records = MakeRecords();
    // The first look-up fills the empty list from the library.
    EXPECT_EQ(records.GetCalendarByName("24 HOURS")->GetName(), "24 Hours");
    // Stops the test here if the list was not filled, since the lines below index into it.
    ASSERT_EQ(records.Calendars().List().size(), 3u);
    // The name is stored as it was typed, but the UID comes from the calendar that matches without
    // regard to case, here the one at index 1.
    records.SetProjectCalendarByName("night shift");
    EXPECT_EQ(records.Calendars().StoredProjectCalendarName(), "night shift");
    EXPECT_EQ(records.Calendars().GetProjectCalendarUid(), records.Calendars().List()[1]->GetUID());
    records.SetProjectCalendarByName("Missing");   // nothing changes
    EXPECT_EQ(records.Calendars().StoredProjectCalendarName(), "night shift");

    // GetCalendarByName and FindCalendarByName differ in their fallback. "Night Shift" is the
    // project calendar and "Standard" the first in the list, so the same unknown name gives two
    // answers.
    EXPECT_EQ(records.GetCalendarByName("Missing")->GetName(), "Night Shift");   // the project calendar
    EXPECT_EQ(records.FindCalendarByName("Missing")->GetName(), "Standard");     // the first
    EXPECT_EQ(records.FindCalendarByName("night SHIFT")->GetName(), "Night Shift");
    // Copies into the project get the project's own UIDs from 0 up.
    EXPECT_EQ(UidsOf(records.Calendars().List()), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(records.FindCalendarByUid(2)->GetName(), "24 Hours");
    EXPECT_EQ(records.FindCalendarByUid(99)->GetName(), "Standard");
    EXPECT_EQ(records.FindCalendarIndexByName("standard"), 0);
    // Index and UID searches report a miss as -1, unlike FindCalendarByUid, which answers the
    // first calendar for the same UID 99.
    EXPECT_EQ(records.FindCalendarIndexByUid(99), -1);
    EXPECT_EQ(records.GetCalendarUidByName("24 hours"), 2);
    EXPECT_EQ(records.GetCalendarUidByName("Missing"), -1);
}

// ---------------------------------------------------------------------------------------------
// List operations

TEST_F(CalendarRecordsTest, AddedCalendarsGetUniqueNamesAndNewUids)
{
    SetLibrary({"Standard", "Standard 1", "24 Hours"});
    CProjectRecords& records = MakeRecords();
    records.AddLibraryCalendars();
    // The rows build on one another, so their order matters: the library copies hold UIDs 0 to 2
    // and the first addition gets 3, and "Calendar 1" arises because the row before has taken
    // "Calendar". Four period entries are the two working periods of standard hours, two are the
    // single period of "24 Hours".
    const struct {
        const char* wanted;
        const char* base;
        const char* given;
        std::int32_t uid;
        std::size_t periods;   // entries of the normal hours
    } kCases[] = {
        {"Standard", "", "Standard 2", 3, 4},
        {"", "", "Calendar", 4, 4},
        {"", "", "Calendar 1", 5, 4},
        {"Round the clock", "24 hours", "Round the clock", 6, 2},   // a copy of its base
        {"Fallback", "Missing", "Fallback", 7, 4},                  // unknown base: the first calendar
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.given);
        // AddCalendar writes the name it really gave back into this string, so a copy is passed
        // and compared afterwards.
        std::string name = c.wanted;
        const CCalendar* added = records.AddCalendar(name, c.base);
        EXPECT_EQ(name, c.given);
        EXPECT_EQ(added->GetName(), c.given);
        EXPECT_EQ(added->GetUID(), c.uid);
        EXPECT_EQ(added->GetNormalHours().size(), c.periods);
        // Compares addresses: the returned pointer is the calendar held at the end of the list,
        // which the records own.
        EXPECT_EQ(records.Calendars().List().back().get(), added);
    }

    // An empty name takes that of the source, "24 Hours", and gets a number because the source is
    // in the same list. UID 8 follows the 7 given last above.
    std::string name;
    const CCalendar* copy = records.CopyCalendar(name, *records.Calendars().List()[2]);
    EXPECT_EQ(name, "24 Hours 1");
    EXPECT_EQ(copy->GetUID(), 8);
    EXPECT_EQ(copy->GetNormalHours(), (PeriodList{0, 1440}));
}

// The project already has "standard" when ResetCalendars brings in the library. The library's
// "Standard" counts as the same name and is left out, so the project keeps its own calendar and
// spelling and gains just "Night Shift".
TEST_F(CalendarRecordsTest, LibraryCalendarsAreAddedOnlyWhereTheNameIsNew)
{
    SetLibrary({"Standard", "Night Shift"});
    CProjectRecords& records = MakeRecords();
    std::string name = "standard";
    records.AddCalendar(name, "");
    records.ResetCalendars();
    EXPECT_EQ(NamesOf(records.Calendars().List()), (std::vector<std::string>{"standard", "Night Shift"}));
    EXPECT_EQ(UidsOf(records.Calendars().List()), (std::vector<std::int32_t>{0, 1}));
}

TEST_F(CalendarRecordsTest, RenameFollowsExactNamesOnly)
{
    SetLibrary({"Standard", "Night Shift"});
    // Task 2 differs from task 1 in case alone, which is what shows later that a rename follows
    // exact spelling.
    CProjectRecords& records = MakeTasksWithCalendars({"Standard", "standard", "Night Shift", ""});
    records.AddLibraryCalendars();
    records.SetProjectCalendarByName("Standard");
    records.Calendars().SetCalendarDialogName("Standard");
    const std::int32_t uid = records.Calendars().List()[0]->GetUID();

    // The same name exactly: nothing happens.
    std::string name = "Standard";
    records.RenameCalendarByUid(uid, name);
    EXPECT_EQ(TaskCalendars(records), (std::vector<std::string>{"Standard", "standard", "Night Shift", ""}));

    // A change of case only: the calendar's own name still counts.
    name = "STANDARD";
    records.RenameCalendarByUid(uid, name);
    EXPECT_EQ(name, "STANDARD 1");
    EXPECT_EQ(records.Calendars().List()[0]->GetName(), "STANDARD 1");
    EXPECT_EQ(records.Calendars().StoredProjectCalendarName(), "STANDARD 1");
    EXPECT_EQ(records.Calendars().GetCalendarDialogName(), "STANDARD 1");
    // Task 1 held exactly "Standard" and follows the rename; "standard" of task 2 does not,
    // although a look-up by name would have matched it.
    EXPECT_EQ(TaskCalendars(records), (std::vector<std::string>{"STANDARD 1", "standard", "Night Shift", ""}));

    // An unknown UID changes nothing, the first calendar included.
    name = "Other";
    records.RenameCalendarByUid(99, name);
    EXPECT_EQ(records.Calendars().List()[0]->GetName(), "STANDARD 1");
    EXPECT_EQ(name, "Other");
}

// Names are compared without case here, both to protect the project calendar ("STANDARD") and to
// find the one to delete. Tasks that used a deleted calendar are cleared the same way, unlike a
// rename, which follows exact names.
TEST_F(CalendarRecordsTest, DeleteRefusesTheProjectCalendarUnknownNamesAndTheLast)
{
    SetLibrary({"Standard", "Night Shift"});
    CProjectRecords& records = MakeTasksWithCalendars({"night SHIFT", "Night Shift", "Standard"});
    records.AddLibraryCalendars();
    records.SetProjectCalendarByName("Standard");
    records.Calendars().SetCalendarDialogName("Night Shift");

    EXPECT_FALSE(records.DeleteCalendar("STANDARD"));
    EXPECT_FALSE(records.DeleteCalendar("Missing"));
    EXPECT_EQ(records.Calendars().List().size(), 2u);

    EXPECT_TRUE(records.DeleteCalendar("night shift"));
    EXPECT_EQ(NamesOf(records.Calendars().List()), (std::vector<std::string>{"Standard"}));
    // Both spellings on tasks 1 and 2 are emptied, so these tasks fall back to the project default
    // instead of naming a calendar that is gone.
    EXPECT_EQ(TaskCalendars(records), (std::vector<std::string>{"", "", "Standard"}));
    // The dialog had the deleted calendar selected and must not keep its name.
    EXPECT_EQ(records.Calendars().GetCalendarDialogName(), "Standard");

    // The last calendar stays even when it is not the project calendar.
    records.Calendars().StoreProjectCalendarName("Other");
    EXPECT_FALSE(records.DeleteCalendar("Standard"));
    EXPECT_EQ(records.Calendars().List().size(), 1u);
}

// The project calendar known by its UID alone (no name stored) could be deleted, and the
// project then silently scheduled on another calendar.
TEST_F(CalendarRecordsTest, ProjectCalendarKnownByUidAloneIsNotDeleted)
{
    SetLibrary({"Standard", "Night Shift"});
    CProjectRecords& records = MakeRecords();
    records.AddLibraryCalendars();
    records.Calendars().SetProjectCalendarUid(records.Calendars().List()[1]->GetUID());
    // The precondition of the test: with a stored name the refusal below could come from the name,
    // and the UID would not be tested.
    ASSERT_TRUE(records.Calendars().StoredProjectCalendarName().empty());
    EXPECT_FALSE(records.DeleteCalendar("Night Shift"));
    EXPECT_EQ(records.GetProjectCalendar()->GetName(), "Night Shift");
    // The list still holds two calendars, so the refusal above was due to the UID and not to the
    // rule that the last one stays.
    EXPECT_TRUE(records.DeleteCalendar("Standard"));
}

// ---------------------------------------------------------------------------------------------
// After reading a document

TEST_F(CalendarRecordsTest, MissingProjectCalendarIsRepairedFromTheSetting)
{
    SetLibrary({"Standard", "Night Shift"});
    // Spelled in another case than the library's calendar. The repair stores the calendar's own
    // spelling, "Night Shift", not that of the setting.
    SetCalendarSetting("ProjectCalendar", "NIGHT SHIFT");
    // The repair happens either way; this option decides whether it is logged. The next test runs
    // without it.
    m_store.SetDword(std::string(kProfileKeyPath) + "\\Options", "MSProjectDiagnostics", 1);
    tvtest::LogCapture log;
    SetLogLevel(LOG_INFO);

    CProjectRecords& records = MakeRecords();
    records.ResetCalendars();
    EXPECT_EQ(records.Calendars().StoredProjectCalendarName(), "Night Shift");
    EXPECT_EQ(records.GetProjectCalendar()->GetName(), "Night Shift");
    EXPECT_NE(log.Text().find("INFO: Project calendar missing after opening data file; set to Night Shift"),
              std::string::npos)
        << log.Text();

    // A document that names its project calendar keeps it, and nothing is logged.
    CProjectRecords& named = MakeRecords();
    named.Calendars().StoreProjectCalendarName("Standard");
    // Taken after the records are made, so the comparison covers just what ResetCalendars logs.
    const std::string before = log.Text();
    named.ResetCalendars();
    EXPECT_EQ(named.Calendars().StoredProjectCalendarName(), "Standard");
    EXPECT_EQ(log.Text(), before);
}

// The log level lets informational lines through, so the empty log is due to the missing
// diagnostics option. With no calendar setting the repair picks "Standard".
TEST_F(CalendarRecordsTest, RepairLogsNothingWithoutDiagnostics)
{
    SetLibrary({"Standard"});
    tvtest::LogCapture log;
    SetLogLevel(LOG_INFO);
    CProjectRecords& records = MakeRecords();
    records.ResetCalendars();
    EXPECT_EQ(records.Calendars().StoredProjectCalendarName(), "Standard");
    EXPECT_EQ(log.Text(), "");
}

// ---------------------------------------------------------------------------------------------
// Texts and choices of the Calendar field

TEST_F(CalendarRecordsTest, EmptyCalendarFieldShowsTheProjectDefault)
{
    SetLibrary({"Standard", "Night Shift"});
    CProjectRecords& records = MakeTasksWithCalendars({"", "Night Shift"});
    // Fills the project's empty calendar list and settles the project calendar. The texts below do
    // not do that themselves; without this call the name between the parentheses would be empty.
    records.GetProjectCalendar();
    EXPECT_EQ(records.GetDefaultCalendarTextForKey(1), "Project Default (Standard)");
    EXPECT_EQ(records.GetDefaultCalendarText(-1), "Project Default (Standard)");
    EXPECT_EQ(records.TaskFieldTextByIndex(1, FID_CALENDAR, 0), "Project Default (Standard)");
    // The stored format keeps the difference between an empty field and one that names a calendar;
    // the default text exists for display alone.
    EXPECT_EQ(records.TaskFieldTextByIndex(1, FID_CALENDAR, FIELD_FORMAT_STORED), "");
    EXPECT_EQ(records.TaskFieldTextByIndex(2, FID_CALENDAR, 0), "Night Shift");
    EXPECT_EQ(records.Calendars().ProjectDefaultCalendarText("Site"), "Project Default (Site)");
}

// The list offers the project default first and then the base calendars, sorted without regard to
// case. The third argument adds an empty choice in front, as the two calls below show.
TEST_F(CalendarRecordsTest, CalendarChoicesListTheBaseCalendarsSorted)
{
    SetLibrary({"standard", "Night Shift", "24 Hours"});
    CProjectRecords& records = MakeRecords();
    records.AddLibraryCalendars();
    records.SetProjectCalendarByName("standard");
    std::string name = "Derived";
    // The new calendar becomes one derived from the calendar with UID 0, the first library copy.
    // It stays in the project but must be missing from both lists below.
    records.AddCalendar(name, "")->SetBaseUID(0);   // not a base calendar: not offered

    std::vector<std::string> choices;
    records.ListCalendarChoices(-1, choices, true);
    EXPECT_EQ(choices, (std::vector<std::string>{"", "Project Default (standard)", "24 Hours", "Night Shift",
                                                 "standard"}));

    // A rename empties the cached names, so the next list shows the new one.
    name = "Evening";
    records.RenameCalendarByUid(records.Calendars().List()[1]->GetUID(), name);
    choices.clear();
    records.ListCalendarChoices(-1, choices, false);
    EXPECT_EQ(choices, (std::vector<std::string>{"Project Default (standard)", "24 Hours", "Evening", "standard"}));
}

} // namespace
