// The Bar Styles dialog's two pages without windows: the groups of categories, the mixed values
// of several selected categories or extra bars and what a change writes, the remembered page and
// the bar policy it takes back, New, Delete and Rename of extra bars.
#include "document/DocumentFixture.h"

#include "support/TestSupport.h"
#include "tasksheet/GanttBarFormatDialog.h"
#include "tasksheet/GanttBarRenameDlg.h"
#include "values/FieldIds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Values = SGanttBarStyleValues;

std::unique_ptr<CGanttFlexBarStyle> ExtraBar(const std::string& name, int startField, int row = 0)
{
    auto bar = std::make_unique<CGanttFlexBarStyle>();
    bar->m_name = name;
    bar->m_startField = startField;
    bar->m_endField = FID_FINISH;
    bar->m_row = row;
    return bar;
}

class GanttBarStylesDlgTest : public DocumentTest
{
protected:
    GanttBarStylesDlgTest() { CGanttBarFormatDialog::s_rememberedPage = 0; }
    ~GanttBarStylesDlgTest() override { CGanttBarFormatDialog::s_rememberedPage = 0; }

    // A sheet over the state.
    std::unique_ptr<CGanttBarFormatDialog> Sheet(const SGanttBarStyles& state)
    {
        auto sheet = std::make_unique<CGanttBarFormatDialog>();
        sheet->Fill(state, Records());
        return sheet;
    }
    // The flags of a list of the size with the items selected.
    static std::vector<bool> Selected(std::size_t size, std::vector<int> items)
    {
        std::vector<bool> flags(size, false);
        for (int item : items)
            flags[static_cast<std::size_t>(item)] = true;
        return flags;
    }
};

TEST_F(GanttBarStylesDlgTest, EachGroupListsItsCategories)
{
    struct SCase
    {
        const char* radio;
        int group;
        std::size_t count;
        const char* first;
        const char* last;
    };
    const SCase cases[] = {
        {"C&ritical Path", 0, 7, "Critical Task", "External Task"},
        {"&Flags", 1, 22, "No Flag Task", "Flag20"},
        {"&Progress", 2, 8, "Not Started Task", "Completed Summary"},
        {"&Level", 3, 41, "Level 0 (Project Summary)", "Level 20 Task"},
    };
    SGanttBarStyles state;
    auto sheet = Sheet(state);
    sheet->m_barPage.Open();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.radio);
        sheet->m_barPage.OnGroupChanged(c.group);
        const auto& items = sheet->m_barPage.Items();
        ASSERT_EQ(items.size(), c.count);
        EXPECT_EQ(items.front(), c.first);
        EXPECT_EQ(items.back(), c.last);
        EXPECT_EQ(sheet->m_barPage.Selection(), Selected(c.count, {0})) << "the first selected";
    }
}

// Two categories of different colours: the middle picker shows the mixed colour; Size "Half"
// writes the size and what the two share, and each keeps its own colour. With nothing selected
// a change writes into no category.
TEST_F(GanttBarStylesDlgTest, AChangeWritesOnlyTheValuesTheSelectionShares)
{
    SGanttBarStyles state;
    state.barStyles[0].m_color = 0x0000FF;
    state.barStyles[1].m_color = 0x00FF00;
    state.barStyles[1].m_endMarker.m_shape = 3;
    auto sheet = Sheet(state);
    CGanttBarStylePage& page = sheet->m_barPage;
    page.Open();
    page.SetSelection(Selected(7, {0, 1}));
    EXPECT_EQ(page.Values().color, Values::kMixedColor);
    EXPECT_EQ(page.Values().endShape, Values::kMixedChoice);
    EXPECT_EQ(page.Values().style, 3) << "a value both share";

    Values read = page.Values();
    read.width = 2;
    read.style = 0;
    page.Change(read);
    for (int category : {0, 1}) {
        SCOPED_TRACE(category);
        EXPECT_EQ(sheet->m_barStyles[static_cast<std::size_t>(category)].m_width, 2);
        EXPECT_EQ(sheet->m_barStyles[static_cast<std::size_t>(category)].m_style, 0);
        EXPECT_EQ(sheet->m_barStyles[static_cast<std::size_t>(category)].m_color,
                  state.barStyles[static_cast<std::size_t>(category)].m_color);
        EXPECT_EQ(sheet->m_barStyles[static_cast<std::size_t>(category)].m_endMarker.m_shape,
                  state.barStyles[static_cast<std::size_t>(category)].m_endMarker.m_shape);
    }
    EXPECT_EQ(sheet->m_barStyles[2].m_width, state.barStyles[2].m_width) << "an unselected category";

    page.SetSelection(Selected(7, {}));
    read.width = 5;
    page.Change(read);
    for (const CGanttBarStyle& bar : sheet->m_barStyles)
        EXPECT_NE(bar.m_width, 5);
}

