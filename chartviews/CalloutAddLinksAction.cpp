/*
 * Links one callout to every key in m_keys and takes those links off again on Undo, carrying the
 * fixed flag across the pair.
 */
#include "chartviews/CalloutAddLinksAction.h"

#include "document/ProjectUpdateHint.h"
#include "styles/Annotation.h"

void CCalloutAddLinksAction::Do(CProjectDocument* document)
{
    ChangeCallout(*document, HINT_REBUILD_VIEW, kContentChanged, [this](CAnnotation& callout) {
        // Read before the first AddLink, because a second link turns a relative callout fixed.
        m_savedFixed = callout.m_fixed ? 1 : 0;
        for (const TaskKey key : m_keys)
            callout.AddLink(key);
    });
}

void CCalloutAddLinksAction::Undo(CProjectDocument* document)
{
    ChangeCallout(*document, HINT_REBUILD_VIEW, kLinksRemoved, [this](CAnnotation& callout) {
        for (const TaskKey key : m_keys)
            callout.RemoveLink(key);
        // Set after the removals, since losing links can change the flag too.
        callout.m_fixed = m_savedFixed != 0;
    });
}

const char* CCalloutAddLinksAction::GetName()
{
    m_label = m_keys.size() > 1 ? "Add Callout Links" : "Add Callout Link";
    return m_label.c_str();
}
