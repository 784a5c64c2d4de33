/*
 * Lays out plans generated from a seed and checks rules that must hold for all of them: no two
 * boxes share a cell, a locked second pass keeps the cells in two of the three arrangements tried,
 * successors stand right of their predecessors, and kanban cards fill their bands in order.
 * Generate fills the shared records and style from the options a test picks, so it has to run
 * before the layout and before the test's own style changes.
 */
#include "NetworkLayoutFixture.h"

#include "viewstyles/NetworkPositions.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <tuple>

namespace {

struct SPlan
{
    int seed;
    bool fieldGroups;
    int bands;        // 0 none, 1 dates, 2 progress, 3 text
    int arrangement;
    bool finishToStartOnly;
    bool backwardLinks; // may make cycles
    bool stored;
};

class NetworkInvariantsTest : public NetworkLayoutTest
{
protected:
    void Generate(const SPlan& plan)
    {
        // The seed fixes the whole plan, so a failing seed can be run again. All draws come from
        // this one sequence; adding or moving one changes the plans of existing seeds.
        std::mt19937 random(static_cast<unsigned>(plan.seed));
        const int count = 4 + static_cast<int>(random() % 30);
        std::vector<int> levels;
        int level = 1;
        for (int i = 0; i < count; ++i) {
            levels.push_back(level);
            // A 0 goes one level deeper, a 1 one level back, 2 and 3 stay. Steps of one within
            // levels 1 to 4 mean no level is skipped on the way down.
            const int roll = static_cast<int>(random() % 4);
            if (roll == 0 && level < 4)
                ++level;
            else if (roll == 1 && level > 1)
                --level;
        }
        // Outline makes the records, sets each task to days 0 to 1 and turns grouping off, so
        // dates, links and style settings have to come after it.
        CProjectRecords& records = Outline(levels);
        for (int task = 1; task <= count; ++task) {
            const int start = static_cast<int>(random() % 20);
            Dates(task, start, start + 1 + static_cast<int>(random() % 5));
            if (random() % 3 == 0)
                Critical(task);
            CTaskData* data = records.GetTaskDataAt(task);
            data->SetText(FID_TEXT1, std::string(1, static_cast<char>('a' + random() % 4)));
            data->SetPercent(FID_PERCENT_COMPLETE, static_cast<int>(random() % 101));
        }
        const int links = static_cast<int>(random() % (2 * count));
        for (int k = 0; k < links; ++k) {
            int a = 1 + static_cast<int>(random() % count), b = 1 + static_cast<int>(random() % count);
            if (a == b)
                continue;
            // With the lower number as predecessor the links can't form a cycle.
            if (a > b && !plan.backwardLinks)
                std::swap(a, b);
            Link(a, b, plan.finishToStartOnly ? 1 : static_cast<int>(random() % 4));
        }
        m_style.m_arrangement = plan.arrangement;
        m_style.m_groupStyle.m_show = true;
        if (plan.fieldGroups) {
            m_style.m_groupStyle.m_groupby = 1;
            m_style.m_groupStyle.m_fields = {FID_TEXT1, FID_BLANK, FID_BLANK};
        }
        CTimebandStyle& bands = m_style.m_bandStyle;
        bands.m_show = plan.bands != 0;
        bands.m_field = plan.bands == 2 ? FID_PERCENT_COMPLETE : plan.bands == 3 ? FID_TEXT1 : FID_START;
        bands.m_units = 2;
        bands.m_count = 3;
        if (plan.stored) {
            std::vector<TaskKey> keys;
            std::vector<int> rows, columns;
            // Rows and columns 0 to 3 give only 16 cells, so two tasks may be stored in the same
            // one and the layout has to part them.
            for (int task = 1; task <= count; task += 3) {
                keys.push_back(Key(task));
                rows.push_back(static_cast<int>(random() % 4));
                columns.push_back(static_cast<int>(random() % 4));
            }
            StorePositions(m_style, keys, rows, columns);
        }
    }

    // Each cell holds one record; every record of a row with a task has a cell.
    void CheckCells()
    {
        // Row and column count inside a band and group, so the same pair may recur in another;
        // only all four values together name a cell.
        std::set<std::tuple<int, int, int, int>> cells;
        for (const auto& record : m_style.m_positions) {
            EXPECT_GE(record->row, 0);
            EXPECT_GE(record->column, 0);
            EXPECT_TRUE(cells.insert({record->row, record->column, record->band, record->group}).second)
                << "two boxes in row " << record->row << " column " << record->column;
        }
    }
};

} // namespace

