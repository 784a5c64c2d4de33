/*
 * Checks how a view manager adds missing views, falls back when a name is unknown and keeps its
 * content through XML. Written() and Read() wrap the manager in a project element, and SViewsRoot
 * passes the views element on to it. The round trips read the first output into a second manager
 * and compare what that one writes, so anything lost or changed on reading shows up as a
 * difference in bytes.
 */
#include "document/xml/XMLInput.h"
#include "document/xml/XMLOutput.h"
#include "views/ViewManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A document root that hands "views" to the manager.
struct SViewsRoot : CXMLObject {
    // Keeps a reference, so the manager must outlive the root; Read() ensures this by making the
    // root a local.
    explicit SViewsRoot(CViewManager& manager) : views(manager) {}
    int OnStartElement(CXMLInputStream& input, std::string_view name) override
    {
        if (name == "views")
            views.OnBegin(input);
        return 0;
    }
    CViewManager& views;
};

std::string Written(const CViewManager& manager)
{
    // The stream writes into this string, which is complete only after the end tag. The start tag
    // has to be closed before the manager adds its element inside it.
    std::string text;
    CXMLOutputStream stream(text);
    stream.BeginElement("project");
    stream.CloseStartTag();
    manager.WriteXml(stream, 0, 0);
    stream.EndElement("project");
    return text;
}

// Returns void because ASSERT_TRUE needs it. A parse failure ends this function but not the
// calling test.
void Read(CViewManager& manager, const std::string& text)
{
    SViewsRoot root(manager);
    CXMLInputStream input;
    ASSERT_TRUE(input.ParseBuffer(text, root)) << input.GetErrorText();
}

} // namespace

TEST(ViewManagerTest, EnsureViewOfEachKindAddsTheBuiltInViewsAndPicksTheFallback)
{
    CViewManager manager;
    manager.EnsureViewOfEachKind(0);
    const std::vector<std::string> expected = {"WBS Planning View", "Network Chart View", "Task Sheet View",
                                               "Gantt View",        "Swim Lane View",     "Kanban View"};
    ASSERT_EQ(manager.GetViewCount(), 6);
    // In an empty manager the views are added in order of kind, so index and kind agree.
    for (int kind = 0; kind < 6; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(manager.GetViewAt(kind)->name, expected[static_cast<std::size_t>(kind)]);
        EXPECT_EQ(manager.GetViewAt(kind)->kind, kind);
        EXPECT_EQ(manager.GetLastViewName(kind), expected[static_cast<std::size_t>(kind)]);
    }
    EXPECT_EQ(manager.GetCurrentViewName(), "WBS Planning View");

    // A kind that has a view keeps it; a clashing built-in name is made unique.
    CViewManager other;
    // The kind 1 view takes the name that kind 3 would get. Five kinds are still missing, which
    // makes 1 + 5 = 6 views, and the new Gantt view has to become "Gantt View 1".
    other.AddNewView(1, 0);
    other.GetViewAt(0)->name = "Gantt View";
    other.SetCurrentViewName("Gantt View");
    other.EnsureViewOfEachKind(0);
    EXPECT_EQ(other.GetViewCount(), 6);
    EXPECT_EQ(other.FindViewOfKind(1, 0), 0);
    EXPECT_EQ(other.GetViewAt(other.FindViewOfKind(3, 0))->name, "Gantt View 1");
    EXPECT_EQ(other.GetCurrentViewName(), "Gantt View");
}

TEST(ViewManagerTest, GetViewStyleFallsBackPastSwimLaneViews)
{
    CViewManager manager;
    manager.AddNewView(4, 0);
    manager.AddNewView(2, 0);
    // The kind 4 view comes first, yet the unknown name gets the kind 2 one. Kind 4 is used only
    // when nothing else is there, and an empty manager gives null.
    EXPECT_EQ(manager.GetViewEntry("Nothing", 0)->kind, 2);
    CViewManager swimOnly;
    swimOnly.AddNewView(4, 0);
    EXPECT_EQ(swimOnly.GetViewEntry("Nothing", 0)->kind, 4);
    CViewManager empty;
    EXPECT_EQ(empty.GetViewEntry("Nothing", 0), nullptr);
}

TEST(ViewManagerTest, ViewsElementIsWrittenBackAsRead)
{
    // Besides name and kind, the text has an extra attribute and a nested element, which must
    // survive being read and written.
    const std::string file = "<project><views current=\"Mine\" extra=\"&#233;\"><view name=\"Mine\" kind=\"2\">"
                             "<deep a=\"1\">text</deep></view><other/></views></project>";
    CViewManager manager;
    Read(manager, file);
    ASSERT_EQ(manager.GetViewCount(), 1);
    EXPECT_EQ(manager.GetViewAt(0)->kind, 2);
    EXPECT_EQ(manager.GetCurrentViewName(), "Mine");
    const std::string first = Written(manager);
    EXPECT_NE(first.find("<deep a=\"1\">"), std::string::npos);
    EXPECT_NE(first.find("extra=\"&#233;\""), std::string::npos);

    CViewManager again;
    Read(again, first);
    EXPECT_EQ(Written(again), first);
}

TEST(ViewManagerTest, GeneratedViewsReadBackToTheSameViewsAndBytes)
{
    CViewManager manager;
    manager.EnsureViewOfEachKind(0);
    manager.SetCurrentViewName("Gantt View");
    manager.GetViewAt(3)->pageLayoutName = "Default";
    const std::string first = Written(manager);
    CViewManager again;
    Read(again, first);
    ASSERT_EQ(again.GetViewCount(), 6);
    EXPECT_EQ(again.GetCurrentViewName(), "Gantt View");
    EXPECT_EQ(again.GetViewAt(3)->pageLayoutName, "Default");
    EXPECT_EQ(again.GetLastViewName(3), "Gantt View");
    EXPECT_EQ(Written(again), first);
}

TEST(ViewManagerTest, ResolvePageLayoutNamesGivesUnknownNamesTheFirstLayout)
{
    CViewManager manager;
    // This view is given no layout name, so it takes "Default", the first in the list; "Wide" is
    // listed and stays.
    manager.AddNewView(0, 0);
    manager.AddNewView(2, 0);
    manager.GetViewAt(1)->pageLayoutName = "Wide";
    manager.ResolvePageLayoutNames({"Default", "Wide"});
    EXPECT_EQ(manager.GetViewAt(0)->pageLayoutName, "Default");
    EXPECT_EQ(manager.GetViewAt(1)->pageLayoutName, "Wide");
}
