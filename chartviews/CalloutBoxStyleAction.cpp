#include "chartviews/CalloutBoxStyleAction.h"

#include "document/ProjectUpdateHint.h"
#include "styles/Annotation.h"
#include "styles/BaseViewStyle.h"

CCalloutBoxStyleAction::CCalloutBoxStyleAction(CBaseViewStyle* style, int index) : CCalloutAction(style, index)
{
    if (const CAnnotation* callout = CalloutAt(style, index))
        m_borderBefore = m_borderAfter = callout->m_border;
}

void CCalloutBoxStyleAction::Do(CProjectDocument* document)
{
    ChangeCallout(*document, HINT_REBUILD_VIEW, kContentChanged,
                  [this](CAnnotation& callout) { callout.m_border = m_borderAfter; });
}

void CCalloutBoxStyleAction::Undo(CProjectDocument* document)
{
    ChangeCallout(*document, HINT_REBUILD_VIEW, kContentChanged,
                  [this](CAnnotation& callout) { callout.m_border = m_borderBefore; });
}
