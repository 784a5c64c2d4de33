/*
 * Tests the text form of links, such as "5SS+1d", in both directions: texts are read into the
 * project's link list or a separate one, and field texts are written from the list. Further tests
 * follow links through plan texts and task lines, pasting, deleted rows that return, block copies
 * and insertion. Results are mostly compared as whole lists in their order, so a link in the wrong
 * place fails as surely as a wrong one. Where fields are given by number, 47 and 48 are
 * predecessors and successors by ID, 95 and 96 the same by Unique ID.
 */
#include "StructureEditFixture.h"

#include "structure/DependencyLink.h"
#include "structure/Subproject.h"
#include "support/TestSupport.h"

namespace {

// The four values by which two links count as equal here. They are copies, so a list taken before
// an edit stays as it was and can be held against the list after it.
struct SLink {
    TaskKey predecessor, successor;
    int type;
    PackedDuration lag;
    bool operator==(const SLink&) const = default;
};

// Keeps the order of the project's list, on which the comparisons rely.
std::vector<SLink> Links(const CProjectRecords& records)
{
    std::vector<SLink> links;
    for (const DependencyLink& link : records.Links())
        links.push_back({link.m_predecessor, link.m_successor, link.m_type, link.m_lag});
    return links;
}

// Packs the unit with the amount, 480 minutes a day, so Days(1) equals a lag read from "1d". A
// negative number gives a lead, as in "4FS-1d".
constexpr PackedDuration Days(int days) { return MakePackedDuration(days * 480, DU_DAYS); }

class LinkTextTest : public StructureEditTest
{
protected:
    // Six detail tasks, IDs and keys 1..6.
    CProjectRecords& MakeTasks()
    {
        CProjectRecords& records = MakeCodedOutline({1, 1, 1, 1, 1, 1});
        // Typed and shown texts use the display separator, plan texts and task lines the transfer
        // one; both are set so that the commas in the tests do not hang on a default.
        records.Settings().SetDisplayListSeparator(U',');
        records.Settings().SetTransferListSeparator(U',');
        return records;
    }
    // The same tasks joined finish-to-start by the given pairs, in order.
    CProjectRecords& MakeLinkedTasks(const std::vector<std::pair<TaskKey, TaskKey>>& pairs)
    {
        CProjectRecords& records = MakeTasks();
        for (const auto& [predecessor, successor] : pairs)
            records.AddLink(predecessor, successor, LT_FINISH_START, Days(0));
        return records;
    }
};

// Before, a plan's text kept both links of "5 SS+1d, 5" while the exchange XML reader kept
// every repeated link and the native reader dropped some: the same plan reopened with other
// links in each format. A plan keeps the first link of an ordered pair and logs the rest.
TEST_F(LinkTextTest, PlanTextsKeepTheFirstLinkOfAPairAndEditsRefuseASecond)
{
    CProjectRecords& records = MakeTasks();
    const std::string text = "3, 4FS, 5 SS+1d, 5";
    // Has to exist before the texts are read, to catch the message about the repeated link.
    tvtest::LogCapture log;
    // The last argument, true, is for plan texts: the repeated 5 is dropped and logged, and the
    // call still succeeds. Of the two entries for 5 the first, SS with a day of lag, is the one
    // that stays.
    EXPECT_TRUE(records.AddLinksFromText(records.Settings().TransferNumbers(), text, 47, 6, U',', true));
    EXPECT_EQ(Links(records), (std::vector<SLink>{{3, 6, 1, Days(0)}, {4, 6, 1, Days(0)}, {5, 6, 3, Days(1)}}));
    EXPECT_NE(log.Text().find("The link from task 5 to task 6 (Unique IDs) repeats an earlier one"),
              std::string::npos)
        << log.Text();

    CProjectRecords& typed = MakeTasks();
    typed.AddLink(1, 2, LT_FINISH_START, Days(0));
    // The same text as an edit is refused whole: even the good entries 3 and 4 are not added, and
    // the project does not count as edited.
    EXPECT_EQ(typed.SetLinkFieldFromText(6, FID_PREDECESSORS, text, true), FTR_REFUSED);
    EXPECT_EQ(Links(typed), (std::vector<SLink>{{1, 2, 1, Days(0)}}));
    EXPECT_FALSE(typed.TaskList().IsEdited());
}

TEST_F(LinkTextTest, RefusedEntries)
{
    struct Case {
        const char* text;
        int task;
    };
    // In order: ID zero, no number, an unknown lag unit, letters that are no link type, the task
    // itself, an ID no task has, a qualifier although there are no subprojects, and a row that
    // holds no task.
    const Case cases[] = {{"0", 6}, {"x", 6}, {"4FS+zz", 6}, {"4xx", 6}, {"6", 6}, {"9", 6}, {"0\\3", 6}, {"3", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CProjectRecords& records = MakeTasks();
        EXPECT_FALSE(records.AddLinksFromText(records.Settings().DisplayNumbers(), c.text, 47, c.task, U',', false));
        EXPECT_TRUE(records.Links().Empty());
    }
    // A refused entry does not stop the others.
    CProjectRecords& records = MakeTasks();
    // Field 48 makes task 1 the predecessor, so the 2 gives 1>2 although the call returns false. A
    // caller must therefore not take false to mean that the list is untouched.
    EXPECT_FALSE(records.AddLinksFromText(records.Settings().DisplayNumbers(), "x, 2", 48, 1, U',', false));
    EXPECT_EQ(Links(records), (std::vector<SLink>{{1, 2, 1, Days(0)}}));
}

TEST_F(LinkTextTest, EveryTypeAndLagUnitRoundTrips)
{
    struct Case {
        int type;
        PackedDuration lag;
        const char* text;
    };
    // A finish-to-start link without lag is written as the bare number; with a lag its type must
    // be written too. Amounts are in minutes, so two weeks are 2 * 2400 and one month is 9600.
    // With a percentage the amount is the percent figure itself, and an elapsed day has 1440
    // minutes, not 480.
    const Case cases[] = {
        {LT_FINISH_START, Days(0), "4"},
        {LT_START_START, Days(0), "4SS"},
        {LT_FINISH_START, Days(-1), "4FS-1d"},
        {LT_FINISH_FINISH, MakePackedDuration(120, DU_MINUTES), "4FF+120m"},
        {LT_START_FINISH, MakePackedDuration(180, DU_HOURS), "4SF+3h"},
        {LT_START_START, MakePackedDuration(2 * 2400, DU_WEEKS), "4SS+2w"},
        {LT_FINISH_START, MakePackedDuration(9600, DU_MONTHS), "4FS+1mo"},
        {LT_FINISH_START, MakePackedDuration(50, 5), "4FS+50%"},
        {LT_FINISH_START, MakePackedDuration(1440, DU_DAYS + 6), "4FS+1ed"},
        // The comma that groups digits is also the list separator: lags are not grouped.
        {LT_FINISH_START, MakePackedDuration(1500, DU_MINUTES), "4FS+1500m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CProjectRecords& records = MakeTasks();
        records.AddLink(4, 6, static_cast<std::int16_t>(c.type), c.lag);
        const std::string text = records.FormatLinkFieldText(6, records.Settings().DisplayNumbers(), 47, true, nullptr, nullptr);
        EXPECT_EQ(text, c.text);
        // Reading the text back gives the same link.
        CDependencyLinks parsed;
        // Reads into a list of its own, since the project's list already holds the pair 4-6 and
        // reading it there would repeat the link.
        EXPECT_TRUE(records.AddLinksFromText(records.Settings().DisplayNumbers(), text, 47, 6, parsed, U',', false));
        ASSERT_EQ(parsed.Count(), 1);
        EXPECT_EQ(parsed.At(0).m_type, c.type);
        // The lag is compared packed, so its unit must survive the round trip as well as its
        // amount.
        EXPECT_EQ(parsed.At(0).m_lag, c.lag);
    }
}

TEST_F(LinkTextTest, AllSixFieldsFormatFromTheList)
{
    CProjectRecords& records = MakeTasks();
    // Gives the task with key 2 the ID 20, so that fields by ID and fields by Unique ID cannot
    // show the same text by chance.
    records.TaskList().Tasks()[2]->SetId(20);
    records.AddLink(2, 3, LT_START_START, Days(1));
    records.AddLink(1, 3, LT_FINISH_START, Days(0));
    records.AddLink(3, 4, LT_FINISH_START, Days(0));
    records.AddLink(99, 3, LT_FINISH_START, Days(0)); // a task that is not in the outline
    // The order is that of the list, not of the numbers: 20 comes before 1 because its link was
    // added first.
    EXPECT_EQ(records.FormatLinkFieldText(3, records.Settings().DisplayNumbers(), 47, true, nullptr, nullptr), "20SS+1d,1");
    EXPECT_EQ(records.FormatLinkFieldText(3, records.Settings().DisplayNumbers(), 48, true, nullptr, nullptr), "4");
    EXPECT_EQ(records.FormatLinkFieldText(3, records.Settings().DisplayNumbers(), 95, true, nullptr, nullptr), "2SS+1d,1");
    EXPECT_EQ(records.FormatLinkFieldText(3, records.Settings().DisplayNumbers(), 96, true, nullptr, nullptr), "4");
    // Fields 225 and 226 name tasks by key as well, but set type and lag in brackets.
    EXPECT_EQ(records.FormatLinkFieldText(3, records.Settings().DisplayNumbers(), 225, true, nullptr, nullptr), "2[SS+1d],1");
    EXPECT_EQ(records.FormatLinkFieldText(3, records.Settings().DisplayNumbers(), 226, true, nullptr, nullptr), "4");
    // Exports keep only some tasks and renumber them.
    const std::vector<TaskKey> keep = {2, 4};
    const std::vector<std::int32_t> numbers = {7, 8};
    // The two lists pair up by position: task 2 is written as 7, and task 1, which is not kept,
    // drops out of the text.
    EXPECT_EQ(records.FormatLinkFieldText(3, records.Settings().DisplayNumbers(), 47, true, &keep, &numbers), "7SS+1d");
    // The field text of the records goes through the same formatting.
    EXPECT_EQ(records.TaskFieldTextByIndex(3, FID_SUCCESSORS, 0), "4");
}

TEST_F(LinkTextTest, ReferencesToOtherPlansAreQualified)
{
    CProjectRecords& records = MakeTasks();
    // Subproject 1 in the high bits, the task's own number 12 in the low ones.
    const TaskKey remote = (1u << kSubprojectKeyShift) | 12;
    records.CreateTaskData(12, remote, 1, -1);
    records.Subprojects().AddSubproject(std::make_unique<CSubproject>("C:\\Plans\\Sub.mpp", "Sub", remote, 0));
    records.AddLink(remote, 2, LT_FINISH_START, Days(0));
    EXPECT_EQ(records.FormatLinkFieldText(2, records.Settings().DisplayNumbers(), 47, true, nullptr, nullptr),
              "C:\\Plans\\Sub.mpp\\12");
    // The fourth argument chooses the qualifier: true writes the plan's full path, false its short
    // name.
    EXPECT_EQ(records.FormatLinkFieldText(2, records.Settings().DisplayNumbers(), 47, false, nullptr, nullptr), "Sub\\12");
    // Reading the qualified text gives back the same link.
    CDependencyLinks parsed;
    // The qualifier is matched without regard to case: "sub" finds "Sub".
    EXPECT_TRUE(records.AddLinksFromText(records.Settings().DisplayNumbers(), "sub\\12", 47, 2, parsed, U',', false));
    ASSERT_EQ(parsed.Count(), 1);
    EXPECT_EQ(parsed.At(0).m_predecessor, remote);
    EXPECT_TRUE(records.LinkTextHasExternalReference("3,Sub\\12"));
    EXPECT_FALSE(records.LinkTextHasExternalReference("3,4SS"));
    EXPECT_FALSE(records.LinkTextHasExternalReference(""));
}

TEST_F(LinkTextTest, EditsAreTriedBeforeTheyAreKept)
{
    CProjectRecords& records = MakeLinkedTasks({{1, 5}, {2, 5}, {3, 4}});
    const std::vector<SLink> before = Links(records);

    // The text is just what the field shows already, so nothing is checked or replaced.
    EXPECT_EQ(records.SetLinkFieldFromText(5, FID_PREDECESSORS, "1,2", true), FTR_UNCHANGED);
    // A trial leaves the list exactly as it was.
    EXPECT_EQ(records.SetLinkFieldFromText(5, FID_PREDECESSORS, "2, 3", false), FTR_CHANGED);
    EXPECT_EQ(Links(records), before);
    EXPECT_FALSE(records.TaskList().IsEdited());
    // A committed edit keeps the new links and drops the old ones of that end.
    EXPECT_EQ(records.SetLinkFieldFromText(5, FID_PREDECESSORS, "2, 3SS", true), FTR_CHANGED);
    // Both old links into task 5 are taken out and the new ones are added at the end. So 2>5,
    // though named again, now stands after 3>4.
    EXPECT_EQ(Links(records), (std::vector<SLink>{{3, 4, 1, Days(0)}, {2, 5, 1, Days(0)}, {3, 5, 3, Days(0)}}));
    EXPECT_TRUE(records.TaskList().IsEdited());
}

TEST_F(LinkTextTest, RefusedEditLeavesTheListInItsOrder)
{
    CProjectRecords& records = MakeLinkedTasks({{1, 2}, {2, 3}, {4, 5}});
    const std::vector<SLink> before = Links(records);
    // Task 1 as successor of 3 closes a loop 1 -> 2 -> 3 -> 1.
    EXPECT_EQ(records.SetLinkFieldFromText(1, FID_PREDECESSORS, "3", true), FTR_REFUSED);
    EXPECT_EQ(Links(records), before);
    // A link to a summary task is refused too.
    CProjectRecords& outline = MakeCodedOutline({1, 2, 1});
    // Gives task 3 a successor that the refused edit would have replaced; it has to be there
    // afterwards.
    outline.AddLink(3, 2, LT_FINISH_START, Days(0));
    const std::vector<SLink> kept = Links(outline);
    EXPECT_EQ(outline.SetLinkFieldFromText(3, FID_SUCCESSORS, "1", true), FTR_REFUSED);
    EXPECT_EQ(Links(outline), kept);
}

TEST_F(LinkTextTest, LinksFromPlanTextsOfEachTask)
{
    CProjectRecords& records = MakeTasks();
    records.TaskList().Tasks()[2]->SetUidPredecessorsText("1, 5SS");
    records.TaskList().Tasks()[3]->SetUidSuccessorsText("4, 2");
    records.TaskList().Tasks()[4]->SetUidPredecessorsText("3");
    // Tasks are read in row order, and each one's texts from left to right, which gives the order
    // expected below.
    records.BuildLinksFromTaskTexts();
    // Task 4 names task 3 again: the pair 3-4 is already joined and is read once.
    EXPECT_EQ(Links(records), (std::vector<SLink>{{1, 2, 1, Days(0)}, {5, 2, 3, Days(0)}, {3, 4, 1, Days(0)},
                                                  {3, 2, 1, Days(0)}}));
    EXPECT_EQ(records.TaskLines().GetCurrentLineTask(), 0);
}

TEST_F(LinkTextTest, LinksFromTheTaskLinesOfAPlan)
{
    CProjectRecords& records = MakeRecords();
    records.Settings().SetTransferListSeparator(U',');
    const auto path = m_dir / "plan.txt";
    // The quotes keep "1,1SS" together as one cell, and the comma within it then parts the two
    // links.
    const std::string text = "Unique ID\tUnique ID Predecessors\n1\t\n2\t\"1,1SS\"\n3\t2FS+1d\n";
    tvtest::WriteFile(path, text);
    ASSERT_TRUE(records.TaskLines().OpenTaskLineFile(path.string(), 1, false));
    // Names the columns in file order, so that the second one is read as predecessors by Unique
    // ID.
    records.TaskLines().File().SetFieldIds({FID_UNIQUE_ID, 95});
    for (TaskKey key = 1; key <= 3; ++key) {
        // Found together with the line break before it, so that a number inside another cell
        // cannot match. The added 1 steps over the break: the header's break is at 32, so the line
        // of task 1 starts at 33.
        const std::string line = std::to_string(key) + "\t";
        records.CreateTaskData(static_cast<int>(key), key, 1, static_cast<std::int32_t>(text.find("\n" + line) + 1));
    }
    records.BuildLinksFromTaskLines();
    // "1,1SS": the first link of the pair stays.
    EXPECT_EQ(Links(records), (std::vector<SLink>{{1, 2, 1, Days(0)}, {2, 3, 1, Days(1)}}));
}

TEST_F(LinkTextTest, PastedPredecessorsNameRowsByTheirIdColumn)
{
    CProjectRecords& records = MakeTasks();
    // The 10 in "10SS" means the pasted row whose ID column says 10, although no task of the
    // project has that ID. The rows become tasks 7 and 8, so the link is 7>8.
    records.PasteTasks("ID\tName\tPredecessors\n10\tA\t\n12\tB\t10SS\n", IP_AFTER_SUBTREE, 6, 0, false);
    // Eight tasks and row 0, which is counted too.
    ASSERT_EQ(records.TaskList().GetTaskCount(), 9);
    EXPECT_EQ(Links(records), (std::vector<SLink>{{7, 8, 3, Days(0)}}));
    EXPECT_EQ(records.TaskFieldTextByIndex(8, FID_PREDECESSORS, 0), "7SS");
}

TEST_F(LinkTextTest, DeletedBlockGetsItsLinksBackWhenItsRecordsReturn)
{
    CProjectRecords& records = MakeCodedOutline({1, 1, 2, 2, 1});
    // One link leads into the block of tasks 2 to 4 and one leads out of it, so both have an end
    // that will be gone.
    records.AddLink(1, 3, LT_FINISH_START, Days(0));
    records.AddLink(4, 5, LT_FINISH_START, Days(0));
    std::vector<TaskKey> keys;
    std::vector<std::int32_t> offsets;
    records.GetSubtreeKeys(2, keys, offsets);
    // Rows 2, 3 and 4, as the end is exclusive. The pointers must be taken before the deletion,
    // because the very same records go back in and are found again by their keys.
    std::vector<CTaskData*> block(records.TaskList().Tasks().begin() + 2, records.TaskList().Tasks().begin() + 5);
    records.DeleteTaskRows(2, DTO_WITH_SUBTREE | DTO_RENUMBER_IDS);
    // Queries skip the links of tasks that left the outline; the links stay in the list.
    EXPECT_EQ(records.TaskFieldTextByIndex(1, FID_SUCCESSORS, 0), "");
    EXPECT_EQ(records.Links().Count(), 2);
    // Undo puts the records back at their place.
    records.TaskList().InsertIntoOutline(2, block);
    // The deletion gave task 5 the ID 2. Field texts show IDs, so each row needs its own number
    // again before the texts are compared.
    for (int i = 2; i < records.TaskList().GetTaskCount(); ++i)
        records.TaskList().Tasks()[i]->SetId(i);
    EXPECT_EQ(records.TaskFieldTextByIndex(1, FID_SUCCESSORS, 0), "3");
    EXPECT_EQ(records.TaskFieldTextByIndex(5, FID_PREDECESSORS, 0), "4");
}

TEST_F(LinkTextTest, CopiedBlockCopiesTheLinksAmongItsTasks)
{
    CProjectRecords& records = MakeCodedOutline({1, 2, 2, 1});
    records.AddLink(2, 3, LT_START_START, Days(1));
    records.AddLink(4, 2, LT_FINISH_START, Days(0));
    std::vector<TaskKey> keys, newKeys, codeKeys;
    std::vector<std::string> codeTexts;
    records.MoveTasks(0, IP_AFTER_SUBTREE, 1, 4, true, keys, newKeys, codeKeys, codeTexts);
    // The copies of tasks 1 to 3 get the keys 5 to 7, so 2>3 is copied as 6>7 with its type and
    // lag. The link 4>2 starts outside the block and is not copied.
    EXPECT_EQ(Links(records), (std::vector<SLink>{{2, 3, 3, Days(1)}, {4, 2, 1, Days(0)}, {6, 7, 3, Days(1)}}));
}

TEST_F(LinkTextTest, InsertWithAPredecessorLinksFinishToStart)
{
    CProjectRecords& records = MakeTasks();
    std::vector<TaskKey> changed;
    // The sixth argument is the predecessor's key: task 3 is both the row to insert after and the
    // start of the new link.
    const TaskKey key = records.InsertTask(3, 0, IP_AFTER_SUBTREE, 0, 1, 3, {}, {}, changed);
    EXPECT_EQ(Links(records), (std::vector<SLink>{{3, key, 1, MakePackedDuration(0, DU_DAYS)}}));
}

} // namespace
