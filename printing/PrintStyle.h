#pragma once

#include "values/ColorText.h"
#include "xml/XMLInput.h"

#include <array>
#include <memory>
#include <string>

class CXMLOutputStream;

// A page layout: how a chart is framed on printed pages. A header and a footer of three
// sections each (left, centre, right: rich text, a vertical alignment and an optional picture),
// the chart's alignment in its area, which legends are printed and where, whether the frame
// surrounds every page or the whole printout, the frame's border and separator lines, and
// sheet numbers. Read from a document's "pageLayouts" and from page-layout files (".tvp");
// written as a "pageLayoutSpec" element.
class CPrintStyle : public CXMLObject
{
public:
    static constexpr int kPrintHeader = 279; // the header part's field id
    static constexpr int kPrintFooter = 280; // the footer part's field id
    static constexpr int kSectionCount = 6;

    CPrintStyle() { Reset(); }
    CPrintStyle(const CPrintStyle& other) : CXMLObject() { CopyFrom(&other); }
    CPrintStyle& operator=(const CPrintStyle& other)
    {
        Assign(&other);
        return *this;
    }

    // Default settings, no name, no texts and no pictures.
    void Reset();
    // Copies every setting, text and picture (pictures are shared) but not the modified flag;
    // a null layout or the layout itself writes the assertion line and changes nothing.
    void CopyFrom(const CPrintStyle* other);
    void Assign(const CPrintStyle* other) { CopyFrom(other); }

    // Header left 0, centre 1, right 2; footer left 3, centre 4, right 5. A part other than the
    // header or footer, or a position outside 0..2, writes the assertion line; a bad part gives -1.
    static int SectionIndex(int part, int position);
    static void SectionFromIndex(int index, int& part, int& position);

    // The element "pageLayoutSpec": "id" only when a name is given; with writeAll every
    // attribute and both backgrounds even at their defaults.
    void WriteXml(CXMLOutputStream& stream, const std::string* name, bool writeAll) const;

    // Reading: the layout's own start tag, then its children until its end tag pops it.
    void OnBegin(CXMLInputStream& input) override;
    int OnStartElement(CXMLInputStream& input, std::string_view name) override;
    void OnCharacterData(CXMLInputStream& input, std::string_view text) override;
    void OnEndElement(CXMLInputStream& input, std::string_view name) override;

    struct SSection {
        std::string text; // rich text
        int verticalAlign = 1; // 0 top, 1 center, 2 bottom
        std::shared_ptr<const std::string> image; // PNG bytes, shared between copies; null when none
    };

    std::string m_name;
    std::string m_description;
    bool m_borderEveryPage = false;
    bool m_sheetNumbers = false;
    bool m_modified = false; // never stored
    bool m_border = true;
    bool m_gridlines = true;
    bool m_borderLegend = false;
    int m_borderLegendFormat = 1; // 0 insideall, 1 insideused, 2 outsideall, 3 outsideused
    int m_chartHAlign = 0;        // 0 left, 1 center, 2 right
    int m_chartVAlign = 0;        // 0 top, 1 center, 2 bottom
    bool m_taskFieldLegend = false;
    bool m_summaryFieldLegend = false;
    int m_legendPosition = 0; // 0 abovefooter, 1 belowfooter, 2 combinewithfooter
    std::array<SSection, kSectionCount> m_sections;
    COLORREF m_headerBackground = kColorNone;
    COLORREF m_footerBackground = kColorNone;
    COLORREF m_frameFill = kColorNone; // the background of the frame's border

private:
    void WriteSection(CXMLOutputStream& stream, int index, bool writeAll) const;
    void ReadSection(CXMLInputStream& input);

    // Reading state: the part (279, 280 or -1), the position (0..2 or -1), the nesting
    // (0 the layout, 1 header, 2 footer, 3 a header section, 4 a footer section) and the
    // reader's depth inside the layout's own element.
    int m_readPart = -1;
    int m_readPosition = -1;
    int m_readNesting = 0;
    int m_readDepth = -1;
};
