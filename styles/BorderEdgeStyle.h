#pragma once

#include "styles/StyleXmlObject.h"
#include "values/ColorText.h"

#include <cstdint>

// One side of a box border: its shape, pen and the fill of the area the shape cuts off.
// Lengths in twips; the depth may hold a percentage n as -n.
class CBorderEdgeStyle : public CStyleXmlObject
{
public:
    CBorderEdgeStyle();
    CBorderEdgeStyle(const CBorderEdgeStyle& other);
    ~CBorderEdgeStyle() override;

    // A null source or the object itself writes the assertion line and copies nothing.
    virtual void CopyFrom(const CBorderEdgeStyle* source);
    virtual void Assign(const CBorderEdgeStyle* source);
    virtual void Reset();
    CBorderEdgeStyle& operator=(const CBorderEdgeStyle& other);
    // All six values.
    virtual bool IsEqual(const CBorderEdgeStyle& other) const;

    // "border_edge" with the values that differ from the reference (all without one); nothing
    // when nothing differs. A null id writes no "id".
    void WriteXml(CXMLOutputStream& stream, const char* id, const CBorderEdgeStyle* reference) const;
    void OnBegin(CXMLInputStream& input) override;

    std::int32_t m_shape = 0;      // edge shape keyword
    std::int32_t m_width = 0;      // pen width
    std::int32_t m_style = 0;      // pen style keyword
    std::int32_t m_depth = 0;      // depth of the shape, length or -percent
    COLORREF m_color = 0;          // pen colour
    COLORREF m_bkcolor = 0xFFFFFF; // fill of the edge area
};
