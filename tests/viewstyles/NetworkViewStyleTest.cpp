/*
 * Checks that network and Kanban view styles keep their settings through XML, and that stored
 * cells, card order and overrides follow copying, parking and renumbering. Many tests write a
 * style with Written or read short XML with Read, then look at fragments of the text or at
 * members. Read sets m_kanban from the element name first, because the same XML word can mean
 * something else on a board. The position tests work on lists held by the style: stored cells,
 * parked cells, layout records and the card sequence. The generated styles close the loop by
 * comparing a reread style's text with the text it came from.
 */
#include "ViewsFixture.h"

#include "styles/Annotation.h"
#include "styles/StylesTestSupport.h"
#include "support/TestSupport.h"
#include "viewstyles/NetworkPositions.h"
#include "viewstyles/NetworkViewStyle.h"
#include "GeneratedViewStyles.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using stylestest::ReadInto;

// withContents adds what belongs to the document, such as the trace and the positions; a view file
// is written without it. allValues also writes members that would otherwise be left out, such as a
// zoom level of 100.
std::string Written(CNetworkViewStyle& style, const char* name, bool withContents, bool allValues)
{
    return stylestest::Written([&](CXMLOutputStream& s) { style.WriteXml(s, name, withContents, allValues); });
}

// Without a '>' find returns npos, npos + 1 wraps to 0 and the result is an empty string.
std::string StartTag(const std::string& xml) { return xml.substr(0, xml.find('>') + 1); }

bool Has(const std::string& xml, const std::string& part) { return xml.find(part) != std::string::npos; }

int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    // The search goes on one character after the last hit, so overlapping matches count too: "aa"
    // is found twice in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A style read from a view element as the view manager reads it: the Kanban flag set by the
// element's name before the element is handed over.
bool Read(CNetworkViewStyle& style, const std::string& xml)
{
    // rfind from position 0 can match only at the very start, so a "<kanban_view" further inside
    // the text does not count. The flag is also cleared for other elements, which matters when one
    // style is read into twice.
    style.m_kanban = xml.rfind("<kanban_view", 0) == 0;
    return ReadInto(style, xml);
}

TEST(NetworkViewStyle, DefaultStylesWriteTheirPoliciesGridGroupAndTimescale)
{
    CNetworkViewStyle network;
    network.InitNewView(1, 0);
    const std::string xml = Written(network, "Net", true, false);
    EXPECT_EQ(StartTag(xml), "<nd_view id=\"Net\" borderpolicy=\"criticalpath\" borderfillpolicy=\"criticalpath\" "
                             "bordershadowpolicy=\"criticalpath\">");
    EXPECT_FALSE(Has(xml, "<item"));
    EXPECT_EQ(CountOf(xml, "<grid "), 1);
    EXPECT_TRUE(Has(xml, "<grid id=\"task\""));
    EXPECT_FALSE(Has(xml, "<dependencies"));
    // The search is for a bare "<group>", so it also requires that a default group style writes no
    // attributes. With an attribute the tag would not be found and substr would throw. Cutting the
    // element out keeps cells of the grid and the timescale out of the count.
    const std::string group = xml.substr(xml.find("<group>"), xml.find("</group>") - xml.find("<group>"));
    EXPECT_EQ(CountOf(group, "<cell "), 10);
    EXPECT_TRUE(Has(xml, "<timescale><cell "));
    EXPECT_TRUE(Has(xml, "<line style=\"solid\" width=\"0pt\" color=\"black\"/></timescale>"));
    EXPECT_FALSE(Has(xml, "<positions"));
    EXPECT_EQ(xml.substr(xml.size() - 10), "</nd_view>");

    CNetworkViewStyle kanban;
    // InitNewView gets the same arguments as for the network above, so the flag set here accounts
    // for the other element name and the timescale's Kanban attributes.
    kanban.m_kanban = true;
    kanban.InitNewView(1, 0);
    const std::string board = Written(kanban, "Board", true, false);
    EXPECT_EQ(board.rfind("<kanban_view id=\"Board\"", 0), 0u);
    EXPECT_FALSE(Has(board, "<dependencies"));
    EXPECT_TRUE(Has(board, "<timescale show=\"yes\" field=\"% Complete\" kanbantextfield=\"Text1\" "
                           "kanbanwipformat=\"countlimit\" kanbanalarmcolor=\"#FF5555\" "
                           "kanbanwarningcolor=\"orange\" count=\"3\" format=\"0\" range=\"yes\">"))
        << board;
}

