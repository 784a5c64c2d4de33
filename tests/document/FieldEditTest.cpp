/*
 * Checks that changes to task cells, whether typed, cleared, pasted or filled, become single
 * undoable steps. Most tests build a small outline, make an edit through the document and then
 * compare the field texts, the length of the undo history and the last hint sent to the views.
 * Clearing, pasting and filling can also collect their changes in an action that is not carried
 * out, which lets a test inspect the lists directly. `EditTaskField` takes a row while `Text`
 * takes a task key; the two agree in a plain outline but differ once group rows are present, as in
 * the last tests.
 */
#include "DocumentFixture.h"

#include "document/EditMultipleTaskFieldAction.h"
#include "records/StructureEdits.h"
#include "structure/ValueList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

class FieldEditTest : public DocumentTest
{
protected:
    int HistoryCount() { return Doc().GetActionManager().GetCount(); }
    // Undo and redo go through the command ids, so these tests cover the command path as well as
    // the action itself.
    void Undo() { Doc().OnCommand(ID_EDIT_UNDO); }
    void Redo() { Doc().OnCommand(ID_EDIT_REDO); }
    // The last hint code a view received, -1 when none.
    int LastCode() const { return m_view.hints.empty() ? -1 : m_view.hints.back().code; }
};

TEST_F(FieldEditTest, TypingTheCurrentTextCreatesNoAction)
{
    MakeOutline({1, 1});
    // An unchanged text counts as success, not as a refusal, so the call returns true although it
    // records, sends and modifies nothing.
    EXPECT_TRUE(Doc().EditTaskField(1, FID_NAME, "T1", 0));
    EXPECT_EQ(HistoryCount(), 0);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_TRUE(m_view.hints.empty());
}

TEST_F(FieldEditTest, NameEditGoesThroughDoUndoRedo)
{
    MakeOutline({1, 1});
    ASSERT_TRUE(Doc().EditTaskField(2, FID_NAME, "Renamed", 0));
    EXPECT_EQ(UndoText(), "Undo Edit Task Field");
    EXPECT_EQ(Text(2, FID_NAME), "Renamed");
    EXPECT_EQ(LastCode(), HINT_TASK_CHANGED);
    // An edit of one field of one task names both in the hint: the task in `value`, the field in
    // `value2`.
    EXPECT_EQ(m_view.hints.back().value, 2);
    EXPECT_EQ(m_view.hints.back().value2, FID_NAME);
    EXPECT_EQ(m_ui.navigatorRefreshes, std::vector<long long>{2});
    EXPECT_TRUE(Doc().IsModified());
    Undo();
    EXPECT_EQ(Text(2, FID_NAME), "T2");
    // One navigator refresh for the edit and one for the undo.
    EXPECT_EQ(m_ui.navigatorRefreshes.size(), 2u);
    Redo();
    EXPECT_EQ(Text(2, FID_NAME), "Renamed");
    EXPECT_EQ(m_ui.statusTexts.back(), "Ready");
}

TEST_F(FieldEditTest, NotesEditShowsTheNotesAgainOnEveryStep)
{
    MakeOutline({1});
    ASSERT_TRUE(Doc().EditTaskField(1, FID_NOTES, "Call the supplier", 0));
    Undo();
    Redo();
    // One entry each for the edit, the undo and the redo. Notes are shown again in place of a
    // navigator refresh.
    EXPECT_EQ(m_ui.notesShown, (std::vector<long long>{1, 1, 1}));
    EXPECT_TRUE(m_ui.navigatorRefreshes.empty());
}

TEST_F(FieldEditTest, ActionOfADeletedTaskDoesNothingAndStays)
{
    MakeOutline({1, 1});
    ASSERT_TRUE(Doc().EditTaskField(2, FID_TEXT1, "x", 0));
    // Deletes through the records and not through a document command, so the history still holds
    // just the text edit, whose task is now gone.
    Records().DeleteTaskRows(2, DTO_TASK_ONLY);
    // Hints from the edit are dropped here; whatever arrives afterwards would come from the undo
    // or redo.
    m_view.hints.clear();
    Undo();
    Redo();
    EXPECT_TRUE(m_view.hints.empty());
    EXPECT_EQ(HistoryCount(), 1);
    EXPECT_EQ(UndoText(), "Undo Edit Task Field");
}

