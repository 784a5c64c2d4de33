/*
 * Checks how a WBS view style is written to XML, read back, copied and adapted, and how it keeps
 * the arrangement of child tasks. Most tests need only a style object, with small helpers that
 * read a wbs_view element into it or return its XML as text. An arrangement stands for a pair of
 * list modes, one for summary children and one for task children, and many cases check the
 * conversion between the two forms. Only the last test uses a project, because list modes from
 * older files can be moved to parent tasks only when the outline is known.
 */
#include "ViewsFixture.h"

#include "styles/Annotation.h"
#include "styles/StylesTestSupport.h"
#include "support/TestSupport.h"
#include "xml/XMLOutput.h"

#include <gtest/gtest.h>

namespace {

// Reads a "wbs_view" element into the style as the view manager hands it over.
bool Read(CWBSViewStyle& style, const std::string& xml) { return stylestest::ReadInto(style, xml); }

// Returns the style's XML as one string. Indentation is off so that the tests can compare exact
// text, including the very end. A null name leaves out the id attribute, and allValues chooses
// between writing everything and writing differences only.
std::string Written(CWBSViewStyle& style, const char* name, bool withContents, bool allValues)
{
    std::string text;
    CXMLOutputStream stream(text);
    stream.SetIndent(false);
    style.WriteXml(stream, name, withContents, allValues);
    return text;
}

// Cuts after the first '>'. If there is none, npos + 1 wraps to 0 and the result is an empty
// string, which fails a comparison instead of throwing.
std::string StartTag(const std::string& xml) { return xml.substr(0, xml.find('>') + 1); }

using WBSViewStyleTest = ViewsTest;

TEST(WBSViewStyle, DefaultStyleWritesOnlyItsNameArrangementAndPolicies)
{
    CWBSViewStyle style;
    const std::string xml = Written(style, "Plan", true, false);
    // The arrangement and the three policies are written even at their default values. For the
    // arrangement this matters: a file without it has its arrangement worked out from the list
    // modes of the item styles.
    EXPECT_EQ(StartTag(xml), "<wbs_view id=\"Plan\" defaultarrange=\"orgchart\" borderpolicy=\"criticalpath\" "
                             "borderfillpolicy=\"criticalpath\" bordershadowpolicy=\"criticalpath\">");
    EXPECT_EQ(xml.find("<connector"), std::string::npos) << "a default connector writes nothing";
    EXPECT_EQ(xml.find("<border"), std::string::npos);
    EXPECT_NE(xml.find("<grid"), std::string::npos);
    EXPECT_NE(xml.find("<groupspec"), std::string::npos);
    EXPECT_EQ(StartTag(Written(style, nullptr, false, false)).find("id="), std::string::npos);
    // The closing tag has 11 characters, so this also shows that no line break follows it.
    EXPECT_EQ(xml.substr(xml.size() - 11), "</wbs_view>");
}

TEST(WBSViewStyle, WritingTheDefaultArrangementIntoTheItemStylesLeavesThemAsTheyAre)
{
    CWBSViewStyle style;
    std::vector<TaskKey> removed;
    style.SetDefaultArrangement(2, removed); // "listall"
    // This mode contradicts the arrangement on purpose. The file must carry stemleft for both
    // items, as listall demands, while the object keeps 3 and 0 after writing.
    style.m_itemStyles[0].m_listmode = 3;
    const std::string xml = Written(style, "Plan", false, false);
    EXPECT_NE(xml.find("defaultarrange=\"listall\""), std::string::npos);
    EXPECT_NE(xml.find("<item id=\"summary\" listmode=\"stemleft\""), std::string::npos);
    EXPECT_NE(xml.find("<item id=\"task\" listmode=\"stemleft\""), std::string::npos);
    EXPECT_EQ(style.m_itemStyles[0].m_listmode, 3);
    EXPECT_EQ(style.m_itemStyles[1].m_listmode, 0);
}

TEST(WBSViewStyle, FilesWithoutADefaultArrangementTakeItFromTheListModes)
{
    struct SCase
    {
        const char* summary;
        const char* task;
        int expected;
    };
    // Only four pairs other than none/none name an arrangement. Pairs that match none of them,
    // such as stemright/stemleft, fall back to 0.
    const SCase cases[] = {
        {"none", "stemleft", 1},        {"stemleft", "stemleft", 2}, {"stemcenter", "stemcenter", 4},
        {"stemleft", "stemcenter", 0},  {"none", "stemcenter", 3},   {"none", "none", 0},
        {"stemright", "stemleft", 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.summary) + "/" + c.task);
        CWBSViewStyle style;
        ASSERT_TRUE(Read(style, std::string("<wbs_view id=\"v\"><item id=\"summary\" listmode=\"") + c.summary +
                                    "\"/><item id=\"task\" listmode=\"" + c.task + "\"/></wbs_view>"));
        EXPECT_EQ(style.GetDefaultArrangement(), c.expected);
    }
}

