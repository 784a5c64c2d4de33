#include "PlanDocumentFixture.h"

#include "support/TestSupport.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

// Two links from the same task to the same task: every reader keeps the first and logs the
// later ones, so that a plan saved and reopened in any format has the same links.

namespace {

// Predecessor, successor and type (each format writes a lag of nothing in its own unit).
using SLink = std::tuple<TaskKey, TaskKey, int>;

std::vector<SLink> SortedLinks(const CProjectRecords& records)
{
    std::vector<SLink> links;
    for (const DependencyLink& link : records.Links())
        links.emplace_back(link.m_predecessor, link.m_successor, link.m_type);
    std::sort(links.begin(), links.end());
    return links;
}

struct SFormat {
    const char* name;
    const char* file;
    bool (*save)(CProjectDocument&, const std::string&);
};

const SFormat kFormats[] = {
    {"native", "plan.tvs", [](CProjectDocument& d, const std::string& p) { return d.WriteProjectFile(p, false, false); }},
    {"exchange XML", "plan.xml", [](CProjectDocument& d, const std::string& p) { return d.SaveAsMSProjectXml(p); }},
    {"MPX", "plan.mpx", [](CProjectDocument& d, const std::string& p) { return d.ExportMpxFile(p, 4, 0, 0); }},
};

} // namespace

class DuplicateLinksTest : public DocumentTest
{
protected:
    DuplicateLinksTest() { m_ui.openState = {}; }

    // Tasks 1 to 4 of one day; 1->2 twice (FS, then SS+1d), 3->4 twice alike (FF), 2->3 once.
    std::unique_ptr<CProjectDocument> MakeDocumentWithDuplicates()
    {
        auto document = MakePlanDocument(Services());
        CProjectRecords& records = document->GetRecords();
        for (int n = 2; n <= 4; ++n) {
            const int index = records.CreateTaskData(n, static_cast<TaskKey>(n), 1, -1);
            records.GetTaskDataAt(index)->SetText(FID_NAME, "T" + std::to_string(n));
            records.GetTaskDataAt(index)->SetDuration(FID_DURATION, MakePackedDuration(480, DU_DAYS));
        }
        records.TaskList().SetNextUniqueId(5);
        records.AddLink(1, 2, LT_FINISH_START, MakePackedDuration(0, DU_DAYS));
        records.AddLink(1, 2, LT_START_START, MakePackedDuration(480, DU_DAYS));
        records.AddLink(3, 4, LT_FINISH_FINISH, MakePackedDuration(0, DU_DAYS));
        records.AddLink(3, 4, LT_FINISH_FINISH, MakePackedDuration(0, DU_DAYS));
        records.AddLink(2, 3, LT_FINISH_START, MakePackedDuration(0, DU_DAYS));
        records.RecomputeSummaryFlags();
        records.CalculateSchedule(0);
        return document;
    }
    std::string Path(const char* name) const { return (m_dir / name).string(); }
};

// Before, a generated plan of 150,000 links reopened with 149,703 links from the native file,
// 150,000 from the exchange XML and 149,805 from MPX.
TEST_F(DuplicateLinksTest, EveryReaderKeepsTheFirstLinkOfAPair)
{
    const std::vector<SLink> expected = {{1, 2, LT_FINISH_START}, {2, 3, LT_FINISH_START}, {3, 4, LT_FINISH_FINISH}};
    for (const SFormat& written : kFormats) {
        SCOPED_TRACE(std::string("written as ") + written.name);
        auto source = MakeDocumentWithDuplicates();
        const std::string path = Path(written.file);
        ASSERT_TRUE(written.save(*source, path));
        source->OnCloseDocument();

        tvtest::LogCapture log;
        CProjectDocument opened(Services());
        ASSERT_TRUE(opened.OnOpenDocument(path)) << log.Text();
        EXPECT_EQ(SortedLinks(opened.GetRecords()), expected);
        for (const char* pair : {"from task 1 to task 2", "from task 3 to task 4"})
            EXPECT_NE(log.Text().find(std::string("The link ") + pair + " (Unique IDs) repeats an earlier one"),
                      std::string::npos)
                << log.Text();
        EXPECT_EQ(log.Text().find("from task 2 to task 3"), std::string::npos) << log.Text();

        // Saved again in every format, the plan reopens with the same links and no word.
        for (const SFormat& again : kFormats) {
            SCOPED_TRACE(std::string("saved again as ") + again.name);
            const std::string second = Path((std::string("again-") + again.file).c_str());
            ASSERT_TRUE(again.save(opened, second));
            tvtest::LogCapture quiet;
            CProjectDocument reopened(Services());
            ASSERT_TRUE(reopened.OnOpenDocument(second));
            EXPECT_EQ(SortedLinks(reopened.GetRecords()), expected);
            EXPECT_EQ(quiet.Text().find("repeats an earlier one"), std::string::npos) << quiet.Text();
            reopened.OnCloseDocument();
        }
        opened.OnCloseDocument();
    }
}

// The document's own edits never make a second link of a pair: a typed text that names a
// predecessor twice is refused, a typed link that exists already changes nothing.
TEST_F(DuplicateLinksTest, EditsMakeNoSecondLinkOfAPair)
{
    auto document = MakeDocumentWithDuplicates();
    CProjectRecords& records = document->GetRecords();
    records.DeleteAllLinks();
    records.AddLink(1, 2, LT_FINISH_START, MakePackedDuration(0, DU_DAYS));
    const int task2 = records.FindTaskIndexByUid(2);
    EXPECT_EQ(records.SetLinkFieldFromText(task2, FID_PREDECESSORS, "1, 1SS", true), FTR_REFUSED);
    EXPECT_EQ(records.SetLinkFieldFromText(task2, FID_PREDECESSORS, "1", true), FTR_UNCHANGED);
    EXPECT_EQ(records.Links().Count(), 1);
    document->OnCloseDocument();
}
