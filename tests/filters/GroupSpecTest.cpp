/*
 * Checks how CGroupSpec writes, reads, copies and looks up a grouping: its sort keys, levels,
 * remembered rows and outline state. Write turns a specification into XML text, and Read parses
 * such text through a COwner that hands the element over, so round trips compare text as well as
 * getters. Group fills the lists that run parallel per level, and RememberingSpec supplies a
 * filled specification for tests that need existing state. CAssertionCapture counts the assertions
 * that deliberately wrong calls raise.
 */
#include "fielddefs/GroupSpec.h"

#include "records/AssertionCapture.h"
#include "values/ProjectLocale.h"
#include "xml/XMLOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Base of the keys given to group and duplicate rows. It lies far above the small task keys such
// as 5 or 17, so both kinds can be told apart in an expected list.
constexpr std::uint32_t kDummy = 0x7FC00000u;
// Resolved during static initialisation, before any test body runs. The result is an int, hence
// the casts wherever a list of 16-bit field ids is built.
const int kText1 = FieldIndexFromName("Text1");
const int kText2 = FieldIndexFromName("Text2");

using Keys = std::vector<std::uint32_t>;

// withRows adds the remembered rows and the outline state to the settings; writeAll also writes
// attributes that still have their default value.
std::string Write(const CGroupSpec& spec, bool withRows, bool writeAll = false)
{
    std::string text;
    CXMLOutputStream stream(text);
    // Without indentation the whole element stays on one line and can be compared with a literal.
    stream.SetIndent(false);
    spec.WriteXML(stream, withRows, writeAll);
    return text;
}

// The document around a "groupspec" element hands it to the grouping.
struct COwner : CXMLObject {
    explicit COwner(CGroupSpec& spec) : m_spec(spec) {}
    int OnStartElement(CXMLInputStream& input, std::string_view name) override
    {
        // OnBegin lets the grouping take over the parse for its own element; afterwards the events
        // come back to this object.
        if (name == "groupspec")
            m_spec.OnBegin(input);
        return 0;
    }
    // Not owned: the grouping must outlive the parse.
    CGroupSpec& m_spec;
};

// The result is false only when the parse itself fails. Elements that the grouping drops do not
// count as a failure, so callers must check the content separately.
bool Read(CGroupSpec& spec, const std::string& xml)
{
    COwner owner(spec);
    CXMLInputStream input;
    return input.ParseBuffer("<doc>" + xml + "</doc>", owner);
}

// Sets the mode and the three lists that belong together, one entry per level, with ascending
// order and empty labels. Any mode set earlier is overwritten with MODE_GROUP.
void Group(CGroupSpec& spec, std::vector<std::uint16_t> fields)
{
    spec.SetMode(CGroupSpec::MODE_GROUP);
    spec.SetGroupOrders(std::vector<std::uint16_t>(fields.size(), CGroupSpec::ORDER_ASCENDING));
    spec.SetBlankLabels(std::vector<std::string>(fields.size(), ""));
    // Comes last because the move empties the parameter, whose size the two lists above still
    // need.
    spec.SetGroupFields(std::move(fields));
}

// A grouping by Text1 with remembered rows and an outline state.
CGroupSpec RememberingSpec()
{
    CGroupSpec spec;
    Group(spec, {static_cast<std::uint16_t>(kText1)});
    spec.SetGroupOrder(0, CGroupSpec::ORDER_DESCENDING);
    // The markup characters make a round trip depend on correct escaping.
    spec.SetBlankLabel(0, "(none) <&>");
    spec.AddGroupRow(kDummy + 1, 1, "Alpha");
    spec.AddGroupRow(kDummy + 2, 1, "");
    // The arguments are the row's own key, the task's key and the key of the group row above it.
    // Task 17 thus appears under both "Alpha" and the group with the empty text.
    spec.AddDuplicateRow(kDummy + 3, 17, kDummy + 1);
    spec.AddDuplicateRow(kDummy + 4, 17, kDummy + 2);
    // The sequence mixes row keys with the plain task key 5.
    spec.SetSequence({kDummy + 2, 5, kDummy + 1});
    spec.SetCurrentKey(5);
    spec.SetSecondKey(6);
    spec.SetFocusKey(0x80400001u); // a subproject task above the signed range
    spec.SetCollapsedKeys({kDummy + 1});
    spec.SetHiddenKeys({9, 10});
    return spec;
}

