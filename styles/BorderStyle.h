#pragma once

#include "styles/BorderEdgeStyle.h"

#include <array>

// A whole box border: outline shape and pen, shadow, fill and the four sides. View styles
// keep one per style category, callouts and page frames one each.
class CBorderStyle : public CStyleXmlObject
{
public:
    // Indices of m_edges.
    enum Edge : int { kTop = 0, kLeft = 1, kBottom = 2, kRight = 3 };
    static constexpr const char* kEdgeIds[4] = {"top", "left", "bottom", "right"};

    CBorderStyle();
    CBorderStyle(const CBorderStyle& other);
    ~CBorderStyle() override;

    // Every value, removefromlegend and the edges included. A null source or the object
    // itself writes the assertion line and copies nothing.
    virtual void CopyFrom(const CBorderStyle* source);
    virtual void Assign(const CBorderStyle* source);
    virtual void Reset();
    CBorderStyle& operator=(const CBorderStyle& other);
    // Every value but removefromlegend, and the four edges.
    virtual bool IsEqual(const CBorderStyle& other) const;
    // The fill colour and style and the fill colour of each edge.
    virtual void CopyFillFrom(const CBorderStyle& source);
    // Shadow direction, depth and colour.
    virtual void CopyShadowFrom(const CBorderStyle& source);

    // "border" with the values that differ from the reference (removefromlegend counted too)
    // and a "border_edge" child per differing edge; nothing when nothing differs.
    void WriteXml(CXMLOutputStream& stream, const char* id, const CBorderStyle* reference) const;
    void OnBegin(CXMLInputStream& input) override;
    int OnStartElement(CXMLInputStream& input, std::string_view name) override;

    std::int32_t m_shape = 0;     // outline shape keyword
    std::int32_t m_width = 0;     // outline pen width
    std::int32_t m_style = 0;     // outline pen style
    std::int32_t m_shdir = 0;     // shadow direction keyword
    std::int32_t m_shdepth = 0;   // shadow depth
    std::int32_t m_removeFromLegend = 0; // the category is left out of the box-style legend
    COLORREF m_color = 0;
    COLORREF m_shcolor = 0;
    COLORREF m_bkcolor = 0xFFFFFF;
    std::array<CBorderEdgeStyle, 4> m_edges; // top, left, bottom, right
    std::int32_t m_bkstyle = 0;   // fill style keyword
};