TEST(NetworkViewStyle, ZoomLevelIsWrittenForFixedZoomOrWithAllValues)
{
    struct SCase
    {
        int type;
        int level;
        bool allValues;
        const char* zoomType;
        const char* zoomLevel;
    };
    // Type 0 is the fixed zoom and is named only with all values. Its level is written when it
    // differs from 100, so 75 appears and 100 does not. Type 2 writes "width" and leaves out its
    // level of 60 unless all values are asked for.
    const SCase cases[] = {
        {2, 60, false, "width", nullptr}, {0, 75, false, nullptr, "75"}, {0, 100, false, nullptr, nullptr},
        {2, 60, true, "width", "60"},      {0, 100, true, "fixed", "100"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.level) + (c.allValues ? " all" : ""));
        CNetworkViewStyle style;
        style.m_zoomType = c.type;
        style.m_zoomLevel = c.level;
        const std::string tag = StartTag(Written(style, "v", false, c.allValues));
        EXPECT_EQ(Has(tag, "zoomtype="), c.zoomType != nullptr);
        if (c.zoomType) {
            EXPECT_TRUE(Has(tag, std::string("zoomtype=\"") + c.zoomType + "\""));
        }
        EXPECT_EQ(Has(tag, "zoomlevel="), c.zoomLevel != nullptr);
        if (c.zoomLevel) {
            EXPECT_TRUE(Has(tag, std::string("zoomlevel=\"") + c.zoomLevel + "\""));
        }
        CNetworkViewStyle back;
        ASSERT_TRUE(Read(back, Written(style, "v", false, c.allValues)));
        EXPECT_EQ(back.m_zoomType, c.type);
        // A level missing from the text cannot come back, as with type 2 and level 60, so it is
        // compared only where it was written.
        if (c.zoomLevel) {
            EXPECT_EQ(back.m_zoomLevel, c.level);
        }
    }
}

// "OrderStart" gives 0 on a network and 1 on a board, so the word can be read correctly only once
// m_kanban is set. A style read without an id is named "Unknown".
TEST(NetworkViewStyle, ArrangementWordsDependOnTheKind)
{
    CNetworkViewStyle network;
    ASSERT_TRUE(Read(network, "<nd_view arrangement=\"OrderStart\"/>"));
    EXPECT_EQ(network.m_arrangement, 0);
    EXPECT_EQ(network.m_name, "Unknown");
    ASSERT_TRUE(Read(network, "<nd_view arrangement=\"CenteredCritical\"/>"));
    EXPECT_EQ(network.m_arrangement, 2);
    CNetworkViewStyle kanban;
    ASSERT_TRUE(Read(kanban, "<kanban_view arrangement=\"OrderStart\"/>"));
    EXPECT_EQ(kanban.m_arrangement, 1);
    EXPECT_TRUE(Has(Written(kanban, "k", false, false), "arrangement=\"OrderStart\""));
}

TEST(NetworkViewStyle, TraceKeysAreReadOnlyWithTheTraceOn)
{
    CNetworkViewStyle off;
    ASSERT_TRUE(Read(off, "<nd_view trace=\"0\" traceselected=\"3,4\"/>"));
    EXPECT_TRUE(off.m_traceSelected.empty());
    CNetworkViewStyle on;
    // Bad entries are dropped one by one and do not spoil the list: the empty one, "x" and -1 go,
    // while 3 and 5 stay in order. Writing then gives the cleaned list "3,5".
    ASSERT_TRUE(Read(on, "<nd_view trace=\"1\" traceselected=\"3,,x,5,-1\"/>"));
    EXPECT_EQ(on.m_traceSelected, (std::vector<TaskKey>{3, 5}));
    EXPECT_TRUE(Has(Written(on, "v", true, false), "trace=\"1\" traceselected=\"3,5\""));
    // Searching for "trace" also covers "traceselected", so this one check rules out both
    // attributes.
    EXPECT_FALSE(Has(Written(on, "v", false, false), "trace"));
}

