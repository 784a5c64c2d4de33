// Plans the corpus holds in both formats (../shared/corpus from the project's root): the MPX
// file, imported and scheduled, gives every task the dates Microsoft Project stored in the same
// plan's Microsoft Project XML file; so does that XML file written as MPX by the program and
// opened again. Skipped, saying so, when the folder is absent.
#include "ImportFixture.h"
#include "ExchangedRecords.h"
#include "StoredPlan.h"

#include "calendars/Calendar.h"
#include "exchange/MPXExport.h"
#include "fielddefs/FieldSet.h"
#include "records/TaskData.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

namespace fs = std::filesystem;

using exchangetest::DateText;

class MPXPlanPair : public ImportTest
{
protected:
    void SetUp() override
    {
        m_corpus = tvtest::CorpusDir();
        if (m_corpus.empty() || !fs::is_directory(m_corpus / "mpx") || !fs::is_directory(m_corpus / "mspdi"))
            GTEST_SKIP() << "../shared/corpus is absent: the plans held in both formats are not compared";
    }

    std::unique_ptr<CProjectRecords> Imported(const std::string& path)
    {
        auto records = std::make_unique<CProjectRecords>(Services());
        records->InitNewProject();
        EXPECT_TRUE(Import(*records, path)) << path;
        return records;
    }

    // The tasks of `mpx` against what Microsoft Project stored in the XML file: count, names and
    // outline levels of all, the start and finish (the same moment of working time on the plan's
    // calendar) of every task whose dates Microsoft Project computed as the program does.
    void ExpectStoredDates(const CProjectRecords& mpx, const fs::path& xmlFile)
    {
        storedplan::SStoredPlan stored;
        ASSERT_TRUE(storedplan::ReadStoredPlan(xmlFile, stored));
        const std::unique_ptr<CProjectRecords> xml = Imported(xmlFile.string());
        const std::vector<const storedplan::SStoredTask*> kept = stored.KeptTasks();
        ASSERT_EQ(mpx.TaskList().GetTaskCount(), xml->TaskList().GetTaskCount());
        ASSERT_EQ(static_cast<std::size_t>(xml->TaskList().GetTaskCount()), kept.size());
        const std::set<int> qualifying = storedplan::QualifyingTasks(stored);
        const CCalendar* calendar = xml->GetProjectCalendar();
        ASSERT_NE(calendar, nullptr);
        auto same = [calendar](const DateValue& a, const DateValue& b) {
            if (!a.IsValid() || !b.IsValid())
                return false;
            const DateValue& from = a.m_dt < b.m_dt ? a : b;
            const DateValue& to = a.m_dt < b.m_dt ? b : a;
            return DurationAmount(calendar->WorkingMinutesBetween(from, to, 0)) == 0;
        };
        int compared = 0;
        for (int i = 0; i < mpx.TaskList().GetTaskCount(); ++i) {
            const CTaskData* got = mpx.GetTaskDataAt(i);
            const CTaskData* want = xml->GetTaskDataAt(i);
            SCOPED_TRACE("task " + std::to_string(i) + " " + want->GetText(FID_NAME));
            if (i > 0) { // the project summary task is named after its file
                EXPECT_EQ(got->GetText(FID_NAME), want->GetText(FID_NAME));
            }
            EXPECT_EQ(mpx.GetTaskLevelAt(i), xml->GetTaskLevelAt(i));
            if (qualifying.count(kept[static_cast<std::size_t>(i)]->uid) == 0)
                continue;
            ++compared;
            for (int field : {FID_START, FID_FINISH}) {
                const DateValue here = got->GetDate(field);
                const DateValue there = want->GetDate(field);
                EXPECT_TRUE(same(here, there)) << (field == FID_START ? "start" : "finish") << ": Microsoft Project "
                                               << DateText(there) << ", here " << DateText(here);
            }
        }
        EXPECT_GT(compared, 0);
    }

    fs::path m_corpus;
};

const struct {
    const char* mpx;
    const char* xml;
} kPairs[] = {
    {"sample.mpx", "sample.xml"},
    {"sample.de.mpx", "sample.xml"},
    {"mpxpriority.mpx", "mspdipriority.xml"},
    {"task-finishes-project98.mpx", "task-finishes-project2007-mspdi.xml"},
    {"task-starts-project98.mpx", "task-starts-project2007-mspdi.xml"},
};

// Before, "Related Task 6b" (start-to-finish successor of 6a, start no earlier than the day
// before the project start) was scheduled on that day, before the project and before 6a, and
// the German file's task dates were not read at all.
TEST_F(MPXPlanPair, TheMPXFileGivesTheDatesStoredInTheSamePlansXml)
{
    for (const auto& pair : kPairs) {
        SCOPED_TRACE(pair.mpx);
        const std::unique_ptr<CProjectRecords> mpx = Imported((m_corpus / "mpx" / pair.mpx).string());
        ExpectStoredDates(*mpx, m_corpus / "mspdi" / pair.xml);
    }
}

TEST_F(MPXPlanPair, TheXmlFileWrittenAsMPXGivesItsStoredDates)
{
    for (const auto& pair : kPairs) {
        SCOPED_TRACE(pair.xml);
        const fs::path xmlFile = m_corpus / "mspdi" / pair.xml;
        const std::unique_ptr<CProjectRecords> xml = Imported(xmlFile.string());
        std::ostringstream out;
        CFieldSet fields;
        ASSERT_TRUE(ExportMPX(*xml, out, fields, 4, 9, false));
        const std::string written = WriteSource("written.mpx", out.str());
        const std::unique_ptr<CProjectRecords> mpx = Imported(written);
        ExpectStoredDates(*mpx, xmlFile);
    }
}

} // namespace
