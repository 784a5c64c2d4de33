#include "structure/ValueList.h"
#include "values/FieldIds.h"

#include "platform/UiServices.h"
#include "support/TestSupport.h"
#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct SValue {
    const char* value;
    int level;
    const char* description = "";
};

// A list of the field holding the values in the given order.
CValueList MakeList(int fieldId, std::initializer_list<SValue> values)
{
    CValueList list(fieldId);
    for (const SValue& v : values)
        list.AppendValue(v.value, v.description, static_cast<std::uint8_t>(v.level));
    return list;
}

// The mask (upr, 1, "."), (num, 2, "-").
void SetLetterDigitsMask(CValueList& list)
{
    list.SetMaskRule(0, MST_UPPERCASE, '.', 1);
    list.SetMaskRule(1, MST_NUMBERS, '-', 2);
}

std::string ValuesWithLevels(const CValueList& list)
{
    std::string text;
    for (std::size_t i = 0; i < list.Values().size(); ++i) {
        if (i > 0)
            text += ' ';
        text += list.Values()[i] + "/" + std::to_string(list.Levels()[i]);
    }
    return text;
}

std::vector<std::string> Split(const CValueList& list, const std::string& code)
{
    std::vector<std::string> parts;
    list.SplitCode(code, parts);
    return parts;
}

// Routes the "valuelist" element of a document to the list.
class CValueListRoot : public CXMLObject
{
public:
    explicit CValueListRoot(CValueList& list) : m_list(list) {}
    int OnStartElement(CXMLInputStream& input, std::string_view name) override
    {
        if (name == "valuelist")
            m_list.OnBegin(input);
        return 0;
    }

private:
    CValueList& m_list;
};

bool ReadList(const std::string& xml, CValueList& list)
{
    CValueListRoot root(list);
    CXMLInputStream input;
    return input.ParseBuffer(xml, root);
}

std::string WriteList(const CValueList& list)
{
    std::string bytes;
    CXMLOutputStream out(bytes);
    list.WriteXML(out);
    return bytes;
}

TEST(ValueList, DefaultsDependOnTheField)
{
    struct SCase {
        const char* name;
        int fieldId;
        int restricted, append, codeList, autoSuffix;
    };
    const SCase kCases[] = {
        {"outline code", FID_OUTLINE_CODE1, 0, 1, 1, 0},
        {"last outline code", 237, 0, 1, 1, 0},
        {"WBS", FID_WBS, 0, 0, 1, 1},
        {"text field", FID_TEXT1, 1, 0, 0, 0},
        {"no field", -1, 1, 0, 0, 0},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const CValueList list(c.fieldId);
        EXPECT_EQ(c.restricted, list.GetRestricted());
        EXPECT_EQ(c.append, list.GetAppend());
        EXPECT_EQ(c.codeList, list.GetCodeList());
        EXPECT_EQ(c.autoSuffix, list.GetAutoSuffix());
        EXPECT_EQ(0, list.GetPrompt());
        EXPECT_EQ(0, list.GetOrder());
    }
}

TEST(ValueList, CopyKeepsOptionsAndValuesButNotGuids)
{
    CValueList source = MakeList(FID_OUTLINE_CODE1, {{"A", 0, "first"}, {"1", 1}});
    SetLetterDigitsMask(source);
    source.SetPrefix("X-");
    source.SetPrompt(1);
    source.SetTitle("Codes");
    source.AssignGuids();
    // An outline-code export numbers the values from 40.
    std::string exported;
    CXMLOutputStream exportStream(exported);
    int nextValueId = 40;
    source.WriteMSProjectOutlineCode(exportStream, nextValueId, "1", "");
    ASSERT_EQ(40, source.GetFirstValueId());

    const CValueList copy(source);
    EXPECT_EQ(FID_OUTLINE_CODE1, copy.GetFieldId());
    EXPECT_EQ(source.Values(), copy.Values());
    EXPECT_EQ(source.Descriptions(), copy.Descriptions());
    EXPECT_EQ(source.Mask().Lengths(), copy.Mask().Lengths());
    EXPECT_EQ("X-", copy.GetPrefix());
    EXPECT_EQ("Codes", copy.GetTitle());
    EXPECT_EQ(1, copy.GetPrompt());
    EXPECT_TRUE(copy.GetGuid().empty());
    EXPECT_TRUE(copy.ValueGuids().empty());
    EXPECT_EQ(0, copy.GetFirstValueId());

    CValueList target(FID_TEXT1);
    target = source;
    EXPECT_EQ("X-A.01", target.GetFullCode(1, true));

    tvtest::LogCapture log;
    target.CopyFrom(&target);
    target.CopyFrom(nullptr);
    EXPECT_EQ(2u, target.Values().size());
    EXPECT_NE(std::string::npos, log.Text().find("FATAL: Assertion failure in ValueList.cpp"));

    target.Reset();
    EXPECT_EQ(-1, target.GetFieldId());
    EXPECT_TRUE(target.Values().empty());
    EXPECT_EQ(1, target.GetRestricted());
}

TEST(ValueList, JoinPadsAndCasesPartsByTheMask)
{
    CValueList list(FID_OUTLINE_CODE1);
    SetLetterDigitsMask(list);
    EXPECT_EQ("A.07", list.JoinCode({"a", "7"}, -1));
    // A part beyond the mask has no rule and "." before it.
    EXPECT_EQ("A.07.x", list.JoinCode({"a", "7", "x"}, -1));
    // One level for every part: the separator of the level before it.
    EXPECT_EQ("07.08", list.JoinCode({"7", "8"}, 1));

    struct SCase {
        const char* name;
        int type;
        int length;
        const char* part;
        const char* joined;
    };
    const SCase kCases[] = {
        {"digits padded with 0", MST_NUMBERS, 3, "7", "007"},
        {"upper case padded with A", MST_UPPERCASE, 2, "b", "AB"},
        {"lower case padded with a", MST_LOWERCASE, 3, "Q", "aaq"},
        {"characters padded with *", MST_CHARACTERS, 2, "x", "*x"},
        {"longer part kept whole", MST_NUMBERS, 2, "12345", "12345"},
        {"any length", MST_NUMBERS, 0, "7", "7"},
        {"multibyte upper case counted by characters", MST_UPPERCASE, 3, "éa", "AÉA"},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CValueList one(FID_OUTLINE_CODE1);
        one.SetMaskRule(0, c.type, '.', c.length);
        EXPECT_EQ(c.joined, one.JoinCode({c.part}, -1));
    }
}

