/*
 * Checks how a sheet view style turns project rows into outline states, indent levels, used fields
 * and filled cells. SetUp prepares a five-row project and a new Gantt style; a test then changes
 * the group spec, the task records or the style and compares what the style returns. Cell tests go
 * through Fill, which wraps FillCellItem. The outline state found for a key shows up again as the
 * image of its Name cell.
 */
#include "ViewsFixture.h"

#include "values/FieldIds.h"
#include "viewstyles/SheetCellItem.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <gtest/gtest.h>

namespace {

// A document that records the grouping mode each working-set build was asked for.
class CRecordingDocument : public CChartDocument
{
public:
    using CChartDocument::CChartDocument;
    // Builds nothing and stores the mode the spec holds during the call, so a change that
    // RebuildWorkingSet undoes afterwards can still be seen.
    void CreateWorkingTaskSet(CGroupSpec& spec) override { modes.push_back(spec.GetMode()); }
    std::vector<int> modes;
};

// Project (level 0), T1 summary (1), T2, T3 (2), T4 (1).
class TaskSheetRowsTest : public ViewsTest
{
protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        MakeProject({1, 2, 2, 1});
        // InitNewView chooses its defaults by this flag, so it has to be set first.
        m_style.m_ganttchart = 1;
        m_style.InitNewView(0, 0);
    }
    CProjectRecords& Records() { return Document().GetRecords(); }
    CTaskData& Task(int index) { return *Records().GetTaskDataAt(index); }
    SSheetCellItem Fill(int row, int column, unsigned state = 0, bool editing = false, bool alternate = false)
    {
        SSheetCellItem item;
        item.row = row;
        item.column = column;
        item.state = state;
        m_style.FillCellItem(row, item, Document(), editing, alternate);
        return item;
    }

    CTaskSheetViewStyle m_style;
};

} // namespace

// The state is 0 for a row without children or an unknown key, 1 for an expanded summary, 2 when
// it is collapsed or none of its children passes the filter or subset, and 3 when the group spec
// hides a child that would otherwise show.
TEST_F(TaskSheetRowsTest, OutlineStates)
{
    struct SCase
    {
        const char* name;
        void (*arrange)(CProjectRecords&, CGroupSpec&);
        TaskKey key;
        int expected;
    };
    const SCase cases[] = {
        {"expanded summary", [](CProjectRecords&, CGroupSpec&) {}, 1, 1},
        {"a task", [](CProjectRecords&, CGroupSpec&) {}, 2, 0},
        {"unknown key", [](CProjectRecords&, CGroupSpec&) {}, 99, 0},
        {"children filtered out",
         [](CProjectRecords& r, CGroupSpec&) {
             r.GetTaskDataAt(2)->SetFilterHits(1);
             r.GetTaskDataAt(3)->SetFilterHits(1);
         },
         1, 2},
        {"children in the subset",
         [](CProjectRecords& r, CGroupSpec&) { r.OutlineState().SetHiddenKeys({2, 3}); }, 1, 2},
        {"collapsed", [](CProjectRecords&, CGroupSpec& g) { g.SetCollapsedKeys({1}); }, 1, 2},
        {"hidden child", [](CProjectRecords&, CGroupSpec& g) { g.SetHiddenKeys({3}); }, 1, 3},
        {"hidden child filtered out",
         [](CProjectRecords& r, CGroupSpec& g) {
             // The filter outranks hiding: key 3 no longer counts as a hidden child and key 2
             // still shows, so the state is 1 and not 3.
             g.SetHiddenKeys({3});
             r.GetTaskDataAt(3)->SetFilterHits(4);
         },
         1, 1},
        {"project row", [](CProjectRecords&, CGroupSpec&) {}, 0, 1},
        {"long hidden and subset lists",
         [](CProjectRecords& r, CGroupSpec& g) {
             // Keys 100 to 199 match no task and only make both lists long. Key 2 in the subset
             // list and key 3 in the hidden list must still be found among them to give 3.
             for (std::uint32_t k = 100; k < 200; ++k) {
                 g.Hide(k);
                 r.OutlineState().Hide(k);
             }
             r.OutlineState().Hide(2);
             g.Hide(3);
         },
         1, 3},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new project, since the filter hits and lists set by the case before
        // would alter its result.
        MakeProject({1, 2, 2, 1});
        c.arrange(Records(), Document().GetGroupSpec());
        EXPECT_EQ(m_style.GetOutlineState(c.key, Document()), c.expected);
    }
    MakeProject({});
    // The summary flag alone gives no outline state; a child row has to exist.
    Task(0).SetFlag(FID_SUMMARY, 1);
    EXPECT_EQ(m_style.GetOutlineState(0, Document()), 0) << "row 0 without children";
}

