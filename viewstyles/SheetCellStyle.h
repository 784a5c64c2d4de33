#pragma once

#include "records/FontSet.h"
#include "styles/StyleXmlObject.h"
#include "values/ColorText.h"

#include <string>

class CXMLOutputStream;

// Text and fill of the sheet cells of one style category (element "sheetcell").
class CSheetCellStyle : public CStyleXmlObject
{
public:
    // "default": alternate rows take the fill colour.
    static constexpr COLORREF kDefaultAlternate = 0xFF000000;

    CSheetCellStyle();
    CSheetCellStyle(const CSheetCellStyle& other);
    ~CSheetCellStyle() override;

    // Font, the three colours and the screen height. A null source or the object itself
    // writes the assertion line and copies nothing.
    virtual void CopyFrom(const CSheetCellStyle* source);
    virtual void Assign(const CSheetCellStyle* source);
    virtual void Reset();
    CSheetCellStyle& operator=(const CSheetCellStyle& other);

    // "sheetcell" with the values that differ from the reference (all without one); nothing
    // when none does.
    void WriteXml(CXMLOutputStream& stream, const char* id, const CSheetCellStyle* reference) const;
    // The rule of a style sheet: the selector, then border, font, colour and background.
    void WriteCss(const std::string& selector, std::string& out) const;
    void OnBegin(CXMLInputStream& input) override;

    // Same font and colours (the screen height is not compared).
    bool HasSameLook(const CSheetCellStyle& other) const;

    CFontStyle m_font;
    COLORREF m_fontColor = 0;
    COLORREF m_fillColor = 0xFFFFFF;
    COLORREF m_altFillColor = kDefaultAlternate;
    // The font's height on the screen in logical units; computed, never stored.
    int m_screenHeight = 0;
};
