/*
 * Pins the exact bytes that CXMLOutputStream writes. The helpers build a fresh stream on a string,
 * run writer calls against it and hand back the string, which the tests compare with literals, so
 * a changed blank, line break or escape fails a test. The first tests cover the declaration and
 * the escaping of text, the later ones indentation, the fixed text forms of typed attributes, and
 * dates in elements. An element is begun, given its attributes, and then either closed as a start
 * tag or ended as empty, in that order.
 */
#include "xml/XMLOutput.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The bytes one writer call produces on a fresh stream.
std::string Written(const std::function<void(CXMLOutputStream&)>& write)
{
    // Declared before the stream so that it outlives the stream built on it.
    std::string buffer;
    CXMLOutputStream stream(buffer);
    write(stream);
    return buffer;
}

// Runs the escaping alone, with no tag, quotes or indentation around it, so the result is just the
// escaped text.
std::string Escaped(const std::string& text)
{
    return Written([&](CXMLOutputStream& s) { s.WriteEscaped(text); });
}

} // namespace

// The declaration is 55 characters plus one line feed; a carriage return before the line feed
// would make it 57 bytes.
TEST(XMLOutputStream, DeclarationLineIs56Bytes)
{
    const std::string bytes = Written([](CXMLOutputStream& s) { s.WriteDeclaration(); });
    EXPECT_EQ(bytes, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
    EXPECT_EQ(bytes.size(), 56u);
}

TEST(XMLOutputStream, EscapesSpecialControlAndNonAsciiCharacters)
{
    struct SCase { const char* label; std::string text; const char* written; };
    // Non-ASCII characters become decimal references to their code point: E2 82 AC decodes to
    // 0x20AC, written as 8364. Bytes that don't form a whole sequence are taken one at a time as
    // Latin-1, so the cut-off E2 82 gives 226 and 130. Line ends must be references because an XML
    // parser turns a raw CR LF into a single LF. The text with control characters is joined from
    // two literals because "\x0B" directly followed by "b" would be read as one longer hex escape.
    const SCase kCases[] = {
        {"plain ASCII and apostrophe", "Plan 'A' 100%", "Plan 'A' 100%"},
        {"CR LF", "a\r\nb", "a&#13;&#10;b"},
        {"LF alone", "a\nb", "a&#10;b"},
        {"markup characters", "<a & \"b\">", "&lt;a &amp; &quot;b&quot;&gt;"},
        {"other controls dropped", std::string("a\x01\x1F\x0B") + "b", "ab"},
        {"e acute", "\xC3\xA9", "&#233;"},
        {"euro sign by its code point", "\xE2\x82\xAC", "&#8364;"},
        {"CJK character", "\xE4\xB8\xAD", "&#20013;"},
        {"four-byte character", "\xF0\x9F\x98\x80", "&#128512;"},
        {"stray byte as its Latin-1 character", "a\xE9z", "a&#233;z"},
        {"cut-off sequence", "\xE2\x82", "&#226;&#130;"},
        {"non-character U+FFFF dropped", "a\xEF\xBF\xBFz", "az"},
        {"DEL kept", "\x7F", "\x7F"},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Escaped(c.text), c.written);
    }
}

// Tabs in text were dropped, so a text with tabs did not read back as written.
TEST(XMLOutputStream, TabInTextIsWrittenAsReference)
{
    EXPECT_EQ(Escaped("a\tb"), "a&#9;b");
    // A parser turns a raw tab in an attribute value into a space, so the reference is what keeps
    // it a tab.
    EXPECT_EQ(Written([](CXMLOutputStream& s) { s.WriteAttribute("n", "x\ty"); }), " n=\"x&#9;y\"");
}

TEST(XMLOutputStream, IndentsNestedElementsWithTabs)
{
    const std::string bytes = Written([](CXMLOutputStream& s) {
        s.WriteDeclaration();
        s.BeginElement("root");
        s.WriteAttribute("version", "5");
        s.CloseStartTag();
        // An element without content is finished by EndEmptyElement in place of both CloseStartTag
        // and EndElement.
        s.BeginElement("empty");
        s.EndEmptyElement();
        s.WriteTextElement("name", "A & B");
        s.WriteIntElement("count", -3);
        s.WriteDoubleElement("ratio", 0.5);
        s.BeginElement("list");
        s.CloseStartTag();
        // With indentation on, free text gets a line of its own, one level deeper than its
        // element, whereas WriteTextElement keeps the text and both tags on one line.
        s.WriteText("text");
        s.EndElement("list");
        s.EndElement("root");
        // Each begun element has been ended by now, so the depth must be back at zero.
        EXPECT_EQ(s.GetDepth(), 0);
    });
    // Line breaks come before a tag, not after it. Together with the declaration's own line feed
    // this leaves an empty line above the root, and the output ends without a line break.
    EXPECT_EQ(bytes, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "\n<root version=\"5\">"
                     "\n\t<empty/>"
                     "\n\t<name>A &amp; B</name>"
                     "\n\t<count>-3</count>"
                     "\n\t<ratio>0.5</ratio>"
                     "\n\t<list>"
                     "\n\t\ttext"
                     "\n\t</list>"
                     "\n</root>");
}

TEST(XMLOutputStream, WithoutIndentWritesNoLineBreaksOrTabs)
{
    const std::string bytes = Written([](CXMLOutputStream& s) {
        // Set before the first element, so that no tag is preceded by a line break.
        s.SetIndent(false);
        s.BeginElement("a");
        s.CloseStartTag();
        s.BeginElement("b");
        s.EndEmptyElement();
        s.WriteText("t");
        s.EndElement("a");
    });
    EXPECT_EQ(bytes, "<a><b/>t</a>");
}

