/*
 * Checks that calendars keep their content when written as XML and read back, first in memory and
 * then through files on disk. The in-memory tests turn a calendar into text, parse it into another
 * and compare the two through their getters, or feed the reader small hand-written bodies. The
 * file tests that go through the user's folders redirect HOME and XDG_CONFIG_HOME to a temporary
 * folder for as long as a guard object lives, so that object has to be created before any library
 * or default calendar call. They also cover damaged, missing and unwritable files, looking at the
 * log as well as the results.
 */
#include "calendars/DefaultCalendarSet.h"
#include "platform/UiServices.h"

#include "schedule/CalendarTestSupport.h"
#include "support/TestSupport.h"
#include "xml/XMLOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

using caltest::At;
using caltest::DatesOfRule;

namespace {

std::string WriteCalendar(const CCalendar& cal)
{
    std::string bytes;
    CXMLOutputStream out(bytes);
    cal.WriteXML(out);
    return bytes;
}

// Reads a text whose root is one "calendar" element.
bool ReadCalendar(const std::string& text, CCalendar& cal)
{
    CXMLInputStream input;
    return input.ParseBuffer(text, cal);
}

// Failures are reported against the caller's test, but an ASSERT here only leaves this helper; the
// calling test goes on.
void ExpectSameCalendars(const CCalendar& a, const CCalendar& b)
{
    EXPECT_EQ(a.GetName(), b.GetName());
    EXPECT_EQ(a.GetUID(), b.GetUID());
    EXPECT_EQ(a.GetBaseUID(), b.GetBaseUID());
    EXPECT_EQ(a.GetNormalHours(), b.GetNormalHours());
    // Bit w stands for weekday w, Sunday being 0, so 0x7F keeps the seven day bits and ignores
    // anything above them.
    EXPECT_EQ(a.GetWeekdayMask() & 0x7F, b.GetWeekdayMask() & 0x7F);
    for (int w = 0; w < 7; ++w)
        EXPECT_EQ(a.GetWeekdayHours(w), b.GetWeekdayHours(w)) << "weekday " << w;
    // The loop below indexes both lists by a's count, so unequal counts must stop here.
    ASSERT_EQ(a.GetExceptionCount(), b.GetExceptionCount());
    for (int i = 0; i < a.GetExceptionCount(); ++i) {
        const CalendarException& x = a.GetExceptions()[i];
        const CalendarException& y = b.GetExceptions()[i];
        SCOPED_TRACE("exception " + std::to_string(i));
        EXPECT_EQ(std::make_tuple(x.m_year, x.m_month, x.m_day, x.m_ruleIndex),
                  std::make_tuple(y.m_year, y.m_month, y.m_day, y.m_ruleIndex));
        // Compares the hours each date resolves to, not just the stored fields, so a day off and a
        // working day with the same date and rule do not pass as equal.
        EXPECT_EQ(a.GetDayPeriods(x.m_year, x.m_month, x.m_day), b.GetDayPeriods(y.m_year, y.m_month, y.m_day));
    }
    ASSERT_EQ(a.GetRuleCount(), b.GetRuleCount());
    for (int i = 0; i < a.GetRuleCount(); ++i) {
        CalendarExceptionRule x, y;
        bool wx = false, wy = false;
        SCOPED_TRACE("rule " + std::to_string(i));
        // GetRule returns the rule's periods and fills in the rule and its working flag, so one
        // call on each side supplies everything compared below.
        EXPECT_EQ(a.GetRule(i, x, wx), b.GetRule(i, y, wy));
        EXPECT_EQ(wx, wy);
        EXPECT_EQ(std::tie(x.m_type, x.m_startYear, x.m_startMonth, x.m_startDay, x.m_finishYear, x.m_finishMonth,
                           x.m_finishDay, x.m_occurrences, x.m_endMode, x.m_frequency, x.m_weekday),
                  std::tie(y.m_type, y.m_startYear, y.m_startMonth, y.m_startDay, y.m_finishYear, y.m_finishMonth,
                           y.m_finishDay, y.m_occurrences, y.m_endMode, y.m_frequency, y.m_weekday));
        // The skip dates are compared as vectors, so their order counts as well as their values.
        EXPECT_EQ(std::tie(x.m_dayOfMonth, x.m_monthOfYear, x.m_position, x.m_weekdayMask, x.m_skipDates),
                  std::tie(y.m_dayOfMonth, y.m_monthOfYear, y.m_position, y.m_weekdayMask, y.m_skipDates));
    }
}

// Points the user's documents folder at a private folder while it lives.
class UserFolders
{
public:
    // Both old values are saved before either variable is replaced. The environment belongs to the
    // whole process, so two of these objects must not overlap in any order but nested.
    UserFolders()
    {
        Save("HOME", m_home);
        Save("XDG_CONFIG_HOME", m_config);
        setenv("HOME", m_dir.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_dir / "config").c_str(), 1);
        // Made up front because some tests write their files straight into this folder without
        // saving a library first.
        std::filesystem::create_directories(Product());
    }
    ~UserFolders()
    {
        Restore("HOME", m_home);
        Restore("XDG_CONFIG_HOME", m_config);
    }
    std::filesystem::path Product() const { return m_dir / "Documents" / "Torvanel"; }

private:
    // An unset variable leaves the optional empty, which lets Restore tell it from one set to an
    // empty text. The value is copied because a later setenv may invalidate getenv's pointer.
    static void Save(const char* name, std::optional<std::string>& value)
    {
        if (const char* v = std::getenv(name))
            value = v;
    }
    static void Restore(const char* name, const std::optional<std::string>& value)
    {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // Initialised before the constructor's body, which needs its path, and destroyed only after
    // the destructor's body has put the variables back.
    tvtest::TempDir m_dir;
    std::optional<std::string> m_home, m_config;
};

// Builds a new list on each call, so tests share no calendars. The day off on 25 December gives
// the first calendar an exception to carry through the file.
CalendarList ThreeCalendars()
{
    CalendarList list;
    list.push_back(std::make_unique<CCalendar>("Standard", 1, CALPATTERN_STANDARD));
    list.push_back(std::make_unique<CCalendar>("Night Shift", 2, CALPATTERN_NIGHT_SHIFT));
    list.push_back(std::make_unique<CCalendar>("24 Hours", 3, CALPATTERN_24_HOURS));
    list[0]->SetDayHours({}, 2024, 12, 25);
    return list;
}

} // namespace

