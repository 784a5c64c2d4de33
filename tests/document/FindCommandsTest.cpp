/*
 * Drives the document's commands and checks them by what comes back: the hints its views receive,
 * and the boxes, posted commands and prompts recorded in m_ui. FindView fills in the query records
 * that a search sends, while the fixture's recording view logs the hints. The find tests name
 * their tasks with MakeNamedTasks, then call FindNext, which stores the settings, runs the command
 * and reads the selected key from that log. ContainsFindText is checked alone, without a document.
 */
#include "DocumentFixture.h"

#include "platform/CommandIds.h"
#include "styles/BaseViewStyle.h"
#include "styles/GridStyle.h"
#include "viewstyles/ViewManager.h"
#include "values/FieldIds.h"
#include "values/ProgramFieldLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The document's find, filter and spelling commands over a view that answers the find queries.

namespace {

// Answers the display order (rows and current row), the task sheet's columns and each row's
// box style, as the active view of a search would.
class FindView : public CView
{
public:
    void OnUpdate(CView*, int hint, CProjectUpdateHint* record) override
    {
        // Hints may arrive without a record, and then there is nowhere to put an answer.
        if (!record)
            return;
        if (hint == HINT_QUERY_DISPLAY_ORDER) {
            record->m_ids.assign(rows.begin(), rows.end());
            record->m_result = currentRow;
        } else if (hint == HINT_QUERY_COLUMNS) {
            record->m_ids.assign(columns.begin(), columns.end());
        } else if (hint == HINT_QUERY_TASK_BOX_STYLE) {
            record->m_result = boxStyle;
        }
    }

    // Task keys in display order. A row's number is its place here counted from 1, so currentRow 2
    // means rows[1].
    std::vector<std::uint64_t> rows;
    int currentRow = -1;
    std::vector<std::uint64_t> columns{FID_NAME};
    // -1 says the row has no box; 0 picks the chart's first field grid.
    int boxStyle = -1;
};

} // namespace

class FindCommandsTest : public DocumentTest
{
protected:
    // The view is a member of this class and is destroyed before the base fixture, so the
    // destructor has to take it off the document first.
    FindCommandsTest() { Doc().AddView(&m_findView); }
    ~FindCommandsTest() override { Doc().RemoveView(&m_findView); }

    // Tasks 1.. at level 1 named as given, every row shown in order.
    void MakeNamedTasks(const std::vector<std::string>& names)
    {
        MakeOutline(std::vector<int>(names.size(), 1));
        m_findView.rows.clear();
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Index 0 holds the project's own record, so names[0] goes to index 1, which is also
            // that task's key.
            Records().GetTaskDataAt(static_cast<int>(i) + 1)->SetText(FID_NAME, names[i]);
            m_findView.rows.push_back(i + 1);
        }
    }

    // Runs Find Next; the key of the task selected (value of hint 27), or -1 when none.
    int FindNext(const std::string& text, int currentRow, bool down = true, bool matchCase = false,
                 bool wholeWord = false)
    {
        m_ui.findSettings = {text, down, matchCase, wholeWord};
        m_findView.currentRow = currentRow;
        // Without this, a selection left by an earlier search would be returned as the result of
        // this one.
        m_view.hints.clear();
        Doc().OnCommand(ID_FIND_NEXT);
        for (const RecordingView::Hint& hint : m_view.hints)
            if (hint.code == HINT_SELECT_TASK)
                return hint.value;
        return -1;
    }

    FindView m_findView;
};

