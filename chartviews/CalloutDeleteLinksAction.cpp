/*
 * Removes the listed links or all of them, and rebuilds them on Undo from m_keys, which must
 * therefore name the removed links even when m_allLinks is set.
 */
#include "chartviews/CalloutDeleteLinksAction.h"

#include "document/ProjectUpdateHint.h"
#include "styles/Annotation.h"

void CCalloutDeleteLinksAction::Do(CProjectDocument* document)
{
    ChangeCallout(*document, HINT_REBUILD_VIEW, kLinksRemoved, [this](CAnnotation& callout) {
        // Saved first, because removing the last link makes the callout fixed.
        m_savedFixed = callout.m_fixed ? 1 : 0;
        if (m_allLinks) {
            callout.RemoveAllLinks();
        } else {
            for (const TaskKey key : m_keys)
                callout.RemoveLink(key);
        }
    });
}

void CCalloutDeleteLinksAction::Undo(CProjectDocument* document)
{
    ChangeCallout(*document, HINT_REBUILD_VIEW, kContentChanged, [this](CAnnotation& callout) {
        for (const TaskKey key : m_keys)
            callout.AddLink(key);
        // Comes after the links are back, so that AddLink cannot override the restored flag.
        callout.m_fixed = m_savedFixed != 0;
    });
}

const char* CCalloutDeleteLinksAction::GetName()
{
    m_label = m_keys.size() > 1 ? "Delete Callout Links" : "Delete Callout Link";
    return m_label.c_str();
}