TEST_F(FieldEditTest, RefusedTextsAndRowsWithoutTaskReturnFalse)
{
    MakeOutline({1});
    // A text that is no duration and a row that holds no task both return false, unlike an
    // unchanged text, which returns true.
    EXPECT_FALSE(Doc().EditTaskField(1, FID_DURATION, "many days", 0));
    EXPECT_FALSE(Doc().EditTaskField(7, FID_NAME, "x", 0));
    EXPECT_EQ(HistoryCount(), 0);
}

TEST_F(FieldEditTest, OutlineNumberTypedIntoWbsAsksForTheGeneratedCode)
{
    MakeOutline({1, 2, 2});
    ASSERT_TRUE(Records().Settings().IsGeneratingWBSCodes());
    // Task 3 is the second child of task 1, so its outline number is 1.2. With the parent's code
    // set to 1, the generated code for that position is 1.2 too.
    Records().GetTaskDataAt(1)->SetText(FID_WBS, "1");
    Records().GetTaskDataAt(3)->SetText(FID_WBS, "1.5");
    ASSERT_TRUE(Doc().EditTaskField(3, FID_WBS, "1.2", 0));
    EXPECT_EQ(Text(3, FID_WBS), "1.2");
    EXPECT_EQ(LastCode(), HINT_ROWS_CHANGED);
    Undo();
    EXPECT_EQ(Text(3, FID_WBS), "1.5");
}

TEST_F(FieldEditTest, DurationWithDependentFieldsIsOneStepThatUndoRestoresWhole)
{
    MakeOutline({1});
    ASSERT_TRUE(Doc().EditTaskField(1, 32, "50%", 0)); // half done: the duration splits
    // Taken after the 50% edit, since that is the state to which undoing the next step must
    // return.
    const std::string actual = Text(1, 28), remaining = Text(1, 31), finish = Text(1, FID_FINISH);
    m_view.hints.clear();

    ASSERT_TRUE(Doc().EditTaskField(1, FID_DURATION, "4d", 0));
    EXPECT_EQ(HistoryCount(), 2);
    EXPECT_EQ(UndoText(), "Undo Task Information");
    EXPECT_EQ(Text(1, FID_DURATION), "4d");
    EXPECT_NE(Text(1, 31), remaining);
    EXPECT_EQ(LastCode(), HINT_ROWS_CHANGED);
    // Several fields changed together, so the hint names no single field.
    EXPECT_EQ(m_view.hints.back().value2, -1);

    // Takes back the duration edit alone: the 50% step stays, and the actual and remaining parts
    // return to their split values along with the finish.
    Undo();
    EXPECT_EQ(Text(1, FID_DURATION), "1d");
    EXPECT_EQ(Text(1, 28), actual);
    EXPECT_EQ(Text(1, 31), remaining);
    EXPECT_EQ(Text(1, FID_FINISH), finish);
    Redo();
    EXPECT_EQ(Text(1, FID_DURATION), "4d");
}

TEST_F(FieldEditTest, HintFollowsTheKindOfField)
{
    MakeOutline({1, 2, 2});
    // Switches on a rollup rule for Number1; this is what earns the field its own hint code in the
    // first case.
    Records().Settings().RollupRules()[FID_NUMBER1] = 1;
    struct Case {
        const char* name;
        int row;
        int field;
        const char* text;
        int code;
    };
    const Case cases[] = {
        {"a rolled-up field", 2, FID_NUMBER1, "5", HINT_ROLLUP_FIELD_CHANGED},
        {"Text1 of an ungrouped sheet", 2, FID_TEXT1, "x", HINT_TASK_CHANGED},
        {"a schedule field", 2, FID_DURATION, "3d", HINT_ROWS_CHANGED},
        {"WBS", 3, FID_WBS, "1.7", HINT_ROWS_CHANGED},
    };
    // All cases run on one document, one after the other, so the hints are cleared before each
    // edit and the last code belongs to that edit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_view.hints.clear();
        ASSERT_TRUE(Doc().EditTaskField(c.row, c.field, c.text, 0));
        ASSERT_FALSE(m_view.hints.empty());
        EXPECT_EQ(LastCode(), c.code);
    }
}