TEST(WBSViewStyle, ChildListModesByArrangement)
{
    struct SCase
    {
        int arrangement;
        int summary;
        int task;
    };
    // Each row is an arrangement with its mode for summary children and its mode for task
    // children, in the numbers 0 for none, 1 for stemleft and 3 for stemcenter. Every pair is
    // unique, so the way back from the modes gives the same arrangement again.
    const SCase cases[] = {{1, 0, 1}, {2, 1, 1}, {3, 0, 3}, {4, 3, 3}, {0, 0, 0}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.arrangement);
        CWBSViewStyle style;
        style.SetItemArrangement(40, c.arrangement);
        EXPECT_EQ(style.GetChildListMode(true, 40), c.summary);
        EXPECT_EQ(style.GetChildListMode(false, 40), c.task);
        EXPECT_EQ(CWBSViewStyle::ArrangementFromListModes(c.summary, c.task), c.arrangement);
    }
}

TEST(WBSViewStyle, ArrangementEntries)
{
    CWBSViewStyle style;
    style.SetItemArrangement(5, 2);
    style.SetItemArrangement(6, 1);
    style.SetItemArrangement(7, 2);
    style.SetItemArrangement(8, 3);
    EXPECT_EQ(style.GetItemArrangement(7), 2);
    EXPECT_EQ(style.GetItemArrangement(99), 0) << "the default";
    // Task 6 returns to the default 0, so its entry disappears and only 5, 7 and 8 remain. Entries
    // exist just for tasks that differ from the default.
    style.SetItemArrangement(6, 0);
    EXPECT_EQ(style.GetArrangements().GetCount(), 3) << "an arrangement equal to the default removes the entry";
    // The value put in beforehand must be gone afterwards, which shows that the call replaces the
    // list.
    std::vector<TaskKey> removed{1234};
    style.SetDefaultArrangement(2, removed);
    // Tasks 5 and 7 had arrangement 2, which is now the default, so their entries are dropped and
    // their keys reported. Task 8 has 3 and stays.
    EXPECT_EQ(removed, (std::vector<TaskKey>{7, 5})) << "last entry first";
    EXPECT_EQ(style.GetItemArrangement(8), 3);
    EXPECT_EQ(style.GetItemArrangement(5), 2) << "now the default";
    const auto entries = style.GetArrangements().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, 8u);
    // 0 was the default at the start but no longer is, so it now needs an entry of its own.
    style.SetItemArrangement(9, 0);
    style.SetItemArrangement(8, 4);
    EXPECT_EQ(style.GetArrangements().Entries(),
              (std::vector<std::pair<TaskKey, int>>{{8, 4}, {9, 0}})) << "replaced in place, new ones appended";
}

