/*
 * Checks which task fields may be edited or rolled up, what titles they show, and which of them a
 * field list offers. Rules and aliases belong to one project's records, while defaults shared by
 * the whole process are copied into records when these are made. A test that changes the defaults
 * must therefore do so before MakeRecords and put them back afterwards, or later tests would start
 * from them.
 */
#include "ProjectRecordsFixture.h"
#include "records/FieldChoices.h"
#include "records/FieldRules.h"

#include "values/ProjectLocale.h"

namespace {

// A combo box of texts with one data word each.
class FakeCombo : public IFieldComboBox
{
public:
    // Texts and data words stay parallel, and a new item has the data word 0 until SetItemData is
    // called. The index must lie between 0 and the count, since nothing checks it.
    int InsertString(int index, const std::string& text) override
    {
        texts.insert(texts.begin() + index, text);
        data.insert(data.begin() + index, 0);
        return index;
    }
    void SetItemData(int index, int value) override { data[index] = value; }
    int GetCount() const override { return static_cast<int>(texts.size()); }
    std::string GetText(int index) const override { return texts[index]; }
    int GetItemData(int index) const override { return data[index]; }
    int GetCurSel() const override { return selected; }
    void SetCurSel(int index) override { selected = index; }
    std::vector<std::string> texts;
    std::vector<int> data;
    int selected = -1;
};

TEST_F(ProjectRecordsTest, SummaryAndAlwaysReadOnlyRulesOfAnUnlinkedProject)
{
    CProjectRecords& records = MakeOutline({1, 2});
    // Task 1 becomes a summary here because the deeper task 2 follows it; the expectations for it
    // below depend on that.
    records.RecomputeSummaryFlags();
    struct Case {
        int index, field, kind;
        bool readOnly;
    };
    // Duration is locked on summary task 1 but open on task 2, while the unique ID is locked even
    // on an ordinary task. Notes can be edited on task 2, but position -1 has no task and so
    // counts as read-only.
    const Case cases[] = {
        {1, FID_DURATION, 1, true}, {1, 35, 1, true},       {1, FID_WORK, 1, true},
        {1, FID_PERCENT_COMPLETE, 1, true}, {1, 51, 1, false}, {1, 87, 1, false},
        {2, FID_DURATION, 0, false}, {2, FID_NOTES, 0, false}, {0, 16, 0, true},
        {2, 7, 0, true},            {2, 10, 0, true},       {2, FID_UNIQUE_ID, 0, true},
        {-1, FID_NOTES, 0, true},   {2, 49, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DefaultFieldTitleRef(c.field));
        EXPECT_EQ(records.IsTaskFieldReadOnly(c.index, c.field, c.kind), c.readOnly) << "task " << c.index;
    }
    // Field 87 is FID_NUMBER1, which the table above found writable on the summary. A rollup rule
    // other than 0 locks it there, since its value then comes from the subtasks.
    records.Settings().RollupRules()[87] = 1;
    EXPECT_TRUE(records.IsTaskFieldReadOnly(1, FID_NUMBER1, 1));
    // Text1 is writable even on a summary, so it is the external flag alone that locks it here.
    records.GetTaskDataAt(2)->SetFlag(FID_EXTERNAL_TASK, 1);
    EXPECT_TRUE(records.IsTaskFieldReadOnly(2, FID_TEXT1, 0));
    EXPECT_EQ(records.GetRollupRule(FID_BLANK), 0);
    EXPECT_EQ(records.GetFieldInputType(FID_DURATION, false), FT_DURATION);
    EXPECT_EQ(records.GetFieldInputType(FID_TEXT1, false), FT_TEXT);
    EXPECT_FALSE(records.IsNonTextInputField(16));
    EXPECT_TRUE(records.IsNonTextInputField(FID_DURATION));
}

TEST_F(ProjectRecordsTest, FieldListsOfTheRules)
{
    EXPECT_TRUE(IsRollupField(FID_NUMBER1));
    EXPECT_TRUE(IsRollupField(FID_WORK_VARIANCE));
    EXPECT_FALSE(IsRollupField(FID_DURATION));
    EXPECT_FALSE(IsRollupField(FID_TEXT1));
    EXPECT_FALSE(IsRollupField(FID_BLANK));
    EXPECT_TRUE(IsReadOnlyFieldForKind(FID_LEVELING_CAN_SPLIT, 0, true));
    // The same field can be writable for one kind and read-only for another, so the kind has to be
    // passed along with the field.
    EXPECT_FALSE(IsReadOnlyFieldForKind(FID_LEVEL_ASSIGNMENTS, 0, true));
    EXPECT_TRUE(IsReadOnlyFieldForKind(FID_LEVEL_ASSIGNMENTS, 1, true));
    EXPECT_TRUE(IsReadOnlyFieldForKind(FID_RESOURCE_NAMES, 2, true));
    EXPECT_FALSE(IsExtraWritableField(FID_NAME, false));
    EXPECT_TRUE(IsExtraWritableField(FID_TEXT1, true));
    // Fields and rules are paired by position, so field 87 gets rule 3.
    SetRollupRules({87, 250}, {3, 1});
    EXPECT_EQ(DefaultRollupRules()[87], 3);
    EXPECT_EQ(MakeRecords().GetRollupRule(FID_NUMBER1), 3) << "new projects copy the default rules";
    // Empty lists bring rule 87 back to 0, so the call replaces the earlier rules instead of
    // adding to them. This also restores the shared defaults for later tests.
    SetRollupRules({}, {});
    EXPECT_EQ(DefaultRollupRules()[87], 0);
}

TEST_F(ProjectRecordsTest, AliasesTitlesAndCategoryTitles)
{
    CProjectRecords& records = MakeRecords();
    EXPECT_EQ(records.FieldDisplayTitle(FID_TEXT1, true), "Text1");
    // Field 51 is FID_TEXT1. With the last argument true, the title adds the field's own name in
    // brackets after the alias.
    records.SetFieldAlias("Cost Center", 51);
    EXPECT_EQ(records.FieldDisplayTitle(FID_TEXT1, false), "Cost Center");
    EXPECT_EQ(records.FieldDisplayTitle(FID_TEXT1, true), "Cost Center (Text1)");
    // An alias is found whatever its case, and a built-in title is found as well.
    EXPECT_EQ(records.FindFieldByAlias("cost center"), 51);
    EXPECT_EQ(records.FindFieldByAlias("Duration"), FID_DURATION);
    EXPECT_EQ(records.FindFieldByAlias("nothing"), -1);
    std::vector<int> ids;
    // Four ids are asked for but only three titles are given; the unknown title and the missing
    // fourth both give -1.
    records.FieldIdsFromTitles("Cost Center\tName\tbogus", 4, ids);
    EXPECT_EQ(ids, (std::vector<int>{51, FID_NAME, -1, -1}));

    EXPECT_EQ(records.GetStyleCategoryTitle(9), "Flag1");
    // Category 9 stands for Flag1, so its alias is also the alias of that field. The reset below
    // clears it but leaves the alias of Text1 alone.
    records.SetStyleCategoryAlias(9, "Approved");
    EXPECT_EQ(records.GetStyleCategoryTitle(9), "Approved");
    EXPECT_EQ(records.GetFieldAlias(FID_FLAG1), "Approved");
    records.SetStyleCategoryAlias(2, "Late");
    EXPECT_EQ(records.GetStyleCategoryTitle(2), "Late");
    records.ResetStyleCategoryAliases();
    EXPECT_EQ(records.GetStyleCategoryTitle(9), "Flag1");
    EXPECT_EQ(records.GetFieldAlias(FID_TEXT1), "Cost Center");

    SetGlobalStyleCategoryTitle("Checked", 19);
    EXPECT_EQ(MakeRecords().GetFieldAlias(FID_FLAG11), "Checked") << "new projects take the default flag titles";
    // The default flag titles are shared, so they are cleared again for later tests.
    ResetGlobalStyleCategoryTitles();
    EXPECT_EQ(GetDefaultFieldAlias(FID_FLAG11), "");
}

TEST_F(ProjectRecordsTest, FieldChoicesAreNaturallySortedAndListAliasesTwice)
{
    CProjectRecords& records = MakeRecords();
    records.SetFieldAlias("Cost Center", 51);
    SFieldChoiceOptions options;
    options.kind = 0;
    options.customTextsOnly = true;
    options.withAliases = true;
    std::vector<std::string> titles;
    std::vector<int> ids;
    CollectFieldChoices(titles, ids, options, &records);
    // Thirty text fields, with one more entry because the field with an alias is listed under both
    // names.
    ASSERT_EQ(titles.size(), 31u);
    EXPECT_EQ(titles[0], "Cost Center (Text1)");
    EXPECT_EQ(titles[1], "Text1 (Cost Center)");
    EXPECT_EQ(titles[2], "Text2");
    // Plain text order would put Text10 before Text2; here the trailing number is compared as a
    // number.
    EXPECT_EQ(titles[10], "Text10");
    EXPECT_EQ(ids[0], 51);

    FakeCombo combo;
    FillFieldList(combo, options, &records);
    int field = 51;
    // With false the field is shown in the list, with true the selection is read back into the
    // field. Field 51 has two entries and the first is selected. Item 2 is Text2, whose id 54
    // comes from the item's data word, not from its position.
    DDX_FieldCombo(&records, false, combo, field);
    EXPECT_EQ(combo.GetText(combo.selected), "Cost Center (Text1)");
    combo.selected = 2;
    DDX_FieldCombo(&records, true, combo, field);
    EXPECT_EQ(field, 54);

    std::string prefix;
    std::uint64_t number = 0;
    SplitTrailingNumber("Cost1", prefix, number);
    EXPECT_EQ(prefix, "Cost");
    EXPECT_EQ(number, 1u);
    // A text of digits alone is all number, leaving an empty prefix.
    SplitTrailingNumber("123", prefix, number);
    EXPECT_EQ(prefix, "");
    EXPECT_EQ(number, 123u);

    SFieldChoiceOptions page;
    page.pageConnectorOnly = true;
    page.withBlank = true;
    // No records are needed when aliases are not asked for. The vectors still hold the earlier 31
    // entries, so the call must replace them.
    CollectFieldChoices(titles, ids, page, nullptr);
    EXPECT_EQ(ids, (std::vector<int>{FID_BLANK, FID_PAGE_CONNECTOR}));
}

TEST_F(ProjectRecordsTest, ActivityProjectsMapOtherFieldsToBlankAndDefaultTimesFollowTheScheduleDirection)
{
    CProjectRecords& records = MakeRecords();
    EXPECT_EQ(records.MapFieldForProjectKind(FID_WORK), FID_WORK);
    records.Settings().SetProjectKind(1);
    EXPECT_EQ(records.MapFieldForProjectKind(FID_WORK), FID_BLANK);
    EXPECT_EQ(records.MapFieldForProjectKind(FID_DURATION), FID_DURATION);
    // Compares addresses, so the result must be the setting itself and not an equal copy. For 0
    // the choice moves to the end time once the project is no longer scheduled from its start; for
    // 2 it remains the start time.
    EXPECT_EQ(&records.GetDefaultTimeFor(0), &records.Settings().GetDefaultStartTime());
    records.Settings().SetScheduleFromStart(0);
    EXPECT_EQ(&records.GetDefaultTimeFor(0), &records.Settings().GetDefaultEndTime());
    EXPECT_EQ(&records.GetDefaultTimeFor(2), &records.Settings().GetDefaultStartTime());
}

} // namespace
