#pragma once

#include "styles/StyleXmlObject.h"
#include "values/ColorText.h"

#include <cstdint>

// An arrow head at one end of a line.
class CArrowStyle : public CStyleXmlObject
{
public:
    CArrowStyle();
    CArrowStyle(const CArrowStyle& other);
    ~CArrowStyle() override;

    // A null source or the object itself writes the assertion line and copies nothing.
    virtual void CopyFrom(const CArrowStyle* source);
    virtual void Assign(const CArrowStyle* source);
    virtual void Reset();
    CArrowStyle& operator=(const CArrowStyle& other);
    virtual bool IsEqual(const CArrowStyle& other) const;

    // "arrow" with the values that differ from the reference; nothing when none does.
    void WriteXml(CXMLOutputStream& stream, const char* id, const CArrowStyle* reference) const;
    void OnBegin(CXMLInputStream& input) override;

    std::int32_t m_style = 0;  // arrow keyword, 0 none
    std::int32_t m_size = 144; // twips, a tenth of an inch
    COLORREF m_color = 0;
    COLORREF m_bkcolor = 0;    // fill of hollow heads
};
