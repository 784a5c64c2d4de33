/*
 * Exercises how border, line, arrow, connector and item styles are compared, copied, written as
 * XML and read back. Written collects the text a style produces, and ReadInto applies a text to an
 * existing object. Writing against a reference gives the differences, and reading changes the
 * values the text names, so a difference has to be read on top of a copy of the same reference to
 * restore the style. Lengths are held as whole numbers at 20 to the point: 30 is written as 1.5pt.
 */
#include "StylesTestSupport.h"
#include "styles/BorderStyle.h"
#include "styles/ConnectorStyle.h"
#include "styles/ItemStyle.h"
#include "styles/LineStyle.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using stylestest::ReadInto;
using stylestest::Written;

namespace {

// ---- Borders, edges, arrows and lines --------------------------------------------------------

TEST(BorderStyleXml, WritesOnlyWhatDiffersFromItsReference)
{
    const CBorderStyle reference;
    CBorderStyle border;
    EXPECT_EQ(Written([&](CXMLOutputStream& s) { border.WriteXml(s, "Critical Task", &reference); }), "");

    border.m_edges[CBorderStyle::kLeft].m_color = RGB(255, 0, 0);
    EXPECT_EQ(Written([&](CXMLOutputStream& s) { border.WriteXml(s, "Critical Task", &reference); }),
              "<border id=\"Critical Task\"><border_edge id=\"left\" color=\"red\"/></border>");
}

TEST(BorderStyleXml, RemoveFromLegendIsWrittenThoughEqual)
{
    const CBorderStyle reference;
    CBorderStyle border;
    border.m_removeFromLegend = 1;
    // The legend flag does not count in IsEqual, so the writer has to test it separately; skipping
    // a border on IsEqual alone would lose it.
    EXPECT_TRUE(border.IsEqual(reference));
    EXPECT_EQ(Written([&](CXMLOutputStream& s) { border.WriteXml(s, nullptr, &reference); }),
              "<border removefromlegend=\"yes\"/>");
}

TEST(BorderStyleXml, WithoutReferenceEveryValueAndAShapeOutsideTheTableLeftOut)
{
    CBorderStyle border;
    border.m_shape = 7;
    const std::string text = Written([&](CXMLOutputStream& s) { border.WriteXml(s, nullptr, nullptr); });
    // Shape 7 has no keyword and gets no attribute. The border's own tag comes before its edges,
    // so a shape written there would be found first; that the first one found is an edge's none
    // proves there is none on the border.
    EXPECT_EQ(text.find("shape=\"") , text.find("shape=\"none\"")); // only the edges' shapes
    for (const char* attribute : {" width=", " style=", " shdir=", " shdepth=", " shcolor=", " color=", " bkcolor=",
                                  " removefromlegend=", " bkstyle="})
        EXPECT_NE(text.find(attribute), std::string::npos) << attribute;
    for (const char* edge : {"id=\"top\"", "id=\"left\"", "id=\"bottom\"", "id=\"right\""})
        EXPECT_NE(text.find(edge), std::string::npos) << edge;
    EXPECT_LT(text.find("\"top\""), text.find("\"left\""));
    EXPECT_LT(text.find("\"bottom\""), text.find("\"right\""));

    CLineStyle line;
    const std::string lineText = Written([&](CXMLOutputStream& s) { line.WriteXml(s, "x", nullptr); });
    EXPECT_EQ(lineText, "<line id=\"x\" style=\"solid\" width=\"0pt\" color=\"black\">"
                        "<arrow id=\"from\" style=\"none\" size=\"7.2pt\" color=\"black\" bkcolor=\"black\"/>"
                        "<arrow id=\"to\" style=\"none\" size=\"7.2pt\" color=\"black\" bkcolor=\"black\"/></line>");
}

TEST(BorderStyleXml, RoundTripsThroughItsDifferenceAgainstTheReference)
{
    CBorderStyle reference;
    reference.m_width = 20;
    reference.m_bkcolor = RGB(0, 0, 255);
    CBorderStyle border(reference);
    border.m_shape = 4;
    border.m_shdir = 2;
    border.m_shdepth = 40;
    border.m_edges[CBorderStyle::kBottom].m_shape = 9;
    border.m_edges[CBorderStyle::kBottom].m_depth = -30;
    border.m_bkstyle = 5;
    const std::string text = Written([&](CXMLOutputStream& s) { border.WriteXml(s, "c", &reference); });

    CBorderStyle read(reference); // readers apply an element on top of the reference
    ASSERT_TRUE(ReadInto(read, text));
    EXPECT_TRUE(read.IsEqual(border)) << text;
    EXPECT_EQ(read.m_edges[CBorderStyle::kBottom].m_depth, -30);
}

// Bad attribute values leave the value; keywords match exactly.
TEST(StyleXmlReading, InvalidValuesLeaveTheObjectAsItWas)
{
    struct Case {
        const char* name;
        const char* xml;
    };
    const Case cases[] = {
        {"shape in another letter case", "<border shape=\"Rect\" bkstyle=\"FLAT\"/>"},
        {"unparsable lengths and colours", "<border width=\"wide\" shdepth=\"pt\" color=\"reddish\" bkcolor=\"\"/>"},
        {"edge without id", "<border><border_edge color=\"red\"/></border>"},
        {"edge with an unknown id", "<border><border_edge id=\"Top\" color=\"red\"/></border>"},
        {"integer beyond 32 bits as a length", "<border width=\"99999999999pt\"/>"},
        {"unknown child element", "<border><shadow color=\"red\"><border_edge id=\"top\" color=\"red\"/></shadow></border>"},
    };
    // Reading succeeds in each case: a value that cannot be used is skipped, not reported as an
    // error. In the last case the edge sits inside an unknown element, so it does not count as a
    // child of the border and is ignored too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBorderStyle border;
        border.m_shape = 2;
        const CBorderStyle before(border);
        EXPECT_TRUE(ReadInto(border, c.xml));
        EXPECT_TRUE(border.IsEqual(before));
    }
}