TEST_F(FieldEditTest, ScheduleFieldsRecalculateAndOthersDoNot)
{
    const int scheduleFields[] = {0, 1, 2, 4, 5, 6, 7, 8, 10, 17, 18, 27, 28, 29, 31, 32, 33, 41, 42, 43, 44, 125, 242};
    for (const int field : scheduleFields) {
        SCOPED_TRACE(field);
        EXPECT_TRUE(IsScheduleField(field));
    }
    for (const int field : {3, 9, 35, 36, 14, 51, 16}) {
        SCOPED_TRACE(field);
        EXPECT_FALSE(IsScheduleField(field));
    }
    EXPECT_TRUE(IsScheduleField(FID_PREDECESSORS));
    // One schedule field in the list is enough to require a recalculation.
    EXPECT_TRUE(HasScheduleField({FID_NAME, FID_DURATION}));
    EXPECT_FALSE(HasScheduleField({FID_NAME, FID_TEXT1}));

    // A schedule field moves the successor through the recalculation.
    MakeOutline({1, 1});
    // Task 1 lasts one day, so as its successor task 2 moves to the following morning.
    ASSERT_TRUE(Doc().EditTaskField(2, FID_PREDECESSORS, "1", 0));
    EXPECT_EQ(LastCode(), HINT_ROWS_CHANGED);
    EXPECT_EQ(Text(2, FID_START), "1/9/24 8:00 AM");
}

TEST_F(FieldEditTest, SeveralTasksSendRowsChangedWithTheIds)
{
    MakeOutline({1, 1, 1});
    // The three lists run in parallel: entry i gives a task, a field and the new text. The whole
    // call makes one step in the history.
    Doc().SetTaskFieldTexts({1, 2, 3}, {FID_TEXT1, FID_TEXT1, FID_TEXT1}, {"a", "b", "c"});
    ASSERT_EQ(HistoryCount(), 1);
    EXPECT_EQ(LastCode(), HINT_ROWS_CHANGED);
    // More than one task changed, so `value` names none of them.
    EXPECT_EQ(m_view.hints.back().value, -1);
    EXPECT_EQ(Text(3, FID_TEXT1), "c");
    EXPECT_EQ(UndoText(), "Undo Task Information");
    Undo();
    for (TaskKey key : {1u, 2u, 3u})
        EXPECT_EQ(Text(key, FID_TEXT1), "");
}

TEST_F(FieldEditTest, ClearingWbsCellsOfSiblingsGivesConsecutiveGeneratedCodes)
{
    // Clearing a WBS cell gives it a generated code whether or not automatic generation is on, and
    // the setting itself must come out as it went in.
    for (const int generating : {0, 1}) {
        SCOPED_TRACE(generating);
        NewDocument();
        MakeOutline({1, 2, 2, 2});
        Records().SetGenerateWbsCodes(generating);
        Records().GetTaskDataAt(1)->SetText(FID_WBS, "1");
        for (int i = 2; i <= 4; ++i)
            Records().GetTaskDataAt(i)->SetText(FID_WBS, "1.x" + std::to_string(i));
        Doc().ClearCells(nullptr, {2, 3, 4}, {FID_WBS, FID_WBS, FID_WBS});
        ASSERT_EQ(HistoryCount(), 1);
        EXPECT_EQ(UndoText(), "Undo Clear Cells");
        // The three siblings are numbered one after the other below the parent's code 1, so each
        // code has to take account of the one just given to the cell before it.
        EXPECT_EQ(Text(2, FID_WBS), "1.1");
        EXPECT_EQ(Text(3, FID_WBS), "1.2");
        EXPECT_EQ(Text(4, FID_WBS), "1.3");
        EXPECT_EQ(Records().Settings().GetGenerateWbsCodes(), generating);
        Undo();
        EXPECT_EQ(Text(3, FID_WBS), "1.x3");
    }
}

// The changes of clearing the cells of many tasks, collected cell by cell as before the
// collection shared its work: a new code generator for every WBS cell, written at once.
struct SClearedCell {
    TaskKey task;
    int field;
    std::string oldText;
    std::string newText;
};

