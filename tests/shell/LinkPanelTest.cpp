#include "shell/LinkPanelState.h"

#include "platform/core/UiServices.h"
#include "records/values/MsProjectVersion.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct LinkPanelTest : ::testing::Test {
    tvtest::TempDir dir;
    CLinkPanelState panel;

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
    EXPECT_STREQ(MsProjectVersionName(12), "");
    EXPECT_STREQ(MsProjectVersionName(-1), "");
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

    tvplatform::ScopedScriptedUi ui;
    panel.OnDetailsButton();
    ASSERT_EQ(ui->boxes.size(), 1u);
    EXPECT_EQ(ui->boxes[0].text,
              "Torvanel file 'Plan' is linked to datasource 'Big'.\n\nFull datasource path:\n/plans/Big.mpp");
    EXPECT_EQ(ui->boxes[0].style & tvplatform::MB_ICON_MASK, tvplatform::MB_ICONINFORMATION);
}

TEST_F(LinkPanelTest, UnknownVersionsShowNoNameAndBackslashPathsTheirTitle)
{
    panel.OnSelectedFileChanged(Project("a.tvs", "<DataSource path=\"C:\\Plans\\Old.mpx\"/>"));
    EXPECT_EQ(panel.LinkedTo(), "Old");
    EXPECT_EQ(panel.Using(), "");
    EXPECT_TRUE(panel.IsLinkEnabled());
}

TEST_F(LinkPanelTest, AnUnlinkedFileEmptiesTheBoxesAndAnUnreadableOneKeepsTheDataSource)
{
    panel.OnSelectedFileChanged(Project("a.tvs", "<DataSource path=\"/plans/Big.mpp\" type=\"12.0\"/>"));
    ASSERT_TRUE(panel.IsLinkEnabled());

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
    tvplatform::ScopedScriptedUi ui;
    panel.OnDetailsButton();
    EXPECT_TRUE(ui->boxes.empty());
}
