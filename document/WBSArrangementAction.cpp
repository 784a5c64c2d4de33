/*
 * Frames a change to the WBS chart's arrangements: a derived action calls Begin, stops if it
 * returns null, edits the style, then calls Finish.
 */
#include "document/WBSArrangementAction.h"

#include "document/NetworkStyleActivation.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"

CWBSArrangementAction::CWBSArrangementAction(CWBSViewStyle* style) : m_style(style) {}

CWBSViewStyle* CWBSArrangementAction::Begin(CProjectDocument& document)
{
    CWBSViewStyle* style = m_style.Find<CWBSViewStyle>(&document);
    if (style)
        BeginStyleChange(&document, style, HINT_CHART_ARRANGEMENT_CHANGED);
    return style;
}

void CWBSArrangementAction::Finish(CProjectDocument& document, CWBSViewStyle& style)
{
    style.m_changed = 1;
    document.SetModifiedFlag(true);
    // Broadcast only after the style has its new arrangements, so views that respond read the new
    // state.
    document.BroadcastUpdate(HINT_COMMIT_EDIT);
    CProjectUpdateHint hint(HINT_CHART_ARRANGEMENT_CHANGED, -1, -1);
    document.BroadcastUpdate(HINT_CHART_ARRANGEMENT_CHANGED, &hint);
}
