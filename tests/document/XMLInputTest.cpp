/*
 * Drives the XML reader from buffers, files and streams and checks the events, attribute values
 * and errors that come out. Events go to the handler on top of a stack, and the probes here are
 * handlers that record what reaches them. Attribute getters are called from within a start event,
 * where the element's attributes are at hand. Many inputs come from CXMLOutputStream, so the
 * reader is checked against the writer too. The last tests copy a subtree by letting
 * CXMLExtractorObject take over the stack for one element.
 */
#include "xml/XMLInput.h"

#include "HeldFile.h"
#include "platform/Locale.h"
#include "support/TestSupport.h"
#include "values/ProjectLocale.h"
#include "xml/XMLOutput.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <streambuf>

namespace {

// Records every event as a line; pops itself at the end of the element it began at.
class CRecorder : public CXMLObject
{
public:
    // The depth at a start event counts the elements already open around the new one, so the root
    // starts at 0 and its child at 1.
    int OnStartElement(CXMLInputStream& input, std::string_view name) override
    {
        log += "start " + std::string(name) + " depth " + std::to_string(input.GetDepth()) + "\n";
        if (stopAt == name)
            input.SetStopFlag();
        return 0;
    }
    // The text of one element can arrive in several pieces, so they are appended; assigning would
    // keep just the last one.
    void OnCharacterData(CXMLInputStream&, std::string_view piece) override { text += piece; }
    void OnEndElement(CXMLInputStream& input, std::string_view name) override
    {
        log += "end " + std::string(name) + " depth " + std::to_string(input.GetDepth()) + "\n";
        // At an end event the depth still includes the closing element: a child of the root starts
        // at 1 and ends at 2. popAtDepth has to be given as that larger number.
        if (popAtDepth == input.GetDepth())
            input.PopHandler();
    }

    std::string log;
    std::string text;
    std::string stopAt;
    // No depth equals -1, so by default the recorder stays on the stack for the whole document.
    int popAtDepth = -1;
};

// Runs a check on the attributes of the single element of a document.
class CAttributeProbe : public CXMLObject
{
public:
    explicit CAttributeProbe(std::function<void(CXMLInputStream&)> check) : m_check(std::move(check)) {}
    int OnStartElement(CXMLInputStream& input, std::string_view) override
    {
        m_check(input);
        // Lets WithValue prove that the check ran. Expectations inside a check that was never
        // called would otherwise pass unnoticed.
        ++calls;
        return 0;
    }
    int calls = 0;

private:
    std::function<void(CXMLInputStream&)> m_check;
};

// Keeps the value of attribute "v" and the text of the elements.
struct CTextProbe : CXMLObject {
    std::string attribute;
    std::string text;
    int OnStartElement(CXMLInputStream& input, std::string_view) override
    {
        input.GetStringAttribute("v", attribute);
        return 0;
    }
    void OnCharacterData(CXMLInputStream&, std::string_view piece) override { text += piece; }
};

// A document whose element "e" carries v with the given value, written by the writer.
std::string DocumentWithValue(const std::string& value)
{
    std::string bytes;
    CXMLOutputStream out(bytes);
    out.WriteDeclaration();
    out.BeginElement("e");
    out.WriteAttribute("v", value);
    out.EndEmptyElement();
    return bytes;
}

// Runs the check on attribute v of a one-element document. The writer escapes the value, so
// callers pass it as plain text, quotes included. A failed ASSERT here returns from this function
// and not from the calling test, which goes on with its next case.
void WithValue(const std::string& value, const std::function<void(CXMLInputStream&)>& check)
{
    CAttributeProbe probe(check);
    CXMLInputStream input;
    ASSERT_TRUE(input.ParseBuffer(DocumentWithValue(value), probe)) << input.GetErrorText();
    ASSERT_EQ(probe.calls, 1);
}

// A stream buffer that serves some bytes and then fails.
class CFailingBuffer : public std::streambuf
{
public:
    explicit CFailingBuffer(std::string data) : m_data(std::move(data))
    {
        // The get area points into the member's own storage, so it is set from m_data and not from
        // the parameter, which was moved from and ends with the constructor.
        setg(m_data.data(), m_data.data(), m_data.data() + m_data.size());
    }

protected:
    // Called once the served bytes are used up. The istream reading from this buffer catches the
    // exception and sets its bad bit, so the reader sees a failed stream and not an ordinary end
    // of file.
    int_type underflow() override { throw std::ios_base::failure("device error"); }

private:
    std::string m_data;
};

} // namespace

