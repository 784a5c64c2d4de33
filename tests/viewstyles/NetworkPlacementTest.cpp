/*
 * Runs the network layout on small projects and checks where each record ends up: its row and
 * column, its band and its place in the order. Most tests set up tasks, dates, links and m_style,
 * call Layout() and read the records back; the kanban and centring tests call one placement step
 * directly on records they hold themselves. Cells are written as (row, column) and count from 0
 * within a band, so boxes in different bands can have equal cells. The date order is checked
 * against a simple walk over generated records.
 */
#include "NetworkLayoutFixture.h"

#include "netlayout/NetworkBandList.h"
#include "netlayout/NetworkChains.h"
#include "netlayout/NetworkGridPlacement.h"
#include "support/TestSupport.h"
#include "viewstyles/NetworkPositions.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct SDates
{
    double start, finish;
};
// Type 1 is a finish-to-start link and type 3 a start-to-start link, as the names of the cases
// below show.
struct SLinkCase
{
    int predecessor, successor, type;
};

struct SChainCase
{
    const char* name;
    std::vector<SDates> dates;   // tasks 1.. in row order
    std::vector<SLinkCase> links;
    std::vector<std::pair<int, int>> cells; // of tasks 1..
};

} // namespace

TEST_F(NetworkLayoutTest, ChainsFollowTheDependencies)
{
    // A finish-to-start successor goes right of its predecessor, or a row lower if that cell is
    // taken: with two successors the first gets (0, 1), the second (1, 1). A start-to-start
    // successor that begins while its predecessor runs goes below it, and right of that cell if it
    // is taken, as (1, 1) in the fourth case. One that starts after the predecessor's finish goes
    // to the right. Unlinked tasks follow the same idea by their dates.
    const std::vector<SChainCase> cases = {
        {"finish-to-start chain", {{0, 1}, {1, 2}, {2, 3}}, {{1, 2, 1}, {2, 3, 1}}, {{0, 0}, {0, 1}, {0, 2}}},
        {"two successors", {{0, 1}, {1, 2}, {1, 2}}, {{1, 2, 1}, {1, 3, 1}}, {{0, 0}, {0, 1}, {1, 1}}},
        {"start-to-start starting inside", {{0, 2}, {0, 1}}, {{1, 2, 3}}, {{0, 0}, {1, 0}}},
        {"start-to-start, the cell below taken", {{0, 2}, {0, 1}, {0, 1}}, {{1, 2, 3}, {1, 3, 3}}, {{0, 0}, {1, 0}, {1, 1}}},
        {"start-to-start starting after", {{0, 2}, {3, 4}}, {{1, 2, 3}}, {{0, 0}, {0, 1}}},
        {"unlinked tasks after each other", {{0, 1}, {1, 2}}, {}, {{0, 0}, {0, 1}}},
        {"unlinked tasks starting together", {{0, 1}, {0, 1}}, {}, {{0, 0}, {1, 0}}},
    };
    for (const SChainCase& test : cases) {
        SCOPED_TRACE(test.name);
        Tasks(static_cast<int>(test.dates.size()));
        // Vector index i describes task i + 1, since row 0 is the project summary.
        for (std::size_t i = 0; i < test.dates.size(); ++i)
            Dates(static_cast<int>(i) + 1, test.dates[i].start, test.dates[i].finish);
        for (const SLinkCase& link : test.links)
            Link(link.predecessor, link.successor, link.type);
        Layout();
        for (std::size_t i = 0; i < test.cells.size(); ++i)
            EXPECT_EQ(Cell(static_cast<int>(i) + 1), test.cells[i]) << "task " << i + 1;
        EXPECT_EQ(Record(0), nullptr) << "the project summary without links has no box";
    }
}

