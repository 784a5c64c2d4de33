/*
 * Writes a callout's text through the same ChangeCallout call in both directions, only the stored
 * string differing, so the creator must fill m_oldText and m_newText, which the constructor does
 * not take.
 */
#include "chartviews/CalloutTextAction.h"

#include "chartviews/CalloutChartItem.h"
#include "document/ProjectUpdateHint.h"
#include "styles/Annotation.h"

void CCalloutTextAction::Do(CProjectDocument* document)
{
    ChangeCallout(*document, HINT_REBUILD_VIEW, kContentChanged, [this](CAnnotation& callout) {
        SetCalloutText(callout, m_newText);
    });
}

void CCalloutTextAction::Undo(CProjectDocument* document)
{
    ChangeCallout(*document, HINT_REBUILD_VIEW, kContentChanged, [this](CAnnotation& callout) {
        SetCalloutText(callout, m_oldText);
    });
}

const char* CCalloutTextAction::GetName()
{
    return "Change Callout Text";
}
