// Every corpus file (../shared/corpus from the project's root) opened, scheduled, written in each
// format the program saves a plan in (MPX, Microsoft Project XML and the native project element)
// and read back: the plan comes back with its task names, outline levels, durations with their
// units and estimate marks, dates, links with type and lag, constraints, calendars, resources
// with their groups and calendars, assignments and deadlines. MPX has no place for deadlines
// and task calendars: those are left out of its comparison. Skipped, saying so, when the corpus
// is absent.
#include "ImportFixture.h"
#include "ExchangedRecords.h"
#include "records/ProjRoot.h"

#include "calendars/Calendar.h"
#include "exchange/MPXExport.h"
#include "exchange/MSProjectXmlExport.h"
#include "fielddefs/FieldSet.h"
#include "records/ProjReader.h"
#include "records/ProjWriter.h"
#include "records/TaskData.h"
#include "support/TestSupport.h"
#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>

namespace {

namespace fs = std::filesystem;

enum class Format { MPX, MSProjectXml, Native };

const char* FormatName(Format format)
{
    switch (format) {
    case Format::MPX: return "MPX";
    case Format::MSProjectXml: return "Microsoft Project XML";
    default: return "native";
    }
}

using exchangetest::DateText;

// A duration or lag as amount, unit and estimate mark; the unit of a zero amount is not
// compared (MPX and the native format write "0" without one, and it reads in the default unit).
std::string DurationText(PackedDuration duration)
{
    const std::string unit = DurationAmount(duration) == 0 ? std::string() : " unit " + std::to_string(DurationUnitOf(duration));
    return std::to_string(DurationAmount(duration)) + " min" + unit + (DurationIsEstimated(duration) ? " estimated" : "");
}

class ExchangeRoundTripCorpus : public ImportTest
{
protected:
    void SetUp() override
    {
        m_corpus = tvtest::CorpusDir();
        if (m_corpus.empty())
            GTEST_SKIP() << "../shared/corpus is absent: the corpus files are not written and read back";
    }

    std::unique_ptr<CProjectRecords> Open(const std::string& path)
    {
        auto records = std::make_unique<CProjectRecords>(Services());
        records->InitNewProject();
        EXPECT_TRUE(Import(*records, path)) << path;
        return records;
    }

    std::unique_ptr<CProjectRecords> WrittenAndRead(CProjectRecords& records, Format format)
    {
        if (format == Format::Native) {
            std::string text;
            {
                CXMLOutputStream stream(text);
                WriteProjElement(records, stream, false);
            }
            auto read = std::make_unique<CProjectRecords>(Services());
            CProjReader reader(*read);
            SProjRoot root(reader);
            CXMLInputStream input;
            EXPECT_TRUE(input.ParseBuffer("<project version=\"5\">" + text + "</project>", root));
            return read;
        }
        std::string text;
        if (format == Format::MPX) {
            std::ostringstream out;
            CFieldSet fields;
            EXPECT_TRUE(ExportMPX(records, out, fields, 4, 9, false));
            text = out.str();
        } else {
            text = MSProjectXmlText(records);
        }
        return Open(WriteSource(format == Format::MPX ? "written.mpx" : "written.xml", text));
    }

    static std::map<TaskKey, int> IndexOfKeys(const CProjectRecords& records)
    {
        std::map<TaskKey, int> index;
        for (int i = 0; i < records.TaskList().GetTaskCount(); ++i)
            index[records.GetTaskUidAt(i)] = i;
        return index;
    }

    // Links as (predecessor row, successor row, type, lag), in a stable order.
    static std::vector<std::tuple<int, int, int, std::string>> Links(const CProjectRecords& records)
    {
        const std::map<TaskKey, int> index = IndexOfKeys(records);
        std::vector<std::tuple<int, int, int, std::string>> links;
        for (int i = 0; i < records.Links().Count(); ++i) {
            TaskKey p = 0, s = 0;
            int type = 0;
            PackedDuration lag = 0;
            records.GetLink(i, p, s, type, lag);
            const auto from = index.find(p), to = index.find(s);
            links.emplace_back(from == index.end() ? -1 : from->second, to == index.end() ? -1 : to->second, type,
                               DurationText(lag));
        }
        std::sort(links.begin(), links.end());
        return links;
    }

    static bool IsDerived(const CProjectRecords& records, int uid)
    {
        const int index = records.FindCalendarIndexByUid(uid);
        return index >= 0 && records.FindCalendarIndexByUid(records.Calendars().List()[static_cast<std::size_t>(index)]->GetBaseUID()) >= 0;
    }
    static bool IsResourceCalendar(const CProjectRecords& records, int uid)
    {
        for (int i = 0; i < records.Resources().GetCount(); ++i)
            if (records.Resources().GetResourceCalendar(records.Resources().GetUID(i)) == uid)
                return true;
        return false;
    }

    static std::string CalendarNameOf(const CProjectRecords& records, int uid)
    {
        const int index = records.FindCalendarIndexByUid(uid);
        return index >= 0 ? records.Calendars().List()[static_cast<std::size_t>(index)]->GetName() : std::string("(none)");
    }

