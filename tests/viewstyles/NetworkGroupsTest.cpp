/*
 * Builds group lists from small plans, by the outline's summary rows or by task field values, and
 * checks their order, ids and flags. Rebuild tests pass the same list in again, because ids and
 * the collapse, hide and focus state carry over from the groups already in it. The last two tests
 * run the whole layout and read back the group of each box. The list is flat, with order and level
 * making the tree, so indexes have to be looked up again after a rebuild.
 */
#include "NetworkLayoutFixture.h"

#include "viewstyles/NetworkGroupList.h"

#include <gtest/gtest.h>

namespace {

// Shows the level as leading dots, so one comparison covers order, nesting and text: a group x at
// level 1 reads .x, a level 0 group its bare name.
std::vector<std::string> Names(const GroupList& groups)
{
    std::vector<std::string> names;
    for (const auto& group : groups)
        names.push_back(std::string(static_cast<std::size_t>(group->level), '.') + group->name);
    return names;
}

// Takes the level too, because a lower value is repeated under each upper one. The match is exact,
// without trimming or case folding; the first one wins.
int IndexOfName(const GroupList& groups, const std::string& name, int level)
{
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i]->name == name && groups[i]->level == level)
            return static_cast<int>(i);
    return -1;
}

} // namespace

TEST_F(NetworkLayoutTest, OutlineGroupsComeFromSummaryRows)
{
    struct SCase
    {
        const char* name;
        bool projectSummaryIsSummary;
        bool showProjectSummary;
        bool milestones;
        std::vector<int> ids; // -1 the project summary's key
        bool projectHeader;
    };
    const std::vector<SCase> cases = {
        {"row 0 not a summary", false, true, true, {1}, false},
        {"project summary shown, milestones", true, true, true, {-1, -3, 1}, true},
        {"project summary not shown", true, false, false, {-1, 1}, false},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        CProjectRecords& records = Outline({1, 2, 2, 1});
        if (!test.projectSummaryIsSummary)
            records.GetTaskDataAt(0)->SetFlag(FID_SUMMARY, 0);
        GroupList groups;
        BuildGroups(Document(), groups, test.milestones, test.showProjectSummary);
        std::vector<int> ids;
        // The project summary's key becomes -1 so that the table needn't know it; other ids, such
        // as the milestone group's -3, are compared as they are.
        for (const auto& group : groups)
            ids.push_back(group->id == static_cast<int>(Key(0)) ? -1 : group->id);
        EXPECT_EQ(ids, test.ids);
        // The first case has no project group and gets a negative index, so its projectHeader
        // isn't checked. In the third case the group is listed, but without a header.
        const int project = FindGroupIndex(groups, static_cast<int>(Key(0)));
        if (project >= 0) {
            EXPECT_EQ(groups[static_cast<std::size_t>(project)]->hdr, test.projectHeader);
        }
    }
}

TEST_F(NetworkLayoutTest, FieldGroupsEndWithTheBlankValue)
{
    CProjectRecords& records = Tasks(4);
    records.GetTaskDataAt(1)->SetText(FID_TEXT1, "b");
    records.GetTaskDataAt(2)->SetText(FID_TEXT1, " a ");
    records.GetTaskDataAt(3)->SetText(FID_TEXT1, "B");
    GroupList groups;
    // Surrounding spaces and case make no extra groups: the three texts give only a and b, and
    // task 4, left without text, falls to the blank group.
    BuildGroupsFromFields(Document(), groups, false, FID_TEXT1, FID_BLANK, FID_BLANK, 0, 0, 0);
    EXPECT_EQ(Names(groups), (std::vector<std::string>{"a", "b", ""}));
    BuildGroupsFromFields(Document(), groups, true, FID_TEXT1, FID_BLANK, FID_BLANK, 1, 0, 0);
    EXPECT_EQ(Names(groups), (std::vector<std::string>{"Milestones", "a", "b", ""}))
        << "kept groups keep their places, the milestone group comes first";
}