TEST_F(NetworkLayoutTest, StoredCellsAreKeptOnceEach)
{
    Tasks(3);
    Dates(2, 1, 2);
    Dates(3, 2, 3);
    // Both tasks claim (0, 0). Task 1 comes first and gets it.
    StorePositions(m_style, {Key(1), Key(2)}, {0, 0}, {0, 0});
    Layout();
    EXPECT_EQ(Cell(1), std::make_pair(0, 0));
    EXPECT_NE(Cell(2), std::make_pair(0, 0)) << "the later of two in one cell is placed anew";
    // Task 2 even ends behind task 3, which had no stored cell.
    EXPECT_EQ(Order().back(), 2);
    // One layout uses up the stored cells, so they do not pin boxes in the next.
    EXPECT_TRUE(m_style.m_storedPositions.IsEmpty());
}

TEST_F(NetworkLayoutTest, KeptCellsDoNotAliasFarAwayCells)
{
    // Rows 4096 apart, and a band of a negative id: each is a cell of its own.
    Tasks(3);
    // A cell key that kept just the low 12 bits of a number would turn 4101 into 5. Tasks 2 and 3
    // would then look like second claims on the cell of task 1 and be placed elsewhere.
    StorePositions(m_style, {Key(1), Key(2), Key(3)}, {5, 5 + 4096, 5}, {2, 2, 2 + 4096});
    Layout();
    EXPECT_EQ(Cell(1), std::make_pair(5, 2));
    EXPECT_EQ(Cell(2), std::make_pair(5 + 4096, 2));
    EXPECT_EQ(Cell(3), std::make_pair(5, 2 + 4096));
}

TEST_F(NetworkLayoutTest, SuccessorInALaterBandStartsAtItsFirstColumn)
{
    Tasks(2);
    Dates(2, 3, 4);
    // Within one band this link would put task 2 at (0, 1), right of its predecessor. Its start on
    // day 3 falls into a later band, where columns count from 0 again.
    Link(1, 2);
    m_style.m_bandStyle.m_show = true;
    m_style.m_bandStyle.m_field = FID_START;
    m_style.m_bandStyle.m_units = 2;
    m_style.m_bandStyle.m_count = 1;
    Layout();
    ASSERT_NE(Record(2), nullptr);
    EXPECT_GT(Record(2)->band, Record(1)->band);
    EXPECT_EQ(Cell(2), std::make_pair(0, 0));
}

TEST_F(NetworkLayoutTest, CenteredCriticalPutsTheCriticalSuccessorInTheMiddle)
{
    Tasks(5);
    for (int successor = 2; successor <= 5; ++successor) {
        Dates(successor, 1, 2);
        Link(1, successor);
    }
    Critical(2);
    RecordOrder linked;
    PositionList owned;
    MakeLayoutRecords(m_style, Document(), owned);
    // The layout records also hold an entry ahead of task 1, so a task's number is its index. The
    // order takes plain pointers, and owned must outlive it.
    for (int task = 1; task <= 5; ++task)
        linked.push_back(owned[static_cast<std::size_t>(task)].get());
    // Reorders the list in place. Tasks 2 to 5 all follow task 1; critical task 2 moves from the
    // first to the third place among these four, and the others keep their order.
    CenterCriticalPath(linked, Document());
    std::vector<TaskKey> keys;
    for (const CTaskPosition* record : linked)
        keys.push_back(record->uid);
    EXPECT_EQ(keys, (std::vector<TaskKey>{Key(1), Key(3), Key(4), Key(2), Key(5)})) << "N, N, C, N";
}

TEST_F(NetworkLayoutTest, CriticalFirstMergesCriticalRecordsForward)
{
    // Chains A -> B and C -> D (A and C critical) merge into M.
    Tasks(5);
    Dates(1, 0, 1);
    Dates(2, 1, 2);
    Dates(3, 0, 1);
    Dates(4, 1, 2);
    Dates(5, 2, 3);
    Critical(1);
    Critical(3);
    Link(1, 2);
    Link(3, 4);
    Link(2, 5);
    Link(4, 5);
    m_style.m_arrangement = 1;
    Layout();
    // Critical tasks 1 and 3 lead, although each opens a chain of its own. Tasks 2 and 4 follow,
    // and task 5 has to wait for both of them.
    EXPECT_EQ(Order(), (std::vector<int>{1, 3, 2, 4, 5}));
}

