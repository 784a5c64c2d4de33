/*
 * Switches a callout between fixed and relative placement. No old offset is stored: whichever
 * direction ends in relative, Do or Undo, computes the offset afresh from the linked box.
 */
#include "chartviews/CalloutFixedRelativeAction.h"

#include "document/ProjectUpdateHint.h"
#include "styles/Annotation.h"

void CCalloutFixedRelativeAction::Do(CProjectDocument* document)
{
    ChangeCallout(*document, HINT_REBUILD_VIEW, kContentChanged, [this](CAnnotation& callout) {
        callout.m_fixed = m_new != 0;
        // A fixed callout skips this and keeps its stored offset untouched.
        if (!callout.m_fixed)
            callout.ComputeOffsetFromLinkedBox();
    });
}

void CCalloutFixedRelativeAction::Undo(CProjectDocument* document)
{
    ChangeCallout(*document, HINT_REBUILD_VIEW, kContentChanged, [this](CAnnotation& callout) {
        callout.m_fixed = m_old != 0;
        if (!callout.m_fixed)
            callout.ComputeOffsetFromLinkedBox();
    });
}

const char* CCalloutFixedRelativeAction::GetName()
{
    return "Change Callout Fixed/Relative";
}