// Attributes at their default are left out, and asking for rows adds nothing while there are none.
TEST(GroupSpec, DefaultWritesBareElement)
{
    const CGroupSpec spec;
    EXPECT_EQ(Write(spec, false), "<groupspec/>");
    EXPECT_EQ(Write(spec, true), "<groupspec/>");
}

TEST(GroupSpec, WriteAllWritesEveryAttribute)
{
    const CGroupSpec spec;
    EXPECT_EQ(Write(spec, true, true),
              "<groupspec mode=\"none\" showempty=\"no\" independent=\"no\" projectsummary=\"no\" "
              "flaggroupfield=\" (Blank)\" outlinefield=\" (Blank)\" outlineblank=\"\" sortfield1=\"ID\"/>");
}

// As soon as any sort setting differs, the first field is written too, even if it is still "ID". A
// later field is written only when it is not 244, and a direction only when it is descending, so
// sortd3 can appear without sortfield3.
TEST(GroupSpec, SortKeysWriteOnlyWhatDiffers)
{
    struct SCase {
        const char* label;
        int fields[3];
        bool descending[3];
        const char* written;
    };
    const SCase kCases[] = {
        {"Name descending then Start", {FID_NAME, FID_START, 244}, {true, false, false},
         "<groupspec sortfield1=\"Name\" sortd1=\"yes\" sortfield2=\"Start\"/>"},
        {"second key descending", {FID_NAME, FID_START, 244}, {false, true, false},
         "<groupspec sortfield1=\"Name\" sortfield2=\"Start\" sortd2=\"yes\"/>"},
        {"only a direction differs", {23, 244, 244}, {false, false, true},
         "<groupspec sortfield1=\"ID\" sortd3=\"yes\"/>"},
        {"third key alone", {23, 244, FID_NAME}, {false, false, false},
         "<groupspec sortfield1=\"ID\" sortfield3=\"Name\"/>"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.label);
        CGroupSpec spec;
        for (int i = 0; i < 3; ++i) {
            spec.SetSortField(i, c.fields[i]);
            spec.SetSortDescending(i, c.descending[i]);
        }
        const std::string written = Write(spec, false);
        EXPECT_EQ(written, c.written);
        // Reading into a fresh object shows that each omitted attribute falls back to the value it
        // was omitted for.
        CGroupSpec back;
        ASSERT_TRUE(Read(back, written));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(back.GetSortField(i), c.fields[i]);
            EXPECT_EQ(back.IsSortDescending(i), c.descending[i]);
        }
    }
}

TEST(GroupSpec, GroupingWithRememberedRowsRoundTrips)
{
    CGroupSpec spec = RememberingSpec();
    spec.SetShowEmpty(true);
    spec.SetIndependent(true);
    spec.SetProjectSummary(true);
    spec.SetFlagGroupField(FID_FLAG1);
    // The last two bytes are one UTF-8 character, so text outside ASCII is covered by the round
    // trip.
    spec.SetOutlineBlankLabel("Ohne Gruppe \xC3\xA9");
    spec.SetSortField(1, FID_START);
    spec.SetSortDescending(1, true);
    const std::string written = Write(spec, true);

    CGroupSpec back;
    ASSERT_TRUE(Read(back, written));
    // Equal text alone could hide a value lost on both sides, so the getters below also compare
    // the values themselves.
    EXPECT_EQ(Write(back, true), written);
    EXPECT_EQ(back.GetMode(), CGroupSpec::MODE_GROUP);
    EXPECT_EQ(back.GetGroupOrders(), std::vector<std::uint16_t>{CGroupSpec::ORDER_DESCENDING});
    EXPECT_EQ(back.GetBlankLabels(), std::vector<std::string>{"(none) <&>"});
    EXPECT_EQ(back.GetOutlineBlankLabel(), spec.GetOutlineBlankLabel());
    EXPECT_EQ(back.GetGroupRowTexts(), (std::vector<std::string>{"Alpha", ""}));
    EXPECT_EQ(back.GetDuplicateRowParentKeys(), (Keys{kDummy + 1, kDummy + 2}));
    EXPECT_EQ(back.GetSequence(), spec.GetSequence());
    EXPECT_EQ(back.GetCurrentKey(), 5u);
    EXPECT_EQ(back.GetFocusKey(), 0x80400001u);
    EXPECT_EQ(back.GetSecondKey(), CGroupSpec::kNoKey) << "the second key is not saved";
    EXPECT_EQ(back.GetCollapsedKeys(), spec.GetCollapsedKeys());
    EXPECT_EQ(back.GetHiddenKeys(), spec.GetHiddenKeys());

    // Without the remembered rows only the settings are written.
    CGroupSpec settings;
    ASSERT_TRUE(Read(settings, Write(spec, false)));
    EXPECT_EQ(settings.GetGroupRowCount(), 0);
    EXPECT_EQ(settings.GetDuplicateRowCount(), 0);
    EXPECT_TRUE(settings.GetSequence().empty());
    EXPECT_EQ(settings.GetGroupFields(), spec.GetGroupFields());
}

