/*
 * Holds the tokenizer to the behaviour of the library's XML reader. Both readers turn a document
 * into an event log with a verdict, and the logs must agree, except that the tokenizer may declare
 * a document unsupported and leave it to the library. A table of small documents is read in pieces
 * of many sizes, then CXMLInputStream is driven through streams and buffers, and last come real
 * files from a corpus folder, where that is present.
 */
#include "xml/XMLTokenizer.h"

#include "support/TestSupport.h"
#include "support/XmlEventLog.h"
#include "xml/XMLInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {

// The first two values are also checked against the library, while LeavesToLibrary says nothing
// about whether the library accepts the document.
enum class EVerdict { Accepts, Refuses, LeavesToLibrary };

struct SCase
{
    const char* label;
    // Documents holding zero bytes need the sv suffix in the table, since a view made from a plain
    // literal ends at the first zero. The views point into string literals, which live as long as
    // the program.
    std::string_view document;
    EVerdict verdict;
};

using namespace std::string_view_literals;

// The byte cases sit on the edges of UTF-8 and of XML's character ranges: F4 8F BF BF is U+10FFFF,
// the last code point, C0 AF spells a slash in two bytes where one is enough, ED A0 80 is the
// surrogate U+D800, and C3 97 is the multiplication sign, which names may not contain. Text or
// CDATA before the root is left to the library, but after the root it is refused.
const SCase kCases[] = {
    {"plain", "<a>text</a>", EVerdict::Accepts},
    {"mark, declaration, blanks around the root",
     "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" standalone='yes'?>\n<a/>\r\n", EVerdict::Accepts},
    {"attribute references and blanks",
     "<a x='1 &amp; 2' y=\"tab\there\r\nline &#10;&#x41;&#13;\" z='&lt;&gt;&quot;&apos;\"' w=\"'\"/>",
     EVerdict::Accepts},
    {"text references and line ends", "<a>one\r\ntwo\rthree &#233; &#x1F600; &amp;&#13;\r</a>", EVerdict::Accepts},
    {"comments, instructions, CDATA",
     "<!-- c --><?pi data?><a><![CDATA[<x>&amp;\r\n]]]]><?p?><!-- - --></a><!----><?p?>", EVerdict::Accepts},
    {"names beyond ASCII", "<\xC3\xA9 attr\xC3\xA9='v'><\xE5\x90\x8D/></\xC3\xA9>", EVerdict::Accepts},
    {"blanks inside tags", "<a\n x = 'v'\t y\r\n=\"w\"></a >", EVerdict::Accepts},
    {"style-sheet instruction", "<?xml-stylesheet href='a'?><a>&gt;]]</a>", EVerdict::Accepts},
    {"C1, four-byte and last characters", "<a b='\xC2\x80'>\xC2\x80 \xF0\x9F\x98\x80 \xEF\xBF\xBD \xF4\x8F\xBF\xBF</a>",
     EVerdict::Accepts},
    {"namespaces are plain names", "<p:a xmlns:p='urn:x' p:b='1'><p:c/></p:a>", EVerdict::Accepts},
    {"mismatched tag", "<a><b></a>", EVerdict::Refuses},
    {"truncated", "<a><b/>", EVerdict::Refuses},
    {"empty", "", EVerdict::Refuses},
    {"only blanks", " \n", EVerdict::Refuses},
    {"text after the root", "<a/>x", EVerdict::Refuses},
    {"second root", "<a/><b/>", EVerdict::Refuses},
    {"text before the root", "x<a/>", EVerdict::LeavesToLibrary},
    {"duplicate attribute", "<a x='1' x='2'/>", EVerdict::Refuses},
    {"attributes without a blank", "<a x='1'y='2'/>", EVerdict::Refuses},
    {"less-than in a value", "<a x='<'/>", EVerdict::Refuses},
    {"unquoted value", "<a x=1/>", EVerdict::Refuses},
    {"undefined entity", "<a>&nbsp;</a>", EVerdict::Refuses},
    {"undefined entity in a value", "<a x='&nbsp;'/>", EVerdict::Refuses},
    {"reference without an end", "<a>&amp</a>", EVerdict::Refuses},
    {"character zero", "<a>&#0;</a>", EVerdict::Refuses},
    {"surrogate reference", "<a>&#xD800;</a>", EVerdict::Refuses},
    {"reference beyond Unicode", "<a>&#x110000;</a>", EVerdict::Refuses},
    {"huge reference", "<a>&#99999999999999999999;</a>", EVerdict::Refuses},
    {"capital X reference", "<a>&#X41;</a>", EVerdict::Refuses},
    {"control character", "<a>\x01</a>", EVerdict::Refuses},
    {"nul", "<a>\0</a>"sv, EVerdict::Refuses},
    {"cut UTF-8", "<a>\xC3</a>", EVerdict::Refuses},
    {"overlong UTF-8", "<a>\xC0\xAF</a>", EVerdict::Refuses},
    {"UTF-8 surrogate", "<a>\xED\xA0\x80</a>", EVerdict::Refuses},
    {"U+FFFE", "<a>\xEF\xBF\xBE</a>", EVerdict::Refuses},
    {"bad UTF-8 in a comment", "<a><!-- \xFF --></a>", EVerdict::Refuses},
    {"]]> in text", "<a>]]></a>", EVerdict::Refuses},
    {"double dash in a comment", "<a><!-- a -- b --></a>", EVerdict::Refuses},
    {"comment ending in a dash", "<a><!-- a ---></a>", EVerdict::Refuses},
    {"declaration inside", "<a><?xml version='1.0'?></a>", EVerdict::Refuses},
    {"reserved instruction name", "<a><?XmL x?></a>", EVerdict::Refuses},
    {"instruction target running into its data", "<a><?pi?d?></a>", EVerdict::Refuses},
    {"name starting with a digit", "<1a/>", EVerdict::Refuses},
    {"name character that may not start", "<a><-b/></a>", EVerdict::Refuses},
    {"name with a character outside the name classes", "<a\xC3\x97/>", EVerdict::Refuses},
    {"unclosed comment", "<a><!-- </a>", EVerdict::Refuses},
    {"unclosed CDATA", "<a><![CDATA[ </a>", EVerdict::Refuses},
    {"CDATA before the root", "<![CDATA[x]]><a/>", EVerdict::LeavesToLibrary},
    {"CDATA after the root", "<a/><![CDATA[x]]>", EVerdict::Refuses},
    {"end tag outside the root", "</a>", EVerdict::Refuses},
    {"slash inside a start tag", "<a / >", EVerdict::Refuses},
    {"document type", "<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>", EVerdict::LeavesToLibrary},
    {"other encoding", "<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE9</a>", EVerdict::LeavesToLibrary},
    {"UTF-16", "\xFF\xFE<\0a\0/\0>\0"sv, EVerdict::LeavesToLibrary},
    {"version 1.1", "<?xml version='1.1'?><a/>", EVerdict::LeavesToLibrary},
    {"broken declaration", "<?xml version='1.0' encoding?><a/>", EVerdict::LeavesToLibrary},
};

// Every case read by the tokenizer in pieces of every size from one byte to the whole: it
// takes in what it should, refuses what the library refuses and gives the library's events.
TEST(XMLTokenizer, ReadsAsTheLibraryInPiecesOfEverySize)
{
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.label);
        // The library reads the document once, and that one log is the reference for all piece
        // sizes.
        const tvtest::SXmlEventLog library = tvtest::ReadWithLibrary(c.document);
        if (c.verdict != EVerdict::LeavesToLibrary) {
            // Catches a wrong verdict in the table before the tokenizer is blamed for it. An
            // ASSERT leaves the test function, so the remaining cases are not run.
            ASSERT_EQ(library.accepted, c.verdict == EVerdict::Accepts) << "the case itself is wrong";
        }
        // The sizes go one past the length, so a 7-byte document is read in pieces of 1 to 8
        // bytes. Small pieces split references, names, markup and multi-byte characters, and the
        // empty document still gets one pass.
        for (std::size_t chunk = 1; chunk <= c.document.size() + 1; ++chunk) {
            SCOPED_TRACE("pieces of " + std::to_string(chunk));
            const tvtest::SXmlEventLog fast = tvtest::ReadWithTokenizer(c.document, chunk);
            // The decision to leave a document to the library may not depend on how its bytes were
            // cut up.
            ASSERT_EQ(fast.unsupported, c.verdict == EVerdict::LeavesToLibrary);
            if (fast.unsupported) {
                // Nothing may be reported before the tokenizer gives up: the library starts again
                // from the beginning, and a handler would otherwise get the same events twice.
                EXPECT_EQ(fast.events, "");
                continue;
            }
            ASSERT_EQ(fast.accepted, library.accepted);
            // For refused documents the logs are not compared, so the two readers may differ in
            // how much they report before the error.
            if (fast.accepted) {
                ASSERT_EQ(fast.events, library.events);
            }
        }
    }
}