    void ExpectSamePlan(const CProjectRecords& a, const CProjectRecords& b, Format format)
    {
        const bool mpx = format == Format::MPX;
        ASSERT_EQ(a.TaskList().GetTaskCount(), b.TaskList().GetTaskCount());
        for (int i = 0; i < a.TaskList().GetTaskCount(); ++i) {
            const CTaskData* x = a.GetTaskDataAt(i);
            const CTaskData* y = b.GetTaskDataAt(i);
            SCOPED_TRACE("task " + std::to_string(i) + " " + x->GetText(FID_NAME));
            if (i > 0) { // the project summary task takes the written file's name
                EXPECT_EQ(x->GetText(FID_NAME), y->GetText(FID_NAME));
            }
            EXPECT_EQ(a.GetTaskLevelAt(i), b.GetTaskLevelAt(i));
            EXPECT_EQ(DurationText(x->GetDuration(FID_DURATION)), DurationText(y->GetDuration(FID_DURATION)));
            EXPECT_EQ(DateText(x->GetDate(FID_START)), DateText(y->GetDate(FID_START)));
            EXPECT_EQ(DateText(x->GetDate(FID_FINISH)), DateText(y->GetDate(FID_FINISH)));
            EXPECT_EQ(x->GetEnum(FID_CONSTRAINT_TYPE), y->GetEnum(FID_CONSTRAINT_TYPE));
            if (x->GetEnum(FID_CONSTRAINT_TYPE) >= 2) {
                EXPECT_EQ(DateText(x->GetDate(FID_CONSTRAINT_DATE)), DateText(y->GetDate(FID_CONSTRAINT_DATE)));
            }
            EXPECT_EQ(a.GetTaskAssignments(i), b.GetTaskAssignments(i));
            if (!mpx) {
                EXPECT_EQ(DateText(x->GetDate(FID_DEADLINE)), DateText(y->GetDate(FID_DEADLINE)));
                EXPECT_EQ(x->GetText(FID_CALENDAR), y->GetText(FID_CALENDAR));
            }
        }
        EXPECT_EQ(Links(a), Links(b));

        const CProjectResourceSet& x = a.Resources();
        const CProjectResourceSet& y = b.Resources();
        ASSERT_EQ(x.GetCount(), y.GetCount());
        for (int i = 0; i < x.GetCount(); ++i) {
            SCOPED_TRACE("resource " + x.GetName(i));
            EXPECT_EQ(x.GetUID(i), y.GetUID(i));
            EXPECT_EQ(x.GetID(i), y.GetID(i));
            EXPECT_EQ(x.GetName(i), y.GetName(i));
            EXPECT_EQ(x.GetInitials(i), y.GetInitials(i));
            EXPECT_EQ(x.GetGroup(i), y.GetGroup(i));
            // MPX holds only a resource's own calendar derived from a base (records 55 to 57).
            const int calendar = x.GetResourceCalendar(x.GetUID(i));
            if (!mpx || IsDerived(a, calendar)) {
                EXPECT_EQ(CalendarNameOf(a, calendar), CalendarNameOf(b, y.GetResourceCalendar(y.GetUID(i))));
            }
        }

        // Calendars by name: the base calendar's name, then the working periods of every day
        // of the plan's years.
        EXPECT_EQ(CalendarNameOf(a, a.Calendars().GetProjectCalendarUid()), CalendarNameOf(b, b.Calendars().GetProjectCalendarUid()));
        std::map<std::string, const CCalendar*> theirs;
        for (const auto& calendar : b.Calendars().List())
            theirs.emplace(calendar->GetName(), calendar.get());
        ASSERT_EQ(a.Calendars().List().size(), b.Calendars().List().size());
        DateParts start;
        const int year = SplitDateValue(a.Status().GetProjectStart(), start) ? start.year : 2020;
        const std::int64_t first = DaysFromCivil(year - 1, 1, 1), last = DaysFromCivil(year + 2, 12, 31);
        for (const auto& calendar : a.Calendars().List()) {
            SCOPED_TRACE("calendar " + calendar->GetName());
            const auto found = theirs.find(calendar->GetName());
            if (found == theirs.end()) {
                ADD_FAILURE() << "not read back";
                continue;
            }
            // MPX keeps the base of a resource's calendar only: other calendars are base calendars.
            if (!mpx || IsResourceCalendar(a, calendar->GetUID())) {
                EXPECT_EQ(CalendarNameOf(a, calendar->GetBaseUID()), CalendarNameOf(b, found->second->GetBaseUID()));
            }
            int differences = 0;
            for (std::int64_t day = first; day <= last && differences < 3; ++day) {
                if (calendar->PeriodsOfDay(day) != found->second->PeriodsOfDay(day)) {
                    int y = 0, m = 0, d = 0;
                    CivilFromDays(day, y, m, d);
                    ADD_FAILURE() << "periods differ on " << y << "-" << m << "-" << d;
                    ++differences;
                }
            }
        }
    }

    std::vector<fs::path> CorpusFiles() const
    {
        std::vector<fs::path> files;
        for (const char* folder : {"mspdi", "mpx"}) {
            if (!fs::is_directory(m_corpus / folder))
                continue;
            for (const auto& entry : fs::directory_iterator(m_corpus / folder))
                if (entry.path().extension() == ".xml" || entry.path().extension() == ".mpx")
                    files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    fs::path m_corpus;
};

TEST_F(ExchangeRoundTripCorpus, EveryFileComesBackFromEveryFormat)
{
    for (const fs::path& file : CorpusFiles()) {
        SCOPED_TRACE(file.filename().string());
        const std::unique_ptr<CProjectRecords> plan = Open(file.string());
        plan->CalculateSchedule(0);
        for (Format format : {Format::MPX, Format::MSProjectXml, Format::Native}) {
            SCOPED_TRACE(FormatName(format));
            const std::unique_ptr<CProjectRecords> again = WrittenAndRead(*plan, format);
            again->CalculateSchedule(0);
            ExpectSamePlan(*plan, *again, format);
        }
    }
}

} // namespace