// The second key is not saved and therefore cannot cause the element by itself. A focus key does,
// and the sequence is written inside the same element.
TEST(GroupSpec, OutlineElementIsWrittenOnlyWithOutlineState)
{
    CGroupSpec spec;
    spec.SetSecondKey(4);
    EXPECT_EQ(Write(spec, true), "<groupspec/>");
    spec.SetFocusKey(8);
    EXPECT_EQ(Write(spec, true), "<groupspec><outline focus=\"8\"/></groupspec>");
    spec.SetSequence({3});
    EXPECT_EQ(Write(spec, true), "<groupspec><outline focus=\"8\"><seq uid=\"3\"/></outline></groupspec>");
}

TEST(GroupSpec, ReadingSkipsIncompleteAndMisplacedElements)
{
    struct SCase {
        const char* label;
        const char* xml;
        int dups;
        int groupRows;
        Keys collapsed;
    };
    // A zero counts as missing, for a parent key as for a level. "collapse" counts only between
    // the start and the end of "outline", so uid 4 is kept and the later uid 5 ignored. An unknown
    // element is skipped without its content: the "hdr" inside "extra" is still read and gives one
    // group row.
    const SCase kCases[] = {
        {"dup with puid 0 is dropped", "<groupspec><dup uid=\"5\" tuid=\"6\" puid=\"0\"/></groupspec>", 0, 0, {}},
        {"dup without tuid is dropped", "<groupspec><dup uid=\"5\" puid=\"7\"/></groupspec>", 0, 0, {}},
        {"complete dup is kept", "<groupspec><dup uid=\"5\" tuid=\"6\" puid=\"7\"/></groupspec>", 1, 0, {}},
        {"hdr with level 0 is dropped", "<groupspec><hdr uid=\"5\" lv=\"0\" key=\"a\"/></groupspec>", 0, 0, {}},
        {"hdr without uid is dropped", "<groupspec><hdr lv=\"1\" key=\"a\"/></groupspec>", 0, 0, {}},
        {"collapse outside outline is ignored", "<groupspec><collapse uid=\"4\"/></groupspec>", 0, 0, {}},
        {"collapse after outline is ignored",
         "<groupspec><outline><collapse uid=\"4\"/></outline><collapse uid=\"5\"/></groupspec>", 0, 0, {4}},
        {"collapse without uid inside outline", "<groupspec><outline><collapse/></outline></groupspec>", 0, 0, {}},
        {"unknown elements are skipped",
         "<groupspec><extra><hdr uid=\"5\" lv=\"1\"/></extra><mystery a=\"1\"/></groupspec>", 0, 1, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.label);
        CGroupSpec spec;
        // A dropped or unknown element is no parse error, so the read succeeds in every row.
        ASSERT_TRUE(Read(spec, c.xml));
        EXPECT_EQ(spec.GetDuplicateRowCount(), c.dups);
        EXPECT_EQ(spec.GetGroupRowCount(), c.groupRows);
        EXPECT_EQ(spec.GetCollapsedKeys(), c.collapsed);
    }
}