// Works in three passes: save the WBS text of each task to be cleared, work out the changes cell
// by cell, then put the saved texts back. Generated codes are written straight away because the
// next code depends on them. Other fields are not written, so a Text1 cell that is listed twice
// gives its change twice, whereas a repeated WBS cell is compared with the code it was just given.
std::vector<SClearedCell> ClearCellByCell(CProjectRecords& records, const std::vector<int>& rows,
                                          const std::vector<int>& fields)
{
    std::vector<TaskKey> keys;
    std::vector<std::string> codes;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TaskKey key = records.GetRowTaskKey(rows[i]);
        // A task listed more than once is saved once; `keys` and `codes` stay parallel for the
        // restoring loop.
        if (fields[i] == FID_WBS && std::find(keys.begin(), keys.end(), key) == keys.end()) {
            keys.push_back(key);
            codes.push_back(records.GetTaskDataAt(records.FindTaskIndexByUid(key))->GetText(FID_WBS));
        }
    }
    std::vector<SClearedCell> changes;
    std::vector<std::uint16_t> changeFields;
    std::vector<std::string> changeTexts;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TaskKey key = records.GetRowTaskKey(rows[i]);
        const int index = records.FindTaskIndexByUid(key);
        records.GetNewTaskFieldDefaults(rows[i], fields[i], changeFields, changeTexts);
        // Clearing one cell may report more than one field to change, so each reported field is
        // handled as a change of its own.
        for (std::size_t c = 0; c < changeFields.size(); ++c) {
            std::string text = changeTexts[c];
            // Read before the new code is written below. Read afterwards, old and new text would
            // be equal and no WBS change would be recorded.
            const std::string current = records.TaskFieldTextByIndex(index, changeFields[c], FIELD_FORMAT_PLAIN);
            if (changeFields[c] == FID_WBS) {
                text = records.GenerateWBSCode(index, &keys);
                records.SetWbsTextAt(index, text);
            }
            // A field that already holds its default gives no change.
            if (text != current)
                changes.push_back({key, changeFields[c], current, text});
        }
    }
    // WBS is the one field written above, so restoring it leaves the task texts as they were
    // found.
    for (std::size_t k = 0; k < keys.size(); ++k)
        records.SetWbsTextAt(records.FindTaskIndexByUid(keys[k]), codes[k]);
    return changes;
}

TEST_F(FieldEditTest, ClearingTheCellsOfManyTasksGivesTheChangesOfClearingThemCellByCell)
{
    // A fixed seed gives the same outlines and cells on every run, so a failing round can be
    // repeated.
    std::mt19937 random(18);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        NewDocument();
        std::vector<int> levels{1};
        while (levels.size() < 300)
            levels.push_back(1 + static_cast<int>(random() % static_cast<unsigned>(levels.back() + 1)));
        MakeOutline(levels);
        CProjectRecords& records = Records();
        records.SetGenerateWbsCodes(1);
        const int count = records.TaskList().GetTaskCount();
        // Starts at 1 to leave the project summary task alone.
        for (int i = 1; i < count; ++i) {
            // Generated codes, typed codes that clash with a sibling's position, letters, none.
            std::string code = records.GetOutlineNumber(i);
            const std::string parent = GetParentCode(code);
            switch (random() % 5) {
            // Under parent code 1.3 this gives 1.3.2, the code that belongs to the second child;
            // at the top level it gives 2.
            case 1: code = parent.empty() ? "2" : parent + ".2"; break;
            case 2: code += "x"; break;
            case 3: code.clear(); break;
            default: break;
            }
            records.GetTaskDataAt(i)->SetText(FID_WBS, code);
            // About half the tasks keep an empty Text1, so some of the cleared cells have nothing
            // to change.
            if (random() % 2)
                records.GetTaskDataAt(i)->SetText(FID_TEXT1, "t" + std::to_string(i));
        }
        std::vector<int> rows;
        std::vector<int> fields;
        // Draws 400 cells from 300 task rows, so some rows must come up more than once. Row 0 is
        // left out, and about two cells in three are WBS.
        for (int cell = 0; cell < 400; ++cell) {
            rows.push_back(1 + static_cast<int>(random() % static_cast<unsigned>(count - 1)));
            fields.push_back(random() % 3 ? FID_WBS : FID_TEXT1);
        }
        std::vector<std::string> before;
        for (int i = 0; i < count; ++i)
            before.push_back(records.GetTaskDataAt(i)->GetText(FID_WBS));

        // Filled but not carried out: the test looks at the collected changes and expects the
        // records to be untouched.
        CEditMultipleTaskFieldAction action("Clear Cells", 0);
        Doc().CollectClearedCellChanges(action, rows, fields);
        std::vector<SClearedCell> collected;
        for (std::size_t c = 0; c < action.m_fields.size(); ++c)
            collected.push_back({action.m_tasks[c], action.m_fields[c], action.m_oldTexts[c], action.m_newTexts[c]});
        // Collecting must leave no generated code behind. This has to hold before the comparison
        // run too, since that run starts from the same records.
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(records.GetTaskDataAt(i)->GetText(FID_WBS), before[static_cast<std::size_t>(i)]) << "task " << i;
        EXPECT_EQ(records.Settings().GetGenerateWbsCodes(), 1);
        const std::vector<SClearedCell> expected = ClearCellByCell(records, rows, fields);
        // Stops on a difference in length, because the loop below indexes both lists by the
        // expected one. The order of the changes counts as well.
        ASSERT_EQ(collected.size(), expected.size());
        for (std::size_t c = 0; c < expected.size(); ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(collected[c].task, expected[c].task);
            EXPECT_EQ(collected[c].field, expected[c].field);
            EXPECT_EQ(collected[c].oldText, expected[c].oldText);
            EXPECT_EQ(collected[c].newText, expected[c].newText);
        }
    }
}

