#pragma once

#include "styles/ArrowStyle.h"

// A line with an arrow head at each end: connector lines, callout links, dependency lines.
class CLineStyle : public CStyleXmlObject
{
public:
    CLineStyle();
    CLineStyle(const CLineStyle& other);
    ~CLineStyle() override;

    // A null source or the object itself writes the assertion line and copies nothing.
    virtual void CopyFrom(const CLineStyle* source);
    virtual void Assign(const CLineStyle* source);
    virtual void Reset();
    CLineStyle& operator=(const CLineStyle& other);
    // Colour, pen style, width and both arrows.
    virtual bool IsEqual(const CLineStyle& other) const;

    // "line" with the values that differ from the reference and an "arrow" child per
    // differing arrow ("from", then "to"); nothing when nothing differs.
    void WriteXml(CXMLOutputStream& stream, const char* id, const CLineStyle* reference) const;
    void OnBegin(CXMLInputStream& input) override;
    int OnStartElement(CXMLInputStream& input, std::string_view name) override;

    COLORREF m_color = 0;
    std::int32_t m_style = 0; // pen style keyword
    std::int32_t m_width = 0; // twips
    CArrowStyle m_from;       // head at the line's start
    CArrowStyle m_to;         // head at its end
};

// A complete "line" element from three separate values, without id or arrows: "style" (only
// inside the pen-style table), "width" and "color".
void WriteLineElement(CXMLOutputStream& stream, int style, int width, COLORREF color);
// "style", "width" and "color" of the element being read; each stays when missing or invalid.
void ReadLineStyleAttributes(CXMLInputStream& input, int& style, int& width, COLORREF& color);
