#include "SheetEditFixture.h"

#include <cstdlib>

namespace {

using SheetClipboardRenderTest = SheetEditTest;

// The eight digits after a header label of the clipboard's HTML form.
std::size_t HeaderOffset(const std::string& html, const std::string& label)
{
    const std::size_t at = html.find(label);
    return at == std::string::npos ? std::string::npos : std::strtoul(html.substr(at + label.size(), 8).c_str(), nullptr, 10);
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

} // namespace

TEST_F(SheetClipboardRenderTest, DelimitedTextQuotesOnlyWhatItsSeparatorOrAQuoteWouldBreak)
{
    MakeTasks({1, 1, 1}, {1, 3, 4});
    Rename(1, "a,b");
    Rename(2, "a\"b");
    CProjectTaskSheetView& view = Open();
    ASSERT_EQ(view.m_RowID, (std::vector<int>{1, -3, 2, 3}));
    const int name = ColumnOf(FID_NAME);
    SelectBlock(1, name, 3, ColumnOf(FID_DURATION));
    const std::string d1 = Shown(1, FID_DURATION), d2 = Shown(2, FID_DURATION);
    struct SCase {
        const char* name;
        bool (CProjectTaskSheetView::*render)(std::string&);
        std::string expected;
    };
    const SCase cases[] = {
        // The blank row (ID 2) gives only its separator.
        {"text", &CProjectTaskSheetView::RenderText, "a,b\t" + d1 + "\r\n\t\r\n\"a\"\"b\"\t" + d2 + "\r\n"},
        {"csv", &CProjectTaskSheetView::RenderCsv, "\"a,b\"," + d1 + "\r\n,\r\n\"a\"\"b\"," + d2 + "\r\n"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file;
        EXPECT_TRUE((view.*c.render)(file));
        EXPECT_EQ(file, c.expected);
    }
    // The rows below the last task are left out; a block that is no rectangle gives nothing.
    SelectBlock(3, name, 6, name);
    std::string file;
    view.RenderText(file);
    EXPECT_EQ(file, "\"a\"\"b\"\r\nT3\r\n");
    ClickCell(1, name);
    ClickCell(2, ColumnOf(FID_DURATION), tvplatform::kMouseControl);
    file.clear();
    EXPECT_TRUE(view.RenderCsv(file));
    EXPECT_TRUE(view.RenderHtml(file));
    EXPECT_TRUE(view.RenderRtf(file));
    EXPECT_EQ(file, "");
}

TEST_F(SheetClipboardRenderTest, RtfWritesItsTablesThenOneTableRowPerRowIndentingNamesOnlyWhenTheIndentChanges)
{
    MakeOutline({1, 2, 2});
    Rename(2, "x{y}\\z");
    CProjectTaskSheetView& view = Open();
    const int name = ColumnOf(FID_NAME);
    SelectBlock(2, name, 3, name);
    std::string rtf;
    EXPECT_TRUE(view.RenderRtf(rtf));
    const std::string head = "{\\rtf1\\ansi\\par {\\fonttbl {\\f0\\fnil\\fcharset0 Arial;}}{\\colortbl "
                             "\\red0\\green0\\blue0;\\red255\\green255\\blue255;}\\par ";
    EXPECT_EQ(rtf.substr(0, head.size()), head);
    EXPECT_EQ(Count(rtf, "\\li160 "), 1u) << rtf;
    EXPECT_EQ(Count(rtf, "\\trowd \\trgaph30\\trleft-30\\trrh0"), 2u);
    EXPECT_NE(rtf.find("\\cellx5250"), std::string::npos) << "350 pixels at 15 twips each";
    EXPECT_NE(rtf.find("\\ql \\cf0 \\li160 x\\{y\\}\\\\z\\cell "), std::string::npos) << rtf;
    EXPECT_EQ(rtf.back(), '}');
    EXPECT_EQ(rtf.find('\n'), std::string::npos);

    // Another column after an indented Name cell writes its indent 0, and the next Name cell its
    // indent again.
    SelectBlock(2, name, 3, ColumnOf(FID_DURATION));
    rtf.clear();
    view.RenderRtf(rtf);
    EXPECT_EQ(Count(rtf, "\\li160 "), 2u);
    EXPECT_EQ(Count(rtf, "\\qr \\cf0 \\li0 "), 2u) << "the Duration column is right-aligned";
}

// Before, a face name went into the font table as it was: a received document's face with a
// brace broke the RTF, and characters from U+0080 up reached the reader as UTF-8 bytes.
TEST_F(SheetClipboardRenderTest, RtfEscapesFaceNamesAndWritesCharactersBeyondAsciiAsUnicodeWords)
{
    MakeOutline({1});
    Rename(1, "Café 😀");
    CProjectTaskSheetView& view = Open();
    for (CSheetCellStyle& cell : Style().m_cellStyles)
        cell.m_font.m_faceName = "Evil}{\\b Face";
    const int name = ColumnOf(FID_NAME);
    SelectBlock(1, name, 1, name);
    std::string rtf;
    view.RenderRtf(rtf);
    EXPECT_NE(rtf.find("{\\f0\\fnil\\fcharset0 Evil\\}\\{\\\\b Face;}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("Caf\\u233? \\u-10179?\\u-8704?\\cell "), std::string::npos) << rtf;
}

TEST_F(SheetClipboardRenderTest, HtmlFormHasItsHeaderOffsetsOneClassPerTextCategoryAndEscapedCells)
{
    MakeOutline({1, 1, 1, 2});
    Rename(1, "two words");
    Rename(2, "é<&>");
    CProjectTaskSheetView& view = Open();
    SelectBlock(1, ColumnOf(FID_NAME), 3, ColumnOf(FID_DURATION));
    std::string html;
    EXPECT_TRUE(view.RenderHtml(html));
    EXPECT_EQ(HeaderOffset(html, "StartHTML:"), 97u);
    EXPECT_EQ(html.substr(97, 8), "<html>\r\n");
    EXPECT_EQ(html.find("<head>"), 105u) << "the header is 105 bytes";
    EXPECT_EQ(HeaderOffset(html, "EndHTML:"), html.size());
    EXPECT_EQ(html.compare(HeaderOffset(html, "StartFragment:"), 21, "<!--StartFragment -->"), 0);
    EXPECT_EQ(html.compare(HeaderOffset(html, "EndFragment:"), 18, "<!--EndFragment-->"), 0);
    EXPECT_EQ(html.substr(html.size() - 8), "</html>\n");
    // Two plain tasks share class 0; the summary (another text category) is class 1.
    EXPECT_NE(html.find(".s0\r\n"), std::string::npos);
    EXPECT_NE(html.find(".s1\r\n"), std::string::npos);
    EXPECT_EQ(html.find(".s2"), std::string::npos);
    const std::size_t first = html.find("<tr class=\"s0\">"), second = html.find("<tr class=\"s0\">", first + 1),
                      third = html.find("<tr class=\"s1\">");
    EXPECT_TRUE(first < second && second < third && third != std::string::npos) << html;
    EXPECT_NE(html.find("<td align=\"left\" nowrap=\"nowrap\"><div style=\"mso-char-indent-count:0\">two words</div></td>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find(">&#233;&lt;&amp;&gt;</div>"), std::string::npos);
    EXPECT_NE(html.find("<table border='0' style='padding-left: 0.2cm; padding-right: 0.2cm; border-collapse:collapse'>\r\n"),
              std::string::npos);
}

// Before, the head's style rules took face names as they were: a face name of a received
// document could end the style element and put its own markup into every copy.
TEST_F(SheetClipboardRenderTest, HtmlStyleRulesCannotEndTheirElement)
{
    MakeOutline({1});
    CProjectTaskSheetView& view = Open();
    for (CSheetCellStyle& cell : Style().m_cellStyles)
        cell.m_font.m_faceName = "x--></style><script>";
    SelectBlock(1, ColumnOf(FID_NAME), 1, ColumnOf(FID_NAME));
    std::string html;
    view.RenderHtml(html);
    EXPECT_EQ(Count(html, "</style>"), 1u);
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_LT(html.find("\\3C /style\\3E "), html.find("</style>"));
}
