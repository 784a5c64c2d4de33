/*
 * Drives a WBS view from outside, by hints, notifications, clicks, commands and timers, and reads
 * the result from the chart, the style, the records and the fixture's window and editors. Nearly
 * all tests start with MakeView over a small outline whose task keys they then use. Clicks, marks,
 * the edit timer and an open editor leave state behind that the next call depends on, so the order
 * of steps within a test matters. A rebuild drops much of that state, and items are looked up
 * again by key after it. The last test saves a plan and opens it in a second document instead.
 */
#include "ChartViewFixture.h"

#include "document/CommandUpdate.h"
#include "platform/CommandIds.h"
#include "values/FieldIds.h"
#include "styles/GridStyle.h"
#include "platform/ClipboardWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Project summary, T1 (summary) over T2 and T3, T4 (summary) over T5.
const std::vector<int> kOutline = {1, 2, 2, 1, 2};

// Under the shared outline the keys run from 1 to 5 in row order. The helpers take keys and
// translate them to the rows of the records and the items of the chart.
class ProjectWBSViewTest : public ChartViewTest
{
protected:
    // Fails the test if the view does not handle the command, so callers look only at the returned
    // state. Asking can itself change the style, as the scale indicator does in the zoom test.
    CCommandUpdate Query(int id)
    {
        CCommandUpdate update(id);
        EXPECT_TRUE(View().OnUpdateCommand(update));
        return update;
    }
    // The cell of the box's grid that shows the Name field.
    int NameCell(TaskKey key)
    {
        // Summary tasks use field grid 0 and the others grid 1, so the Name field may sit in a
        // different cell depending on the task.
        const int row = Records().FindRowOfTaskKey(key);
        const CGridStyle& grid = Style().GetFieldGrid(Doc().IsSummaryRow(row) ? 0 : 1);
        for (int cell = 0; cell < grid.GetCellCount(); ++cell)
            if (grid.CellAt(cell).m_field == FID_NAME)
                return cell;
        // GetItemRect takes -1 for the whole box, so without a Name cell NamePoint would give the
        // centre of the box.
        return -1;
    }
    void Select(TaskKey key) { Chart().SelectItem(ItemOfKey(key)); }
    // The centre of the task's Name cell in client pixels.
    ChartPoint NamePoint(TaskKey key)
    {
        // The rectangle follows the current layout, so a point should be asked for again after a
        // rebuild or a zoom.
        ChartRect rect;
        EXPECT_TRUE(Chart().GetItemRect(NameCell(key), ItemOfKey(key), rect));
        return ChartPoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
};

TEST_F(ProjectWBSViewTest, PopulateBuildsOneBoxPerTaskAndAnswersQueries)
{
    MakeView(kOutline);
    EXPECT_EQ(Chart().GetBoxCount(), 5);
    for (TaskKey key = 1; key <= 5; ++key)
        EXPECT_NE(ItemOfKey(key), 0u) << key;
    // The status texts of a rebuild in order, "Ready" last.
    const std::vector<std::string> expected = {"Calculating chart", "Calculating box sizes", "Positioning boxes", "Ready"};
    // Each search starts where the last one matched. The texts must therefore come in this order,
    // though others may stand between them.
    auto next = m_ui.statusTexts.begin();
    for (const std::string& text : expected) {
        next = std::find(next, m_ui.statusTexts.end(), text);
        EXPECT_NE(next, m_ui.statusTexts.end()) << text;
    }
    EXPECT_EQ(m_ui.statusTexts.back(), "Ready");
    // Without a current item before, the first displayed box is current afterwards.
    EXPECT_EQ(View().GetCurrentItem(), Chart().GetNextItem(5, 0));

    // The hint is a question as well as a message: the view writes its answer into this object,
    // which must live until the call returns.
    CProjectUpdateHint count(HINT_QUERY_ITEM_COUNT, -1, -1);
    Doc().UpdateAllViews(nullptr, HINT_QUERY_ITEM_COUNT, &count);
    EXPECT_EQ(count.m_count, 5);
    EXPECT_EQ(count.m_result, 0);

    // A summary row answers 0 and an ordinary task 1, the same numbers that choose the field grid.
    // Row 99 does not exist and answers -1.
    const struct { int row; int style; } styles[] = {{Records().FindRowOfTaskKey(1), 0}, {Records().FindRowOfTaskKey(2), 1}, {99, -1}};
    for (const auto& c : styles) {
        SCOPED_TRACE(c.row);
        CProjectUpdateHint query(HINT_QUERY_TASK_BOX_STYLE, c.row, -1);
        View().OnUpdate(nullptr, HINT_QUERY_TASK_BOX_STYLE, &query);
        EXPECT_EQ(query.m_result, c.style);
    }
}

TEST_F(ProjectWBSViewTest, RebuildHintKeepsTheCurrentItemOnlyForCalloutChanges)
{
    MakeView(kOutline);
    Select(3);
    const ChartItemHandle before = View().GetCurrentItem();
    ASSERT_EQ(before, ItemOfKey(3));
    // The second argument makes the difference: -2 reports a callout change only, while -1 below
    // asks for a full rebuild.
    CProjectUpdateHint keep(HINT_REBUILD_VIEW, -2, -1);
    View().OnUpdate(nullptr, HINT_REBUILD_VIEW, &keep);
    EXPECT_EQ(View().GetCurrentItem(), before);  // a callout change rebuilds nothing

    CProjectUpdateHint rebuild(HINT_REBUILD_VIEW, -1, -1);
    View().OnUpdate(nullptr, HINT_REBUILD_VIEW, &rebuild);
    // After a full rebuild the choice of T3 is gone and the first displayed box is current.
    EXPECT_EQ(View().GetCurrentItem(), Chart().GetNextItem(5, 0));
    EXPECT_EQ(Chart().GetBoxCount(), 5);
}

TEST_F(ProjectWBSViewTest, SelectionNotificationNeedsItsMaskBit)
{
    MakeView(kOutline);
    const ChartItemHandle current = View().GetCurrentItem();
    ChartNotifyRecord record;
    record.hdr = tvplatform::NotifyHeader{m_chartWindow, 59648, CCN_SELCHANGED};
    record.itemNew.item = ItemOfKey(5);
    // The item is filled in, but bit 0x10 is missing from the mask, so the view must ignore it.
    // The same record is sent again below with only that bit added.
    record.itemNew.mask = CCIF_PARAM;
    // Emptied so that an entry found later can only come from the notifications sent here.
    m_window.paneSelections.clear();
    View().OnNotify(record.hdr, reinterpret_cast<tvplatform::LParam>(&record));
    EXPECT_EQ(View().GetCurrentItem(), current);
    EXPECT_TRUE(m_window.paneSelections.empty());

    record.itemNew.mask = CCIF_PARAM | 0x10;
    View().OnNotify(record.hdr, reinterpret_cast<tvplatform::LParam>(&record));
    EXPECT_EQ(View().GetCurrentItem(), ItemOfKey(5));
    ASSERT_FALSE(m_window.paneSelections.empty());
    // The pane and the notes receive the task's key, not the chart's item handle.
    EXPECT_EQ(m_window.paneSelections.back(), 5u);
    EXPECT_EQ(m_window.notes.back(), 5u);
}

TEST_F(ProjectWBSViewTest, SelectedTaskKeysFollowMarksInDisplayOrder)
{
    MakeView(kOutline);
    std::vector<TaskKey> keys;
    Select(2);
    View().GetSelectedTaskKeys(keys);
    EXPECT_EQ(keys, std::vector<TaskKey>({2}));
    // T5 is marked before T3, yet the keys come back as 3, 5. The current box T2 is left out while
    // marks exist and is used again once they are cleared.
    Chart().Send(CCM_SETMARK, 1, static_cast<tvplatform::LParam>(ItemOfKey(5)));
    Chart().Send(CCM_SETMARK, 1, static_cast<tvplatform::LParam>(ItemOfKey(3)));
    View().GetSelectedTaskKeys(keys);
    EXPECT_EQ(keys, std::vector<TaskKey>({3, 5}));
    View().ClearMarkedItems();
    View().GetSelectedTaskKeys(keys);
    EXPECT_EQ(keys, std::vector<TaskKey>({2}));
}

TEST_F(ProjectWBSViewTest, ZoomCommandsStepStoreAndUpdateTheSlider)
{
    MakeView(kOutline);
    const struct { int start; int command; int result; } cases[] = {
        {175, ID_VIEW_ZOOMIN, 200}, {100, ID_VIEW_ZOOMIN, 125}, {100, ID_VIEW_ZOOMOUT, 75}, {12, ID_VIEW_ZOOMOUT, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.command));
        // Mode 0 is a fixed percentage, so each case starts from its own zoom whatever the case
        // before left.
        View().ApplyZoom(0, c.start);
        EXPECT_TRUE(View().OnCommand(c.command));
        EXPECT_EQ(Zoom(), c.result);
        EXPECT_EQ(Style().m_zoomType, 0);
        EXPECT_EQ(Style().m_zoomLevel, c.result);
        EXPECT_EQ(m_window.slider.back(), std::make_pair(20, c.result));
        EXPECT_EQ(Query(ID_INDICATOR_SCALE).m_text, std::to_string(c.result) + "%");
    }
    View().ApplyZoom(0, 200);
    EXPECT_FALSE(Query(ID_VIEW_ZOOMIN).m_enabled);
    // The command is sent although it is disabled, and must leave 200 in place.
    View().OnCommand(ID_VIEW_ZOOMIN);
    EXPECT_EQ(Zoom(), 200);
    View().ApplyZoom(0, 10);
    EXPECT_FALSE(Query(ID_VIEW_ZOOMOUT).m_enabled);
    EXPECT_TRUE(Query(ID_VIEW_ZOOMIN).m_enabled);