TEST(XMLInputStream, RoutesEventsToTheTopHandlerWithDepth)
{
    CRecorder recorder;
    CXMLInputStream input;
    ASSERT_TRUE(input.ParseBuffer("<a><b>x</b>y<c/></a>", recorder));
    EXPECT_EQ(recorder.log, "start a depth 0\nstart b depth 1\nend b depth 2\nstart c depth 1\n"
                            "end c depth 2\nend a depth 1\n");
    // The recorder stays on top throughout, so x from inside b and y from a end up in the same
    // string.
    EXPECT_EQ(recorder.text, "xy");
    EXPECT_EQ(input.GetDepth(), 0);
}

TEST(XMLInputStream, EventsAfterTheRootPoppedItselfAreDropped)
{
    CRecorder recorder;
    recorder.popAtDepth = 2; // the end of <b>
    CXMLInputStream input;
    // The recorder is the sole handler, so its pop at the end of b empties the stack. The rest of
    // the document is still parsed and must be well formed, but c and its text have no receiver.
    ASSERT_TRUE(input.ParseBuffer("<a><b/><c>t</c></a>", recorder));
    EXPECT_EQ(recorder.log, "start a depth 0\nstart b depth 1\nend b depth 2\n");
    EXPECT_EQ(recorder.text, "");
    // The depth stays at the value it had after b closed. Elements are no longer counted once the
    // stack is empty, so the end of a does not bring it back to 0.
    EXPECT_EQ(input.GetDepth(), 1);
    EXPECT_EQ(input.GetTopHandler(), nullptr);
}

TEST(XMLInputStream, ChildHandlersTakeOverUntilTheirElementEnds)
{
    struct CChild : CXMLObject {
        int depth = 0;
        std::string seen;
        void OnBegin(CXMLInputStream& input) override
        {
            // The push happens during the parent's start event, so the parent has already received
            // the child element itself and the new handler begins with what is inside it.
            input.PushHandler(*this);
            // The child element is not counted yet: GetDepth gives 1 here and its end will be
            // reported at 2. Comparing depths and not names matters because the inner element of
            // the same name ends at 3 and must not pop the handler.
            depth = input.GetDepth() + 1;
        }
        int OnStartElement(CXMLInputStream&, std::string_view name) override
        {
            seen += std::string(name) + ";";
            return 0;
        }
        void OnEndElement(CXMLInputStream& input, std::string_view) override
        {
            if (input.GetDepth() == depth)
                input.PopHandler();
        }
    };
    struct CParent : CXMLObject {
        CChild child;
        std::string seen;
        int OnStartElement(CXMLInputStream& input, std::string_view name) override
        {
            seen += std::string(name) + ";";
            if (name == "child")
                child.OnBegin(input);
            return 0;
        }
    } parent;
    CXMLInputStream input;
    ASSERT_TRUE(input.ParseBuffer("<root><child><x/><child/></child><after/></root>", parent));
    // The inner child element is missing here because it went to the child handler; after shows
    // that the parent is on top again.
    EXPECT_EQ(parent.seen, "root;child;after;");
    EXPECT_EQ(parent.child.seen, "x;child;");
}

TEST(XMLInputStream, ReadsFilesWithAndWithoutByteOrderMark)
{
    tvtest::TempDir dir;
    const std::string body = "<a>t</a>";
    // A body of 509 bytes plus the mark fills one block exactly, so an empty final block follows.
    const std::string padded = "<a>" + std::string(502, 'x') + "</a>";
    // The mark's 3 bytes and these 509 must add up to a block of 512, or the case would no longer
    // test the boundary.
    ASSERT_EQ(padded.size(), 509u);
    struct SCase { const char* label; std::string bytes; std::string text; };
    // In the row of two full blocks, 509 bytes and 515 spaces make 1024. White space after the
    // root is not character data, so the text is still the 502 letters. The last row is as long as
    // a byte order mark without being one, so its bytes must reach the parser, which then finds an
    // unfinished tag.
    const SCase kCases[] = {
        {"plain", body, "t"},
        {"with mark", "\xEF\xBB\xBF" + body, "t"},
        {"one full block", "\xEF\xBB\xBF" + padded, std::string(502, 'x')},
        {"two full blocks", padded + std::string(515, ' '), std::string(502, 'x')},
        {"three bytes", "<a/", ""},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.label);
        tvtest::WriteFile(dir / "f.xml", c.bytes);
        CRecorder recorder;
        CXMLInputStream input;
        const bool ok = input.ParseFile(dir / "f.xml", recorder);
        // The row of three bytes is the one malformed document, and its size picks it out.
        if (c.bytes.size() == 3) {
            EXPECT_FALSE(ok);
            continue;
        }
        ASSERT_TRUE(ok) << input.GetErrorText();
        EXPECT_EQ(recorder.text, c.text);
    }
}

