#include "fielddefs/GroupSpec.h"

#include "records/ProjectRecordsFixture.h"

#include <gtest/gtest.h>

namespace {

// A new grouping that keeps the groups hands the records the request to re-sort the manual
// sequence: 2 when the sort keys changed, 1 when only a level's order changed.
TEST_F(ProjectRecordsTest, ChangedGroupingSetsTheRecordsResortRequest)
{
    CProjectRecords& records = MakeRecords();
    CGroupSpec before;
    before.SetMode(CGroupSpec::MODE_GROUP);
    before.SetGroupFields({51, 54});
    before.SetGroupOrders({CGroupSpec::ORDER_ASCENDING, CGroupSpec::ORDER_ASCENDING});
    before.SetBlankLabels({"", ""});
    before.AddGroupRow(0x7FC00001u, 1, "A");
    before.SetSequence({0x7FC00001u});

    CGroupSpec sorted(before);
    sorted.ClearSavedRows();
    sorted.SetSortField(0, 14);
    EXPECT_TRUE(before.CopyGroupRowsIfSameGrouping(sorted, records));
    EXPECT_EQ(records.Rows().WorkingSet().Rows().ResortRequest(), 2);
    EXPECT_EQ(sorted.GetGroupRowCount(), 1);

    CGroupSpec reordered(before);
    reordered.SetGroupOrder(1, CGroupSpec::ORDER_DESCENDING);
    EXPECT_TRUE(before.CopyGroupRowsIfSameGrouping(reordered, records));
    EXPECT_EQ(records.Rows().WorkingSet().Rows().ResortRequest(), 1);

    CGroupSpec swapped(before);
    swapped.SetGroupFields({54, 51});
    records.Rows().WorkingSet().Rows().SetResortRequest(0);
    EXPECT_FALSE(before.CopyGroupRowsIfSameGrouping(swapped, records));
    EXPECT_EQ(records.Rows().WorkingSet().Rows().ResortRequest(), 0);
    EXPECT_EQ(swapped.GetGroupRowCount(), 0);
    EXPECT_TRUE(swapped.GetSequence().empty());
}

} // namespace