TEST(StyleXmlReading, ArrowChildrenByTheirIdOnly)
{
    CLineStyle line;
    // An arrow is matched by the id from or to. One with another id, or with none, is passed over
    // with its attributes, while the line's own style is still taken.
    ASSERT_TRUE(ReadInto(line, "<line style=\"dash\"><arrow id=\"middle\" style=\"circle\"/><arrow style=\"fat\"/></line>"));
    EXPECT_EQ(line.m_style, 1);
    EXPECT_TRUE(line.m_from.IsEqual(CArrowStyle()));
    EXPECT_TRUE(line.m_to.IsEqual(CArrowStyle()));

    ASSERT_TRUE(ReadInto(line, "<line><arrow id=\"to\" style=\"delta\" size=\"0.25in\"/></line>"));
    EXPECT_EQ(line.m_to.m_style, 15);
    // A quarter inch is 18 points, and 18 * 20 = 360.
    EXPECT_EQ(line.m_to.m_size, 360); // any unit of the length parser
    EXPECT_EQ(line.m_from.m_size, 144); // absent: the value it started with
}

TEST(StyleXmlReading, PlainLineElementFromSeparateValues)
{
    EXPECT_EQ(Written([](CXMLOutputStream& s) { WriteLineElement(s, 3, 30, RGB(0, 0, 255)); }),
              "<line style=\"dashdot\" width=\"1.5pt\" color=\"blue\"/>");
    // Style 6 has no keyword, so its attribute is dropped; a zero width is still written.
    EXPECT_EQ(Written([](CXMLOutputStream& s) { WriteLineElement(s, 6, 0, 0); }), "<line width=\"0pt\" color=\"black\"/>");

    struct CReader : CXMLObject {
        // The nines are markers: a 9 left after reading means the value was not touched. Dot
        // differs from the keyword in case and leaves the style at 9, while 2mm becomes 2 / 25.4 *
        // 1440, cut to 113.
        int style = 9, width = 9;
        COLORREF color = 9;
        int OnStartElement(CXMLInputStream& input, std::string_view) override
        {
            ReadLineStyleAttributes(input, style, width, color);
            return 0;
        }
    } reader;
    CXMLInputStream input;
    ASSERT_TRUE(input.ParseBuffer("<line style=\"Dot\" width=\"2mm\" color=\"lime\"/>", reader));
    EXPECT_EQ(reader.style, 9);
    EXPECT_EQ(reader.width, 113);
    EXPECT_EQ(reader.color, RGB(0, 255, 0));
}

TEST(StyleCopy, CopyFromItselfOrNullWritesTheAssertionLineAndKeepsTheValues)
{
    tvtest::LogCapture log;
    CLineStyle line;
    line.m_width = 30;
    // Both calls return without copying and log one line each; the capture is created first so
    // that it counts them.
    line.CopyFrom(&line);
    line.CopyFrom(nullptr);
    EXPECT_EQ(line.m_width, 30);
    EXPECT_EQ(log.Count(), 2);
}