// The end of the day, minute 1440, has no clock text of its own and is written as 00:00, like
// minute 0. The reader must take equal start and finish as the full 24 hours, not as an empty
// period.
TEST(CalendarXml, AllDayHoursWriteMidnightTwiceAndReadBackAsWholeDay)
{
    const CCalendar allDay("24 Hours", 3, CALPATTERN_24_HOURS);
    const std::string text = WriteCalendar(allDay);
    EXPECT_NE(text.find("<normalhours s1=\"00:00\" f1=\"00:00\"/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<calendar name=\"24 Hours\" uid=\"3\" baseuid=\"-1\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<dow day=\"sun\" working=\"yes\"/>"), std::string::npos) << text;
    CCalendar read;
    ASSERT_TRUE(ReadCalendar(text, read));
    EXPECT_EQ(read.GetNormalHours(), (PeriodList{0, 1440}));
    EXPECT_EQ(read.GetName(), "24 Hours");
    EXPECT_EQ(read.GetUID(), 3);
}

TEST(CalendarXml, CalendarWithExceptionsAndRulesReadsBackTheSame)
{
    CCalendar cal("Night Shift", 4, CALPATTERN_NIGHT_SHIFT);
    cal.SetBaseUID(2);
    cal.SetDayHours({}, 2024, 1, 2);
    cal.SetDayHours({540, 600, 660, 720}, 2024, 1, 3);
    // The last Friday of each month, six times, from 10:00 (minute 600) to 15:00 (minute 900).
    // Weekday 5 is written as "fri" and position 4 as "last".
    cal.AddRule("Monthly stocktake", RULE_MONTHLY_POSITION, At(2024, 1, 1), At(2024, 1, 1), {600, 900}, 6,
                RULE_END_COUNT, 1, 5, 1, 1, 4, 0);
    // Both dates are last Fridays that the rule would produce. March is added before February on
    // purpose for the order check at the end.
    cal.AddSkipDate(0, 2024, 3, 29);
    cal.AddSkipDate(0, 2024, 2, 23);
    // Mask 0x22 has bits 1 and 5 set, Monday and Friday; the empty period list goes with the
    // second rule to cover one without hours.
    cal.AddRule("", RULE_WEEKLY, At(2024, 5, 1), At(2024, 6, 30), {}, 0, RULE_END_DATE, 2, 1, 1, 1, 0, 0x22);
    cal.ExpandRules();
    // Without dates from both rules, the comparisons after reading could succeed on empty lists.
    ASSERT_FALSE(DatesOfRule(cal, 0).empty());
    ASSERT_FALSE(DatesOfRule(cal, 1).empty());

    const std::string text = WriteCalendar(cal);
    EXPECT_NE(text.find("<skip date=\"2024-03-29\"/>"), std::string::npos) << text;
    EXPECT_NE(text.find("type=\"monthpos\" start=\"2024-01-01\" finish=\"2024-01-01\" freq=\"1\" occurs=\"6\" "
                        "ends=\"count\" dow=\"fri\" dom=\"1\" moy=\"1\" pos=\"last\" daymask=\"0\" s1=\"10:00\" "
                        "f1=\"15:00\">"),
              std::string::npos)
        << text;
    CCalendar read;
    ASSERT_TRUE(ReadCalendar(text, read));
    ExpectSameCalendars(cal, read);
    EXPECT_EQ(DatesOfRule(read, 0), DatesOfRule(cal, 0));
    // The skips come back in the order they were added, not sorted by date.
    EXPECT_EQ(read.RuleAt(0)->m_skipDates, (std::vector<std::uint32_t>{PackSkipDate(2024, 3, 29),
                                                                       PackSkipDate(2024, 2, 23)}));
}

