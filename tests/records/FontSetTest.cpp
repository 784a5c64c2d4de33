/*
 * Exercises a single font style, the set that numbers distinct styles, and the messages that carry
 * a set to a chart. A style is turned into XML attributes, CSS, RTF and font records, and the XML
 * is also read back. Sizes are held as negative points throughout, while the record builders
 * differ in the unit they put into the height. The sending test replaces the chart with a window
 * procedure that stores what it receives in a shared global, which has to be reset before each
 * send.
 */
#include "records/FontSet.h"

#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"
#include "platform/SettingsStore.h"
#include "shell/AppServices.h"
#include "shell/ShellAppServices.h"
#include "platform/Window.h"
#include "support/TestSupport.h"
#include "vandrel/ChartProtocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the size as positive points and stores it negated, so 10 becomes -10. FindFont, by
// contrast, is given the negative value directly.
CFontStyle MakeFont(const char* face, int points, std::uint8_t flags)
{
    CFontStyle font;
    font.m_faceName = face;
    font.m_size = -points;
    font.m_flags = flags;
    return font;
}

// The attributes the font writes on an element, as text.
std::string Attributes(const CFontStyle& font, bool force)
{
    std::string bytes;
    CXMLOutputStream out(bytes);
    out.SetIndent(false);
    out.BeginElement("f");
    font.WriteXmlAttributes(out, force);
    out.EndEmptyElement();
    // Strips the leading "<f" and the closing "/>", four characters in all. From the 15 characters
    // of <f bold="yes"/> the 11 from the space to the last quote remain, which is why expected
    // texts begin with a space.
    return bytes.substr(2, bytes.size() - 4);
}

// Reads the attributes of the single element of the document into the font.
class CFontReader : public CXMLObject
{
public:
    explicit CFontReader(CFontStyle& font) : m_font(font) {}
    int OnStartElement(CXMLInputStream& input, std::string_view) override
    {
        m_font.ReadXmlAttributes(input);
        return 0;
    }

private:
    // Refers to the caller's font, which therefore must outlive the reader; results land there
    // directly.
    CFontStyle& m_font;
};

void ReadAttributes(const std::string& attributes, CFontStyle& font)
{
    CFontReader reader(font);
    CXMLInputStream input;
    // A failed assertion leaves this helper but not the test that called it, so the caller still
    // goes on to its own checks.
    ASSERT_TRUE(input.ParseBuffer("<f " + attributes + "/>", reader));
}

TEST(FontStyle, WritesOnlyWhatDiffersFromTheDefault)
{
    EXPECT_EQ("", Attributes(CFontStyle(), false));
    EXPECT_EQ(" font-name=\"Arial\" font-size=\"8pt\" bold=\"no\" italic=\"no\" strikeout=\"no\" underline=\"no\" "
              "orient=\"normal\"",
              Attributes(CFontStyle(), true));

    // The default face is "Arial", and "arial" is still written: faces are compared with case.
    // Italic and strikeout match the default and are left out.
    CFontStyle font = MakeFont("arial", 10, FSF_BOLD | FSF_UNDERLINE);
    font.SetOrientation(FO_BOTTOM_TOP);
    EXPECT_EQ(" font-name=\"arial\" font-size=\"10pt\" bold=\"yes\" underline=\"yes\" orient=\"bottomtop\"",
              Attributes(font, false));
}

TEST(FontStyle, XmlRoundTrip)
{
    CFontStyle font = MakeFont("Times New Roman", 12, FSF_ITALIC | FSF_STRIKEOUT);
    font.SetOrientation(FO_TOP_BOTTOM);
    // Unforced attributes come back onto a default font; forced ones onto any font.
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force);
        // An absent attribute keeps the font's own value, so unforced text restores the style only
        // when the start is a default font. In the forced pass the start font is bold and
        // underlined, and it takes the written "no" values to clear both.
        CFontStyle read = force ? MakeFont("Other", 3, FSF_BOLD | FSF_UNDERLINE) : CFontStyle();
        ReadAttributes(Attributes(font, force), read);
        // The cast makes the flags print as a number; a byte would be streamed as a character.
        EXPECT_TRUE(read.IsEqual(font)) << read.m_faceName << " " << read.m_size << " " << int(read.m_flags);
    }
}

