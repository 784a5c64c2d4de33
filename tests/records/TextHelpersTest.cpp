/*
 * Checks the text helpers against tables of inputs and exact results, from splitting, joining and
 * searching to number styles, file names and dialog fields. Most tests loop over a local case
 * table and name the current row with SCOPED_TRACE, so a failure points to its row. Splitters that
 * share one signature go through ExpectSplits, and two small fakes stand in for the check box and
 * edit controls. The list separator test pins a locale and the temporary file test changes TMPDIR,
 * both outside the helpers' arguments, so they must put back what they change.
 */
#include "values/TextHelpers.h"

#include "platform/Locale.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>

namespace {

using Pieces = std::vector<std::string>;

// The expected pieces leave out the "kept" entry that ExpectSplits puts in front of both arrays.
struct SplitCase {
    const char* name;
    std::string text;
    Pieces expected;
};

// Takes a plain function pointer, so a lambda passed here must capture nothing; splitters that
// need a delimiter get it as a constant inside the lambda. The end pointer is one past the last
// case.
void ExpectSplits(const SplitCase* begin, const SplitCase* end,
                  void (*split)(const std::string&, std::vector<std::string>&))
{
    for (const SplitCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->name);
        Pieces pieces{"kept"};
        split(c->text, pieces);
        Pieces expected{"kept"};
        expected.insert(expected.end(), c->expected.begin(), c->expected.end());
        EXPECT_EQ(pieces, expected) << "splitters append and never empty the array first";
    }
}

} // namespace

TEST(TextHelpers, SearchingArrays)
{
    const std::vector<std::string> names{"Alpha", "beta", "Beta"};
    // The match is exact in case: "Beta" passes over "beta" at 1 and is found at 2.
    EXPECT_EQ(FindStringIndex("Beta", names), 2);
    EXPECT_EQ(FindStringIndex("gamma", names), -1);

    // Both hold 0, so finding &b at 1 shows that addresses are compared and not the values behind
    // them.
    int a = 0, b = 0;
    const std::vector<int*> pointers{&a, &b, &a};
    EXPECT_EQ(FindPointerIndex(pointers, &b), 1);
    // The type is spelled out because it cannot be deduced from nullptr.
    EXPECT_EQ(FindPointerIndex<int>(pointers, nullptr), -1);

    const std::vector<std::uint16_t> words{5, 7, 5, 9};
    EXPECT_EQ(FindWordFrom(0, words, 5), 0);
    EXPECT_EQ(FindWordFrom(1, words, 5), 2);
    EXPECT_EQ(FindWordFrom(3, words, 5), -1);
    // Start 9 lies past the four words; the answer is "not found" and nothing is read beyond the
    // end, even though the value 9 is in the array.
    EXPECT_EQ(FindWordFrom(9, words, 9), -1);

    std::vector<std::uint16_t> unique{1};
    AddUniqueWord(unique, 2);
    AddUniqueWord(unique, 1);
    EXPECT_EQ(unique, (std::vector<std::uint16_t>{1, 2}));
}

TEST(TextHelpers, SortingIgnoresCaseBothWays)
{
    std::vector<std::string> names{"beta", "\xC3\x89t\xC3\xA9", "Alpha", "alpha 2", "\xC3\xA9pic"};
    // The helper takes pointers and returns a signed result, while std::sort needs a strict "less
    // than", hence the < 0; with <= equal texts would break the sort's ordering rule.
    std::sort(names.begin(), names.end(),
              [](const std::string& l, const std::string& r) { return CompareTextNoCase(&l, &r) < 0; });
    // Case is folded for accented letters too, so the two texts starting with e acute are ordered
    // by their next letters, p before t. Both come after "beta", as the accented letter has a
    // higher code than the ASCII ones.
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "alpha 2", "beta", "\xC3\xA9pic", "\xC3\x89t\xC3\xA9"}));
    std::sort(names.begin(), names.end(),
              [](const std::string& l, const std::string& r) { return CompareTextNoCaseDescending(&l, &r) < 0; });
    EXPECT_EQ(names.front(), "\xC3\x89t\xC3\xA9");

    const std::string one = "x";
    // A null on the right compares as equal and is not read.
    EXPECT_EQ(CompareTextNoCase(&one, nullptr), 0);
}

