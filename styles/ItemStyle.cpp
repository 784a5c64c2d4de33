/*
 * Copies, compares, saves and loads the placement values of a tree-chart box. Copy construction,
 * assignment and Reset all go through CopyFrom, so they agree on which values belong to the style.
 * WriteXml records only the differences from a reference style, and OnBegin lays the attributes it
 * finds over the values the object already holds. An element written against a reference is thus
 * complete only when read into an object that starts with the reference's values.
 */
#include "styles/ItemStyle.h"

#include "platform/LogTarget.h"
#include "xml/XMLOutput.h"

using namespace stylexml;

CItemStyle::CItemStyle() = default;

// The members start from their defaults in the class, so the effective stagger and the box style
// of the copy are 0 whatever the source holds. A virtual call made during construction runs this
// class's own CopyFrom.
CItemStyle::CItemStyle(const CItemStyle& other) : CStyleXmlObject() { CopyFrom(&other); }

CItemStyle::~CItemStyle() = default;

// A new saved value has to be added here and also in IsEqual, WriteXml and OnBegin; otherwise it
// is lost in copies or in the file.
void CItemStyle::CopyFrom(const CItemStyle* source)
{
    if (!TV_CHECK(source != nullptr && source != this))
        return;
    m_htgrp = source->m_htgrp;
    m_wdgrp = source->m_wdgrp;
    m_conin = source->m_conin;
    m_conout = source->m_conout;
    m_conalign = source->m_conalign;
    m_stagger = source->m_stagger;
    m_listmode = source->m_listmode;
    m_palign = source->m_palign;
    m_calign = source->m_calign;
    m_stem = source->m_stem;
    m_drop = source->m_drop;
    m_before = source->m_before;
    m_adjust = source->m_adjust;
    m_poscategory = source->m_poscategory;
}

void CItemStyle::Assign(const CItemStyle* source) { CopyFrom(source); }

void CItemStyle::Reset()
{
    const CItemStyle defaults;
    CopyFrom(&defaults);
    // CopyFrom leaves out the effective stagger, so it is cleared separately.
    m_effectiveStagger = 0;
}

CItemStyle& CItemStyle::operator=(const CItemStyle& other)
{
    // Self-assignment is stopped here because CopyFrom would report it as a failed check. The copy
    // goes through the virtual Assign, so an override in a derived class takes part.
    if (&other != this)
        Assign(&other);
    return *this;
}

// Compares the same values that CopyFrom copies, so a fresh copy equals its source even when the
// effective stagger or the box style differ.
bool CItemStyle::IsEqual(const CItemStyle& other) const
{
    return &other == this ||
           (m_htgrp == other.m_htgrp && m_wdgrp == other.m_wdgrp && m_conin == other.m_conin &&
            m_conout == other.m_conout && m_conalign == other.m_conalign && m_stagger == other.m_stagger &&
            m_listmode == other.m_listmode && m_palign == other.m_palign && m_calign == other.m_calign &&
            m_stem == other.m_stem && m_drop == other.m_drop && m_before == other.m_before &&
            m_adjust == other.m_adjust && m_poscategory == other.m_poscategory);
}

// A null reference writes every value. The comparisons come before any output, so that an
// unchanged style leaves no empty element behind. If only the drop differs, say 720 against 360,
// the element holds the drop and, when given, the id.
void CItemStyle::WriteXml(CXMLOutputStream& stream, const char* id, const CItemStyle* reference) const
{
    const CItemStyle* r = reference;
    const bool htgrp = !r || m_htgrp != r->m_htgrp;
    const bool wdgrp = !r || m_wdgrp != r->m_wdgrp;
    const bool poscategory = !r || m_poscategory != r->m_poscategory;
    const bool conin = !r || m_conin != r->m_conin;
    const bool conout = !r || m_conout != r->m_conout;
    const bool palign = !r || m_palign != r->m_palign;
    const bool calign = !r || m_calign != r->m_calign;
    const bool stem = !r || m_stem != r->m_stem;
    const bool drop = !r || m_drop != r->m_drop;
    const bool before = !r || m_before != r->m_before;
    const bool adjust = !r || m_adjust != r->m_adjust;
    const bool conalign = !r || m_conalign != r->m_conalign;
    const bool stagger = !r || m_stagger != r->m_stagger;
    const bool listmode = !r || m_listmode != r->m_listmode;
    if (!(htgrp || wdgrp || poscategory || conin || conout || palign || calign || stem || drop || before || adjust ||
          conalign || stagger || listmode))
        return;
    stream.BeginElement("item");
    if (id)
        stream.WriteAttribute("id", id);
    if (htgrp)
        stream.WriteIntAttribute("htgrp", m_htgrp);
    if (wdgrp)
        stream.WriteIntAttribute("wdgrp", m_wdgrp);
    if (poscategory)
        WriteKeyword(stream, "poscategory", stylekw::kPositionCategories, m_poscategory);
    if (conin)
        WriteKeyword(stream, "conin", stylekw::kAttachPoints, m_conin);
    if (conout)
        WriteKeyword(stream, "conout", stylekw::kAttachPoints, m_conout);
    if (palign)
        WriteKeyword(stream, "palign", stylekw::kParentAlignments, m_palign);
    if (calign)
        WriteKeyword(stream, "calign", stylekw::kChildAlignments, m_calign);
    // Negative stems are percentages: the default -50 with a drop of 360 stands for a stem of 180.
    if (stem)
        stream.WriteLengthOrPercentAttribute("stem", m_stem);
    if (drop)
        stream.WriteLengthAttribute("drop", m_drop);
    if (before)
        stream.WriteLengthAttribute("before", m_before);
    if (adjust)
        stream.WriteLengthAttribute("adjust", m_adjust);
    // The flags are kept as integers, and any value other than 0 is written as true.
    if (conalign)
        stream.WriteBoolAttribute("conalign", m_conalign != 0);
    if (stagger)
        stream.WriteBoolAttribute("stagger", m_stagger != 0);
    if (listmode)
        WriteKeyword(stream, "listmode", stylekw::kListModes, m_listmode);
    stream.EndEmptyElement();
}

// A missing attribute leaves its member unchanged, so the caller prepares the starting values,
// either the defaults or those of the reference style.
void CItemStyle::OnBegin(CXMLInputStream& input)
{
    input.GetIntAttribute("htgrp", m_htgrp);
    input.GetIntAttribute("wdgrp", m_wdgrp);
    ReadKeyword(input, "poscategory", stylekw::kPositionCategories, m_poscategory);
    ReadKeyword(input, "conin", stylekw::kAttachPoints, m_conin);
    ReadKeyword(input, "conout", stylekw::kAttachPoints, m_conout);
    ReadKeyword(input, "palign", stylekw::kParentAlignments, m_palign);
    ReadKeyword(input, "calign", stylekw::kChildAlignments, m_calign);
    input.GetLengthOrPercentAttribute("stem", m_stem);
    input.GetLengthAttribute("drop", m_drop);
    input.GetLengthAttribute("before", m_before);
    input.GetLengthAttribute("adjust", m_adjust);
    ReadFlag(input, "conalign", m_conalign);
    ReadFlag(input, "stagger", m_stagger);
    ReadKeyword(input, "listmode", stylekw::kListModes, m_listmode);
    BeginOwnElement(input);
}