// The reader the program uses: tokens longer than its first read, a document left to the
// library, and errors with their line and column.
TEST(XMLTokenizer, ProgramReaderTakesLongTokensAndLeavesTheRestToTheLibrary)
{
    // Records element names and attribute sizes in order, but just the total length of the text,
    // which keeps the log short for values of hundreds of kilobytes.
    class CCollect : public CXMLObject
    {
    public:
        int OnStartElement(CXMLInputStream& input, std::string_view name) override
        {
            log += "S " + std::string(name) + "\n";
            // Attributes come as a flat array of name and value pointers ended by a null name,
            // hence the steps of two. The array pointer itself is also checked for null.
            for (const char* const* pair = input.GetAttributes(); pair && pair[0]; pair += 2)
                log += "A " + std::string(pair[0]) + "=" + std::to_string(std::string_view(pair[1]).size()) + "\n";
            return 0;
        }
        // Adding up the lengths gives the same total however many calls deliver the text.
        void OnCharacterData(CXMLInputStream&, std::string_view text) override { textBytes += text.size(); }
        std::string log;
        std::size_t textBytes = 0;
    };
    // 600 KiB, so the log must show 614400 as the size of x. The text after it is 1 MiB, and the
    // element b behind it shows that reading goes on correctly after both.
    const std::string longValue(600 * 1024, 'v');
    const std::string longText(1024 * 1024, 't');
    const std::string document = "<a x='" + longValue + "'>" + longText + "<b/></a>";
    {
        CCollect collect;
        std::istringstream file(document);
        CXMLInputStream input;
        ASSERT_TRUE(input.ParseOpenFile(collect, file)) << input.GetErrorText();
        EXPECT_EQ(collect.log, "S a\nA x=" + std::to_string(longValue.size()) + "\nS b\n");
        EXPECT_EQ(collect.textBytes, longText.size());
    }
    {
        CCollect collect;
        // The document type makes the tokenizer pass this on, and the library expands the entity
        // to "entity", which is the 6 bytes of text expected below.
        std::istringstream file("<!DOCTYPE a [<!ENTITY e 'entity'>]><a>&e;</a>");
        CXMLInputStream input;
        ASSERT_TRUE(input.ParseOpenFile(collect, file)) << input.GetErrorText();
        EXPECT_EQ(collect.textBytes, 6u);
    }
    struct SError { const char* document; const char* text; };
    // Lines count from 1 and columns from 0. In the first case the column is that of the name in
    // the end tag: "<b>" takes columns 0 to 2 and "</" takes 3 and 4, which gives 5. In the
    // second, CR LF counts as one line end and the column is that of the ampersand.
    const SError kErrors[] = {
        {"<a>\n<b></a>", "line 2, column 5: mismatched tag"},
        {"<a>\r\n  &nbsp;</a>", "line 2, column 2: undefined entity"},
        {"<a/>\n\nx", "line 3, column 0: junk after document element"},
    };
    for (const SError& e : kErrors) {
        CCollect collect;
        std::istringstream file(e.document);
        CXMLInputStream input;
        EXPECT_FALSE(input.ParseOpenFile(collect, file));
        EXPECT_EQ(input.GetErrorText(), e.text);
        // The same document from memory must give the same message as from a stream.
        CXMLInputStream buffer;
        EXPECT_FALSE(buffer.ParseBuffer(e.document, collect));
        EXPECT_EQ(buffer.GetErrorText(), e.text);
    }
}

