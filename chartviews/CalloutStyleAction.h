#pragma once

#include "chartviews/CalloutAction.h"
#include "document/ProjectUpdateHint.h"
#include "styles/Annotation.h"

// One style of a callout (its border, its cell style) before and after, set by Do and Undo
// with the callout step; `Change` is the hint value that tells the views what changed. Both
// copies start as the callout's own (when the index names one); the creator sets the dialog's
// as after.
template <class Value, Value CAnnotation::*Member, int Change>
class TCalloutStyleAction : public CCalloutAction
{
public:
    TCalloutStyleAction(CBaseViewStyle* style, int index) : CCalloutAction(style, index)
    {
        if (const CAnnotation* callout = CalloutAt(style, index))
            m_before = m_after = callout->*Member;
    }

    void Do(CProjectDocument* document) override { Apply(*document, m_after); }
    void Undo(CProjectDocument* document) override { Apply(*document, m_before); }

    Value m_before, m_after;

private:
    void Apply(CProjectDocument& document, const Value& value)
    {
        ChangeCallout(document, HINT_REBUILD_VIEW, Change, [&value](CAnnotation& callout) { callout.*Member = value; });
    }
};
