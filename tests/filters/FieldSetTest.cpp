/*
 * Checks a set that gives each combination of field, format, label and label position a small
 * index, and that joins its entries into one tab-separated text for a task. FindField both looks
 * up and adds, so the order of calls in a test decides the indices it expects. Bad indices and a
 * null task give empty results plus an assertion, which CAssertionCapture counts.
 */
#include "fielddefs/FieldSet.h"

#include "records/AssertionCapture.h"
#include "records/TaskData.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

TEST(FieldSet, FindFieldGivesOneIndexPerDistinctItem)
{
    CFieldSet set;
    ASSERT_EQ(set.FindField(14, 0, "Name: ", false), 0);
    ASSERT_EQ(set.FindField(35, 37, "", false), 1);

    struct SCase { const char* label; int field; unsigned format; const char* text; bool after; int index; };
    // The rows run against one set, so their order matters. New items take 2, 3, 4, 5 and 6 after
    // the two above, which makes 7 in all; the repeats return 0, 1 and 2 and add nothing.
    const SCase kCases[] = {
        {"same field, format and label", 14, 0, "Name: ", false, 0},
        {"label differing in case", 14, 0, "name: ", false, 2},
        {"same label after the value", 14, 0, "Name: ", true, 3},
        {"same field and label, other format", 14, 1, "Name: ", false, 4},
        {"empty label of another field", 36, 37, "", false, 5},
        {"first entry again after others", 35, 37, "", false, 1},
        {"case-different label again", 14, 0, "name: ", false, 2},
        {"label with trailing blank", 35, 37, " ", false, 6},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(set.FindField(c.field, c.format, c.text, c.after), c.index);
    }
    EXPECT_EQ(set.GetCount(), 7);
    EXPECT_EQ(set.GetKeys().size(), set.GetLabels().size());
}

TEST(FieldSet, KeyPacksFieldFlagAndFormat)
{
    CFieldSet set;
    // 600 is 512 + 88, and 512 is the bit of the label-after flag. The field must be cut to nine
    // bits before packing, or this entry would report its label as placed after the value.
    const int wide = set.FindField(600, 0, "", false);
    const int dated = set.FindField(35, 37, "Start ", true);
    // 600 keeps only its low nine bits, so it names the same item as 88.
    EXPECT_EQ(set.GetFieldId(wide), 88);
    EXPECT_EQ(set.FindField(88, 0, "", false), wide);

    // Field in bits 0 to 8, flag in bit 9, format from bit 10: 35 + 512 + 37 * 1024 = 38435.
    EXPECT_EQ(set.GetKey(dated), 35u | 0x200u | (37u << 10));
    EXPECT_EQ(set.GetFieldId(dated), 35);
    EXPECT_EQ(set.GetFormat(dated), 37u);
    EXPECT_TRUE(set.IsLabelAfter(dated));
    EXPECT_FALSE(set.IsLabelAfter(wide));
    EXPECT_EQ(set.GetLabel(dated), "Start ");

    // The largest format code survives the shift unchanged.
    const int big = set.FindField(283, 0x3FFFFF, "", false);
    // Ten bits lie below the format, which leaves 22 of a 32-bit key, and 0x3FFFFF fills all 22.
    EXPECT_EQ(set.GetFormat(big), 0x3FFFFFu);
    EXPECT_EQ(set.GetFieldId(big), 283);
}

TEST(FieldSet, IndexOutsideTheSetWritesTheAssertionLine)
{
    CFieldSet set;
    set.FindField(14, 0, "x", false);
    CAssertionCapture capture;
    // One entry makes 0 the only valid index, so 1 and -1 probe both ends, one assertion each.
    EXPECT_EQ(set.GetKey(1), 0u);
    EXPECT_EQ(set.GetLabel(-1), "");
    EXPECT_EQ(capture.Count(), 2);
}

TEST(FieldSet, RemoveAllStartsTheIndicesAgain)
{
    CFieldSet set;
    set.FindField(14, 0, "", false);
    set.FindField(23, 0, "", false);
    set.RemoveAll();
    EXPECT_TRUE(set.IsEmpty());
    // Added in reverse order, so an index surviving from before RemoveAll would show: 23 had 1 and
    // now gets 0.
    EXPECT_EQ(set.FindField(23, 0, "", false), 0);
    EXPECT_EQ(set.FindField(14, 0, "", false), 1);
}

TEST(FieldSet, CopiedSetFindsTheSameIndices)
{
    CFieldSet set;
    set.FindField(14, 0, "a", false);
    set.FindField(23, 0, "b", false);
    CFieldSet copy = set;
    EXPECT_EQ(copy.FindField(23, 0, "b", false), 1);
    // The new entry goes to the copy alone; the source still counts 2.
    EXPECT_EQ(copy.FindField(5, 0, "", false), 2);
    EXPECT_EQ(set.GetCount(), 2);
}

// Field texts of the fake formatter: "<field>/<format>".
std::string FakeFieldText(const CTaskData&, int fieldId, unsigned format)
{
    return std::to_string(fieldId) + "/" + std::to_string(format);
}

TEST(FieldSet, TaskTextJoinsEntriesWithTabsAndPlacesLabels)
{
    CTaskData task(2, 1);
    struct SCase { const char* label; std::vector<std::tuple<int, unsigned, const char*, bool>> items; const char* text; };
    // Labels are joined exactly as given, so any blank between label and value belongs to the
    // label.
    const SCase kCases[] = {
        {"empty set", {}, ""},
        {"one entry without label", {{14, 0, "", false}}, "14/0"},
        {"label before and after",
         {{14, 0, "Name: ", false}, {29, 3, " long", true}},
         "Name: 14/0\t29/3 long"},
        {"placeholder entry keeps its column", {{283, 0, "", false}, {35, 37, "", false}}, "283/0\t35/37"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.label);
        CFieldSet set;
        for (const auto& [field, format, label, after] : c.items)
            set.FindField(field, format, label, after);
        EXPECT_EQ(set.FormatTaskText(&task, FakeFieldText), c.text);
    }
}

TEST(FieldSet, TaskTextOfNoTaskIsEmptyWithAssertion)
{
    CFieldSet set;
    // The set has an entry, so the empty text below can only come from the null task.
    set.FindField(14, 0, "Name", false);
    CAssertionCapture capture;
    EXPECT_EQ(set.FormatTaskText(nullptr, FakeFieldText), "");
    EXPECT_EQ(capture.Count(), 1);
}

} // namespace