TEST(GroupSpec, ReadingAttributesAndLevels)
{
    // Starts from a filled object, so that anything left over from before the read would show up
    // in the last checks.
    CGroupSpec spec = RememberingSpec();
    ASSERT_TRUE(Read(spec,
                     "<groupspec mode=\"Group\" outlinefield=\"No Such Field\" sortfield1=\"Name\" sortd1=\"True\">"
                     "<hdr uid=\"9\" lv=\"2\"/>"
                     "<groupby field=\"Text2\" order=\"DESCENDING\" blank=\"-\"/>"
                     "<groupby order=\"use\"/>"
                     "<groupby field=\"Nonsense\"/>"
                     "<groupby field=\"Text1\" order=\"sideways\"/>"
                     "<groupby field=\"Name\" order=\"Use\"/>"
                     "</groupspec>"));
    // Only the mode is strict about case: "Group" is not recognised, while "True", "DESCENDING"
    // and "Use" in the same text are.
    EXPECT_EQ(spec.GetMode(), CGroupSpec::MODE_NONE) << "mode words compare exactly";
    // An unknown field name reads as 244.
    EXPECT_EQ(spec.GetOutlineField(), 244);
    EXPECT_EQ(spec.GetSortField(0), FID_NAME);
    EXPECT_TRUE(spec.IsSortDescending(0));
    // Of the five "groupby" elements, the one without a field and the one with an unknown field
    // are dropped whole, together with their order and label. That keeps the three lists parallel,
    // with three entries each.
    EXPECT_EQ(spec.GetGroupFields(), (std::vector<std::uint16_t>{static_cast<std::uint16_t>(kText2),
                                                              static_cast<std::uint16_t>(kText1), FID_NAME}));
    // The unknown word "sideways" gives order 0 and does not cost the level its place.
    EXPECT_EQ(spec.GetGroupOrders(), (std::vector<std::uint16_t>{1, 0, 2}));
    EXPECT_EQ(spec.GetBlankLabels(), (std::vector<std::string>{"-", "", ""}));
    ASSERT_EQ(spec.GetGroupRowCount(), 1);
    EXPECT_EQ(spec.GetGroupRowTexts()[0], "") << "an hdr without key reads with an empty text";
    // Reading started from the defaults: nothing of the earlier state is left.
    EXPECT_EQ(spec.GetDuplicateRowCount(), 0);
    EXPECT_TRUE(spec.GetHiddenKeys().empty());
    EXPECT_EQ(spec.GetCurrentKey(), CGroupSpec::kNoKey);
}

// Levels past the tenth are dropped from all three lists alike, so their sizes stay equal.
TEST(GroupSpec, ReadingKeepsAtMostTenLevels)
{
    std::string xml = "<groupspec mode=\"group\">";
    // Writes twelve levels, Text1 to Text12, two more than are kept.
    for (int i = 0; i < 12; ++i)
        xml += "<groupby field=\"Text" + std::to_string(i + 1) + "\"/>";
    xml += "</groupspec>";
    CGroupSpec spec;
    ASSERT_TRUE(Read(spec, xml));
    EXPECT_EQ(spec.GetGroupFields().size(), 10u);
    EXPECT_EQ(spec.GetGroupOrders().size(), 10u);
    EXPECT_EQ(spec.GetBlankLabels().size(), 10u);
}

TEST(GroupSpec, ReaderReturnsToTheOwnerAfterTheElement)
{
    // Elements after "groupspec" belong to the owner again.
    struct CDoc : COwner {
        using COwner::COwner;
        // Counts the element and then passes the call on, because COwner must still see
        // "groupspec" to hand it over.
        int OnStartElement(CXMLInputStream& input, std::string_view name) override
        {
            if (name == "after")
                ++m_after;
            return COwner::OnStartElement(input, name);
        }
        int m_after = 0;
    };
    CGroupSpec spec;
    CDoc doc(spec);
    CXMLInputStream input;
    // The inner "outline" ends before "groupspec" does, so the end of a child must not be taken
    // for the end of the grouping. If the grouping kept the parse too long, m_after would stay 0.
    ASSERT_TRUE(input.ParseBuffer("<doc><groupspec mode=\"outline\"><outline/></groupspec><after/></doc>", doc));
    EXPECT_EQ(doc.m_after, 1);
    EXPECT_EQ(spec.GetMode(), CGroupSpec::MODE_OUTLINE);
}

// The next key is one above the highest key of group and duplicate rows together, whichever list
// holds it: offsets 3 and 7 give 8, and adding 9 gives 10. Without rows the result is 0.
TEST(GroupSpec, NextDummyKey)
{
    CGroupSpec spec;
    EXPECT_EQ(spec.GetNextDummyKey(), 0u);
    spec.AddDuplicateRow(kDummy + 3, 4, kDummy + 1);
    spec.AddGroupRow(kDummy + 7, 1, "x");
    EXPECT_EQ(spec.GetNextDummyKey(), kDummy + 8);
    spec.AddDuplicateRow(kDummy + 9, 4, kDummy + 7);
    EXPECT_EQ(spec.GetNextDummyKey(), kDummy + 10);
    spec.ClearSavedRows();
    EXPECT_EQ(spec.GetNextDummyKey(), 0u);
}