// A working day with the normal hours has no periods of its own; written without periods it
// read back as a day off.
TEST(CalendarXml, WorkingDayWithNormalHoursSurvivesSaveAndReload)
{
    CCalendar cal;
    cal.SetDayWorking(2024, 1, 6, 1);   // a Saturday at work
    cal.AddRule("", RULE_DAILY, At(2024, 1, 1), At(2024, 1, 1), {}, 1, RULE_END_NEVER, 1, 1, 1, 1, 0, 0);
    // The working flag is true while the period list is empty, the combination under test. 13 and
    // 14 January 2024 are a weekend, so normal hours there can come only from the rule.
    cal.ModifyRule(0, At(2024, 1, 13), At(2024, 1, 14), {}, true, RULE_DAILY, 1, RULE_END_DATE, 1, 1, 1, 1, 0, 0);
    cal.ExpandRules();
    ASSERT_EQ(cal.GetDayPeriods(2024, 1, 13), cal.GetNormalHours());

    CCalendar read;
    ASSERT_TRUE(ReadCalendar(WriteCalendar(cal), read));
    EXPECT_EQ(read.GetDayPeriods(2024, 1, 6), cal.GetNormalHours());
    CalendarExceptionRule rule;
    bool working = false;
    EXPECT_EQ(read.GetRule(0, rule, working), cal.GetNormalHours());
    EXPECT_TRUE(working);
    // Expanding again shows that the rule itself, as read, still yields working days.
    read.ExpandRules();
    EXPECT_EQ(read.GetDayPeriods(2024, 1, 14), cal.GetNormalHours());
}

