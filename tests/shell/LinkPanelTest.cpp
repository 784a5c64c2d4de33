/*
 * Checks the link panel's state and the version lookups behind its text, with no window involved.
 * The panel tests write small project files into a temporary folder, pass their paths to the panel
 * as selections, and read back the data source title, the version name and the enabled flag. One
 * panel object takes several selections in a row, so the order of steps within a test matters:
 * what an earlier file left behind is part of what is checked. The version tests call free
 * functions and need no fixture.
 */
#include "shell/LinkPanelState.h"

#include "platform/UiServices.h"
#include "support/TestSupport.h"
#include "values/MsProjectVersion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct LinkPanelTest : ::testing::Test {
    tvtest::TempDir dir;
    CLinkPanelState panel;

    // Writes a project file around the given element text and returns its path. An empty
    // dataSource still gives a readable project, only without a link, which the panel treats
    // differently from a file it can't read.
    std::string Project(const std::string& name, const std::string& dataSource)
    {
        const auto path = dir / name;
        tvtest::WriteFile(path, "<project version=\"5\"><proj>" + dataSource + "</proj></project>");
        return path.string();
    }
};

} // namespace

TEST(MsProjectVersion, IndexAndNameOfTheVersionTexts)
{
    struct Case {
        const char* version;
        int index;
        const char* name;
    };
    // Texts must match exactly: "11.0b" gives 6 but "11.0B" gives 0, and the trailing blank in
    // "16.0 " is enough to miss. Index 0 means unknown and has an empty name. Indexes 6 and 7
    // share one name, so a name can't be turned back into an index.
    const Case kCases[] = {
        {"4.0", 1, "Microsoft Project 4"},        {"4.1", 2, "Microsoft Project 4.1 (Project 95)"},
        {"11.0b", 6, "Microsoft Project 2003"},   {"11.0", 7, "Microsoft Project 2003"},
        {"14.0", 9, "Microsoft Project 2010"},    {"16.0", 11, "Microsoft Project 2016"},
        {"", 0, ""},                              {"11.0B", 0, ""},
        {"14", 0, ""},                            {"16.0 ", 0, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(MsProjectVersionIndex(c.version), c.index);
        EXPECT_STREQ(MsProjectVersionName(c.index), c.name);
    }
    // Indexes outside the table must give an empty text, not a null pointer, which EXPECT_STREQ
    // would report as different.
    EXPECT_STREQ(MsProjectVersionName(12), "");
    EXPECT_STREQ(MsProjectVersionName(-1), "");
}

TEST(MsProjectVersion, TheBestInstalledVersionForAWantedOne)
{
    struct Case {
        const char* name;
        const char* version;
        std::vector<int> installed;
        bool noOlder;
        int chosen;
        const char* text;
    };
    // With 3, 10 and 11 installed, "10.0" gets 11, the newest, and not the nearest. "11.0" is
    // index 7; with only 3 installed it falls back to 3, but noOlder returns 7 itself although it
    // isn't installed. An unknown text has index 0, and an installed version still replaces it.
    const Case kCases[] = {
        {"nothing installed: the wanted one", "14.0", {}, false, 9, "14.0"},
        {"the wanted one installed", "12.0", {8, 11}, false, 8, "12.0"},
        {"the newest before older ones", "10.0", {3, 10, 11}, false, 11, "16.0"},
        {"an older fallback", "11.0", {3}, false, 3, "8.0"},
        {"no older fallback", "11.0", {3}, true, 7, "11.0"},
        {"an unknown text is kept", "13.0", {}, false, 0, "13.0"},
        {"an unknown text with an old version installed", "13.0", {2}, false, 2, "4.1"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto installed = [&](int index) {
            return std::find(c.installed.begin(), c.installed.end(), index) != c.installed.end();
        };
        EXPECT_EQ(ChooseInstalledMsProjectVersion(MsProjectVersionIndex(c.version), c.noOlder, installed), c.chosen);
        // The text function takes no noOlder argument and may always fall back, so its result is
        // compared only in the rows that allow that.
        if (!c.noOlder)
            EXPECT_EQ(BestInstalledMsProjectVersionText(c.version, installed), c.text);
    }
    EXPECT_EQ(BestInstalledMsProjectVersionText("16.0"), "16.0") << "none is installed here";
}

TEST_F(LinkPanelTest, ALinkedFileShowsItsDataSourceAndVersion)
{
    panel.OnLinkCheckToggled(true);
    const std::string file = Project("Plan.tvs", "<DataSource path=\"/plans/Big.mpp\" type=\"14.0\"/>");
    panel.OnSelectedFileChanged(file);
    EXPECT_EQ(panel.LinkedTo(), "Big");
    EXPECT_EQ(panel.Using(), "Microsoft Project 2010");
    EXPECT_TRUE(panel.IsLinkEnabled());
    EXPECT_FALSE(panel.GetLinkToAnother());
    EXPECT_EQ(panel.GetDataSource(), "/plans/Big.mpp");

    tvplatform::ScriptedUiServices ui;
    panel.OnDetailsButton(ui);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "Torvanel file 'Plan' is linked to datasource 'Big'.\n\nFull datasource path:\n/plans/Big.mpp");
    EXPECT_EQ(ui.boxes[0].style & tvplatform::MB_ICON_MASK, tvplatform::MB_ICONINFORMATION);
}

TEST_F(LinkPanelTest, UnknownVersionsShowNoNameAndBackslashPathsTheirTitle)
{
    // Without a type attribute the version name stays empty, yet the link is enabled: that depends
    // on the data source, not on a known version.
    panel.OnSelectedFileChanged(Project("a.tvs", "<DataSource path=\"C:\\Plans\\Old.mpx\"/>"));
    EXPECT_EQ(panel.LinkedTo(), "Old");
    EXPECT_EQ(panel.Using(), "");
    EXPECT_TRUE(panel.IsLinkEnabled());
}

TEST_F(LinkPanelTest, AnUnlinkedFileEmptiesTheBoxesAndAnUnreadableOneKeepsTheDataSource)
{
    panel.OnSelectedFileChanged(Project("a.tvs", "<DataSource path=\"/plans/Big.mpp\" type=\"12.0\"/>"));
    ASSERT_TRUE(panel.IsLinkEnabled());

    // The unreadable file empties both boxes but leaves the path of the file selected before it.
    // The path is cleared further down, by a readable project that has no link.
    tvtest::WriteFile(dir / "broken.tvs", "not a project");
    panel.OnSelectedFileChanged((dir / "broken.tvs").string());
    EXPECT_EQ(panel.LinkedTo(), "");
    EXPECT_EQ(panel.Using(), "");
    EXPECT_FALSE(panel.IsLinkEnabled());
    EXPECT_EQ(panel.GetDataSource(), "/plans/Big.mpp");

    panel.OnSelectedFileChanged("");
    EXPECT_FALSE(panel.IsLinkEnabled());

    panel.OnSelectedFileChanged(Project("b.tvs", ""));
    EXPECT_FALSE(panel.IsLinkEnabled());
    EXPECT_EQ(panel.LinkedTo(), "");
    EXPECT_EQ(panel.GetDataSource(), "");
    // With no data source left, the details button must open no box at all.
    tvplatform::ScriptedUiServices ui;
    panel.OnDetailsButton(ui);
    EXPECT_TRUE(ui.boxes.empty());
}
