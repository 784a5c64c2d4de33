/*
 * Exercises the view manager's list in memory and as a views element: naming, lookup with its
 * fallbacks, the current view and the last view of each kind, and round trips through text. Tests
 * typically fill a manager with new views or from element text, call an operation and compare
 * names in list order. Project kinds divide the list: names need to be unique only within one, and
 * -1 stands for either. Written and Read carry the text, so a round trip uses a second manager
 * that knows nothing but that text. The last test uses a scripted frame host to count view swaps.
 */
#include "FixedDrawing.h"
#include "GeneratedViewStyles.h"
#include "ViewsElementRoot.h"

#include "records/ProjectRecordsFixture.h"
#include "styles/Annotation.h"
#include "support/TestSupport.h"
#include "values/FileNames.h"
#include "viewstyles/NetworkViewStyle.h"
#include "viewstyles/TaskSheetViewStyle.h"
#include "viewstyles/ViewFrameHost.h"
#include "viewstyles/ViewManager.h"
#include "viewstyles/WBSViewStyle.h"
#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Gives the views element as text. With ensureWbsView 1 the text has a WBS view even when the list
// has none.
std::string Written(const CViewManager& manager, int allValues = 0, int ensureWbsView = 0)
{
    return ViewsElementText(manager, allValues, ensureWbsView);
}

// The root element around the text lets a test put elements beside the views element as well as
// inside it. Text that breaks off gives false.
bool Read(CViewManager& manager, const std::string& text) { return ReadViewsElement(manager, "<project>" + text + "</project>"); }

Strings Names(const CViewManager& manager)
{
    Strings names;
    for (int i = 0; i < manager.GetViewCount(); ++i)
        names.push_back(manager.GetViewAt(i)->m_name);
    return names;
}

class ViewManagerTest : public ProjectRecordsTest
{
protected:
    void SetOption(const char* entry, const std::string& text)
    {
        m_store.SetString(std::string(kProfileKeyPath) + "\\Options", entry, text);
    }
    void SetOption(const char* entry, int value)
    {
        m_store.SetDword(std::string(kProfileKeyPath) + "\\Options", entry, static_cast<std::uint32_t>(value));
    }
    // A view of the kind under the name.
    CBaseViewStyle& Add(CViewManager& manager, int kind, const std::string& name, int projectKind = 0)
    {
        // The view starts with a generated name and then takes the wanted one; a clash within the
        // project kind fails the expectation and shows the name.
        CBaseViewStyle& view = *manager.AddNewView(kind, projectKind);
        EXPECT_TRUE(manager.RenameView(name, view)) << name;
        return view;
    }
};

