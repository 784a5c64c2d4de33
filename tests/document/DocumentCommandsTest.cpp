/*
 * Drives commands of a project document through a scripted UI and a recording view, then checks
 * what the dialogs were asked, which hints were broadcast and what became of the undo history. The
 * fixture tests build an outline, run a command through OnCommand or a direct Show call, and read
 * the outcome from m_ui, m_view and the action manager. A dialog with no queued answer or hook
 * counts as cancelled, so the cancelled path usually runs first and the accepted one after it.
 * Requests, boxes and hints pile up over a test, so later counts and indexes depend on the clears
 * in between. The last test needs no document and calls a static remapping function on a bare
 * baseline.
 */
#include "DocumentFixture.h"

#include "fielddefs/GroupSpec.h"
#include "platform/CommandIds.h"
#include "structure/CodeMask.h"
#include "structure/ValueList.h"
#include "values/FieldIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The document's task information, code definition, resource, custom field, WBS code, data
// source and planning-program commands, with the dialogs scripted.

namespace {

// The orders, labels and fields lists hold one entry each, for the single grouping level.
CGroupSpec GroupBy(int field)
{
    CGroupSpec spec;
    spec.SetMode(CGroupSpec::MODE_GROUP);
    spec.SetGroupOrders({CGroupSpec::ORDER_ASCENDING});
    spec.SetBlankLabels({""});
    spec.SetGroupFields({static_cast<std::uint16_t>(field)});
    return spec;
}

} // namespace

// Adds shortcuts over the document fixture for grouping the rows, reading a command's menu state
// and counting the actions in the history.
class DocumentCommandsTest : public DocumentTest
{
protected:
    // An action in the history that the command under test must keep or clear.
    void AddEarlierAction() { Doc().GetActionManager().AddAndDo(std::make_unique<CountingAction>("Earlier")); }
    int DoneCount() { return Doc().GetActionManager().GetDoneCount(); }
    // Asks the update handler for the command's enabled state and text without running the
    // command.
    CCommandUpdate Update(int id)
    {
        CCommandUpdate update(id);
        Doc().OnUpdateCommand(update);
        return update;
    }
    void Group(int field)
    {
        CGroupSpec spec = GroupBy(field);
        Doc().CreateWorkingTaskSet(spec);
    }
    // The first group row, 0 when none.
    int FirstGroupRow()
    {
        // Starts at row 1, which leaves 0 free to mean that no group row was found.
        for (int row = 1; row < Records().Rows().GetRowCount(); ++row)
            if (Records().Rows().IsGroupRow(row))
                return row;
        return 0;
    }
};

