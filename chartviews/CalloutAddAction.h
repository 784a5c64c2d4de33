#pragma once

#include "chartviews/CalloutAction.h"

#include "values/TaskKey.h"

#include <vector>

// Add Callout: every Do makes a new callout with the default callout style at the point (its
// top-left corner, or its centre), linked to the keys; Undo deletes it. A callout is relative
// only to exactly one box, so any other number of links makes it fixed.
class CCalloutAddAction : public CCalloutAction
{
public:
    explicit CCalloutAddAction(CBaseViewStyle* style) : CCalloutAction(style, -1) {}

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Add Callout"; }

    int m_fixed = 1;
    int m_foreground = 1;
    int m_centre = 0;
    std::vector<TaskKey> m_keys;
    int m_x = 0, m_y = 0;
    int m_offsetX = 0, m_offsetY = 0;
    int m_originX = 50, m_originY = 50;

protected:
    // The activation, then a new callout with the default callout style appended to the style's
    // list (its index kept), linked to the keys, with the action's flags, offset and offset
    // origin; null ("Ready" shown) when the style is gone.
    CAnnotation* AppendLinkedCallout(CProjectDocument& document);
};