TEST_F(ViewManagerTest, NamesAreMadeUniqueWithinTheirProjectKind)
{
    CViewManager manager;
    // The kinds are 0, 1, 0, yet the numbers run on: uniqueness spans the view classes as long as
    // the project kind is the same.
    for (int i = 0; i < 3; ++i)
        manager.AddNewView(i % 2, 0);
    EXPECT_EQ(Names(manager), (Strings{"View", "View 1", "View 2"}));
    // This view lands at index 3, which the row with selfIndex 3 relies on.
    CBaseViewStyle& plan = Add(manager, 0, "Plan");
    EXPECT_EQ(manager.DuplicateView(plan)->m_name, "Copy of Plan");
    EXPECT_EQ(manager.DuplicateView(plan)->m_name, "Copy of Plan 1");
    EXPECT_EQ(manager.AddNewView(2, 1)->m_name, "View") << "the other project kind has no View";

    // selfIndex is the view that asks for the name and is left out of the comparison; -1 leaves
    // out none.
    struct Case {
        const char* proposal;
        int projectKind;
        int selfIndex;
        const char* result;
    };
    // An unfit name such as "a:b" falls back to "View", which is then numbered: project kind 0 has
    // "View", "View 1" and "View 2" and gives 3, while kind 1 has only "View" and gives 1. "Plan"
    // is free in kind 1, but -1 compares with both kinds and gives "Plan 1".
    const Case cases[] = {
        {"a:b", 0, -1, "View 3"},   {"a/b", 1, -1, "View 1"},   {"", 0, -1, "View 3"},
        {" \n", 0, -1, "View 3"},   {"Plan", 0, -1, "Plan 1"},  {"Plan", 0, 3, "Plan"},
        {"Plan", 1, -1, "Plan"},    {"Plan", -1, -1, "Plan 1"}, {"Copy of Plan", 0, -1, "Copy of Plan 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposal);
        EXPECT_EQ(manager.MakeUniqueViewName(c.projectKind, c.proposal, c.selfIndex), c.result);
    }
    // Numbers are found past gaps and look-alikes; a long name is cut to stay a file name.
    for (const char* name : {"Gap 1", "Gap 3", "Gap 02", "Gap 2x", "Gap"})
        Add(manager, 0, name);
    // Numbers 1 and 3 are taken, and neither "Gap 02" nor "Gap 2x" counts as 2, so 2 is the first
    // free one.
    EXPECT_EQ(manager.MakeUniqueViewName(0, "Gap"), "Gap 2");
    const std::string longest(kMaxFileNameChars, 'x');
    Add(manager, 0, longest);
    // Two characters go to make room for " 1", so the result is again exactly kMaxFileNameChars
    // long.
    EXPECT_EQ(manager.MakeUniqueViewName(0, longest), std::string(kMaxFileNameChars - 2, 'x') + " 1");

    struct Rename {
        const char* name;
        int projectKindOfView;
        bool result;
    };
    // RenameView refuses where MakeUniqueViewName would add a number: "View 1" is taken in project
    // kind 0. "Copy of Plan" passes because the view to be renamed is of kind 1, where the name is
    // free.
    const Rename renames[] = {{"View 1", 0, false}, {"Copy of Plan", 1, true}, {"", 0, false},  {"x\\y", 0, false},
                              {"Plan", 0, true},    {"Fresh", 0, true}, {"  \n", 1, false}};
    for (const Rename& r : renames) {
        SCOPED_TRACE(r.name);
        CBaseViewStyle& view = *manager.AddNewView(0, r.projectKindOfView);
        // A copy, because the name inside the view may change; after a refusal the view must still
        // have this one.
        const std::string before = view.m_name;
        if (std::string(r.name) == "Plan") { // renaming a view to its own name
            EXPECT_TRUE(manager.RenameView("Plan", plan));
        } else {
            EXPECT_EQ(manager.RenameView(r.name, view), r.result);
        }
        if (!r.result) {
            EXPECT_EQ(view.m_name, before);
        }
    }
}

TEST_F(ViewManagerTest, RenamingTheCurrentViewKeepsItCurrent)
{
    CViewManager manager;
    CBaseViewStyle& gantt = Add(manager, 3, "Bars");
    manager.SetCurrentViewName("Bars");
    // The current view and the last view of a kind are remembered by name, so a rename has to
    // carry the new name into both.
    ASSERT_TRUE(manager.RenameView("Timeline", gantt));
    EXPECT_EQ(manager.GetCurrentViewName(), "Timeline");
    EXPECT_EQ(manager.GetLastViewName(3), "Timeline");
    EXPECT_EQ(manager.m_currentViewKind, 3);
    // A name that no view has is ignored, and the current view stays.
    manager.SetCurrentViewName("No such view");
    EXPECT_EQ(manager.GetCurrentViewName(), "Timeline");
}

TEST_F(ViewManagerTest, AnEmptyListGetsOneCurrentViewOfEachKindInOrder)
{
    CViewManager manager;
    manager.EnsureViewOfEachKind(0);
    EXPECT_EQ(Names(manager), (Strings{"WBS Planning View", "Network Chart View", "Task Sheet View", "Gantt View",
                                       "Kanban View", "Swim Lane View"}));
    // The Kanban view (5) is created before the swim-lane view (4), so the kinds do not rise with
    // the index.
    const int kinds[] = {0, 1, 2, 3, 5, 4};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const CBaseViewStyle& view = *manager.GetViewAt(i);
        // GetViewKind gives -1 for a WBS view, so that class is recognised first and counted as
        // kind 0.
        EXPECT_EQ(dynamic_cast<const CWBSViewStyle*>(&view) ? 0 : CViewManager::GetViewKind(view), kinds[i]);
        EXPECT_EQ(manager.GetLastViewName(kinds[i]), view.m_name);
    }
    EXPECT_EQ(manager.GetCurrentViewName(), "WBS Planning View");

    // A kind that has a view keeps it; a built-in name taken by another kind is made unique.
    CViewManager other;
    // A network view takes the Gantt view's built-in name. Kind 1 is then present, so no "Network
    // Chart View" is added, and the new Gantt view becomes "Gantt View 1".
    Add(other, 1, "Gantt View");
    other.SetCurrentViewName("Gantt View");
    other.EnsureViewOfEachKind(0);
    EXPECT_EQ(Names(other), (Strings{"Gantt View", "WBS Planning View", "Task Sheet View", "Gantt View 1",
                                     "Kanban View", "Swim Lane View"}));
    EXPECT_EQ(other.GetCurrentViewName(), "Gantt View");
}

