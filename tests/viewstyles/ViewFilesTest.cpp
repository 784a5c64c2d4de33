/*
 * Checks how views pass between a view manager and a library folder of view files. The fixture
 * points the "TemplateFolder" setting at a folder of its own; tests then write files through a
 * manager or by hand and judge the outcome by the manager's list, the files on disk and the
 * dialogs recorded in m_ui. Library files come from a scratch manager, so the manager under test
 * meets them only by reading. For refused input a false result is not enough: the list, the
 * current view or the folder must also be as before.
 */
#include "GeneratedViewStyles.h"

#include "records/ProjectRecordsFixture.h"
#include "styles/Annotation.h"
#include "support/PrivateFileSystem.h"
#include "support/TestSupport.h"
#include "viewstyles/NetworkViewStyle.h"
#include "viewstyles/TaskSheetViewStyle.h"
#include "viewstyles/ViewManager.h"
#include "viewstyles/WBSViewStyle.h"
#include "xml/XMLOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Gives the names in list order, so a comparison checks the position of each view as well as its
// name.
Strings Names(const CViewManager& manager)
{
    Strings names;
    for (int i = 0; i < manager.GetViewCount(); ++i)
        names.push_back(manager.GetViewAt(i)->m_name);
    return names;
}

// Writes the style into a string. A null name gives an element without an id, so two styles that
// differ only in name compare equal; withContents false leaves out annotations and overrides, as a
// view file does.
std::string StyleText(CBaseViewStyle& style, const char* name, bool withContents)
{
    std::string text;
    CXMLOutputStream stream(text);
    style.WriteXml(stream, name, withContents, false);
    return text;
}

// Views over a library folder of the test's own (the "TemplateFolder" setting).
class ViewFilesTest : public ProjectRecordsTest
{
protected:
    ViewFilesTest()
    {
        fs::create_directories(Library());
        SetOption("TemplateFolder", Library().string());
    }
    fs::path Library() const { return m_dir.path() / "library"; }
    void SetOption(const char* entry, const std::string& text)
    {
        m_store.SetString(std::string(kProfileKeyPath) + "\\Options", entry, text);
    }
    void SetOption(const char* entry, int value)
    {
        m_store.SetDword(std::string(kProfileKeyPath) + "\\Options", entry, static_cast<std::uint32_t>(value));
    }
    // AddNewView picks a generated name first and RenameView then sets the wanted one. A name
    // already used in the project kind is refused, so a clash in a test's setup fails here with
    // the name shown.
    CBaseViewStyle& Add(CViewManager& manager, int kind, const std::string& name, int projectKind = 0)
    {
        CBaseViewStyle& view = *manager.AddNewView(kind, projectKind);
        EXPECT_TRUE(manager.RenameView(name, view)) << name;
        return view;
    }
    // Writes a view of the kind as a library file of the title.
    void WriteLibraryView(int kind, const std::string& title, int projectKind = 0)
    {
        CViewManager scratch(Services());
        CBaseViewStyle& view = *scratch.AddNewView(kind, projectKind);
        // An ASSERT in a helper leaves only the helper: after a failed write the calling test goes
        // on without the file.
        ASSERT_TRUE(CViewManager::WriteViewFile(m_ui, Library() / (title + ".tvv"), view));
    }
};

