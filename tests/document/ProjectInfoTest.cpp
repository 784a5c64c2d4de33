/*
 * Tests the undoable action behind the project information: what it stores, which hints it sends
 * to the views and what an undo brings back. A test captures the present values, edits the "after"
 * side of the action and hands it to the action manager, which carries it out. The results are
 * then read from the records and from the hints that the test view collected.
 */
#include "DocumentFixture.h"

#include "document/ProjectInfoAction.h"

#include <gtest/gtest.h>

namespace {

// Project information on a project with only its summary task, so that no calculation moves
// the project's dates.
class ProjectInfoTest : public DocumentTest
{
protected:
    // After the capture the "after" values equal the present ones, as the case without a change
    // shows, so a test sets only what it wants to differ.
    std::unique_ptr<CProjectInfoAction> Capture()
    {
        auto action = std::make_unique<CProjectInfoAction>();
        action->CaptureBefore(Records());
        return action;
    }
    void Apply(std::unique_ptr<CProjectInfoAction> action)
    {
        // Cleared first, so that the codes compared later come from this action alone. The action
        // manager takes over the action, and the test can no longer reach it.
        m_view.hints.clear();
        Doc().GetActionManager().AddAndDo(std::move(action));
    }
};

TEST_F(ProjectInfoTest, HintNamesWhatChanged)
{
    struct Case {
        const char* name;
        void (*change)(CProjectInfoAction&);
        // The exact hints expected, in order. An empty list means that no view has to redraw.
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"nothing", [](CProjectInfoAction&) {}, {}},
        {"only the title", [](CProjectInfoAction& a) { a.m_after[CProjectInfoAction::TEXT_TITLE] = "Bridge"; },
         {HINT_PROJECT_ROW_CHANGED}},
        {"the author, not shown", [](CProjectInfoAction& a) { a.m_after[CProjectInfoAction::TEXT_AUTHOR] = "Ann"; },
         {}},
        {"the currency symbol", [](CProjectInfoAction& a) { a.m_afterSettings.currencySymbol = "EUR"; },
         {HINT_ROWS_CHANGED}},
        {"the progress field", [](CProjectInfoAction& a) { a.m_afterSettings.progressFieldOption = 2; },
         {HINT_ROWS_CHANGED}},
        {"the units", [](CProjectInfoAction& a) { a.m_afterSettings.durationUnits = DU_WEEKS; }, {HINT_ROWS_CHANGED}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each case, or the change of the case before would still be in force.
        NewDocument();
        auto action = Capture();
        c.change(*action);
        Apply(std::move(action));
        EXPECT_EQ(m_view.Codes(), c.codes);
        // Holds for each case, even the one that changes nothing: the action can still be undone
        // and the document counts as modified.
        EXPECT_EQ(UndoText(), "Undo Project Information");
        EXPECT_TRUE(Doc().IsModified());
    }
}

TEST_F(ProjectInfoTest, TitleIsStoredAsNameAndTitleAndUndone)
{
    // Title and project name are set by hand before the capture, so that the undo has a known
    // value to return to.
    Records().Settings().SetTitle("Old");
    Records().Settings().SetProjectName("Old");
    auto action = Capture();
    action->m_after[CProjectInfoAction::TEXT_TITLE] = "New";
    action->m_after[CProjectInfoAction::TEXT_COMMENTS] = "Line one\nLine two";
    Apply(std::move(action));
    EXPECT_EQ(Records().Settings().GetTitle(), "New");
    EXPECT_EQ(Records().Settings().GetProjectName(), "New");
    EXPECT_EQ(Records().Settings().GetComments(), "Line one\nLine two");
    EXPECT_TRUE(Records().TaskList().IsEdited());
    m_view.hints.clear();
    Doc().OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Records().Settings().GetProjectName(), "Old");
    EXPECT_EQ(Records().Settings().GetComments(), "");
    EXPECT_EQ(m_view.Codes(), std::vector<int>{HINT_PROJECT_ROW_CHANGED});
}

TEST_F(ProjectInfoTest, CurrencySymbolKeepsSevenCharacters)
{
    auto action = Capture();
    action->m_afterSettings.currencySymbol = "ABCDEFGHI";
    Apply(std::move(action));
    EXPECT_EQ(Records().Settings().DisplayCurrency().GetSymbol(), "ABCDEFG");
    auto wide = Capture();
    // Each euro sign takes three bytes in UTF-8. The limit counts characters, so 21 of the 27
    // bytes stay. A cut after seven bytes would split the third sign.
    wide->m_afterSettings.currencySymbol = "€€€€€€€€€";
    Apply(std::move(wide));
    EXPECT_EQ(Records().Settings().DisplayCurrency().GetSymbol(), "€€€€€€€");
}

TEST_F(ProjectInfoTest, UndoRestoresTheDateOfTheWayTheRestoredStateSchedules)
{
    const DateValue start0 = MakeDateValue(2024, 1, 8, 8), start1 = MakeDateValue(2024, 2, 5, 8);
    const DateValue finish0 = MakeDateValue(2024, 3, 1, 17);
    struct Case {
        const char* name;
        int fromStartBefore;
        bool startRestored;
        bool finishRestored;
    };
    // The action switches to scheduling from the start and moves the start to 5 February. If the
    // project was scheduled from the start before, undo restores 8 January and leaves the finish
    // at 1 April. If it was scheduled from the finish, undo restores 1 March and leaves the start
    // at 5 February.
    const Case cases[] = {
        {"from the start before", 1, true, false},
        {"from the finish before", 0, false, true},
    };
    // Without a scheduler no calculation moves the dates (its absence is logged).
    m_projectScheduler = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument();
        Records().Status().SetProjectStart(start0);
        Records().Status().SetProjectFinish(finish0);
        Records().Settings().SetScheduleFromStart(c.fromStartBefore);
        auto action = Capture();
        action->m_afterSettings.scheduleFromStart = 1;
        action->m_afterSettings.projectStart = start1;
        Apply(std::move(action));
        EXPECT_EQ(Records().Status().GetProjectStart().m_dt, start1.m_dt);
        Records().Status().SetProjectFinish(MakeDateValue(2024, 4, 1, 17)); // as a calculation might leave it
        Doc().OnCommand(ID_EDIT_UNDO);
        EXPECT_EQ(Records().Settings().GetScheduleFromStart(), c.fromStartBefore);
        EXPECT_EQ(Records().Status().GetProjectStart().m_dt, (c.startRestored ? start0 : start1).m_dt);
        // Compared as a truth value, since the finish must differ from the old one in the first
        // case and match it in the second.
        EXPECT_EQ(Records().Status().GetProjectFinish().m_dt == finish0.m_dt, c.finishRestored);
    }
}

TEST_F(ProjectInfoTest, TextsAloneLeaveTheSettings)
{
    auto action = Capture();
    // With the flag at 0 the action applies its texts and passes over its settings, so the symbol
    // set on the next line must have no effect.
    action->m_settingsFlag = 0;
    action->m_afterSettings.currencySymbol = "X";
    action->m_after[CProjectInfoAction::TEXT_SUBJECT] = "Roads";
    Apply(std::move(action));
    EXPECT_EQ(Records().Settings().GetSubject(), "Roads");
    EXPECT_NE(Records().Settings().DisplayCurrency().GetSymbol(), "X");
}

} // namespace
