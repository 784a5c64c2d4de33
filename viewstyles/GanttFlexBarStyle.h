#pragma once

#include "viewstyles/GanttBarStyle.h"

#include <memory>
#include <string>
#include <vector>

// A user-defined extra bar of the Gantt chart (element "flexbar"): drawn between two date
// fields of a task of one bar kind, on, above or below its main bar.
class CGanttFlexBarStyle : public CStyleXmlObject
{
public:
    // The largest row offset a file may give (rows above or below the main bar).
    static constexpr int kMaxRowOffset = 100;

    CGanttFlexBarStyle();
    CGanttFlexBarStyle(const CGanttFlexBarStyle& other);
    ~CGanttFlexBarStyle() override;

    // Name, row, fields, bar kind and bar style (not the in-use flag). A null source or the
    // object itself writes the assertion line and copies nothing.
    virtual void CopyFrom(const CGanttFlexBarStyle* source);
    virtual void Assign(const CGanttFlexBarStyle* source);
    virtual void Reset();
    CGanttFlexBarStyle& operator=(const CGanttFlexBarStyle& other);
    // Same row, name, fields, bar kind and bar style.
    virtual bool IsEqual(const CGanttFlexBarStyle& other) const;

    // "flexbar" with its name always (so a named bar comes back even when nothing else is
    // set), the values that differ from the reference, and the bar when it differs.
    void WriteXml(CXMLOutputStream& stream, const CGanttFlexBarStyle* reference) const;
    void OnBegin(CXMLInputStream& input) override;
    int OnStartElement(CXMLInputStream& input, std::string_view name) override;

    // Both date fields set.
    bool HasFields() const;

    std::int32_t m_row = 0;          // offset from the main bar: negative above, positive below
    std::string m_name;              // "id"
    std::int32_t m_startField = 244; // Blank: no field
    std::int32_t m_endField = 244;
    std::int32_t m_applyTo = 0;      // 0 tasks, 1 summaries, 2 milestones
    std::int32_t m_inUse = 0;        // drawn for some row by the last Gantt build
    CGanttBarStyle m_bar;
};

using FlexBarList = std::vector<std::unique_ptr<CGanttFlexBarStyle>>;

// Empties the target, then appends a copy of each extra bar of the source in order.
void CopyFlexBars(FlexBarList& target, const FlexBarList& source);
