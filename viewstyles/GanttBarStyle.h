#pragma once

#include "viewstyles/GanttBarMarkerStyle.h"

#include "vandrel/ChartProtocol.h"

// How the Gantt chart draws a bar (element "bar"): height code, position in the row, fill,
// colour, whether the legend lists it, and the markers at its two ends.
class CGanttBarStyle : public CStyleXmlObject
{
public:
    CGanttBarStyle();
    CGanttBarStyle(const CGanttBarStyle& other);
    ~CGanttBarStyle() override;

    // A null source or the object itself writes the assertion line and copies nothing.
    virtual void CopyFrom(const CGanttBarStyle* source);
    virtual void Assign(const CGanttBarStyle* source);
    virtual void Reset();
    CGanttBarStyle& operator=(const CGanttBarStyle& other);
    // Same height code, alignment, fill, colour and markers; the legend switch is not compared.
    virtual bool IsEqual(const CGanttBarStyle& other) const;

    // "bar" with the values that differ from the reference (all without one) and a "marker"
    // per differing marker; nothing when nothing differs.
    void WriteXml(CXMLOutputStream& stream, const char* id, const CGanttBarStyle* reference) const;
    void OnBegin(CXMLInputStream& input) override;
    int OnStartElement(CXMLInputStream& input, std::string_view name) override;

    std::int32_t m_width = 1;          // height code: 0 full, 1 twothirds ... 5 none
    std::int32_t m_align = 1;          // 0 top, 1 center, 2 bottom
    std::int32_t m_style = 3;          // fill: 0 solid ... 6 framedhgradient
    std::int32_t m_removeFromLegend = 0;
    COLORREF m_color = 0;
    CGanttBarMarkerStyle m_startMarker;
    CGanttBarMarkerStyle m_endMarker;
};

// A bar's thickness in chart units for a row band of height h (0: the standard heights).
int GanttBarThickness(int widthCode, int h);

// The chart's record of a bar drawn in the style (fill, colour, both markers) over the rectangle.
ChartBarRecord GanttBarRecord(const CGanttBarStyle& style, int rowId, int barIndex, const ChartRect& rect,
                              ChartItemHandle linkedItem);
