// The Text Styles, Swim Lane Columns and Swim Lane Column Format dialogs without windows: their
// states driven as the windows drive them, the commands that run them over a document's styles
// and record the step, and the lane header menu of a swim-lane sheet.
#include "document/StyleActionFixture.h"

#include "platform/CommandIds.h"
#include "support/TestSupport.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "tasksheet/SheetTextFormatDialog.h"
#include "tasksheet/SwimlaneHeaderFormatDlg.h"
#include "tasksheet/SwimlaneSingleFormatDlg.h"
#include "tasksheet/TaskSheetDialogs.h"
#include "tasksheet/TextStyleCommands.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr int kCriticalTask = 0;
constexpr int kCriticalSummary = 2;

// The sheet's window as a script: each dialog runs its hook (the user's doings, then true for
// OK), cancelled without one; menus answer from a queue (0 when it is empty).
class ScriptedSheetDialogs : public ITaskSheetDialogs
{
public:
    bool RunTextStylesDialog(CSheetTextFormatDialog& dialog) override
    {
        ++runs;
        return textStyles && textStyles(dialog);
    }
    bool RunSwimlaneHeadersDialog(CSwimlaneHeaderFormatDlg& dialog) override
    {
        ++runs;
        return headers && headers(dialog);
    }
    bool RunSwimlaneHeaderDialog(CSwimlaneSingleFormatDlg& dialog) override
    {
        ++runs;
        return header && header(dialog);
    }
    int TrackPopupMenu(const std::vector<STaskSheetMenuItem>& items) override
    {
        menus.push_back(items);
        if (menuAnswers.empty())
            return 0;
        const int answer = menuAnswers.front();
        menuAnswers.pop_front();
        return answer;
    }

    std::function<bool(CSheetTextFormatDialog&)> textStyles;
    std::function<bool(CSwimlaneHeaderFormatDlg&)> headers;
    std::function<bool(CSwimlaneSingleFormatDlg&)> header;
    std::deque<int> menuAnswers;
    std::vector<std::vector<STaskSheetMenuItem>> menus;
    int runs = 0;
};

// A Text Styles dialog as the Text Styles command fills it from the document's sheet style,
// both pages set up.
class TextStylesDialogTest : public StyleActionTest
{
protected:
    void Fill(CSheetTextFormatDialog& dialog)
    {
        for (int category = 0; category < kStyleCategoryCount; ++category)
            dialog.m_titles.push_back(Records().GetStyleCategoryTitle(category));
        dialog.m_cellStyles = Sheet().m_cellStyles;
        dialog.m_fontPage.SetPolicy(Sheet().m_fonttextpolicy);
        dialog.m_fillPage.SetPolicy(Sheet().m_fontfillpolicy);
        dialog.m_fontPage.OnInitDialog();
        dialog.m_fillPage.OnInitDialog();
    }
    // Selects the list items of the page whose titles are given.
    static void SelectTitles(CSheetTextStylePage& page, const std::vector<std::string>& titles)
    {
        std::vector<int> items;
        const std::vector<std::string> listed = page.ListTitles();
        for (const std::string& title : titles)
            for (std::size_t i = 0; i < listed.size(); ++i)
                if (listed[i] == title)
                    items.push_back(static_cast<int>(i));
        ASSERT_EQ(items.size(), titles.size());
        page.OnSelectionChanged(items);
    }
    // Whether two sets of the 78 cell styles look alike, category by category.
    static bool SameLooks(const std::array<CSheetCellStyle, kStyleCategoryCount>& a,
                          const std::array<CSheetCellStyle, kStyleCategoryCount>& b)
    {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!a[i].HasSameLook(b[i]))
                return false;
        return true;
    }

    ScriptedSheetDialogs m_dialogs;
};

} // namespace

// Two categories of the Text page with different text colours show the picker mixed; red goes
// into both and changes nothing else of them or of the other categories.
TEST_F(TextStylesDialogTest, AColourChosenForMixedCategoriesSetsOnlyThatColour)
{
    Sheet().m_cellStyles[kCriticalTask].m_fontColor = kBlue;
    CSheetTextFormatDialog dialog;
    Fill(dialog);
    CSheetTextFontPage& text = dialog.m_fontPage;
    SelectTitles(text, {"Critical Task", "Critical Summary"});
    EXPECT_EQ(text.Values().textColor, kColorMixed);
    EXPECT_EQ(text.Values().faceName, "Arial") << "the shared face shows";

    text.OnColorChosen(kRed);
    for (int category = 0; category < kStyleCategoryCount; ++category) {
        SCOPED_TRACE(category);
        CSheetCellStyle expected = Sheet().m_cellStyles[static_cast<std::size_t>(category)];
        if (category == kCriticalTask || category == kCriticalSummary)
            expected.m_fontColor = kRed;
        EXPECT_TRUE(dialog.m_cellStyles[static_cast<std::size_t>(category)].HasSameLook(expected));
    }
}