TEST_F(ViewFilesTest, AViewFileHoldsTheSettingsAndReadsBackUnderItsTitle)
{
    CViewManager manager(Services());
    auto& network = dynamic_cast<CNetworkViewStyle&>(Add(manager, 1, "Plan"));
    network.m_zoomType = 0;
    // Zoom level, trace, annotation and overrides get values that must not come back, the
    // orientation one that must, so the checks below can tell the two groups apart.
    network.m_zoomLevel = 75;
    network.m_trace = 1;
    network.m_traceSelected = {3};
    network.m_orient = 2;
    network.GetCallouts().push_back(std::make_unique<CAnnotation>(&network, true));
    network.SetOverrides("<nd_diff><boxdiff id=\"4\"><item drop=\"1pt\"/></boxdiff></nd_diff>\n");
    ASSERT_TRUE(manager.ExportView("Plan", "Plan"));
    const std::string text = tvtest::ReadFile(Library() / "Plan.tvv");
    // The file is the declaration, a line end, the style's text without its first character, and a
    // final line end. The line end after the declaration stands in for the character that
    // substr(1) drops.
    EXPECT_EQ(text, std::string(CXMLOutputStream::kDeclaration) + "\n" + StyleText(network, nullptr, false).substr(1) + "\n");
    EXPECT_EQ(text.find("\n\n"), std::string::npos) << text;
    // Looks only as far as the '>' that closes the nd_view start tag, since elements inside may
    // carry ids of their own. The view needs no id because the file's title names it.
    EXPECT_EQ(text.substr(0, text.find('>', text.find("<nd_view"))).find(" id="), std::string::npos);
    EXPECT_EQ(text.find("<annotation"), std::string::npos);
    EXPECT_EQ(text.find("nd_diff"), std::string::npos);

    // The title "Plan" is taken by the view that was exported, so the one read is appended at
    // index 1 as "Plan 1".
    ASSERT_TRUE(manager.ReadViewFile(Library() / "Plan.tvv", true, 0, true, true));
    auto& back = dynamic_cast<CNetworkViewStyle&>(*manager.GetViewAt(1));
    EXPECT_EQ(back.m_name, "Plan 1");
    EXPECT_EQ(manager.GetCurrentViewName(), "Plan 1");
    EXPECT_EQ(back.m_zoomType, 0);
    EXPECT_EQ(back.m_zoomLevel, 100);
    EXPECT_EQ(back.m_trace, 0);
    EXPECT_EQ(back.m_orient, 2);
    EXPECT_EQ(back.m_changed, 1);

    // Generated styles: the file's view equals the style without its document-only parts.
    std::mt19937 random(10117);
    // Eighteen rounds with round % 6 as the kind give each of the six kinds three times.
    for (int round = 0; round < 18; ++round) {
        SCOPED_TRACE(round);
        CViewManager source(Services());
        CBaseViewStyle& view = *source.AddNewView(round % 6, 0);
        // Six kinds share three classes: kind 0 is the WBS class, 1 and 5 the network class, 2, 3
        // and 4 the sheet class. The class therefore picks the generator.
        if (auto* wbs = dynamic_cast<CWBSViewStyle*>(&view))
            RandomizeWbsStyle(*wbs, random);
        else if (auto* net = dynamic_cast<CNetworkViewStyle*>(&view))
            RandomizeNetworkStyle(*net, random);
        else if (auto* sheet = dynamic_cast<CTaskSheetViewStyle*>(&view))
            RandomizeSheet(*sheet, random);
        const fs::path path = Library() / "Generated.tvv";
        ASSERT_TRUE(CViewManager::WriteViewFile(m_ui, path, view));
        // A fresh manager has no view of this title, so the view read sits at index 0 and keeps
        // "Generated" without a number.
        CViewManager target(Services());
        ASSERT_TRUE(target.ReadViewFile(path, false, -1, false, false));
        CBaseViewStyle& read = *target.GetViewAt(0);
        EXPECT_EQ(read.m_name, "Generated");
        EXPECT_TRUE(read.GetCallouts().empty());
        EXPECT_TRUE(read.GetOverrides().empty());
        // The source takes on the state a read view starts in only after it was written. Doing
        // this before the write would hide a file that carries zoom or trace along.
        view.m_zoomType = 0;
        view.m_zoomLevel = 100;
        if (auto* net = dynamic_cast<CNetworkViewStyle*>(&view))
            net->m_trace = 0;
        EXPECT_EQ(StyleText(read, nullptr, false), StyleText(view, nullptr, false));
    }
}