TEST(NetworkViewStyle, UnknownWordsFieldsAndColoursKeepTheMembers)
{
    // The members get chosen values before the read, so a reader that put a default or a zero in
    // place of an unknown word would be noticed. The zoom level "8O" ends in a letter: a parser
    // stopping at the last digit would return 8 instead of leaving 80.
    CNetworkViewStyle style;
    style.m_orient = 2;
    style.m_outlineSymbolPos = 3;
    style.m_editField = FID_WBS;
    style.m_bkcolor = 0x123456;
    style.m_zoomLevel = 80;
    style.m_hspacing = 200;
    ASSERT_TRUE(Read(style, "<nd_view orient=\"TopBottom\" outlinesymbolpos=\"none\" field=\"Nope\" bkcolor=\"bogus\" "
                            "zoomlevel=\"8O\" hspacing=\"wide\" zoomtype=\"Fixed\"><unknown><item id=\"task\" "
                            "drop=\"3pt\"/></unknown><grid id=\"summary\"/><seq uid=\"4\"/></nd_view>"));
    EXPECT_EQ(style.m_orient, 2);
    EXPECT_EQ(style.m_outlineSymbolPos, 3);
    EXPECT_EQ(style.m_editField, FID_WBS);
    EXPECT_EQ(style.m_bkcolor, 0x123456u);
    EXPECT_EQ(style.m_zoomLevel, 80);
    EXPECT_EQ(style.m_hspacing, 200);
    EXPECT_EQ(style.m_itemStyles[1].m_drop, CItemStyle().m_drop) << "children of unknown elements are not read";
    EXPECT_TRUE(style.m_cardSequence.empty()) << "card order only on Kanban boards";
    EXPECT_GT(style.GetFieldGrid(0).GetCellCount(), 0) << "an empty summary grid gets the predefined layout";
}

// Without a "groupspec" element the old group settings are turned into an independent spec.
// groupby="fields" with no field listed becomes resource names with the blank label "none", and
// hideempty="yes" becomes GetShowEmpty() false. The style's own milestones flag ends up off
// although the element says yes, and the groups read from "grps" are not kept.
TEST(NetworkViewStyle, AGroupWithoutGroupSpecBecomesTheOwnGrouping)
{
    CNetworkViewStyle style;
    ASSERT_TRUE(Read(style, "<nd_view><group groupby=\"fields\" milestones=\"yes\" hideempty=\"yes\"/>"
                            "<grps><grp id=\"4\" name=\"g\"/></grps></nd_view>"));
    EXPECT_EQ(style.m_groupSpec.GetMode(), CGroupSpec::MODE_GROUP);
    EXPECT_TRUE(style.m_groupSpec.IsIndependent());
    EXPECT_FALSE(style.m_groupSpec.GetShowEmpty());
    EXPECT_EQ(style.m_groupSpec.GetGroupFields(), (std::vector<std::uint16_t>{FID_RESOURCE_NAMES}));
    EXPECT_EQ(style.m_groupSpec.GetBlankLabels(), (std::vector<std::string>{"none"}));
    EXPECT_FALSE(style.m_groupStyle.m_milestones);
    EXPECT_TRUE(style.m_groups.empty());

    CNetworkViewStyle outline;
    ASSERT_TRUE(Read(outline, "<nd_view><group/></nd_view>"));
    EXPECT_EQ(outline.m_groupSpec.GetMode(), CGroupSpec::MODE_NONE);
    EXPECT_TRUE(outline.m_groupSpec.IsIndependent());
    CNetworkViewStyle modern;
    // An empty "groupspec" is enough to stop the conversion, and the groups from "grps" are then
    // kept. The "grp" without attributes still counts as a group, which makes two.
    ASSERT_TRUE(Read(modern, "<nd_view><group groupby=\"fields\"/><groupspec/><grps><grp id=\"4\" name=\"g\" "
                             "level=\"1\" hdr=\"yes\" closed=\"1\"/><grp/></grps><grp id=\"9\"/></nd_view>"));
    EXPECT_FALSE(modern.m_groupSpec.IsIndependent());
    ASSERT_EQ(modern.m_groups.size(), 2u) << "a \"grp\" outside \"grps\" is not read";
    const CGroup& first = *modern.m_groups[0];
    EXPECT_EQ(first.id, 4);
    EXPECT_EQ(first.name, "g");
    EXPECT_EQ(first.level, 1);
    EXPECT_TRUE(first.hdr);
    EXPECT_FALSE(first.cont) << "a read group starts reset";
    EXPECT_TRUE(first.closed);
}

