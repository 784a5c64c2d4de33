/*
 * Swaps the whole timescale of a Gantt style as one value, so the style's own timescale member
 * serves as the state.
 */
#include "tasksheet/FormatGanttTimescaleAction.h"

#include "document/ProjectUpdateHint.h"

// Copies the timescale through the pointer, which must not be null.
CFormatGanttTimescaleAction::CFormatGanttTimescaleAction(CTaskSheetViewStyle* style)
    : TStyleStateAction<CTaskSheetViewStyle, CGanttTimescale>(style, style->m_timescale)
{
}

int CFormatGanttTimescaleAction::OwnCode() const { return HINT_TIMESCALE_CHANGED; }

bool CFormatGanttTimescaleAction::Write(CTaskSheetViewStyle& style, const CGanttTimescale& timescale,
                                        CProjectDocument&) const
{
    style.m_timescale = timescale;
    return true;
}