TEST(GroupSpec, DummyAndDuplicateRowKeys)
{
    CGroupSpec spec;
    spec.AddDuplicateRow(kDummy + 3, 17, kDummy + 1);
    spec.AddDuplicateRow(kDummy + 4, 18, kDummy + 1);
    spec.AddDuplicateRow(kDummy + 5, 17, kDummy + 2);
    spec.AddGroupRow(kDummy + 1, 1, "a");
    spec.AddGroupRow(kDummy + 3, 1, "b"); // the same key twice is listed once
    // The old entry must disappear: the getter replaces the list's content instead of appending to
    // it.
    Keys keys = {99};
    spec.GetDummyRowKeys(keys);
    // Duplicate rows come first and group rows after them, each in the order they were added.
    // Offset 3 is already listed when the group row "b" is reached.
    EXPECT_EQ(keys, (Keys{kDummy + 3, kDummy + 4, kDummy + 5, kDummy + 1}));

    spec.GetDuplicateRowKeys(keys, 17);
    EXPECT_EQ(keys, (Keys{kDummy + 3, kDummy + 5}));
    // A task without duplicate rows yields its own key, so a caller always gets at least one key
    // to work with.
    spec.GetDuplicateRowKeys(keys, 20);
    EXPECT_EQ(keys, Keys{20});
    // A row added after a lookup is seen by the next one.
    spec.AddDuplicateRow(kDummy + 6, 20, kDummy + 2);
    spec.GetDuplicateRowKeys(keys, 20);
    EXPECT_EQ(keys, Keys{kDummy + 6});
}

// Both entries of task 17 go, because its duplicate row stands in for it. Tasks without duplicates
// and the row keys keep their places.
TEST(GroupSpec, DropDuplicatedTasksFromSequence)
{
    CGroupSpec spec;
    spec.AddDuplicateRow(kDummy + 3, 17, kDummy + 1);
    spec.SetSequence({17, kDummy + 3, 5, 17, 6});
    spec.DropDuplicatedTasksFromSequence();
    EXPECT_EQ(spec.GetSequence(), (Keys{kDummy + 3, 5, 6}));
}

// The path holds one text per level, from level 1 down to the row itself. The search runs
// backwards and each upper level continues from the row found for the level below, so for index 7
// level 1 is sought above A2, which gives "A" although "B" is nearer.
TEST(GroupSpec, HeaderKeyPathFollowsNearestRowsOfEachLevel)
{
    CGroupSpec spec;
    const std::pair<int, const char*> rows[] = {
        {1, "A"}, {2, "A1"}, {3, "A1x"}, {2, "A2"}, {3, "A2x"}, {3, "A2y"}, {1, "B"}, {3, "B?"}, {2, "B1"},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i)
        spec.AddGroupRow(kDummy + static_cast<std::uint32_t>(i), static_cast<std::uint16_t>(rows[i].first),
                         rows[i].second);

    struct SCase { int index; std::vector<std::string> path; };
    const SCase kCases[] = {
        {0, {"A"}},
        {2, {"A", "A1", "A1x"}},
        {5, {"A", "A2", "A2y"}},
        {8, {"B", "B1"}},
        // No level-2 row since B: the nearest level-2 row before it is A2, under A.
        {7, {"A", "A2", "B?"}},
    };
    std::vector<std::string> path;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.index);
        spec.GetHeaderKeyPath(c.index, path);
        EXPECT_EQ(path, c.path);
    }

    CAssertionCapture capture;
    // There are nine rows, so 9 is the first index past the end. The path still holds the last
    // case's texts and must come back empty.
    spec.GetHeaderKeyPath(9, path);
    EXPECT_TRUE(path.empty());
    // A negative index raises an assertion as well, which makes two in all.
    spec.GetHeaderKeyPath(-1, path);
    EXPECT_EQ(capture.Count(), 2);
}

TEST(GroupSpec, HeaderKeyPathWithMissingUpperLevel)
{
    // A level-3 row with no level-2 row before it still finds its level-1 row.
    CGroupSpec spec;
    spec.AddGroupRow(kDummy + 1, 1, "A");
    spec.AddGroupRow(kDummy + 2, 3, "deep");
    std::vector<std::string> path;
    spec.GetHeaderKeyPath(1, path);
    // The missing level leaves an empty text instead of shortening the path, so an entry's
    // position still tells its level.
    EXPECT_EQ(path, (std::vector<std::string>{"A", "", "deep"}));
}