TEST_F(DocumentCommandsTest, TaskInformationTitlesAndTheActionOfItsChanges)
{
    // Keys follow position from 1: eleven entries at level 1, then a twelfth at level 1 followed
    // by one at level 2. Key 12 therefore has a child and becomes a summary, while key 3 stays a
    // plain task.
    std::vector<int> levels(11, 1);
    levels.push_back(1);
    levels.push_back(2);
    MakeOutline(levels);
    Records().GetTaskDataAt(12)->SetFlag(FID_EXTERNAL_TASK, 1);

    struct Case {
        const char* name;
        std::vector<TaskKey> keys;
        const char* title;
    };
    const Case cases[] = {
        {"summary and external", {12}, "Summary Task Information (ID: 12 - External)"},
        {"plain task", {3}, "Task Information (ID: 3)"},
        {"project summary task", {0}, "Project Summary Task Information"},
        {"several tasks", {3, 4}, "Task Information (multiple tasks)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the size check and index 0 below would see the request of an earlier case.
        m_ui.taskInformationRequests.clear();
        Doc().ShowTaskInformationForTasks(c.keys);
        ASSERT_EQ(m_ui.taskInformationRequests.size(), 1u);
        EXPECT_EQ(m_ui.taskInformationRequests[0].title, c.title);
        EXPECT_EQ(m_ui.taskInformationRequests[0].taskKeys.size(), c.keys.size());
    }
    m_ui.taskInformationRequests.clear();
    // The second argument is the page the dialog is to open on, here 2, and it must reach the
    // request unchanged.
    Doc().ShowTaskInformation(12, 2);
    EXPECT_EQ(m_ui.taskInformationRequests[0].title, "Summary Task Information (ID: 12 - External)");
    EXPECT_EQ(m_ui.taskInformationRequests[0].firstPage, 2);
    EXPECT_TRUE(m_ui.taskInformationRequests[0].summary);
    EXPECT_EQ(DoneCount(), 0); // cancelled

    // OK without a change adds nothing; a change is one undoable "Task Information" step.
    m_ui.taskInformationAnswers.push_back({true, {}});
    Doc().ShowTaskInformation(3, 0);
    EXPECT_EQ(DoneCount(), 0);
    // A change names the task key, the field, the old text and the new text; "T3" is the name
    // MakeOutline gave the task, and undo must bring it back.
    m_ui.taskInformationAnswers.push_back({true, {{3, FID_NAME, "T3", "Renamed"}}});
    Doc().ShowTaskInformation(3, 0);
    EXPECT_EQ(DoneCount(), 1);
    EXPECT_EQ(UndoText(), "Undo Task Information");
    EXPECT_EQ(Text(3, FID_NAME), "Renamed");
    Doc().OnEditUndo();
    EXPECT_EQ(Text(3, FID_NAME), "T3");

    // Several tasks: each change for its own task.
    m_ui.taskInformationAnswers.push_back({true, {{3, FID_TEXT1, "", "x"}, {4, FID_TEXT1, "", "x"}}});
    Doc().ShowTaskInformationForTasks({3, 4});
    EXPECT_EQ(Text(3, FID_TEXT1), "x");
    EXPECT_EQ(Text(4, FID_TEXT1), "x");
}

TEST_F(DocumentCommandsTest, GroupRowsOpenTheirCodeDefinitionUnlessTheyHoldNoCode)
{
    MakeOutline({1, 1, 1});
    // Tasks 1 and 2 share the code and task 3 gets none, so grouping yields one group for "A" and
    // one without a code.
    Records().GetTaskDataAt(1)->SetText(FID_TEXT1, "A");
    Records().GetTaskDataAt(2)->SetText(FID_TEXT1, "A");
    Group(FID_TEXT1);
    const int row = FirstGroupRow();
    ASSERT_GT(row, 0);
    // Pins that the first group row is the coded one, since the edit below must start from "A".
    ASSERT_EQ(Records().GetRowFieldText(row, FID_TEXT1, 0), "A");

    m_ui.codeDefinitionAnswers.push_back({true, "B", ""});
    // On a group row the task information command is diverted: the code definition dialog opens
    // instead, and accepting "B" rewrites the code in both tasks of the group.
    Doc().ShowTaskInformation(row, 0);
    EXPECT_TRUE(m_ui.taskInformationRequests.empty());
    ASSERT_EQ(m_ui.codeDefinitionRequests.size(), 1u);
    EXPECT_EQ(m_ui.codeDefinitionRequests[0].caption, "Text1 Definition");
    EXPECT_EQ(m_ui.codeDefinitionRequests[0].code, "A");
    EXPECT_EQ(UndoText(), "Undo Edit Text1");
    EXPECT_EQ(Text(1, FID_TEXT1), "B");
    EXPECT_EQ(Text(2, FID_TEXT1), "B");

    // The group of tasks without a code: nothing to define.
    Group(FID_TEXT1);
    int emptyRow = 0;
    for (int r = 1; r < Records().Rows().GetRowCount(); ++r)
        if (Records().Rows().IsGroupRow(r) && Records().GetRowFieldText(r, FID_TEXT1, 0).empty())
            emptyRow = r;
    ASSERT_GT(emptyRow, 0);
    EXPECT_EQ(Doc().ShowCodeDefinition(emptyRow), 0);
    // Still the one request from the edit above, so the row without a code opened no dialog.
    EXPECT_EQ(m_ui.codeDefinitionRequests.size(), 1u);
}

TEST_F(DocumentCommandsTest, ResourcesRegroupOnlyWhenAResourceFieldGroupsTheRows)
{
    MakeOutline({1, 1});
    struct Case {
        const char* name;
        int grouping; // FID_BLANK: no working set
        int hint;
    };
    const Case cases[] = {
        {"grouped by resource group", FID_RESOURCE_GROUP, HINT_REGROUP},
        {"grouped by another field", FID_TEXT2, HINT_RESOURCES_CHANGED},
        {"not grouped", FID_BLANK, HINT_RESOURCES_CHANGED},
    };
    // Stays the only action through the whole loop: accepting the resource list neither adds a
    // step nor clears the history.
    AddEarlierAction();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.grouping != FID_BLANK)
            Group(c.grouping);
        // The accepting hook of the previous round would still be set, so it is removed to make
        // the first run a cancelled one.
        m_ui.resourceListHook = nullptr;
        m_view.hints.clear();
        Doc().OnCommand(ID_EDIT_RESOURCES);
        EXPECT_TRUE(m_view.hints.empty()); // cancelled
        m_ui.resourceListHook = [] { return true; };
        Doc().OnCommand(ID_EDIT_RESOURCES);
        EXPECT_EQ(m_view.Codes(), std::vector<int>{c.hint});
        EXPECT_EQ(m_ui.statusTexts.back(), "Ready");
        EXPECT_EQ(DoneCount(), 1);
    }
}