TEST(XMLInputStream, StopFlagEndsTheParseAfterTheCurrentBlock)
{
    std::string xml = "<a><stop/>";
    // Reading goes in blocks of 512 bytes, so at least 600 bytes of good elements keep the broken
    // tag out of the first block.
    while (xml.size() < 600)
        xml += "<late/>";
    xml += "<broken"; // never reached
    CRecorder recorder;
    recorder.stopAt = "stop";
    std::istringstream file(xml);
    CXMLInputStream input;
    // Stopping on request counts as success, although the root was never closed.
    EXPECT_TRUE(input.ParseOpenFile(recorder, file));
    EXPECT_TRUE(input.GetStopFlag());
    // Only the elements of the first 512 bytes were seen.
    const auto lateCount = [&](const std::string& log) {
        std::size_t count = 0;
        for (std::size_t p = log.find("start late"); p != std::string::npos; p = log.find("start late", p + 1))
            ++count;
        return count;
    };
    // The opening takes 10 bytes and each late element 7, so the first block holds (512 - 10) / 7
    // = 71 whole ones, while the document has 85. The two bounds tell a stop at the end of the
    // block from one at the flag itself and from a full read.
    EXPECT_GT(lateCount(recorder.log), 60u);
    EXPECT_LT(lateCount(recorder.log), 80u);
}

// A failed parse was not told apart from a good one when the data ended early or could not be
// read, so callers could take half-read data for a whole document.
TEST(XMLInputStream, FailureIsReportedWhateverTheHandlersBuilt)
{
    tvtest::TempDir dir;
    struct SCase { const char* label; std::function<bool(CXMLInputStream&, CRecorder&)> parse; };
    // The rows cover broken syntax, data that ends too soon, paths that cannot be read as a file,
    // and streams that fail midway. Each must return false and also leave an error text.
    const SCase kCases[] = {
        {"mismatched tag", [](auto& in, auto& r) { return in.ParseBuffer("<a><b></a>", r); }},
        {"truncated", [](auto& in, auto& r) { return in.ParseBuffer("<a><b/>", r); }},
        {"empty text", [](auto& in, auto& r) { return in.ParseBuffer("", r); }},
        {"missing file", [&](auto& in, auto& r) { return in.ParseFile(dir / "none.xml", r); }},
        {"folder", [&](auto& in, auto& r) { return in.ParseFile(dir.path(), r); }},
        {"read error after the first block",
         [](auto& in, auto& r) {
             // These 603 bytes give one whole block and part of a second before the stream fails.
             CFailingBuffer buffer("<a>" + std::string(600, 'x'));
             std::istream file(&buffer);
             return in.ParseOpenFile(r, file);
         }},
        {"read error with a complete document so far",
         [](auto& in, auto& r) {
             // 3 + 505 + 4 bytes make 512. The parser has a well-formed document by then, so the
             // state of the stream is the one sign that the read failed.
             CFailingBuffer buffer("<a>" + std::string(505, 'x') + "</a>"); // exactly one block
             std::istream file(&buffer);
             return in.ParseOpenFile(r, file);
         }},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.label);
        // Each case gets a new stream, so an error text cannot be left over from the case before.
        CRecorder recorder;
        CXMLInputStream input;
        EXPECT_FALSE(c.parse(input, recorder));
        EXPECT_FALSE(input.GetErrorText().empty());
    }
}

TEST(XMLInputStream, FileWithAWriterLockCannotBeRead)
{
    tvtest::TempDir dir;
    tvtest::WriteFile(dir / "held.xml", "<a/>");
    CHeldFile held(dir / "held.xml");
    ASSERT_TRUE(held.IsLocked());
    CRecorder recorder;
    CXMLInputStream input;
    EXPECT_FALSE(input.ParseFile(dir / "held.xml", recorder));
    // The same file reads well once the lock is gone, which shows that the lock caused the refusal
    // and not the path or the content.
    held.Release();
    CXMLInputStream again;
    EXPECT_TRUE(again.ParseFile(dir / "held.xml", recorder));
}