// Each pair changes at most one entry per list. Collapsed {1, 2, 1, 3} becomes {2, 2, 1, 3} and
// then {5, 2, 1, 3}; hidden {2, 1} becomes {2, 2} and then {5, 2}. The pair for 9 finds nothing
// and is passed over.
TEST(GroupSpec, ReplaceTaskKeysTakesFirstEqualEntryPerPair)
{
    CGroupSpec spec;
    spec.SetCollapsedKeys({1, 2, 1, 3});
    spec.SetHiddenKeys({2, 1});
    spec.SetCurrentKey(1);
    spec.SetSecondKey(2);
    spec.SetFocusKey(7);
    // Pairs apply in order: 1 -> 2, then 2 -> 5 meets the first 2 of the changed list.
    spec.ReplaceTaskKeys({1, 2, 9}, {2, 5, 10});
    EXPECT_EQ(spec.GetCollapsedKeys(), (Keys{5, 2, 1, 3}));
    EXPECT_EQ(spec.GetHiddenKeys(), (Keys{5, 2}));
    // The single keys go through the same chain: 1 becomes 2 and then 5.
    EXPECT_EQ(spec.GetCurrentKey(), 5u);
    EXPECT_EQ(spec.GetSecondKey(), 5u);
    EXPECT_EQ(spec.GetFocusKey(), 7u);

    CAssertionCapture capture;
    // Lists of unequal length raise one assertion, yet the pairs they have in common are still
    // applied: 3 becomes 30, and 4 has no partner.
    spec.ReplaceTaskKeys({3, 4}, {30});
    EXPECT_EQ(capture.Count(), 1);
    EXPECT_EQ(spec.GetCollapsedKeys(), (Keys{5, 2, 1, 30}));
}

// The old keys stay and the new ones are appended, unlike in ReplaceTaskKeys. Pairs apply in order
// and see earlier additions: 1 adds 11, and the last pair then finds 11 and adds 21. Key 3 is in
// neither list, so 13 is not added.
TEST(GroupSpec, AddRemappedTaskKeysCopiesCollapsedAndHiddenState)
{
    CGroupSpec spec;
    spec.SetCollapsedKeys({1, 2});
    spec.SetHiddenKeys({2});
    spec.AddRemappedTaskKeys({2, 3, 1, 11}, {12, 13, 11, 21});
    EXPECT_EQ(spec.GetCollapsedKeys(), (Keys{1, 2, 12, 11, 21}));
    EXPECT_EQ(spec.GetHiddenKeys(), (Keys{2, 12}));
}

// Expand removes both entries of key 1, and Unhide both of key 4. Key 9 is in neither list and is
// ignored.
TEST(GroupSpec, ExpandAndUnhideDropEveryEntryOfTheirKeys)
{
    CGroupSpec spec;
    spec.SetCollapsedKeys({1, 2, 1, 3});
    spec.SetHiddenKeys({4, 5, 4, 6});
    spec.Expand(1);
    spec.Expand(9);
    spec.Unhide({4, 6, 9});
    EXPECT_EQ(spec.GetCollapsedKeys(), (Keys{2, 3}));
    EXPECT_EQ(spec.GetHiddenKeys(), Keys{5});
}

// The sequence survives the reset with the rows, although it is saved inside the "outline"
// element.
TEST(GroupSpec, ResetOutlineStateKeepsRowsAndSettings)
{
    CGroupSpec spec = RememberingSpec();
    spec.ResetOutlineState();
    EXPECT_EQ(spec.GetCurrentKey(), CGroupSpec::kNoKey);
    EXPECT_EQ(spec.GetSecondKey(), CGroupSpec::kNoKey);
    EXPECT_EQ(spec.GetFocusKey(), CGroupSpec::kNoKey);
    EXPECT_TRUE(spec.GetCollapsedKeys().empty());
    EXPECT_TRUE(spec.GetHiddenKeys().empty());
    EXPECT_EQ(spec.GetGroupRowCount(), 2);
    EXPECT_EQ(spec.GetSequence().size(), 3u);
}