TEST(XMLOutputStream, TypedAttributesHaveOneFixedForm)
{
    // The 40 seconds are there to show that the attribute forms drop them: the expected values
    // stop at 08:05.
    const DateValue when = MakeDateValue(2024, 1, 31, 8, 5, 40);
    struct SCase {
        const char* label;
        std::function<void(CXMLOutputStream&)> write;
        const char* value;
    };
    // Worked values: 230 twips at 20 to the point are 11.5pt, and a negative length-or-percent is
    // a percentage, so -40 gives 40%. Durations are in minutes, with 480 to a day, 2400 to a week
    // and 9600 to a month, so 1200 gives 2.5d; elapsed days have 1440, so 4320 gives 3ed. Numbers
    // keep at most four decimals without trailing zeros, and -0.00001 rounds to 0 without a minus
    // sign.
    const SCase kCases[] = {
        {"int", [](auto& s) { s.WriteIntAttribute("v", -42); }, "-42"},
        {"bool true", [](auto& s) { s.WriteBoolAttribute("v", true); }, "yes"},
        {"bool false", [](auto& s) { s.WriteBoolAttribute("v", false); }, "no"},
        {"number 2.5", [](auto& s) { s.WriteNumberAttribute("v", 2.50000); }, "2.5"},
        {"number 3.0", [](auto& s) { s.WriteNumberAttribute("v", 3.0); }, "3"},
        {"number rounded to four decimals", [](auto& s) { s.WriteNumberAttribute("v", 0.123456); }, "0.1235"},
        {"negative number", [](auto& s) { s.WriteNumberAttribute("v", -1234.5); }, "-1234.5"},
        {"negative rounding to zero", [](auto& s) { s.WriteNumberAttribute("v", -0.00001); }, "0"},
        {"length 230 twips", [](auto& s) { s.WriteLengthAttribute("v", 230); }, "11.5pt"},
        {"length or percent -40", [](auto& s) { s.WriteLengthOrPercentAttribute("v", -40); }, "40%"},
        {"length or percent as length", [](auto& s) { s.WriteLengthOrPercentAttribute("v", 240); }, "12pt"},
        {"length or percent zero", [](auto& s) { s.WriteLengthOrPercentAttribute("v", 0); }, "0pt"},
        {"percent", [](auto& s) { s.WritePercentAttribute("v", 75); }, "75%"},
        {"duration days", [](auto& s) { s.WriteDurationAttribute("v", MakePackedDuration(1200, DU_DAYS)); }, "2.5d"},
        {"duration hours", [](auto& s) { s.WriteDurationAttribute("v", MakePackedDuration(90, DU_HOURS)); }, "1.5h"},
        {"duration weeks", [](auto& s) { s.WriteDurationAttribute("v", MakePackedDuration(4800, DU_WEEKS)); }, "2w"},
        {"duration months", [](auto& s) { s.WriteDurationAttribute("v", MakePackedDuration(9600, DU_MONTHS)); }, "1mo"},
        {"elapsed days", [](auto& s) { s.WriteDurationAttribute("v", MakePackedDuration(4320, DU_ELAPSED_DAYS)); }, "3ed"},
        {"estimated percent", [](auto& s) { s.WriteDurationAttribute("v", MakePackedDuration(30, DU_PERCENT, true)); }, "30%?"},
        {"negative minutes", [](auto& s) { s.WriteDurationAttribute("v", MakePackedDuration(-15, DU_MINUTES)); }, "-15m"},
        {"duration without value", [](auto& s) { s.WriteDurationAttribute("v", MakePackedDuration(0, DU_NO_VALUE)); }, ""},
        {"date and time", [&](auto& s) { s.WriteDateTimeAttribute("v", when); }, "2024-01-31T08:05"},
        {"empty date", [](auto& s) { s.WriteDateTimeAttribute("v", DateValue::Empty()); }, "NA"},
        {"invalid date", [](auto& s) { s.WriteDateTimeAttribute("v", DateValue::Invalid()); }, "invalid"},
        {"time of day", [&](auto& s) { s.WriteTimeAttribute("v", when); }, "08:05"},
        {"empty time", [](auto& s) { s.WriteTimeAttribute("v", DateValue::Empty()); }, "NA"},
        {"named colour", [](auto& s) { s.WriteColorAttribute("v", RGB(0, 255, 255)); }, "aqua"},
        {"hex colour", [](auto& s) { s.WriteColorAttribute("v", RGB(1, 2, 3)); }, "#010203"},
        {"no colour", [](auto& s) { s.WriteColorAttribute("v", kColorNone); }, "none"},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.label);
        // The attribute writers put the separating blank in front of the name themselves.
        EXPECT_EQ(Written(c.write), std::string(" v=\"") + c.value + "\"");
    }
}

TEST(XMLOutputStream, DateElementCarriesSeconds)
{
    const std::string bytes = Written([](CXMLOutputStream& s) {
        s.SetIndent(false);
        // Unlike the date attribute, the element form keeps the seconds, here 58. The date is a
        // leap day.
        s.WriteDateElement("d", MakeDateValue(2024, 2, 29, 23, 59, 58));
        s.WriteDateElement("e", DateValue::Empty());
    });
    EXPECT_EQ(bytes, "<d>2024-02-29T23:59:58</d><e>NA</e>");
}
