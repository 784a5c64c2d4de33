/*
 * Checks how a hint table routes a hint code to a member function of a view, and how a derived
 * view's table builds on its base's. Each handler appends a word to a string, so the tests can
 * read which one ran. Dispatch tells whether the code has an entry, which is separate from whether
 * a handler was called.
 */
#include "document/UpdateHintTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A base view with entries its siblings share and a view that adds and replaces some.
struct SBaseView
{
    std::string calls;
    void Shared(CProjectUpdateHint*) { calls += "shared "; }
    void Replaced(CProjectUpdateHint*) { calls += "base "; }
    static const CUpdateHintTable<SBaseView>& Table()
    {
        // The null entry takes the hint without calling anything: Dispatch returns true and the
        // calls string stays empty.
        static const CUpdateHintTable<SBaseView> table{
            {HINT_COMMIT_EDIT, &SBaseView::Shared},
            {HINT_END_EDIT, &SBaseView::Replaced},
            {HINT_QUERY_COLUMNS, nullptr},
        };
        return table;
    }
};

struct SOwnView : SBaseView
{
    void Own(CProjectUpdateHint* hint) { calls += hint ? "own+record " : "own "; }
    static const CUpdateHintTable<SOwnView>& Table()
    {
        // The base entries come first and the list goes over them, so HINT_END_EDIT now reaches
        // Own while HINT_COMMIT_EDIT still runs Shared on the derived view.
        static const CUpdateHintTable<SOwnView> table(SBaseView::Table(), {
                                                                              {HINT_RECALCULATE, &SOwnView::Own},
                                                                              {HINT_END_EDIT, &SOwnView::Own},
                                                                          });
        return table;
    }
};

} // namespace

TEST(UpdateHintTable, AViewTakesTheSharedEntriesAndItsOwn)
{
    struct SCase
    {
        const char* name;
        int code;
        bool taken;
        const char* calls;
    };
    const SCase kCases[] = {
        {"shared entry", HINT_COMMIT_EDIT, true, "shared "},
        {"own entry", HINT_RECALCULATE, true, "own "},
        {"own entry replaces the shared one", HINT_END_EDIT, true, "own "},
        {"taken and left alone", HINT_QUERY_COLUMNS, true, ""},
        {"not in the table", HINT_SELECT_CELLS, false, ""},
        {"unassigned code", 25, false, ""},
        {"below the codes", -1, false, ""},
        {"past the codes", kHintCodeCount, false, ""},
        {"far past the codes", 100000, false, ""},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        SOwnView view;
        EXPECT_EQ(SOwnView::Table().Dispatch(view, c.code, nullptr), c.taken);
        EXPECT_EQ(view.calls, c.calls);
    }
}

TEST(UpdateHintTable, TheHandlerGetsTheRecordAndTheBaseTableStaysAsItWas)
{
    SOwnView view;
    CProjectUpdateHint hint(HINT_RECALCULATE, 3, -1);
    EXPECT_TRUE(SOwnView::Table().Dispatch(view, HINT_RECALCULATE, &hint));
    EXPECT_EQ(view.calls, "own+record ");

    // The derived table exists by now, so false for HINT_RECALCULATE shows that it copied the base
    // entries and did not add to them.
    SBaseView base;
    EXPECT_FALSE(SBaseView::Table().Dispatch(base, HINT_RECALCULATE, nullptr));
    EXPECT_TRUE(SBaseView::Table().Dispatch(base, HINT_END_EDIT, nullptr));
    EXPECT_EQ(base.calls, "base ");
}