TEST(ValueList, EmptySeparatorIsLeftOutWhenJoining)
{
    CValueList list(FID_OUTLINE_CODE1);
    list.SetMaskRule(0, MST_UPPERCASE, 0, 1);
    list.SetMaskRule(1, MST_NUMBERS, '.', 2);
    list.SetPrefix("P");
    EXPECT_EQ("PA07", list.JoinCode({"a", "7"}, -1));
}

TEST(ValueList, SplitFollowsPrefixMaskAndRestriction)
{
    CValueList noMask(FID_OUTLINE_CODE1);
    noMask.SetPrefix("X-");
    EXPECT_EQ((std::vector<std::string>{"1", "2"}), Split(noMask, "X-1.2"));
    noMask.SetPrefix("x-");
    EXPECT_EQ((std::vector<std::string>{"X-1", "2"}), Split(noMask, "X-1.2"));
    EXPECT_TRUE(Split(noMask, "").empty());

    CValueList oneLevel(FID_OUTLINE_CODE1);
    oneLevel.SetMaskRule(0, MST_CHARACTERS, '.', 0);
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), Split(oneLevel, "1.2.3"));
    oneLevel.SetRestricted(1);
    EXPECT_EQ((std::vector<std::string>{"1", "2.3"}), Split(oneLevel, "1.2.3"));

    CValueList mixed(FID_OUTLINE_CODE1);
    SetLetterDigitsMask(mixed);
    EXPECT_EQ((std::vector<std::string>{"A", "07", "x"}), Split(mixed, "A.07-x"));

    const CValueList plain(FID_TEXT1);
    EXPECT_EQ((std::vector<std::string>{"a.b"}), Split(plain, "a.b"));
}

TEST(ValueList, MaskRulesOutsideTheMask)
{
    CValueList list(FID_OUTLINE_CODE1);
    SetLetterDigitsMask(list);
    int type = -1;
    char32_t separator = 0;
    int length = -1;
    list.GetMaskRule(5, 1, type, separator, length);
    EXPECT_EQ(MST_NUMBERS, type);
    EXPECT_EQ(U'-', separator); // lowered to the last level
    EXPECT_EQ(2, length);
    list.GetMaskRule(-1, 0, type, separator, length);
    EXPECT_EQ(U'.', separator);
    list.GetMaskRule(2, 2, type, separator, length);
    EXPECT_EQ(MST_CHARACTERS, type);
    EXPECT_EQ(0, length);

    const CValueList plain(FID_TEXT1);
    plain.GetMaskRule(0, 0, type, separator, length);
    EXPECT_EQ(kPlainListSeparator, separator);

    // Growing the mask copies the rule into every new level; 0xFF stands for ".".
    CValueList grown(FID_OUTLINE_CODE1);
    grown.SetMaskRule(2, MST_LOWERCASE, kPlainListSeparator, 4);
    EXPECT_EQ(3u, grown.Mask().Types().size());
    EXPECT_EQ((std::vector<char32_t>{'.', '.', '.'}), grown.Mask().Separators());
    EXPECT_EQ(4, grown.Mask().Lengths()[0]);

    tvtest::LogCapture log;
    grown.SetMaskRule(-1, MST_NUMBERS, '.', 1);
    EXPECT_EQ(3u, grown.Mask().Types().size());
    EXPECT_NE(std::string::npos, log.Text().find("Assertion failure"));
}

TEST(ValueList, EnsureMaskLevelsAddsCharacterLevels)
{
    CValueList list = MakeList(FID_OUTLINE_CODE1, {{"A", 0}, {"1", 1}, {"x", 2}, {"B", 0}});
    list.SetMaskRule(0, MST_UPPERCASE, '-', 1);
    EXPECT_EQ(3, list.EnsureMaskLevels());
    EXPECT_EQ(MST_CHARACTERS, list.Mask().Types()[2]);
    EXPECT_EQ(U'.', list.Mask().Separators()[2]);
}

TEST(ValueList, PartFitsMask)
{
    struct SCase {
        const char* name;
        int type;
        int length;
        const char* part;
        const char* description;
        bool valid;
    };
    const SCase kCases[] = {
        {"letter of the wrong case for upr", MST_UPPERCASE, 0, "b", "", true},
        {"digit for upr", MST_UPPERCASE, 0, "1", "", false},
        {"accented letter for lwr", MST_LOWERCASE, 0, "É", "", true},
        {"letter for num", MST_NUMBERS, 0, "1a", "", false},
        {"separator inside chr", MST_CHARACTERS, 0, "1.5", "", false},
        {"other punctuation for chr", MST_CHARACTERS, 0, "1-5", "", true},
        {"empty part without description", MST_CHARACTERS, 0, "", "", true},
        {"empty part with description", MST_CHARACTERS, 0, "", "text", false},
        {"within the length", MST_NUMBERS, 3, "123", "", true},
        {"longer than the length", MST_NUMBERS, 2, "123", "", false},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CValueList list(FID_OUTLINE_CODE1);
        list.SetMaskRule(0, c.type, '.', c.length);
        EXPECT_EQ(c.valid, list.PartFitsMask(c.part, c.description, 0));
    }

    // A plain list has no separator of its own: a "." is an ordinary character.
    CValueList plain(FID_TEXT1);
    EXPECT_TRUE(plain.PartFitsMask("1.5", "", 0));
}

TEST(ValueList, TooLongPartMayLiftTheLength)
{
    tvplatform::ScriptedUiServices ui;
    CValueList list(FID_OUTLINE_CODE1);
    SetLetterDigitsMask(list);
    int adjusted = -1;
    ui.QueueAnswer(tvplatform::IDNO);
    EXPECT_FALSE(list.CheckPartAgainstMask(ui, "123", "", 1, adjusted));
    EXPECT_EQ(-1, adjusted);
    EXPECT_EQ(2, list.Mask().Lengths()[1]);

    ui.QueueAnswer(tvplatform::IDYES);
    EXPECT_TRUE(list.CheckPartAgainstMask(ui, "123", "", 1, adjusted));
    EXPECT_EQ(1, adjusted);
    EXPECT_EQ(0, list.Mask().Lengths()[1]);
    EXPECT_EQ(MST_NUMBERS, list.Mask().Types()[1]);
    EXPECT_EQ(U'-', list.Mask().Separators()[1]);

    ASSERT_EQ(2u, ui.boxes.size());
    EXPECT_EQ("The value '123' is longer than the mask currently permits.\n\nWould you like to set the mask length "
              "to automatically adjust?",
              ui.boxes[0].text);
    EXPECT_EQ(tvplatform::MB_YESNO | tvplatform::MB_ICONQUESTION, ui.boxes[0].style);
}