TEST(StyleCopy, BorderPartsCopyOnlyTheirValues)
{
    CBorderStyle source;
    // The values differ from one another so that a copy into the wrong member shows. The fill part
    // is the background colour and style plus the background colour of the edges; the shadow part
    // is direction, depth and shadow colour.
    source.m_bkcolor = 1;
    source.m_bkstyle = 3;
    source.m_edges[2].m_bkcolor = 2;
    source.m_shdir = 4;
    source.m_shdepth = 50;
    source.m_shcolor = 5;
    source.m_color = 9;
    CBorderStyle fill, shadow;
    fill.CopyFillFrom(source);
    shadow.CopyShadowFrom(source);
    EXPECT_EQ(fill.m_bkcolor, 1u);
    EXPECT_EQ(fill.m_bkstyle, 3);
    EXPECT_EQ(fill.m_edges[2].m_bkcolor, 2u);
    EXPECT_EQ(fill.m_shdir, 0);
    EXPECT_EQ(shadow.m_shdir, 4);
    EXPECT_EQ(shadow.m_shdepth, 50);
    EXPECT_EQ(shadow.m_shcolor, 5u);
    EXPECT_EQ(shadow.m_bkcolor, 0xFFFFFFu);
    EXPECT_EQ(fill.m_color, 0u);
}

// ---- Connectors and items --------------------------------------------------------------------

TEST(ConnectorStyleXml, DifferenceAndFullForms)
{
    const CConnectorStyle reference;
    CConnectorStyle connector;
    EXPECT_EQ(Written([&](CXMLOutputStream& s) { connector.WriteXml(s, &reference); }), "");
    connector.m_out.m_style = 1;
    EXPECT_EQ(Written([&](CXMLOutputStream& s) { connector.WriteXml(s, &reference); }),
              "<connector><line id=\"out\" style=\"dash\"/></connector>");

    const std::string full = Written([&](CXMLOutputStream& s) { connector.WriteXml(s, nullptr); });
    // A result of 0 from rfind with start 0 means that the text begins with this tag.
    EXPECT_EQ(full.rfind("<connector path=\"dropstem\" crstyle=\"rightangle\" crsize=\"3pt\">", 0), 0u) << full;
    EXPECT_LT(full.find("id=\"in\""), full.find("id=\"out\""));
    EXPECT_LT(full.find("id=\"out\""), full.find("id=\"common\""));
    std::size_t arrows = 0;
    for (std::size_t at = full.find("<arrow"); at != std::string::npos; at = full.find("<arrow", at + 1))
        ++arrows;
    // Three lines, in, out and common, have a from and a to arrow each.
    EXPECT_EQ(arrows, 6u);

    CConnectorStyle read;
    ASSERT_TRUE(ReadInto(read, full));
    EXPECT_TRUE(read.IsEqual(connector));
}

TEST(ItemStyleXml, WithoutReferenceEveryAttributeInOrder)
{
    const CItemStyle item;
    EXPECT_EQ(Written([&](CXMLOutputStream& s) { item.WriteXml(s, "task", nullptr); }),
              "<item id=\"task\" htgrp=\"-1\" wdgrp=\"-1\" poscategory=\"normal\" conin=\"center\" conout=\"center\" "
              "palign=\"center\" calign=\"box_nearest\" stem=\"50%\" drop=\"18pt\" before=\"9pt\" adjust=\"0pt\" "
              "conalign=\"no\" stagger=\"no\" listmode=\"none\"/>");
}

TEST(ItemStyleXml, ReadsOnTopOfWhatItHolds)
{
    // Drop and htgrp get values the first text does not mention, which shows that a read leaves
    // absent attributes alone. Assistant fails on its capital letter, so poscategory stays 0.
    CItemStyle item;
    item.m_drop = 500;
    item.m_htgrp = 3;
    CItemStyle before(item);
    ASSERT_TRUE(ReadInto(item, "<item listmode=\"stemright\" poscategory=\"Assistant\"/>"));
    EXPECT_EQ(item.m_listmode, 2);
    before.m_listmode = 2;
    EXPECT_TRUE(item.IsEqual(before));
    EXPECT_EQ(item.m_poscategory, 0);

    // An attribute that fails does not stop the others of its element: stem becomes 2 * 20 = 40
    // and wdgrp 7.
    ASSERT_TRUE(ReadInto(item, "<item stem=\"2pt\" htgrp=\"4294967296\" wdgrp=\"7\"/>"));
    EXPECT_EQ(item.m_stem, 40);
    EXPECT_EQ(item.m_htgrp, 3); // beyond 32 bits: kept
    EXPECT_EQ(item.m_wdgrp, 7);
}

TEST(ItemStyleCompare, BoxStyleAndEffectiveStaggerDoNotCount)
{
    CItemStyle a, b;
    b.m_boxStyle = 12;
    b.m_effectiveStagger = 200;
    EXPECT_TRUE(a.IsEqual(b));
    // The copy constructor does not carry the effective stagger of 200 over. As IsEqual ignores
    // that member, comparing the copy with its source would not reveal this.
    CItemStyle copy(b);
    EXPECT_EQ(copy.m_effectiveStagger, 0);
    b.m_calign = 6;
    EXPECT_FALSE(a.IsEqual(b));
}

} // namespace