// Each case puts its body inside a calendar element, reads it and runs its own check on the
// result.
TEST(CalendarXml, ReaderDefaultsAndElementsItSkips)
{
    struct Case { const char* name; const char* body; std::function<void(const CCalendar&)> check; };
    const Case kCases[] = {
        {"no uid reads as 1", "", [](const CCalendar& c) { EXPECT_EQ(c.GetUID(), 1); }},
        {"a rule without type is daily", "<exceptrule start=\"2024-01-01\"/>",
         [](const CCalendar& c) {
             ASSERT_EQ(c.GetRuleCount(), 1);
             EXPECT_EQ(c.RuleAt(0)->m_type, RULE_DAILY);
             EXPECT_TRUE(c.RuleAt(0)->m_nonWorking);
             // With no finish given, the finish takes the start's day, here the 1st.
             EXPECT_EQ(c.RuleAt(0)->m_finishDay, 1);
         }},
        {"a rule without start is skipped, and so is its skip", "<exceptrule type=\"weekly\"><skip date=\"2024-01-02\"/></exceptrule>",
         [](const CCalendar& c) { EXPECT_EQ(c.GetRuleCount(), 0); }},
        {"weekday words in any case", "<dow day=\"SAT\" working=\"yes\" s1=\"09:00\" f1=\"13:00\"/>",
         [](const CCalendar& c) {
             // 62 is Monday to Friday (2+4+8+16+32) and 64 adds Saturday.
             EXPECT_EQ(c.GetWeekdayMask(), 62 | 64);
             EXPECT_EQ(c.GetWeekdayHours(6), (PeriodList{540, 780}));
         }},
        {"a weekday without a known day is ignored", "<dow day=\"xyz\" working=\"yes\"/><dow working=\"no\"/>",
         [](const CCalendar& c) { EXPECT_EQ(c.GetWeekdayMask(), 62); }},
        {"missing working keeps the mask bit", "<dow day=\"mon\" s1=\"07:00\" f1=\"11:00\"/>",
         [](const CCalendar& c) {
             EXPECT_EQ(c.GetWeekdayMask(), 62);
             EXPECT_EQ(c.GetWeekdayHours(1), (PeriodList{420, 660}));
         }},
        {"unreadable periods leave the normal hours", "<normalhours s1=\"09:00\" f1=\"late\"/>",
         [](const CCalendar& c) { EXPECT_EQ(c.GetNormalHours(), (PeriodList{480, 720, 780, 1020})); }},
        {"an exception without date is skipped", "<except s1=\"09:00\" f1=\"10:00\"/>",
         [](const CCalendar& c) { EXPECT_EQ(c.GetExceptionCount(), 0); }},
        {"an exception with periods works, one without does not",
         "<except date=\"2024-01-03\" rule=\"2\"/><except date=\"2024-01-06\" s1=\"9:00\" f1=\"1:00 PM\"/>",
         [](const CCalendar& c) {
             EXPECT_TRUE(c.GetDayPeriods(2024, 1, 3).empty());
             // The rule index is kept as written, although this calendar has no rules at all.
             EXPECT_EQ(c.GetExceptions()[0].m_ruleIndex, 2);
             EXPECT_EQ(c.GetDayPeriods(2024, 1, 6), (PeriodList{540, 780}));
         }},
        {"a skip before any rule is ignored", "<skip date=\"2024-01-02\"/><unknown a=\"1\"/>",
         [](const CCalendar& c) { EXPECT_EQ(c.GetRuleCount(), 0); }},
        {"rule keywords and numbers",
         "<exceptrule type=\"yearpos\" start=\"2024-01-01\" finish=\"2030-01-01\" ends=\"date\" dow=\"thu\" "
         "pos=\"fourth\" moy=\"11\" freq=\"2\" occurs=\"4\" dom=\"9\" daymask=\"65599\"/>",
         [](const CCalendar& c) {
             ASSERT_EQ(c.GetRuleCount(), 1);
             const CalendarExceptionRule& r = *c.RuleAt(0);
             // In order: "yearpos" is 3, "date" is 2, "thu" is 4, "fourth" is 3 because positions
             // count from 0, and the month is 11.
             EXPECT_EQ(std::tie(r.m_type, r.m_endMode, r.m_weekday, r.m_position, r.m_monthOfYear),
                       std::make_tuple(3, 2, 4, 3, 11));
             EXPECT_EQ(std::tie(r.m_frequency, r.m_occurrences, r.m_dayOfMonth, r.m_finishYear),
                       std::make_tuple(2, 4, 9, 2030));
             // 65599 is 65536 + 63, so dropping the bits above the sixteenth leaves 63.
             EXPECT_EQ(r.m_weekdayMask, 63);   // kept in 16 bits
         }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The uid of 9 matters to the first case: a result of 1 cannot be left over from before.
        CCalendar cal("Night Shift", 9, CALPATTERN_NIGHT_SHIFT);   // reading starts from a reset
        ASSERT_TRUE(ReadCalendar(std::string("<calendar name=\"X\">") + c.body + "</calendar>", cal));
        EXPECT_EQ(cal.GetName(), "X");
        c.check(cal);
    }
}

TEST(CalendarLibraryFile, SavesAndLoadsTheLibrary)
{
    UserFolders folders;
    const CalendarList saved = ThreeCalendars();
    ASSERT_TRUE(SaveCalendarLibrary(tvplatform::SilentUiServices(), saved));
    const std::string bytes = tvtest::ReadFile(folders.Product() / "Calendars.qcf");
    // rfind with position 0 can match only at the very start, so this tests the prefix.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n", 0), 0u);
    EXPECT_NE(bytes.find("<calendars>"), std::string::npos);
    // 13 is the length of the closing tag with its line break.
    EXPECT_EQ(bytes.substr(bytes.size() - 13), "</calendars>\n");

    CalendarList library;
    // Loading appends to the list, so this entry stays first and saved calendar i is found at i +
    // 1.
    library.push_back(std::make_unique<CCalendar>("Already there", 7, CALPATTERN_STANDARD));
    ASSERT_TRUE(LoadCalendarLibrary(library));
    ASSERT_EQ(library.size(), 4u);
    EXPECT_EQ(library[0]->GetName(), "Already there");
    for (std::size_t i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(saved[i]->GetName());
        ExpectSameCalendars(*saved[i], *library[i + 1]);
    }

    // A missing library is no error: nothing is added and nothing is logged.
    std::filesystem::remove(folders.Product() / "Calendars.qcf");
    // Created only now, so that it holds nothing but what the failed load writes.
    caltest::LogCapture log;
    EXPECT_FALSE(LoadCalendarLibrary(library));
    EXPECT_EQ(library.size(), 4u);
    EXPECT_EQ(log.Text(), "");
}

// A library file that broke off half way used to leave the calendars read before the break
// in the library, and the built-in calendars made in their place were then saved over it.
TEST(CalendarLibraryFile, UnreadableLibraryLeavesLibraryAndFileAlone)
{
    UserFolders folders;
    const auto path = folders.Product() / "Calendars.qcf";
    // Builds a well-formed library in memory, wrapping the calendars in the same root element, to
    // have something to cut short.
    const std::string good = [] {
        std::string bytes;
        CXMLOutputStream out(bytes);
        out.WriteDeclaration();
        out.BeginElement("calendars");
        out.CloseStartTag();
        for (const auto& c : ThreeCalendars())
            c->WriteXML(out);
        out.EndElement("calendars");
        return bytes;
    }();
    // Two thirds of the good text ends before the closing root tag, after some calendar content
    // has already gone by.
    const struct { const char* name; std::string bytes; } kFiles[] = {
        {"truncated", good.substr(0, good.size() * 2 / 3)},
        {"malformed", "<calendars><calendar name=\"A\"></calendars>"},
        {"not XML", "Standard;08:00-17:00\n"},
    };
    for (const auto& f : kFiles) {
        SCOPED_TRACE(f.name);
        tvtest::WriteFile(path, f.bytes);
        CalendarList library;
        library.push_back(std::make_unique<CCalendar>("Standard", 1, CALPATTERN_STANDARD));
        caltest::LogCapture log;
        EXPECT_FALSE(LoadCalendarLibrary(library));
        EXPECT_EQ(library.size(), 1u);
        EXPECT_NE(log.Text().find("ERROR: Cannot read the calendar file"), std::string::npos) << log.Text();

        // Saving checks the existing file first and refuses to replace one it cannot read, so the
        // bytes must be unchanged.
        EXPECT_FALSE(SaveCalendarLibrary(tvplatform::SilentUiServices(), library));
        EXPECT_EQ(tvtest::ReadFile(path), f.bytes);
        EXPECT_NE(log.Text().find("cannot be read and is left as it is"), std::string::npos);
    }
}

TEST(CalendarLibraryFile, WriteFailsWithoutTouchingAnything)
{
    tvtest::TempDir dir;
    tvplatform::IUiServices& ui = tvplatform::SilentUiServices();
    // The parent folder does not exist, and the write must not create it.
    EXPECT_FALSE(WriteCalendarLibraryFile(ui, (dir / "missing" / "Calendars.qcf").string(), ThreeCalendars()));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    // A folder in the target's place is refused.
    std::filesystem::create_directories(dir / "Calendars.qcf");
    EXPECT_FALSE(WriteCalendarLibraryFile(ui, (dir / "Calendars.qcf").string(), ThreeCalendars()));
    ASSERT_TRUE(WriteCalendarLibraryFile(ui, (dir / "lib.qcf").string(), ThreeCalendars()));
    CDefaultCalendarSet set;
    ASSERT_TRUE(ReadCalendarLibraryFile((dir / "lib.qcf").string(), set));
    ASSERT_EQ(set.Calendars().size(), 3u);
    EXPECT_EQ(set.Calendars()[2]->GetName(), "24 Hours");
    // The two entries are the folder Calendars.qcf and the file lib.qcf; the empty braces become
    // the end iterator.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);   // no temporary left
}

TEST(CalendarLibraryFile, DefaultCalendarFile)
{
    UserFolders folders;
    const auto path = folders.Product() / "Calendar.qcf";
    CCalendar own("Office", 5, CALPATTERN_STANDARD);
    own.SetWeekdayHours(5, {480, 720});
    // This file has a single calendar as its root, unlike the library with its enclosing list.
    tvtest::WriteFile(path, WriteCalendar(own));
    EXPECT_EQ(DefaultCalendarPath(), path.string());

    CCalendar cal;
    ASSERT_TRUE(LoadDefaultCalendar(cal));
    EXPECT_EQ(cal.GetName(), "Office");
    EXPECT_EQ(cal.GetWeekdayHours(5), (PeriodList{480, 720}));

    // A broken file leaves the standard calendar, with the cause in the log.
    tvtest::WriteFile(path, "<calendar name=\"Broken\"><dow day=\"fri\" working=\"no\"/>");
    caltest::LogCapture log;
    EXPECT_FALSE(LoadDefaultCalendar(cal));
    EXPECT_EQ(cal.GetName(), "Standard");
    // The broken text turns Friday off before it ends; 62 still contains Friday's 32, so nothing
    // of it remains.
    EXPECT_EQ(cal.GetWeekdayMask(), 62);
    EXPECT_NE(log.Text().find("Cannot read the calendar file"), std::string::npos);

    // Without a file of the user's the shipped one is looked for.
    std::filesystem::remove(path);
    // Only the file name is checked, since the folder depends on where the program is installed.
    EXPECT_NE(DefaultCalendarPath(), path.string());
    EXPECT_EQ(std::filesystem::path(DefaultCalendarPath()).filename(), "Calendar.qcf");
}