TEST_F(TaskSheetRowsTest, IndentLevels)
{
    MakeProject({1, 2, 3});
    CGroupSpec& spec = Document().GetGroupSpec();
    // Key 2 lies at outline level 2. The shown project summary pushes it one step in, to 3;
    // without that row it stays at 2.
    spec.SetProjectSummary(true);
    EXPECT_EQ(m_style.GetIndentLevel(2, Document()), 3);
    spec.SetProjectSummary(false);
    EXPECT_EQ(m_style.GetIndentLevel(2, Document()), 2);
    spec.SetFocusKey(1); // focus on T1 at level 1
    EXPECT_EQ(m_style.GetIndentLevel(3, Document()), 3);
    spec.SetFocusKey(0); // the project summary: no focus
    EXPECT_EQ(m_style.GetIndentLevel(3, Document()), 3);
}

TEST_F(TaskSheetRowsTest, WorkingSetWithoutGroupsKeepsTheGroupingMode)
{
    CRecordingDocument document(Records());
    m_style.m_groupSpec.SetIndependent(true);
    m_style.m_groupSpec.SetMode(CGroupSpec::MODE_OUTLINE);
    m_style.m_nogroups = 1;
    // This value only marks the key, so the last check can tell that a rebuild replaced it. The 5
    // returned below matches the project row plus four tasks.
    Task(4).SetStyleKey(0xFFFFFFFF);
    EXPECT_EQ(m_style.RebuildWorkingSet(document), 5);
    m_style.m_nogroups = 0;
    m_style.RebuildWorkingSet(document);
    EXPECT_EQ(document.modes, (std::vector<int>{CGroupSpec::MODE_NONE, CGroupSpec::MODE_OUTLINE}));
    EXPECT_EQ(m_style.m_groupSpec.GetMode(), CGroupSpec::MODE_OUTLINE);
    EXPECT_NE(Task(4).GetStyleKey(), 0xFFFFFFFFu) << "style keys recomputed";
}

TEST_F(TaskSheetRowsTest, UsedFields)
{
    std::vector<int> fields;
    m_style.CollectUsedFieldIds(fields);
    ASSERT_GE(fields.size(), 5u);
    EXPECT_EQ(std::vector<int>(fields.begin(), fields.begin() + 5), (std::vector<int>{23, 14, 29, 35, 36}));
    std::vector<int> sorted = fields;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "no repeats";
    EXPECT_GT(fields.size(), 5u) << "the bar grids' fields follow";

    m_style.m_groupSpec.SetMode(CGroupSpec::MODE_OUTLINE);
    m_style.m_groupSpec.SetOutlineField(16);
    std::vector<int> grouped;
    m_style.CollectUsedFieldIds(grouped);
    for (const int field : {37, 38, 39, 40, 7, 10, 16})
        EXPECT_EQ(std::count(grouped.begin(), grouped.end(), field), 1) << field;

    CTaskSheetViewStyle sheet;
    sheet.InitNewView(0, 0);
    std::vector<int> plain;
    sheet.CollectUsedFieldIds(plain);
    EXPECT_EQ(plain, (std::vector<int>{23, 14, 29, 35, 36}));
}