// The card order holds only for the arrangement it was made under. Copying from a style with the
// same arrangement 1 leaves both cards in place, although the source was given none; copying
// arrangement 3 empties the list.
TEST(NetworkViewStyle, ChangingABoardsArrangementEmptiesItsCardOrder)
{
    CNetworkViewStyle board;
    board.m_kanban = true;
    board.m_arrangement = 1;
    board.m_cardSequence = {5, 6};
    CNetworkViewStyle same;
    same.m_kanban = true;
    same.m_arrangement = 1;
    board.CopySettingsFrom(&same);
    EXPECT_EQ(board.m_cardSequence.size(), 2u);
    same.m_arrangement = 3;
    board.CopySettingsFrom(&same);
    EXPECT_TRUE(board.m_cardSequence.empty());
    EXPECT_EQ(board.m_arrangement, 3);
    board.m_cardSequence = {5};
    board.ResetToDefaults();
    EXPECT_TRUE(board.m_cardSequence.empty());
    tvtest::LogCapture log;
    // Copying a style onto itself is reported with one log entry.
    board.CopySettingsFrom(&board);
    EXPECT_EQ(log.Count(), 1);
}

TEST(NetworkViewStyle, StoredPositionsAreCheckedLockedAndWrittenBack)
{
    struct SCase
    {
        const char* pos;
        bool stored;
        TaskKey key;
        int row;
        int column;
    };
    // A missing row means 0 and a missing column takes the row's value, so r="2" alone gives cell
    // 2, 2. The uid is required and must be a plain positive number; 4294967296 is 2^32, one more
    // than 32 bits can hold. Negative or very large rows and forms such as "1e3" make the whole
    // entry void.
    const SCase cases[] = {
        {"<pos uid=\"7\" r=\"2\"/>", true, 7, 2, 2},      {"<pos uid=\"7\"/>", true, 7, 0, 0},
        {"<pos uid=\"7\" r=\"1\" c=\"4\"/>", true, 7, 1, 4}, {"<pos r=\"2\"/>", false, 0, 0, 0},
        {"<pos uid=\"7\" r=\"-1\"/>", false, 0, 0, 0},    {"<pos uid=\"7\" r=\"5000000\"/>", false, 0, 0, 0},
        {"<pos uid=\"7x\"/>", false, 0, 0, 0},            {"<pos uid=\"-7\"/>", false, 0, 0, 0},
        {"<pos uid=\"4294967296\"/>", false, 0, 0, 0},    {"<pos uid=\"7\" c=\"1e3\"/>", false, 0, 0, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pos);
        CNetworkViewStyle style;
        tvtest::LogCapture log;
        ASSERT_TRUE(Read(style, std::string("<nd_view><positions>") + c.pos + "</positions></nd_view>"));
        // The lock follows from an accepted cell: a "positions" element whose only entry is
        // refused leaves the style unlocked.
        EXPECT_EQ(style.m_locked, c.stored);
        ASSERT_EQ(style.m_storedPositions.GetCount(), c.stored ? 1 : 0);
        if (c.stored) {
            EXPECT_EQ(style.m_storedPositions.KeyAt(0), c.key);
            EXPECT_EQ(style.m_storedPositions.RowAt(0), c.row);
            EXPECT_EQ(style.m_storedPositions.ColumnAt(0), c.column);
        } else {
            EXPECT_NE(log.Text().find("ignored"), std::string::npos);
        }
    }
    CNetworkViewStyle style;
    ASSERT_TRUE(Read(style, "<nd_view><pos uid=\"3\"/></nd_view>"));
    EXPECT_FALSE(style.m_locked) << "\"pos\" outside \"positions\"";

    // A locked chart without stored cells writes the cells of its layout records.
    style.m_locked = true;
    // Record 2 has row -1, meaning it has no cell, and is left out of the written positions.
    // Records 1 and 3 remain in their order.
    for (const auto& [key, row, column] : {std::tuple{TaskKey(1), 0, 0}, {TaskKey(2), -1, 0}, {TaskKey(3), 2, 5}}) {
        auto record = std::make_unique<CTaskPosition>();
        record->uid = key;
        record->row = row;
        record->column = column;
        style.m_positions.push_back(std::move(record));
    }
    const std::string xml = Written(style, "v", true, false);
    EXPECT_TRUE(Has(xml, "<positions><pos uid=\"1\" r=\"0\" c=\"0\"/><pos uid=\"3\" r=\"2\" c=\"5\"/></positions>"));
    CNetworkViewStyle back;
    ASSERT_TRUE(Read(back, xml));
    EXPECT_TRUE(back.m_locked);
    EXPECT_EQ(back.m_storedPositions.GetCount(), 2);
    // No layout records were added to this style, so the cells it writes are the stored ones it
    // has just read.
    EXPECT_TRUE(Has(Written(back, "v", true, false), "<pos uid=\"3\" r=\"2\" c=\"5\"/>"));
    EXPECT_FALSE(Has(Written(back, "v", false, false), "<positions")) << "view files carry no positions";
}