TEST(FontStyle, ReadingAttributes)
{
    struct SCase {
        const char* name;
        const char* attributes;
        const char* face;
        // Expected as stored, in negative whole points: one inch is 72 points and gives -72, and
        // 10.5pt loses its half and gives -10.
        int size;
        int flags;
    };
    // Every case starts from Courier, 9 points, bold, bottom to top.
    const SCase kCases[] = {
        {"nothing keeps everything", "", "Courier", -9, FSF_BOLD | FSF_BOTTOM_TOP},
        {"fractional points are dropped", "font-size=\"10.5pt\"", "Courier", -10, FSF_BOLD | FSF_BOTTOM_TOP},
        {"inches", "font-size=\"1in\"", "Courier", -72, FSF_BOLD | FSF_BOTTOM_TOP},
        {"unreadable size keeps the size", "font-size=\"big\"", "Courier", -9, FSF_BOLD | FSF_BOTTOM_TOP},
        {"face as given", "font-name=\" Wide Face \"", " Wide Face ", -9, FSF_BOLD | FSF_BOTTOM_TOP},
        {"flags read and kept", "bold=\"no\" italic=\"yes\" underline=\"true\"", "Courier", -9,
         FSF_ITALIC | FSF_UNDERLINE | FSF_BOTTOM_TOP},
        {"orientation keyword", "orient=\"topbottom\"", "Courier", -9, FSF_BOLD | FSF_TOP_BOTTOM},
        {"normal orientation", "orient=\"normal\" strikeout=\"1\"", "Courier", -9, FSF_BOLD | FSF_STRIKEOUT},
        {"keyword in another case is unknown", "orient=\"TopBottom\"", "Courier", -9, FSF_BOLD | FSF_BOTTOM_TOP},
    };
    // Unknown and normal orientations differ: "TopBottom" is not recognized and leaves bottom to
    // top in place, while "normal" is a valid keyword and clears the direction bits.
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CFontStyle font = MakeFont("Courier", 9, FSF_BOLD | FSF_BOTTOM_TOP);
        ReadAttributes(c.attributes, font);
        EXPECT_EQ(c.face, font.m_faceName);
        EXPECT_EQ(c.size, font.m_size);
        EXPECT_EQ(c.flags, font.m_flags);
    }

    // The flags byte is rebuilt from the five values: stray bits go.
    CFontStyle stray = MakeFont("Arial", 8, 0xC0 | FSF_ITALIC);
    // An element without attributes is enough to trigger the rebuild: 0xC0 | FSF_ITALIC comes back
    // as FSF_ITALIC.
    ReadAttributes("", stray);
    EXPECT_EQ(FSF_ITALIC, stray.m_flags);
}

TEST(FontStyle, CssAndRtf)
{
    struct SCase {
        const char* name;
        CFontStyle font;
        const char* css;
        // RTF states font sizes in half points, so 8 points become \fs16 and 9 points \fs18.
        const char* rtf;
    };
    const SCase kCases[] = {
        {"default", CFontStyle(), "8pt Arial", "\\fs16"},
        {"bold underlined", MakeFont("Arial", 8, FSF_BOLD | FSF_UNDERLINE),
         "bold 8pt Arial; text-decoration: underline", "\\fs16\\b\\ul"},
        {"italic", MakeFont("Arial", 10, FSF_ITALIC), "italic 10pt Arial", "\\fs20\\i"},
        {"everything", MakeFont("Times New Roman", 12, FSF_BOLD | FSF_ITALIC | FSF_UNDERLINE | FSF_STRIKEOUT),
         "italic bold 12pt Times New Roman; text-decoration: underline line-through", "\\fs24\\i\\b\\ul\\strike"},
        {"struck out", MakeFont("Arial", 9, FSF_STRIKEOUT), "9pt Arial; text-decoration: line-through",
         "\\fs18\\strike"},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The CSS text starts with the value of a font shorthand, italic before bold, and adds the
        // decorations as a separate declaration after a semicolon. Underline and line-through
        // share that one declaration.
        EXPECT_EQ(c.css, c.font.ToCss());
        EXPECT_EQ(c.rtf, c.font.ToRtf());
    }
}

