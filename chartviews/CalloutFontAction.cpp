#include "chartviews/CalloutFontAction.h"

#include "document/ProjectUpdateHint.h"
#include "styles/Annotation.h"
#include "styles/BaseViewStyle.h"

CCalloutFontAction::CCalloutFontAction(CBaseViewStyle* style, int index) : CCalloutAction(style, index)
{
    if (const CAnnotation* callout = CalloutAt(style, index))
        m_cellBefore = m_cellAfter = callout->m_cell;
}

void CCalloutFontAction::Do(CProjectDocument* document)
{
    ChangeCallout(*document, HINT_REBUILD_VIEW, kCellStyleChanged,
                  [this](CAnnotation& callout) { callout.m_cell = m_cellAfter; });
}

void CCalloutFontAction::Undo(CProjectDocument* document)
{
    ChangeCallout(*document, HINT_REBUILD_VIEW, kCellStyleChanged,
                  [this](CAnnotation& callout) { callout.m_cell = m_cellBefore; });
}
