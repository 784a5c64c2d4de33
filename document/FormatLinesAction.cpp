/*
 * Captures the WBS chart's connector style and writes back whichever side the shared state action
 * passes to Write.
 */
#include "document/FormatLinesAction.h"

#include "document/ProjectUpdateHint.h"

CFormatLinesAction::CFormatLinesAction(CWBSViewStyle* style)
    : TStyleStateAction<CWBSViewStyle, CConnectorStyle>(style, style->m_connector)
{
}

int CFormatLinesAction::OwnCode() const { return HINT_LINE_FORMAT_CHANGED; }

bool CFormatLinesAction::Write(CWBSViewStyle& style, const CConnectorStyle& lines, CProjectDocument&) const
{
    style.m_connector = lines;
    return true;
}
