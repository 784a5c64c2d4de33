// The Legend Fields dialog without windows: the categories it lists by the project's kind, and
// its buttons and OK over the project's and the program-wide category titles.
#include "records/ProjectRecordsFixture.h"

#include "platform/UiServices.h"
#include "records/ProjectDefaults.h"
#include "records/ProjectRecords.h"
#include "support/TestSupport.h"
#include "values/ProjectLocale.h"
#include "viewstyles/BorderTitlesDlg.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/StyleLegend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class BorderTitlesDlgTest : public ProjectRecordsTest
{
protected:
    ~BorderTitlesDlgTest() override { ResetGlobalStyleCategoryTitles(); }

    // The dialog over a project, set up.
    static void Open(CBorderTitlesDlg& dialog, CProjectRecords& records)
    {
        dialog.m_records = &records;
        dialog.OnInitDialog();
    }
    // The row of a category; -1 when it is not listed.
    static int RowOf(const CBorderTitlesDlg& dialog, int category)
    {
        for (int row = 0; row < dialog.GetRowCount(); ++row)
            if (dialog.Categories()[static_cast<std::size_t>(row)] == category)
                return row;
        return -1;
    }
};

constexpr int kCriticalTask = 0;
constexpr int kFlag1 = 9;
constexpr int kLevel0 = 37;

} // namespace

// A task-kind project lists the 78 categories by their names, an activity-kind one the 55 it
// has (0-5 and 29-77) by the activity names, the outline levels by the task-kind names, without
// an assertion line. Each row shows the project's title of its category.
TEST_F(BorderTitlesDlgTest, TheProjectKindDecidesTheRows)
{
    CProjectRecords& records = MakeRecords();
    records.SetStyleCategoryAlias(kCriticalTask, "Urgent");
    struct SCase {
        const char* name;
        int kind;
        int rows;
        const char* first;
        const char* level0;
    };
    const SCase cases[] = {{"tasks", 0, 78, "Critical Task", "Level 0 (Project Summary)"},
                           {"activities", 1, 55, "Critical Activity", "Level 0 (Project Summary)"}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        records.Settings().SetProjectKind(c.kind);
        tvtest::LogCapture log;
        CBorderTitlesDlg dialog;
        Open(dialog, records);
        EXPECT_EQ(log.Count(), 0);
        ASSERT_EQ(dialog.GetRowCount(), c.rows);
        EXPECT_EQ(dialog.GetName(0), c.first);
        EXPECT_EQ(dialog.GetTitle(0), "Urgent");
        EXPECT_EQ(dialog.GetName(RowOf(dialog, kLevel0)), c.level0);
        EXPECT_EQ(dialog.GetTitle(RowOf(dialog, kLevel0)), "");
        EXPECT_EQ(dialog.GetName(dialog.GetRowCount() - 1), "Level 20 Task");
    }
    CBorderTitlesDlg dialog;
    EXPECT_EQ(dialog.GetHeading(0) + "/" + dialog.GetHeading(1), "Name/Title");

    tvtest::LogCapture log;
    CBorderTitlesDlg orphan;
    orphan.OnInitDialog();
    EXPECT_EQ(log.Count(), 1) << "no records";
    EXPECT_EQ(orphan.GetRowCount(), 0);
}

// Clear All then OK removes every title of the project, the flag aliases too: the legend then
// shows the category names. Cancel changes nothing.
TEST_F(BorderTitlesDlgTest, ClearAllThenOkLeavesTheCategoryNames)
{
    CProjectRecords& records = MakeRecords();
    records.SetStyleCategoryAlias(kCriticalTask, "Urgent");
    records.SetStyleCategoryAlias(kFlag1, "Approved");
    m_ui.legendTitlesHook = [](tvplatform::ILegendTitles& titles) {
        titles.OnClearAll();
        return false;
    };
    EXPECT_FALSE(EditLegendTitles(records, m_ui));
    EXPECT_EQ(records.GetStyleCategoryTitle(kFlag1), "Approved") << "Cancel";

    m_ui.legendTitlesHook = [](tvplatform::ILegendTitles& titles) {
        titles.OnClearAll();
        return true;
    };
    EXPECT_TRUE(EditLegendTitles(records, m_ui));
    EXPECT_EQ(m_ui.legendTitlesDialogs, 2);
    CChartDocument document(records);
    for (int category = 0; category < kStyleCategoryCount; ++category) {
        SCOPED_TRACE(category);
        EXPECT_EQ(records.GetStyleCategoryAlias(category), "");
        EXPECT_EQ(LegendCategoryTitle(&document, category), StyleCategoryName(category));
    }
}

// A title typed in goes to its category on OK (a flag category's to its flag field's alias);
// in a task-kind project row n is category n.
TEST_F(BorderTitlesDlgTest, TypedTitlesReachTheProjectOnOk)
{
    CProjectRecords& records = MakeRecords();
    m_ui.legendTitlesHook = [](tvplatform::ILegendTitles& titles) {
        titles.SetTitle(kFlag1, "Approved");
        titles.SetTitle(kLevel0, "Programme");
        titles.SetTitle(500, "nowhere");
        return true;
    };
    EXPECT_TRUE(EditLegendTitles(records, m_ui));
    EXPECT_EQ(records.GetStyleCategoryTitle(kFlag1), "Approved");
    EXPECT_EQ(records.GetStyleCategoryTitle(kLevel0), "Programme");
    EXPECT_EQ(records.GetStyleCategoryTitle(kCriticalTask), "Critical Task");
}

// Set as Default changes the program-wide titles, not the project's; Reset in another project
// then fills in those defaults, and OK stores them there.
TEST_F(BorderTitlesDlgTest, SetAsDefaultThenResetInAnotherProject)
{
    CProjectRecords& first = MakeRecords();
    first.SetStyleCategoryAlias(kCriticalTask, "Urgent");
    SetGlobalStyleCategoryTitle("Old default", kLevel0);
    CBorderTitlesDlg dialog;
    Open(dialog, first);
    dialog.SetTitle(RowOf(dialog, kFlag1), "Approved");
    dialog.OnSetAsDefault();
    EXPECT_EQ(first.GetStyleCategoryTitle(kFlag1), "Flag1") << "the project keeps its titles";
    EXPECT_EQ(GetGlobalStyleCategoryTitle(kLevel0), "") << "the old defaults are cleared";

    CProjectRecords second(Services());
    second.ResetStyleCategoryAliases(); // a project whose titles were removed since it was made
    CBorderTitlesDlg other;
    Open(other, second);
    EXPECT_EQ(other.GetTitle(RowOf(other, kCriticalTask)), "");
    other.OnReset();
    EXPECT_EQ(other.GetTitle(RowOf(other, kCriticalTask)), "Urgent");
    EXPECT_EQ(other.GetTitle(RowOf(other, kFlag1)), "Approved");
    other.ApplyTitles();
    EXPECT_EQ(second.GetStyleCategoryTitle(kCriticalTask), "Urgent");
    EXPECT_EQ(second.GetStyleCategoryTitle(kFlag1), "Approved");
}
