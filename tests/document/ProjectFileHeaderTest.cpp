/*
 * Checks the quick reader that takes name, summary and data source from the head of a file without
 * loading the document, and the lookup of default view names. Each test writes a small file, reads
 * it into an info object and compares the return value, the end state and the fields. The state
 * tells how far the reader came and which kind of root it met.
 */
#include "xml/ProjectFileHeader.h"

#include "HeldFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

struct CHeaderFile {
    tvtest::TempDir dir;
    // The name is fixed, so a second call on the same object replaces the first file. The
    // declaration is put in front, and callers pass only the root element.
    std::filesystem::path Write(const std::string& body)
    {
        const auto path = dir / "file.tvs";
        tvtest::WriteFile(path, kDeclaration + body);
        return path;
    }
};

} // namespace

TEST(ProjectInfo, ReadsTheRootKinds)
{
    struct SCase { const char* label; std::string body; bool ok; int state; };
    // The state tells apart results that the return value alone would not: 7 for a project, 8 for
    // a page layout, 9 for a view. In the last row a view element below a project root still gives
    // 7, so only the root decides.
    const SCase kCases[] = {
        {"page layout", "<pageLayout id=\"Wide\" description=\"Landscape\"></pageLayout>", true, 8},
        {"view", "<wbs_view id=\"My View\" description=\"Boxes\"/>", true, 9},
        {"project without proj", "<project version=\"5\"><views/></project>", true, 7},
        {"other root", "<calendars/>", false, 1},
        {"project cut short", "<project version=\"5\"><views>", false, 4},
        {"view element not at the root", "<project><wbs_view id=\"x\"/></project>", true, 7},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.label);
        CHeaderFile file;
        CProjectInfo info;
        EXPECT_EQ(info.ReadFile(file.Write(c.body)), c.ok);
        EXPECT_EQ(info.m_state, c.state);
    }
}

TEST(ProjectInfo, NameAndDescriptionOfPageLayoutsAndViews)
{
    CHeaderFile file;
    CProjectInfo info;
    // Character references must be decoded: 233 becomes the two UTF-8 bytes C3 A9, and 10 a line
    // feed. Written as a plain line break, the latter would reach the reader as a space, as XML
    // normalises attribute values.
    ASSERT_TRUE(info.ReadFile(file.Write("<wbs_view id=\"Caf&#233; view\" description=\"Two&#10;lines\"/>")));
    EXPECT_EQ(info.m_name, "Caf\xC3\xA9 view");
    EXPECT_EQ(info.m_comments, "Two\nlines");
}

TEST(ProjectInfo, ReadsSummaryAndDataSourceAndStopsAfterProj)
{
    std::string body = "<project version=\"5\"><proj>"
                       "<summary Name=\"Plan\" Company=\"Acme\" Manager=\"Ann\" Subject=\"S\" Author=\"Bo\" "
                       "Keywords=\"k\" Title=\"T\" Comments=\"C\"/>"
                       "<DataSource path=\"/data/plan.mpp\" type=\"mpp\" showOnlyVisible=\"yes\" AutoRefresh=\"no\"/>"
                       "</proj><views>";
    // Everything after the block that holds the end of "proj" is never read, not even the broken tail.
    body += std::string(1200, ' ') + "<view><summary Name=\"Wrong\"/></view></views><broken";
    CHeaderFile file;
    CProjectInfo info;
    // Starts as true, so that the "no" in the file has to be stored for the last check to hold.
    info.m_autoRefresh = true;
    ASSERT_TRUE(info.ReadFile(file.Write(body)));
    // A project cut short gives state 4 and failure, so 7 shows that the reader stopped before the
    // broken tail.
    EXPECT_EQ(info.m_state, 7);
    EXPECT_EQ(info.m_name, "Plan");
    EXPECT_EQ(info.m_company, "Acme");
    EXPECT_EQ(info.m_manager, "Ann");
    EXPECT_EQ(info.m_subject, "S");
    EXPECT_EQ(info.m_author, "Bo");
    EXPECT_EQ(info.m_keywords, "k");
    EXPECT_EQ(info.m_title, "T");
    EXPECT_EQ(info.m_comments, "C");
    EXPECT_EQ(info.m_dataSourcePath, "/data/plan.mpp");
    EXPECT_EQ(info.m_dataSourceType, "mpp");
    EXPECT_TRUE(info.m_showOnlyVisible);
    EXPECT_FALSE(info.m_autoRefresh);
}

TEST(ProjectInfo, SummaryInsideViewsIsSkipped)
{
    CHeaderFile file;
    CProjectInfo info;
    // A "proj" counts only directly below the root. This one lies inside "views", so its summary
    // must not supply the name.
    ASSERT_TRUE(info.ReadFile(file.Write("<project><views><proj><summary Name=\"Inner\"/></proj></views></project>")));
    EXPECT_EQ(info.m_state, 7);
    EXPECT_EQ(info.m_name, "");
}

TEST(ProjectInfo, EmptyPathMissingAndLockedFilesFail)
{
    CProjectInfo info;
    EXPECT_FALSE(info.ReadFile(""));
    EXPECT_EQ(info.m_state, 0) << "an empty path is refused before anything else";

    CHeaderFile file;
    EXPECT_FALSE(info.ReadFile(file.dir / "missing.tvs"));

    // A document held open with its lock by this or another instance cannot be read.
    const auto path = file.Write("<project/>");
    CHeldFile held(path);
    ASSERT_TRUE(held.IsLocked());
    CProjectInfo locked;
    EXPECT_FALSE(locked.ReadFile(path));
    // The same object and path work once the lock is gone, so the lock alone caused the failure.
    held.Release();
    EXPECT_TRUE(locked.ReadFile(path));
}

TEST(ProjectInfo, DefaultViewNames)
{
    struct SCase { int kind; const char* kindName; const char* option; const char* unset; };
    // The kinds 6 and -1 lie outside the range 0 to 5 and fall back to the names of kind 0.
    const SCase kCases[] = {
        {0, "WBS Planning View", "WBSView", "Default WBS View"},
        {1, "Network Chart View", "NetworkView", "Default Network View"},
        {2, "Task Sheet View", "TaskSheetView", "Default Sheet View"},
        {3, "Gantt View", "GanttView", "Default Gantt View"},
        {4, "Swim Lane View", "SwimlaneView", "Default Swim Lane View"},
        {5, "Kanban View", "KanbanView", "Default Kanban View"},
        {6, "WBS Planning View", "WBSView", "Default WBS View"},
        {-1, "WBS Planning View", "WBSView", "Default WBS View"},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(GetDefaultViewKindName(c.kind), c.kindName);
        // Stands for a store without the option by handing back the default it is given. The
        // second lookup returns the option's own name, so for kind 2 "my TaskSheetView" proves
        // which option was asked for.
        const auto unset = [](const std::string&, const std::string& defaultValue) { return defaultValue; };
        EXPECT_EQ(GetDefaultViewName(c.kind, unset), c.unset);
        const auto set = [](const std::string& option, const std::string&) { return "my " + option; };
        EXPECT_EQ(GetDefaultViewName(c.kind, set), std::string("my ") + c.option);
    }
}