TEST_F(ViewFilesTest, BadViewFilesAreRefusedAndChangeNothing)
{
    struct Case {
        const char* title;
        const char* content;
    };
    // The last two rows are well-formed and hold view elements, but not as the root element: two
    // under a common parent, or one inside another element. The truncated row starts as a proper
    // view, so a good beginning must not be enough.
    const Case cases[] = {
        {"Empty", ""},
        {"Truncated", "<?xml version=\"1.0\"?>\n<wbs_view zoomlevel=\"50\"><grid id=\"task\">"},
        {"Not XML", "this is no view\n"},
        {"No view", "<?xml version=\"1.0\"?>\n<filter name=\"x\"/>\n"},
        {"Two views", "<views><wbs_view/><nd_view/></views>"},
        {"Nested", "<other><wbs_view/></other>"},
    };
    CViewManager manager(Services());
    Add(manager, 0, "Plan");
    manager.SetCurrentViewName("Plan");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        tvtest::WriteFile(Library() / (std::string(c.title) + ".tvv"), c.content);
        EXPECT_FALSE(manager.ReadViewFile(Library() / (std::string(c.title) + ".tvv"), true, 0, false, false));
        EXPECT_EQ(Names(manager), Strings{"Plan"});
        // "Plan" has to survive this, so the file must prove readable before the old view is
        // removed.
        EXPECT_FALSE(manager.ReplaceViewFromFile(c.title, "Plan"));
        EXPECT_EQ(Names(manager), Strings{"Plan"});
    }
    EXPECT_FALSE(manager.ReadViewFile(Library() / "Missing.tvv", true, 0, false, false));

    // Kind checks: a swim-lane view, or a view of the other project kind.
    WriteLibraryView(4, "Lanes");
    WriteLibraryView(2, "Activity sheet", 1);
    // The fourth argument turns the kind check on. The swim-lane view is refused although its
    // project kind fits, the activity sheet because it was written for project kind 1 and 0 is
    // asked for.
    EXPECT_FALSE(manager.ReadViewFile(Library() / "Lanes.tvv", true, 0, true, false));
    EXPECT_FALSE(manager.ReadViewFile(Library() / "Activity sheet.tvv", true, 0, true, false));
    EXPECT_EQ(Names(manager), Strings{"Plan"});
    EXPECT_EQ(manager.GetCurrentViewName(), "Plan");
    // The same file passes without the check, and the view, written with project kind 0, is filed
    // under the 1 given here.
    ASSERT_TRUE(manager.ReadViewFile(Library() / "Lanes.tvv", false, 1, false, false));
    EXPECT_EQ(manager.GetViewAt(1)->m_projectKind, 1) << "unchecked, the view takes the project kind";

    // Listing names every file, a broken one as kind 0; loading skips what it refuses.
    WriteLibraryView(5, "Board");
    Strings names;
    std::vector<int> kinds;
    CViewManager scratch(Services());
    scratch.ScanViewFolder(Library().string(), names, kinds);
    // Names come sorted and the kinds run parallel to them: "Board" and its 5 share index 1.
    EXPECT_EQ(names, (Strings{"Activity sheet", "Board", "Empty", "Lanes", "Nested", "No view", "Not XML",
                              "Truncated", "Two views"}));
    EXPECT_EQ(kinds, (std::vector<int>{2, 5, 0, 4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(scratch.GetViewCount(), 0);
    EXPECT_EQ(m_ui.waitDepth, 0);

    CViewManager loaded(Services());
    // One file of nine loads: six hold no usable view, "Lanes" is a swim-lane view, and "Activity
    // sheet" belongs to project kind 1.
    EXPECT_EQ(loaded.LoadFolder(Library().string(), 0, 0), 1);
    EXPECT_EQ(Names(loaded), Strings{"Board"});
    EXPECT_EQ(loaded.GetCurrentViewName(), "Board");
    CViewManager any(Services());
    // Project kind -1 lets either kind in, which adds "Activity sheet"; the swim-lane view is
    // still left out.
    EXPECT_EQ(any.LoadFolder(Library().string(), 0, -1), 2);
    EXPECT_EQ(any.LoadFolder(Library().string(), 1, -1), 0) << "the titles are views already";
    EXPECT_EQ(any.LoadFolder((Library() / "nowhere").string(), 0, -1), 0);
    EXPECT_EQ(Names(any), (Strings{"Activity sheet", "Board"}));
}

TEST_F(ViewFilesTest, ALargeFolderLoadsWhatItCanRead)
{
    // 10,000 files that hold no view, a folder under a view file's name, and three views.
    for (int i = 0; i < 10000; ++i)
        tvtest::WriteFile(Library() / ("Broken " + std::to_string(i) + ".tvv"), i % 2 ? "" : "<nd_view");
    // The entry matches by its ending but is no file, so it must be passed over without stopping
    // the load.
    fs::create_directories(Library() / "Folder.tvv");
    WriteLibraryView(0, "Plan");
    WriteLibraryView(1, "Network");
    WriteLibraryView(3, "Gantt");
    CViewManager manager(Services());
    // Three of 10,004 entries load. They come out in title order, not in the order they were
    // written above.
    EXPECT_EQ(manager.LoadFolder(Library().string(), 0, 0), 3);
    EXPECT_EQ(Names(manager), (Strings{"Gantt", "Network", "Plan"}));
    EXPECT_EQ(m_ui.waitDepth, 0);
}

TEST_F(ViewFilesTest, TitlesOutsideTheFolderAreRefusedAndNoFileIsReplaced)
{
    CViewManager manager(Services());
    Add(manager, 0, "Plan");
    // This is the file "../x" would reach, so a title used unchecked as a path would show as a
    // changed, moved or deleted "x.tvv".
    tvtest::WriteFile(m_dir.path() / "x.tvv", "outside");
    tvtest::WriteFile(Library() / "Old.tvv", "old");
    tvtest::WriteFile(Library() / "Taken.tvv", "taken");

    for (const char* title : {"../x", "a/b", "..\\x", "", "a:b"}) {
        SCOPED_TRACE(title);
        EXPECT_FALSE(manager.ExportView("Plan", title));
        EXPECT_FALSE(manager.RenameViewFile("Old", title));
        // A proper title without a file counts as renamed or deleted further down, so false for
        // these titles has to come from the title itself, not from the missing file.
        EXPECT_FALSE(manager.RenameViewFile(title, "New"));
        EXPECT_FALSE(manager.DeleteViewFile(title));
        EXPECT_FALSE(manager.ViewFileExists(title));
        EXPECT_FALSE(manager.ReplaceViewFromFile(title, "Plan"));
    }
    EXPECT_EQ(tvtest::ReadFile(m_dir.path() / "x.tvv"), "outside");
    EXPECT_EQ(tvtest::FolderEntries(Library()), (Strings{"Old.tvv", "Taken.tvv"}));

    EXPECT_FALSE(manager.RenameViewFile("Old", "Taken"));
    EXPECT_EQ(tvtest::ReadFile(Library() / "Taken.tvv"), "taken");
    EXPECT_EQ(tvtest::ReadFile(Library() / "Old.tvv"), "old");
    EXPECT_TRUE(manager.RenameViewFile("Old", "New"));
    EXPECT_TRUE(manager.ViewFileExists("New"));
    EXPECT_FALSE(manager.ViewFileExists("Old"));
    EXPECT_TRUE(manager.RenameViewFile("Never saved", "Other")) << "a view without a file counts as renamed";
    EXPECT_TRUE(manager.DeleteViewFile("New"));
    EXPECT_TRUE(manager.DeleteViewFile("New")) << "a file already gone counts as deleted";
    EXPECT_FALSE(manager.ExportView("No such view", "Plan"));
    // Renaming "Never saved" created no file, so only the untouched "Taken.tvv" is left.
    EXPECT_EQ(tvtest::FolderEntries(Library()), Strings{"Taken.tvv"});
}

TEST_F(ViewFilesTest, ReplacingFromTheLibraryKeepsTheNameUniqueAndMarksTheView)
{
    CViewManager manager(Services());
    Add(manager, 0, "Plan");
    Add(manager, 2, "Sheet");
    Add(manager, 0, "Boxes", 1);
    manager.SetCurrentViewName("Plan");
    WriteLibraryView(3, "Bars");
    // The old view is removed and the new one appended: "Plan", "Sheet", "Boxes" becomes "Sheet",
    // "Boxes", "Plan". Hence the replaced view is fetched from index 2 afterwards.
    ASSERT_TRUE(manager.ReplaceViewFromFile("Bars", "Plan"));
    EXPECT_EQ(Names(manager), (Strings{"Sheet", "Boxes", "Plan"}));
    CBaseViewStyle& replaced = *manager.GetViewAt(2);
    EXPECT_EQ(CViewManager::GetViewKind(replaced), 3);
    EXPECT_EQ(replaced.m_changed, 1);
    EXPECT_EQ(manager.GetCurrentViewName(), "Plan");
    // The current name is the same string as before, but the view behind it went from kind 0 to 3,
    // so the remembered kind has to follow.
    EXPECT_EQ(manager.m_currentViewKind, 3);

    // The first view of the name goes (any project kind); a view of the new view's project
    // kind that keeps the name makes the new name unique.
    Add(manager, 0, "Twin", 1);
    Add(manager, 2, "Twin", 0);
    // The "Twin" of project kind 1 comes first in the list and goes. The one of kind 0 moves up to
    // index 3 and keeps the name, so the view from the file becomes "Twin 1".
    ASSERT_TRUE(manager.ReplaceViewFromFile("Bars", "Twin"));
    EXPECT_EQ(Names(manager), (Strings{"Sheet", "Boxes", "Plan", "Twin", "Twin 1"}));
    EXPECT_EQ(manager.GetViewAt(3)->m_projectKind, 0);
    // With no view to replace, the file's view is simply added under the requested name.
    ASSERT_TRUE(manager.ReplaceViewFromFile("Bars", "Missing"));
    EXPECT_EQ(Names(manager).back(), "Missing");
}

TEST_F(ViewFilesTest, TheClosingQuestionSavesChangedViewsByTheSetting)
{
    // SaveViews 0 saves all changed views, 1 leaves them and 2 asks. The answers are used up in
    // the order of the questions.
    struct Case {
        const char* label;
        int saveViews;
        std::vector<int> answers;
        Strings saved;
        int questions;
        bool flagsCleared;
    };
    // Questions go by name without regard to case: a, b, C, d. In the first row No answers a and
    // Yes to All answers b, so b, C and d are saved after two questions. With no answer given, the
    // dialog ends like No to All. Declined views lose their changed flag too.
    const Case cases[] = {
        {"Yes to All at the second", 2, {tvplatform::CONFIRM_NO, tvplatform::CONFIRM_YES_TO_ALL}, {"b", "C", "d"}, 2,
         true},
        {"No to All at the first", 2, {tvplatform::CONFIRM_NO_TO_ALL}, {}, 1, true},
        {"closing the question", 2, {}, {}, 1, true},
        {"Yes and No in turn", 2,
         {tvplatform::CONFIRM_YES, tvplatform::CONFIRM_NO, tvplatform::CONFIRM_YES, tvplatform::CONFIRM_NO},
         {"a", "C"}, 4, true},
        {"save all", 0, {}, {"a", "b", "C", "d"}, 0, true},
        {"leave them", 1, {}, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Files saved by the row before would otherwise count as saved by this one.
        fs::remove_all(Library());
        fs::create_directories(Library());
        SetOption("SaveViews", c.saveViews);
        m_ui.confirms.clear();
        m_ui.confirmAnswers.assign(c.answers.begin(), c.answers.end());
        CViewManager manager(Services());
        for (const char* name : {"d", "C", "a", "unchanged", "b"})
            Add(manager, 0, name).m_changed = std::string(name) != "unchanged";
        // Changed, but of project kind 1 while the call below passes 0: it must be neither asked
        // about nor saved.
        Add(manager, 0, "other kind", 1).m_changed = 1;
        EXPECT_TRUE(manager.PromptSaveChangedViews(0));
        ASSERT_EQ(static_cast<int>(m_ui.confirms.size()), c.questions);
        if (c.questions > 0) {
            EXPECT_EQ(m_ui.confirms[0].text, "The following View has changed: a\n\nDo you want to save this View?");
        }
        Strings files;
        for (const std::string& name : c.saved)
            files.push_back(name + ".tvv");
        // The sort goes by bytes and puts "C.tvv" before "a.tvv", unlike the order of the
        // questions.
        std::sort(files.begin(), files.end());
        EXPECT_EQ(tvtest::FolderEntries(Library()), files);
        // This covers the view of the other project kind as well: its flag is cleared with the
        // rest although no question named it.
        for (int i = 0; i < manager.GetViewCount(); ++i)
            EXPECT_EQ(manager.GetViewAt(i)->m_changed == 0, c.flagsCleared || manager.GetViewAt(i)->m_name == "unchanged");
    }
    // Without a library folder nothing is asked and the flags stay.
    SetOption("SaveViews", 2);
    SetOption("TemplateFolder", "");
    CViewManager manager(Services());
    Add(manager, 0, "a").m_changed = 1;
    m_ui.confirms.clear();
    EXPECT_TRUE(manager.PromptSaveChangedViews(0));
    EXPECT_TRUE(m_ui.confirms.empty());
    EXPECT_EQ(manager.GetViewAt(0)->m_changed, 1);
}

TEST_F(ViewFilesTest, FailedWritesReportAndLeaveTheFileAlone)
{
    CViewManager manager(Services());
    CBaseViewStyle& view = Add(manager, 0, "Plan");
    // The parent folder does not exist, and writing a view does not create it; one message box
    // reports that.
    EXPECT_FALSE(CViewManager::WriteViewFile(m_ui, Library() / "missing" / "Plan.tvv", view));
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_EQ(m_ui.boxes[0].text, "Incorrect filename.");

    const fs::path disk = m_dir.path() / "disk";
    fs::create_directories(disk);
    // The disk holds 64 KB. The first write fits; then the description grows to 200 KB and the
    // second cannot. The old text must still be whole, so the new text must not go straight over
    // the existing file.
    const auto run = tvtest::RunOnPrivateFileSystem(disk, 64 * 1024, [&] {
        ASSERT_TRUE(CViewManager::WriteViewFile(m_ui, disk / "Big.tvv", view));
        const std::string old = tvtest::ReadFile(disk / "Big.tvv");
        view.m_description.assign(200 * 1024, 'x');
        m_ui.boxes.clear();
        EXPECT_FALSE(CViewManager::WriteViewFile(m_ui, disk / "Big.tvv", view));
        ASSERT_EQ(m_ui.boxes.size(), 1u);
        EXPECT_EQ(m_ui.boxes[0].text, "Failed to save document.");
        EXPECT_EQ(tvtest::ReadFile(disk / "Big.tvv"), old);
        ASSERT_TRUE(tvtest::MakeReadOnly(disk));
        m_ui.boxes.clear();
        EXPECT_FALSE(CViewManager::WriteViewFile(m_ui, disk / "Big.tvv", view));
        EXPECT_EQ(m_ui.boxes.size(), 1u);
        EXPECT_EQ(tvtest::ReadFile(disk / "Big.tvv"), old);
    });
    // Where the private file system cannot be set up, the body has not run and run.passed would
    // say nothing, so the test is skipped with the reason.
    if (!run.ran)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed);
}

} // namespace