TEST_F(NetworkInvariantsTest, GeneratedPlansGiveEveryBoxACellOfItsOwn)
{
    for (int seed = 0; seed < 120; ++seed) {
        // The different periods mix the options: seed 35 has backward links and stored positions
        // together, with band choice 3 and arrangement 2.
        const SPlan plan{seed, seed % 3 == 0, seed % 4, seed % 3, false, seed % 5 == 0, seed % 7 == 0};
        SCOPED_TRACE("seed " + std::to_string(seed));
        Generate(plan);
        Layout();
        CheckCells();
        // Locked: a second pass keeps every cell.
        std::map<TaskKey, std::pair<int, int>> before;
        for (const auto& record : m_style.m_positions)
            before[record->uid] = {record->row, record->column};
        m_style.m_locked = true;
        Layout();
        CheckCells();
        // CenteredCritical centres the critical path over the whole list again on a locked
        // pass, kept boxes included, and may move them.
        if (plan.arrangement == 2)
            continue;
        for (const auto& record : m_style.m_positions) {
            const auto found = before.find(record->uid);
            if (found != before.end()) {
                EXPECT_EQ(found->second, std::make_pair(record->row, record->column));
            }
        }
    }
}

TEST_F(NetworkInvariantsTest, SuccessorsStandRightOfTheirPredecessors)
{
    for (int seed = 0; seed < 120; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Without backward links there is no cycle to make the order impossible, and without bands
        // the columns can be compared directly.
        Generate({seed, false, 0, 0, true, false, false});
        Layout();
        CheckCells();
        const int links = m_records->Links().Count();
        for (int index = 0; index < links; ++index) {
            TaskKey predecessor = 0, successor = 0;
            int type = 0;
            PackedDuration lag = 0;
            m_records->GetLink(index, predecessor, successor, type, lag);
            const CTaskPosition* p = Record(m_records->FindTaskIndexByUid(predecessor));
            const CTaskPosition* s = Record(m_records->FindTaskIndexByUid(successor));
            if (p && s) {
                EXPECT_LT(p->column, s->column);
            }
        }
    }
}

TEST_F(NetworkInvariantsTest, KanbanCardsFillTheirBandsInOrder)
{
    for (int seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Generate({seed, false, 0, seed % 5, false, false, false});
        m_style.m_kanban = true;
        m_style.m_groupStyle.m_show = false;
        // Generate has set bands for its own plan; the reset comes first so that it can't undo the
        // choices below.
        m_style.m_bandStyle.ResetDefaults();
        m_style.m_bandStyle.m_show = true;
        m_style.m_bandStyle.m_field = seed % 2 ? FID_PERCENT_COMPLETE : FID_TEXT1;
        m_style.m_bandStyle.m_range = seed % 3 == 0;
        m_style.m_bandStyle.m_count = 2;
        m_style.m_bandStyle.AddTextBand("", "a", 5, 2);
        Layout();
        std::map<int, int> seen;
        for (const auto& record : m_style.m_positions) {
            const int columns = m_style.m_bandStyle.GetBandColumns(*m_style.m_bands[static_cast<std::size_t>(record->band - 1)]);
            // Counts the cards of each band in record order. With two columns, cards 0, 1 and 2
            // belong in row 0 column 0, row 0 column 1 and row 1 column 0; with m_range the row
            // stays 0.
            const int n = seen[record->band]++;
            EXPECT_EQ(record->column, n % columns);
            EXPECT_EQ(record->row, m_style.m_bandStyle.m_range ? 0 : n / columns);
        }
        if (m_style.m_bandStyle.m_field == FID_TEXT1) {
            // Band numbers start at 1, hence the 1 added to the index. If no band is titled a, the
            // key lies past the last band and the map gives 0 cards.
            const int a = seen[static_cast<int>(std::find_if(m_style.m_bands.begin(), m_style.m_bands.end(),
                                                              [](const auto& b) { return b->title == "a"; }) -
                                                 m_style.m_bands.begin()) + 1];
            EXPECT_EQ(m_style.m_bandStyle.TextCardCounts()[0], a);
        }
    }
}