TEST(XMLInputStream, NeverLoadsExternalEntitiesAndRefusesAmplification)
{
    tvtest::TempDir dir;
    tvtest::WriteFile(dir / "secret.txt", "SECRET");
    // The entity points to a file that exists, so its text would turn up in the recorder if the
    // parser loaded it. Whether the parse itself succeeds is left open.
    const std::string external = "<!DOCTYPE a [<!ENTITY x SYSTEM \"file://" + (dir / "secret.txt").string() +
                                 "\">]><a>&x;</a>";
    CRecorder recorder;
    CXMLInputStream input;
    input.ParseBuffer(external, recorder);
    EXPECT_EQ(recorder.text.find("SECRET"), std::string::npos);

    std::string laughs = "<!DOCTYPE a [<!ENTITY l0 \"hahahahahahahahahaha\">";
    // Each level names the one below ten times: l1 stands for 200 characters, l2 for 2000, and l9
    // for a thousand million copies of l0.
    for (int i = 1; i <= 9; ++i)
        laughs += "<!ENTITY l" + std::to_string(i) + " \"" + [&] {
            std::string refs;
            for (int k = 0; k < 10; ++k)
                refs += "&l" + std::to_string(i - 1) + ";";
            return refs;
        }() + "\">";
    laughs += "]><a>&l9;</a>";
    CRecorder victim;
    CXMLInputStream second;
    EXPECT_FALSE(second.ParseBuffer(laughs, victim));
    // Expanded in full the text would be 20 GB; the parser gives up after a few megabytes.
    EXPECT_LT(victim.text.size(), 64u << 20);
}

TEST(XMLInputStream, NonAsciiTextReadsBackAsWritten)
{
    // Written by the writer as references, read back as UTF-8, in attributes and text alike.
    const std::string text = "Tab\there\r\nCaf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80 <&>\"'";
    std::string bytes;
    CXMLOutputStream out(bytes);
    // Indentation would add white space of the writer's own to the text, and the comparison below
    // is exact.
    out.SetIndent(false);
    out.BeginElement("e");
    out.WriteAttribute("v", text);
    out.CloseStartTag();
    out.WriteEscaped(text);
    out.EndElement("e");
    CTextProbe probe;
    CXMLInputStream input;
    ASSERT_TRUE(input.ParseBuffer(bytes, probe)) << input.GetErrorText();
    // A raw tab or line break in an attribute would be read as a space, and a raw CR LF in text as
    // a single LF. That both come back unchanged depends on the writer having turned them into
    // references.
    EXPECT_EQ(probe.attribute, text);
    EXPECT_EQ(probe.text, text);
}

// Characters beyond U+00FF lost all but their low eight bits on reading.
TEST(XMLInputStream, CharactersBeyondLatin1AreKept)
{
    // Neither character fits in eight bits: their low bytes alone would be 0x00 and 0x2D.
    WithValue("\xC4\x80\xE4\xB8\xAD", [](CXMLInputStream& input) { // U+0100 and U+4E2D
        std::string value;
        ASSERT_TRUE(input.GetStringAttribute("v", value));
        EXPECT_EQ(value, "\xC4\x80\xE4\xB8\xAD");
    });
}

TEST(XMLInputStream, C1CharactersReadAsWindows1252)
{
    struct SCase { const char* label; const char* xml; const char* expected; };
    // Code points 128 to 159 are control characters in Unicode but mostly printable in
    // Windows-1252, so 128 becomes U+20AC and 150 becomes U+2013. Windows-1252 leaves 129 and 157
    // undefined, and they pass through. Outside that range nothing is mapped: 233 remains U+00E9.
    // References and raw characters are treated alike.
    const SCase kCases[] = {
        {"reference 128 is the euro sign", "<e v=\"&#128;\">&#128;</e>", "\xE2\x82\xAC"},
        {"reference 150 is the en dash", "<e v=\"&#150;\">&#150;</e>", "\xE2\x80\x93"},
        {"reference 159 is Y diaeresis", "<e v=\"&#159;\">&#159;</e>", "\xC5\xB8"},
        {"raw U+0099 is the trade mark", "<e v=\"\xC2\x99\">\xC2\x99</e>", "\xE2\x84\xA2"},
        {"undefined 129 stays", "<e v=\"&#129;\">&#129;</e>", "\xC2\x81"},
        {"undefined 157 stays", "<e v=\"&#x9D;\">&#x9D;</e>", "\xC2\x9D"},
        {"reference 233 is e acute", "<e v=\"&#233;\">&#233;</e>", "\xC3\xA9"},
        {"the euro sign's own code point", "<e v=\"&#8364;\">&#8364;</e>", "\xE2\x82\xAC"},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.label);
        CTextProbe probe;
        CXMLInputStream input;
        ASSERT_TRUE(input.ParseBuffer(c.xml, probe)) << input.GetErrorText();
        EXPECT_EQ(probe.attribute, c.expected);
        EXPECT_EQ(probe.text, c.expected);
    }
}