TEST(GroupSpec, CopyGroupRowsIfSameGrouping)
{
    enum Change { NONE, SORT, ORDER, BOTH };
    struct SCase {
        const char* label;
        int mode;
        std::vector<std::uint16_t> fields;
        int outlineField;
        Change change;
        bool same;
        int resort;
        bool sequence;
    };
    const std::uint16_t t1 = static_cast<std::uint16_t>(kText1), t2 = static_cast<std::uint16_t>(kText2);
    // A resort of -1 means the call left the variable alone. Changed sort keys alone ask for 2 and
    // a changed level order alone for 1. When both change, the rows are still copied but the
    // sequence is not, and no request is made. Two specifications without grouping do not count as
    // the same, since there is no grouping to keep.
    const SCase kCases[] = {
        {"same fields", CGroupSpec::MODE_GROUP, {t1, t2}, 244, NONE, true, -1, true},
        {"fields swapped", CGroupSpec::MODE_GROUP, {t2, t1}, 244, NONE, false, -1, false},
        {"one level fewer", CGroupSpec::MODE_GROUP, {t1}, 244, NONE, false, -1, false},
        {"sort keys changed", CGroupSpec::MODE_GROUP, {t1, t2}, 244, SORT, true, 2, true},
        {"level order changed", CGroupSpec::MODE_GROUP, {t1, t2}, 244, ORDER, true, 1, true},
        {"sort and order changed", CGroupSpec::MODE_GROUP, {t1, t2}, 244, BOTH, true, -1, false},
        {"other mode", CGroupSpec::MODE_OUTLINE, {t1, t2}, t1, NONE, false, -1, false},
        {"no grouping on both sides", CGroupSpec::MODE_NONE, {}, 244, NONE, false, -1, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.label);
        CGroupSpec before = RememberingSpec();
        before.SetMode(c.mode);
        if (c.mode == CGroupSpec::MODE_NONE)
            before.SetGroupFields({});
        else
            Group(before, {t1, t2});
        CGroupSpec after;
        // Stale rows and a stale sequence in the target show that a mismatch clears them instead
        // of leaving them.
        after.AddGroupRow(kDummy + 50, 1, "stale");
        after.SetSequence({50});
        after.SetMode(c.mode);
        after.SetOutlineField(c.outlineField);
        if (c.mode != CGroupSpec::MODE_NONE)
            Group(after, c.fields);
        // Group has just set MODE_GROUP, so the row's mode is put back. That is not done for
        // "before", which is why the "other mode" row compares MODE_GROUP with MODE_OUTLINE.
        after.SetMode(c.mode);
        if (c.change == SORT || c.change == BOTH)
            after.SetSortDescending(0, true);
        // Differs from the ascending order that Group gives every level, and touches only the
        // second one.
        if (c.change == ORDER || c.change == BOTH)
            after.SetGroupOrder(1, CGroupSpec::ORDER_USE);

        // Starts at a value the call does not produce, so an untouched variable can be recognised.
        int resort = -1;
        EXPECT_EQ(before.CopyGroupRowsIfSameGrouping(after, resort), c.same);
        EXPECT_EQ(resort, c.resort);
        EXPECT_EQ(after.GetGroupRowCount(), c.same ? 2 : 0);
        EXPECT_EQ(after.GetDuplicateRowCount(), c.same ? 2 : 0);
        EXPECT_EQ(after.GetSequence(), c.sequence ? before.GetSequence() : Keys{});
        if (c.same) {
            // The lookup by task must work on the copied duplicate rows too, not just their count.
            Keys keys;
            after.GetDuplicateRowKeys(keys, 17);
            EXPECT_EQ(keys, (Keys{kDummy + 3, kDummy + 4}));
        }
    }
}

// In outline mode the outline field decides. The group fields are not compared: "before" still has
// Text1 as a level and "after" has none, yet the rows are copied. With another outline field, the
// rows copied a moment ago are removed again.
TEST(GroupSpec, CopyGroupRowsOfOutlineModeComparesOutlineField)
{
    CGroupSpec before = RememberingSpec();
    before.SetMode(CGroupSpec::MODE_OUTLINE);
    before.SetOutlineField(kText1);
    CGroupSpec after;
    after.SetMode(CGroupSpec::MODE_OUTLINE);
    after.SetOutlineField(kText1);
    int resort = 0;
    EXPECT_TRUE(before.CopyGroupRowsIfSameGrouping(after, resort));
    EXPECT_EQ(after.GetGroupRowCount(), 2);
    after.SetOutlineField(kText2);
    EXPECT_FALSE(before.CopyGroupRowsIfSameGrouping(after, resort));
    EXPECT_EQ(after.GetGroupRowCount(), 0);
}

