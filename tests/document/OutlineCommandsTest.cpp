// The document's indent and outdent, Page Setup, Calendars and page texts: each change one undo
// step, the hints the views get, and the refusals of a project linked to a plan.
#include "DocumentFixture.h"

#include "document/EditCalendarAction.h"
#include "fielddefs/FieldSet.h"
#include "records/ProjectRecords.h"

#include <gtest/gtest.h>

namespace {

// Runs outline, page setup, calendar and page text commands against a document built by the base
// fixture, then compares the records, the undo history and what a recording view and user
// interface received. Tests usually build an outline from a list of levels, call the document, and
// check the state again after undo and redo. The helpers reduce the whole outline to a vector, so
// a change to a task that should have stayed put also fails the comparison.
class OutlineCommandsTest : public DocumentTest
{
protected:
    // Starts at index 1 because index 0 is the project row, so element 0 of the result belongs to
    // task 1.
    std::vector<int> Levels()
    {
        std::vector<int> levels;
        for (int i = 1; i < Records().TaskList().GetTaskCount(); ++i)
            levels.push_back(Records().GetTaskLevelAt(i));
        return levels;
    }
    std::vector<std::string> Codes()
    {
        std::vector<std::string> codes;
        for (int i = 1; i < Records().TaskList().GetTaskCount(); ++i)
            codes.push_back(Records().GetTaskDataAt(i)->GetText(FID_WBS));
        return codes;
    }
    // Every task gets the code generated for its place.
    void GenerateCodes()
    {
        for (int i = 1; i < Records().TaskList().GetTaskCount(); ++i)
            Records().GetTaskDataAt(i)->SetText(FID_WBS, Records().GenerateWBSCode(i, nullptr));
    }
    // Asks the document through the same update object a menu would use and reads the flag back;
    // the command itself is not run.
    bool CommandEnabled(int id)
    {
        CCommandUpdate update(id);
        Doc().OnUpdateCommand(update);
        return update.m_enabled;
    }
};

TEST_F(OutlineCommandsTest, IndentAndOutdentAreOneStepEach)
{
    struct Case {
        const char* name;
        std::vector<int> levels;
        std::vector<int> rows;
        bool indent;
        std::vector<int> levelsAfter;
        // Also decides the path below: with an empty label the case expects "Can't Undo" and skips
        // undo and redo.
        const char* label; // empty: no step added
    };
    // Outdenting row 2 of {1, 2, 3, 3, 2} takes its children from 3 to 2, while row 5 stays at 2
    // and so ends up under row 2. In {1, 2, 2, 2}, row 4 likewise becomes a child of the outdented
    // row 3. A row listed twice moves one level only, and rows that name no task are skipped
    // without stopping the valid ones.
    const Case cases[] = {
        {"a task right under a shallower row is refused, the others move", {1, 2, 1, 1}, {2, 4}, true,
         {1, 2, 1, 2}, "Indent tasks"},
        {"indent takes the subtree along", {1, 1, 2, 1}, {2}, true, {1, 2, 3, 1}, "Indent tasks"},
        {"outdent at level 1 does nothing", {1, 1}, {2}, false, {1, 1}, ""},
        {"outdent of a summary with two children", {1, 2, 3, 3, 2}, {2}, false, {1, 1, 2, 2, 2}, "Outdent tasks"},
        {"outdent of a task with siblings after it", {1, 2, 2, 2}, {3}, false, {1, 2, 1, 2}, "Outdent tasks"},
        {"row 0, rows out of range and a task selected twice", {1, 1, 1}, {0, -1, 2, 2, 99}, true, {1, 2, 1},
         "Indent tasks"},
        {"no row", {1, 1}, {}, true, {1, 1}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each case keeps the done count and the undo text free of the previous
        // case's step.
        NewDocument();
        MakeOutline(c.levels);
        Doc().IndentOutdentTasks(c.rows, c.indent, nullptr);
        EXPECT_EQ(Levels(), c.levelsAfter);
        EXPECT_EQ(UndoText(), c.label[0] ? std::string("Undo ") + c.label : std::string("Can't Undo"));
        if (!c.label[0]) {
            EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), 0);
            continue;
        }
        Doc().OnEditUndo();
        EXPECT_EQ(Levels(), c.levels);
        Doc().OnEditRedo();
        EXPECT_EQ(Levels(), c.levelsAfter);
    }
}

// The codes start as 1, 2, 3 and the last is overwritten with 7. Indenting task 3 under task 2
// gives it 2.1. Undo must bring back 7, not the 3 that generating from the place would give, so
// the old codes have to be stored with the step.
TEST_F(OutlineCommandsTest, UndoOfAnIndentPutsTypedCodesBack)
{
    MakeOutline({1, 1, 1});
    GenerateCodes();
    Records().GetTaskDataAt(3)->SetText(FID_WBS, "7"); // typed: not its place's code
    Doc().IndentOutdentTasks({3}, true, nullptr);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"1", "2", "2.1"}));
    Doc().OnEditUndo();
    EXPECT_EQ(Levels(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Codes(), (std::vector<std::string>{"1", "2", "7"}));
    Doc().OnEditRedo();
    EXPECT_EQ(Codes(), (std::vector<std::string>{"1", "2", "2.1"}));
}