TEST(FontStyle, ChartLogFonts)
{
    CFontStyle font = MakeFont("Courier New", 10, FSF_BOLD | FSF_ITALIC | FSF_STRIKEOUT);
    font.SetOrientation(FO_TOP_BOTTOM);
    ChartLogFont record;
    font.ToLogFont(record);
    // ToLogFont multiplies the stored size by ten, -10 to -100. GetChartFont and CreateStyleFont
    // use other units, so the three kinds of record are not interchangeable.
    EXPECT_EQ(-100, record.height);
    EXPECT_EQ(700, record.weight);
    EXPECT_EQ(1, record.italic);
    EXPECT_EQ(0, record.underline);
    EXPECT_EQ(1, record.strikeOut);
    EXPECT_EQ(1, record.charSet);
    // The record is cleared first: nothing of its own start values is left.
    EXPECT_EQ(0, record.quality);
    EXPECT_EQ(0, record.outPrecision);
    EXPECT_EQ(0, record.pitchAndFamily);
    // Top to bottom is a quarter turn clockwise, -900 tenths of a degree, and both angle members
    // get the same value.
    EXPECT_EQ(-900, record.escapement);
    EXPECT_EQ(-900, record.orientation);
    EXPECT_STREQ("Courier New", record.faceName);

    font.SetOrientation(FO_BOTTOM_TOP);
    font.ToLogFont(record);
    EXPECT_EQ(900, record.escapement);

    // Device fonts: points to pixels, no angle.
    struct SCase {
        int points;
        int dpi;
        int height;
    };
    // The height is points times dpi over 72, rounded to the nearest pixel and negated. 8 points
    // at 96 dpi are 10.67 and give -11, 10 points are 13.33 and give -13, and 8 points at 600 dpi
    // are 66.67 and give -67.
    const SCase kCases[] = {{8, 96, -11}, {9, 96, -12}, {10, 96, -13}, {10, 72, -10}, {8, 600, -67}};
    for (const SCase& c : kCases) {
        // Packs both inputs into one readable number: 8 points at 96 dpi are traced as 8096.
        SCOPED_TRACE(c.points * 1000 + c.dpi);
        ChartLogFont device;
        // The style asks for top to bottom so that the zero escapement below shows the direction
        // being ignored, not merely absent.
        CreateStyleFont(MakeFont("Arial", c.points, FSF_UNDERLINE | FSF_TOP_BOTTOM), device, c.dpi);
        EXPECT_EQ(c.height, device.height);
        EXPECT_EQ(400, device.weight);
        EXPECT_EQ(1, device.underline);
        EXPECT_EQ(0, device.escapement);
        EXPECT_EQ(4, device.outPrecision);
        EXPECT_EQ(2, device.quality);
        EXPECT_EQ(0, device.clipPrecision);
        EXPECT_EQ(0, device.pitchAndFamily);
        EXPECT_STREQ("Arial", device.faceName);
    }
}