TEST(TextHelpers, EditingInPlace)
{
    // The literal is split before the c because a hex escape takes all hex digits that follow, and
    // c is one.
    std::string text = "a\tb\xE2\x80\xA2" "c\xE2\x80\xA2";
    // The bullet's three bytes become a single space, so the text gets shorter; the tab stays
    // until it is asked for by name.
    ReplaceCharBySpace(text, U'\u2022');
    EXPECT_EQ(text, "a\tb c ");
    ReplaceCharBySpace(text, U'\t');
    EXPECT_EQ(text, "a b c ");

    // Each ampersand is doubled on its own, so a pair that is already there becomes four.
    text = "R&D && QA&";
    DoubleAmpersands(text);
    EXPECT_EQ(text, "R&&D &&&& QA&&");

    text = "Phase 1.2: Design\t(draft) \xC3\xA9t\xC3\xA9!";
    RemovePunctuationAndSpaces(text);
    // Digits and letters stay, accented ones included; the dot, colon, brackets, tab and blanks go
    // without leaving a gap.
    EXPECT_EQ(text, "Phase12Designdraft\xC3\xA9t\xC3\xA9");
}

TEST(TextHelpers, SplitStringRules)
{
    // A delimiter ends a piece, and what remains after the last one is added only if it is not
    // empty. In "a,," the first comma ends "a", the second ends an empty piece, and nothing
    // remains, which gives two pieces.
    const SplitCase kCases[] = {
        {"empty text gives no piece", "", {}},
        {"consecutive delimiters give an empty piece", "a,,b", {"a", "", "b"}},
        {"trailing delimiter gives no empty last piece", "a,b,", {"a", "b"}},
        {"leading delimiter gives an empty first piece", ",a", {"", "a"}},
        {"delimiter alone", ",", {""}},
        {"two trailing delimiters keep one empty piece", "a,,", {"a", ""}},
        {"no delimiter", "abc", {"abc"}},
    };
    ExpectSplits(std::begin(kCases), std::end(kCases),
                 [](const std::string& t, std::vector<std::string>& a) { SplitString(',', t, a); });

    // A delimiter of several bytes is one character; its bytes inside other characters do not
    // split (U+00A0 shares its last byte with U+00E0).
    Pieces pieces;
    // In UTF-8 the delimiter is C2 A0 and the later letter is C3 A0. Splitting at the byte A0
    // alone would tear that letter apart.
    SplitString(U'\u00A0', "1\xC2\xA0" "000\xC3\xA0" "x", pieces);
    EXPECT_EQ(pieces, (Pieces{"1", "000\xC3\xA0" "x"}));
}