// Values taken or cleared as a whole leave the mask alone, and no GUID stays with a value it
// was not made for.
TEST(ValueList, ValuesTakenAsAWholeKeepTheMaskAndDropValueGuids)
{
    CValueList source = MakeList(FID_OUTLINE_CODE1, {{"A", 0, "a"}, {"01", 1, "one"}});
    source.SetCollapsed(0, true);
    CValueList target = MakeList(FID_OUTLINE_CODE1, {{"Z", 0}, {"Y", 0}});
    SetLetterDigitsMask(target);
    target.AssignGuids();

    target.CopyValuesFrom(source);
    EXPECT_EQ("A/0 01/1", ValuesWithLevels(target));
    EXPECT_EQ(source.Descriptions(), target.Descriptions());
    EXPECT_EQ(1, target.IsCollapsed(0));
    EXPECT_EQ("", target.GetValueGuid(0)) << "the GUID of the value replaced";
    EXPECT_EQ("A.01", target.GetFullCode(1, true)) << "the mask stays";

    target.AssignGuids();
    target.ClearValues();
    EXPECT_TRUE(target.Values().empty());
    EXPECT_TRUE(target.ValueGuids().empty());
    EXPECT_EQ(2, target.Mask().LevelCount());
    target.AddValue("b", "", false, true);
    EXPECT_EQ("", target.GetValueGuid(0));
}

// The check is given no user interface: it cannot ask.
TEST(ValueList, CheckValuesAgainstMaskNeverAsks)
{
    CValueList list = MakeList(FID_OUTLINE_CODE1, {{"A", 0}, {"03", 1}});
    SetLetterDigitsMask(list);
    EXPECT_TRUE(list.CheckValuesAgainstMask());
    const std::string tooLong = "003";
    list.SetValue(1, &tooLong, nullptr);
    EXPECT_FALSE(list.CheckValuesAgainstMask());
}

TEST(ValueList, ConformFitsPartsOrFallsBack)
{
    CValueList list(FID_OUTLINE_CODE1);
    SetLetterDigitsMask(list);
    EXPECT_EQ("45", list.ConformPart("12345", 1, "00"));
    EXPECT_EQ("00", list.ConformPart("1x", 1, "00"));
    EXPECT_EQ("b", list.ConformPart("b", 0, "Z"));
    EXPECT_EQ("B.45.tail", list.ConformCode("b.12345-tail", "Z.00"));
    // The second level ends at "-": "12345.tail" is one part and does not fit.
    EXPECT_EQ("B.00", list.ConformCode("b.12345.tail", "Z.00"));
    EXPECT_EQ("Z.07", list.ConformCode("1.7", "Z.00"));
}

TEST(ValueList, TranslateCodeBlanksCodesUnderDeletedOnes)
{
    CValueList before(FID_OUTLINE_CODE1);
    CValueList after(FID_OUTLINE_CODE1);
    SetLetterDigitsMask(after);
    after.SetPrefix("N-");
    EXPECT_EQ("N-A.03.x", after.TranslateCode({"b"}, "a.3.x", before));
    EXPECT_EQ("", after.TranslateCode({"A.3"}, "a.3.x", before));
    EXPECT_EQ("", after.TranslateCode({"a"}, "a.3", before));
    EXPECT_EQ("N-A.03", after.TranslateCode({"a.3.x"}, "a.3", before));
}

// An empty entry among the deleted codes used to match every code and blank it.
TEST(ValueList, TranslateCodeIgnoresAnEmptyDeletedCode)
{
    const CValueList before(FID_OUTLINE_CODE1);
    const CValueList after(FID_OUTLINE_CODE1);
    EXPECT_EQ("a.3", after.TranslateCode({""}, "a.3", before));
}

TEST(ValueList, FindValueByPartsGivesTheInsertPosition)
{
    const CValueList list = MakeList(FID_OUTLINE_CODE1, {{"A", 0}, {"1 ", 1}, {"3", 1}, {"x", 2}, {"B", 0}});
    struct SCase {
        const char* name;
        std::vector<std::string> parts;
        bool sorted;
        bool found;
        int index;
        int depth;
    };
    const SCase kCases[] = {
        {"found ignoring case and trailing blanks", {"a", "1"}, false, true, 1, 2},
        {"deep value", {"A", "3", "X"}, false, true, 3, 3},
        {"missing child goes after the siblings", {"A", "2"}, false, false, 4, 1},
        {"missing child sorted between siblings", {"A", "2"}, true, false, 2, 1},
        {"missing top value goes to the end", {"C"}, false, false, 5, 0},
        {"missing top value sorted", {"AA"}, true, false, 4, 0},
        {"no parts", {}, false, false, -1, 0},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        int index = 99;
        int depth = 99;
        EXPECT_EQ(c.found, list.FindValueByParts(c.parts, index, depth, c.sorted));
        EXPECT_EQ(c.index, index);
        EXPECT_EQ(c.depth, depth);
    }
    EXPECT_EQ(3, list.FindValue("A.3.x"));
    EXPECT_EQ(-1, list.FindValue("A.9"));
}

TEST(ValueList, AddValueCreatesMissingParents)
{
    CValueList list = MakeList(FID_OUTLINE_CODE1, {{"A", 0}, {"1", 1}, {"X", 0}});
    list.AddValue("A.B.C", "leaf", false, true);
    EXPECT_EQ("A/0 1/1 B/1 C/2 X/0", ValuesWithLevels(list));
    EXPECT_EQ((std::vector<std::string>{"", "", "", "leaf", ""}), list.Descriptions());

    // An existing value only takes the description.
    list.AddValue("a.b", "middle", false, true);
    EXPECT_EQ(5u, list.Values().size());
    EXPECT_EQ("middle", list.GetDescription(2));

    // Without look-up only the last part is added, at the end.
    list.AddValue("Q.R", "r", false, false);
    EXPECT_EQ("R/1", ValuesWithLevels(list).substr(ValuesWithLevels(list).rfind(' ') + 1));

    list.AddValue("", "nothing", false, true);
    EXPECT_EQ(6u, list.Values().size());

    CValueList plain(FID_TEXT1);
    plain.AddValue("one.two", "d", true, true);
    plain.AddValue("one.two", "e", true, true);
    EXPECT_EQ("one.two/0", ValuesWithLevels(plain));
    EXPECT_EQ("e", plain.GetDescription(0));
}