TEST_F(NetworkLayoutTest, ACycleIsPlacedAfterTheChains)
{
    Tasks(4);
    Link(1, 2);
    // Tasks 3 and 4 wait for each other, so neither can begin a chain, and the layout must still
    // end and give them cells. The link of task 2 to itself must not keep that task out of its
    // chain.
    Link(3, 4);
    Link(4, 3);
    Link(2, 2);
    Layout();
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3, 4}));
    for (int task = 1; task <= 4; ++task)
        EXPECT_GE(Cell(task).first, 0) << task;
}

TEST_F(NetworkLayoutTest, EmptyWorkingSetPlacesNothing)
{
    MakeRecords();
    // No tasks are made here, so the test builds the document over the empty records itself.
    m_document = std::make_unique<CChartDocument>(*m_records);
    m_style.InitNewView(0, 0);
    Layout();
    EXPECT_TRUE(m_style.m_positions.empty());
}

// ---- Kanban -------------------------------------------------------------------------------------

TEST_F(NetworkLayoutTest, KanbanCardsFillTheirBandRowByRow)
{
    struct SCase
    {
        bool range;
        std::vector<int> rows, columns;
    };
    // With three columns card i goes to column i % 3. Its row is i / 3 when the band is made of
    // rows, so card 5 lies at (1, 2). In a range band the row stays 0, and card 5 shares cell (0,
    // 2) with card 2.
    const std::vector<SCase> cases = {
        {false, {0, 0, 0, 1, 1, 1, 2}, {0, 1, 2, 0, 1, 2, 0}},
        {true, {0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 0, 1, 2, 0}},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.range ? "range" : "rows");
        CNetworkViewStyle style;
        style.m_kanban = true;
        style.m_bandStyle.ResetDefaults();
        style.m_bandStyle.m_field = FID_PERCENT_COMPLETE;
        style.m_bandStyle.m_range = test.range;
        style.m_bandStyle.AddProgressBand("To do", 0, 0, 10, 3);
        style.m_bands.push_back(std::make_unique<CBand>());
        // Id 1 ties this band to the first progress band entry, and the cards below name it as
        // theirs.
        style.m_bands.back()->id = 1;
        PositionList cards;
        RecordOrder order;
        for (int i = 0; i < 7; ++i) {
            cards.push_back(std::make_unique<CTaskPosition>());
            cards.back()->band = 1;
            // The order points at heap objects owned through cards, so these pointers stay valid
            // while cards grows.
            order.push_back(cards.back().get());
        }
        PlaceKanbanCards(style, order);
        for (std::size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(order[i]->row, test.rows[i]) << i;
            EXPECT_EQ(order[i]->column, test.columns[i]) << i;
        }
        // Placing the cards also counts them per band; the headers and colours of a board depend
        // on these counts.
        ASSERT_EQ(style.m_bandStyle.ProgressCardCounts().size(), 1u);
        EXPECT_EQ(style.m_bandStyle.ProgressCardCounts()[0], 7);
    }
}

TEST_F(NetworkLayoutTest, KanbanCardsOutsideTheBandsAreStillPlaced)
{
    CNetworkViewStyle style;
    style.m_kanban = true;
    style.InitNewView(0, 0);
    style.m_bandStyle.m_range = false;
    // No band supplies a column number, so the style's count of 2 sets the width, and the third
    // card wraps to (1, 0).
    style.m_bandStyle.m_count = 2;
    PositionList cards;
    RecordOrder order;
    for (int i = 0; i < 3; ++i) {
        cards.push_back(std::make_unique<CTaskPosition>());
        cards.back()->band = 7; // no such band: the list is empty
        order.push_back(cards.back().get());
    }
    PlaceKanbanCards(style, order);
    EXPECT_EQ(std::make_pair(order[0]->row, order[0]->column), std::make_pair(0, 0));
    EXPECT_EQ(std::make_pair(order[1]->row, order[1]->column), std::make_pair(0, 1));
    EXPECT_EQ(std::make_pair(order[2]->row, order[2]->column), std::make_pair(1, 0));
}

