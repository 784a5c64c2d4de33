/*
 * Stores a network chart's dependency-line style before and after a change.
 */
#include "document/FormatNetworkLinesAction.h"

#include "document/ProjectUpdateHint.h"

CFormatNetworkLinesAction::CFormatNetworkLinesAction(CNetworkViewStyle* style)
    : TStyleStateAction<CNetworkViewStyle, CDependencyStyle>(style, style->m_dependencyStyle)
{
}

int CFormatNetworkLinesAction::OwnCode() const { return HINT_LINE_FORMAT_CHANGED; }

bool CFormatNetworkLinesAction::Write(CNetworkViewStyle& style, const CDependencyStyle& lines,
                                      CProjectDocument& document) const
{
    style.m_dependencyStyle = lines;
    // Comes after the assignment, so the fetch works from the fields of the style just written.
    document.FetchUsedFieldsFromPlan();
    return true;
}