    // The Zoom dialog's Custom 999: the style keeps 999, the control clamps.
    m_window.dialogMode = 0;
    m_window.dialogPercent = 999;
    View().OnCommand(ID_VIEW_ZOOM);
    EXPECT_EQ(Style().m_zoomLevel, 999);
    EXPECT_EQ(Zoom(), 400);
    // Asked for its effect, not its answer: updating the indicator writes the control's real zoom
    // back to the style. The check for 999 has to come before it.
    Query(ID_INDICATOR_SCALE);
    EXPECT_EQ(Style().m_zoomLevel, 400);
}

TEST_F(ProjectWBSViewTest, UnitsUseTheControlsZoomWithoutOverflow)
{
    MakeView(kOutline);
    View().ApplyZoom(0, 400);
    // Both values are converted in place. At 400 % and 96 dpi a pixel is 3.75 units, so 60000
    // becomes 16000 and 1440 becomes 384; 60000 × 96 × 400 would not fit in 32 bits.
    int cx = 60000, cy = 1440;
    View().ChartUnitsToPixels(cx, cy);
    EXPECT_EQ(cx, 16000);
    EXPECT_EQ(cy, 384);
    View().PixelsToChartUnits(cx, cy);
    EXPECT_EQ(cx, 60000);
    EXPECT_EQ(cy, 1440);
}

