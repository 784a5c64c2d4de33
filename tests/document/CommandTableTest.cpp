#include "document/CommandTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A receiver that records what its table ran.
struct SReceiver {
    std::vector<int> ran;
    bool editing = false;
};

using Table = CCommandTable<SReceiver>;

const Table& Commands()
{
    static const Table table = {
        {10, nullptr, [](SReceiver& r, int id) { r.ran.push_back(id); }},
        {20, 22, [](SReceiver&, CCommandUpdate& u) { u.SetCheck(u.m_id == 21); },
         [](SReceiver& r, int id) { r.ran.push_back(id); }},
        {30, Table::Disabled, nullptr},
        // Answered only while editing; otherwise left to the next receiver.
        {40,
         [](SReceiver& r, CCommandUpdate& u) {
             if (r.editing)
                 u.Enable();
             else
                 u.ContinueRouting();
         },
         nullptr},
    };
    return table;
}

TEST(CommandTableTest, EntriesRunAndAnswerTheirIdsAndRanges)
{
    struct Case {
        int id;
        bool runs;    // Run finds a handler
        bool answers; // Update answers
        bool enabled;
        bool checked;
    };
    const Case cases[] = {
        {10, true, true, true, false},    // no update handler: enabled
        {20, true, true, false, false}, // the range's handler decides
        {21, true, true, false, true},
        {22, true, true, false, false},
        {23, false, false, false, false}, // past the range
        {30, false, true, false, false},  // a status element: answered, never run
        {40, false, false, false, false}, // passed on
        {9, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SReceiver receiver;
        EXPECT_EQ(Commands().Run(receiver, c.id), c.runs);
        EXPECT_EQ(receiver.ran, c.runs ? std::vector<int>{c.id} : std::vector<int>{});
        CCommandUpdate update(c.id);
        EXPECT_EQ(Commands().Update(receiver, update), c.answers);
        EXPECT_EQ(update.m_enabled, c.enabled);
        EXPECT_EQ(update.m_checked, c.checked);
        EXPECT_FALSE(update.m_continueRouting); // the next receiver starts afresh
    }
}

TEST(CommandTableTest, AnUpdateThatPassesOnAnswersWhenItsStateAllows)
{
    SReceiver receiver;
    receiver.editing = true;
    CCommandUpdate update(40);
    EXPECT_TRUE(Commands().Update(receiver, update));
    EXPECT_TRUE(update.m_enabled);
}

} // namespace