TEST(WBSViewStyle, MergedOverridesFormAContainerAndKeepSubprojectIds)
{
    CWBSViewStyle style;
    const std::string entries = "<wbs_diff><treediff id=\"7\"><item palign=\"left\"/></treediff>"
                                "<treediff id=\"4194304\"><item palign=\"right\"/></treediff></wbs_diff>";
    // The last argument is added to the ids of the merged entries, which turns 7 into 12. The id
    // 4194304, which is 0x400000, belongs to a subproject and must pass through without the
    // offset.
    ASSERT_TRUE(style.MergeOverrides(entries.data(), entries.size(), 5));
    const std::string& blob = style.GetOverrides();
    EXPECT_EQ(blob.rfind("<wbs_diff>", 0), 0u);
    // The text ends with a line break after the closing tag, 12 characters together.
    EXPECT_EQ(blob.substr(blob.size() - 12), "</wbs_diff>\n");
    EXPECT_NE(blob.find("id=\"12\""), std::string::npos);
    EXPECT_NE(blob.find("id=\"4194304\""), std::string::npos);
    std::vector<TaskKey> ids;
    ASSERT_TRUE(style.CollectOverrideTaskIds(ids));
    EXPECT_EQ(ids, (std::vector<TaskKey>{12, 0x400000}));
}

TEST(WBSViewStyle, OutlineSymbolsOffOverridesAPositionReadBefore)
{
    CWBSViewStyle style;
    // The position is read first and gives 7, then the switch with value 0 clears it. With value 1
    // the position read before is kept, as the second style shows.
    ASSERT_TRUE(Read(style, "<wbs_view outlinesymbolpos=\"topleft\" outlinesymbols=\"0\"/>"));
    EXPECT_EQ(style.m_outlineSymbolPos, 0);
    // An element without an id still gives the style a name.
    EXPECT_EQ(style.m_name, "Unknown");
    CWBSViewStyle kept;
    ASSERT_TRUE(Read(kept, "<wbs_view outlinesymbolpos=\"topleft\" outlinesymbols=\"1\"/>"));
    EXPECT_EQ(kept.m_outlineSymbolPos, 7);
}

TEST(WBSViewStyle, BadValuesLeaveTheMembersAsTheyWere)
{
    CWBSViewStyle style;
    // The members start with values of their own, so that a bad attribute which resets one to its
    // default would be noticed as well as one that stores nonsense.
    style.m_zoomLevel = 80;
    style.m_orient = 2;
    style.m_editField = 29;
    style.m_borderPolicy = 3;
    style.m_bkcolor = 0x112233;
    style.m_borderStyles[5].m_width = 30;
    const std::string xml =
        "<wbs_view id=\"v\" defaultarrange=\"sideways\" zoomlevel=\"big\" orient=\"TopBottom\" field=\"NoSuchField\" "
        "borderpolicy=\"random\" bkcolor=\"#12\" zoomtype=\"fit\">"
        "<border id=\"NoSuchCategory\" width=\"99\"/><unknown><item id=\"task\" palign=\"left\"/></unknown>"
        "<item id=\"other\" palign=\"left\"/></wbs_view>";
    // Reading still succeeds. A bad value is skipped by itself and does not reject the whole
    // element.
    ASSERT_TRUE(Read(style, xml));
    EXPECT_EQ(style.m_zoomLevel, 80);
    EXPECT_EQ(style.m_zoomType, 0);
    EXPECT_EQ(style.m_orient, 2);
    EXPECT_EQ(style.m_editField, 29);
    EXPECT_EQ(style.m_borderPolicy, 3);
    EXPECT_EQ(style.m_bkcolor, 0x112233u);
    // An unknown arrangement name counts as if the attribute were missing. The item styles have
    // none/none, which gives 0.
    EXPECT_EQ(style.GetDefaultArrangement(), 0) << "from the item styles' list modes";
    for (const CBorderStyle& border : style.m_borderStyles)
        EXPECT_NE(border.m_width, 99);
    EXPECT_EQ(style.m_itemStyles[1].m_palign, 1) << "an item inside an unknown child is not read";
    CWBSViewStyle numbers;
    // Digits followed by letters are refused as a whole, so the zoom stays at 100 and does not
    // become 12. A leading space, as in the next text, is accepted.
    ASSERT_TRUE(Read(numbers, "<wbs_view zoomlevel=\"12ab\"/>"));
    EXPECT_EQ(numbers.m_zoomLevel, 100);
    ASSERT_TRUE(Read(numbers, "<wbs_view zoomlevel=\" 150\" field=\"" + FieldNameFromIndex(FID_BLANK) + "\"/>"));
    EXPECT_EQ(numbers.m_zoomLevel, 150);
    EXPECT_EQ(numbers.m_editField, FID_BLANK) << "the Blank field by its own name";
}

