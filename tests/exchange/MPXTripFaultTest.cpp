// Plans written as MPX by the program and opened again, through the import driver: each case a
// small plan that lost or changed something on that trip.
#include "ImportFixture.h"

#include "exchange/MPXExport.h"
#include "fielddefs/FieldSet.h"
#include "records/TaskData.h"

#include <memory>
#include <sstream>

namespace {

class MPXTripFault : public ImportTest
{
protected:
    std::unique_ptr<CProjectRecords> Open(const std::string& path)
    {
        auto records = std::make_unique<CProjectRecords>(Services());
        records->InitNewProject();
        EXPECT_TRUE(Import(*records, path)) << path;
        return records;
    }
    // The plan written as MPX (English, the default fields); the text in `text`.
    std::unique_ptr<CProjectRecords> ThroughMPX(CProjectRecords& records, std::string* text = nullptr)
    {
        std::ostringstream out;
        CFieldSet fields;
        EXPECT_TRUE(ExportMPX(records, out, fields, 4, 9, false));
        if (text)
            *text = out.str();
        return Open(WriteSource("written.mpx", out.str()));
    }
    static std::string Levels(const CProjectRecords& records)
    {
        std::string text;
        for (int i = 0; i < records.TaskList().GetTaskCount(); ++i)
            text += records.GetTaskDataAt(i)->GetText(FID_NAME) + "/" + std::to_string(records.GetTaskLevelAt(i)) +
                    "/" + std::to_string(records.GetTaskIdAt(i)) + " ";
        return text;
    }
};

// Before, a file declaring "," as its decimal separator in record 10 was written with "10.5d",
// which read back as 105 days.
TEST_F(MPXTripFault, DurationsFollowTheDecimalSeparatorTheFileDeclares)
{
    const std::string source = "MPX;Microsoft Project for Windows;4.0;ANSI\r\n"
                               "10;$;1;2;.;,\r\n"
                               "11;2;0;1;8,00;40,00;$10,00/h;$15,00/h;1;0\r\n"
                               "12;1;0;480;/;:;AM;PM;20;0\r\n"
                               "30;Plan;;;Standard;01/01/2003;;0;05/12/2003\r\n"
                               "61;1;2;3;40;90;98\r\n"
                               "70;Summary;1;1;;1;1\r\n"
                               "70;Half;1.1;2;10,5d;2;2\r\n"
                               "70;Long;1.2;2;1.234,25h;3;3\r\n";
    const std::unique_ptr<CProjectRecords> first = Open(WriteSource("comma.mpx", source));
    ASSERT_EQ(first->TaskList().GetTaskCount(), 4);
    EXPECT_EQ(first->GetTaskDataAt(2)->GetDuration(FID_DURATION), MakePackedDuration(10 * 480 + 240, DU_DAYS));
    EXPECT_EQ(first->GetTaskDataAt(3)->GetDuration(FID_DURATION), MakePackedDuration(1234 * 60 + 15, DU_HOURS));
    std::string text;
    const std::unique_ptr<CProjectRecords> again = ThroughMPX(*first, &text);
    EXPECT_NE(text.find("\"10,5d\""), std::string::npos) << text;
    ASSERT_EQ(again->TaskList().GetTaskCount(), 4);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(again->GetTaskDataAt(i)->GetDuration(FID_DURATION), first->GetTaskDataAt(i)->GetDuration(FID_DURATION))
            << i;
}

// Before, every duration was written without its estimate mark, months as days, elapsed months
// as elapsed days, and to two places of its unit (450 minutes in days as "0.94d", read back as
// 451 minutes).
TEST_F(MPXTripFault, DurationsKeepTheirUnitsEstimateMarksAndMinutes)
{
    const PackedDuration durations[] = {
        MakePackedDuration(450, DU_DAYS),         MakePackedDuration(960, DU_DAYS, true),
        MakePackedDuration(20 * 480, DU_MONTHS),  MakePackedDuration(30 * 1440, DU_ELAPSED_MONTHS),
        MakePackedDuration(3 * 1440, DU_ELAPSED_DAYS), MakePackedDuration(300, DU_ELAPSED_HOURS, true),
        MakePackedDuration(7, DU_MINUTES),        MakePackedDuration(2400 + 1, DU_WEEKS),
        MakePackedDuration(100, DU_HOURS),
    };
    CProjectRecords& records = MakeRecords();
    records.InitNewProject();
    int n = 0;
    for (const PackedDuration duration : durations) {
        ++n;
        const int index = records.CreateTaskData(n, static_cast<TaskKey>(n), 1, -1);
        records.GetTaskDataAt(index)->SetText(FID_NAME, "T" + std::to_string(n));
        records.GetTaskDataAt(index)->SetDuration(FID_DURATION, duration);
    }
    const std::unique_ptr<CProjectRecords> again = ThroughMPX(records);
    ASSERT_EQ(again->TaskList().GetTaskCount(), records.TaskList().GetTaskCount());
    for (int i = 1; i < records.TaskList().GetTaskCount(); ++i) {
        SCOPED_TRACE(records.TaskFieldTextByIndex(i, FID_DURATION, 1063));
        EXPECT_EQ(again->GetTaskDataAt(i)->GetDuration(FID_DURATION), records.GetTaskDataAt(i)->GetDuration(FID_DURATION));
    }
}

// A Microsoft Project XML plan as Microsoft Project writes one: its root task has UID 1 and
// outline level 0, its resources unique IDs above 0x3FFFFF, with groups.
std::string RootedPlanXml()
{
    auto task = [](int uid, int id, int level, const std::string& name, const std::string& more = {}) {
        return "<Task><UID>" + std::to_string(uid) + "</UID><ID>" + std::to_string(id) + "</ID><Name>" + name +
               "</Name><OutlineLevel>" + std::to_string(level) + "</OutlineLevel>" + more + "</Task>";
    };
    auto resource = [](long long uid, int id, const std::string& name, const std::string& group) {
        return "<Resource><UID>" + std::to_string(uid) + "</UID><ID>" + std::to_string(id) + "</ID><Name>" + name +
               "</Name><Initials>" + name.substr(0, 1) + "</Initials><Group>" + group + "</Group></Resource>";
    };
    auto assignment = [](int task, long long resource, const char* units) {
        return "<Assignment><TaskUID>" + std::to_string(task) + "</TaskUID><ResourceUID>" + std::to_string(resource) +
               "</ResourceUID><Units>" + units + "</Units></Assignment>";
    };
    const std::string day = "<Duration>PT8H0M0S</Duration><DurationFormat>7</DurationFormat>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
           "<Name>New Product.xml</Name><Title>New Product</Title><StartDate>2024-01-08T08:00:00</StartDate><Tasks>" +
           task(1, 0, 0, "New Product", "<Summary>1</Summary>") + task(2, 1, 1, "Design", "<Summary>1</Summary>") +
           task(3, 2, 2, "Sketch", day) +
           task(4, 3, 2, "Review", day +
                "<PredecessorLink><PredecessorUID>3</PredecessorUID><Type>1</Type></PredecessorLink>") +
           task(5, 4, 1, "Launch", day +
                "<PredecessorLink><PredecessorUID>4</PredecessorUID><Type>1</Type></PredecessorLink>") +
           "</Tasks><Resources>" + resource(1000101574, 1, "Engineer", "R&amp;D") +
           resource(1000101575, 2, "Designer", "Studio") + resource(5, 3, "Buyer", "Purchasing") +
           "</Resources><Assignments>" + assignment(3, 1000101574, "0.5") + assignment(3, 1000101575, "1") +
           assignment(5, 5, "1") + "</Assignments></Project>";
}

// Before, the root task of outline level 0 became a second task of ID 0 at level 1 beside the
// project summary task, and an MPX file written from the plan read back with a task less and
// its outline levels and links shifted.
TEST_F(MPXTripFault, RootTaskOfOutlineLevelZeroIsTheProjectSummaryTask)
{
    const std::unique_ptr<CProjectRecords> xml = Open(WriteSource("New Product.xml", RootedPlanXml()));
    EXPECT_EQ(Levels(*xml), "New Product/0/0 Design/1/1 Sketch/2/2 Review/2/3 Launch/1/4 ");
    EXPECT_EQ(xml->Links().Count(), 2);
    std::string text;
    const std::unique_ptr<CProjectRecords> mpx = ThroughMPX(*xml, &text);
    std::size_t summaries = 0;
    for (std::size_t at = text.find("\r\n70,0,"); at != std::string::npos; at = text.find("\r\n70,0,", at + 1))
        ++summaries;
    EXPECT_EQ(summaries, 1u) << text;
    EXPECT_EQ(Levels(*mpx), Levels(*xml));
    ASSERT_EQ(mpx->Links().Count(), 2);
    for (int i = 0; i < 2; ++i) {
        TaskKey p = 0, s = 0;
        int type = 0;
        PackedDuration lag = 0;
        mpx->GetLink(i, p, s, type, lag);
        EXPECT_EQ(mpx->FindTaskIndexByUid(p) + 1, mpx->FindTaskIndexByUid(s));
    }
}

// Before, the MPX reader dropped resources whose unique IDs lie above 0x3FFFFF and made new
// ones, without groups, from the tasks' resource names.
TEST_F(MPXTripFault, ResourcesWithLargeUniqueIdsComeBackWithTheirGroupsAndAssignments)
{
    const std::unique_ptr<CProjectRecords> xml = Open(WriteSource("New Product.xml", RootedPlanXml()));
    ASSERT_EQ(xml->Resources().GetCount(), 3);
    const std::unique_ptr<CProjectRecords> mpx = ThroughMPX(*xml);
    ASSERT_EQ(mpx->Resources().GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(xml->Resources().GetName(i));
        EXPECT_EQ(mpx->Resources().GetUID(i), xml->Resources().GetUID(i));
        EXPECT_EQ(mpx->Resources().GetID(i), xml->Resources().GetID(i));
        EXPECT_EQ(mpx->Resources().GetName(i), xml->Resources().GetName(i));
        EXPECT_EQ(mpx->Resources().GetInitials(i), xml->Resources().GetInitials(i));
        EXPECT_EQ(mpx->Resources().GetGroup(i), xml->Resources().GetGroup(i));
    }
    for (int i = 0; i < xml->TaskList().GetTaskCount(); ++i)
        EXPECT_EQ(mpx->GetTaskAssignments(i), xml->GetTaskAssignments(i)) << i;
    EXPECT_EQ(xml->GetTaskAssignments(2), "1000101574[50%]\x07" "1000101575");
}

} // namespace
