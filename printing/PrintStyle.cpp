/*
 * Keeps the settings of a printed page layout and converts them to and from a pageLayoutSpec
 * element. Writing is one pass: attributes first, then header and footer with three sections each.
 * Reading is event driven: OnBegin takes the attributes and pushes the object as the input's
 * handler, the callbacks fill m_sections, and the end of the layout pops it. The m_read fields
 * hold the place in the input between those calls. Without writeAll, most attributes equal to
 * their default are left out, so a reader must start from the same defaults.
 */
#include "printing/PrintStyle.h"

#include "platform/LogTarget.h"
#include "styles/Base64.h"
#include "xml/XMLOutput.h"

#include <iterator>

namespace {

const char* const kBorderLegendFormats[] = {"insideall", "insideused", "outsideall", "outsideused"};
const char* const kLegendPositions[] = {"abovefooter", "belowfooter", "combinewithfooter"};
const char* const kHorizontal[] = {"left", "center", "right"};
const char* const kVertical[] = {"top", "center", "bottom"};

void WriteFlag(CXMLOutputStream& stream, const char* name, bool value, bool defaultValue, bool writeAll)
{
    if (writeAll || value != defaultValue)
        stream.WriteBoolAttribute(name, value);
}

void WriteKeyword(CXMLOutputStream& stream, const char* name, int value, const char* const* words, int count,
                  int defaultValue, bool writeAll)
{
    // A value outside the word list is not written even with writeAll, as it has no word. For
    // BorderLegendFormat the default is 1, so 1 is left out and 3 is written as outsideused.
    if (value >= 0 && value < count && (writeAll || value != defaultValue))
        stream.WriteAttribute(name, words[value]);
}

void ReadFlag(CXMLInputStream& input, const char* name, bool& value)
{
    if (const char* text = input.FindAttribute(name))
        value = input.GetNumberType().ParseBoolean(text);
}

} // namespace

// These defaults must agree with the ones WriteXml passes to WriteFlag and WriteKeyword; otherwise
// a value left out on writing would come back changed. OnBegin does not call this: an attribute
// missing from the input leaves its field as it was.
void CPrintStyle::Reset()
{
    m_name.clear();
    m_description.clear();
    m_borderEveryPage = m_sheetNumbers = false;
    m_border = m_gridlines = true;
    m_borderLegendFormat = 1;
    m_modified = false;
    m_borderLegend = false;
    m_chartHAlign = m_chartVAlign = 0;
    m_taskFieldLegend = m_summaryFieldLegend = false;
    m_legendPosition = 0;
    for (SSection& section : m_sections)
        section = SSection{};
    m_headerBackground = m_footerBackground = kColorNone;
    m_frameFill = kColorNone;
}

// Null or the object itself is refused and nothing changes. The name is copied too, but the
// modified mark stays the target's own.
void CPrintStyle::CopyFrom(const CPrintStyle* other)
{
    if (!TV_CHECK(other != nullptr && other != this))
        return;
    const bool modified = m_modified;
    m_name = other->m_name;
    m_description = other->m_description;
    m_borderEveryPage = other->m_borderEveryPage;
    m_sheetNumbers = other->m_sheetNumbers;
    m_border = other->m_border;
    m_gridlines = other->m_gridlines;
    m_borderLegend = other->m_borderLegend;
    m_borderLegendFormat = other->m_borderLegendFormat;
    m_chartHAlign = other->m_chartHAlign;
    m_chartVAlign = other->m_chartVAlign;
    m_taskFieldLegend = other->m_taskFieldLegend;
    m_summaryFieldLegend = other->m_summaryFieldLegend;
    m_legendPosition = other->m_legendPosition;
    m_sections = other->m_sections;
    m_headerBackground = other->m_headerBackground;
    m_footerBackground = other->m_footerBackground;
    m_frameFill = other->m_frameFill;
    m_modified = modified;
}

// Maps a part and a position from 0 to 2 (left, center, right) to a place in m_sections: the
// header has 0 to 2, the footer 3 to 5. The footer's center is 3 + 1 = 4. An unknown part gives
// -1, which must not be used as an index.
int CPrintStyle::SectionIndex(int part, int position)
{
    const bool goodPart = part == kPrintHeader || part == kPrintFooter;
    TV_CHECK(goodPart && position >= 0 && position <= 2);
    if (!goodPart)
        return -1;
    return (part == kPrintHeader ? 0 : 3) + position;
}