TEST(ValueList, SetAndInsertValues)
{
    CValueList list = MakeList(FID_OUTLINE_CODE1, {{"A", 0}, {"1", 1}});
    const std::string value = "Z";
    list.SetValue(3, &value, nullptr);
    EXPECT_EQ("A/0 1/1 /1 Z/1", ValuesWithLevels(list));
    const std::string description = "d";
    list.SetValue(0, nullptr, &description);
    EXPECT_EQ("A", list.Values()[0]);
    EXPECT_EQ("d", list.Descriptions()[0]);

    CValueList tree = MakeList(FID_OUTLINE_CODE1, {{"A", 0}, {"1", 1}, {"B", 0}});
    tree.InsertBlankValue(2); // takes the deeper level of the value before
    EXPECT_EQ("A/0 1/1 /1 B/0", ValuesWithLevels(tree));
    tree.InsertBlankValue(0);
    EXPECT_EQ("/0 A/0 1/1 /1 B/0", ValuesWithLevels(tree));
    tree.InsertBlankValue(7);
    EXPECT_EQ(8u, tree.Values().size());
    EXPECT_EQ(8u, tree.CollapsedFlags().size());

    tvtest::LogCapture log;
    tree.SetValue(-2, &value, nullptr);
    EXPECT_EQ(8u, tree.Values().size());
    EXPECT_NE(std::string::npos, log.Text().find("Assertion failure"));
}

TEST(ValueList, DeleteValueTakesItsSubtree)
{
    CValueList list = MakeList(FID_OUTLINE_CODE1, {{"A", 0}, {"1", 1}, {"x", 2}, {"2", 1}, {"B", 0}});
    list.DeleteValue(1);
    EXPECT_EQ("A/0 2/1 B/0", ValuesWithLevels(list));
    list.DeleteValue(-1);
    EXPECT_EQ(3u, list.Values().size());
}

TEST(ValueList, MoveValuesPastSiblings)
{
    struct SCase {
        const char* name;
        bool up;
        int index;
        int result;
        const char* after;
    };
    const SCase kCases[] = {
        {"down past a sibling with children", false, 0, 2, "B/0 B1/1 A/0 C/0"},
        {"up past a sibling with children", true, 3, 1, "A/0 C/0 B/0 B1/1"},
        {"first value up", true, 0, 0, "A/0 B/0 B1/1 C/0"},
        {"last sibling down", false, 3, 3, "A/0 B/0 B1/1 C/0"},
        {"only child up", true, 2, 2, "A/0 B/0 B1/1 C/0"},
        {"only child down", false, 2, 2, "A/0 B/0 B1/1 C/0"},
        {"block down", false, 1, 2, "A/0 C/0 B/0 B1/1"},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CValueList list = MakeList(FID_OUTLINE_CODE1, {{"A", 0, "a"}, {"B", 0, "b"}, {"B1", 1, "b1"}, {"C", 0, "c"}});
        list.SetCollapsed(1, true);
        EXPECT_EQ(c.result, c.up ? list.MoveValueUp(c.index) : list.MoveValueDown(c.index));
        EXPECT_EQ(c.after, ValuesWithLevels(list));
        // Descriptions and collapsed flags travel with their values.
        for (std::size_t i = 0; i < list.Values().size(); ++i) {
            std::string lower = list.Values()[i];
            for (char& ch : lower)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_EQ(lower, list.Descriptions()[i]);
            EXPECT_EQ(list.Values()[i] == "B" ? 1 : 0, list.CollapsedFlags()[i]);
        }
    }
}

TEST(ValueList, ChangeLevel)
{
    struct SCase {
        const char* name;
        int index;
        bool indent;
        bool changed;
        const char* after;
    };
    const SCase kCases[] = {
        {"indent takes the subtree along", 2, true, true, "A/0 1/1 B/1 b1/2 C/0"},
        {"cannot indent right below the parent", 3, true, false, "A/0 1/1 B/0 b1/1 C/0"},
        {"cannot indent the first value", 0, true, false, "A/0 1/1 B/0 b1/1 C/0"},
        {"cannot outdent a top value", 4, false, false, "A/0 1/1 B/0 b1/1 C/0"},
        {"outdent", 3, false, true, "A/0 1/1 B/0 b1/0 C/0"},
        {"index beyond the list", 5, false, false, "A/0 1/1 B/0 b1/1 C/0"},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CValueList list = MakeList(FID_OUTLINE_CODE1, {{"A", 0}, {"1", 1}, {"B", 0}, {"b1", 1}, {"C", 0}});
        EXPECT_EQ(c.changed, list.ChangeLevel(c.index, c.indent));
        EXPECT_EQ(c.after, ValuesWithLevels(list));
    }
    CValueList plain = MakeList(FID_TEXT1, {{"a", 0}, {"b", 0}});
    EXPECT_FALSE(plain.ChangeLevel(1, true));
}

TEST(ValueList, RenameValue)
{
    CValueList list = MakeList(FID_OUTLINE_CODE1, {{"A", 0}, {"1", 1}, {"B", 0}});
    const std::string description = "renamed";
    EXPECT_TRUE(list.RenameValue("A.1", "A.2", &description));
    EXPECT_EQ("A/0 2/1 B/0", ValuesWithLevels(list));
    EXPECT_EQ("renamed", list.GetDescription(1));
    // The new code exists: only the description changes, and only when one is given.
    EXPECT_FALSE(list.RenameValue("A.2", "B", nullptr));
    const std::string other = "b";
    EXPECT_TRUE(list.RenameValue("whatever", "B", &other));
    EXPECT_EQ("b", list.GetDescription(2));
    EXPECT_FALSE(list.RenameValue("A.2", "C", nullptr)); // different number of parts
    EXPECT_FALSE(list.RenameValue("Q", "R", nullptr));
    EXPECT_EQ("A/0 2/1 B/0", ValuesWithLevels(list));
}

TEST(ValueList, Cleaning)
{
    CValueList list = MakeList(FID_OUTLINE_CODE1, {{"A", 0}, {"1", 1}, {" ", 0}, {"a", 0}, {"x", 1}, {"B", 0}});
    list.RemoveEmptyAndDuplicateValues();
    EXPECT_EQ("A/0 1/1 B/0", ValuesWithLevels(list));

    CValueList wbs = MakeList(FID_WBS, {{"1", 0}, {"1", 1}, {"1", 2}, {"2", 1}, {"2", 0}, {"1", 1}});
    wbs.RemoveLeafValues();
    EXPECT_EQ("1/0 1/1 2/0", ValuesWithLevels(wbs));

    CValueList noSuffix = MakeList(FID_OUTLINE_CODE1, {{"1", 0}, {"1", 1}});
    noSuffix.RemoveLeafValues();
    EXPECT_EQ(2u, noSuffix.Values().size());
}