TEST_F(FieldEditTest, ClearingCellsThatAreEmptyRecordsNothing)
{
    MakeOutline({1, 1});
    // The default text of these cells is empty, which they hold already, so the step would contain
    // no change and is not recorded.
    Doc().ClearCells(nullptr, {1, 2}, {FID_TEXT1, FID_TEXT1});
    EXPECT_EQ(HistoryCount(), 0);
}

TEST_F(FieldEditTest, CellsRecordedAreSelectedAgainOnUndoAndRedo)
{
    MakeOutline({1, 1});
    Records().GetTaskDataAt(1)->SetText(FID_TEXT1, "a");
    Records().GetTaskDataAt(2)->SetText(FID_TEXT1, "b");
    // The cell list travels with the step: the selection hint must return exactly these ids, both
    // now and after an undo.
    const std::vector<std::uint64_t> cells{PackSheetCell(1, 3), PackSheetCell(2, 3)};
    Doc().ClearCells(&cells, {1, 2}, {FID_TEXT1, FID_TEXT1});
    EXPECT_EQ(LastCode(), HINT_SELECT_CELLS);
    EXPECT_EQ(m_view.hints.back().ids, cells);
    m_view.hints.clear();
    Undo();
    EXPECT_EQ(Text(2, FID_TEXT1), "b");
    EXPECT_EQ(LastCode(), HINT_SELECT_CELLS);

    // The undo has given task 1 its text back, so there is something to clear. With no cell list,
    // undoing may send other hints but must not select cells.
    Doc().ClearCells(nullptr, {1}, {FID_TEXT1});
    m_view.hints.clear();
    Undo();
    for (const RecordingView::Hint& hint : m_view.hints)
        EXPECT_NE(hint.code, HINT_SELECT_CELLS);
}

TEST_F(FieldEditTest, PasteWithInvalidValuesAsksOnce)
{
    MakeOutline({1, 1});
    for (const int answer : {tvplatform::IDOK, tvplatform::IDCANCEL}) {
        SCOPED_TRACE(answer);
        m_ui.boxes.clear();
        m_ui.QueueAnswer(answer);
        CEditMultipleTaskFieldAction action("", 0);
        // Passed by reference and turned off by the first question, so the bad value in the second
        // row is skipped without another box.
        bool ask = true;
        const bool first = Doc().PasteRowValues(action, 1, {FID_DURATION, FID_TEXT1}, {"bad", "x"}, ask);
        // After Cancel the first call returns false and the second row is not attempted, which
        // also keeps the count at one box.
        const bool second = first && Doc().PasteRowValues(action, 2, {FID_DURATION, FID_TEXT1}, {"worse", "y"}, ask);
        ASSERT_EQ(m_ui.boxes.size(), 1u);
        EXPECT_EQ(m_ui.boxes[0].text.substr(0, 35), "A pasting error has occurred. A fie");
        EXPECT_EQ(m_ui.boxes[0].style, tvplatform::MB_OKCANCEL | tvplatform::MB_ICONQUESTION);
        EXPECT_FALSE(ask);
        if (answer == tvplatform::IDOK) {
            EXPECT_TRUE(second);
            // The two bad durations are left out, while the good text beside each of them is still
            // recorded.
            EXPECT_EQ(action.m_fields, (std::vector<std::uint16_t>{FID_TEXT1, FID_TEXT1}));
            EXPECT_EQ(action.m_newTexts, (std::vector<std::string>{"x", "y"}));
        } else {
            EXPECT_FALSE(first);
        }
    }
}