TEST(WBSViewStyle, EverySettingSurvivesWritingAndReading)
{
    CWBSViewStyle style;
    style.InitNewView(1, 0);
    style.m_pageLayout = "Layout 2";
    style.m_description = "d & <e>";
    style.m_zoomType = 2;
    style.m_zoomLevel = 75;
    style.m_borderPolicy = 1;
    style.m_borderFillPolicy = 2;
    style.m_borderShadowPolicy = 3;
    style.m_orient = 3;
    style.m_progress = true;
    style.m_outlineSymbolPos = 4;
    style.m_codedNames = true;
    style.m_indicateNotes = true;
    style.m_editField = 29;
    style.m_htmlLink = 14;
    style.m_htmlStatus = 23;
    style.m_bkcolor = 0xC0FFEE;
    style.m_displayMode = 2;
    style.m_connector.m_crsize = 90;
    style.m_itemStyles[1].m_drop = 500;
    style.m_borderStyles[40].m_color = 0xFF;
    style.m_borderStyles[40].m_removeFromLegend = 1;
    style.m_groupSpec.SetIndependent(true);
    std::vector<TaskKey> removed;
    style.SetDefaultArrangement(3, removed);
    style.GetCallouts().push_back(std::make_unique<CAnnotation>(&style, true));
    style.GetCallouts().back()->m_text = "note";
    const std::string blob = "<wbs_diff><treediff id=\"3\"><item drop=\"1pt\"/></treediff></wbs_diff>\n";
    style.SetOverrides(blob);

    // Both ways of writing must lead to the same style: the short form relies on the reader
    // starting from the same defaults, the long form on each value being written correctly.
    for (const bool allValues : {false, true}) {
        SCOPED_TRACE(allValues ? "all values" : "differences");
        CWBSViewStyle back;
        ASSERT_TRUE(Read(back, Written(style, "Saved", true, allValues)));
        EXPECT_EQ(back.m_name, "Saved");
        EXPECT_EQ(back.m_pageLayout, "Layout 2");
        EXPECT_EQ(back.m_description, "d & <e>");
        EXPECT_EQ(back.m_zoomType, 2);
        EXPECT_EQ(back.m_zoomLevel, 75);
        EXPECT_EQ(back.m_borderPolicy, 1);
        EXPECT_EQ(back.m_borderFillPolicy, 2);
        EXPECT_EQ(back.m_borderShadowPolicy, 3);
        EXPECT_EQ(back.m_orient, 3);
        EXPECT_TRUE(back.m_progress);
        EXPECT_EQ(back.m_outlineSymbolPos, 4);
        EXPECT_TRUE(back.m_codedNames);
        EXPECT_TRUE(back.m_indicateNotes);
        EXPECT_FALSE(back.m_indicateCompleted);
        EXPECT_EQ(back.m_editField, 29);
        EXPECT_EQ(back.m_htmlLink, 14);
        EXPECT_EQ(back.m_htmlTooltip, 16);
        EXPECT_EQ(back.m_htmlStatus, 23);
        EXPECT_EQ(back.m_bkcolor, 0xC0FFEEu);
        EXPECT_EQ(back.m_displayMode, 2);
        EXPECT_EQ(back.m_connector.m_crsize, 90);
        EXPECT_EQ(back.m_itemStyles[1].m_drop, 500);
        EXPECT_EQ(back.m_itemStyles[1].m_listmode, 3) << "the item elements carry the arrangement's list modes";
        EXPECT_EQ(back.m_borderStyles[40].m_color, 0xFFu);
        EXPECT_EQ(back.m_borderStyles[40].m_removeFromLegend, 1);
        EXPECT_TRUE(back.m_groupSpec.IsIndependent());
        EXPECT_EQ(back.GetDefaultArrangement(), 3);
        EXPECT_EQ(back.GetFieldGrid(0).CellAt(0).m_field, FID_ID);
        ASSERT_EQ(back.GetCallouts().size(), 1u);
        EXPECT_EQ(back.GetCallouts()[0]->m_text, "note");
        // Only the beginning and the last character are compared, so the rest of the text may be
        // laid out differently after the round trip.
        EXPECT_EQ(back.GetOverrides().rfind("<wbs_diff><treediff id=\"3\"><item drop=\"1pt\">", 0), 0u);
        EXPECT_EQ(back.GetOverrides().back(), '\n');
        // The overrides hold no list modes, so nothing waits for a later conversion.
        EXPECT_EQ(back.GetPendingListModes().GetCount(), 0);
    }
    // A text that does not parse stays in memory but is not written into the file.
    style.SetOverrides("<wbs_diff><treediff id=\"3\"");
    // The capture has to exist before the style is written, because the message comes from writing
    // and not from SetOverrides, which takes the broken text as it is.
    tvtest::LogCapture log;
    CWBSViewStyle unspoilt;
    ASSERT_TRUE(Read(unspoilt, Written(style, "Saved", true, false)));
    EXPECT_EQ(unspoilt.GetOverrides(), "");
    EXPECT_NE(log.Text().find("not saved"), std::string::npos);
    // Without contents the overrides, callouts and display mode are left out, so the new style
    // shows its defaults for them although the source has other values.
    CWBSViewStyle withoutContents;
    ASSERT_TRUE(Read(withoutContents, Written(style, "Saved", false, false)));
    EXPECT_EQ(withoutContents.GetOverrides(), "");
    EXPECT_TRUE(withoutContents.GetCallouts().empty());
    EXPECT_EQ(withoutContents.m_displayMode, 0);
}