TEST_F(NetworkLayoutTest, FieldGroupsKeepTheirIdsAndFlagsAcrossRebuilds)
{
    CProjectRecords& records = Tasks(3);
    records.GetTaskDataAt(1)->SetText(FID_TEXT1, "a");
    records.GetTaskDataAt(1)->SetText(FID_TEXT2, "x");
    records.GetTaskDataAt(2)->SetText(FID_TEXT1, "b");
    records.GetTaskDataAt(2)->SetText(FID_TEXT2, "y");
    records.GetTaskDataAt(3)->SetText(FID_TEXT1, "c");
    GroupList groups;
    BuildGroupsFromFields(Document(), groups, false, FID_TEXT1, FID_TEXT2, FID_BLANK, 0, 0, 0);
    // Level 1 has the values x, y and blank, so each of the four upper values takes four entries
    // counting itself, 4 * 4 = 16. That puts b at index 4 and c at index 8.
    ASSERT_EQ(Names(groups).size(), 16u) << "four values at level 0, four under each";
    const int b = IndexOfName(groups, "b", 0);
    const int c = IndexOfName(groups, "c", 0);
    const int bId = groups[static_cast<std::size_t>(b)]->id;
    const int cId = groups[static_cast<std::size_t>(c)]->id;
    CollapseGroup(groups, b);
    groups[static_cast<std::size_t>(c)]->hide = true;

    records.GetTaskDataAt(1)->SetText(FID_TEXT1, "d"); // "a" disappears, "d" comes
    BuildGroupsFromFields(Document(), groups, false, FID_TEXT1, FID_TEXT2, FID_BLANK, 0, 0, 0);
    EXPECT_EQ(IndexOfName(groups, "a", 0), -1) << "the vanished value takes its subgroups along";
    ASSERT_EQ(groups.size(), 16u);
    EXPECT_EQ(groups[0]->name, "b");
    EXPECT_EQ(groups[0]->id, bId);
    EXPECT_TRUE(groups[0]->closed);
    // c moves from index 8 to 4 once a's four entries are gone, so it is looked up again; d then
    // starts at 8.
    const int newC = IndexOfName(groups, "c", 0);
    EXPECT_EQ(groups[static_cast<std::size_t>(newC)]->id, cId);
    EXPECT_TRUE(groups[static_cast<std::size_t>(newC)]->hide);
    const int d = IndexOfName(groups, "d", 0);
    EXPECT_EQ(d, newC + 4) << "a new value goes to its sorted place, after c's subtree";
    EXPECT_GT(groups[static_cast<std::size_t>(d)]->id, cId);
}

TEST_F(NetworkLayoutTest, FieldValuesComeFromEveryWorkingSetRow)
{
    // Group header rows make the set longer than the task list: the last row still counts.
    CProjectRecords& records = Tasks(2);
    records.GetTaskDataAt(1)->SetText(FID_TEXT1, "x");
    records.GetTaskDataAt(2)->SetText(FID_TEXT1, "z");
    // Four rows are added for three tasks, the project summary included, so a walk that stopped at
    // the task count would end before task 2's row.
    StartSet(records, {FID_TEXT1});
    GroupRow(1, "x");
    TaskRow(2, 1);
    GroupRow(1, "z");
    TaskRow(2, 2);
    GroupList groups;
    BuildGroupsFromFields(Document(), groups, false, FID_TEXT1, FID_BLANK, FID_BLANK, 0, 0, 0);
    EXPECT_EQ(Names(groups), (std::vector<std::string>{"x", "z", ""}));
}

TEST_F(NetworkLayoutTest, GroupStateSurvivesCollapseExpandAndFocus)
{
    Outline({1, 2, 3, 2, 1});
    GroupList groups;
    BuildGroups(Document(), groups, false, true);
    // Project, T1, T2 (under T1).
    ASSERT_EQ(groups.size(), 3u);
    // Closing T2 before T1 gives it a closed state of its own, which reopening T1 must not undo.
    CollapseGroup(groups, 2);
    CollapseGroup(groups, 1);
    ExpandGroup(groups, 1);
    EXPECT_TRUE(groups[2]->hdr) << "the subgroup's header comes back";
    EXPECT_FALSE(groups[2]->cont) << "its contents stay closed";

    FocusGroup(groups, 1);
    EXPECT_EQ(GetFocusedGroup(groups), groups[1].get());
    EXPECT_FALSE(groups[0]->hdr);
    // The focused summary stops being one: after the rebuild no group is focused.
    m_records->GetTaskDataAt(1)->SetFlag(FID_SUMMARY, 0);
    // T2 loses its flag too, so only the project group remains, its header still off from the
    // focus. Unfocusing has to restore that header even though no group holds the focus any more.
    m_records->GetTaskDataAt(2)->SetFlag(FID_SUMMARY, 0);
    BuildGroups(Document(), groups, false, true);
    EXPECT_EQ(GetFocusedGroup(groups), nullptr);
    UnfocusGroups(groups);
    EXPECT_TRUE(groups[0]->hdr);
}