TEST_F(ViewManagerTest, LookupFallsBackPastSwimLaneViews)
{
    struct Case {
        const char* label;
        std::vector<int> kinds; // project kind 0 unless above 9 (kind - 10 of project kind 1)
        int found;              // index GetViewStyle("Nothing", 0) gives
    };
    // Preference goes to the first view of the project kind that is no swim lane; failing that,
    // these rows give index 0. In {4, 12} the sheet belongs to project kind 1, so it is passed
    // over and the swim lane is given.
    const Case cases[] = {
        {"sheet after swim lane", {4, 2}, 1},
        {"swim lane alone", {4}, 0},
        {"swim lane first, other project kind next", {4, 12}, 0},
        {"only views of the other kind", {11, 10}, 0},
        {"WBS after a swim lane", {4, 4, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CViewManager manager;
        for (const int kind : c.kinds)
            manager.AddNewView(kind % 10, kind / 10);
        EXPECT_EQ(manager.GetViewStyle("Nothing", 0), manager.GetViewAt(c.found));
    }
    CViewManager manager;
    // An empty list gives null here, whereas GetViewAt throws for a bad index and logs it. The log
    // capture is set up before that call to catch the entry.
    EXPECT_EQ(manager.GetViewStyle("Nothing", 0), nullptr);
    tvtest::LogCapture log;
    EXPECT_THROW(manager.GetViewAt(0), std::out_of_range);
    EXPECT_FALSE(log.Text().empty());

    Add(manager, 2, "Plan", 1);
    Add(manager, 3, "Plan", 0);
    // Project kind 0 passes over the "Plan" at index 0, which is of kind 1; -1 takes the first one
    // of the name.
    EXPECT_EQ(manager.FindView(0, "Plan"), 1);
    EXPECT_EQ(manager.FindView(-1, "Plan"), 0);
    EXPECT_EQ(manager.FindViewOfKind("Plan", 3), 1);
    EXPECT_EQ(manager.FindViewOfKind("Plan", 5), -1);
    EXPECT_EQ(manager.FindFirstViewOfKind(2), 0);
    EXPECT_EQ(manager.GetViewStyle("Plan", 0), manager.GetViewAt(1));
}

TEST_F(ViewManagerTest, ViewKindsFollowTheClassAndFlags)
{
    struct Case {
        int gantt, swimLane, expected;
    };
    // The swim-lane flag counts only together with the Gantt flag: alone it still gives the plain
    // sheet, 2.
    for (const Case& c : {Case{0, 0, 2}, Case{1, 0, 3}, Case{1, 1, 4}, Case{0, 1, 2}}) {
        CTaskSheetViewStyle sheet;
        sheet.m_ganttchart = c.gantt;
        sheet.m_swimlanechart = c.swimLane;
        EXPECT_EQ(CViewManager::GetViewKind(sheet), c.expected);
    }
    CNetworkViewStyle network;
    EXPECT_EQ(CViewManager::GetViewKind(network), 1);
    network.m_kanban = true;
    EXPECT_EQ(CViewManager::GetViewKind(network), 5);
    tvtest::LogCapture log;
    CWBSViewStyle wbs;
    // A WBS view gets -1 and a log entry instead of 0, so a caller that may hold one has to test
    // for the class first.
    EXPECT_EQ(CViewManager::GetViewKind(wbs), -1);
    EXPECT_FALSE(log.Text().empty());
}

// Every sheet the manager makes, new, read or copied, sizes its screen fonts at the screen of
// the project's drawing layer (96 dots per inch without a screen): a 9-point heading is
// -9 * dpi / 72 high.
TEST_F(ViewManagerTest, SheetsTakeTheScreenOfTheProjectsDrawingLayer)
{
    struct SCase
    {
        int screen;
        int dpi;
        int headingHeight;
    };
    // For 120 dots the height is -9 * 120 / 72 = -15, for 144 it is -18. The row with 0 has no
    // screen and falls back to 96, which gives -12.
    for (const SCase& c : {SCase{120, 120, -15}, SCase{144, 144, -18}, SCase{0, 96, -12}}) {
        SCOPED_TRACE(c.screen);
        CFixedDrawing drawing(c.screen, 0, 0);
        CViewManager manager(CProjectServices(nullptr, m_ui, m_app, drawing));
        // Two new sheets, of kinds 2 and 4, are joined below by one read from text and one
        // duplicated. Each way of making a sheet has to pass the resolution on.
        std::vector<CBaseViewStyle*> sheets{manager.AddNewView(2, 0), manager.AddNewView(4, 0)};
        ASSERT_TRUE(Read(manager, "<views><ts_view id=\"Read\" ganttchart=\"1\"/></views>"));
        sheets.push_back(manager.GetViewAt(manager.FindView(-1, "Read")));
        sheets.push_back(manager.DuplicateView(*sheets.front()));
        for (CBaseViewStyle* view : sheets) {
            const auto* sheet = dynamic_cast<const CTaskSheetViewStyle*>(view);
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->GetScreenResolution(), c.dpi) << view->m_name;
            EXPECT_EQ(sheet->m_headingStyle.m_screenHeight, c.headingHeight) << view->m_name;
        }
    }
}

TEST_F(ViewManagerTest, CurrentViewsAreResolvedFromTheSettings)
{
    struct Case {
        const char* label;
        int force;
        const char* current;  // before
        int defaultKind;
        const char* preferredSheet; // "TaskSheetView"
        const char* expected;
    };
    // The list is Lanes, Boxes, Sheet A, Sheet B, with Sheet B the last sheet used, so the
    // swim-lane row gives Sheet B. Default kind 2 takes the first sheet, Sheet A, even with Sheet
    // B preferred: the preference only protects a view that is already current. Kind 5 has no
    // view, and Boxes follows because the swim lane at index 0 is passed over.
    const Case cases[] = {
        {"a swim-lane current view gives way to the sheet", 0, "Lanes", 0, "", "Sheet B"},
        {"an empty name takes the first view of the default kind", 0, "", 2, "", "Sheet A"},
        {"forced: the preferred view stays", 1, "Sheet B", 2, "Sheet B", "Sheet B"},
        {"forced: another view gives way to the default kind", 1, "Boxes", 2, "Sheet B", "Sheet A"},
        {"not forced: a named view stays", 0, "Boxes", 2, "", "Boxes"},
        {"a default kind without views takes the first usable view", 0, "", 5, "", "Boxes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetOption("DefaultViewType", c.defaultKind);
        SetOption("TaskSheetView", c.preferredSheet);
        CViewManager manager(Services());
        Add(manager, 4, "Lanes");
        Add(manager, 0, "Boxes");
        Add(manager, 2, "Sheet A");
        Add(manager, 2, "Sheet B");
        // Going through Sheet B first records it as the last view of kind 2 before Lanes becomes
        // current.
        manager.SetCurrentViewName("Sheet B");
        manager.SetCurrentViewName("Lanes");
        // Set in the field directly, because SetCurrentViewName would also record the last view of
        // the kind and would ignore a name that no view has.
        manager.m_currentViewName = c.current;
        // The result is the index of the first usable view of the project kind, not of the current
        // view: 1, which is Boxes, in each row, whichever name becomes current.
        EXPECT_EQ(manager.AddDefaultViews(c.force, 0), 1);
        EXPECT_EQ(manager.GetCurrentViewName(), c.expected);
        // Kinds without a remembered view get one too: the setup never passed Boxes to
        // SetCurrentViewName.
        EXPECT_EQ(manager.GetLastViewName(0), "Boxes");
    }
    SetOption("TaskSheetView", "Sheet B");
    CViewManager other(Services());
    Add(other, 2, "Sheet A", 1);
    Add(other, 2, "Sheet B", 1);
    // Both sheets are of project kind 1, so asking for 0 finds none. The preferred sheet from the
    // setting is still remembered by name, as the next check shows.
    EXPECT_EQ(other.AddDefaultViews(1, 0), -1) << "no view of the project kind";
    EXPECT_EQ(other.GetLastViewName(2), "Sheet B");
    EXPECT_EQ(other.AddDefaultViews(1, -1), 0);
}

TEST_F(ViewManagerTest, BadViewsElementsAreRepairedAsTheyAreRead)
{
    CViewManager manager;
    // One element with many faults: current names without a view, repeated ids, an unfit id, a
    // view without an id, a view inside an unknown element and one outside the views element.
    ASSERT_TRUE(Read(manager, "<views current=\"Ghost\" current_nd=\"Nobody\" current_ts=\"Plan\">"
                              "<wbs_view id=\"Plan\"/><unknown id=\"x\"><wbs_view id=\"inner\"/></unknown>"
                              "<wbs_view id=\"Plan\"/><nd_view id=\"a:b\"/><kanban_view id=\"\"/>"
                              "<ts_view id=\"Plan\" ganttchart=\"1\"/><wbs_view/></views>"
                              "<wbs_view id=\"outside\"/>"));
    // Repeated names are numbered across classes, so the Gantt view becomes "Plan 2". "a:b" turns
    // into "View", and the view without an id is called "Unknown". Neither "inner" nor "outside"
    // appears: an unknown element is skipped with its content, and views count only inside the
    // views element.
    EXPECT_EQ(Names(manager), (Strings{"Plan", "Plan 1", "View", "View 1", "Plan 2", "Unknown"}));
    EXPECT_EQ(CViewManager::GetViewKind(*manager.GetViewAt(3)), 5);
    EXPECT_EQ(CViewManager::GetViewKind(*manager.GetViewAt(4)), 3);
    // Reading keeps the current name as it stands in the text; checking it against the list is
    // left to later calls.
    EXPECT_EQ(manager.GetCurrentViewName(), "Ghost");
    EXPECT_EQ(manager.AddDefaultViews(0, 0), 0);
    EXPECT_EQ(manager.GetLastViewName(0), "Plan");
    EXPECT_EQ(manager.GetLastViewName(1), "Nobody") << "a name of no view is kept until forced";
    manager.EnsureViewOfEachKind(0);
    EXPECT_EQ(manager.GetCurrentViewName(), "Plan") << "the first usable view";
    // Forcing drops a remembered name that has no view: "Nobody" gives way to "View", the first
    // network view.
    manager.AddDefaultViews(1, 0);
    EXPECT_EQ(manager.GetLastViewName(1), "View");
    EXPECT_EQ(manager.GetLastViewName(3), "Plan 2");

    // Text that ends inside a tag cannot be repaired like the faults above; the whole read fails.
    CViewManager broken;
    EXPECT_FALSE(Read(broken, "<views><wbs_view id=\"a\"><grid"));
}

// Documents saved while sheet views were kept as raw element text hold whatever attributes an
// earlier writer put there, the zoom guesses among them; they open as real sheet styles, keep
// their name, kind and page layout, and settle on one text from the first save on.
TEST_F(ViewManagerTest, OlderSheetViewElementsOpenAndSettleOnOneText)
{
    CViewManager manager;
    // Neither the word in zoomtype nor a zoomlevel that is no number may make the read fail.
    ASSERT_TRUE(Read(manager, "<views current_ts=\"Plan\">"
                              "<ts_view id=\"Plan\" pagelayout=\"Letter\" zoomtype=\"fit\" zoomlevel=\"150\" "
                              "ganttchart=\"1\"><columns><column field=\"Name\" width=\"200\"/></columns></ts_view>"
                              "<ts_view id=\"Lanes\" ganttchart=\"1\" swimlanechart=\"1\" zoomlevel=\"big\"/></views>"));
    ASSERT_EQ(Names(manager), (Strings{"Plan", "Lanes"}));
    const auto* plan = dynamic_cast<const CTaskSheetViewStyle*>(manager.GetViewAt(0));
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(CViewManager::GetViewKind(*plan), 3);
    EXPECT_EQ(plan->m_pageLayout, "Letter");
    EXPECT_EQ(plan->GetColumnCount(), 1);
    EXPECT_EQ(CViewManager::GetViewKind(*manager.GetViewAt(1)), 4);

    // This text may differ from the older one above. From here on it must not change, or a
    // document would differ after each save.
    const std::string first = Written(manager);
    EXPECT_EQ(first.find("zoomtype"), std::string::npos) << "the sheet style keeps its zoom in the Gantt options";
    CViewManager back;
    ASSERT_TRUE(Read(back, first));
    EXPECT_EQ(Written(back), first);
}

TEST_F(ViewManagerTest, GeneratedViewsElementsReadBackToTheSameText)
{
    // The fixed seed gives the same sequence of numbers in each run, so a failing round can be
    // repeated.
    std::mt19937 random(117);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        CViewManager manager;
        for (int kind = 0; kind < 6; ++kind) {
            CBaseViewStyle& view = *manager.AddNewView(kind, 0);
            if (auto* wbs = dynamic_cast<CWBSViewStyle*>(&view))
                RandomizeWbsStyle(*wbs, random);
            else if (auto* network = dynamic_cast<CNetworkViewStyle*>(&view))
                RandomizeNetworkStyle(*network, random);
            else if (auto* sheet = dynamic_cast<CTaskSheetViewStyle*>(&view))
                RandomizeSheet(*sheet, random);
            view.m_projectKind = 0; // what a document's element keeps
            // The ampersand has to be escaped and the accented letter takes two bytes in UTF-8, so
            // the name tests both on the way through XML. One view is added per kind, so its index
            // equals kind, and passing that as selfIndex keeps the view from clashing with itself.
            view.m_name = manager.MakeUniqueViewName(0, "V & caf\xC3\xA9 " + std::to_string(kind), kind);
        }
        manager.SetCurrentViewName(manager.GetViewAt(static_cast<int>(random() % 6))->m_name);
        manager.EnsureViewOfEachKind(0);
        for (const int allValues : {0, 1}) {
            // The override texts are kept as read: the first reading settles their form.
            CViewManager once;
            ASSERT_TRUE(Read(once, Written(manager, allValues)));
            const std::string first = Written(once, allValues);
            CViewManager back;
            ASSERT_TRUE(Read(back, first));
            // The text is compared with that of the first reading, while names, current view and
            // last views are compared with the generated manager itself, so the first reading
            // cannot lose them unnoticed.
            EXPECT_EQ(Written(back, allValues), first);
            EXPECT_EQ(Names(once), Names(manager));
            EXPECT_EQ(once.GetCurrentViewName(), manager.GetCurrentViewName());
            for (int kind = 0; kind < 6; ++kind)
                EXPECT_EQ(once.GetLastViewName(kind), manager.GetLastViewName(kind));
        }
    }
}

TEST_F(ViewManagerTest, AWbsViewIsWrittenWhenAskedForAndMissing)
{
    CViewManager manager;
    Add(manager, 1, "WBS View");
    // The network view already holds "WBS View", so the added view is written as "WBS View 1". It
    // exists only in the text: the list still has one view afterwards.
    const std::string text = Written(manager, 0, 1);
    EXPECT_NE(text.find("<wbs_view id=\"WBS View 1\""), std::string::npos);
    EXPECT_EQ(manager.GetViewCount(), 1);
    EXPECT_EQ(Written(manager, 0, 0).find("<wbs_view"), std::string::npos);
    Add(manager, 0, "Mine");
    // With a WBS view of its own in the list, the same request adds nothing.
    const std::string withWbs = Written(manager, 0, 1);
    EXPECT_EQ(withWbs.find("WBS View 1"), std::string::npos);
    EXPECT_NE(withWbs.find("<views>"), std::string::npos) << "no current name is set";
}

TEST_F(ViewManagerTest, PageLayoutsAndOverrideOperationsReachEveryView)
{
    CViewManager manager;
    CBaseViewStyle& wide = Add(manager, 0, "A");
    CBaseViewStyle& other = Add(manager, 1, "B");
    CBaseViewStyle& sheet = Add(manager, 2, "C");
    wide.m_pageLayout = "Wide";
    other.m_pageLayout = "Tall";
    sheet.m_pageLayout = "Wide";
    // The new name comes first, the old one second. Views with "Wide" change and are flagged; B
    // has "Tall" and keeps its cleared flag.
    manager.RenamePageLayout("Broad", "Wide");
    EXPECT_EQ(wide.m_pageLayout, "Broad");
    EXPECT_EQ(wide.m_changed, 1);
    EXPECT_EQ(other.m_changed, 0);
    // "Tall" is not among the known layouts and becomes "Default"; "Broad" is and stays.
    manager.ResolvePageLayoutNames({"Default", "Broad"});
    EXPECT_EQ(other.m_pageLayout, "Default");
    EXPECT_EQ(sheet.m_pageLayout, "Broad");
    manager.ClearChangedFlags();
    EXPECT_EQ(sheet.m_changed, 0);

    wide.SetOverrides("<wbs_diff><treediff id=\"4\"><item drop=\"1pt\"/></treediff></wbs_diff>\n");
    other.SetOverrides("<nd_diff><boxdiff id=\"4\"><item drop=\"1pt\"/></boxdiff></nd_diff>\n");
    // Replicating copies the entry of task 4 to task 9, and renumbering then turns 4 into 5. In
    // the other order no entry for 4 would be left to copy. Both views end up with 5 and 9.
    manager.ReplicateOverrides({4}, {9});
    manager.RenumberTasks({4}, {5});
    std::vector<TaskKey> ids;
    manager.CollectOverrideTaskIds(ids);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<TaskKey>{5, 9})) << "each id once over all views";

    constexpr CBaseViewStyle::SnapshotKey kAction = 77;
    // Saving under the key also takes the entry of task 5 out of this view, as the next check
    // shows; restoring under the same key puts it back.
    ASSERT_TRUE(other.SaveOverrideSnapshot({5}, kAction, {5}));
    EXPECT_EQ(other.GetOverrides().find("id=\"5\""), std::string::npos);
    manager.RestoreOverrideSnapshots(kAction, 0);
    EXPECT_NE(other.GetOverrides().find("id=\"5\""), std::string::npos);
    // Searches on from the first match for a second one: this view took no part in the snapshot,
    // so restoring must not double its entry.
    EXPECT_EQ(wide.GetOverrides().find("id=\"5\"", wide.GetOverrides().find("id=\"5\"") + 1), std::string::npos)
        << "a view without the snapshot gets nothing";

    manager.ShowProjectSummaryInAllViews(nullptr);
    for (int i = 0; i < manager.GetViewCount(); ++i)
        EXPECT_TRUE(manager.GetViewAt(i)->GetShowProjectSummary());
    std::vector<int> fields;
    manager.CollectUsedFields(fields);
    EXPECT_FALSE(fields.empty());
}