TEST(XMLInputStream, MissingAttributesLeaveOutputsAlone)
{
    WithValue("x", [](CXMLInputStream& input) {
        // Callers may preset a default and ignore the return value, so a getter that finds nothing
        // must not touch its output.
        int number = 7;
        bool flag = true;
        std::string text = "keep";
        COLORREF colour = 5;
        const char* const kWords[] = {"x"};
        EXPECT_EQ(input.FindAttribute("w"), nullptr);
        EXPECT_EQ(input.FindAttribute("V"), nullptr) << "names match case-sensitively";
        EXPECT_FALSE(input.GetIntAttribute("w", number));
        EXPECT_FALSE(input.GetBoundedNumberAttribute("w", number));
        EXPECT_FALSE(input.GetLengthOrPercentAttribute("w", number));
        EXPECT_FALSE(input.GetEnumAttribute("w", kWords, number));
        EXPECT_FALSE(input.GetBoolAttribute("w", flag));
        EXPECT_FALSE(input.GetStringAttribute("w", text));
        EXPECT_FALSE(input.GetColorAttribute("w", colour));
        EXPECT_EQ(number, 7);
        EXPECT_TRUE(flag);
        EXPECT_EQ(text, "keep");
        EXPECT_EQ(colour, 5u);
        // The date getter is the exception: a date preset by the caller is lost even when the
        // attribute is missing.
        DateValue date = MakeDateValue(2020, 1, 1);
        EXPECT_FALSE(input.GetDateAttribute("w", date));
        EXPECT_TRUE(date.IsEmpty()) << "the date getter empties its output first";
    });
}

TEST(XMLInputStream, IntAttributeReadsLeadingDigits)
{
    struct SCase { const char* text; int value; };
    // Leading spaces and a sign are accepted, and reading stops at the first character that is not
    // a digit, so 1e5 gives 1 and 3.9 gives 3. An attribute without digits still counts as read
    // and gives 0, unlike a missing one. The lowest int is written as a subtraction because
    // 2147483648 does not fit an int literal.
    const SCase kCases[] = {
        {"12ab", 12}, {"ab", 0}, {"", 0}, {"  -35", -35}, {"+8", 8}, {"007", 7},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"1e5", 1}, {"3.9", 3},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.text);
        WithValue(c.text, [&](CXMLInputStream& input) {
            // No row expects -99, so a getter that returned true without storing a value would be
            // noticed.
            int value = -99;
            EXPECT_TRUE(input.GetIntAttribute("v", value));
            EXPECT_EQ(value, c.value);
        });
    }
}

// Values beyond 32 bits wrapped around or saturated instead of being refused.
TEST(XMLInputStream, IntAttributeOutside32BitsKeepsTheDefault)
{
    // The first two lie one past either end of the int range. 4294967296 is 2 to the power of 32
    // and would wrap to 0; its trailing x shows that the range is checked even when text follows
    // the digits.
    for (const char* text : {"2147483648", "-2147483649", "99999999999999999999999", "4294967296x"}) {
        SCOPED_TRACE(text);
        WithValue(text, [](CXMLInputStream& input) {
            int value = 42;
            EXPECT_FALSE(input.GetIntAttribute("v", value));
            EXPECT_EQ(value, 42);
        });
    }
}

TEST(XMLInputStream, BoolAttributeReadsFirstLetters)
{
    struct SCase { const char* text; bool value; };
    // A first letter y or t in either case means true, whatever follows. The digit 1 counts just
    // on its own, so 11 is false, and a leading space is not skipped. Other text is false but
    // still counts as read.
    const SCase kCases[] = {
        {"1", true}, {"yes", true}, {"YES", true}, {"true", true}, {"Yonder", true}, {"t", true},
        {"no", false}, {"0", false}, {"false", false}, {"", false}, {"11", false}, {" yes", false},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.text);
        WithValue(c.text, [&](CXMLInputStream& input) {
            // Starts as the opposite of the expected value, so the getter has to write it.
            bool value = !c.value;
            EXPECT_TRUE(input.GetBoolAttribute("v", value));
            EXPECT_EQ(value, c.value);
        });
    }
}

