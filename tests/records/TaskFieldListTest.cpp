/*
 * Fills a set with the stored task fields and checks the result twice: first rules for the whole
 * list (order, empty labels, ID range), then a table of single fields with the format expected for
 * each. All checks read the one set filled at the start.
 */
#include "fielddefs/FieldSet.h"
#include "records/FieldChoices.h"
#include "values/ProjectLocale.h"
#include "records/ProjectRecords.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TaskFieldList, ListsStoredTaskFieldsInIdOrderWithTheirNeutralFormats)
{
    CFieldSet fields;
    // Were this entry kept, the list would not start with ID 0.
    fields.FindField(14, 0, "left over", false);
    FillTaskFieldList(fields);

    std::vector<int> ids;
    for (int i = 0; i < fields.GetCount(); ++i) {
        ids.push_back(fields.GetFieldId(i));
        EXPECT_EQ(fields.GetLabel(i), "") << fields.GetFieldId(i);
        EXPECT_FALSE(fields.IsLabelAfter(i)) << fields.GetFieldId(i);
    }
    // Stops here on an empty list, since front() and back() below need an element.
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), 0) << "the set is emptied first";
    // Strictly ascending, so an ID listed twice fails as well.
    for (std::size_t i = 1; i < ids.size(); ++i)
        EXPECT_LT(ids[i - 1], ids[i]);
    EXPECT_LE(ids.back(), 242) << "only task fields, without Page Connector";

    struct SCase {
        const char* name;
        int field;
        int format; // -1: not listed
    };
    const SCase kCases[] = {
        {"Work", 0, FIELD_FORMAT_PLAIN},
        {"Name", 14, FIELD_FORMAT_PLAIN},
        {"WBS as stored", 16, FIELD_FORMAT_STORED},
        {"Constraint Date", 18, 37},
        {"ID", 23, -1},
        {"Duration", 29, FIELD_FORMAT_PLAIN},
        {"Start", 35, 37},
        {"Predecessors", 47, FIELD_FORMAT_PLAIN},
        {"Successors", 48, -1},
        {"Unique ID", 86, -1},
        {"Unique ID Predecessors", 95, -1},
        {"Unique ID Successors", 96, -1},
        {"Outline Number", 102, -1},
        {"WBS Predecessors", 225, -1},
        {"WBS Successors", 226, -1},
        {"Deadline", 227, 37},
        {"Calendar as stored", 242, FIELD_FORMAT_STORED},
        {"Page Connector", 243, -1},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Stays -1 when the loop meets no such ID, which equals the table's mark for a field not
        // listed.
        int found = -1;
        for (int i = 0; i < fields.GetCount(); ++i) {
            if (fields.GetFieldId(i) == c.field)
                found = static_cast<int>(fields.GetFormat(i));
        }
        EXPECT_EQ(found, c.format);
    }
    for (int id : ids)
        EXPECT_NE(FieldValueType(id), FT_COMPUTED) << id;
}
