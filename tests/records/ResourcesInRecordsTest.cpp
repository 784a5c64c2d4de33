/*
 * Checks how resource assignments are typed, shown, sorted, grouped and removed. A task stores
 * unique IDs with optional units, and names, initials and groups are looked up in the resource
 * list when a field is shown or parsed. The tests therefore set up resources first, then change
 * assignments through a field text or directly, and compare the stored form with the shown one.
 */
#include "records/WorkingSetFixture.h"

#include "fielddefs/GroupSpec.h"

#include <gtest/gtest.h>

namespace {

// Separates the entries of a stored assignment list, whatever separator is used for display. Bob
// together with half of Ann is stored as 7, this character and 3[50%].
const std::string kSep(1, '\x07');

// Tasks 1-4 with Ann (unique ID 3, 'AB', 'Eng') and Bob (7, 'B', 'Eng'), shown with a comma.
class ResourcesInRecords : public WorkingSetTest
{
protected:
    // The comma is set in the settings and in the resource list as well, and the expected texts of
    // the tests are written with it.
    CProjectRecords& MakeStaffed(const std::vector<int>& levels)
    {
        CProjectRecords& records = MakeOutline(levels);
        records.Resources().SetResource(3, 1, "Ann", "AB", "Eng");
        records.Resources().SetResource(7, 2, "Bob", "B", "Eng");
        records.Settings().SetDisplayListSeparator(U',');
        records.Resources().SetDisplaySeparator(U',');
        return records;
    }
};

TEST_F(ResourcesInRecords, ResourceFieldsShowAndParseNames)
{
    CProjectRecords& records = MakeStaffed({1});
    // Names are matched without regard to case, and the blank after the comma is dropped. Entries
    // keep the typed order, and a resource without typed units is stored as its bare ID.
    EXPECT_EQ(records.SetTaskFieldFromText(1, FID_RESOURCE_NAMES, "bob, Ann[50%]", true), FTR_CHANGED);
    EXPECT_EQ(records.GetTaskAssignments(1), "7" + kSep + "3[50%]");
    EXPECT_EQ(records.TaskFieldTextByIndex(1, FID_RESOURCE_NAMES, 0), "Bob,Ann[50%]");
    EXPECT_EQ(records.TaskFieldTextByIndex(1, FID_RESOURCE_INITIALS, 0), "B,AB");
    // Both resources are in the same group, which is shown once and not per resource.
    EXPECT_EQ(records.TaskFieldTextByIndex(1, FID_RESOURCE_GROUP, 0), "Eng");
    EXPECT_EQ(records.SetTaskFieldFromText(1, FID_RESOURCE_INITIALS, "AB,B", true), FTR_CHANGED);
    EXPECT_EQ(records.GetTaskAssignments(1), "3[50%]" + kSep + "7") << "initials keep each resource's units";
    // One unknown name refuses the whole entry, so the earlier assignments have to be unchanged
    // afterwards.
    EXPECT_EQ(records.SetTaskFieldFromText(1, FID_RESOURCE_NAMES, "Carl", true), FTR_REFUSED);
    EXPECT_EQ(records.GetInvalidValueMessageId(FID_RESOURCE_NAMES), 258);
    EXPECT_EQ(records.GetTaskAssignments(1), "3[50%]" + kSep + "7");
}

TEST_F(ResourcesInRecords, SortingByNamesFollowsTheShownText)
{
    CProjectRecords& records = MakeStaffed({1, 1, 1, 1});
    records.Resources().SetResource(1, 3, "carl", "C", "");
    records.TaskList().Tasks()[1]->SetAssignments("7");          // Bob
    records.TaskList().Tasks()[2]->SetAssignments("1");          // carl
    records.TaskList().Tasks()[3]->SetAssignments("3");          // Ann
    records.TaskList().Tasks()[4]->SetAssignments("3" + kSep + "7"); // Ann,Bob
    // Skips the project row at index 0. The order by shown text is Ann, "Ann,Bob", Bob, carl,
    // whereas the stored IDs would sort the tasks as 2, 3, 4, 1.
    std::vector<CTaskData*> tasks(records.TaskList().Tasks().begin() + 1, records.TaskList().Tasks().end());
    SortTaskRecords(tasks, &records, FID_RESOURCE_NAMES, false, FID_BLANK, false, FID_BLANK, false);
    std::vector<TaskKey> order;
    for (const CTaskData* task : tasks)
        order.push_back(task->UniqueId());
    EXPECT_EQ(order, (std::vector<TaskKey>{3, 4, 1, 2}));
}

TEST_F(ResourcesInRecords, GroupValuesComeFromTheResourceList)
{
    CProjectRecords& records = MakeStaffed({1});
    records.Resources().SetResource(9, 3, "Cy", "C", "Ops");
    struct SCase {
        const char* name;
        int field, order;
        const std::string* group;
        std::vector<std::string> values;
    };
    const std::string eng = "eng";
    // Resources of one group are joined into one value, so Ann and Bob give a single entry for
    // Eng. The empty value stays last even in descending order and is absent when a group is
    // given. That group is matched without regard to case, "eng" finding "Eng".
    const SCase cases[] = {
        {"groups", FID_RESOURCE_GROUP, 0, nullptr, {"3" + kSep + "7", "9", ""}},
        {"names descending", FID_RESOURCE_NAMES, 1, nullptr, {"9", "7", "3", ""}},
        {"initials within a group", FID_RESOURCE_INITIALS, 2, &eng, {"3", "7"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> values;
        EXPECT_TRUE(records.CollectResourceGroupValues(c.field, c.order, values, c.group));
        EXPECT_EQ(values, c.values);
    }
    std::vector<std::string> values{"stale"};
    // A text field has no resource values: the call returns false and still clears the vector.
    EXPECT_FALSE(records.CollectResourceGroupValues(FID_TEXT1, 0, values, nullptr));
    EXPECT_TRUE(values.empty());

    records.TaskList().Tasks()[1]->SetAssignments("3[50%]" + kSep + "7");
    // The values are bare unique IDs, so the units of Ann are left out.
    records.GetFieldValueList(FID_RESOURCE_INITIALS, records.TaskList().Tasks()[1], values);
    EXPECT_EQ(values, (std::vector<std::string>{"3", "7"}));
}

TEST_F(ResourcesInRecords, RememberedDuplicateFollowsTheNewResource)
{
    CProjectRecords& records = MakeStaffed({1});
    records.Resources().SetResource(9, 3, "Cy", "C", "");
    StartSet(records, {FID_RESOURCE_NAMES});
    CTaskData* ann = GroupRow(1, "Ann");
    records.SetGroupRowField(FID_RESOURCE_NAMES, ann, "3");
    TaskRow(2, 1, true);
    CTaskData* bob = GroupRow(1, "Bob");
    records.SetGroupRowField(FID_RESOURCE_NAMES, bob, "7");
    TaskRow(2, 1, true);
    CTaskData* cy = GroupRow(1, "Cy");
    records.SetGroupRowField(FID_RESOURCE_NAMES, cy, "9");
    records.TaskList().Tasks()[1]->SetAssignments("3" + kSep + "7");
    // Stores the duplicate rows of task 1 in the group spec, so the rows and their group values
    // have to be complete by now.
    records.SaveGroupRowsToGroupSpec(records.Rows().WorkingSet().GroupSpec());
    // Row 1 is the group row of Ann, so row 2 is task 1 as shown below her.
    const TaskKey underAnn = records.GetRowTaskKey(2);

    // Cy replaces Ann while Bob stays, so the duplicate remembered under Ann has to move to the
    // group row of Cy.
    records.SetTaskAssignments(1, "9[50%]" + kSep + "7");
    const auto& dummies = records.Rows().WorkingSet().GroupSpec().GetDuplicateRowDummyKeys();
    const auto it = std::find(dummies.begin(), dummies.end(), underAnn);
    ASSERT_NE(it, dummies.end());
    // The dummy keys and parent keys are parallel vectors, so the position found in one is used in
    // the other. The assertion before it makes sure that the position exists.
    EXPECT_EQ(records.Rows().WorkingSet().GroupSpec().GetDuplicateRowParentKeys()[it - dummies.begin()], cy->UniqueId());
    EXPECT_EQ(records.GetTaskAssignments(1), "9[50%]" + kSep + "7");
}

TEST_F(ResourcesInRecords, RemovedResourcesLeaveEveryAssignment)
{
    CProjectRecords& records = MakeStaffed({1, 1});
    records.TaskList().Tasks()[1]->SetAssignments("3[50%]" + kSep + "7");
    records.TaskList().Tasks()[2]->SetAssignments("7");
    // Bob's entry goes together with its separator, and a task that had only him is left with an
    // empty list.
    records.RemoveResources({7});
    EXPECT_EQ(records.TaskList().Tasks()[1]->Assignments(), "3[50%]");
    EXPECT_EQ(records.TaskList().Tasks()[2]->Assignments(), "");
    EXPECT_EQ(records.Resources().GetCount(), 1);
    // With 0 as unique ID the list chooses one itself. Only 3 is still in use, so the new resource
    // gets 1.
    EXPECT_EQ(records.Resources().SetResource(0, 0, "New", "", ""), 1);
    EXPECT_EQ(records.Resources().GetUID(1), 1) << "free unique IDs are used again";
}

} // namespace