TEST(ValueList, CodesOfValues)
{
    CValueList list = MakeList(FID_OUTLINE_CODE1, {{"a", 0}, {"7", 1}, {"x ", 2}, {"3", 1}, {"b", 0}});
    SetLetterDigitsMask(list);
    list.SetPrefix("P:");
    EXPECT_EQ("P:A.07.x ", list.GetFullCode(2, true));
    EXPECT_EQ("P:07", list.GetFullCode(1, false));
    EXPECT_EQ("", list.GetFullCode(-1, true));
    std::vector<std::string> parts;
    list.GetCodeParts(3, parts);
    EXPECT_EQ((std::vector<std::string>{"a", "3"}), parts);
    std::vector<std::string> codes;
    list.GetFullCodes(codes);
    EXPECT_EQ((std::vector<std::string>{"P:A", "P:A.07", "P:A.07.x", "P:A.03", "P:B"}), codes);
    EXPECT_EQ(3, list.GetSubtreeSize(0));
    std::vector<std::string> children;
    list.GetChildValues({"A"}, children);
    EXPECT_EQ((std::vector<std::string>{"7", "3"}), children);
    list.GetChildValues({"Z"}, children);
    EXPECT_EQ(2u, children.size());

    tvtest::LogCapture log;
    EXPECT_EQ("", list.GetDescription(5));
    EXPECT_EQ(0, list.GetValueLevel(-1));
    EXPECT_EQ("", list.GetValueGuid(0));
    EXPECT_NE(std::string::npos, log.Text().find("Assertion failure"));
}

TEST(ValueList, ValidateCodeEdit)
{
    struct SCase {
        const char* name;
        const char* newCode;
        const char* oldCode;
        bool valid;
        const char* result;  // the new code afterwards, when valid
        const char* message; // the message box shown, when not valid
        int duplicate;
    };
    const SCase kCases[] = {
        {"lowest part alone", "7", "A.03", true, "A.07", "", 0},
        {"whole code", " a.7 ", "A.03", true, "A.07", "", 0},
        {"existing code elsewhere", "05", "A.03", true, "A.05", "", 1},
        {"same code again", "03", "A.03", true, "A.03", "", 0},
        {"higher part changed", "B.07", "A.03", false, "", "You can only edit the lowest level part of the code", 0},
        {"empty old code", "7", "", false, "", "New code must be at same level as old code", 0},
        {"other level", "A.07-1", "A.03", false, "", "New code must be at same level as old code", 0},
        {"unknown old code", "7", "C.03.1", false, "", "Old code unrecognized. Using Prefix?", 0},
        {"does not fit the mask", "x", "A.03", false, "",
         "The value does not match the mask defined for the code or exceeds 255 characters in length.", 0},
        {"both empty", "", "", true, "", "", 0},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        tvplatform::ScriptedUiServices ui;
        CValueList list = MakeList(FID_OUTLINE_CODE1, {{"A", 0}, {"03", 1}, {"05", 1}});
        SetLetterDigitsMask(list);
        std::string code = c.newCode;
        int adjusted = 5;
        int duplicate = 5;
        EXPECT_EQ(c.valid, list.ValidateCodeEdit(ui, code, c.oldCode, adjusted, duplicate));
        EXPECT_EQ(-1, adjusted);
        if (c.valid) {
            EXPECT_EQ(c.result, code);
            EXPECT_EQ(c.duplicate, duplicate);
            EXPECT_TRUE(ui.boxes.empty());
        } else {
            ASSERT_EQ(1u, ui.boxes.size());
            EXPECT_EQ(c.message, ui.boxes[0].text);
            EXPECT_EQ(tvplatform::MB_OK, ui.boxes[0].style);
        }
    }
}

TEST(ValueList, ValidateCodeEditUnderAnAutomaticSuffix)
{
    tvplatform::ScriptedUiServices ui;
    CValueList wbs = MakeList(FID_WBS, {{"1", 0}, {"2", 1}});
    std::string code = "9";
    int adjusted = 0;
    int duplicate = 0;
    EXPECT_TRUE(wbs.ValidateCodeEdit(ui, code, "1.2.7", adjusted, duplicate));
    EXPECT_EQ("1.2.9", code);
    // A part longer than the mask asks, and Yes lifts the level's length.
    wbs.SetMaskRule(2, MST_NUMBERS, '.', 1);
    ui.QueueAnswer(tvplatform::IDYES);
    code = "12";
    EXPECT_TRUE(wbs.ValidateCodeEdit(ui, code, "1.2.7", adjusted, duplicate));
    EXPECT_EQ(2, adjusted);
    EXPECT_EQ("1.2.12", code);
}

TEST(ValueList, AcceptValue)
{
    struct SCase {
        const char* name;
        int restricted, append, prompt;
        const char* typed;
        bool accepted;
        const char* code;
        const char* added;
        bool promptNo;
    };
    const SCase kCases[] = {
        {"found by value and description", 1, 0, 0, "a.03 - three", true, "A.03", "", false},
        {"found by full code", 1, 0, 0, "a.03", true, "A.03", "", false},
        {"unpadded code is not found", 1, 0, 0, "a.3", false, "a.3", "", false},
        {"found with padding", 1, 0, 0, "A.03", true, "A.03", "", false},
        {"empty", 1, 0, 0, "   ", true, "", "", false},
        {"not fitting the mask", 0, 1, 0, "A.x", false, "A.x", "", false},
        {"restricted", 1, 1, 0, "B.7", false, "B.7", "", false},
        {"appended", 0, 1, 0, " b.7", true, "B.07", "B.07", false},
        {"prompted and added", 0, 1, 1, "b.7", true, "B.07", "B.07", false},
        {"prompted and declined", 0, 1, 1, "b.7", true, "B.07", "", true},
        {"accepted without adding", 0, 0, 0, "b.7", true, "b.7", "", false},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        tvplatform::ScriptedUiServices ui;
        ui.promptAnswers.push_back({!c.promptNo, "entered"});
        CValueList list = MakeList(FID_OUTLINE_CODE1, {{"A", 0}, {"03", 1, "three"}});
        SetLetterDigitsMask(list);
        list.SetRestricted(c.restricted);
        list.SetAppend(c.append);
        list.SetPrompt(c.prompt);
        std::string code = c.typed;
        int adjusted = 0;
        std::string added = "old";
        std::string addedDescription = "old";
        EXPECT_EQ(c.accepted, list.AcceptValue(ui, code, "Department", adjusted, added, addedDescription));
        EXPECT_EQ(c.code, code);
        EXPECT_EQ(c.added, added);
        EXPECT_EQ(*c.added ? 4u : 2u, list.Values().size());
        if (*c.added) {
            EXPECT_EQ(3, list.FindValue(c.added));
            EXPECT_EQ(c.prompt ? "entered" : "", addedDescription);
            EXPECT_EQ(c.prompt ? "entered" : "", list.GetDescription(3));
        }
        if (c.prompt) {
            ASSERT_EQ(1u, ui.valuePrompts.size());
            EXPECT_EQ("Department", ui.valuePrompts[0].fieldTitle);
            EXPECT_EQ("B.07", ui.valuePrompts[0].value);
        }
    }
}

