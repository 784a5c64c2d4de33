#pragma once

#include "styles/StyleXmlObject.h"

#include <cstdint>

// How one tree-chart box is placed relative to its parent and its subtasks: size groups,
// connector attachment points, alignments, stem, drop and spacing, list mode and position
// category. Lengths in twips; the stem may hold a percentage n of the drop as -n.
class CItemStyle : public CStyleXmlObject
{
public:
    CItemStyle();
    CItemStyle(const CItemStyle& other);
    ~CItemStyle() override;

    // Every value but the effective stagger and the box style. A null source or the object
    // itself writes the assertion line and copies nothing.
    virtual void CopyFrom(const CItemStyle* source);
    virtual void Assign(const CItemStyle* source);
    virtual void Reset();
    CItemStyle& operator=(const CItemStyle& other);
    // The thirteen layout values from htgrp to adjust and poscategory.
    virtual bool IsEqual(const CItemStyle& other) const;

    // "item" with the values that differ from the reference; nothing when none does.
    void WriteXml(CXMLOutputStream& stream, const char* id, const CItemStyle* reference) const;
    void OnBegin(CXMLInputStream& input) override;

    std::int32_t m_htgrp = -1;   // height group, -1 none, -2 an independent height
    std::int32_t m_wdgrp = -1;   // width group, -1 none
    std::int32_t m_conin = 2;    // attachment keyword of the incoming connector, "center"
    std::int32_t m_conout = 2;   // of the outgoing connector
    std::int32_t m_conalign = 0; // connector alignment flag
    std::int32_t m_stagger = 0;  // stagger flag
    std::int32_t m_listmode = 0; // list-mode keyword
    std::int32_t m_palign = 1;   // alignment over the subtasks, "center"
    std::int32_t m_calign = 0;   // alignment of the subtasks, "box_nearest"
    std::int32_t m_stem = -50;   // stem, a length or -percent of the drop
    std::int32_t m_drop = 360;
    std::int32_t m_before = 180; // space before the box
    std::int32_t m_adjust = 0;
    std::int32_t m_effectiveStagger = 0; // the chart's computed stagger, read from an item only
    std::int32_t m_poscategory = 0;      // position-category keyword
    std::int32_t m_boxStyle = 0;         // the item's chart box style, read from an item only
};