TEST_F(DocumentCommandsTest, CustomizeFieldsMarksTheDocumentAndRefreshesTheRows)
{
    MakeOutline({1});
    Doc().OnCommand(ID_TOOLS_CUSTOMIZE_FIELDS);
    EXPECT_FALSE(Doc().IsModified());
    m_ui.customizeFieldsHook = [] { return true; };
    Doc().OnCommand(ID_TOOLS_CUSTOMIZE_FIELDS);
    EXPECT_TRUE(Doc().IsModified());
    // The hints were last cleared by MakeOutline, so this exact match also shows that the
    // cancelled run broadcast nothing.
    EXPECT_EQ(m_view.Codes(), std::vector<int>{HINT_ROWS_CHANGED});
    Group(FID_TEXT1);
    // Drops the hints so far. The accepting hook is still set, so the next run is accepted too,
    // and with grouped rows it must commit the edit first and then recalculate.
    m_view.hints.clear();
    Doc().OnCommand(ID_TOOLS_CUSTOMIZE_FIELDS);
    EXPECT_EQ(m_view.Codes(), (std::vector<int>{HINT_COMMIT_EDIT, HINT_RECALCULATE}));
}

TEST_F(DocumentCommandsTest, WbsCodesRegenerateUnderTheNewMaskAndClearTheHistory)
{
    MakeOutline({1, 2, 1});
    AddEarlierAction();
    Doc().OnCommand(ID_TOOLS_WBS_CODES);
    ASSERT_EQ(m_ui.wbsOptionsPrompts.size(), 1u);
    // The dialog is offered with the lock to the outline already on.
    EXPECT_EQ(m_ui.wbsOptionsPrompts[0].lockToOutline, 1);
    EXPECT_EQ(DoneCount(), 1); // cancelled

    tvplatform::WbsOptionsState state;
    state.prefix = "P-";
    state.sequences = {MST_NUMBERS, MST_NUMBERS};
    state.separators = {'.', '.'};
    // Length 2 pads the first level and length 0 leaves the second as it is. Task 1 becomes "P-"
    // plus "01"; task 2, its child, adds "." and "1" to give "P-01.1"; task 3 is the second at
    // level 1 and gets "P-02".
    state.lengths = {2, 0};
    state.autoSuffix = 1;
    state.lockToOutline = 1;
    m_ui.wbsOptionsAnswers.emplace_back(true, state);
    Doc().OnCommand(ID_TOOLS_WBS_CODES);
    EXPECT_EQ(Text(1, FID_WBS), "P-01");
    EXPECT_EQ(Text(2, FID_WBS), "P-01.1");
    EXPECT_EQ(Text(3, FID_WBS), "P-02");
    // The count falls from 1 to 0: regenerating the codes is not an undoable step and also
    // discards the earlier action.
    EXPECT_EQ(DoneCount(), 0);
    EXPECT_FALSE(Doc().GetActionManager().CanUndo());
    EXPECT_EQ(m_view.Codes(), std::vector<int>{HINT_ROWS_CHANGED});

    // A linked plan turns the command off.
    Records().Settings().SetLinkedPlanPath("/plans/p.mpp");
    EXPECT_FALSE(Update(ID_TOOLS_WBS_CODES).m_enabled);
}