// One category bold and one not: Bold shows the mixed state; one click makes both bold and the
// box two-state. Italic, never clicked, stays three-state.
TEST_F(TextStylesDialogTest, ClickingAMixedEmphasisBoxSetsItInEveryCategory)
{
    Sheet().m_cellStyles[kCriticalTask].m_font.m_flags = FSF_BOLD | FSF_TOP_BOTTOM;
    CSheetTextFormatDialog dialog;
    Fill(dialog);
    CSheetTextFontPage& text = dialog.m_fontPage;
    SelectTitles(text, {"Critical Task", "Critical Summary"});
    EXPECT_EQ(text.Values().emphasis[SCellFormatValues::kBold], SCellFormatValues::kMixedCheck);
    EXPECT_TRUE(text.IsThreeState(SCellFormatValues::kBold));

    text.OnEmphasisClicked(SCellFormatValues::kBold);
    EXPECT_EQ(text.Values().emphasis[SCellFormatValues::kBold], SCellFormatValues::kChecked);
    EXPECT_FALSE(text.IsThreeState(SCellFormatValues::kBold));
    EXPECT_TRUE(text.IsThreeState(SCellFormatValues::kItalic));
    EXPECT_EQ(dialog.m_cellStyles[kCriticalTask].m_font.m_flags, FSF_BOLD | FSF_TOP_BOTTOM)
        << "the orientation stays";
    EXPECT_EQ(dialog.m_cellStyles[kCriticalSummary].m_font.m_flags, FSF_BOLD);
}

