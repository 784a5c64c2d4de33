#pragma once

#include "styles/StyleXmlObject.h"
#include "values/ColorText.h"

#include <cstdint>

class CXMLOutputStream;

// The shape drawn at a Gantt bar's start or end (element "marker").
class CGanttBarMarkerStyle : public CStyleXmlObject
{
public:
    CGanttBarMarkerStyle();
    CGanttBarMarkerStyle(const CGanttBarMarkerStyle& other);
    ~CGanttBarMarkerStyle() override;

    // A null source or the object itself writes the assertion line and copies nothing.
    virtual void CopyFrom(const CGanttBarMarkerStyle* source);
    virtual void Assign(const CGanttBarMarkerStyle* source);
    virtual void Reset();
    CGanttBarMarkerStyle& operator=(const CGanttBarMarkerStyle& other);
    // Same shape, colour and fill.
    virtual bool IsEqual(const CGanttBarMarkerStyle& other) const;

    // "marker" with the values that differ from the reference (all without one); nothing
    // when none does.
    void WriteXml(CXMLOutputStream& stream, const char* id, const CGanttBarMarkerStyle* reference) const;
    void OnBegin(CXMLInputStream& input) override;

    std::int32_t m_shape = 0; // 0 none, 1 diamond ... 10 bracket_updown
    COLORREF m_color = 0;
    std::int32_t m_style = 0; // 0 solid, 1 framedsolid, 2 outline
};