// A code typed without the mask's padding ("a.3" for "A.03") used to be added again over the
// existing value, which lost its description.
TEST(ValueList, AcceptValueOfAnUnpaddedExistingCodeKeepsItsDescription)
{
    tvplatform::ScriptedUiServices ui;
    CValueList list = MakeList(FID_OUTLINE_CODE1, {{"A", 0}, {"03", 1, "three"}});
    SetLetterDigitsMask(list);
    list.SetPrompt(1);
    std::string code = "a.3";
    int adjusted = 0;
    std::string added, addedDescription;
    EXPECT_TRUE(list.AcceptValue(ui, code, "Department", adjusted, added, addedDescription));
    EXPECT_EQ("A.03", code);
    EXPECT_EQ("", added);
    EXPECT_EQ("three", list.GetDescription(1));
    EXPECT_EQ(2u, list.Values().size());
    EXPECT_TRUE(ui.valuePrompts.empty());
}

TEST(ValueList, PromptWithoutAWindowAddsWithAnEmptyDescription)
{
    CValueList list(FID_OUTLINE_CODE1);
    list.SetPrompt(1);
    std::string code = "N";
    int adjusted = 0;
    std::string added = "old", addedDescription = "old";
    EXPECT_TRUE(list.AcceptValue(tvplatform::SilentUiServices(), code, "Department", adjusted, added, addedDescription));
    EXPECT_EQ("N", added);
    EXPECT_EQ("", addedDescription);
    EXPECT_EQ(0, list.FindValue("N"));
}

TEST(ValueList, AcceptValueKeepsTheCodeUnderAnAutomaticSuffix)
{
    CValueList wbs = MakeList(FID_WBS, {{"1", 0, "phase"}, {"2", 1}});
    wbs.SetAppend(1);
    std::string code = "1.2.7";
    int adjusted = 0;
    std::string added, addedDescription;
    EXPECT_TRUE(wbs.AcceptValue(tvplatform::SilentUiServices(), code, "WBS", adjusted, added, addedDescription));
    EXPECT_EQ("1.2.7", code);
    EXPECT_EQ("", added);

    code = "3.1.4";
    EXPECT_TRUE(wbs.AcceptValue(tvplatform::SilentUiServices(), code, "WBS", adjusted, added, addedDescription));
    EXPECT_EQ("3.1.4", code);
    EXPECT_EQ("3.1", added);
    EXPECT_EQ(3, wbs.FindValue("3.1"));
}

TEST(ValueList, DisplayTexts)
{
    CValueList list = MakeList(FID_OUTLINE_CODE1, {{"A", 0, "Alpha"}, {"03", 1, "Three"}, {"04", 1}});
    SetLetterDigitsMask(list);
    const char* const kExpected[] = {"A.03", "Three", "A.03 - Three", "Three [A.03]",
                                     "03", "03 - Three", "Three [03]"};
    for (int style = 0; style < 7; ++style) {
        SCOPED_TRACE(style);
        EXPECT_EQ(kExpected[style], list.GetItemDisplayText(1, style));
        EXPECT_EQ(style < 4 ? "A.04" : "04", list.GetItemDisplayText(2, style));
    }
    EXPECT_EQ("", list.GetItemDisplayText(-1, 0));
    EXPECT_EQ("A.03 - Three", list.GetDisplayText("a.03", 2));
    EXPECT_EQ("Q.1", list.GetDisplayText("Q.1", 2));

    std::vector<std::string> names;
    GetValueListDisplayFormats(names, false);
    EXPECT_EQ(4u, names.size());
    GetValueListDisplayFormats(names, true);
    EXPECT_EQ(11u, names.size());
    EXPECT_EQ("Description [Relative Value]", names.back());
}

TEST(ValueList, DisplayTextUnderAnAutomaticSuffixShowsTheParentDescription)
{
    const CValueList wbs = MakeList(FID_WBS, {{"1", 0}, {"2", 1, "Design"}, {"3", 1}});
    EXPECT_EQ("1.2.7 - Design", wbs.GetDisplayText("1.2.7", 2));
    EXPECT_EQ("Design [7]", wbs.GetDisplayText("1.2.7", 6));
    EXPECT_EQ("1.3.7", wbs.GetDisplayText("1.3.7", 2));
    EXPECT_EQ("1.9.7", wbs.GetDisplayText("1.9.7", 2));
}

TEST(ValueList, IndentedDisplayTexts)
{
    CValueList list = MakeList(FID_OUTLINE_CODE1, {{"b", 0}, {"1", 1}, {"a", 0}});
    std::vector<std::string> texts = {"stale"};
    list.GetIndentedDisplayTexts(texts, 0);
    EXPECT_EQ((std::vector<std::string>{"", "b", "    b.1", "a"}), texts);
    list.SetOrder(VLO_ASCENDING);
    list.SetDefaultValue("a");
    list.GetIndentedDisplayTexts(texts, 0);
    EXPECT_EQ((std::vector<std::string>{"    b.1", "a", "b"}), texts);
    list.SetOrder(VLO_DESCENDING);
    list.GetIndentedDisplayTexts(texts, 0);
    EXPECT_EQ((std::vector<std::string>{"b", "a", "    b.1"}), texts);

    CValueList plain = MakeList(FID_TEXT1, {{"x", 0, "ex"}});
    plain.GetIndentedDisplayTexts(texts, 3);
    EXPECT_EQ((std::vector<std::string>{"", "ex [x]"}), texts);
}