TEST(TextHelpers, SplitBySeparatorsUsesEachSeparatorInTurn)
{
    struct Case { const char* name; std::string text; std::string separators; Pieces expected; };
    // In the first row the list "// :" cuts at a slash, a slash, a blank and a colon, in that
    // order. Once the list is used up the default comma takes over, as in "1-2,3,4". In "a:b/c"
    // the slash is due first, so the earlier colon stays inside its piece.
    const Case kCases[] = {
        {"date and time", "12/31/2014 10:30", "// :", {"12", "31", "2014", "10", "30"}},
        {"list used up, default separator follows", "1-2,3,4", "-", {"1", "2", "3", "4"}},
        {"separator later in the list does not cut early", "a:b/c", "/:", {"a:b", "c"}},
        {"trailing separator consumed", "1/2/", "//", {"1", "2"}},
        {"multi-byte separators", "1\xE2\x80\xA2" "2|3", "\xE2\x80\xA2", {"1", "2|3"}},
        {"empty text", "", "/", {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Pieces pieces;
        SplitBySeparators(c.text, pieces, c.separators, ',');
        EXPECT_EQ(pieces, c.expected);
    }
}

TEST(TextHelpers, SplitOutsideBracketsAndAtPunctuation)
{
    // The delimiter counts only while no bracket is open. A stray closing bracket must not push
    // the state below "outside", or the comma in "a],b" would no longer split.
    const SplitCase kBrackets[] = {
        {"delimiter inside brackets does not split", "R1[50%;2],R2", {"R1[50%;2]", "R2"}},
        {"comma in brackets", "a[1,2],b,c", {"a[1,2]", "b", "c"}},
        {"unclosed bracket keeps the rest whole", "a,b[1,2,c", {"a", "b[1,2,c"}},
        {"closing bracket without opening changes nothing", "a],b", {"a]", "b"}},
        {"trailing delimiter", "[x],", {"[x]"}},
    };
    ExpectSplits(std::begin(kBrackets), std::end(kBrackets),
                 [](const std::string& t, std::vector<std::string>& a) { SplitStringOutsideBrackets(t, a, ','); });

    // The trailing rule is the same as for SplitString: "1..2." gives an empty piece between the
    // two dots but none at the end.
    const SplitCase kPunctuation[] = {
        {"every punctuation character ends a piece", "a.b-c", {"a", "b", "c"}},
        {"star and blanks are ordinary", "a *b.c d", {"a *b", "c d"}},
        {"consecutive punctuation", "1..2.", {"1", "", "2"}},
        {"non-ASCII letters are not punctuation", "\xC3\xA9t\xC3\xA9/x", {"\xC3\xA9t\xC3\xA9", "x"}},
    };
    ExpectSplits(std::begin(kPunctuation), std::end(kPunctuation), SplitAtPunctuation);
}

TEST(TextHelpers, Joining)
{
    EXPECT_EQ(JoinStrings({}, ", "), "");
    EXPECT_EQ(JoinStrings({"a"}, ", "), "a");
    // An empty piece still gets its separators, so the number of pieces can be read from the
    // joined text.
    EXPECT_EQ(JoinStrings({"a", "", "c"}, ", "), "a, , c");
    EXPECT_EQ(JoinStrings({"a", "b"}, {}), "ab");
    EXPECT_EQ(JoinStringsWithChar({"a", "b"}, U'\u00A0'), "a\xC2\xA0" "b");
    // Joining and splitting with the same character give the pieces back.
    Pieces pieces;
    // The round trip depends on the last piece not being empty: "x" and "" join to "x;", which
    // splits back into "x" alone.
    SplitString(';', JoinStringsWithChar({"x", "", "y"}, ';'), pieces);
    EXPECT_EQ(pieces, (Pieces{"x", "", "y"}));
}

TEST(TextHelpers, Hyperlinks)
{
    struct Case { const char* text; const char* address; const char* subaddress; };
    // The cut is at the first #, and later ones stay in the subaddress. A # at the very start does
    // not cut: "#top" is kept whole as the address.
    const Case kCases[] = {
        {"file.doc#Sheet1!A1", "file.doc", "Sheet1!A1"},
        {"#top", "#top", ""},
        {"http://x/a#b#c", "http://x/a", "b#c"},
        {"plain", "plain", ""},
        {"", "", ""},
        {"a#", "a", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        // Both outputs start with old text to show that they are overwritten even when the result
        // is empty.
        std::string address = "old", subaddress = "old";
        SplitHyperlink(c.text, address, subaddress);
        EXPECT_EQ(address, c.address);
        EXPECT_EQ(subaddress, c.subaddress);
    }
    // An empty subaddress adds no #, so "a#" comes back as "a" after splitting and joining.
    EXPECT_EQ(JoinHyperlink("file.doc", ""), "file.doc");
    EXPECT_EQ(JoinHyperlink("file.doc", "Sheet1!A1"), "file.doc#Sheet1!A1");
}

TEST(TextHelpers, LocaleTextsAndListSeparator)
{
    tvplatform::LocaleInfo german;
    german.listSeparator = ";";
    german.decimalSeparator = ",";
    german.currencySymbol = "\xE2\x82\xAC";
    // The first argument is the fallback and is used only when the item is unknown, as with 99. A
    // null fallback then gives empty text.
    EXPECT_EQ(GetLocaleText("x", german, LocaleItem::DecimalSeparator), ",");
    EXPECT_EQ(GetLocaleText(nullptr, german, LocaleItem::CurrencySymbol), "\xE2\x82\xAC");
    EXPECT_EQ(GetLocaleText("?", german, static_cast<LocaleItem>(99)), "?");
    EXPECT_EQ(GetLocaleText(nullptr, german, static_cast<LocaleItem>(99)), "");

    struct Case { const char* name; std::string separator; char32_t expected; };
    const Case kCases[] = {
        {"semicolon", ";", U';'},
        {"first character only", ";;", U';'},
        {"several bytes", "\xD8\x8C", U'\u060C'},
        {"empty gives 0", "", U'\0'},
        {"malformed gives comma", "\xFF", U','},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        tvplatform::LocaleInfo info;
        info.listSeparator = c.separator;
        // GetListSeparator takes no argument and reads the current locale, so the pin has to be in
        // place before the call. It ends with the loop body, before the next case pins its own.
        tvplatform::ScopedLocale pinned(info);
        EXPECT_EQ(GetListSeparator(), c.expected);
    }
}

// A fixed file name in the shared temporary folder could be pre-created or linked by another
// user, and a "unique" name that was deleted before use could be taken by someone else in
// between; the path must name a new private file that exists until the caller deletes it.
TEST(TextHelpers, TempFilePathIsANewPrivateFileNotAFixedOrFreedName)
{
    tvtest::TempDir dir;
    const char* old = std::getenv("TMPDIR");
    // The value is copied because setenv may make the pointer from getenv invalid. Later the
    // pointer is only tested for null, to tell an unset variable from an empty one.
    const std::string saved = old ? old : "";
    setenv("TMPDIR", dir.path().c_str(), 1);

    for (bool unique : {true, false}) {
        SCOPED_TRACE(unique ? "unique" : "transfer file");
        const std::string first = GetTempFilePath(unique);
        const std::string second = GetTempFilePath(unique);
        ASSERT_FALSE(first.empty());
        EXPECT_NE(first, second);
        for (const std::string& path : {first, second}) {
            struct stat st {};
            // lstat does not follow links, so a symbolic link at this path would fail the regular
            // file check below instead of passing as its target.
            ASSERT_EQ(lstat(path.c_str(), &st), 0) << path << " does not exist";
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_mode & 0777, 0600u);
            EXPECT_EQ(st.st_size, 0);
            // Going up two levels reaches TMPDIR, so each file sits in a subfolder of it and not
            // directly inside.
            EXPECT_EQ(std::filesystem::path(path).parent_path().parent_path(), dir.path());
        }
        EXPECT_EQ(std::filesystem::path(first).extension(), unique ? ".tmp" : ".txt");
        EXPECT_EQ(std::filesystem::path(first).filename().string().rfind(unique ? "WBS" : "Morrowfield", 0), 0u);
    }

    // A variable that was not set before is removed again, since setting it to empty text would
    // not be the same state.
    if (old)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

namespace {

// Records what the exchange sets. The state starts at -1, which no load leaves behind, so a
// missing SetCheck call would show.
class FakeCheckBox : public ICheckBoxControl
{
public:
    int GetCheck() const override { return state; }
    void SetCheck(int s) override { state = s; }
    void SetThreeState(bool t) override { threeState = t; }
    int state = -1;
    bool threeState = false;
};

class FakeEdit : public IEditControl
{
public:
    explicit FakeEdit(std::string t) : text(std::move(t)) {}
    std::string GetText() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    std::string text;
};

} // namespace

// With false the value goes to the box, with true the box's state goes to the value.
TEST(TextHelpers, TriStateCheckExchange)
{
    struct Case { const char* name; int value; int mode; int shownValue; bool threeState; };
    // Loading turns a value outside 0 to 2 into 0, in the box and in the caller's variable. The
    // third state depends on the mode being 2 and not on the value: -1 with mode 2 shows 0 but
    // still offers three states.
    const Case kLoads[] = {
        {"indeterminate start offers three states", 2, 2, 2, true},
        {"checked is a two-state box", 1, 1, 1, false},
        {"out of range loads as unchecked", 7, 7, 0, false},
        {"negative loads as unchecked", -1, 2, 0, true},
    };
    for (const auto& c : kLoads) {
        SCOPED_TRACE(c.name);
        FakeCheckBox box;
        int value = c.value;
        DDX_TriStateCheck(false, box, value, c.mode);
        EXPECT_EQ(box.state, c.shownValue);
        EXPECT_EQ(value, c.shownValue);
        EXPECT_EQ(box.threeState, c.threeState);
    }

    FakeCheckBox box;
    int value = 0;
    box.state = 2;
    DDX_TriStateCheck(true, box, value, 2);
    EXPECT_EQ(value, 2);
    box.state = 5;
    DDX_TriStateCheck(true, box, value, 2);
    EXPECT_EQ(value, 5) << "an odd state is stored as it is";
}

TEST(TextHelpers, SpinIntegerTextStepsAndClamps)
{
    struct Case { const char* name; const char* text; int minimum; int delta; int maximum; const char* expected; };
    // The leading integer is read, the step added, the result raised to the minimum and then
    // lowered to the maximum. That order decides when the limits cross: with minimum 10 and
    // maximum 5, the empty box gives 0 + 1 = 1, then 10, then 5.
    const Case kCases[] = {
        {"empty box steps from 0 and is raised to the minimum", "", 1, 1, 10, "1"},
        {"plain step", "5", 1, 1, 999, "6"},
        {"step down", "5", 1, -1, 999, "4"},
        {"clamped to the maximum", "999", 1, 1, 999, "999"},
        {"leading integer of a longer text", " 12 days", 1, 1, 999, "13"},
        {"no integer counts as 0", "abc", -5, -1, 5, "-1"},
        {"maximum below minimum wins", "", 10, 1, 5, "5"},
        {"huge number does not overflow", "99999999999", 0, 1, 2147483647, "2147483647"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FakeEdit edit(c.text);
        SpinIntegerText(c.minimum, edit, c.delta, c.maximum);
        EXPECT_EQ(edit.text, c.expected);
    }
}

TEST(TextHelpers, ParseInteger)
{
    struct Case { const char* text; bool ok; int value; };
    // The value is written even when the result is false: "42x" and "4 2" leave 42 and 4, the
    // digits read before the stop. Blank text is a valid 0. A newline is skipped in front but
    // refused at the end, where blanks and tabs are fine. Numbers too large for int stop at its
    // limits and still count as valid.
    const Case kCases[] = {
        {" 42 ", true, 42},
        {"42x", false, 42},
        {"", true, 0},
        {" \t ", true, 0},
        {"-17\t", true, -17},
        {"+8", true, 8},
        {"-", false, 0},
        {"x", false, 0},
        {"4 2", false, 4},
        {"42\n", false, 42},
        {"\n42", true, 42},
        {"99999999999", true, 2147483647},
        {"-99999999999", true, -2147483647 - 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // -999 is not an expected value in the table, so a call that leaves the output unset
        // fails.
        int value = -999;
        EXPECT_EQ(ParseInteger(c.text, value), c.ok);
        EXPECT_EQ(value, c.value);
    }
}

TEST(TextHelpers, NumberingStyles)
{
    struct Case { int number; int style; const char* expected; };
    // Letters count without a zero digit: 27 is 1 x 26 + 1, "aa", and 52 is 1 x 26 + 26, "AZ".
    // After "zz", 26 x 26 + 26 = 702, comes "aaa". Zero and negative numbers have no letter or
    // roman form and fall back to plain digits, as does an unknown style.
    const Case kCases[] = {
        {3, 0, "3"}, {3, 1, "3rd"}, {3, 2, "3RD"}, {3, 3, "c"}, {3, 4, "C"}, {3, 5, "iii"}, {3, 6, "III"},
        {0, 5, "0"}, {0, 3, "0"}, {0, 1, "0"},
        {4, 6, "IV"}, {1994, 5, "mcmxciv"}, {3999, 6, "MMMCMXCIX"}, {49, 5, "xlix"},
        {26, 3, "z"}, {27, 3, "aa"}, {28, 3, "ab"}, {52, 4, "AZ"}, {702, 3, "zz"}, {703, 3, "aaa"},
        {11, 1, "11th"}, {22, 2, "22ND"}, {7, 99, "7"}, {-2, 5, "-2"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.number) + " in style " + std::to_string(c.style));
        EXPECT_EQ(FormatNumberStyle(c.number, c.style), c.expected);
    }
}

TEST(TextHelpers, OrdinalSuffixes)
{
    struct Case { int number; const char* suffix; };
    // The last two digits are looked at first: 11, 12 and 13 take "th", also in 111 and 1012.
    // Otherwise the last digit decides, so 101 takes "st".
    const Case kCases[] = {
        {1, "st"}, {2, "nd"}, {3, "rd"}, {4, "th"}, {11, "th"}, {12, "th"}, {13, "th"}, {20, "th"},
        {21, "st"}, {22, "nd"}, {101, "st"}, {111, "th"}, {112, "th"}, {123, "rd"}, {1001, "st"}, {1012, "th"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.number);
        EXPECT_STREQ(OrdinalSuffix(c.number), c.suffix);
    }
}

TEST(TextHelpers, PageNumberStyles)
{
    struct Case { int page; int count; int first; int style; const char* expected; };
    // Styles 0 to 5 number from the first page: page 2 with first number 5 gives 2 + 5 - 1 = 6.
    // Styles 6 to 16 use the page as it is, and unknown style 17 acts like 0. Page 1 with first
    // number 0 gives 0, whose roman form is empty here, while FormatNumberStyle writes "0".
    const Case kCases[] = {
        {2, 9, 5, 0, "6"},
        {2, 9, 5, 6, "2nd Page"},
        {2, 9, 5, 7, "2 of 9"},
        {2, 9, 5, 1, "vi"},
        {2, 9, 5, 2, "VI"},
        {2, 9, 5, 3, "Page 6"},
        {2, 9, 5, 4, "Page vi"},
        {2, 9, 5, 5, "Page VI"},
        {2, 9, 5, 8, "ii of ix"},
        {2, 9, 5, 9, "II of IX"},
        {2, 9, 5, 10, "2/9"},
        {2, 9, 5, 11, "ii/ix"},
        {2, 9, 5, 12, "II/IX"},
        {2, 9, 5, 13, "Page 2 of 9"},
        {2, 9, 5, 14, "Page ii of ix"},
        {2, 9, 5, 15, "Page II of IX"},
        {3, 9, 5, 16, "3rd Page of 9"},
        {2, 9, 5, 17, "6"},
        {1, 1, 0, 1, ""},
        {1, 1, 0, 4, "Page "},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        EXPECT_EQ(FormatPageNumber(c.page, c.count, c.first, c.style), c.expected);
    }
}

TEST(TextHelpers, FileNameStyles)
{
    struct Case { const char* path; int style; const char* expected; };
    // Only the last extension is dropped, so "archive.tar.gz" keeps ".tar". The dot must be in the
    // file name itself: the one in the folder "my.plans" does not cut the path. An unknown style
    // acts like 0.
    const Case kCases[] = {
        {"/home/ann/Plans/Office move.tpx", 0, "Office move"},
        {"/home/ann/Plans/Office move.tpx", 1, "Office move.tpx"},
        {"/home/ann/Plans/Office move.tpx", 2, "/home/ann/Plans/Office move"},
        {"/home/ann/Plans/Office move.tpx", 3, "/home/ann/Plans/Office move.tpx"},
        {"/home/ann/Plans/Office move.tpx", 9, "Office move"},
        {"/home/ann/my.plans/README", 2, "/home/ann/my.plans/README"},
        {"archive.tar.gz", 0, "archive.tar"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.path) + " style " + std::to_string(c.style));
        EXPECT_EQ(FormatFileName(c.path, c.style), c.expected);
    }
}

TEST(TextHelpers, OfferedStyleListsMatchTheFormatters)
{
    Pieces numbering{"kept"}, pages, files;
    ListNumberingStyles(numbering);
    ListPageNumberStyles(pages);
    ListFileNameStyles(files);
    // The size is asserted before indexing. Eight is the kept entry plus seven styles, so the text
    // for a style sits at style + 1 here, but at the style's own index in the page list.
    ASSERT_EQ(numbering.size(), 8u);
    EXPECT_EQ(numbering[0], "kept");
    // Each offered text starts with what its style makes of 1 (of page 1 of 5; the two upper-case
    // roman page styles are offered with page 2).
    for (int style = 0; style < 7; ++style)
        EXPECT_EQ(numbering[style + 1].rfind(FormatNumberStyle(1, style), 0), 0u) << numbering[style + 1];
    ASSERT_EQ(pages.size(), 17u);
    for (int style = 0; style < 17; ++style) {
        const int page = (style == 9 || style == 12) ? 2 : 1;
        EXPECT_EQ(pages[style].rfind(FormatPageNumber(page, 5, 1, style), 0), 0u) << pages[style];
    }
    // The position in this list is the style number that FormatFileName takes, so the two must
    // keep the same order.
    EXPECT_EQ(files, (Pieces{"name", "name.ext", "C:\\path\\name", "C:\\path\\name.ext"}));
}