TEST_F(DocumentCommandsTest, UnlinkNamesTheDataFileAndDropsTheLinkAfterYes)
{
    MakeOutline({1});
    Records().TaskList().ClearEdited(); // as read from the data file
    struct Case {
        const char* name;
        const char* dataSource;
        bool enabled;
        const char* text;
    };
    const Case cases[] = {
        {"no data source", "", false, "Unlink from Datasource"},
        {"ampersands doubled", "/data/a&b.xlsx", true, "Unlink from a&&b.xlsx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Records().SetDataSourcePath(c.dataSource);
        const CCommandUpdate update = Update(ID_TOOLS_MSPROJECT_UNLINK);
        EXPECT_EQ(update.m_enabled, c.enabled);
        EXPECT_EQ(update.m_text, c.text);
    }

    AddEarlierAction();
    m_view.hints.clear();
    m_ui.QueueAnswer(tvplatform::IDNO);
    Doc().OnCommand(ID_TOOLS_MSPROJECT_UNLINK);
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    // The question shows the name with its single ampersand, unlike the menu text.
    EXPECT_EQ(m_ui.boxes[0].text, "Are you sure you want to unlink from 'a&b.xlsx' ?");
    EXPECT_EQ(m_ui.boxes[0].style, tvplatform::MB_YESNO | tvplatform::MB_ICONQUESTION | tvplatform::MB_DEFBUTTON2);
    EXPECT_TRUE(Doc().FollowsDataSource());
    EXPECT_EQ(DoneCount(), 1);

    m_ui.QueueAnswer(tvplatform::IDYES);
    Doc().OnCommand(ID_TOOLS_MSPROJECT_UNLINK);
    EXPECT_FALSE(Doc().FollowsDataSource());
    EXPECT_EQ(DoneCount(), 0);
    EXPECT_TRUE(Doc().IsModified());
    // Hints were not cleared after the No answer, so the exact match shows that declining
    // broadcast nothing.
    EXPECT_EQ(m_view.Codes(), (std::vector<int>{HINT_COMMIT_EDIT, HINT_RECALCULATE}));
    EXPECT_EQ(m_ui.statusTexts.back(), "Ready");
    EXPECT_EQ(Update(ID_TOOLS_MSPROJECT_UNLINK).m_text, "Unlink from Datasource");
}

TEST_F(DocumentCommandsTest, CalculateProjectAndTheResyncCheckNeedALinkedPlan)
{
    MakeOutline(std::vector<int>(1998, 1)); // 1999 tasks with the project summary task
    EXPECT_FALSE(Update(ID_CALCULATE_LINKED_PROJECT).m_enabled);
    // Run without a link, the command does nothing, even when it is sent despite being disabled.
    Doc().OnCommand(ID_CALCULATE_LINKED_PROJECT);
    EXPECT_TRUE(m_view.hints.empty());

    Doc().MarkLinkedResyncPending(true);
    EXPECT_EQ(Doc().m_resyncPending, 0); // not linked

    Records().Settings().SetLinkedPlanPath("/plans/synctest.mpp");
    Doc().MarkLinkedResyncPending(false);
    EXPECT_EQ(Doc().m_resyncPending, 1); // below 2000 tasks, whatever the plan's name
    // Reset by hand so that the next call's effect can be seen.
    Doc().m_resyncPending = 0;
    // Brings the count from 1999 to 2000, where the check is no longer pending by itself: passing
    // false leaves 0, and only true sets it.
    Records().CreateTaskData(1999, 1999, 1, -1);
    Doc().MarkLinkedResyncPending(false);
    EXPECT_EQ(Doc().m_resyncPending, 0);
    Doc().MarkLinkedResyncPending(true);
    EXPECT_EQ(Doc().m_resyncPending, 1);

    Records().Settings().SetCalculateOnRequest(1);
    EXPECT_TRUE(Update(ID_CALCULATE_LINKED_PROJECT).m_enabled);
    Doc().OnCommand(ID_CALCULATE_LINKED_PROJECT);
    EXPECT_EQ(m_view.Codes(), (std::vector<int>{HINT_COMMIT_EDIT, HINT_RECALCULATE}));
    EXPECT_EQ(m_ui.statusTexts.back(), "Ready");
}

TEST_F(DocumentCommandsTest, GoToThePlanningProgramStopsAtTheVersionChoiceWithTheHistoryKept)
{
    MakeOutline({1});
    AddEarlierAction();
    m_view.hints.clear();
    Doc().OnCommand(ID_FILE_GOTO_PROJECT);
    EXPECT_EQ(m_view.Codes(), (std::vector<int>{HINT_QUERY_CURRENT_TASK, HINT_COMMIT_EDIT}));
    // The view has no current row (currentRow is -1), so the query comes back with its result
    // still 0.
    EXPECT_EQ(m_view.hints[0].result, 0);
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    // A search with rfind from position 0 can match only at the start, so this checks the opening
    // of the message and leaves the rest free.
    EXPECT_EQ(m_ui.boxes[0].text.rfind("Microsoft Project is not installed or is not a supported version.", 0), 0u);
    EXPECT_EQ(DoneCount(), 1);

    // Already linked: nothing to transfer, nothing asked.
    Records().Settings().SetLinkedPlanPath("/plans/p.mpp");
    Doc().OnCommand(ID_FILE_GOTO_PROJECT);
    // The box count is still the 1 from the first run.
    EXPECT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_EQ(DoneCount(), 1);
}

TEST(RemapBaselineKeysTest, KeysFollowTheirPositionAndOthersAreDropped)
{
    SavedBaseline baseline;
    for (std::uint32_t key : {10u, 11u, 12u, 13u}) {
        baseline.m_taskKeys.insert(key);
        baseline.m_values[0][key] = "start " + std::to_string(key);
        baseline.m_values[5][key] = "cost " + std::to_string(key);
    }
    // Old and new keys pair up by position: 10 becomes 20 and 11 becomes 21. Key 12 has no partner
    // in the shorter list and 13 is not listed, so both vanish from the key set and from the value
    // tables.
    CProjectDocument::RemapBaselineKeys(baseline, {10, 11, 12}, {20, 21});
    EXPECT_EQ(baseline.m_taskKeys, (std::unordered_set<std::uint32_t>{20, 21}));
    EXPECT_EQ(baseline.m_values[0], (SavedBaseline::ValueTable{{20, "start 10"}, {21, "start 11"}}));
    EXPECT_EQ(baseline.m_values[5], (SavedBaseline::ValueTable{{20, "cost 10"}, {21, "cost 11"}}));
    // A table that held no values gains none from the remapping.
    EXPECT_TRUE(baseline.m_values[1].empty());
}