TEST(FontStyle, LongFaceNameIsCutWithoutSplittingACharacter)
{
    ChartLogFont record;
    // The name is limited to 31 bytes of UTF-8, where é takes two. After 30 letters it would end
    // at byte 32, so it is dropped whole, and the b after it goes too. After 29 letters it ends at
    // byte 31 and stays, and just the b is cut.
    MakeFont((std::string(30, 'a') + "éb").c_str(), 8, 0).ToLogFont(record);
    EXPECT_EQ(std::string(30, 'a'), record.faceName);
    MakeFont((std::string(29, 'a') + "éb").c_str(), 8, 0).ToLogFont(record);
    EXPECT_EQ(std::string(29, 'a') + "é", record.faceName);
}

TEST(FontStyle, CopyCompareAndOrientation)
{
    const CFontStyle source = MakeFont("Verdana", 11, FSF_BOLD | FSF_BOTTOM_TOP);
    CFontStyle copy;
    copy = source;
    EXPECT_TRUE(copy.IsEqual(source));
    copy.m_faceName = "verdana";
    EXPECT_FALSE(copy.IsEqual(source));

    {
        // The face name survives copying from itself and from null, and at least one of the two
        // calls logs an assertion failure without ending the program. The inner block limits the
        // capture to these calls.
        tvtest::LogCapture log;
        copy.CopyFrom(&copy);
        copy.CopyFrom(nullptr);
        EXPECT_EQ("verdana", copy.m_faceName);
        EXPECT_NE(std::string::npos, log.Text().find("FATAL: Assertion failure in FontSet.cpp"));
    }

    copy.SetOrientation(FO_TOP_BOTTOM);
    EXPECT_EQ(FSF_BOLD | FSF_TOP_BOTTOM, copy.m_flags);
    // A value that is no known orientation counts as none: both direction bits are cleared and
    // bold stays.
    copy.SetOrientation(7);
    EXPECT_EQ(FSF_BOLD, copy.m_flags);
    // SetOrientation does not leave both direction bits set, but flags can be written directly;
    // top to bottom then wins.
    copy.m_flags |= FSF_TOP_BOTTOM | FSF_BOTTOM_TOP;
    EXPECT_EQ(FO_TOP_BOTTOM, copy.GetOrientation());

    copy.SetDefaults();
    EXPECT_TRUE(copy.IsEqual(CFontStyle()));
}

TEST(FontSet, FindFontAddsEachDistinctFontOnce)
{
    // The result is the font's position in the set. Face with its case, size and flags all take
    // part in the match, so six calls leave four fonts, and a repeated one gets its first index
    // back.
    CFontSet set;
    EXPECT_EQ(0, set.FindFont("Arial", -8, 0));
    EXPECT_EQ(1, set.FindFont("Arial", -8, FSF_BOLD));
    EXPECT_EQ(0, set.FindFont("Arial", -8, 0));
    EXPECT_EQ(2, set.FindFont("arial", -8, 0));
    EXPECT_EQ(3, set.FindFont("Arial", -9, 0));
    EXPECT_EQ(1, set.FindFont("Arial", -8, FSF_BOLD));
    EXPECT_EQ(4, set.GetCount());
}

TEST(FontSet, ChartFontRecords)
{
    CFontSet set;
    set.FindFont("Arial", -8, 0);
    set.FindFont("Tahoma", -12, FSF_BOLD | FSF_UNDERLINE | FSF_BOTTOM_TOP);
    ChartLogFont record;
    set.GetChartFont(1, record);
    // The set's record keeps the size in plain points, -12 here, without the factor of ten that
    // ToLogFont applies.
    EXPECT_EQ(-12, record.height);
    EXPECT_EQ(700, record.weight);
    EXPECT_EQ(1, record.underline);
    EXPECT_EQ(0, record.italic);
    EXPECT_EQ(1, record.charSet);
    EXPECT_EQ(4, record.outPrecision);
    EXPECT_EQ(16, record.clipPrecision);
    EXPECT_EQ(2, record.quality);
    EXPECT_EQ(0, record.pitchAndFamily);
    EXPECT_EQ(900, record.escapement);
    EXPECT_EQ(900, record.orientation);
    EXPECT_STREQ("Tahoma", record.faceName);

    set.GetChartFont(0, record);
    EXPECT_EQ(0, record.escapement);
    EXPECT_EQ(400, record.weight);

    tvtest::LogCapture log;
    // With two fonts, index 2 is just past the end. The record still holds font 0 from the call
    // above, so the zero height and the empty face show that a bad index clears it.
    set.GetChartFont(2, record);
    EXPECT_EQ(0, record.height);
    EXPECT_STREQ("", record.faceName);
    EXPECT_NE(std::string::npos, log.Text().find("Assertion failure"));
}

