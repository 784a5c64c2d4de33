/*
 * Keeps the timescale settings as plain values, with one source of defaults: the constructor and
 * Reset both take the tiers from DefaultTier. Assignment goes through Assign to CopyFrom.
 */
#include "viewstyles/GanttTimescale.h"

#include "platform/LogTarget.h"

// The member initializers alone would give both tiers the same values; Reset is what makes the
// upper one differ.
CGanttTimescale::CGanttTimescale() { Reset(); }

CGanttTimescale::CGanttTimescale(const CGanttTimescale& other) { CopyFrom(&other); }

CGanttTimescale::~CGanttTimescale() = default;

// Any number but 1 gets the plain STier values, units 2 (days) with format 24. Tier 1 changes just
// these two, to units 3 (weeks) and format 4.
CGanttTimescale::STier CGanttTimescale::DefaultTier(int tier)
{
    STier defaults;
    if (tier == 1) {
        defaults.units = 3;
        defaults.format = 4;
    }
    return defaults;
}

void CGanttTimescale::CopyFrom(const CGanttTimescale* source)
{
    if (!TV_CHECK(source != nullptr && source != this))
        return;
    m_twotiers = source->m_twotiers;
    m_separator = source->m_separator;
    m_nonworkingcolor = source->m_nonworkingcolor;
    m_shownonworking = source->m_shownonworking;
    m_tiers[0] = source->m_tiers[0];
    m_tiers[1] = source->m_tiers[1];
}

void CGanttTimescale::Assign(const CGanttTimescale* source) { CopyFrom(source); }

void CGanttTimescale::Reset()
{
    m_twotiers = 1;
    m_separator = 1;
    m_nonworkingcolor = 0xF7F2EF;
    m_shownonworking = 1;
    m_tiers[0] = DefaultTier(0);
    m_tiers[1] = DefaultTier(1);
}

CGanttTimescale& CGanttTimescale::operator=(const CGanttTimescale& other)
{
    if (&other != this)
        Assign(&other);
    return *this;
}

// A field added to STier is compared automatically through its defaulted operator, but a new
// member of the class must be added here, in CopyFrom and in Reset.
bool CGanttTimescale::IsEqual(const CGanttTimescale& other) const
{
    return &other == this ||
           (m_twotiers == other.m_twotiers && m_separator == other.m_separator &&
            m_nonworkingcolor == other.m_nonworkingcolor && m_shownonworking == other.m_shownonworking &&
            m_tiers[0] == other.m_tiers[0] && m_tiers[1] == other.m_tiers[1]);
}
