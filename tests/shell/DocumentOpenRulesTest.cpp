// What a name to open is, the pieces of the live link's names, and which files may be opened
// at all (a FIFO or a device would block or read forever).
#include "shell/DocumentOpenRules.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

// The last extension decides and its case does not matter: /a/PLAN.TVS is a project file, while
// /a/plan.tvs.bak is Other. A bare "tvs" has no dot and so no extension. The ::MSProject:: marker
// wins whatever text follows it.
TEST(DocumentOpenRules, ClassifiesNamesByMarkerAndExtension)
{
    struct Case {
        const char* name;
        OpenNameKind kind;
    };
    const Case cases[] = {
        {"/a/plan.tvs", OpenNameKind::ProjectFile}, {"/a/PLAN.TVS", OpenNameKind::ProjectFile},
        {"PLAN.TVV", OpenNameKind::ViewFile},       {"/a/b.tvp", OpenNameKind::PageLayout},
        {"::MSProject::", OpenNameKind::MsProject}, {"::MSProject::14.0,3", OpenNameKind::MsProject},
        {"/a/plan.mpp", OpenNameKind::Other},       {"tvs", OpenNameKind::Other},
        {"/a/plan.tvs.bak", OpenNameKind::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClassifyOpenName(c.name), c.kind);
    }
}

TEST(DocumentOpenRules, ReadsVersionAndViewKindOfLiveLinkNames)
{
    // The version is the text between the marker and the comma. Without a comma the kind is -1.
    // With a comma the kind is the number after it, but an empty, 6 or 33 gives 0, so
    // "::MSProject::12.0,33" yields "12.0" and 0.
    struct Case {
        const char* name;
        std::string version;
        int kind;
    };
    const Case cases[] = {
        {"::MSProject::", "", -1},          {"::MSProject::14.0", "14.0", -1}, {"::MSProject::14.0,3", "14.0", 3},
        {"::MSProject::,4", "", 4},         {"::MSProject::,6", "", 0},        {"::MSProject::12.0,33", "12.0", 0},
        {"::MSProject::16.0,", "16.0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string version;
        // No case expects 99, so a parser that left the kind unset would fail here.
        int kind = 99;
        ASSERT_TRUE(ParseMsProjectName(c.name, version, kind));
        EXPECT_EQ(version, c.version);
        EXPECT_EQ(kind, c.kind);
    }
    std::string version;
    int kind = 0;
    // The marker counts only at the very start of the name.
    EXPECT_FALSE(ParseMsProjectName("/a/::MSProject::", version, kind));
}

TEST(DocumentOpenRules, OnlyRegularFilesCountAsExisting)
{
    tvtest::TempDir dir;
    const auto file = dir / "plan.tvs";
    // The unnamed stream closes at the end of the statement, so the byte is on disk before
    // anything checks the file.
    std::ofstream(file) << "x";
    const auto fifo = dir / "fifo.tvs";
    // Opening a FIFO for reading blocks until a writer appears, so a check that opened the file
    // would hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink(file, dir / "link.tvs");
    std::filesystem::create_symlink("/dev/zero", dir / "zero.tvs");
    struct Case {
        std::string path;
        bool regular;
    };
    // Links are judged by their target: link.tvs leads to a regular file and passes, zero.tvs
    // leads to a device and fails.
    const Case cases[] = {{file.string(), true},        {(dir / "link.tvs").string(), true},
                          {fifo.string(), false},       {(dir / "zero.tvs").string(), false},
                          {dir.path().string(), false}, {(dir / "missing.tvs").string(), false},
                          {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsExistingRegularFile(c.path), c.regular);
    }
}

TEST(DocumentOpenRules, FindsTheChartFileLinkedToADataSource)
{
    tvtest::TempDir dir;
    auto write = [&](const std::string& name, const std::string& source) {
        std::ofstream(dir / name) << "<?xml version=\"1.0\"?>\n<project><proj><summary Name=\"x\"/><DataSource path=\""
                                  << source << "\" type=\"mpp\"/></proj></project>\n";
    };
    // A decoy with the right extension but another data source; the match below is b.TVS, so the
    // folder scan must also ignore case.
    write("a.tvs", "/data/other.mpp");
    write("b.TVS", "/data/plan.mpp");
    ::mkfifo((dir / "c.tvs").c_str(), 0600); // never read
    std::vector<std::string> found;
    // The FIFO c.tvs lies in the scanned folder too, so the scan must rule it out before opening
    // it.
    EXPECT_TRUE(FindLinkedChartFile(dir.path().string() + "/", "/data/plan.mpp", found));
    EXPECT_EQ(found, std::vector<std::string>{(dir / "b.TVS").string()});
    EXPECT_TRUE(ProjectFileHasDataSource((dir / "b.TVS").string()));
    std::vector<std::string> none;
    // A separate list, so that the emptiness check is not disturbed by the earlier match.
    EXPECT_FALSE(FindLinkedChartFile(dir.path().string() + "/", "/data/missing.mpp", none));
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(ProjectFileHasDataSource((dir / "c.tvs").string()));
    EXPECT_TRUE(IsMsProjectPlanFile("/a/b.MPP"));
    // Accepted without an .mpp extension, so the extension is not the only test.
    EXPECT_TRUE(IsMsProjectPlanFile("<srv>\\plan"));
    EXPECT_FALSE(IsMsProjectPlanFile("/a/b.tvs"));
}
