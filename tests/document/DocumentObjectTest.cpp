/*
 * Drives the document through its commands and view calls and checks what comes back: pane texts,
 * the hints a recording view received, the calls the user interface recorded, and the view and
 * layout lists. Those recordings pile up within a test, so a loop that counts them starts each
 * round with a new document or a cleared list. The two merge tests at the end first write their
 * own input files into the fixture's directory, then check that a refused file leaves the lists as
 * they were.
 */
#include "DocumentFixture.h"
#include "platform/CommandIds.h"

#include <gtest/gtest.h>

namespace {

class DocumentObjectTest : public DocumentTest
{
protected:
    // Asks for the pane text by the same update call that a status bar would make, so outside
    // print preview each call also leaves a query hint in `m_view`. The checks do not stop the
    // test, and the text is returned even when one fails.
    std::string ItemCountText()
    {
        CCommandUpdate update(ID_INDICATOR_ITEM_COUNT);
        EXPECT_TRUE(Doc().OnUpdateCommand(update));
        EXPECT_TRUE(update.m_enabled);
        return update.m_text;
    }
    // Rows 0..count-1 of a working set showing the tasks in outline order.
    void MakeWorkingSet(int count)
    {
        CProjectRecords& records = Records();
        records.ClearWorkingTaskSet();
        // Task 0 is the project summary, so `count` may be at most the number of outline tasks
        // plus one. Row 0 gets level 0 and every other row level 1, whatever the task's own
        // outline level; a test that needs deeper levels sets them afterwards.
        for (int i = 0; i < count; ++i)
            records.Rows().WorkingSet().Rows().AppendRow(records.TaskList().Tasks()[static_cast<std::size_t>(i)], i == 0 ? 0 : 1);
    }
};

TEST_F(DocumentObjectTest, ItemCountPaneCountsShownAndHiddenItems)
{
    struct Case {
        const char* name;
        int tasks;        // besides the project summary task
        int workingRows;  // 0: no working set
        int shown;
        // Decides whether the project row belongs to the total from which the hidden items are
        // worked out.
        int projectRowShown;
        const char* text;
    };
    // Hidden is the total less the shown items. Eleven tasks and the project row make 12 rows:
    // without the project row 11 - 10 leaves 1 hidden, with it 12 - 10 leaves 2. With no hidden
    // items the bracket is dropped, and a single item takes the singular.
    const Case cases[] = {
        {"twelve rows, ten shown without the project row", 11, 12, 10, 0, "10 Items (1 Hidden)"},
        {"twelve rows, ten shown with the project row", 11, 12, 10, 1, "10 Items (2 Hidden)"},
        {"one item, none hidden", 1, 0, 1, 0, "1 Item"},
        {"all shown", 3, 0, 3, 0, "3 Items"},
        {"none shown", 2, 0, 0, 0, "0 Items (2 Hidden)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument();
        MakeOutline(std::vector<int>(static_cast<std::size_t>(c.tasks), 1));
        if (c.workingRows > 0)
            MakeWorkingSet(c.workingRows);
        // The view supplies the shown count and the project row flag in its answer to the query;
        // the document works out the rest.
        m_view.itemCount = c.shown;
        m_view.showsProjectRow = c.projectRowShown;
        EXPECT_EQ(ItemCountText(), c.text);
        // One pane update must ask the view exactly once, and the query carries no task or field,
        // hence -1 in both values.
        ASSERT_EQ(m_view.hints.size(), 1u);
        EXPECT_EQ(m_view.hints[0].code, HINT_QUERY_ITEM_COUNT);
        EXPECT_EQ(m_view.hints[0].value, -1);
        EXPECT_EQ(m_view.hints[0].value2, -1);
    }
}

TEST_F(DocumentObjectTest, ItemCountPaneIsEmptyDuringPrintPreviewAndAsksNoView)
{
    MakeOutline({1, 1});
    // A count that would give a text if the view were asked, so the empty text below can come only
    // from the preview state.
    m_view.itemCount = 2;
    Doc().m_printPreview = 1;
    EXPECT_EQ(ItemCountText(), "");
    EXPECT_TRUE(m_view.hints.empty());
}

TEST_F(DocumentObjectTest, ContextCategoryFollowsTheViewKindAndIsNotRedrawnWhenVisible)
{
    // Indexed by view kind. Kind 6 is the unknown one and repeats the network category. No two
    // neighbouring kinds share a category, so the first call of each later round has a change to
    // show.
    const int categories[] = {ID_CONTEXT_FORMAT_WBS,    ID_CONTEXT_FORMAT_NETWORK,  ID_CONTEXT_FORMAT_SHEET,
                              ID_CONTEXT_FORMAT_GANTT,  ID_CONTEXT_FORMAT_SWIMLANE, ID_CONTEXT_FORMAT_KANBAN,
                              ID_CONTEXT_FORMAT_NETWORK};
    for (int kind = 0; kind <= 6; ++kind) {
        SCOPED_TRACE(kind);
        Doc().GetViewManager().m_currentViewKind = kind;
        m_ui.contextCategoriesShown.clear();
        Doc().ShowViewContextCategory(); // an unknown kind counts as network
        EXPECT_EQ(m_ui.contextCategoriesShown, std::vector<int>{categories[kind]});
        // The kind is unchanged and its category is already visible, so the list must stay at one
        // entry.
        Doc().ShowViewContextCategory();
        EXPECT_EQ(m_ui.contextCategoriesShown.size(), 1u);
    }
}

TEST_F(DocumentObjectTest, ViewActivationCommitsEditsRefreshesPanesAndShowsTheCategory)
{
    // Kind 2 is a sheet, which is why the sheet category is expected at the end.
    Doc().GetViewManager().m_currentViewKind = 2;
    EXPECT_TRUE(Doc().OnCommand(ID_VIEW_ACTIVATED));
    EXPECT_EQ(m_view.Codes(), std::vector<int>{HINT_COMMIT_EDIT});
    EXPECT_FALSE(m_view.hints[0].hasRecord);
    EXPECT_EQ(m_ui.paneRefreshes, 1);
    EXPECT_EQ(m_ui.visibleContextCategory, ID_CONTEXT_FORMAT_SHEET);
}

TEST_F(DocumentObjectTest, SelectAndExpandBroadcastTheirRecords)
{
    Doc().SelectTaskInViews(5, {5, 7});
    Doc().ExpandTaskInViews(7, 2);
    Doc().ExpandTaskInViews(8, 1);
    Doc().ExpandTaskInViews(9, 3);
    // Stops the test on a mismatch, because the lines below index four hints.
    ASSERT_EQ(m_view.Codes(), (std::vector<int>{HINT_SELECT_TASK, HINT_EXPAND_TASK, HINT_EXPAND_TASK, HINT_EXPAND_TASK}));
    // A selection carries the task in `value` and the whole selected set in `ids`; `result` stays
    // at -1. An expansion puts its flag in `result` and leaves `ids` empty.
    EXPECT_EQ(m_view.hints[0].value, 5);
    EXPECT_EQ(m_view.hints[0].value2, -1);
    EXPECT_EQ(m_view.hints[0].result, -1);
    EXPECT_EQ(m_view.hints[0].ids, (std::vector<std::uint64_t>{5, 7}));
    // The flag reaches the views unchanged, whatever its value.
    EXPECT_EQ(m_view.hints[1].value, 7);
    EXPECT_EQ(m_view.hints[1].result, 2);
    EXPECT_EQ(m_view.hints[2].result, 1);
    EXPECT_EQ(m_view.hints[3].result, 3);
    EXPECT_TRUE(m_view.hints[1].ids.empty());
}

TEST_F(DocumentObjectTest, BroadcastReachesEveryViewButTheSenderInOrder)
{
    RecordingView second;
    Doc().AddView(&second);
    Doc().AddView(&second); // registered once
    Doc().BroadcastUpdate(HINT_REBUILD_VIEW);
    // The first argument is the sender and is passed over: `m_view` keeps its single hint while
    // `second` gets another.
    Doc().UpdateAllViews(&m_view, HINT_RECALCULATE);
    EXPECT_EQ(m_view.Codes(), std::vector<int>{HINT_REBUILD_VIEW});
    EXPECT_EQ(second.Codes(), (std::vector<int>{HINT_REBUILD_VIEW, HINT_RECALCULATE}));
    // `second` is a local object known to the document by its address, so it is taken out before
    // the test ends. The later broadcast must leave its count at 2.
    Doc().RemoveView(&second);
    Doc().BroadcastUpdate(HINT_FULL_UPDATE);
    EXPECT_EQ(second.hints.size(), 2u);
}

TEST_F(DocumentObjectTest, CommandTableRunsAndEnablesTheDocumentsCommands)
{
    struct Case {
        int id;
        bool handled;
        bool enabled;
    };
    // Both ends of the reserved range and an id inside it are handled and enabled; an id outside
    // the table is neither.
    const Case cases[] = {
        {ID_EDIT_NAVIGATOR_LABEL, true, true},
        {ID_RESERVED_FIRST, true, true},
        {ID_RESERVED_FIRST + 1, true, true},
        {ID_RESERVED_LAST, true, true},
        {ID_INDICATOR_LINKED, true, true},
        {ID_TOOLS_BASELINE, true, true},
        {12345, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CCommandUpdate update(c.id);
        EXPECT_EQ(Doc().OnUpdateCommand(update), c.handled);
        EXPECT_EQ(update.m_enabled, c.enabled);
    }
    EXPECT_TRUE(Doc().OnCommand(ID_EDIT_NAVIGATOR_LABEL));
    EXPECT_EQ(m_ui.navigatorLabelEdits, 1);
    EXPECT_FALSE(Doc().OnCommand(ID_INDICATOR_ITEM_COUNT)); // a pane has no command
    EXPECT_FALSE(Doc().OnCommand(12345));
}

TEST_F(DocumentObjectTest, LinkedAndCalcPanesShowTheDataSourceState)
{
    // Both update objects are used again for each query, so an empty text at the end proves that
    // the document overwrites the old one rather than leaving it.
    CCommandUpdate linked(ID_INDICATOR_LINKED);
    CCommandUpdate calc(ID_INDICATOR_CALC);
    Doc().OnUpdateCommand(linked);
    Doc().OnUpdateCommand(calc);
    EXPECT_EQ(linked.m_text, "");
    EXPECT_EQ(calc.m_text, "");
    Records().Settings().SetDataSourcePath("/plans/source.mpx");
    Records().Settings().SetLinkedPlanChanged(1);
    Doc().OnUpdateCommand(linked);
    Doc().OnUpdateCommand(calc);
    EXPECT_EQ(linked.m_text, "LINKED");
    EXPECT_EQ(calc.m_text, "CALC");
    Records().TaskList().MarkEdited(); // a detached project no longer follows its file
    Doc().OnUpdateCommand(linked);
    EXPECT_EQ(linked.m_text, "");
}

TEST_F(DocumentObjectTest, FirstChildRowFollowsTheWorkingSetLevels)
{
    MakeOutline({1, 2, 2, 1});
    // With no working set the rows are the tasks in outline order, row 0 being the project
    // summary. Row 1 (level 1) is followed by row 2 (level 2), its child; row 2 is followed by
    // another level 2 row and has none.
    EXPECT_EQ(Doc().FindFirstChildRow(1), 2);
    EXPECT_EQ(Doc().FindFirstChildRow(2), -1);
    MakeWorkingSet(5);
    // These levels differ from the outline on purpose: row 2 is now a parent because row 3 lies
    // one level below it, while row 1 is followed by a row of its own level.
    const int levels[] = {0, 1, 1, 2, 1};
    for (int row = 0; row < 5; ++row)
        Records().Rows().WorkingSet().Rows().SetLevel(row, levels[row]);
    EXPECT_EQ(Doc().FindFirstChildRow(0), 1);
    EXPECT_EQ(Doc().FindFirstChildRow(1), -1);
    EXPECT_EQ(Doc().FindFirstChildRow(2), 3);
    EXPECT_EQ(Doc().FindFirstChildRow(4), -1); // the last row
}


// A merged view file becomes a new view and the current one through one undoable switch; a
// file that holds no view leaves the views as they were.
TEST_F(DocumentObjectTest, MergingAViewFileSwitchesToItWithUndo)
{
    CViewManager& views = Doc().GetViewManager();
    CBaseViewStyle& wbs = *views.AddNewView(0, 0);
    views.SetCurrentViewName(wbs.m_name);
    {
        // A separate manager in its own block, so that afterwards the sheet view exists just as a
        // file and the document has to read it from there.
        CViewManager scratch;
        CBaseViewStyle& sheet = *scratch.AddNewView(2, 0);
        ASSERT_TRUE(CViewManager::WriteViewFile(m_ui, m_dir.path() / "Review.tvv", sheet));
    }
    const int before = views.GetViewCount();

    ASSERT_TRUE(Doc().MergeViewFile((m_dir.path() / "Review.tvv").string()));
    EXPECT_EQ(views.GetViewCount(), before + 1);
    // The test sets no name on the sheet view; `Review` is the base name of the file.
    EXPECT_EQ(views.GetCurrentViewName(), "Review");
    Doc().OnEditUndo();
    EXPECT_EQ(views.GetCurrentViewName(), wbs.m_name);
    EXPECT_GE(views.FindView(-1, "Review"), 0) << "the read itself is not undone";

    tvtest::WriteFile(m_dir.path() / "Broken.tvv", "<?xml version=\"1.0\"?><nothing/>");
    EXPECT_FALSE(Doc().MergeViewFile((m_dir.path() / "Broken.tvv").string()));
    EXPECT_FALSE(Doc().MergeViewFile((m_dir.path() / "Missing.tvv").string()));
    // Still one more than at the start, from the first merge. The undo had made the WBS view
    // current again, so that is the view the refused files must leave in place.
    EXPECT_EQ(views.GetViewCount(), before + 1);
    EXPECT_EQ(views.GetCurrentViewName(), wbs.m_name);
}

// A page-layout file joins the document's layouts under its title and modifies the document; a
// file that holds no readable layout leaves the layouts and the modified flag as they were.
TEST_F(DocumentObjectTest, MergingAPageLayoutFileAddsItsLayout)
{
    CPrintStyleManager& layouts = Doc().m_pageLayouts;
    const int before = layouts.GetCount();
    CPrintStyle wide;
    wide.m_sheetNumbers = true;
    ASSERT_TRUE(SavePageLayoutFile(m_ui, m_dir.path() / "Wide.tvp", wide));
    tvtest::WriteFile(m_dir.path() / "Broken.tvp", "<?xml version=\"1.0\"?><nothing/>");
    // The refused files run first, while the flag is clear; a successful merge would set it and
    // hide a wrong change.
    Doc().SetModifiedFlag(false);

    for (const char* refused : {"Broken.tvp", "Missing.tvp"}) {
        EXPECT_FALSE(Doc().MergePageLayoutFile((m_dir.path() / refused).string())) << refused;
        EXPECT_FALSE(layouts.GetLoadError().empty());
    }
    EXPECT_EQ(layouts.GetCount(), before);
    EXPECT_FALSE(Doc().IsModified());

    ASSERT_TRUE(Doc().MergePageLayoutFile((m_dir.path() / "Wide.tvp").string()));
    // The new layout is appended, so its index is the old count; the test stops here if it was not
    // added.
    ASSERT_EQ(layouts.GetCount(), before + 1);
    EXPECT_EQ(layouts.GetAt(before)->m_name, "Wide");
    EXPECT_TRUE(layouts.GetAt(before)->m_sheetNumbers);
    EXPECT_TRUE(Doc().IsModified());
    ASSERT_TRUE(Doc().MergePageLayoutFile((m_dir.path() / "Wide.tvp").string()));
    // Merging the same file again adds a second layout, and the taken title gets a number.
    EXPECT_EQ(layouts.GetAt(before + 1)->m_name, "Wide 1");
}

} // namespace
