#pragma once

#include "styles/LineStyle.h"

// The connector that joins a tree-chart box to its subtasks: its routing, how the corners of
// its routed lines are drawn, and its three lines.
class CConnectorStyle : public CStyleXmlObject
{
public:
    CConnectorStyle();
    CConnectorStyle(const CConnectorStyle& other);
    ~CConnectorStyle() override;

    // A null source or the object itself writes the assertion line and copies nothing.
    virtual void CopyFrom(const CConnectorStyle* source);
    virtual void Assign(const CConnectorStyle* source);
    virtual void Reset();
    CConnectorStyle& operator=(const CConnectorStyle& other);
    virtual bool IsEqual(const CConnectorStyle& other) const;

    // "connector" (no id) with the values that differ from the reference and a "line" child
    // per differing line, in the order "in", "out", "common"; nothing when nothing differs.
    void WriteXml(CXMLOutputStream& stream, const CConnectorStyle* reference) const;
    void OnBegin(CXMLInputStream& input) override;
    int OnStartElement(CXMLInputStream& input, std::string_view name) override;

    std::int32_t m_path = 1;    // routing keyword, "dropstem"
    std::int32_t m_crstyle = 0; // corner keyword, "rightangle"
    std::int32_t m_crsize = 60; // size of the corner cut or radius, twips
    CLineStyle m_out;
    CLineStyle m_common;
    CLineStyle m_in;
};
