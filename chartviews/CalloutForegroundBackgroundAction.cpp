/*
 * Sets the callout's foreground flag to the stored new or old value and asks the views to rebuild.
 * Its place in the style's list, and so its index, stays the same.
 */
#include "chartviews/CalloutForegroundBackgroundAction.h"

#include "document/ProjectUpdateHint.h"
#include "styles/Annotation.h"

void CCalloutForegroundBackgroundAction::Do(CProjectDocument* document)
{
    ChangeCallout(*document, HINT_REBUILD_VIEW, kContentChanged, [this](CAnnotation& callout) {
        callout.m_foreground = m_new != 0;
    });
}

void CCalloutForegroundBackgroundAction::Undo(CProjectDocument* document)
{
    ChangeCallout(*document, HINT_REBUILD_VIEW, kContentChanged, [this](CAnnotation& callout) {
        callout.m_foreground = m_old != 0;
    });
}

const char* CCalloutForegroundBackgroundAction::GetName()
{
    return "Change Callout Foreground/Background";
}