// Real files written by other programs read the same through both readers.
TEST(XMLTokenizer, CorpusFilesReadAsTheLibraryReadsThem)
{
    const std::filesystem::path dir = tvtest::CorpusDir();
    // The corpus is optional, so the test is skipped rather than failed without it. The empty path
    // is tested first, because appending to it would look for the folder in the current directory.
    if (dir.empty() || !std::filesystem::is_directory(dir / "mspdi"))
        GTEST_SKIP() << "the corpus folder is not present";
    for (const auto& entry : std::filesystem::directory_iterator(dir / "mspdi")) {
        if (entry.path().extension() != ".xml")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string bytes = tvtest::ReadFile(entry.path());
        const tvtest::SXmlEventLog library = tvtest::ReadWithLibrary(bytes);
        // Once in pieces of 4096 bytes, once with the whole file in a single piece.
        for (const std::size_t chunk : {std::size_t{4096}, bytes.size() + 1}) {
            const tvtest::SXmlEventLog fast = tvtest::ReadWithTokenizer(bytes, chunk);
            // A file left to the library is no failure here, and there is nothing to compare for
            // it.
            if (fast.unsupported)
                continue;
            EXPECT_EQ(fast.accepted, library.accepted);
            // Compared inside EXPECT_TRUE because EXPECT_EQ would print both logs in full on a
            // mismatch. Unlike in the case table, the events must match here even when both
            // readers refuse the file.
            EXPECT_TRUE(fast.events == library.events);
        }
    }
}

} // namespace