TEST_F(ProjectWBSViewTest, GoToFindsIdsAndWbsCodesOrBeeps)
{
    MakeView(kOutline);
    // "2" is both the ID of T2 and the WBS code of T4, and the ID wins. "1.2" can only be a code
    // and finds T3. There are five tasks, so "7" finds nothing.
    const struct { const char* text; TaskKey key; } cases[] = {
        {"3", 3}, {" 5 ", 5}, {"1.2", 3}, {"2", 2}, {"", 0}, {"  ", 0}, {"99999999999999999999", 0},
        {"\xC3\xA9", 0}, {"-3", 0}, {"7", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The window's count runs on through all cases, so each one compares with the count at its
        // own start.
        const int beeps = m_window.beeps;
        View().GoTo(c.text);
        if (c.key) {
            EXPECT_EQ(View().GetCurrentItem(), ItemOfKey(c.key));
            EXPECT_EQ(m_window.beeps, beeps);
        } else {
            EXPECT_EQ(m_window.beeps, beeps + 1);
        }
    }
}

TEST_F(ProjectWBSViewTest, SecondClickOnTheSameCellStartsTheEditTimer)
{
    MakeView(kOutline);
    const ChartItemHandle item = ItemOfKey(2);
    const ChartPoint point = NamePoint(2);
    Click(point);
    ASSERT_EQ(View().GetCurrentItem(), item);
    EXPECT_TRUE(m_window.timers.empty());
    // The first click only made the box current. This one hits the cell that was already clicked
    // and starts timer 514, which is to open the editor.
    Click(point);
    ASSERT_EQ(m_window.timers.size(), 1u);
    EXPECT_EQ(m_window.timers[0], std::make_pair(514, 400));
    // A double click stops it; no editor opens.
    View().OnLeftDoubleClick(point, 0);
    // 0 means that no timer is running.
    EXPECT_EQ(m_window.running, 0);
    EXPECT_TRUE(m_editors.edits.empty());

    // The timer firing opens the editor on the Name cell with the name.
    Click(point);
    // The timer is fired by hand, so the test does not wait.
    View().OnTimer(514);
    ASSERT_EQ(m_editors.edits.size(), 1u);
    EXPECT_EQ(m_editors.edits[0].text, "T2");
    EXPECT_EQ(m_editors.edits[0].id, 12345u);
    EXPECT_TRUE(View().IsEditing());
    // While the editor is open, the view's Undo command is disabled.
    EXPECT_FALSE(Query(ID_EDIT_UNDO).m_enabled);
}

TEST_F(ProjectWBSViewTest, EditorEndWritesOneUndoableEditOrNothing)
{
    MakeView(kOutline);
    Select(2);
    ASSERT_EQ(View().GetCurrentCell(), NameCell(2));
    // The argument is the character that opens the editor: 0 brings none, 'x' replaces the name
    // with "x", and 8, the backspace, starts with an empty text.
    ASSERT_TRUE(View().EditCurrentCell(0));
    // The second argument is the key that ended the editing. 27 is Escape, which drops the text;
    // 13 is Enter, which writes it.
    View().OnEndLabelEdit("Renamed", 27);
    EXPECT_EQ(Text(2, FID_NAME), "T2");

    Select(2);
    ASSERT_TRUE(View().EditCurrentCell('x'));
    EXPECT_EQ(m_editors.edits.back().text, "x");
    View().OnEndLabelEdit("Renamed", 13);
    EXPECT_EQ(Text(2, FID_NAME), "Renamed");
    EXPECT_EQ(UndoText(), "Undo Edit Task Field");

    Select(2);
    ASSERT_TRUE(View().EditCurrentCell(8));
    EXPECT_EQ(m_editors.edits.back().text, "");
}

TEST_F(ProjectWBSViewTest, EditContextStaysWithTheEditorAcrossSelectionAndRebuild)
{
    MakeView(kOutline);
    Select(2);
    // The view must remember the task and field at this moment, as the current item may be another
    // one when the text arrives.
    ASSERT_TRUE(View().EditCurrentCell(0));
    // The current item changes while the editor is open: the text still goes to T2.
    Select(5);
    View().OnEndLabelEdit("Kept", 13);
    EXPECT_EQ(Text(2, FID_NAME), "Kept");
    EXPECT_EQ(Text(5, FID_NAME), "T5");

    // A rebuild while the editor is open: its box is gone, the text is dropped.
    Select(3);
    // The rebuild below makes the first box current. An editor that followed the current item
    // would write there, so the loop at the end looks at the names of all five tasks.
    ASSERT_TRUE(View().EditCurrentCell(0));
    CProjectUpdateHint rebuild(HINT_REBUILD_VIEW, -1, -1);
    View().OnUpdate(nullptr, HINT_REBUILD_VIEW, &rebuild);
    View().OnEndLabelEdit("Lost", 13);
    for (TaskKey key = 1; key <= 5; ++key)
        EXPECT_NE(Text(key, FID_NAME), "Lost") << key;
}

TEST_F(ProjectWBSViewTest, PopulateForgetsTheClickTimerAndThePreviousClick)
{
    MakeView(kOutline);
    const ChartPoint point = NamePoint(2);
    Click(point);
    Click(point);
    // The second click has left the timer running. Were it to survive the rebuild, it would fire
    // for a box that no longer exists.
    ASSERT_EQ(m_window.running, 514);
    CProjectUpdateHint rebuild(HINT_REBUILD_VIEW, -1, -1);
    View().OnUpdate(nullptr, HINT_REBUILD_VIEW, &rebuild);
    EXPECT_EQ(m_window.running, 0);
    // The first click after the rebuild is a first click again.
    const std::size_t timers = m_window.timers.size();
    // The point is looked up again because the rebuild laid the boxes out anew. The list of timers
    // only grows, so an unchanged size means none was started.
    Click(NamePoint(2));
    EXPECT_EQ(m_window.timers.size(), timers);
}

TEST_F(ProjectWBSViewTest, EditorFontFollowsTheControlsZoomAlsoInFitModes)
{
    MakeView(kOutline);
    View().ApplyZoom(0, 150);
    // 10 points at 150 % are 15, and (15 × 96 + 36) / 72 gives 20 in whole numbers.
    EXPECT_EQ(View().EditorFontPixels(10), 20);
    // In this fit mode the control finds its own percentage while the style keeps 100, so the font
    // has to follow the control.
    View().ApplyZoom(3, 100);
    const int percent = Zoom();
    EXPECT_EQ(Style().m_zoomLevel, 100);
    // The percentage is applied and cut to a whole number first. At 65 % the 10 points become 6
    // and then 8 pixels; cutting only at the end would give 9.
    const int expected = (10 * percent / 100 * 96 + 36) / 72;
    EXPECT_EQ(View().EditorFontPixels(10), expected);
}

TEST_F(ProjectWBSViewTest, HintsOutsideTheViewsListLogOnly)
{
    MakeView(kOutline);
    for (int code : {16, 18, 20, 21, 32, 42}) {
        SCOPED_TRACE(code);
        const int boxes = Chart().GetBoxCount();
        CProjectUpdateHint hint(code, -1, -1);
        View().OnUpdate(nullptr, code, &hint);
        EXPECT_EQ(Chart().GetBoxCount(), boxes);
    }
}

// Splits at line feeds and drops carriage returns. A final line break adds no empty line, while a
// last line without one is kept.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\r')
            continue;
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

TEST_F(ProjectWBSViewTest, CopyPutsTheSelectedSubtreeAsCsvTextAndTaskData)
{
    MakeView(kOutline);
    tvplatform::ScriptedClipboardWriter clipboard;
    // The window hands this clipboard to the view, so it must exist for as long as the test
    // copies.
    m_window.clipboard = &clipboard;
    Select(1);
    EXPECT_TRUE(Query(ID_EDIT_COPY).m_enabled);
    EXPECT_TRUE(View().OnCommand(ID_EDIT_COPY));
    ASSERT_EQ(clipboard.setCount, 1);
    const unsigned csvFormat = tvplatform::RegisterClipboardFormat("Csv");
    const unsigned taskData = tvplatform::RegisterClipboardFormat("Task Data");
    // Comma-separated values, then plain text, then the view's own format.
    EXPECT_EQ(clipboard.OfferedFormats(), std::vector<unsigned>({csvFormat, tvplatform::kClipboardText, taskData}));
    std::string csvText, text, data;
    ASSERT_TRUE(clipboard.Request(csvFormat, csvText));
    ASSERT_TRUE(clipboard.Request(tvplatform::kClipboardText, text));
    ASSERT_TRUE(clipboard.Request(taskData, data));
    const std::vector<std::string> csv = Lines(csvText);
    ASSERT_EQ(csv.size(), 4u);  // the header and T1 with its two subtasks
    const char* names[] = {"T1", "T2", "T3"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(csv[static_cast<std::size_t>(i) + 1].rfind(std::to_string(i + 1) + ",", 0), 0u);
        const std::string& line = csv[static_cast<std::size_t>(i) + 1];
        EXPECT_EQ(line.substr(line.size() - 2), names[i]);
    }
    // The outline level as tabs before the name, relative to the copied task.
    EXPECT_EQ(Lines(text), std::vector<std::string>({"T1", "\tT2", "\tT3"}));
    EXPECT_FALSE(data.empty());
    // The text must end without a zero byte, since the receiver gets the bytes exactly as they
    // are.
    EXPECT_EQ(csvText.find('\0'), std::string::npos);
}

TEST_F(ProjectWBSViewTest, CopyKeepsTheCopiedTasksFormatsUnderTheirPlaces)
{
    MakeView(kOutline);
    tvplatform::ScriptedClipboardWriter clipboard;
    m_window.clipboard = &clipboard;
    // Both summaries arrange their subtasks otherwise than the style; only the first is copied.
    std::vector<TaskKey> removed;
    // The default is set to 1 and both summaries to 2, so each differs from the style and gets an
    // entry of its own in the override text.
    Style().SetDefaultArrangement(1, removed);
    Style().SetItemArrangement(1, 2);
    Style().SetItemArrangement(4, 2);
    View().PopulateChart(nullptr);
    ASSERT_TRUE(Style().RebuildOverrideBlob(Chart(), Doc()));
    const std::string before = Style().GetOverrides();
    // Makes sure T4 really has an entry; otherwise its absence from the copied text would prove
    // nothing.
    ASSERT_NE(before.find("id=\"4\""), std::string::npos) << before;
    Select(1);
    ASSERT_TRUE(View().OnEditCopy());
    // The copied summary's format under its place in the copied text (the first, 0).
    const std::string copied = Style().GetCopiedOverrides();
    // The entry's id changes from the task's key 1 to place 0, because the copied formats are
    // matched by position and not by key.
    EXPECT_NE(copied.find("<treediff id=\"0\" arrange=\"listall\">"), std::string::npos) << copied;
    EXPECT_EQ(copied.find("id=\"4\""), std::string::npos) << copied;
    // The style's own formats stay as they were.
    EXPECT_EQ(Style().GetOverrides(), before);
}

TEST_F(ProjectWBSViewTest, CopyOffersOnlyTheViewsFormatsAndNeedsABox)
{
    MakeView(kOutline);
    tvplatform::ScriptedClipboardWriter clipboard;
    m_window.clipboard = &clipboard;
    // The flag words: comma-separated values and plain text offered, the others not.
    EXPECT_EQ(View().GetCsvFlags(), 3u);
    // 3 contains bit 0x1, the one that offers a format; a word of 0 offers nothing.
    EXPECT_EQ(View().GetTextFlags(), 3u);
    EXPECT_EQ(View().GetRtfFlags() | View().GetHtmlFlags() | View().GetDibFlags(), 0u);
    std::string file;
    // This format succeeds but writes nothing, while MPDB is refused outright. The source leaves
    // out a format in both cases.
    EXPECT_TRUE(View().RenderCustomFormat({tvplatform::RegisterClipboardFormat("Task Reference"), -1}, file));
    EXPECT_TRUE(file.empty());
    EXPECT_FALSE(View().RenderCustomFormat({tvplatform::RegisterClipboardFormat("MPDB"), -1}, file));
    // Cut is not offered by the view yet.
    Select(1);
    // The argument false asks for a cut. It is refused before the clipboard is touched.
    EXPECT_FALSE(View().CopyOrCut(false));
    EXPECT_EQ(clipboard.setCount, 0);
}

TEST_F(ProjectWBSViewTest, CopyInAnEmptyProjectIsDisabledAndPutsNothing)
{
    MakeView({});
    tvplatform::ScriptedClipboardWriter clipboard;
    m_window.clipboard = &clipboard;
    // Without tasks there is no current item, and the handle is 0.
    EXPECT_EQ(View().GetCurrentItem(), 0u);
    EXPECT_FALSE(Query(ID_EDIT_COPY).m_enabled);
    // Called directly, past the disabled command, the copy still refuses. It must not put an empty
    // source, which would wipe what the clipboard held.
    EXPECT_FALSE(View().OnEditCopy());
    EXPECT_EQ(clipboard.setCount, 0);
}

} // namespace