TEST(XMLInputStream, BoundedNumberAttribute)
{
    struct SCase { const char* text; bool ok; int value; };
    // Unlike the int getter, this one refuses the value if unexpected text is left over. Halves
    // round away from zero: 49.5 gives 50 and -2.5 gives -3. The upper limit is 100, while
    // negative numbers pass. One percent sign may follow with spaces around it, and a comma is not
    // a decimal point.
    const SCase kCases[] = {
        {"75%", true, 75}, {"75", true, 75}, {" 50 % ", true, 50}, {"49.5%", true, 50}, {"-5", true, -5},
        {"-2.5", true, -3}, {"100", true, 100}, {"101", false, 0}, {"100.5", false, 0}, {"%", false, 0},
        {"%50", false, 0}, {"50%%", false, 0}, {"5x", false, 0}, {"1,5", false, 0},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.text);
        WithValue(c.text, [&](CXMLInputStream& input) {
            int value = 999;
            EXPECT_EQ(input.GetBoundedNumberAttribute("v", value), c.ok);
            EXPECT_EQ(value, c.ok ? c.value : 999);
        });
    }
}

TEST(XMLInputStream, LengthOrPercentAttribute)
{
    tvplatform::LocaleInfo metric = tvplatform::EnUsLocale();
    metric.measurementSystem = 0;
    tvplatform::LocaleInfo inches = tvplatform::EnUsLocale();
    inches.measurementSystem = 1;
    struct SCase { const char* text; const tvplatform::LocaleInfo* locale; bool ok; int value; };
    // One int carries two meanings: a percentage is stored negative and a length positive, in
    // twips of 1/1440 inch. A bare number up to 100 is a percentage, so 50 gives -50; above that
    // it is a length in the locale's unit, so 150 mm gives 150 / 25.4 * 1440 = 8504. A point is 20
    // twips, which makes 11.5PT 230. Two million inches would be 2880000000 twips, more than an
    // int holds.
    const SCase kCases[] = {
        {"50", &metric, true, -50},
        {"50%", &metric, true, -50},
        {" 40 % ", &metric, true, -40},
        {"100", &metric, true, -100},
        {"0%", &metric, true, 0},
        {"12pt", &metric, true, 240},
        {"11.5PT", &metric, true, 230},
        {"1 in", &metric, true, 1440},
        {"1\"", &metric, true, 1440},
        {"2.54cm", &metric, true, 1440},
        {"150", &metric, true, 8504},  // 150 mm
        {"150", &inches, true, 216000}, // 150 inches
        {"150%", &metric, false, 0},
        {"%", &metric, false, 0},
        {"12 pt ", &metric, false, 0},
        {"1 inch", &metric, false, 0},
        {"2000000in", &metric, false, 0},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.text);
        tvplatform::ScopedLocale locale(*c.locale);
        // The project locale takes over the measurement system when told to, so this must follow
        // the ScopedLocale line and be repeated for each row.
        ProjectLocale().ReadMeasurementSystem();   // as the program does at start-up
        WithValue(c.text, [&](CXMLInputStream& input) {
            int value = 777;
            EXPECT_EQ(input.GetLengthOrPercentAttribute("v", value), c.ok);
            EXPECT_EQ(value, c.ok ? c.value : 777);
        });
    }
    // The project locale outlives the loop and would otherwise hand the last row's measurement
    // system to later tests.
    ProjectLocale().SetDefaults();
}

