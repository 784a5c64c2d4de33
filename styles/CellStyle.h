#pragma once

#include "records/FontSet.h"
#include "styles/StyleXmlObject.h"
#include "values/ColorText.h"

#include <cstdint>
#include <string>
#include <vector>

class CFieldSet;

// One cell border: pen width (twips), pen style keyword (5 "null", no line) and colour.
struct SCellBorder
{
    std::int32_t width = 0;
    std::int32_t style = 5;
    COLORREF color = 0;

    bool operator==(const SCellBorder&) const = default;
};

// One cell of a box grid: which task field it shows and how, its padding, its four borders
// and an optional bar. Lengths in twips.
class CCellStyle : public CStyleXmlObject
{
public:
    // Bar edge without a keyword: the cell's text overflows it unclipped.
    static constexpr int kOverflowBarEdge = 5;

    CCellStyle();
    CCellStyle(const CCellStyle& other);
    ~CCellStyle() override;

    // Every value. A null source or the object itself writes the assertion line and copies nothing.
    virtual void CopyFrom(const CCellStyle* source);
    virtual void Assign(const CCellStyle* source);
    // What the cell shows, not how it is framed: field column, font index, the font without
    // its orientation bits, field, format, text colour, label and its side.
    virtual void CopyContentFrom(const CCellStyle& source);
    virtual void Reset();
    CCellStyle& operator=(const CCellStyle& other);

    // One "cell" element, always written: the values that differ from the defaults (every one
    // when forced), then "rowspan" and "colspan" when above 1 (forced: always), "stretch" when
    // the given value is above 0 (forced: 0 or more), and closed empty. A null id writes none.
    void WriteXml(CXMLOutputStream& stream, const char* id, int rowspan, int colspan, int stretch, bool force) const;
    // Reads the cell's own attributes; "rowspan", "colspan" and "stretch" are the grid's.
    void OnBegin(CXMLInputStream& input) override;

    // Adds the field to the list unless it is a page or legend pseudo field or listed, and
    // the progress bar field once when the cell has a bar.
    void CollectFieldIds(std::vector<int>& fields) const;

    std::int32_t m_fieldColumn = -1; // the item-text part shown: the field's index in the field set
    std::int32_t m_type = 0;         // "text", "wraptext", "multicelltext"
    std::int32_t m_halign = 1;       // left, center, right
    std::int32_t m_valign = 1;       // top, center, bottom
    std::int32_t m_fontIndex = 0;    // index of the font in the chart's font set
    CFontStyle m_font;
    std::int32_t m_field;            // the field shown, Blank by default
    std::int32_t m_format = 0;       // display format code of the field
    std::int32_t m_barfield = 0;     // field drawn as a bar, 0 for no bar
    COLORREF m_bkcolor = kColorNone; // fill
    COLORREF m_color = 0;            // text
    std::int32_t m_leftPadding = 20;
    std::int32_t m_topPadding = 20;
    std::int32_t m_rightPadding = 20;
    std::int32_t m_bottomPadding = 20;
    SCellBorder m_leftBorder;
    SCellBorder m_topBorder;
    SCellBorder m_rightBorder;
    SCellBorder m_bottomBorder;
    COLORREF m_barcolor = 0;
    std::int32_t m_baredge = 1;      // top, left, bottom, right; 5 overflow (no keyword)
    std::int32_t m_barColumn = -1;   // index of the progress bar field in the field set
    std::string m_label;             // text shown with the value
    std::int32_t m_lafter = 0;       // the label follows the value
    std::int32_t m_charlen = 0;      // character limit of wrapped text, 0 the widest word
    std::int32_t m_bkstyle = 0;      // fill-style keyword
};

// Registers the cell's field in a field set and stores the index as its field column (the
// page and legend pseudo fields get no column when pseudo is set); the name field takes the
// name format 1064 when nameFormat is set. The bar column is the progress bar field's index,
// or -1 without a bar.
void AddFieldToFieldSet(CFieldSet& fields, CCellStyle& cell, bool pseudo, bool nameFormat);