TEST_F(OutlineCommandsTest, IndentTellsTheViewsAndCarriesTheScheduleOn)
{
    MakeOutline({1, 1, 1});
    // The schedule has to be calculated once first; the assertion after it makes sure the indent
    // starts from a schedule that edits can carry on.
    Doc().CalculateIfNotLinked();
    ASSERT_TRUE(Doc().ScheduleFollowsEdits());
    const std::vector<std::uint64_t> selection = {PackSheetCell(2, 1)};
    Doc().IndentOutdentTasks({2}, true, &selection);
    // The order matters as well as the set: an open edit is committed first, and the selection
    // comes after the recalculation.
    EXPECT_EQ(m_view.Codes(), (std::vector<int>{HINT_COMMIT_EDIT, HINT_RECALCULATE, HINT_SELECT_CELLS}));
    EXPECT_EQ(m_view.hints[1].value, 2);
    EXPECT_EQ(m_view.hints[2].ids, selection);
    // The summary above the indented task spans it, and the next edit can carry the run on.
    EXPECT_TRUE(Records().IsSummaryAt(1));
    EXPECT_EQ(Text(1, FID_FINISH), Text(2, FID_FINISH));
    EXPECT_TRUE(Doc().ScheduleFollowsEdits());
    EXPECT_EQ(m_ui.statusTexts.back(), "Ready");

    // Cleared so that the comparison below sees only the hints of the undo, which must match those
    // of the indent.
    m_view.hints.clear();
    Doc().OnEditUndo();
    EXPECT_EQ(m_view.Codes(), (std::vector<int>{HINT_COMMIT_EDIT, HINT_RECALCULATE, HINT_SELECT_CELLS}));
    EXPECT_FALSE(Records().IsSummaryAt(1));
}

// The indent takes task 3 to level 3 and stays undoable. The outdent brings it back to 2, so the
// levels equal the starting ones because the command ran, yet no step is left, not even the
// earlier indent.
TEST_F(OutlineCommandsTest, OutdentInALinkedProjectEmptiesTheHistory)
{
    MakeOutline({1, 2, 2});
    Records().Settings().SetLinkedPlanPath("plan.mpp");
    Doc().IndentOutdentTasks({3}, true, nullptr);
    EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), 1);
    Doc().IndentOutdentTasks({3}, false, nullptr);
    EXPECT_EQ(Levels(), (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), 0);
    EXPECT_FALSE(Doc().GetActionManager().CanUndo());
}

// Both hints are expected even when the dialog is cancelled; only the modified flag tells the
// outcomes apart there. Printing is posted as a command rather than run inside the call, and a
// preview asked for in full screen posts nothing.
TEST_F(OutlineCommandsTest, PageSetupTellsTheViewsAndPostsPrinting)
{
    struct Case {
        const char* name;
        tvplatform::PageSetupOutcome answer;
        bool fullScreen;
        bool modified;
        std::vector<unsigned> posted;
    };
    const Case cases[] = {
        {"cancelled (no sheet yet)", tvplatform::PageSetupOutcome::Cancel, false, false, {}},
        {"OK", tvplatform::PageSetupOutcome::Ok, false, true, {}},
        {"Print", tvplatform::PageSetupOutcome::Print, false, true, {ID_FILE_PRINT}},
        {"Print Preview", tvplatform::PageSetupOutcome::PrintPreview, false, true, {ID_FILE_PRINT_PREVIEW}},
        {"Print Preview in full screen", tvplatform::PageSetupOutcome::PrintPreview, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument();
        m_ui.postedCommands.clear();
        m_ui.fullScreen = c.fullScreen;
        // Cancel queues no answer: an empty queue is what stands for a cancelled dialog.
        if (c.answer != tvplatform::PageSetupOutcome::Cancel)
            m_ui.pageSetupAnswers.push_back(c.answer);
        EXPECT_TRUE(Doc().OnCommand(ID_FILE_PAGE_SETUP));
        EXPECT_EQ(m_view.Codes(), (std::vector<int>{HINT_END_EDIT, HINT_PAGE_SETTINGS_CHANGED}));
        EXPECT_EQ(Doc().IsModified(), c.modified);
        EXPECT_EQ(m_ui.postedCommands, c.posted);
    }
}

TEST_F(OutlineCommandsTest, CalendarsEditsTheLastEditedOrTheProjectCalendar)
{
    Records().Calendars().AppendCalendar(std::make_unique<CCalendar>("Night Shift", 2, CALPATTERN_STANDARD));
    MakeOutline({1, 1});

    // Cancelled: nothing changes, but the calendar is remembered.
    EXPECT_TRUE(Doc().OnCommand(ID_TOOLS_CALENDAR));
    ASSERT_EQ(m_ui.calendarDialogs.size(), 1u);
    EXPECT_EQ(m_ui.calendarDialogs[0].name, "Standard");
    // Night Shift was appended after Standard but is listed first, so the dialog's list does not
    // follow the order of the records.
    EXPECT_EQ(m_ui.calendarDialogs[0].calendarNames, (std::vector<std::string>{"Night Shift", "Standard"}));
    EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), 0);
    EXPECT_EQ(Records().GetLastEditedCalendarName(), "Standard");

    // This call opens the second dialog and the command after it the third. The third shows the
    // name as passed here, in lower case, so the remembered name replaces the project calendar as
    // the default.
    Doc().EditCalendar("night shift");
    Doc().OnCommand(ID_TOOLS_CALENDAR);
    ASSERT_EQ(m_ui.calendarDialogs.size(), 3u);
    EXPECT_EQ(m_ui.calendarDialogs[2].name, "night shift");
    EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), 0);
}