void CPrintStyle::SectionFromIndex(int index, int& part, int& position)
{
    // The inverse of SectionIndex: 4 is not below 3, so it is the footer, and 4 % 3 = 1 is the
    // center.
    part = index < 3 ? kPrintHeader : kPrintFooter;
    position = index % 3;
}

// The id comes from the caller, not from m_name. With a null name none is written, and OnBegin
// then reads the layout as "Unknown".
void CPrintStyle::WriteXml(CXMLOutputStream& stream, const std::string* name, bool writeAll) const
{
    stream.BeginElement("pageLayoutSpec");
    if (name)
        stream.WriteAttribute("id", *name);
    if (writeAll || !m_description.empty())
        stream.WriteAttribute("description", m_description);
    WriteFlag(stream, "BorderEveryPage", m_borderEveryPage, false, writeAll);
    WriteFlag(stream, "SheetNumbers", m_sheetNumbers, false, writeAll);
    WriteFlag(stream, "Border", m_border, true, writeAll);
    WriteFlag(stream, "Gridlines", m_gridlines, true, writeAll);
    WriteFlag(stream, "BorderLegend", m_borderLegend, false, writeAll);
    WriteKeyword(stream, "BorderLegendFormat", m_borderLegendFormat, kBorderLegendFormats, 4, 1, writeAll);
    WriteFlag(stream, "TaskFieldLegend", m_taskFieldLegend, false, writeAll);
    WriteFlag(stream, "SummaryFieldLegend", m_summaryFieldLegend, false, writeAll);
    WriteKeyword(stream, "LegendPosition", m_legendPosition, kLegendPositions, 3, 0, writeAll);
    WriteKeyword(stream, "ChartHAlign", m_chartHAlign, kHorizontal, 3, 0, writeAll);
    WriteKeyword(stream, "ChartValign", m_chartVAlign, kVertical, 3, 0, writeAll);
    stream.CloseStartTag();
    for (int part = 0; part < 2; ++part) {
        const char* element = part == 0 ? "header" : "footer";
        const COLORREF background = part == 0 ? m_headerBackground : m_footerBackground;
        stream.BeginElement(element);
        if (writeAll || background != kColorNone)
            stream.WriteColorAttribute("bkcolor", background);
        stream.CloseStartTag();
        // The same numbering as in SectionIndex, with the header as part 0 and the footer as part
        // 1.
        for (int position = 0; position < 3; ++position)
            WriteSection(stream, part * 3 + position, writeAll);
        stream.EndElement(element);
    }
    stream.EndElement("pageLayoutSpec");
}

void CPrintStyle::WriteSection(CXMLOutputStream& stream, int index, bool writeAll) const
{
    const SSection& section = m_sections[static_cast<std::size_t>(index)];
    stream.BeginElement("hfsection");
    stream.WriteAttribute("HAlign", kHorizontal[index % 3]);
    // The default -1 lies outside the word range, so a valid alignment is written whether or not
    // writeAll is set.
    WriteKeyword(stream, "Valign", section.verticalAlign, kVertical, 3, -1, writeAll);
    if (section.image)
        stream.WriteAttribute("image", EncodeBase64(*section.image));
    stream.CloseStartTag();
    stream.WriteEscaped(section.text);
    // The closing tag follows the text on its line: a text read back is the same text.
    const bool indent = stream.GetIndent();
    stream.SetIndent(false);
    stream.EndElement("hfsection");
    stream.SetIndent(indent);
}

