/*
 * Feeds template commands through the XML parser into CXMLCommand and checks what it stores.
 * ParseCommand makes the text a one-element document, the element name selects the command number
 * and the attributes fill in the members. The constructor arguments are the caller's defaults,
 * which remain where an attribute is absent or refused.
 */
#include "xml/XMLCommand.h"

#include <gtest/gtest.h>

namespace {

// Parses a template command the way the web-page export does.
bool ParseCommand(const std::string& text, CXMLCommand& command)
{
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + text + "/>";
    CXMLInputStream input;
    return input.ParseBuffer(xml, command);
}

} // namespace

TEST(XMLCommand, RecognisesCommandsByElementName)
{
    struct SCase { const char* text; int command; };
    const SCase kCases[] = {
        {"chart", 0}, {"pagenumber", 1}, {"currentdate", 2}, {"projectinfo", 3}, {"fieldlegend", 4},
        {"borderlegend", 5}, {"backgroundcolor", 6}, {"link", 7}, {"linktest", 8}, {"viewinfo", 9},
        {"Chart", -1}, {"picture width=\"5\"", -1},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.text);
        // The second argument is the default width. The picture row carries a width of 5, so
        // finding 20 afterwards shows that the attributes of an unknown element are not read,
        // though the parse succeeds.
        CXMLCommand command(10, 20, 30, 40, 1);
        ASSERT_TRUE(ParseCommand(c.text, command));
        EXPECT_EQ(command.m_command, c.command);
        EXPECT_EQ(command.m_width, 20) << "no attribute read";
    }
}

TEST(XMLCommand, ReadsTheAttributesOfEachCommand)
{
    // Keywords are stored as numbers, jpg as 1 and bw as 2, and the scale loses its percent sign.
    CXMLCommand chart(10, 20, 30, 40, 1);
    ASSERT_TRUE(ParseCommand("chart height=\"300\" padding=\"4\" scale=\"75%\" imageformat=\"jpg\" "
                             "imagecolor=\"bw\"",
                             chart));
    EXPECT_EQ(chart.m_width, 20) << "a chart without width keeps the caller's width";
    EXPECT_EQ(chart.m_height, 300);
    EXPECT_EQ(chart.m_padding, 4);
    EXPECT_EQ(chart.m_scale, 75);
    EXPECT_EQ(chart.m_imageFormat, 1);
    EXPECT_EQ(chart.m_imageColor, 2);

    CXMLCommand info(0, 0, 0, 100, 0);
    ASSERT_TRUE(ParseCommand("projectinfo topic=\"finish\" format=\"3\"", info));
    EXPECT_EQ(info.m_command, 3);
    EXPECT_EQ(info.m_topic, 8);
    EXPECT_EQ(info.m_format, 3);

    CXMLCommand border(0, 0, 0, 100, 0);
    ASSERT_TRUE(ParseCommand("borderlegend all=\"yes\" labels=\"none\" scale=\"150\" align=\"right\"", border));
    EXPECT_TRUE(border.m_all);
    EXPECT_EQ(border.m_labels, 2);
    EXPECT_EQ(border.m_scale, 100) << "a scale above 100 is ignored";
    EXPECT_EQ(border.m_align, "right");

    // The parser decodes the entities first, so m_exist holds real angle brackets.
    CXMLCommand test(0, 0, 0, 100, 0);
    ASSERT_TRUE(ParseCommand("linktest page=\"left\" exist=\"&lt;a&gt;\" noexist=\"-\"", test));
    EXPECT_EQ(test.m_linkPage, 3);
    EXPECT_EQ(test.m_exist, "<a>");
    EXPECT_EQ(test.m_noExist, "-");

    // Each command has its own topic numbers: finish is 8 for projectinfo, desc is 1 for viewinfo.
    CXMLCommand view(0, 0, 0, 100, 0);
    ASSERT_TRUE(ParseCommand("viewinfo topic=\"desc\"", view));
    EXPECT_EQ(view.m_topic, 1);
    CXMLCommand legend(0, 0, 0, 100, 0);
    ASSERT_TRUE(ParseCommand("fieldlegend item=\"task\" imageformat=\"png\"", legend));
    EXPECT_EQ(legend.m_legendItem, 1);
}

TEST(XMLCommand, KeywordsOutsideTheirListAreIgnored)
{
    // An unknown keyword does not fail the parse; it leaves the member at its initial value, which
    // for the topic is -1.
    CXMLCommand command(0, 0, 0, 100, 1);
    ASSERT_TRUE(ParseCommand("chart imageformat=\"PNG\" imagecolor=\"colour\"", command));
    EXPECT_EQ(command.m_imageFormat, 0);
    EXPECT_EQ(command.m_imageColor, 0);
    CXMLCommand info(0, 0, 0, 100, 1);
    ASSERT_TRUE(ParseCommand("projectinfo topic=\"owner\"", info));
    EXPECT_EQ(info.m_topic, -1);
}

TEST(XMLCommand, MalformedCommandTextFailsToParse)
{
    CXMLCommand command(0, 0, 0, 100, 1);
    EXPECT_FALSE(ParseCommand("chart width=5", command));
    // The text closes the chart element itself, so x becomes a second root element, which XML does
    // not allow.
    EXPECT_FALSE(ParseCommand("chart/><x", command));
}