// The choices of the Text and Fill pages, each on "Critical Task" alone: what it stores.
TEST_F(TextStylesDialogTest, EachChoiceStoresItsValue)
{
    struct SCase {
        const char* name;
        std::function<void(CSheetTextFormatDialog&)> choose;
        std::function<void(CSheetCellStyle&)> expect;
    };
    const SCase cases[] = {
        {"size 11", [](auto& d) { d.m_fontPage.OnSizeChosen("11"); }, [](auto& c) { c.m_font.m_size = -11; }},
        {"face", [](auto& d) { d.m_fontPage.OnFontChosen("Courier New"); },
         [](auto& c) { c.m_font.m_faceName = "Courier New"; }},
        {"typed size goes with the next choice",
         [](auto& d) {
             d.m_fontPage.OnSizeTyped("13");
             d.m_fontPage.OnEmphasisClicked(SCellFormatValues::kItalic);
         },
         [](auto& c) {
             c.m_font.m_size = -13;
             c.m_font.m_flags = FSF_ITALIC;
         }},
        {"a size that is no whole number keeps the size", [](auto& d) { d.m_fontPage.OnSizeChosen("x"); },
         [](auto&) {}},
        {"underline", [](auto& d) { d.m_fontPage.OnEmphasisClicked(SCellFormatValues::kUnderline); },
         [](auto& c) { c.m_font.m_flags = FSF_UNDERLINE; }},
        {"fill colour", [](auto& d) { d.m_fillPage.OnColorChosen(kBlue); }, [](auto& c) { c.m_fillColor = kBlue; }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSheetTextFormatDialog dialog;
        Fill(dialog);
        c.choose(dialog);
        CSheetCellStyle expected = Sheet().m_cellStyles[kCriticalTask];
        c.expect(expected);
        EXPECT_TRUE(dialog.m_cellStyles[kCriticalTask].HasSameLook(expected));
        EXPECT_EQ(dialog.m_cellStyles[kCriticalTask].m_font.m_size, expected.m_font.m_size);
        EXPECT_TRUE(dialog.m_cellStyles[kCriticalSummary].HasSameLook(Sheet().m_cellStyles[kCriticalSummary]));
    }
}

// The policies' lists: the Level policy lists the 41 outline-level categories; Select All
// selects every item; a policy from a hostile file (7) checks no radio button, lists nothing and
// writes the assertion line, and choices then write nothing.
TEST_F(TextStylesDialogTest, PoliciesListTheirCategories)
{
    CSheetTextFormatDialog dialog;
    Fill(dialog);
    CSheetTextFontPage& text = dialog.m_fontPage;
    EXPECT_EQ(text.ListTitles().size(), 7u);
    text.SelectPolicy(3);
    const std::vector<std::string> titles = text.ListTitles();
    ASSERT_EQ(titles.size(), 41u);
    EXPECT_EQ(titles.front(), "Level 0 (Project Summary)");
    EXPECT_EQ(titles.back(), "Level 20 Task");
    EXPECT_EQ(text.Selection().Items(), (std::vector<int>{0}));
    text.OnSelectAll();
    EXPECT_EQ(text.Selection().Items().size(), 41u);

    tvtest::LogCapture log;
    CSheetTextFormatDialog hostile;
    Sheet().m_fonttextpolicy = 7;
    Fill(hostile);
    EXPECT_EQ(log.Count(), 1);
    EXPECT_TRUE(hostile.m_fontPage.ListTitles().empty());
    for (int policy = 0; policy < CSheetTextFormatDialog::kPolicyCount; ++policy)
        EXPECT_FALSE(hostile.m_fontPage.IsPolicyChecked(policy)) << policy;
    hostile.m_fontPage.OnColorChosen(kRed);
    EXPECT_TRUE(SameLooks(hostile.m_cellStyles, Sheet().m_cellStyles)) << "nothing selected, nothing written";
}

// The page the last dialog closed on is where the next one opens.
TEST_F(TextStylesDialogTest, TheNextDialogOpensOnThePageTheLastClosedOn)
{
    {
        CSheetTextFormatDialog dialog;
        dialog.OnDestroy(CSheetTextFormatDialog::kFillPage);
    }
    EXPECT_EQ(CSheetTextFormatDialog().GetStartPage(), CSheetTextFormatDialog::kFillPage);
    {
        CSheetTextFormatDialog dialog;
        dialog.OnDestroy(5);
    }
    EXPECT_EQ(CSheetTextFormatDialog().GetStartPage(), CSheetTextFormatDialog::kTextPage) << "no such page";
    CSheetTextFormatDialog().OnDestroy(CSheetTextFormatDialog::kTextPage);
}

// OK with only the Text page's policy changed: the style takes it, one "Format Text Styles"
// step that Undo takes back; Cancel records nothing. A policy from a hostile file that the
// user leaves alone stays as it was.
TEST_F(TextStylesDialogTest, TheCommandRecordsOneStepOnOk)
{
    MakeCurrent(2);
    CTaskSheetViewStyle& style = Sheet();
    const auto cells = style.m_cellStyles;
    const int before = Actions().GetCount();
    EXPECT_FALSE(EditTextStyles(style, Doc(), m_dialogs)) << "no window: cancelled";
    m_dialogs.textStyles = [](CSheetTextFormatDialog& dialog) {
        dialog.m_fontPage.OnInitDialog();
        dialog.m_fillPage.OnInitDialog();
        dialog.m_fontPage.SelectPolicy(1);
        dialog.OnDestroy(CSheetTextFormatDialog::kTextPage);
        return true;
    };
    ASSERT_TRUE(EditTextStyles(style, Doc(), m_dialogs));
    EXPECT_EQ(Actions().GetCount(), before + 1);
    EXPECT_EQ(UndoText(), "Undo Format Text Styles");
    EXPECT_EQ(style.m_fonttextpolicy, 1);
    EXPECT_EQ(style.m_fontfillpolicy, 0);
    EXPECT_TRUE(SameLooks(style.m_cellStyles, cells));
    Undo();
    EXPECT_EQ(style.m_fonttextpolicy, 0);

    m_dialogs.textStyles = [](CSheetTextFormatDialog& dialog) {
        dialog.m_fontPage.OnInitDialog();
        dialog.m_fontPage.OnColorChosen(kRed);
        dialog.OnDestroy(CSheetTextFormatDialog::kTextPage);
        return false;
    };
    const int afterUndo = Actions().GetCount();
    EXPECT_FALSE(EditTextStyles(style, Doc(), m_dialogs));
    EXPECT_EQ(Actions().GetCount(), afterUndo) << "Cancel adds no step";
    EXPECT_TRUE(SameLooks(style.m_cellStyles, cells));

    tvtest::LogCapture log;
    style.m_fontfillpolicy = 9;
    m_dialogs.textStyles = [](CSheetTextFormatDialog& dialog) {
        dialog.m_fontPage.OnInitDialog();
        dialog.m_fillPage.OnInitDialog();
        dialog.OnDestroy(CSheetTextFormatDialog::kTextPage);
        return true;
    };
    ASSERT_TRUE(EditTextStyles(style, Doc(), m_dialogs));
    EXPECT_EQ(style.m_fontfillpolicy, 9) << "a value no choice fits is kept";
}

// On a swim-lane chart the Text Styles command opens the lane header dialog.
TEST_F(TextStylesDialogTest, OnASwimLaneChartTextStylesFormatsTheLaneHeaders)
{
    MakeCurrent(4);
    bool headers = false;
    m_dialogs.headers = [&headers](CSwimlaneHeaderFormatDlg&) {
        headers = true;
        return false;
    };
    EXPECT_FALSE(EditTextStyles(Sheet(4), Doc(), m_dialogs));
    EXPECT_TRUE(headers);
    EXPECT_EQ(m_dialogs.runs, 1);
}

namespace {

// The Swim Lane Columns dialog loaded from the swim-lane style's lane headers.
class SwimlaneDialogsTest : public TextStylesDialogTest
{
protected:
    CTaskSheetViewStyle& Lanes() { return Sheet(4); }
    CSheetCellStyle& Lane(int level)
    {
        return Lanes().m_cellStyles[static_cast<std::size_t>(CTaskSheetViewStyle::SwimlaneHeaderCategory(level))];
    }
    void Load(CSwimlaneHeaderFormatDlg& dialog)
    {
        std::vector<CSheetCellStyle> lanes;
        for (int level = 0; level < CSwimlaneHeaderFormatDlg::kLaneCount; ++level)
            lanes.push_back(Lane(level));
        dialog.Load(lanes, false);
        dialog.OnInitDialog();
    }
};

} // namespace

// "Column 1" and "Column 2" with different fills show the fill mixed; a text colour changes
// only the text colour of both; Bold from the mixed state makes both bold.
TEST_F(SwimlaneDialogsTest, AChoiceForMixedLanesChangesOnlyItsValue)
{
    Lane(1).m_fillColor = kBlue;
    CSwimlaneHeaderFormatDlg dialog;
    Load(dialog);
    EXPECT_EQ(CSwimlaneHeaderFormatDlg::LaneNames()[1], "Column 1");
    EXPECT_EQ(dialog.Selection().Items(), (std::vector<int>{0}));
    dialog.OnSelectionChanged({1, 2});
    EXPECT_EQ(dialog.Values().fillColor, kColorMixed);
    dialog.OnTextColorChosen(kRed);
    for (const int level : {1, 2}) {
        SCOPED_TRACE(level);
        CSheetCellStyle expected = Lane(level);
        expected.m_fontColor = kRed;
        EXPECT_TRUE(dialog.Lanes()[static_cast<std::size_t>(level)].HasSameLook(expected));
    }
    Lane(2).m_font.m_flags = FSF_BOLD;
    Load(dialog);
    dialog.OnSelectionChanged({1, 2});
    EXPECT_EQ(dialog.Values().emphasis[SCellFormatValues::kBold], SCellFormatValues::kMixedCheck);
    dialog.OnEmphasisClicked(SCellFormatValues::kBold);
    EXPECT_TRUE(dialog.Lanes()[1].m_font.IsBold());
    EXPECT_TRUE(dialog.Lanes()[2].m_font.IsBold());
    EXPECT_FALSE(dialog.IsThreeState(SCellFormatValues::kBold));
}

// Rotation and size over every lane: "90°" sets 0x10 and clears 0x20 everywhere; a lane at
// 270° alone shows 270°; with sizes that differ the size box is empty and another choice keeps
// each lane's size.
TEST_F(SwimlaneDialogsTest, RotationAndSizeOverAllLanes)
{
    Lane(3).m_font.m_flags = FSF_BOTTOM_TOP;
    Lane(4).m_font.m_size = -14;
    CSwimlaneHeaderFormatDlg dialog;
    Load(dialog);
    dialog.OnSelectionChanged({3});
    EXPECT_EQ(dialog.Values().rotation, SCellFormatValues::kRotate270);
    EXPECT_EQ(CSwimlaneHeaderFormatDlg::RotationNames()[static_cast<std::size_t>(dialog.Values().rotation)], "270°");

    dialog.OnSelectAll();
    EXPECT_EQ(dialog.Selection().Items().size(), 21u);
    EXPECT_EQ(dialog.Values().rotation, SCellFormatValues::kMixedRotation);
    EXPECT_EQ(dialog.Values().sizeText, "");
    dialog.OnFillColorChosen(kBlue);
    EXPECT_EQ(dialog.Lanes()[4].m_font.m_size, -14);
    EXPECT_EQ(dialog.Lanes()[5].m_font.m_size, Lane(5).m_font.m_size);
    EXPECT_EQ(dialog.Lanes()[3].m_font.m_flags, FSF_BOTTOM_TOP) << "a mixed rotation keeps each lane's";
    dialog.OnRotationChosen(SCellFormatValues::kRotate90);
    for (const CSheetCellStyle& lane : dialog.Lanes()) {
        EXPECT_TRUE(lane.m_font.m_flags & FSF_TOP_BOTTOM);
        EXPECT_FALSE(lane.m_font.m_flags & FSF_BOTTOM_TOP);
        EXPECT_EQ(lane.m_fillColor, kBlue);
    }
}

// The lane values read and written: the rotation from the orientation bits, mixed values left
// alone, strikeout kept.
TEST(LaneFormatTest, ReadAndApplyKeepWhatIsMixed)
{
    struct SCase {
        const char* name;
        std::uint8_t flags;
        int rotation;
    };
    const SCase reads[] = {{"none", 0, 0}, {"top to bottom", FSF_TOP_BOTTOM, 1}, {"bottom to top", FSF_BOTTOM_TOP, 2},
                           {"both bits", FSF_TOP_BOTTOM | FSF_BOTTOM_TOP, 1}};
    for (const SCase& c : reads) {
        SCOPED_TRACE(c.name);
        CSheetCellStyle cell;
        cell.m_font.m_flags = static_cast<std::uint8_t>(c.flags | FSF_STRIKEOUT);
        EXPECT_EQ(ReadLaneFormat(cell).rotation, c.rotation);
        ApplyLaneFormat(SCellFormatValues::Mixed(), cell);
        const int orientation = (c.flags & FSF_TOP_BOTTOM) ? static_cast<int>(FSF_TOP_BOTTOM) : c.flags;
        EXPECT_EQ(cell.m_font.m_flags, orientation | FSF_STRIKEOUT) << "only one orientation bit stays";
        CSheetCellStyle expected;
        expected.m_font.m_flags = cell.m_font.m_flags;
        EXPECT_TRUE(cell.HasSameLook(expected)) << "nothing else written";
    }
}

// The commands over the swim-lane style: the headers dialog's OK is one "Format Swimlane
// Headers" step with the switch; the single dialog's OK one "Format Swimlane Header" step for
// level 2 (category 40, not 39); Cancel, a level outside 0-20 and a chart without lanes record
// nothing.
TEST_F(SwimlaneDialogsTest, TheCommandsRecordOneStepOnOk)
{
    MakeCurrent(4);
    const CSheetCellStyle lane2 = Lane(2);
    const CSheetCellStyle task2 = Lanes().m_cellStyles[39];
    m_dialogs.headers = [](CSwimlaneHeaderFormatDlg& dialog) {
        dialog.OnInitDialog();
        dialog.OnSelectionChanged({2});
        dialog.OnFontChosen("Courier New");
        dialog.m_horizontalText = true;
        return true;
    };
    ASSERT_TRUE(EditSwimlaneHeaders(Lanes(), Doc(), m_dialogs));
    EXPECT_EQ(UndoText(), "Undo Format Swimlane Headers");
    EXPECT_EQ(Lane(2).m_font.m_faceName, "Courier New");
    EXPECT_EQ(Lanes().m_horiztext, 1);
    Undo();
    EXPECT_TRUE(Lane(2).HasSameLook(lane2));
    EXPECT_EQ(Lanes().m_horiztext, 0);

    m_dialogs.header = [](CSwimlaneSingleFormatDlg& dialog) {
        EXPECT_EQ(dialog.m_values.rotation, SCellFormatValues::kRotate0);
        dialog.m_values.rotation = SCellFormatValues::kRotate270;
        dialog.m_values.fillColor = kRed;
        return true;
    };
    ASSERT_TRUE(EditSwimlaneHeader(Lanes(), 2, Doc(), m_dialogs));
    EXPECT_EQ(UndoText(), "Undo Format Swimlane Header");
    EXPECT_EQ(Lane(2).m_fillColor, kRed);
    EXPECT_EQ(Lane(2).m_font.GetOrientation(), FO_BOTTOM_TOP);
    EXPECT_TRUE(Lanes().m_cellStyles[39].HasSameLook(task2));

    const int count = Actions().GetCount();
    const int runs = m_dialogs.runs;
    EXPECT_FALSE(EditSwimlaneHeader(Lanes(), 21, Doc(), m_dialogs));
    EXPECT_FALSE(EditSwimlaneHeader(Sheet(3), 2, Doc(), m_dialogs)) << "a Gantt chart has no lanes";
    EXPECT_EQ(m_dialogs.runs, runs) << "no dialog opened";
    m_dialogs.header = [](CSwimlaneSingleFormatDlg& dialog) {
        dialog.m_values.fillColor = kBlue;
        return false;
    };
    EXPECT_FALSE(EditSwimlaneHeader(Lanes(), 2, Doc(), m_dialogs));
    EXPECT_EQ(Actions().GetCount(), count) << "Cancel adds no step";
    EXPECT_EQ(Lane(2).m_fillColor, kRed);
}

namespace {

// A swim-lane sheet view over the real grid (headless) with the scripted dialogs.
class LaneHeaderMenuTest : public SwimlaneDialogsTest
{
protected:
    void SetUp() override
    {
        MakeOutline({1, 2, 2, 1, 2});
        MakeCurrent(4);
        m_sheet = std::make_unique<CProjectTaskSheetView>(Doc());
        ASSERT_TRUE(m_sheet->CreateGrid(600, 400));
        m_sheet->SetDialogs(&m_dialogs);
        m_sheet->OnInitialUpdate();
    }
    void TearDown() override
    {
        m_sheet.reset();
        tvplatform::DispatchPostedMessages();
    }
    std::unique_ptr<CProjectTaskSheetView> m_sheet;
};

} // namespace

// The menu offers Format..., a greyed Configure... and Show Project Summary checked as the row
// shows; 32864 hides the row (no step, the document changed), Format... opens the level's
// dialog, and no choice or Configure... changes nothing.
TEST_F(LaneHeaderMenuTest, TheMenuOffersFormatConfigureAndTheProjectSummary)
{
    CProjectTaskSheetView& view = *m_sheet;
    const bool shown = Lanes().GetShowProjectSummary();
    const int count = Actions().GetCount();
    m_dialogs.menuAnswers = {ID_VIEW_ROOT, 0, ID_SWIMLANE_CONFIGURE, ID_SWIMLANE_FORMAT};
    Doc().SetModifiedFlag(false);
    Lanes().m_changed = 0;
    view.TrackSwimlaneHeaderMenu(1);
    ASSERT_EQ(m_dialogs.menus.size(), 1u);
    const std::vector<STaskSheetMenuItem>& items = m_dialogs.menus.front();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "Format...");
    EXPECT_TRUE(items[0].enabled);
    EXPECT_EQ(items[1].text, "Configure...");
    EXPECT_FALSE(items[1].enabled);
    EXPECT_EQ(items[2].id, ID_VIEW_ROOT);
    EXPECT_EQ(items[2].checked, shown);
    EXPECT_EQ(Lanes().GetShowProjectSummary(), !shown);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Lanes().m_changed, 1);

    view.TrackSwimlaneHeaderMenu(1);
    view.TrackSwimlaneHeaderMenu(1);
    EXPECT_EQ(m_dialogs.runs, 0);
    EXPECT_EQ(Actions().GetCount(), count);

    int level = -1;
    const CSheetCellStyle lane1 = Lane(1);
    m_dialogs.header = [&](CSwimlaneSingleFormatDlg& dialog) {
        level = dialog.Cell().HasSameLook(lane1) ? 1 : 0;
        return false;
    };
    view.TrackSwimlaneHeaderMenu(1);
    EXPECT_EQ(level, 1) << "the dialog shows the level's header";
    EXPECT_EQ(Actions().GetCount(), count);
}

// Text Styles and Swim Lane Columns are one command of the sheet: on a swim-lane sheet both
// open the lane header dialog.
TEST_F(LaneHeaderMenuTest, BothTextCommandsOpenTheLaneHeaderDialog)
{
    int opened = 0;
    m_dialogs.headers = [&opened](CSwimlaneHeaderFormatDlg&) {
        ++opened;
        return false;
    };
    for (const int id : {ID_FORMAT_TEXTSTYLES, ID_FORMAT_SWIMLANES}) {
        bool enabled = false, checked = false;
        EXPECT_TRUE(m_sheet->QueryCommand(id, enabled, checked));
        EXPECT_TRUE(enabled);
        EXPECT_TRUE(m_sheet->OnCommand(id));
    }
    EXPECT_EQ(opened, 2);
}