TEST(ValueList, XmlRoundTrip)
{
    CValueList wbs = MakeList(FID_WBS, {{"1", 0, "Phase <one>"}, {"2", 1}, {"é", 2}});
    wbs.SetCollapsed(1, true);
    wbs.SetMaskRule(0, MST_NUMBERS, 0, 2);
    wbs.SetMaskRule(1, MST_UPPERCASE, '-', 0);
    wbs.SetMaskRule(2, MST_CHARACTERS, '.', 0);
    wbs.SetPrefix("P");
    wbs.SetTitle("Codes");
    wbs.SetListDescription("All codes");
    wbs.SetOrder(VLO_DESCENDING);
    wbs.SetUnique(1);
    wbs.SetGenerate(1);
    wbs.SetPrompt(1);

    const std::string xml = WriteList(wbs);
    EXPECT_EQ("\n<valuelist name=\"WBS\" title=\"Codes\" desc=\"All codes\" restrict=\"no\" append=\"no\" "
              "prompt=\"yes\" order=\"descending\" unique=\"yes\" generate=\"yes\" prefix=\"P\" autosuffix=\"yes\">"
              "\n\t<item value=\"1\" desc=\"Phase &lt;one&gt;\"/>"
              "\n\t<item value=\"2\" level=\"1\" close=\"yes\"/>"
              "\n\t<item value=\"&#233;\" level=\"2\"/>"
              "\n\t<rule type=\"num\" len=\"2\" sep=\"\"/>"
              "\n\t<rule type=\"upr\" sep=\"-\"/>"
              "\n\t<rule type=\"chr\"/>"
              "\n</valuelist>",
              xml);

    CValueList read(FID_TEXT1);
    ASSERT_TRUE(ReadList(xml, read));
    EXPECT_EQ(FID_WBS, read.GetFieldId());
    EXPECT_EQ(wbs.Values(), read.Values());
    EXPECT_EQ(wbs.Descriptions(), read.Descriptions());
    EXPECT_EQ(wbs.Levels(), read.Levels());
    EXPECT_EQ(wbs.CollapsedFlags(), read.CollapsedFlags());
    EXPECT_EQ(wbs.Mask().Types(), read.Mask().Types());
    EXPECT_EQ((std::vector<char32_t>{0, '-', '.'}), read.Mask().Separators());
    EXPECT_EQ(wbs.Mask().Lengths(), read.Mask().Lengths());
    EXPECT_EQ("Codes", read.GetTitle());
    EXPECT_EQ("All codes", read.GetListDescription());
    EXPECT_EQ("P", read.GetPrefix());
    EXPECT_EQ(VLO_DESCENDING, read.GetOrder());
    EXPECT_EQ(1, read.GetUnique());
    EXPECT_EQ(1, read.GetGenerate());
    EXPECT_EQ(1, read.GetPrompt());
    EXPECT_EQ(1, read.GetAutoSuffix());
    EXPECT_EQ(1, read.GetCodeList());
    EXPECT_EQ(xml, WriteList(read));
}

TEST(ValueList, XmlWritesOnlyWhatDiffersFromTheDefaults)
{
    CValueList plain(FID_TEXT1);
    EXPECT_EQ("\n<valuelist name=\"Text1\">\n</valuelist>", WriteList(plain));
    plain.SetRestricted(0);
    plain.SetOrder(VLO_ASCENDING);
    plain.SetDefaultValue("x");
    EXPECT_EQ("\n<valuelist name=\"Text1\" default=\"x\" restrict=\"no\" order=\"ascending\">\n</valuelist>",
              WriteList(plain));

    // The code-field test is on the field id, not on the code-list flag.
    CValueList outline(FID_OUTLINE_CODE1);
    outline.SetCodeList(0);
    EXPECT_EQ("\n<valuelist name=\"Outline Code1\" restrict=\"no\" append=\"yes\" autosuffix=\"no\">\n</valuelist>",
              WriteList(outline));
}

TEST(ValueList, XmlReadingRules)
{
    struct SCase {
        const char* name;
        const char* xml;
        int fieldId;
        int autoSuffix;
        const char* defaultValue;
        int order;
        const char* values;
        std::size_t rules;
    };
    const SCase kCases[] = {
        {"WBS keeps its automatic suffix", "<valuelist name=\"WBS\" autosuffix=\"no\"/>", FID_WBS, 1, "", 0, "", 0},
        {"outline code reads it", "<valuelist name=\"Outline Code1\" autosuffix=\"yes\"/>", FID_OUTLINE_CODE1, 1, "", 0,
         "", 0},
        {"default of a code list is not read", "<valuelist name=\"Outline Code1\" default=\"A\"/>", FID_OUTLINE_CODE1,
         0, "", 0, "", 0},
        {"default of a plain list", "<valuelist name=\"Text1\" default=\"A\"/>", FID_TEXT1, 0, "A", 0, "", 0},
        {"unknown order word", "<valuelist name=\"Text1\" order=\"Ascending\"/>", FID_TEXT1, 0, "", 0, "", 0},
        {"unknown field name", "<valuelist name=\"Nothing\"/>", 244, 0, "", 0, "", 0},
        {"items without value skipped",
         "<valuelist name=\"Text1\"><item desc=\"d\"/><item value=\"\"/><item value=\"a\" level=\"2x\"/>"
         "<other value=\"b\"/></valuelist>",
         FID_TEXT1, 0, "", 0, "a/2", 0},
        {"rules of unknown type skipped",
         "<valuelist name=\"Outline Code1\"><rule type=\"NUM\"/><rule/><rule type=\"lwr\" len=\"3\"/></valuelist>",
         FID_OUTLINE_CODE1, 0, "", 0, "", 1},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CValueList list(FID_TEXT1);
        list.AppendValue("stale", "", 0);
        ASSERT_TRUE(ReadList(c.xml, list));
        EXPECT_EQ(c.fieldId, list.GetFieldId());
        EXPECT_EQ(c.autoSuffix, list.GetAutoSuffix());
        EXPECT_EQ(c.defaultValue, list.GetDefaultValue());
        EXPECT_EQ(c.order, list.GetOrder());
        EXPECT_EQ(c.values, ValuesWithLevels(list));
        EXPECT_EQ(c.rules, list.Mask().Types().size());
    }

    // Without a name the list keeps what it had but still reads its children.
    CValueList kept = MakeList(FID_TEXT1, {{"old", 0}});
    kept.SetPrefix("k");
    ASSERT_TRUE(ReadList("<r><valuelist><item value=\"new\"/></valuelist><item value=\"outside\"/></r>", kept));
    EXPECT_EQ("old/0 new/0", ValuesWithLevels(kept));
    EXPECT_EQ("k", kept.GetPrefix());
}