TEST_F(FieldEditTest, FillingDownCopiesTheFirstRowSkippingReadOnlyCells)
{
    MakeOutline({1, 1, 1});
    Records().GetTaskDataAt(1)->SetText(FID_TEXT1, "top");
    Records().GetTaskDataAt(3)->SetText(FID_TEXT1, "top");
    // Rows 2 and 3 with three fields make six target cells. The read-only field drops out twice
    // and row 3's Text1 already matches, which leaves three changes, listed row by row.
    CEditMultipleTaskFieldAction action("", 0);
    // Field 3 (work variance) is computed: read only.
    EXPECT_EQ(Doc().FillCells(action, {1, 2, 3}, {FID_TEXT1, FID_NAME, 3}, 0), 3);
    // Row three's Text1 holds the text already.
    EXPECT_EQ(action.m_tasks, (std::vector<TaskKey>{2, 2, 3}));
    EXPECT_EQ(action.m_fields, (std::vector<std::uint16_t>{FID_TEXT1, FID_NAME, FID_NAME}));
    EXPECT_EQ(action.m_newTexts, (std::vector<std::string>{"top", "T1", "T1"}));
    EXPECT_EQ(action.m_oldTexts, (std::vector<std::string>{"", "T2", "T3"}));

    // Filling upwards copies the last row. It still finds the name T3 there, since the fill before
    // it recorded its changes without writing them.
    CEditMultipleTaskFieldAction up("", 0);
    EXPECT_EQ(Doc().FillCells(up, {1, 2, 3}, {FID_NAME}, 1), 3);
    // Two changes although the call returned 3, so the result is not the number of recorded
    // changes. A single row has nothing to fill and gives 0.
    EXPECT_EQ(up.m_newTexts, (std::vector<std::string>{"T3", "T3"}));
    CEditMultipleTaskFieldAction none("", 0);
    EXPECT_EQ(Doc().FillCells(none, {1}, {FID_NAME}, 0), 0);
}

// Adds a sheet with a group row, which shifts the rows against the task keys: row 0 is the project
// summary, row 1 the group header, and rows 2 to 4 hold tasks 1 to 3.
class GroupHeaderEditTest : public FieldEditTest
{
protected:
    // Tasks 1-3 grouped by Text2 under one group row whose value is "A" with the description
    // "Alpha" in the field's list.
    void MakeGrouping()
    {
        MakeOutline({1, 1, 1});
        CProjectRecords& records = Records();
        for (int i = 1; i <= 3; ++i)
            records.GetTaskDataAt(i)->SetText(FID_TEXT2, "A");
        CValueList* list = records.GetOrCreateValueList(FID_TEXT2);
        list->AddValue("A", "Alpha", false, false);
        records.ClearWorkingTaskSet();
        records.Rows().WorkingSet().Rows().SetGroupFields({FID_TEXT2});
        records.Rows().WorkingSet().Rows().AppendRow(records.TaskList().Tasks()[0], 0);
        // The row list takes ownership of the group record and hands back a plain pointer, through
        // which the record is filled before it is added as a row.
        CTaskData* group = records.Rows().WorkingSet().Rows().AdoptGroupRecord(std::make_unique<CTaskData>(DU_DAYS, DU_HOURS));
        // A key from the dummy range keeps the group record apart from the real tasks 1 to 3.
        group->SetUniqueId(kFirstDummyTaskKey + 1);
        group->SetOutlineLevel(1);
        group->SetFlag(FID_SUMMARY, 1);
        group->SetText(FID_NAME, "A");
        group->SetText(FID_TEXT2, "A");
        records.Rows().WorkingSet().Rows().AppendRow(group, 1);
        for (int i = 1; i <= 3; ++i)
            records.Rows().WorkingSet().Rows().AppendRow(records.TaskList().Tasks()[static_cast<std::size_t>(i)], 2);
    }
    std::string Description(const std::string& code)
    {
        const CValueList* list = Records().FindValueList(FID_TEXT2);
        const int index = list ? list->FindValue(code) : -1;
        // Gives "(none)" for a code that is not in the list, so it can be told from a listed code
        // whose description is empty.
        return index >= 0 ? list->GetDescription(index) : "(none)";
    }
};