TEST(WBSViewStyle, CopyingTakesTheSettingsOnly)
{
    CWBSViewStyle source;
    source.InitNewView(1, 1);
    source.m_orient = 2;
    source.m_borderStyles[9].m_bkcolor = 0x00FF00;
    source.SetItemArrangement(4, 2);
    source.SetOverrides("<wbs_diff></wbs_diff>\n");
    source.m_displayMode = 1;
    std::vector<TaskKey> removed;
    source.SetDefaultArrangement(1, removed);
    // The settings and the default arrangement are copied. Entries for single tasks, overrides and
    // the display mode are not, so the copy starts without anything tied to particular tasks.
    CWBSViewStyle copy(source);
    EXPECT_EQ(copy.m_orient, 2);
    EXPECT_EQ(copy.m_projectKind, 1);
    EXPECT_EQ(copy.m_borderStyles[9].m_bkcolor, 0x00FF00u);
    EXPECT_EQ(copy.GetDefaultArrangement(), 1);
    EXPECT_EQ(copy.GetArrangements().GetCount(), 0);
    EXPECT_EQ(copy.GetOverrides(), "");
    EXPECT_EQ(copy.m_displayMode, 0);
    EXPECT_EQ(copy.m_fieldSets[1].GetCount(), 1) << "field sets rebuilt from the grids";
    tvtest::LogCapture log;
    // Copying from itself or from null is refused with one log entry each and leaves the settings
    // alone.
    copy.CopySettingsFrom(&copy);
    copy.CopySettingsFrom(nullptr);
    EXPECT_EQ(log.Count(), 2);
    EXPECT_EQ(copy.m_orient, 2);
}