// ---- Bands --------------------------------------------------------------------------------------

TEST_F(NetworkLayoutTest, DateBandsStepByTheirCountBothWaysFromTheOrigin)
{
    CProjectRecords& records = Tasks(2);
    Dates(1, -3, -2);
    Dates(2, 5, 6);
    records.Status().SetProjectStart(Day(0));
    m_style.m_bandStyle.m_show = true;
    m_style.m_bandStyle.m_field = FID_START;
    m_style.m_bandStyle.m_units = 2;
    m_style.m_bandStyle.m_count = 2;
    m_style.m_bandStyle.m_format = 1; // a range format: the origin is the project start
    m_style.m_bandStyle.m_origin = 0;
    Layout();
    std::vector<int> ids;
    for (const auto& band : m_style.m_bands)
        ids.push_back(band->id);
    // Each id is the number of the band's first day, with day 0 as number 1 and no number 0. Steps
    // of two days give 1, 3 and 5 forwards, where 5 holds days 4 and 5. Backwards, -2 holds days
    // -2 and -1, and -4 holds days -4 and -3, where task 1 starts.
    EXPECT_EQ(ids, (std::vector<int>{-4, -2, 1, 3, 5}));
}

TEST_F(NetworkLayoutTest, DateBandsOfNoUnitsAndTooManyBandsStop)
{
    CProjectRecords& records = Tasks(2);
    Dates(1, 0, 1);
    Dates(2, 30, 31);
    m_style.m_bandStyle.m_show = true;
    m_style.m_bandStyle.m_field = FID_START;
    m_style.m_bandStyle.m_units = 2;
    m_style.m_bandStyle.m_count = 0; // typed into the timescale dialog
    Layout();
    // Days 0 to 30 with one day per band make 31 bands.
    EXPECT_EQ(m_style.m_bands.size(), 31u) << "a count below 1 is taken as 1";
    m_style.m_bandStyle.m_count = 1;
    m_style.m_bandStyle.m_units = 0; // minutes over a month
    Layout();
    // Thirty days are 43,200 minutes, so the number of bands stops at the cap, long before the
    // start of task 2.
    EXPECT_EQ(m_style.m_bands.size(), static_cast<std::size_t>(kMaxDateBands));
    ASSERT_NE(Record(2), nullptr);
    EXPECT_GE(Record(2)->row, 0) << "a box beyond the last band is still placed";
    EXPECT_EQ(Record(2)->band, 1);
    (void)records;
}

TEST_F(NetworkLayoutTest, TextBandsPutTheBlankBandFirstOrLast)
{
    struct SCase
    {
        const char* name;
        std::vector<std::string> styleValues;
        std::vector<std::string> titles; // "-" the blank band
        int firstBlankId;
    };
    // Ids run from 1 in list order. The style's values come in their own order, and "c", found
    // only in task 1, is added behind them. The blank band leads with id 1 unless the style's list
    // ends in an empty value; then it comes last, here with id 4.
    const std::vector<SCase> cases = {
        {"no empty value", {"b", "a"}, {"-", "b", "a", "c"}, 1},
        {"ends in an empty value", {"b", "a", ""}, {"b", "a", "c", "-"}, 4},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        CProjectRecords& records = Tasks(2);
        records.GetTaskDataAt(1)->SetText(FID_TEXT1, "c");
        m_style.m_bandStyle.m_show = true;
        m_style.m_bandStyle.m_field = FID_TEXT1;
        for (const std::string& value : test.styleValues)
            m_style.m_bandStyle.AddTextBand("", value, 10, 3);
        Layout();
        std::vector<std::string> titles;
        int blankId = 0;
        for (const auto& band : m_style.m_bands) {
            titles.push_back(band->title.empty() ? "-" : band->title);
            if (band->title.empty())
                blankId = band->id;
        }
        EXPECT_EQ(titles, test.titles);
        EXPECT_EQ(blankId, test.firstBlankId);
        EXPECT_EQ(Record(2)->band, test.firstBlankId) << "a task without value lies in the blank band";
    }
}