TEST_F(TaskSheetRowsTest, NameCellsShowIndentAndOutlineImage)
{
    // Without the project summary the indent level equals the outline level, and the cell's data
    // is 20 for each level: 20 for T1 and 40 for T2.
    Document().GetGroupSpec().SetProjectSummary(false);
    struct SCase
    {
        const char* name;
        void (*arrange)(CProjectRecords&, CGroupSpec&);
        int row;
        int image;
        std::uintptr_t data;
    };
    const SCase cases[] = {
        {"expanded summary", [](CProjectRecords&, CGroupSpec&) {}, 1, 0, 20},
        {"collapsed summary", [](CProjectRecords&, CGroupSpec& g) { g.SetCollapsedKeys({1}); }, 1, 1, 20},
        {"hidden children", [](CProjectRecords&, CGroupSpec& g) { g.SetHiddenKeys({2}); }, 1, 1, 20},
        {"task", [](CProjectRecords&, CGroupSpec&) {}, 2, 2, 40},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one project here, so the lists of the previous case are cleared by hand.
        Document().GetGroupSpec().SetCollapsedKeys({});
        Document().GetGroupSpec().SetHiddenKeys({});
        c.arrange(Records(), Document().GetGroupSpec());
        const SSheetCellItem item = Fill(c.row, 1);
        EXPECT_EQ(item.image, c.image);
        EXPECT_EQ(item.data, c.data);
        EXPECT_EQ(item.text, c.row == 1 ? "T1" : "T2");
    }
    EXPECT_EQ(Fill(-1, 1).image, -1);
    EXPECT_EQ(Fill(2, 2).image, -1) << "only Name cells";
}

TEST_F(TaskSheetRowsTest, CellStatesFormatsAndColours)
{
    m_style.m_cellStyles[3].m_fillColor = 0x112233;
    m_style.m_cellStyles[3].m_altFillColor = 0x445566;
    m_style.m_cellStyles[3].m_fontColor = 0x778899;
    m_style.RebuildFontsAndFieldSets();
    for (int row = 0; row < Records().Rows().GetRowCount(); ++row)
        Records().UpdateRowStyleKey(row);
    // The category comes from the row's style key, so the keys are refreshed before it is read.
    // The assertion guards the cast below, which would turn a negative category into a huge index.
    const int category = Task(2).GetStyleCategory(0);
    ASSERT_GE(category, 0);
    // This refers into the style itself, so each later change through it takes effect at the next
    // Fill.
    CSheetCellStyle& cell = m_style.m_cellStyles[static_cast<std::size_t>(category)];
    cell.m_fillColor = 0x112233;
    cell.m_fontColor = 0x778899;

    SSheetCellItem start = Fill(2, 3);
    EXPECT_EQ(start.format, 0x822u | 0x2000u);
    EXPECT_EQ(start.textColor, 0x778899u);
    EXPECT_EQ(start.backColor, 0x112233u);
    EXPECT_NE(start.state & SSheetCellItem::kDateTime, 0u) << "a date field on a task row";

    cell.m_altFillColor = CSheetCellStyle::kDefaultAlternate;
    EXPECT_EQ(Fill(2, 3, 0, false, true).backColor, 0x112233u) << "default alternate: the fill";
    cell.m_altFillColor = 0x445566;
    EXPECT_EQ(Fill(2, 3, 0, false, true).backColor, 0x445566u);

    const SSheetCellItem covered = Fill(2, 3, SSheetCellItem::kCovered);
    EXPECT_EQ(covered.backColor, 0x112233u);
    EXPECT_TRUE(covered.text.empty());
    EXPECT_EQ(covered.textColor, 0u);

    m_style.m_colFields[2] = FID_NOTES;
    EXPECT_EQ(Fill(2, 2).format & 0x2000u, 0u) << "Notes keeps no edit-control flag";
    m_style.m_colFields[2] = 72; // Flag1: discrete values
    const SSheetCellItem flag = Fill(2, 2);
    EXPECT_EQ(flag.state & (SSheetCellItem::kCombo | SSheetCellItem::kDateTime), SSheetCellItem::kCombo);
    m_style.m_colFields[2] = FID_ID; // never edited
    EXPECT_EQ(Fill(2, 2).state, SSheetCellItem::kReadOnly);

    // A span head takes its format from the font's orientation, 0x25 for 1 and 0x811 for 0, in
    // place of the column's 0x822. With orientation 1 it also loses the date flag, although column
    // 3 holds a date.
    cell.m_font.SetOrientation(1);
    const SSheetCellItem head = Fill(2, 3, SSheetCellItem::kSpanHead);
    EXPECT_EQ(head.format, 0x25u | 0x2000u);
    EXPECT_EQ(head.state & SSheetCellItem::kDateTime, 0u);
    cell.m_font.SetOrientation(0);
    EXPECT_EQ(Fill(2, 3, SSheetCellItem::kSpanHead).format, 0x811u | 0x2000u);

    // The locked first column takes no cell style.
    const SSheetCellItem locked = Fill(2, 0);
    // New Gantt views lock the first column, so the colour stays 0 although the style of row 2 has
    // the fill 0x112233. The text is filled in all the same.
    EXPECT_EQ(locked.backColor, 0u);
    EXPECT_EQ(locked.text, "2");
}

