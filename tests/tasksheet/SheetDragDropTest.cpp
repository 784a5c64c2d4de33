/*
 * Plays drags of rows and columns, and drops of tasks from elsewhere, without a mouse, then checks
 * the order of tasks or columns, the returned drop effect and the undo history. The helpers give
 * m_writer a drop target, the mouse keys and a path before they start the drag, since the whole
 * drag and drop runs inside that one call. What is dragged comes from the sheet's selection, so a
 * test selects first. A refused drop answers kDropNone and leaves both the project and the history
 * as they were.
 */
#include "SheetEditFixture.h"

#include "document/ProjectDocument.h"
#include "platform/CommandIds.h"
#include "tasksheet/TaskSheetDropMenu.h"

namespace {

class SheetDragDropTest : public SheetEditTest
{
public:
    // The sheet's selected rows dragged by their heading onto a grid row (its heading's middle),
    // over the sheet itself; the effect the drag answered.
    int DragRowsOnto(int gridRow, unsigned keys = tvplatform::kMouseLeft)
    {
        m_writer.dropTarget = m_sheet.get();
        m_writer.dragKeys = keys;
        // The drag starts and ends at the same point, the target row's heading; the start point
        // does not decide which rows move.
        m_writer.dragPath = {Middle(gridRow, 0)};
        return m_sheet->StartRowDrag(Middle(gridRow, 0));
    }
    int DragColumnsOnto(int gridColumn)
    {
        m_writer.dropTarget = m_sheet.get();
        m_writer.dragKeys = tvplatform::kMouseLeft;
        // Grid row 0 holds the column headings.
        m_writer.dragPath = {Middle(0, gridColumn)};
        return m_sheet->StartColumnDrag(Middle(0, gridColumn));
    }
    // Each word is a task's key and its level, not its ID, so a moved task can be followed: "3/1"
    // in front means that T3 is now first. A copy shows up under a new key.
    std::string Outline() { return OutlineWords(false, true); }
    // The fields in the style's column order, whose indexes differ from the grid's;
    // GridColumnToStyleColumn() converts between them.
    std::vector<int> ColumnFields()
    {
        std::vector<int> fields;
        for (int j = 0; j < Style().GetColumnCount(); ++j)
            fields.push_back(Style().GetColumnField(j));
        return fields;
    }
};

} // namespace

TEST_F(SheetDragDropTest, DraggedRowsMoveBeforeTheDropRowAsOneStepWithoutTheirDescendants)
{
    // T3 has the subtask T4: both selected, only T3 is moved (T4 goes with it).
    MakeOutline({1, 1, 1, 2, 1});
    Open();
    const std::string before = Outline();
    SelectRows(3, 4);
    DragRowsOnto(1);
    // T4 appears once and is still at level 2 below T3, which shows that it was not moved a second
    // time by itself.
    EXPECT_EQ(Outline(), "3/1 4/2 1/1 2/1 5/1");
    EXPECT_EQ(HistoryCount(), 1);
    Doc().OnEditUndo();
    EXPECT_EQ(Outline(), before);
}

TEST_F(SheetDragDropTest, NoMoveOntoADraggedRowADescendantOrTheProjectRow)
{
    struct Case
    {
        const char* name;
        int first, last, target;
    };
    // With the project row shown, grid row 1 is the project row, row 2 T1, and so on.
    const Case cases[] = {
        {"onto a dragged row", 3, 4, 4},
        {"onto the dragged summary's own subtask", 4, 4, 5},
        {"onto the project row", 3, 3, 1},
    };
    // The row numbers are one above the task numbers here: the first case drags T2 and T3 onto T3,
    // the second T3 onto its subtask T4, and the third T2 onto the project row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeOutline({1, 1, 1, 2, 1});
        Open(true);
        const std::string before = Outline();
        SelectRows(c.first, c.last);
        EXPECT_EQ(DragRowsOnto(c.target), tvplatform::kDropNone);
        EXPECT_EQ(Outline(), before);
        EXPECT_EQ(HistoryCount(), 0);
        // MakeOutline() numbers its tasks from 1 again, so the next case needs an empty document.
        RenewDocument();
    }
}