TEST(WBSViewStyle, ActivityProjectsGroupByWBSAndShowTheActivityId)
{
    CWBSViewStyle style;
    style.InitNewView(1, 1);
    EXPECT_EQ(style.m_groupSpec.GetMode(), CGroupSpec::MODE_OUTLINE);
    EXPECT_EQ(style.m_groupSpec.GetOutlineField(), 16);
    EXPECT_EQ(style.m_groupSpec.GetSortField(0), 218);
    style.m_borderPolicy = 1;
    style.m_borderShadowPolicy = 1;
    style.m_borderFillPolicy = 2;
    // The label belongs to the field shown before. When the cell changes to field 218, the label
    // has to go too, or the new value would stand behind the wrong caption.
    style.GetFieldGrid(0).CellAt(0).m_label = "ID: ";
    style.AdaptToActivityKind();
    // Only the policies set to 1, the flags, go back to 0. The fill policy with 2 shows that other
    // choices are kept.
    EXPECT_EQ(style.m_borderPolicy, 0);
    EXPECT_EQ(style.m_borderShadowPolicy, 0);
    EXPECT_EQ(style.m_borderFillPolicy, 2);
    EXPECT_EQ(style.GetFieldGrid(0).CellAt(0).m_field, 218);
    EXPECT_EQ(style.GetFieldGrid(0).CellAt(0).m_label, "");
    style.m_groupSpec.SetOutlineField(102);
    // The rebuild also puts the outline field right: 102 does not survive, and 16 is in place
    // again.
    style.RebuildFontsAndFieldSets();
    EXPECT_EQ(style.m_groupSpec.GetOutlineField(), 16);
    std::vector<int> fields;
    style.CollectUsedFieldIds(fields);
    // Field 218 is used by the first cell and for sorting, but each field is listed once.
    EXPECT_EQ(fields, (std::vector<int>{218, 37, 38, 39, 40, 7, 10, 16}));
}

TEST_F(WBSViewStyleTest, OlderFilesGiveTheirListModesToTheParentsOfTheTasks)
{
    // 1 summary (2, 3 summary (4)), 5 summary (6, 7)
    MakeProject({1, 2, 2, 3, 1, 2, 2});
    CWBSViewStyle style;
    const std::string xml = "<wbs_view id=\"old\"><item id=\"summary\" listmode=\"none\"/>"
                            "<item id=\"task\" listmode=\"stemleft\"/><wbs_diff>"
                            "<treediff id=\"2\"><item listmode=\"stemleft\" drop=\"2pt\"/></treediff>"
                            "<treediff id=\"3\"><item listmode=\"stemleft\"/></treediff>"
                            "<treediff id=\"6\"><item listmode=\"stemcenter\"/></treediff>"
                            "<treediff id=\"7\"><item listmode=\"stemcenter\"/></treediff>"
                            "<treediff id=\"77\"><item listmode=\"stemleft\"/></treediff>"
                            "</wbs_diff></wbs_view>";
    ASSERT_TRUE(Read(style, xml));
    EXPECT_EQ(style.GetDefaultArrangement(), 1);
    // All five list modes wait here, including the one for id 77, as reading has no project to
    // look the ids up in.
    EXPECT_EQ(style.GetPendingListModes().GetCount(), 5);
    EXPECT_EQ(style.GetOverrides().find("listmode"), std::string::npos) << "list modes are taken out of the text";
    EXPECT_NE(style.GetOverrides().find("drop="), std::string::npos);
    // A list mode used to belong to the child, an arrangement belongs to its parent. The
    // conversion gathers the modes of each parent's children and needs the outline for that, so it
    // must run after the project is there.
    style.ConvertLegacyArrangements(Document());
    EXPECT_EQ(style.GetPendingListModes().GetCount(), 0);
    // Task 1 has summary child 3 and task child 2, both with mode 1, and the pair 1/1 is
    // arrangement 2.
    EXPECT_EQ(style.GetItemArrangement(1), 2) << "summary 3 and task 2 both stemleft: listall";
    // Tasks 6 and 7 give mode 3 for task children. With no summary child the default's mode 0
    // stands in, and the pair 0/3 is arrangement 3.
    EXPECT_EQ(style.GetItemArrangement(5), 3) << "tasks stemcenter, no summary child: wbs2col";
    // Summary 3 gets no entry because its child 4 has no list mode, and id 77 matches no task and
    // leaves nothing behind.
    EXPECT_EQ(style.GetArrangements().GetCount(), 2);
}

} // namespace