// Copying rows onto itself, CopyFrom with itself and CopyFrom with null raise one assertion each.
// Clearing the target before copying would destroy the object's own rows, which the text
// comparison would reveal.
TEST(GroupSpec, CopyOntoItselfWritesAssertionAndChangesNothing)
{
    CGroupSpec spec = RememberingSpec();
    const std::string before = Write(spec, true);
    CAssertionCapture capture;
    int resort = 0;
    EXPECT_TRUE(spec.CopyGroupRowsIfSameGrouping(spec, resort));
    spec.CopyFrom(&spec);
    spec.CopyFrom(nullptr);
    EXPECT_EQ(capture.Count(), 3);
    EXPECT_EQ(Write(spec, true), before);
    EXPECT_EQ(resort, 0);
}

TEST(GroupSpec, CopiesCarryEverything)
{
    const CGroupSpec spec = RememberingSpec();
    CGroupSpec copy(spec);
    EXPECT_EQ(Write(copy, true, true), Write(spec, true, true));
    // Checked separately because the second key never appears in the written text.
    EXPECT_EQ(copy.GetSecondKey(), 6u);
    CGroupSpec assigned;
    assigned = spec;
    EXPECT_EQ(Write(assigned, true, true), Write(spec, true, true));
    Keys keys;
    assigned.GetDuplicateRowKeys(keys, 17);
    EXPECT_EQ(keys.size(), 2u);
    // Reset drops rows and settings alike, so only the bare element is left.
    assigned.Reset();
    EXPECT_EQ(Write(assigned, true), "<groupspec/>");
}

TEST(GroupSpec, FieldsOfLevelsAndUsedFields)
{
    CGroupSpec spec;
    Group(spec, {static_cast<std::uint16_t>(kText1), FID_RESOURCE_NAMES});
    spec.SetSortField(1, kText1);

    struct SCase { const char* label; int mode; bool summary; int level; bool shifted; int field; };
    // Field 244 is the answer wherever a level has no field. The shifted flag and the project
    // summary each move the levels down by one, so level 1 then gives the first field and level 2
    // the second. In outline mode only level 0 has a field.
    const SCase kCases[] = {
        {"group level 0", CGroupSpec::MODE_GROUP, false, 0, false, kText1},
        {"group level 1", CGroupSpec::MODE_GROUP, false, 1, false, FID_RESOURCE_NAMES},
        {"group level past the end", CGroupSpec::MODE_GROUP, false, 2, false, 244},
        {"shifted level 1", CGroupSpec::MODE_GROUP, false, 1, true, kText1},
        {"project summary level 2", CGroupSpec::MODE_GROUP, true, 2, false, FID_RESOURCE_NAMES},
        {"project summary level 0", CGroupSpec::MODE_GROUP, true, 0, false, 244},
        {"outline level 0", CGroupSpec::MODE_OUTLINE, false, 0, false, kText2},
        {"outline level 1", CGroupSpec::MODE_OUTLINE, false, 1, false, 244},
        {"no grouping", CGroupSpec::MODE_NONE, false, 0, false, 244},
    };
    spec.SetOutlineField(kText2);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.label);
        spec.SetMode(c.mode);
        spec.SetProjectSummary(c.summary);
        EXPECT_EQ(spec.GetGroupFieldOfLevel(c.level, c.shifted), c.field);
    }

    // The entry present beforehand must survive: GetUsedFields appends, unlike the key getters, so
    // the list is cleared by hand between the modes below.
    std::vector<std::uint16_t> used = {23};
    spec.SetMode(CGroupSpec::MODE_GROUP);
    spec.GetUsedFields(used);
    EXPECT_EQ(used, (std::vector<std::uint16_t>{23, static_cast<std::uint16_t>(kText1), FID_RESOURCE_NAMES, 244}));
    used.clear();
    spec.SetMode(CGroupSpec::MODE_OUTLINE);
    spec.GetUsedFields(used);
    EXPECT_EQ(used, std::vector<std::uint16_t>{static_cast<std::uint16_t>(kText2)});
    used.clear();
    spec.SetMode(CGroupSpec::MODE_NONE);
    spec.GetUsedFields(used);
    EXPECT_TRUE(used.empty());

    // The mode is still MODE_NONE here, so the answer depends on the list of group fields and not
    // on the mode.
    EXPECT_TRUE(spec.GroupsByResourceField());
    // Passes on all fields but the last, which leaves Text1 as the only level.
    spec.SetGroupFields({spec.GetGroupFields().begin(), spec.GetGroupFields().end() - 1});
    EXPECT_FALSE(spec.GroupsByResourceField());
}

} // namespace