TEST_F(NetworkLayoutTest, GroupsByPathAreFoundAsTheWalkFindsThem)
{
    GroupList groups;
    const auto add = [&](int id, const std::string& name, int level) {
        groups.push_back(std::make_unique<CGroup>(id, name));
        groups.back()->level = level;
    };
    add(1, "A", 0);
    add(2, "x", 1);
    add(3, "A", 0); // a second "A": its subgroups are not found by path
    add(4, "y", 1);
    add(5, "B", 0);
    add(6, "y", 1);
    add(7, "p", 2);
    const CGroupPathIndex index(groups);
    // Only agreement between the index and the walk is tested, not fixed positions. The paths vary
    // case and spaces, ask for y under A and under B, and miss at the first, second and third
    // step.
    const std::vector<std::vector<std::string>> paths = {
        {"a"}, {" A ", "X"}, {"A", "y"}, {"B", "y"}, {"B", "y", "P"}, {"B", "x"}, {"C"}, {"B"}, {"B", "y", "q"},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.size() > 1 ? path[0] + "/" + path[1] : path[0]);
        EXPECT_EQ(index.Find(path), FindGroupByPath(groups, path));
    }
}

TEST_F(NetworkLayoutTest, LayoutGivesTasksTheirOutlineGroups)
{
    Outline({1, 2, 2, 1, 2});
    m_style.m_groupStyle.m_show = true;
    Layout();
    ASSERT_NE(Record(2), nullptr);
    EXPECT_EQ(Record(2)->group, static_cast<int>(Key(1)));
    EXPECT_EQ(Record(5)->group, static_cast<int>(Key(4)));
    EXPECT_EQ(Record(1), nullptr) << "a summary without links has no box";
    const int first = FindGroupIndex(m_style.m_groups, static_cast<int>(Key(1)));
    const int second = FindGroupIndex(m_style.m_groups, static_cast<int>(Key(4)));
    // Without links tasks 2 and 3 take a row each, so the first group covers rows 0 and 1 and the
    // second starts at row 2.
    EXPECT_EQ(m_style.m_groups[static_cast<std::size_t>(first)]->rowCount, 2);
    EXPECT_EQ(m_style.m_groups[static_cast<std::size_t>(second)]->firstRow, 2);
}

// The group of a box is its parent summary's, found from the outline levels in one pass: on
// outlines that climb and fall several levels each box's group is the parent row the records
// name.
TEST_F(NetworkLayoutTest, LayoutGivesNestedTasksTheirParentsGroups)
{
    // Falls of several levels are the hard part: in the first outline task 13 drops from level 4
    // to 2, and its parent is task 7, not one of the nearer tasks 8 to 12.
    const std::vector<std::vector<int>> outlines = {
        {1, 2, 3, 3, 2, 3, 1, 2, 2, 3, 4, 4, 2},
        {1, 2, 3, 4, 4, 3, 2, 1, 1, 2, 2},
        {1, 1, 2, 3, 2, 3, 3, 1, 2},
    };
    for (const auto& levels : outlines) {
        SCOPED_TRACE("outline of " + std::to_string(levels.size()) + " tasks");
        CProjectRecords& records = Outline(levels);
        m_style.m_groupStyle.m_show = true;
        Layout();
        int boxes = 0;
        for (int task = 1; task <= static_cast<int>(levels.size()); ++task) {
            const CTaskPosition* record = Record(task);
            if (!record)
                continue;
            ++boxes;
            const int row = records.FindRowOfTaskKey(Key(task));
            const int parent = records.GetParentRow(row);
            ASSERT_GE(parent, 0) << "task " << task;
            EXPECT_EQ(record->group, static_cast<int>(records.GetRowTaskKey(parent))) << "task " << task;
        }
        // Tasks without a record are skipped above; this keeps an outline from passing with
        // nothing compared.
        EXPECT_GT(boxes, 0);
    }
}