TEST_F(GanttBarStylesDlgTest, RemoveFromLegendIsThreeStateUntilClicked)
{
    struct SCase
    {
        const char* name;
        int clicked;
        int expected0;
        int expected1;
        bool threeStateAfter;
    };
    const SCase cases[] = {
        {"mixed, clicked to checked: all set", 1, 1, 1, false},
        {"mixed, clicked to unchecked: all cleared", 0, 0, 0, false},
        {"mixed, clicked to indeterminate: none changed", 2, 1, 0, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        SGanttBarStyles state;
        state.barStyles[8].m_removeFromLegend = 1;
        state.barStyles[8].m_color = 0x123456;
        auto sheet = Sheet(state);
        CGanttBarStylePage& page = sheet->m_barPage;
        page.Open();
        page.OnGroupChanged(1);
        page.SetSelection(Selected(22, {1, 2}));
        EXPECT_EQ(page.Values().removeFromLegend, Values::kMixedCheck);
        EXPECT_TRUE(page.IsRemoveThreeState());
        page.OnRemoveFromLegendClicked(c.clicked);
        EXPECT_EQ(sheet->m_barStyles[8].m_removeFromLegend, c.expected0);
        EXPECT_EQ(sheet->m_barStyles[9].m_removeFromLegend, c.expected1);
        EXPECT_EQ(page.IsRemoveThreeState(), c.threeStateAfter);
        EXPECT_EQ(sheet->m_barStyles[8].m_color, 0x123456u) << "nothing else is written";
    }
}

// The page last open is remembered for the run; a dialog closed without the bar style page
// shown keeps the policy, one whose group was switched takes the group, even with no bar
// style touched.
TEST_F(GanttBarStylesDlgTest, ThePolicyFollowsTheGroupOnlyWhenTheBarStylePageWasShown)
{
    SGanttBarStyles state;
    state.barPolicy = 2;
    {
        auto sheet = Sheet(state);
        EXPECT_EQ(sheet->StartPage(), 0);
        sheet->m_flexPage.Open();
        sheet->Close(CGanttBarFormatDialog::kExtraBarsPage);
    }
    {
        auto sheet = Sheet(state);
        EXPECT_EQ(sheet->StartPage(), CGanttBarFormatDialog::kExtraBarsPage);
        sheet->m_flexPage.Open();
        sheet->Close(CGanttBarFormatDialog::kExtraBarsPage);
        SGanttBarStyles stored;
        sheet->StoreTo(stored);
        EXPECT_EQ(stored.barPolicy, 2);
        EXPECT_FALSE(sheet->m_barPage.IsOpen());
    }
    {
        auto sheet = Sheet(state);
        sheet->m_barPage.Open();
        EXPECT_EQ(sheet->m_barPage.Group(), 2);
        sheet->m_barPage.OnGroupChanged(3);
        sheet->Close(CGanttBarFormatDialog::kBarStylePage);
        SGanttBarStyles stored;
        sheet->StoreTo(stored);
        EXPECT_EQ(stored.barPolicy, 3);
        for (std::size_t i = 0; i < stored.barStyles.size(); ++i)
            EXPECT_TRUE(stored.barStyles[i].IsEqual(state.barStyles[i])) << i;
    }
    CGanttBarFormatDialog::s_rememberedPage = 5;
    EXPECT_EQ(CGanttBarFormatDialog().StartPage(), 0) << "no such page: the first";
}

// A policy outside 0-3 (read from a file) checks no group and lists nothing; it stays until a
// group is chosen.
TEST_F(GanttBarStylesDlgTest, APolicyOfNoGroupStaysUntilOneIsChosen)
{
    SGanttBarStyles state;
    state.barPolicy = 9;
    tvtest::LogCapture log;
    auto sheet = Sheet(state);
    sheet->m_barPage.Open();
    EXPECT_EQ(sheet->m_barPage.Group(), -1);
    EXPECT_TRUE(sheet->m_barPage.Items().empty());
    sheet->m_barPage.Change(sheet->m_barPage.Values());
    sheet->Close(CGanttBarFormatDialog::kBarStylePage);
    EXPECT_EQ(sheet->m_barPolicy, 9);
    EXPECT_EQ(log.Count(), 0) << "bad input is no internal error";

    auto chosen = Sheet(state);
    chosen->m_barPage.Open();
    chosen->m_barPage.OnGroupChanged(1);
    chosen->Close(CGanttBarFormatDialog::kBarStylePage);
    EXPECT_EQ(chosen->m_barPolicy, 1);
}

class GanttExtraBarsPageTest : public GanttBarStylesDlgTest
{
protected:
    CGanttFlexBarStylePage& Page() { return m_sheet->m_flexPage; }
    // Opens the page over the extra bars.
    void OpenOver(FlexBarList bars)
    {
        SGanttBarStyles state;
        state.flexBars = std::move(bars);
        m_sheet = Sheet(state);
        Page().Open();
    }
    const CGanttFlexBarStyle& Bar(std::size_t index) { return *m_sheet->m_flexBars[index]; }
    // The page's enabling: Rename, then the controls of the selected bars.
    std::pair<bool, bool> Enabled() { return {Page().IsRenameEnabled(), Page().AreBarControlsEnabled()}; }

    std::unique_ptr<CGanttBarFormatDialog> m_sheet;
};

TEST_F(GanttExtraBarsPageTest, NewOnAnEmptyListMakesExtraBar0ShownAndSelected)
{
    OpenOver({});
    EXPECT_EQ(Enabled(), std::make_pair(false, false)) << "only the list and New";
    Page().New();
    ASSERT_EQ(m_sheet->m_flexBars.size(), 1u);
    EXPECT_EQ(Bar(0).m_name, "Extra Bar 0");
    EXPECT_EQ(Page().Selection(), (std::vector<bool>{true}));
    const auto& shown = Page().Shown();
    EXPECT_EQ(Page().FieldTitles()[static_cast<std::size_t>(Page().FieldChoice(shown.startField))], "Start1");
    EXPECT_EQ(Page().FieldTitles()[static_cast<std::size_t>(Page().FieldChoice(shown.endField))], "Finish1");
    EXPECT_EQ(CGanttFlexBarStylePage::RowNames()[static_cast<std::size_t>(shown.rowIndex)], "With Task Bar");
    EXPECT_EQ(CGanttFlexBarStylePage::ApplyToNames()[static_cast<std::size_t>(shown.applyTo)], "Tasks");
    EXPECT_EQ(Enabled(), std::make_pair(true, true)) << "every control";
}

// Before, the controls still showed the bar that the list's refill selected, and the next change
// copied all its values into the new bar.
TEST_F(GanttExtraBarsPageTest, NewBesideOtherBarsShowsTheNewBar)
{
    FlexBarList bars;
    bars.push_back(ExtraBar("Baseline", FID_START, 1));
    bars.back()->m_bar.m_color = 0x00FF00;
    bars.back()->m_applyTo = 2;
    OpenOver(std::move(bars));
    Page().New();
    EXPECT_EQ(Page().Selection(), (std::vector<bool>{false, true}));
    EXPECT_EQ(Page().Values().startField, FID_START1);
    EXPECT_EQ(Page().Values().rowIndex, 1);
    EXPECT_EQ(Page().Values().applyTo, 0);
    EXPECT_EQ(Page().Values().bar.color, 0u);
    EXPECT_EQ(Page().RenameTarget(), 1) << "Rename names the new bar";

    CGanttFlexBarStylePage::SValues read = Page().Shown();
    read.rowIndex = 2;
    Page().Change(read);
    EXPECT_EQ(Bar(1).m_row, 1);
    EXPECT_EQ(Bar(1).m_startField, FID_START1);
    EXPECT_EQ(Bar(1).m_applyTo, 0);
    EXPECT_EQ(Bar(1).m_bar.m_color, 0u);
    EXPECT_EQ(Bar(0).m_row, 1);
    EXPECT_EQ(Bar(0).m_bar.m_color, 0x00FF00u);
}

// Names are not kept unique: with bars 0 and 1, deleting the first and pressing New gives a
// second "Extra Bar 1". Deleting every bar leaves only the list and New.
TEST_F(GanttExtraBarsPageTest, DeleteAndNewNumberByTheCount)
{
    OpenOver({});
    Page().New();
    Page().New();
    Page().SetSelection({true, false}, 0);
    Page().Delete();
    EXPECT_EQ(Page().Names(), (std::vector<std::string>{"Extra Bar 1"}));
    EXPECT_EQ(Page().Selection(), (std::vector<bool>{true}));
    Page().New();
    EXPECT_EQ(Page().Names(), (std::vector<std::string>{"Extra Bar 1", "Extra Bar 1"}));
    Page().SetSelection({true, true}, 1);
    EXPECT_EQ(Enabled(), std::make_pair(false, true)) << "Rename takes one bar";
    Page().Delete();
    EXPECT_TRUE(m_sheet->m_flexBars.empty());
    EXPECT_EQ(Enabled(), std::make_pair(false, false));
}

// Two bars with different "From:" fields show no choice there; "On Row" then moves both and
// leaves their start fields.
TEST_F(GanttExtraBarsPageTest, AChangeOfTwoBarsKeepsWhatTheyDisagreeOn)
{
    FlexBarList bars;
    bars.push_back(ExtraBar("A", FID_START));
    bars.push_back(ExtraBar("B", FID_START1));
    OpenOver(std::move(bars));
    Page().SetSelection({true, true}, 1);
    EXPECT_EQ(Page().Shown().startField, -1);
    EXPECT_EQ(Page().FieldTitles()[static_cast<std::size_t>(Page().FieldChoice(Page().Shown().endField))], "Finish");
    CGanttFlexBarStylePage::SValues read = Page().Shown();
    read.rowIndex = 0;
    Page().Change(read);
    EXPECT_EQ(Bar(0).m_row, -1);
    EXPECT_EQ(Bar(1).m_row, -1);
    EXPECT_EQ(Bar(0).m_startField, FID_START);
    EXPECT_EQ(Bar(1).m_startField, FID_START1);
}

// Values that no control offers (read from a file): a row outside -1..1, a field that is no date
// field, a bar kind outside 0-2 show no choice and stay, through the opening's write-back and a
// change of something else, until the user picks one.
TEST_F(GanttExtraBarsPageTest, ValuesNoControlOffersStayUntilPicked)
{
    FlexBarList bars;
    bars.push_back(ExtraBar("Hostile", FID_NAME, 5));
    bars.back()->m_endField = FID_BLANK;
    bars.back()->m_applyTo = 7;
    OpenOver(std::move(bars));
    const CGanttFlexBarStylePage::SValues shown = Page().Shown();
    EXPECT_EQ(shown.rowIndex, -1);
    EXPECT_EQ(shown.startField, -1);
    EXPECT_EQ(shown.endField, -1);
    EXPECT_EQ(shown.applyTo, -1);
    CGanttFlexBarStylePage::SValues read = shown;
    read.bar.color = 0x0000FF;
    Page().Change(read);
    EXPECT_EQ(Bar(0).m_row, 5);
    EXPECT_EQ(Bar(0).m_startField, FID_NAME);
    EXPECT_EQ(Bar(0).m_endField, FID_BLANK);
    EXPECT_EQ(Bar(0).m_applyTo, 7);
    EXPECT_EQ(Bar(0).m_bar.m_color, 0x0000FFu);
    read.rowIndex = 2;
    Page().Change(read);
    EXPECT_EQ(Bar(0).m_row, 1);
}

TEST_F(GanttExtraBarsPageTest, RenameTakesTheTypedNameWithTabsAsBlanks)
{
    FlexBarList bars;
    bars.push_back(ExtraBar("A", FID_START));
    bars.push_back(ExtraBar("B", FID_START));
    OpenOver(std::move(bars));
    Page().SetSelection({false, true}, 1);
    ASSERT_EQ(Page().RenameTarget(), 1);
    struct SCase
    {
        const char* name;
        bool ok;
        const char* typed;
        const char* expected;
    };
    const SCase cases[] = {
        {"a tab becomes a blank", true, "Late\tFinish", "Late Finish"},
        {"an empty name is taken", true, "", ""},
        {"Cancel keeps the name", false, "Ignored", ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGanttBarRenameDlg rename;
        rename.m_name = Bar(1).m_name;
        if (c.ok)
            rename.Store(c.typed);
        Page().Rename(rename.m_name);
        EXPECT_EQ(Bar(1).m_name, c.expected);
        EXPECT_EQ(Bar(0).m_name, "A");
        EXPECT_EQ(Page().Selection(), (std::vector<bool>{false, true})) << "the list filled again";
    }
}

} // namespace