TEST(XMLInputStream, DateAttribute)
{
    struct SCase { const char* text; bool ok; DateValue value; };
    // Fractions of a second and the time zone are accepted but not applied: 08:00 with +02:00
    // stays 08:00. Without a day the first of the month is taken. Month 13 fails the read, whereas
    // 30 February is read and gives an invalid date. NA and empty text are successful readings of
    // an empty date.
    const SCase kCases[] = {
        {"2024-01-31T08:05", true, MakeDateValue(2024, 1, 31, 8, 5)},
        {"2024-01-31T08:05:30", true, MakeDateValue(2024, 1, 31, 8, 5, 30)},
        {"2024-01-31 17:00", true, MakeDateValue(2024, 1, 31, 17, 0)},
        {"2024-01-31T08:00:00.123+02:00", true, MakeDateValue(2024, 1, 31, 8, 0)},
        {"2024-01-31T08:00:00Z", true, MakeDateValue(2024, 1, 31, 8, 0)},
        {"2024-03", true, MakeDateValue(2024, 3, 1)},
        {"2023-02-30T08:00", true, DateValue::Invalid()},
        {"NA", true, DateValue::Empty()},
        {"na", true, DateValue::Empty()},
        {"", true, DateValue::Empty()},
        {"2024-13-01", false, DateValue::Empty()},
        {"2024-01-31X", false, DateValue::Empty()},
        {"24-01-31", false, DateValue::Empty()},
        {"tomorrow", false, DateValue::Empty()},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.text);
        WithValue(c.text, [&](CXMLInputStream& input) {
            // The preset date must be gone in the failing rows as well, where an empty status is
            // expected.
            DateValue value = MakeDateValue(1999, 1, 1);
            EXPECT_EQ(input.GetDateAttribute("v", value), c.ok);
            EXPECT_EQ(value.m_status, c.value.m_status);
            // Empty and invalid dates have no moment to compare; their status is the whole result.
            if (c.value.IsValid()) {
                EXPECT_TRUE(DateValuesEqual(value, c.value));
            }
        });
    }
}

// Texts that are not ISO dates are read in the reader's fixed month-day-year order, whatever
// the user's locale; a date without a time takes the caller's default time.
TEST(XMLInputStream, DateAttributeInTheFixedOrder)
{
    // The user's locale gets another date order than en-US. If the reader followed it, the rows
    // below would come out differently.
    tvplatform::LocaleInfo german = tvplatform::EnUsLocale();
    german.dateOrder = 1;
    tvplatform::ScopedLocale locale(german);
    // Just the time of this value matters: 1/31/2024 is read as that day at 9:00. The row
    // 31/1/2024 fails because 31 is taken as the month.
    const DateValue nine = MakeDateValue(1899, 12, 30, 9, 0);
    struct SCase { const char* text; DateValue defaultTime; bool ok; DateValue value; };
    const SCase kCases[] = {
        {"1/31/2024 8:05 PM", DateValue::Empty(), true, MakeDateValue(2024, 1, 31, 20, 5)},
        {"1/31/2024", nine, true, MakeDateValue(2024, 1, 31, 9, 0)},
        {"2024-01-31", nine, true, MakeDateValue(2024, 1, 31)},   // ISO: midnight
        {"31/1/2024", nine, false, DateValue::Empty()},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.text);
        WithValue(c.text, [&](CXMLInputStream& input) {
            DateValue value;
            EXPECT_EQ(input.GetDateAttribute("v", value, c.defaultTime), c.ok);
            EXPECT_EQ(value.m_status, c.value.m_status);
            if (c.value.IsValid()) {
                EXPECT_TRUE(DateValuesEqual(value, c.value));
            }
        });
    }
}

TEST(XMLInputStream, ColorAndEnumAttributes)
{
    struct SColor { const char* text; bool ok; COLORREF value; };
    // A hex colour needs exactly six digits, in either case and with red first, so #0a0B0c gives
    // 10, 11, 12. A refused text leaves the preset 1.
    const SColor kColors[] = {
        {"aqua", true, RGB(0, 255, 255)}, {"#0a0B0c", true, RGB(10, 11, 12)}, {"NONE", true, kColorNone},
        {"default", true, kColorDefault}, {"#12345", false, 1}, {"#12345G", false, 1}, {"bluish", false, 1},
    };
    for (const SColor& c : kColors) {
        SCOPED_TRACE(c.text);
        WithValue(c.text, [&](CXMLInputStream& input) {
            COLORREF value = 1;
            EXPECT_EQ(input.GetColorAttribute("v", value), c.ok);
            EXPECT_EQ(value, c.value);
        });
    }
    // The result is the position in this list. With png in it twice the first position wins, so
    // the result is 0 and not 2. Words must match exactly, including case and trailing spaces.
    const char* const kFormats[] = {"png", "jpg", "png"};
    struct SEnum { const char* text; bool ok; int value; };
    const SEnum kEnums[] = {{"png", true, 0}, {"jpg", true, 1}, {"PNG", false, -1}, {"", false, -1}, {"jpg ", false, -1}};
    for (const SEnum& c : kEnums) {
        SCOPED_TRACE(c.text);
        WithValue(c.text, [&](CXMLInputStream& input) {
            int value = -1;
            EXPECT_EQ(input.GetEnumAttribute("v", kFormats, value), c.ok);
            EXPECT_EQ(value, c.value);
        });
    }
}