// ---- The date order against its plain form -------------------------------------------------

namespace {

// The insert as a walk over the list.
void InsertByDateWalk(CTaskPosition* record, RecordOrder& list, bool criticalFirst, bool byStart)
{
    const auto dateOf = [&](const CTaskPosition* r) { return byStart ? r->start : r->finish; };
    const DateValue date = dateOf(record);
    // A record without the date sorted by goes to the end, whether critical or not.
    if (!date.IsValid())
        return list.push_back(record);
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (criticalFirst) {
            // A non-critical record passes the critical ones whatever their dates.
            if (!record->critical && (*it)->critical)
                continue;
            // Having passed just critical records with no later date, a critical one stops in
            // front of the first non-critical one.
            if (record->critical && !(*it)->critical) {
                list.insert(it, record);
                return;
            }
        }
        // The comparison is strict, so a record goes behind those of the same date and arrival
        // order is kept: a second day 3 added to days 3 and 5 lands between them. Records without
        // a valid date are stepped over.
        if (dateOf(*it).IsValid() && dateOf(*it).m_dt > date.m_dt) {
            list.insert(it, record);
            return;
        }
    }
    list.push_back(record);
}

} // namespace

TEST(NetworkDateOrder, MatchesTheWalkOnGeneratedRecords)
{
    // The fixed seed gives the same records on each run, so a failing round can be repeated.
    std::mt19937 random(28);
    for (int round = 0; round < 300; ++round) {
        // The remainders by 2 and 3 combine both flags in all four ways within the first four
        // rounds.
        const bool criticalFirst = round % 2 == 0;
        const bool byStart = round % 3 != 0;
        PositionList records;
        const int count = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            auto record = std::make_unique<CTaskPosition>();
            record->uid = static_cast<TaskKey>(i + 1);
            const int kind = static_cast<int>(random() % 6);
            // Five possible days for up to 40 records force many ties, which is where a faster
            // insert would most easily lose the arrival order.
            const DateValue day = {static_cast<double>(40000 + random() % 5), DATE_VALID};
            record->start = kind == 0 ? DateValue::Empty() : day;
            record->finish = kind == 1 ? DateValue::Empty() : day;
            record->critical = random() % 3 == 0;
            records.push_back(std::move(record));
        }
        RecordOrder walk;
        CDateOrderedList fast(criticalFirst, byStart);
        for (auto& record : records) {
            InsertByDateWalk(record.get(), walk, criticalFirst, byStart);
            fast.Insert(record.get());
        }
        // The lists hold pointers, so even two records with equal dates must come in the same
        // order.
        ASSERT_EQ(fast.Take(), walk) << "round " << round;
    }
}

// Centring the critical path wrote "Assertion failure in NetworkPosition" whenever a critical
// box's predecessors held no critical box: a task critical by its constraint or through a
// predecessor outside the layout. The walk back along the critical path simply ends there.
TEST_F(NetworkLayoutTest, CenteredCriticalEndsQuietlyAtACriticalTaskWithoutCriticalPredecessors)
{
    struct SCase
    {
        const char* name;
        std::vector<int> critical;
    };
    // In the first case the walk goes from task 3 back to task 2 and finds no critical predecessor
    // there. In the second it already ends at task 3.
    const SCase cases[] = {
        {"the only predecessor is not critical", {2, 3}},
        {"no task before the last is critical", {3}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tasks(3);
        Dates(1, 0, 1);
        Dates(2, 1, 2);
        Dates(3, 2, 3);
        Link(1, 2);
        Link(2, 3);
        for (int task : c.critical)
            Critical(task);
        m_style.m_arrangement = 2;
        // Has to exist before Layout() to catch what the layout logs.
        tvtest::LogCapture log;
        Layout();
        EXPECT_EQ(log.Text().find("Assertion failure"), std::string::npos) << log.Text();
    }
}