namespace {

class OpenedDocumentViewTest : public ChartViewTest
{
};

TEST_F(OpenedDocumentViewTest, ASavedPlanOpensWithItsBoxesAtItsZoom)
{
    tvtest::TempDir dir;
    const std::string path = (dir.path() / "plan.tvs").string();
    {
        // The block destroys the writing document before the file is opened, so what the second
        // one shows comes from the file.
        CProjectDocument written(Services());
        ASSERT_TRUE(written.OnNewDocument());
        CProjectRecords& records = written.GetRecords();
        for (int i = 1; i <= 6; ++i) {
            const int index = records.CreateTaskData(i, static_cast<TaskKey>(i), 1, -1);
            // The record is reached through the index that CreateTaskData returned, not through i.
            records.GetTaskDataAt(index)->SetText(FID_NAME, "T" + std::to_string(i));
        }
        // The records were created directly, so the summary flags are brought up to date here
        // before the file is written.
        records.RecomputeSummaryFlags();
        ASSERT_TRUE(written.WriteProjectFile(path, false, true));
    }
    CProjectDocument opened(Services());
    ASSERT_TRUE(opened.OnOpenDocument(path));
    // The cast gives null if the opened plan's current view style is not a WBS style; the next
    // line stops the test then.
    auto* style = dynamic_cast<CWBSViewStyle*>(opened.GetCurrentViewStyle());
    ASSERT_NE(style, nullptr);
    // The view is made here and not by MakeView, so OnInitialUpdate has to be called for the boxes
    // to appear.
    CProjectWBSView view(opened, m_chartWindow, m_window);
    view.OnInitialUpdate();
    EXPECT_EQ(view.Chart().GetBoxCount(), 6);
    // The stored level counts only in mode 0; in any other mode the control is expected to stand
    // at 100.
    EXPECT_EQ(static_cast<int>(view.Chart().Send(CCM_GETZOOM)), style->m_zoomType == 0 ? style->m_zoomLevel : 100);
}

} // namespace