TEST_F(OutlineCommandsTest, RenamingTheProjectCalendarIsOneStep)
{
    MakeOutline({1, 1});
    const std::string finish = Text(2, FID_FINISH);
    m_ui.calendarAnswers.push_back({true, "Office", [](void* calendar) {
                                        // Saturdays become working days.
                                        static_cast<CCalendar*>(calendar)->SetWeekdayWorking(6, true);
                                    }});
    Doc().OnCommand(ID_TOOLS_CALENDAR);
    EXPECT_EQ(UndoText(), "Undo Edit Calendar");
    EXPECT_EQ(m_view.Codes(), (std::vector<int>{HINT_ROWS_CHANGED}));
    // The pointer is used again after the undo, so the test relies on the edit changing this
    // record in place instead of replacing it.
    const CCalendar* calendar = Records().FindCalendarByUid(1);
    EXPECT_EQ(calendar->GetName(), "Office");
    // 13 January 2024 is a Saturday, the weekday the dialog callback switched on.
    EXPECT_TRUE(calendar->IsWeekdayWorking(2024, 1, 13));
    // The project refers to its calendar by name, so the rename has to reach this setting and the
    // last edited name too, and the undo has to take the project's name back along with the
    // calendar.
    EXPECT_EQ(Records().GetProjectCalendarName(), "Office");
    EXPECT_EQ(Records().GetLastEditedCalendarName(), "Office");
    EXPECT_TRUE(Doc().IsModified());

    Doc().OnEditUndo();
    EXPECT_EQ(calendar->GetName(), "Standard");
    EXPECT_FALSE(calendar->IsWeekdayWorking(2024, 1, 13));
    EXPECT_EQ(Records().GetProjectCalendarName(), "Standard");
    EXPECT_EQ(Text(2, FID_FINISH), finish);
    Doc().OnEditRedo();
    EXPECT_EQ(Records().GetProjectCalendarName(), "Office");
}

TEST_F(OutlineCommandsTest, CalendarsOfALinkedProjectAreRefused)
{
    MakeOutline({1});
    EXPECT_TRUE(CommandEnabled(ID_TOOLS_CALENDAR));
    Records().Settings().SetLinkedPlanPath("plan.mpp");
    EXPECT_FALSE(CommandEnabled(ID_TOOLS_CALENDAR));
    // The disabled command is not the only guard: both direct calls must refuse on their own, each
    // with one message box and no dialog.
    Doc().OnToolsCalendar();
    Doc().EditCalendar("Standard");
    ASSERT_EQ(m_ui.boxes.size(), 2u);
    EXPECT_EQ(m_ui.boxes[0].text,
              "The calendars of a project linked to Microsoft Project are edited in Microsoft Project.");
    EXPECT_TRUE(m_ui.calendarDialogs.empty());
}

TEST_F(OutlineCommandsTest, CalendarEditOfAProjectFollowingItsPlanDoesNotSchedule)
{
    MakeOutline({1});
    Records().SetDataSourcePath("plan.mpp");
    Records().Settings().SetLinkedPlanPath("plan.mpp");
    // The action is built and run by hand because the document's own calendar commands refuse a
    // linked project. It holds whole copies of the calendar before and after; doing it puts the
    // second in place, here without any hint to the views.
    auto action = std::make_unique<CEditCalendarAction>(1);
    action->m_before = *Records().FindCalendarByUid(1);
    action->m_after = action->m_before;
    action->m_after.SetWeekdayWorking(6, true);
    Doc().GetActionManager().AddAndDo(std::move(action));
    EXPECT_TRUE(m_view.hints.empty());
    EXPECT_TRUE(Records().FindCalendarByUid(1)->IsWeekdayWorking(2024, 1, 13));
}

TEST_F(OutlineCommandsTest, PageTextsNameTheDocumentsFile)
{
    Doc().m_nativeFile = 1;
    Doc().SetPathName("/home/u/Bridge Plan.tvs", false);
    CFieldSet fields;
    fields.FindField(246, 1, "File: ", false);
    fields.FindField(245, 0, "", false);
    // The parts are joined by a tab in the order the fields were added, not by number. Field 246
    // gives its label and the file name without the directory; field 245 has no label and gives
    // the bare 3 passed in.
    EXPECT_EQ(Doc().ExpandPageText(fields, 3, 9, 1), "File: Bridge Plan.tvs\t3");
}

} // namespace