TEST_F(SheetDragDropTest, TheRightButtonsDropMenuMovesOrCopiesBeforeTheDropRowOrCancels)
{
    struct Case
    {
        const char* name;
        int answer;
        const char* outline;
    };
    // Moving keeps key 3, whereas copying adds a task with key 4 and leaves T3 in its place.
    const Case cases[] = {
        {"Move Before", kDropMoveBefore, "3/1 1/1 2/1"},
        {"Copy Before puts the copy before the row", kDropCopyBefore, "4/1 1/1 2/1 3/1"},
        {"Cancel", kDropCancel, "1/1 2/1 3/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenewDocument();
        MakeOutline({1, 1, 1});
        Open();
        SelectRows(3, 3);
        // Set before the drag, because the menu is asked for during the drop.
        m_menuAnswer = c.answer;
        DragRowsOnto(1, tvplatform::kMouseRight);
        // All three choices have to be on offer, whichever one the case then picks.
        EXPECT_EQ(m_menuEnabled, (std::vector<int>{kDropMoveBefore, kDropCopyBefore, kDropCancel}));
        EXPECT_EQ(Outline(), c.outline);
        EXPECT_EQ(HistoryCount(), c.answer == kDropCancel ? 0 : 1);
    }
}

TEST_F(SheetDragDropTest, RowsDroppedOnABlankRowBelowASummaryJoinItOnlyWhenItIsExpanded)
{
    // T1 (ID 1) over T2 (ID 2), the blank row of ID 3, then T3 (ID 4) and T4 (ID 5).
    struct Case
    {
        const char* name;
        bool collapse;
        int dragged, onto;
        const char* outline;
    };
    // The keys in the outlines are not row numbers: T4, with key 4, is in row 5. Collapsing T1
    // hides T2 and moves the later rows up by one, so the blank row becomes row 2 and T4 row 4.
    // The expanded summary takes T4 in at level 2, while the collapsed one leaves it at level 1.
    const Case cases[] = {
        {"expanded: after its last subtask", false, 5, 3, "1/1 2/2 4/2 3/1"},
        {"collapsed: after the summary", true, 4, 2, "1/1 2/2 4/1 3/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenewDocument();
        MakeTasks({1, 2, 1, 1}, {1, 2, 4, 5});
        Open();
        if (c.collapse) {
            ASSERT_TRUE(m_sheet->SetExpandState(Records().FindRowOfTaskKey(1), 1));
            // Brings the grid's rows in line with the collapsed outline before they are selected
            // by number.
            m_sheet->OnUpdate(nullptr, 0, nullptr);
        }
        // Stops the case if the grid rows are not where the table expects them, as the drag would
        // then move another task.
        ASSERT_EQ(GridRowOfKey(4), c.dragged);
        SelectRows(c.dragged, c.dragged);
        DragRowsOnto(c.onto);
        EXPECT_EQ(Outline(), c.outline);
        EXPECT_EQ(HistoryCount(), 1);
    }
}

TEST_F(SheetDragDropTest, TasksDroppedFromElsewhereArePastedBeforeTheDropRow)
{
    MakeOutline({1, 1, 1});
    Rename(3, "Elsewhere");
    Open();
    SelectRows(3, 3);
    m_sheet->OnCommand(ID_EDIT_COPY);
    // A reader of its own stands for the data of a foreign drag; it is filled from an ordinary
    // copy.
    tvplatform::ScriptedClipboardReader drag;
    ASSERT_TRUE(drag.TakeFrom(m_writer));
    // Not this sheet's own drag: the document is no drag source.
    ASSERT_EQ(Doc().m_dragSource, 0);
    const tvplatform::PointI at = Middle(1, 0);
    // The sheet's drop handlers are called by hand in the order of a real drag: enter, over, drop.
    // The effect answered by the second is handed on to the third.
    m_sheet->OnDragEnter(drag, tvplatform::kMouseLeft, at);
    const int over = m_sheet->OnDragOver(drag, tvplatform::kMouseLeft, at);
    EXPECT_EQ(over, tvplatform::kDropMove);
    EXPECT_EQ(m_sheet->OnDrop(drag, over, tvplatform::kDropMove | tvplatform::kDropCopy, at), tvplatform::kDropCopy)
        << "the source keeps its tasks";
    // The dropped task is new, with key 4, and T3 is still there as the last one.
    EXPECT_EQ(Outline(), "4/1 1/1 2/1 3/1");
    EXPECT_EQ(Shown(4, FID_NAME), "Elsewhere");
    EXPECT_EQ(HistoryCount(), 1);
}

TEST_F(SheetDragDropTest, RowsTakenByAnotherProgramStayInTheDocument)
{
    MakeOutline({1, 1, 1});
    Open();
    const std::string before = Outline();
    SelectRows(2, 2);
    // No drop target of this document: the receiver answers a move.
    m_writer.dropTarget = nullptr;
    m_writer.dropEffect = tvplatform::kDropMove;
    // The receiver's answer is passed back as it is, but even a move does not delete the dragged
    // row here.
    EXPECT_EQ(m_sheet->StartRowDrag(Middle(2, 0)), tvplatform::kDropMove);
    EXPECT_EQ(Outline(), before);
    EXPECT_EQ(HistoryCount(), 0);
    // The mark of a running drag must be gone afterwards, or a later drop from elsewhere could be
    // taken for the sheet's own.
    EXPECT_EQ(Doc().m_dragSource, 0);
    std::string data;
    EXPECT_TRUE(m_writer.Request(tvplatform::RegisterClipboardFormat("Task Data"), data));
    EXPECT_NE(data.find("T2"), std::string::npos) << "the receiver got the tasks";
}

TEST_F(SheetDragDropTest, ColumnsMoveBeforeTheDropColumnStaySelectedAndUndo)
{
    MakeOutline({1, 1});
    Open();
    const std::vector<int> before = ColumnFields();
    // The first data column after the row headings, and the style column it shows.
    const int first = Grid().GetFixedColumnCount();
    const int style = m_sheet->GridColumnToStyleColumn(first);
    // The checks below reach up to style + 3, so four columns are needed from there on.
    ASSERT_GE(static_cast<int>(before.size()), style + 4);
    SelectColumn(first + 1);
    // Adds to the selection, leaving a gap: of the columns A B C D, B and D are dragged before A,
    // which gives B D A C.
    SelectColumn(first + 3, true);
    ASSERT_EQ(Grid().FullySelectedColumns(), (std::vector<int>{first + 1, first + 3}));
    EXPECT_EQ(DragColumnsOnto(first), tvplatform::kDropMove);
    const std::vector<int> after = ColumnFields();
    EXPECT_EQ(after[style], before[style + 1]);
    EXPECT_EQ(after[style + 1], before[style + 3]);
    EXPECT_EQ(after[style + 2], before[style]);
    // The selection follows the columns, which now stand side by side.
    EXPECT_EQ(Grid().FullySelectedColumns(), (std::vector<int>{first, first + 1}));
    EXPECT_EQ(HistoryCount(), 1);
    Doc().OnEditUndo();
    EXPECT_EQ(ColumnFields(), before);

    // Onto the fixed column of row headings: refused.
    SelectColumn(first + 1);
    EXPECT_EQ(DragColumnsOnto(0), tvplatform::kDropNone);
    // Compared with the order from before the first drag, which the undo has restored.
    EXPECT_EQ(ColumnFields(), before);
}