TEST_F(FindCommandsTest, FindNextSearchesAfterTheCurrentRowAndEndsWithIt)
{
    MakeNamedTasks({"Alpha", "beta", "Gamma"});
    struct Case {
        const char* name;
        const char* text;
        int currentRow;
        bool down;
        bool matchCase;
        int found; // task key, -1 none
    };
    // The search goes round the rows and tries the current one last. Down from row 2 the order is
    // 3, 1, 2, so "a" stops at Gamma; "bet" fails in 3 and 1 and is found back in 2.
    const Case cases[] = {
        {"down from beta", "a", 2, true, false, 3},
        {"down from the last row wraps", "a", 3, true, false, 1},
        {"up from beta", "a", 2, false, false, 1},
        {"up from the first row wraps", "a", 1, false, false, 3},
        {"only the current row holds it", "bet", 2, true, false, 2},
        {"no current row down starts at the first row", "a", -1, true, false, 1},
        {"no current row up starts at the last row", "a", -1, false, false, 3},
        {"capitals without match case", "BET", 1, true, false, 2},
        {"capitals with match case", "BET", 1, true, true, -1},
        {"one row among three", "Gam", 1, true, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // FindNext clears the hints but not the boxes, so they are emptied here to count for one
        // case only.
        m_ui.boxes.clear();
        EXPECT_EQ(FindNext(c.text, c.currentRow, c.down, c.matchCase), c.found);
        EXPECT_EQ(m_ui.boxes.size(), c.found < 0 ? 1u : 0u);
    }
}

TEST_F(FindCommandsTest, FindNextSelectsTheTaskAndFieldAndReportsATextNowhere)
{
    MakeNamedTasks({"Alpha", "beta"});
    // Asserted because the hint looked up next is dereferenced, and it exists only when a task was
    // selected.
    ASSERT_EQ(FindNext("lph", 2), 1);
    const auto select = std::find_if(m_view.hints.begin(), m_view.hints.end(),
                                     [](const RecordingView::Hint& hint) { return hint.code == HINT_SELECT_TASK; });
    EXPECT_EQ(select->value2, FID_NAME);
    EXPECT_EQ(select->result, -1);
    EXPECT_TRUE(select->ids.empty());

    // The first search succeeded and showed no box, so the single box expected below belongs to
    // this one.
    EXPECT_EQ(FindNext("x", 1), -1);
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_EQ(m_ui.boxes[0].text, "Could not find \"x\" in visible tasks.");
    EXPECT_EQ(m_ui.boxes[0].style, tvplatform::MB_OK);
}

TEST_F(FindCommandsTest, FindNextWithoutTextAsksForTheFindDialogAndAnEmptyViewEndsSilently)
{
    MakeNamedTasks({"Alpha"});
    // Empty text starts no search: the command posts the one that opens the dialog instead.
    EXPECT_EQ(FindNext("", 1), -1);
    EXPECT_EQ(m_ui.postedCommands, std::vector<unsigned>{ID_EDIT_FIND});
    EXPECT_TRUE(std::find(m_view.Codes().begin(), m_view.Codes().end(), HINT_QUERY_DISPLAY_ORDER) ==
                m_view.Codes().end());

    // With no rows there is nothing to report on, so even the "Could not find" box stays away.
    m_findView.rows.clear();
    EXPECT_EQ(FindNext("Alpha", -1), -1);
    EXPECT_TRUE(m_ui.boxes.empty());
}

TEST_F(FindCommandsTest, FindNextSearchesEveryColumnOfTheSheet)
{
    MakeNamedTasks({"Alpha", "beta"});
    Records().GetTaskDataAt(1)->SetText(FID_TEXT3, "kettle");
    // Task 1 already holds the text, but Text3 is not yet among the columns the view reports.
    EXPECT_EQ(FindNext("kettle", 2), -1);
    m_findView.columns = {FID_NAME, FID_TEXT3};
    EXPECT_EQ(FindNext("kettle", 2), 1);
    EXPECT_EQ(m_view.hints.back().value2, FID_TEXT3);
}

TEST_F(FindCommandsTest, AChartIsSearchedInTheCellsOfEachRowsBox)
{
    MakeNamedTasks({"Alpha", "beta"});
    Records().GetTaskDataAt(1)->SetText(FID_TEXT5, "kettle");
    CViewManager& views = Doc().GetViewManager();
    CBaseViewStyle& chart = *views.AddNewView(0, 0);
    views.SetCurrentViewName(chart.m_name);
    // A grid of one row and two cells, blank first, shows that a blank cell does not end the
    // search of a box.
    CGridStyle& grid = chart.GetFieldGrid(0);
    grid.Resize(1, 2);
    grid.CellAt(0, 0).m_field = FID_BLANK;
    grid.CellAt(0, 1).m_field = FID_TEXT5;
    // No sheet columns are left, so a match can come only from the grid's cells.
    m_findView.columns.clear();

    EXPECT_EQ(FindNext("kettle", 2), -1) << "a row without a box has nothing to search";
    m_findView.boxStyle = 0;
    EXPECT_EQ(FindNext("kettle", 2), 1);
    EXPECT_EQ(m_view.hints.back().value2, FID_TEXT5);
}

TEST(ContainsFindTextTest, CaseFoldingAndWholeWords)
{
    struct Case {
        const char* name;
        const char* text;
        const char* search; // lower case unless matchCase
        bool matchCase;
        bool wholeWord;
        bool expected;
    };
    // In "concat cat" the first match, at offset 3, follows an "n" and is rejected, so the scan
    // must go on to offset 7. The split literals keep the "c" after an escape from being read as
    // another hex digit.
    const Case cases[] = {
        {"substring", "concatenate", "cat", false, false, true},
        {"missing", "dog", "cat", false, false, false},
        {"folded text", "BETA", "bet", false, false, true},
        {"match case keeps capitals apart", "BETA", "bet", true, false, false},
        {"non-ASCII folded", "\xC3\x89" "cole", "\xC3\xA9" "co", false, false, true},
        {"inside a word is no whole word", "beta", "eta", false, true, false},
        {"a later occurrence stands alone", "concat cat", "cat", false, true, true},
        {"between punctuation", "(cat)", "cat", false, true, true},
        {"after a tab", "dog\tcat", "cat", false, true, true},
        {"after a line break", "dog\ncat", "cat", false, true, true},
        {"digit touches it", "cat9", "cat", false, true, false},
        {"whole text", "cat", "cat", false, true, true},
        {"accented letter touches it", "cat\xC3\xA9", "cat", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CProjectDocument::ContainsFindText(c.text, c.search, c.matchCase, c.wholeWord), c.expected);
    }
}

TEST_F(FindCommandsTest, ClearFilterAlwaysTellsTheViewsAndThePaneShowsTheFlag)
{
    MakeNamedTasks({"Alpha"});
    // No filter is active yet, and the edit commit, recalculation and selection hints are still
    // sent, in that order.
    Doc().OnCommand(ID_CLEAR_FILTER);
    EXPECT_EQ(m_view.Codes(), (std::vector<int>{HINT_COMMIT_EDIT, HINT_RECALCULATE, HINT_SELECT_TASK}));
    const RecordingView::Hint& select = m_view.hints.back();
    EXPECT_EQ(select.value, -1);
    EXPECT_EQ(select.value2, -1);
    EXPECT_EQ(select.result, -1);
    EXPECT_TRUE(select.ids.empty());

    CCommandUpdate pane(ID_INDICATOR_FILTERED);
    ASSERT_TRUE(Doc().OnUpdateCommand(pane));
    EXPECT_EQ(pane.m_text, "");
    // The pane's text follows the records' flag at each update, so setting the flag directly is
    // enough.
    Records().SetFilterActive(true);
    Doc().OnUpdateCommand(pane);
    EXPECT_EQ(pane.m_text, "FILTERED");
    Doc().OnCommand(ID_CLEAR_FILTER);
    EXPECT_FALSE(Records().IsFilterActive());
}

TEST_F(FindCommandsTest, CancelledMoreFiltersSendsNothing)
{
    MakeNamedTasks({"Alpha"});
    // No answer is prepared for the dialog, which counts as cancelling; not even an edit commit is
    // sent.
    Doc().OnCommand(ID_MORE_FILTERS);
    EXPECT_TRUE(m_view.hints.empty());
}

TEST_F(FindCommandsTest, FieldsToSpellCheckEditTheProgramListOnlyOnOk)
{
    // The list belongs to the program and outlives this document, so its contents are kept to be
    // put back at the end.
    const std::vector<int> kept = SpellcheckFields();
    SpellcheckFields() = {FID_NOTES};

    Doc().OnCommand(ID_SPELLING_FIELDS);
    ASSERT_EQ(m_ui.checkListPrompts.size(), 1u);
    const auto& prompt = m_ui.checkListPrompts[0];
    // Name is at 0, Notes at 1, and Text1 to Text30 follow from 2, so TextN sits at N + 1: Text3
    // at 4, Text30 at 31.
    ASSERT_EQ(prompt.titles.size(), 32u);
    EXPECT_EQ(prompt.titles[0], "Name");
    EXPECT_EQ(prompt.titles[4], "Text3");
    EXPECT_EQ(prompt.titles[31], "Text30");
    std::vector<int> expectedChecks(32, 0);
    expectedChecks[1] = 1;
    EXPECT_EQ(prompt.checks, expectedChecks);
    EXPECT_EQ(SpellcheckFields(), std::vector<int>{FID_NOTES}); // cancelled

    std::vector<int> checks(32, 0);
    checks[0] = checks[4] = 1;
    m_ui.checkListAnswers.push_back({true, checks});
    Doc().OnCommand(ID_SPELLING_FIELDS);
    EXPECT_EQ(SpellcheckFields(), (std::vector<int>{FID_NAME, FID_TEXT3}));
    // Changing the program's list leaves the project itself unmodified.
    EXPECT_FALSE(Doc().IsModified());

    Doc().OnCommand(ID_SPELLING);
    Doc().OnCommand(ID_SPELLING_OPTIONS);
    EXPECT_EQ(m_ui.spellingChecks, 1);
    EXPECT_EQ(m_ui.spellingOptions, 1);
    SpellcheckFields() = kept;
}
