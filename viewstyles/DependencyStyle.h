#pragma once

#include "records/FontSet.h"
#include "styles/LineStyle.h"
#include "values/ColorText.h"
#include "values/FieldIds.h"

// How the dependency lines of a network chart are routed, coloured and labelled, and how the
// off-page connectors to tasks without a box look. Element "dependencies".
class CDependencyStyle : public CStyleXmlObject
{
public:
    CDependencyStyle();
    CDependencyStyle(const CDependencyStyle& other);
    ~CDependencyStyle() override;

    // Every stored member (not the label font index or height). A null source or the style
    // itself writes the assertion line and copies nothing.
    virtual void CopyFrom(const CDependencyStyle* source);
    virtual void Assign(const CDependencyStyle* source);
    virtual void ResetDefaults();
    CDependencyStyle& operator=(const CDependencyStyle& other);
    // The stored members compare equal (lines by their equality test, the font by its own).
    bool IsEqual(const CDependencyStyle& other) const;

    // The largest arrow size of both lines among the arrows drawn; 0 when none.
    int GetMaxArrowSize() const;

    // The members that differ from the reference (null: every member); nothing when none does.
    // The lines that differ follow as "line" children "critical" and "noncritical".
    void WriteXml(CXMLOutputStream& stream, const CDependencyStyle* reference) const;
    void OnBegin(CXMLInputStream& input) override;
    int OnStartElement(CXMLInputStream& input, std::string_view name) override;

    int m_path = 2;              // 0 "diagonal" direct lines, 1 "simple" channels, 2 "complex" by link type
    int m_crstyle = 1;           // corners of routed lines: 0 "rightangle", 1 "diagonal", 2 "curve"
    int m_chstyle = 0;           // channel pitch: 0 "small", 1 "medium", 2 "large"
    int m_colorRule = 0;         // 0 line style colour, 1-4 from the predecessor's box, 5-8 from the successor's
    int m_label = 0;             // text written on each line, 0 none
    bool m_hidden = false;       // off-page connectors for links to tasks without a box
    CLineStyle m_criticalLine;
    CLineStyle m_noncriticalLine;
    CFontStyle m_font;           // line labels
    COLORREF m_fontColor = 0;
    int m_labelFontIndex = 0;    // the font's index in the chart's font set, set before use
    int m_labelHeight = 0;       // one label line in chart units, set by the layout
    int m_hiddenField = FID_ID;  // text of an off-page connector
    COLORREF m_fillColor = 0xFFFFFF;
    COLORREF m_edgeColor = 0;
    COLORREF m_hiddenFontColor = 0;
    bool m_limit = true;         // connector texts cut to the limit count
    int m_limitCount = 10;       // characters
};