// A new view's font has 9 points, so at 170 dots per inch the height is 9 * 170 / 72 = 21.25, cut
// to 21. At screen resolution the stored m_screenHeight is used instead; entry 0 serves for the
// comparison because the cell styles start with the same size.
TEST_F(TaskSheetRowsTest, FontHeightsAtPrintResolution)
{
    m_style.m_sheetFontResolution = 170;
    const SSheetCellItem item = Fill(2, 3);
    EXPECT_EQ(item.font.height, 21);
    m_style.m_cellStyles[static_cast<std::size_t>(Task(2).GetStyleCategory(0))].m_font.SetOrientation(2);
    EXPECT_EQ(Fill(2, 3, SSheetCellItem::kSpanHead).font.height, -21);
    m_style.m_sheetFontResolution = CTaskSheetViewStyle::kScreenResolution;
    EXPECT_EQ(Fill(2, 3).font.height, m_style.m_cellStyles[0].m_screenHeight);
    EXPECT_LT(m_style.m_cellStyles[0].m_screenHeight, 0);
}

TEST_F(TaskSheetRowsTest, CodedNamesAndCalendarWhileEditing)
{
    m_style.m_colFields[2] = FID_CALENDAR;
    const std::string calendar = Records().Calendars().ProjectDefaultCalendarText();
    EXPECT_EQ(Fill(2, 2, 0, true).text, calendar);
    EXPECT_EQ(calendar.rfind("Project Default (", 0), 0u);
    m_style.m_codednames = 1;
    EXPECT_EQ(Fill(2, 1).text, Records().GetRowFieldText(2, FID_NAME, 1064));
}

TEST_F(TaskSheetRowsTest, OutlineButtonRectangles)
{
    MakeProject({1});
    Document().GetGroupSpec().SetProjectSummary(false);
    // The button is 12 by 12 and starts 4 right of the cell's edge. It is centred in the cells 40
    // and 72 high: (72 - 12) / 2 = 30, so its top is 100 + 30 = 130. In the cell 100 high it stays
    // 12 below the top instead of at 44.
    const struct { ChartRect cell; ChartRect button; } cases[] = {
        {{0, 0, 100, 100}, {4, 12, 16, 24}},
        {{0, 0, 100, 40}, {4, 14, 16, 26}},
        {{10, 100, 300, 172}, {14, 130, 26, 142}},
    };
    for (const auto& c : cases) {
        const ChartRect r = m_style.GetOutlineButtonRect(Document(), c.cell, 1);
        EXPECT_EQ(r.left, c.button.left);
        EXPECT_EQ(r.top, c.button.top);
        EXPECT_EQ(r.right, c.button.right);
        EXPECT_EQ(r.bottom, c.button.bottom);
    }
}