TEST(ValueList, OutlineCodeElement)
{
    CValueList list = MakeList(FID_OUTLINE_CODE1, {{"A", 0, "Alpha"}, {"03", 1}, {"x", 2}, {"B", 0}});
    list.SetMaskRule(0, MST_UPPERCASE, '-', 1);
    list.SetGuids("G", {"G0"});
    int next = 10;
    std::string bytes;
    CXMLOutputStream out(bytes);
    list.WriteMSProjectOutlineCode(out, next, "188743731", "");
    EXPECT_EQ(14, next);
    EXPECT_EQ(10, list.GetFirstValueId());
    const std::string expected =
        "\n<OutlineCode>\n\t<Guid>G</Guid>\n\t<FieldID>188743731</FieldID>\n\t<Enterprise>0</Enterprise>"
        "\n\t<ShowIndent>1</ShowIndent>\n\t<ResourceSubstitutionEnabled>0</ResourceSubstitutionEnabled>"
        "\n\t<LeafOnly>0</LeafOnly>\n\t<AllLevelsRequired>0</AllLevelsRequired>"
        "\n\t<OnlyTableValuesAllowed>0</OnlyTableValuesAllowed>"
        "\n\t<Masks>"
        "\n\t\t<Mask>\n\t\t\t<Level>1</Level>\n\t\t\t<Type>1</Type>\n\t\t\t<Length>1</Length>"
        "\n\t\t\t<Separator>-</Separator>\n\t\t</Mask>"
        "\n\t\t<Mask>\n\t\t\t<Level>2</Level>\n\t\t\t<Type>3</Type>\n\t\t\t<Length>0</Length>"
        "\n\t\t\t<Separator>.</Separator>\n\t\t</Mask>"
        "\n\t\t<Mask>\n\t\t\t<Level>3</Level>\n\t\t\t<Type>3</Type>\n\t\t\t<Length>0</Length>"
        "\n\t\t\t<Separator>.</Separator>\n\t\t</Mask>"
        "\n\t</Masks>"
        "\n\t<Values>"
        "\n\t\t<Value>\n\t\t\t<ValueID>10</ValueID>\n\t\t\t<FieldGUID>G0</FieldGUID>"
        "\n\t\t\t<ParentValueID>0</ParentValueID>\n\t\t\t<Type>21</Type>\n\t\t\t<IsCollapsed>0</IsCollapsed>"
        "\n\t\t\t<Value>A</Value>\n\t\t\t<Description>Alpha</Description>\n\t\t</Value>"
        "\n\t\t<Value>\n\t\t\t<ValueID>11</ValueID>"
        "\n\t\t\t<ParentValueID>10</ParentValueID>\n\t\t\t<Type>21</Type>\n\t\t\t<IsCollapsed>0</IsCollapsed>"
        "\n\t\t\t<Value>03</Value>\n\t\t\t<Description></Description>\n\t\t</Value>"
        "\n\t\t<Value>\n\t\t\t<ValueID>12</ValueID>"
        "\n\t\t\t<ParentValueID>11</ParentValueID>\n\t\t\t<Type>21</Type>\n\t\t\t<IsCollapsed>0</IsCollapsed>"
        "\n\t\t\t<Value>x</Value>\n\t\t\t<Description></Description>\n\t\t</Value>"
        "\n\t\t<Value>\n\t\t\t<ValueID>13</ValueID>"
        "\n\t\t\t<ParentValueID>0</ParentValueID>\n\t\t\t<Type>21</Type>\n\t\t\t<IsCollapsed>0</IsCollapsed>"
        "\n\t\t\t<Value>B</Value>\n\t\t\t<Description></Description>\n\t\t</Value>"
        "\n\t</Values>\n</OutlineCode>";
    EXPECT_EQ(expected, bytes);

    bytes.clear();
    CXMLOutputStream second(bytes);
    list.SetRestricted(1);
    list.WriteMSProjectOutlineCode(second, next, "1", "Dept & Co");
    EXPECT_NE(std::string::npos, bytes.find("<Alias>Dept &amp; Co</Alias>"));
    EXPECT_NE(std::string::npos, bytes.find("<OnlyTableValuesAllowed>1</OnlyTableValuesAllowed>"));
    EXPECT_NE(std::string::npos, bytes.find("<ParentValueID>14</ParentValueID>"));
    EXPECT_EQ(18, next);
}

TEST(ValueList, GuidsAreVersionFourInUpperCase)
{
    const std::string guid = NewGuidText();
    ASSERT_EQ(36u, guid.size());
    for (std::size_t i = 0; i < guid.size(); ++i) {
        SCOPED_TRACE(i);
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ('-', guid[i]);
        else
            EXPECT_TRUE((guid[i] >= '0' && guid[i] <= '9') || (guid[i] >= 'A' && guid[i] <= 'F'));
    }
    EXPECT_EQ('4', guid[14]);
    EXPECT_NE(std::string::npos, std::string("89AB").find(guid[19]));
    EXPECT_NE(guid, NewGuidText());

    CValueList list = MakeList(FID_OUTLINE_CODE1, {{"A", 0}, {"B", 0}});
    list.AssignGuids();
    EXPECT_EQ(36u, list.GetGuid().size());
    ASSERT_EQ(2u, list.ValueGuids().size());
    EXPECT_NE(list.GetValueGuid(0), list.GetValueGuid(1));
    EXPECT_EQ(36u, list.GetValueGuid(1).size());
}

} // namespace

// A level or rule length beyond what the list stores would read as another value once cut to
// its width: the element is left out with a log line, the rest of the list reads on.
TEST(ValueList, OutOfRangeLevelsAndLengthsAreLeftOut)
{
    struct SCase {
        const char* name;
        const char* element;
        const char* values;
        std::vector<int> lengths;
        const char* logged;
    };
    const SCase kCases[] = {
        {"level -1", "<item value=\"x\" level=\"-1\"/>", "a/0 b/1", {2, 3}, "level=\"-1\""},
        {"level 256", "<item value=\"x\" level=\"256\"/>", "a/0 b/1", {2, 3}, "level=\"256\""},
        {"level 257", "<item value=\"x\" level=\"257\"/>", "a/0 b/1", {2, 3}, "level=\"257\""},
        {"level beyond 32 bits", "<item value=\"x\" level=\"99999999999\"/>", "a/0 b/1", {2, 3}, "level="},
        {"len -1", "<rule type=\"chr\" len=\"-1\"/>", "a/0 b/1", {2, 3}, "len=\"-1\""},
        {"len 65536", "<rule type=\"chr\" len=\"65536\"/>", "a/0 b/1", {2, 3}, "len=\"65536\""},
        {"len 65537", "<rule type=\"chr\" len=\"65537\"/>", "a/0 b/1", {2, 3}, "len=\"65537\""},
        {"level 255 reads as it is", "<item value=\"x\" level=\"255\"/>", "a/0 x/255 b/1", {2, 3}, nullptr},
        {"len 65535 reads as it is", "<rule type=\"chr\" len=\"65535\"/>", "a/0 b/1", {2, 65535, 3}, nullptr},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CValueList list(FID_OUTLINE_CODE1);
        const std::string xml = std::string("<valuelist name=\"Outline Code1\"><item value=\"a\"/>"
                                            "<rule type=\"num\" len=\"2\"/>") +
                                c.element + "<item value=\"b\" level=\"1\"/><rule type=\"upr\" len=\"3\"/></valuelist>";
        tvtest::LogCapture log;
        ASSERT_TRUE(ReadList(xml, list));
        EXPECT_EQ(c.values, ValuesWithLevels(list));
        EXPECT_EQ(std::vector<int>(list.Mask().Lengths().begin(), list.Mask().Lengths().end()), c.lengths);
        if (c.logged) {
            EXPECT_NE(log.Text().find("Outline Code1"), std::string::npos) << log.Text();
            EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
        } else {
            EXPECT_EQ(log.Text(), "");
        }
    }
}
