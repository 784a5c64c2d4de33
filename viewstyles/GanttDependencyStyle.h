#pragma once

#include "styles/LineStyle.h"

// The dependency lines of the Gantt chart (element "dependencies"): routing, corner style,
// colour rule, and the lines between critical tasks and between all others.
class CGanttDependencyStyle : public CStyleXmlObject
{
public:
    CGanttDependencyStyle();
    CGanttDependencyStyle(const CGanttDependencyStyle& other);
    ~CGanttDependencyStyle() override;

    // A null source or the object itself writes the assertion line and copies nothing.
    virtual void CopyFrom(const CGanttDependencyStyle* source);
    virtual void Assign(const CGanttDependencyStyle* source);
    virtual void Reset();
    CGanttDependencyStyle& operator=(const CGanttDependencyStyle& other);

    // "dependencies" with what differs from the reference (all without one); nothing when
    // nothing does.
    void WriteXml(CXMLOutputStream& stream, const CGanttDependencyStyle* reference) const;
    void OnBegin(CXMLInputStream& input) override;
    int OnStartElement(CXMLInputStream& input, std::string_view name) override;

    std::int32_t m_path = 1;      // 0 none, 1 simple, 2 complex
    std::int32_t m_crstyle = 2;   // 0 rightangle, 1 diagonal, 2 curve
    std::int32_t m_colorrule = 0; // 0 specified, 1 predbar, 2 succbar
    CLineStyle m_critical;
    CLineStyle m_noncritical;
};