TEST(NetworkPositions, StoredAndParkedCells)
{
    CNetworkViewStyle style;
    // The three lists are matched by index: key 2 has row -1 and key 3 has column -1, so keys 1
    // and 4 remain and key 4 moves up to index 1.
    StorePositions(style, {1, 2, 3, 4}, {0, -1, 2, 3}, {0, 1, -1, 4});
    ASSERT_EQ(style.m_storedPositions.GetCount(), 2) << "triples with a negative row or column are dropped";
    EXPECT_EQ(style.m_storedPositions.KeyAt(1), 4u);

    CTaskPosition record;
    record.uid = 9;
    record.row = 1;
    record.column = 2;
    // Parking copies the values, so one record can be changed and parked again. Key 9 goes in at
    // row 1 and is replaced at row 5, then key 10 is added, which leaves two parked cells.
    ParkPosition(record, style);
    record.row = 5;
    ParkPosition(record, style);
    record.uid = 10;
    ParkPosition(record, style);
    EXPECT_EQ(style.m_parkedPositions.GetCount(), 2) << "parking a key again replaces its cell";
    // Unparking moves the cell to the end of the stored list, so key 9 lands at index 2 with its
    // later row 5. Key 77 was never parked and changes nothing. Key 10 then moves to index 0 of
    // the parked list.
    UnparkPosition(style, 9);
    UnparkPosition(style, 77);
    ASSERT_EQ(style.m_storedPositions.GetCount(), 3);
    EXPECT_EQ(style.m_storedPositions.KeyAt(2), 9u);
    EXPECT_EQ(style.m_storedPositions.RowAt(2), 5);
    EXPECT_EQ(style.m_parkedPositions.GetCount(), 1);
    EXPECT_EQ(style.m_parkedPositions.Find(10), 0);
    EXPECT_EQ(style.m_parkedPositions.Find(9), -1);
}

TEST(NetworkPositions, RenumberingWithAShortNewListKeepsTheKeysItDoesNotReach)
{
    // A key whose old index the new list did not reach used to end the renumbering with an
    // exception, leaving the records half renumbered.
    CNetworkViewStyle style;
    style.m_kanban = true;
    for (const TaskKey key : {TaskKey(1), TaskKey(2), TaskKey(3)}) {
        style.m_positions.push_back(std::make_unique<CTaskPosition>());
        style.m_positions.back()->uid = key;
    }
    style.m_cardSequence = {3, 1, 8};
    tvtest::LogCapture log;
    // Old and new keys are paired by index: 1 becomes 11 and 3 becomes 33, while 2 has no partner,
    // keeps its number and causes the one log entry. In the card order 8 is not among the old
    // keys, so it stays as well.
    RenumberPositions(style, {1, 3, 2}, {11, 33});
    EXPECT_EQ(log.Count(), 1);
    EXPECT_EQ(style.m_positions[0]->uid, 11u);
    EXPECT_EQ(style.m_positions[1]->uid, 2u);
    EXPECT_EQ(style.m_positions[2]->uid, 33u);
    EXPECT_EQ(style.m_cardSequence, (std::vector<TaskKey>{33, 11, 8}));

    CNetworkViewStyle network;
    network.m_cardSequence = {1};
    RenumberPositions(network, {1}, {5});
    EXPECT_EQ(network.m_cardSequence, (std::vector<TaskKey>{1})) << "the card order is a Kanban board's";
}