TEST(XMLExtractorObject, CopiesASubTreeAsText)
{
    struct COwner : CXMLObject {
        std::string buffer;
        // Members are initialised in the order of declaration. The writer takes the buffer and the
        // extractor takes the writer, so the three must keep this order.
        CXMLOutputStream writer{buffer};
        CXMLExtractorObject extractor{writer};
        std::string after;
        int OnStartElement(CXMLInputStream& input, std::string_view name) override
        {
            if (name == "keep") {
                extractor.m_collectListModes = true;
                extractor.OnBegin(input);
                // The start event of keep went to the owner, and OnBegin does not replay it. It is
                // passed on by hand, or the copy would lack its outermost element.
                extractor.OnStartElement(input, name);
            } else {
                after += std::string(name) + ";";
            }
            return 0;
        }
    } owner;
    owner.writer.SetIndent(false);
    const std::string xml =
        "<root><keep a=\"1 &amp; 2\" b=\"&#233;&#128;\">"
        "<treediff id=\"7\"><item listmode=\"stemleft\" x=\"y\"/><item listmode=\"stemright\"/></treediff>"
        "<treediff id=\"9\"><item listmode=\"odd\"/></treediff>"
        "\n\t\t<t>text&#9;here</t><empty/></keep><next/></root>";
    CXMLInputStream input;
    ASSERT_TRUE(input.ParseBuffer(xml, owner)) << input.GetErrorText();
    // The copy is equivalent but not identical: reference 128 is written as 8364, empty elements
    // get an end tag, and the tabs and the line break in the text are dropped.
    EXPECT_EQ(owner.buffer, "<keep a=\"1 &amp; 2\" b=\"&#233;&#8364;\">"
                            "<treediff id=\"7\"><item x=\"y\"></item><item listmode=\"stemright\"></item></treediff>"
                            "<treediff id=\"9\"><item listmode=\"odd\"></item></treediff>"
                            "<t>texthere</t><empty></empty></keep>");
    // The stemleft mode is taken out of the copy and noted as 1, together with id 7 of the
    // treediff around it. The values stemright and odd stay in the copy as attributes and add
    // nothing to the lists.
    EXPECT_EQ(owner.extractor.m_ids, (std::vector<std::uint32_t>{7}));
    EXPECT_EQ(owner.extractor.m_listModes, (std::vector<std::uint16_t>{1}));
    // Nothing inside keep reaches the owner, and next shows that the extractor left the stack when
    // keep ended.
    EXPECT_EQ(owner.after, "root;next;");
}

TEST(XMLExtractorObject, CopiesOfNonAsciiNamesReadBack)
{
    // Names cannot hold character references: a copy keeps their UTF-8 bytes and reads back.
    struct COwner : CXMLObject {
        std::string buffer;
        CXMLOutputStream writer{buffer};
        CXMLExtractorObject extractor{writer};
        std::string seen;
        int OnStartElement(CXMLInputStream& input, std::string_view name) override
        {
            seen += std::string(name) + ";";
            if (name == "keep") {
                // Same handover as in the test above, but with the writer's default indentation
                // and without collecting list modes.
                extractor.OnBegin(input);
                extractor.OnStartElement(input, name);
            }
            return 0;
        }
    };
    COwner owner;
    CXMLInputStream input;
    // "été" with an attribute "durée".
    const std::string ete = "\xC3\xA9t\xC3\xA9", duree = "d\xC3\xBBr\xC3\xA9" "e";
    ASSERT_TRUE(input.ParseBuffer("<keep><" + ete + " " + duree + "=\"2\">x</" + ete + "></keep>", owner))
        << input.GetErrorText();
    COwner again;
    CXMLInputStream reread;
    ASSERT_TRUE(reread.ParseBuffer(owner.buffer, again)) << reread.GetErrorText() << " in " << owner.buffer;
    // Copying the copy gives the same bytes, so a subtree can be read and written repeatedly
    // without drifting.
    EXPECT_EQ(again.buffer, owner.buffer);
    EXPECT_NE(owner.buffer.find("<" + ete + " " + duree + "=\"2\">"), std::string::npos) << owner.buffer;
}