// A frame host whose active view class the test sets.
struct SScriptedFrameHost : IViewFrameHost {
    int active = -1;
    // Keeps the requested classes in order, so the test can see which calls really reached the
    // host and not just what they returned.
    std::vector<int> replaced;
    int GetActiveViewClass() const override { return active; }
    bool ReplaceFrameView(int viewClass) override
    {
        replaced.push_back(viewClass);
        return true;
    }
};

TEST_F(ViewManagerTest, ActivatingSwapsTheFramesViewOnlyForAnotherClass)
{
    SScriptedFrameHost host;
    // The manager keeps the host's address and calls it later, so the host is declared first and
    // outlives it.
    CViewManager manager(CProjectServices(), &host);
    CViewManager withoutHost;
    for (CViewManager* views : {&manager, &withoutHost}) {
        Add(*views, 0, "Boxes");
        Add(*views, 3, "Bars");
        views->SetCurrentViewName("Bars");
    }
    host.active = 285;
    EXPECT_FALSE(withoutHost.ActivateCurrentView(0)) << "no host";
    struct Case {
        int active;
        int projectKind;
        bool result;
    };
    // The current view "Bars" needs view class 287. Nothing is swapped for -1, for 287 itself, or
    // for project kind 1, to which "Bars" does not belong; only 285 with project kind 0 leads to a
    // swap.
    for (const Case& c : {Case{-1, 0, false}, Case{287, 0, false}, Case{285, 1, false}, Case{285, 0, true}}) {
        host.active = c.active;
        EXPECT_EQ(manager.ActivateCurrentView(c.projectKind), c.result);
    }
    // Four calls with a host, one swap: a false result must also mean that the host was not asked
    // to replace anything.
    EXPECT_EQ(host.replaced, std::vector<int>{287});
}

} // namespace