TEST_F(GroupHeaderEditTest, HeaderTextGivesCodeAndDescriptionByTheHeaderForm)
{
    struct Case {
        int form;
        const char* typed;
        const char* code;
        const char* description;
    };
    // Form 0 reads the text as the code, 1 as the description, 2 as code, dash, description, and 3
    // as description followed by the code in brackets. Where no code is typed, as in "- Beta", the
    // group keeps A and just the description changes.
    const Case cases[] = {
        {2, "B - Beta", "B", "Beta"},
        {2, "- Beta", "A", "Beta"},
        {2, " - Beta", "A", "Beta"},
        {0, "C", "C", ""},
        {1, "Alfa", "A", "Alfa"},
        {3, "Gamma  [G]", "G", "Gamma"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        NewDocument();
        MakeGrouping();
        ASSERT_TRUE(Doc().EditTaskField(1, FID_NAME, c.typed, c.form));
        ASSERT_EQ(HistoryCount(), 1);
        // The edit was typed into the name cell of the header, but the step is named after the
        // field the sheet is grouped by.
        EXPECT_EQ(UndoText(), "Undo Edit Text2");
        EXPECT_EQ(Text(2, FID_TEXT2), c.code);
        EXPECT_EQ(Description(c.code), c.description);
        // The order matters: views are told to keep the group rows before they hear that rows have
        // changed.
        EXPECT_EQ(m_view.Codes(), (std::vector<int>{HINT_KEEP_GROUP_ROWS, HINT_ROWS_CHANGED}));
        EXPECT_EQ(m_view.hints.back().value2, FID_NAME);
        Undo();
        // The single undo returns both the tasks' code and the description in the value list.
        EXPECT_EQ(Text(2, FID_TEXT2), "A");
        EXPECT_EQ(Description("A"), "Alpha");
    }
}

TEST_F(GroupHeaderEditTest, EditingTheGroupFieldRenamesTheValueInEveryTask)
{
    MakeGrouping();
    // Row 1 is the header, so one edit there reaches all three tasks below it, and one undo brings
    // them all back.
    ASSERT_TRUE(Doc().EditTaskField(1, FID_TEXT2, "B", 0));
    for (TaskKey key : {1u, 2u, 3u})
        EXPECT_EQ(Text(key, FID_TEXT2), "B") << key;
    Undo();
    for (TaskKey key : {1u, 2u, 3u})
        EXPECT_EQ(Text(key, FID_TEXT2), "A") << key;
    EXPECT_EQ(Description("A"), "Alpha");
}

TEST_F(GroupHeaderEditTest, UnchangedHeaderAndResourceGroupsRecordNothing)
{
    MakeGrouping();
    EXPECT_TRUE(Doc().EditTaskField(1, FID_TEXT2, "a", 0)); // the same value ignoring case
    // Under form 2 this is the header's present code and description, so it counts as unchanged.
    EXPECT_TRUE(Doc().EditTaskField(1, FID_NAME, "A - Alpha", 2));
    EXPECT_EQ(HistoryCount(), 0);
    // Grouped by resource names, the same header row refuses a typed name and returns false, in
    // contrast to the unchanged texts above.
    Records().Rows().WorkingSet().Rows().SetGroupFields({FID_RESOURCE_NAMES});
    EXPECT_FALSE(Doc().EditTaskField(1, FID_NAME, "Someone", 0));
}

} // namespace