// A chart stand-in that keeps the font messages it receives.
struct SFontMessages {
    // Starts at -1 so that a count or padding of 0 that was really sent can be told from no
    // message at all.
    int count = -1;
    long long textPad = -1;
    std::vector<int> indices;
    std::vector<ChartLogFont> fonts;
};
// A window procedure is a plain function without a test object to write to, so the messages are
// kept in a global. Lists grow with each message; tests assign an empty value before sending.
SFontMessages g_received;

tvplatform::LResult FontWindowProcedure(tvplatform::WindowHandle window, unsigned message, tvplatform::WParam wParam,
                                        tvplatform::LParam lParam)
{
    if (message == CCM_SETFONTCOUNT) {
        g_received.count = static_cast<int>(wParam);
        g_received.textPad = lParam;
        return 1;
    }
    if (message == CCM_SETFONT) {
        g_received.indices.push_back(static_cast<int>(wParam));
        // Copies the record while the message is being handled, since lParam is just a pointer to
        // the sender's data.
        g_received.fonts.push_back(*reinterpret_cast<const ChartLogFont*>(lParam));
        return 1;
    }
    return tvplatform::DefaultWindowProcedure(window, message, wParam, lParam);
}

TEST(FontSet, SendFontsToChartSendsTheCountThenEveryFont)
{
    tvtest::TempDir dir;
    tvplatform::SettingsStore store(dir / "settings.conf");
    CShellAppServices app(store);
    ASSERT_TRUE(tvplatform::RegisterWindowClass({"FontSetTestChart", 0, FontWindowProcedure}));
    const tvplatform::WindowHandle chart = tvplatform::CreateWindowOfClass("FontSetTestChart", 0, 1);
    ASSERT_NE(0u, chart);

    CFontSet set;
    set.FindFont("Arial", -8, 0);
    set.FindFont("Verdana", -14, FSF_ITALIC | FSF_TOP_BOTTOM);
    g_received = {};
    EXPECT_TRUE(SendFontsToChart(app, chart, set));
    EXPECT_EQ(2, g_received.count);
    // Nothing has been stored under Options/TextPad yet, so the padding falls back to 0.
    EXPECT_EQ(0, g_received.textPad);
    EXPECT_EQ((std::vector<int>{0, 1}), g_received.indices);
    ASSERT_EQ(2u, g_received.fonts.size());
    EXPECT_EQ(-14, g_received.fonts[1].height);
    EXPECT_EQ(1, g_received.fonts[1].italic);
    EXPECT_EQ(-900, g_received.fonts[1].escapement);
    EXPECT_STREQ("Verdana", g_received.fonts[1].faceName);

    // The padding is looked up at each send: the same app object delivers 3 right after the write.
    ASSERT_TRUE(WriteProfileInt(store, "Options", "TextPad", 3));
    g_received = {};
    // An empty set still sends its count message, which carries the padding along with a count of
    // 0; no font message follows.
    EXPECT_TRUE(SendFontsToChart(app, chart, CFontSet()));
    EXPECT_EQ(0, g_received.count);
    EXPECT_EQ(3, g_received.textPad);
    EXPECT_TRUE(g_received.fonts.empty());

    tvplatform::DestroyWindowHandle(chart);
}

} // namespace
