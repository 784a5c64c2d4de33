/*
 * Checks the questions a network layout asks of the view manager, a group style and a group, and
 * the lists that collect field edits. The first test works on the records fixture and a real set
 * of views; the others fill plain structs directly and need no project. Each query is read through
 * its result alone, so the tests change one input and ask again.
 */
#include "netlayout/NetworkViewQueries.h"
#include "records/ProjectRecordsFixture.h"

#include <gtest/gtest.h>

namespace {

class NetworkViewQueriesTest : public ProjectRecordsTest
{
};

TEST_F(NetworkViewQueriesTest, TheNetworkStyleIsTheCurrentViewsStyle)
{
    CViewManager views;
    EXPECT_EQ(GetNetworkStyle(views, 0), nullptr) << "no views";
    // All three views stay in the manager, so the current view's name alone decides the answer:
    // kinds 1 and 5 give their style, kind 0 gives null.
    CBaseViewStyle* plan = views.AddNewView(0, 0);
    CBaseViewStyle* network = views.AddNewView(1, 0);
    CBaseViewStyle* board = views.AddNewView(5, 0);
    views.SetCurrentViewName(network->m_name);
    EXPECT_EQ(GetNetworkStyle(views, 0), network);
    views.SetCurrentViewName(board->m_name);
    EXPECT_EQ(GetNetworkStyle(views, 0), board);
    views.SetCurrentViewName(plan->m_name);
    EXPECT_EQ(GetNetworkStyle(views, 0), nullptr) << "a WBS view is no network style";
}

TEST(NetworkViewQueries, LaneQueriesFollowTheGroupStyle)
{
    // With groupby 0 the outline makes the lanes, even though field0 names resources. With groupby
    // 1 tasks repeat when FID_RESOURCE_NAMES stands at either level. Both answers need m_show.
    struct SCase
    {
        const char* name;
        bool show;
        int groupby;
        int field0, field1;
        bool outline, repeats;
    };
    const SCase cases[] = {
        {"outline lanes", true, 0, FID_RESOURCE_NAMES, FID_BLANK, true, false},
        {"lanes hidden", false, 0, FID_RESOURCE_NAMES, FID_BLANK, false, false},
        {"lanes of resource names", true, 1, FID_RESOURCE_NAMES, FID_BLANK, false, true},
        {"a resource list at the second level", true, 1, FID_TEXT1, FID_RESOURCE_NAMES, false, true},
        {"lanes of a text field", true, 1, FID_TEXT1, FID_BLANK, false, false},
        {"field lanes hidden", false, 1, FID_RESOURCE_NAMES, FID_BLANK, false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGroupStyle groups;
        groups.m_show = c.show;
        groups.m_groupby = c.groupby;
        groups.m_fields = {c.field0, c.field1, FID_BLANK};
        EXPECT_EQ(ShowsOutlineGroups(groups), c.outline);
        EXPECT_EQ(RepeatsTasksInLanes(groups), c.repeats);
    }
}

TEST(NetworkViewQueries, HeaderBoxesAndFieldEdits)
{
    CGroup group(7, "Lane");
    EXPECT_TRUE(ShowsHeaderBox(group));
    group.empty = true;
    EXPECT_FALSE(ShowsHeaderBox(group)) << "found empty by the layout";
    group.empty = false;
    group.hide = true;
    EXPECT_FALSE(ShowsHeaderBox(group)) << "hidden by the user";
    group.hide = false;
    group.hdr = false;
    EXPECT_FALSE(ShowsHeaderBox(group)) << "no header";
    SetGroupName(group, "Plan.tvs");
    EXPECT_EQ(group.name, "Plan.tvs");

    SFieldEdits edits;
    edits.Append(12, FID_TEXT1, "a", "b");
    edits.Append(13, FID_RESOURCE_NAMES, "", "Ann");
    // A wrong count has to stop the test here, because keys[1] below would reach past the end.
    ASSERT_EQ(edits.Count(), 2u);
    EXPECT_EQ(edits.fields.size(), 2u);
    EXPECT_EQ(edits.before, (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(edits.after, (std::vector<std::string>{"b", "Ann"}));
    EXPECT_EQ(edits.keys[1], 13);
}

} // namespace