TEST(NetworkViewStyle, MergedOverridesFormAContainer)
{
    CNetworkViewStyle style;
    // The entries arrive already wrapped in "nd_diff", and the merged text must again begin with
    // that container and end with its closing tag and a line break, 11 characters in all.
    const std::string entries = "<nd_diff><boxdiff id=\"4\"><item drop=\"1pt\"></item></boxdiff></nd_diff>";
    ASSERT_TRUE(style.MergeOverrides(entries.c_str(), entries.size(), 0));
    EXPECT_EQ(style.GetOverrides().rfind("<nd_diff>", 0), 0u);
    EXPECT_TRUE(Has(style.GetOverrides(), "<boxdiff id=\"4\">"));
    EXPECT_EQ(style.GetOverrides().substr(style.GetOverrides().size() - 11), "</nd_diff>\n");
    style.m_locked = true;
    // The ids are rewritten inside the stored override text, with old and new matched by index, so
    // box 4 becomes box 40.
    ASSERT_TRUE(style.RenumberOverrides({4}, {40}));
    EXPECT_TRUE(Has(style.GetOverrides(), "<boxdiff id=\"40\">"));
}

TEST(NetworkViewStyle, GeneratedStylesSurviveWritingAndReading)
{
    // The fixed seed makes a run repeatable, so the round number in the trace is enough to find a
    // failing style again. Even rounds are networks and odd rounds are boards.
    std::mt19937 random(27);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        CNetworkViewStyle style;
        style.m_kanban = round % 2 == 1;
        RandomizeNetworkStyle(style, random);
        const std::string contents = Written(style, "Generated", true, false);
        CNetworkViewStyle back;
        ASSERT_TRUE(Read(back, contents));
        // Only the texts are compared here, because a short text leaves out some values, such as
        // the level of a zoom that is not fixed. Members are compared below, after the text with
        // all values has been read.
        EXPECT_EQ(Written(back, "Generated", true, false), contents);
        // With all values every member is in the text: the reread style writes the same values.
        const std::string everything = Written(style, "Generated", true, true);
        CNetworkViewStyle full;
        ASSERT_TRUE(Read(full, everything));
        EXPECT_EQ(Written(full, "Generated", true, true), everything);
        // Equal texts would not reveal a member that the writer leaves out both times, so a few
        // members are compared directly.
        EXPECT_EQ(full.m_zoomLevel, style.m_zoomLevel);
        EXPECT_EQ(full.m_traceSelected, style.m_traceSelected);
        EXPECT_EQ(full.m_storedPositions, style.m_storedPositions);
        // A view file leaves out what belongs to the document.
        CNetworkViewStyle file;
        ASSERT_TRUE(Read(file, Written(style, nullptr, false, false)));
        EXPECT_TRUE(file.GetCallouts().empty());
        EXPECT_TRUE(file.GetOverrides().empty());
        EXPECT_FALSE(file.m_locked);
        EXPECT_EQ(file.m_displayMode, 0);
        // The file was written with a null name, so both styles are given the same name here and
        // the comparison rests on their settings.
        EXPECT_EQ(Written(file, "Generated", false, false), Written(style, "Generated", false, false));
    }
}

TEST(NetworkViewStyle, UsedFieldsIncludeTheBandAndConnectorFields)
{
    CNetworkViewStyle style;
    style.InitNewView(1, 0);
    // The band is shown and the connectors are hidden before the fields are collected, so the test
    // covers both fields while they are in use.
    style.m_bandStyle.m_show = true;
    style.m_bandStyle.m_field = FID_TEXT1;
    style.m_dependencyStyle.m_hidden = true;
    style.m_dependencyStyle.m_hiddenField = FID_WBS;
    std::vector<int> fields;
    style.CollectUsedFieldIds(fields);
    EXPECT_NE(std::find(fields.begin(), fields.end(), FID_TEXT1), fields.end());
    EXPECT_NE(std::find(fields.begin(), fields.end(), FID_WBS), fields.end());
    EXPECT_EQ(std::find(fields.begin(), fields.end(), FID_EARLY_START), fields.end()) << "no grouping";
}

} // namespace