void CPrintStyle::OnBegin(CXMLInputStream& input)
{
    input.PushHandler(*this);
    // The depth at which the layout's children start. If GetDepth gives 3 here, this is 4: header
    // starts at 4, hfsection at 5, and the section's text is seen at 6.
    m_readDepth = input.GetDepth() + 1;
    // Documents saved before layouts kept their settings named them with "name".
    if (!input.GetStringAttribute("id", m_name) && !input.GetStringAttribute("name", m_name))
        m_name = "Unknown";
    input.GetStringAttribute("description", m_description);
    ReadFlag(input, "BorderEveryPage", m_borderEveryPage);
    ReadFlag(input, "SheetNumbers", m_sheetNumbers);
    ReadFlag(input, "Border", m_border);
    ReadFlag(input, "Gridlines", m_gridlines);
    ReadFlag(input, "BorderLegend", m_borderLegend);
    ReadFlag(input, "TaskFieldLegend", m_taskFieldLegend);
    ReadFlag(input, "SummaryFieldLegend", m_summaryFieldLegend);
    input.GetEnumAttribute("LegendPosition", kLegendPositions, m_legendPosition);
    input.GetEnumAttribute("BorderLegendFormat", kBorderLegendFormats, m_borderLegendFormat);
    input.GetEnumAttribute("ChartHAlign", kHorizontal, m_chartHAlign);
    input.GetEnumAttribute("ChartValign", kVertical, m_chartVAlign);
    // Nesting is 0 outside both parts, 1 in the header, 2 in the footer, 3 in a header section and
    // 4 in a footer section.
    m_readPart = m_readPosition = -1;
    m_readNesting = 0;
}

int CPrintStyle::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    // Only the layout's own children count; anything deeper is skipped.
    const int depth = input.GetDepth();
    if (depth == m_readDepth && (name == "header" || name == "footer")) {
        const bool header = name == "header";
        COLORREF colour = kColorNone;
        if (input.GetColorAttribute("bkcolor", colour))
            (header ? m_headerBackground : m_footerBackground) = colour;
        m_readPart = header ? kPrintHeader : kPrintFooter;
        m_readPosition = -1;
        m_readNesting = header ? 1 : 2;
    } else if (depth == m_readDepth + 1 && name == "hfsection" && (m_readNesting == 1 || m_readNesting == 2)) {
        ReadSection(input);
        // 1 becomes 3 and 2 becomes 4; OnEndElement takes the 2 off again, which leads back to the
        // right part.
        m_readNesting += 2;
    }
    return 0;
}

void CPrintStyle::ReadSection(CXMLInputStream& input)
{
    int position = -1;
    if (input.GetEnumAttribute("HAlign", kHorizontal, position))
        m_readPosition = position;
    else // outside input: a log line, not an internal error
        tvplatform::LogLine(2, "Page layout: a section without a known HAlign");
    // Still -1 when no section of this part has named a position yet; its content is then skipped,
    // as there is no place for it.
    if (m_readPosition < 0)
        return;
    SSection& section = m_sections[static_cast<std::size_t>(SectionIndex(m_readPart, m_readPosition))];
    input.GetEnumAttribute("Valign", kVertical, section.verticalAlign);
    // Cleared first, so a section without an image attribute ends up with none.
    section.image.reset();
    std::string image;
    if (input.GetStringAttribute("image", image) && !image.empty())
        section.image = std::make_shared<const std::string>(DecodeBase64(image));
}

void CPrintStyle::OnCharacterData(CXMLInputStream& input, std::string_view text)
{
    if ((m_readNesting != 3 && m_readNesting != 4) || m_readPosition < 0 || input.GetDepth() != m_readDepth + 2)
        return;
    // The text is appended, so a section's text may arrive in several calls. Tabs and line breaks
    // are dropped: "a", a line break and "b" are stored as "ab".
    std::string& target = m_sections[static_cast<std::size_t>(SectionIndex(m_readPart, m_readPosition))].text;
    for (char c : text)
        if (c != '\t' && c != '\n')
            target.push_back(c);
}

void CPrintStyle::OnEndElement(CXMLInputStream& input, std::string_view name)
{
    // An end tag is seen one level deeper than its start tag: a section that started at
    // m_readDepth + 1 ends at m_readDepth + 2.
    const int depth = input.GetDepth();
    if (depth == m_readDepth + 2 && name == "hfsection" && m_readNesting >= 3)
        m_readNesting -= 2;
    else if (depth == m_readDepth + 1 && (name == "header" || name == "footer") && m_readNesting >= 1)
        m_readNesting = 0;
    else if (depth == m_readDepth) {
        // The layout itself has ended. Removing the handler balances the push in OnBegin, so what
        // follows no longer comes to this object.
        m_readDepth = -1;
        input.PopHandler();
    }
}
