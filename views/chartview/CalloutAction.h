#pragma once

#include "document/Action.h"

#include <functional>

class CAnnotation;
class CBaseViewStyle;
class CProjectDocument;

// What the undo actions on one callout share: the view style that keeps the callout and its
// index in the style's list, the step that makes the style's view current, and the broadcast
// that tells the views which callout changed and how.
class CCalloutAction : public CAction
{
public:
    // The update hint's value: what happened to the callout.
    enum : int {
        kContentChanged = -2,
        kCellStyleChanged = -3,
        kAdded = -4,
        kRemoved = -5,
        kLinksRemoved = -6,
    };

    CCalloutAction(CBaseViewStyle* style, int index) : m_style(style), m_index(index) {}

    CBaseViewStyle* m_style; // not owned
    int m_index;

protected:
    // Makes the style's view current (committing an edit when it already is).
    void Activate(CProjectDocument& document);
    // Whether the index names an entry of the style's list; the assertion line when not.
    bool IsValidIndex() const;
    // The shared step of the actions that change a callout in place: activation, `change` on
    // the callout, then the broadcasts (code and value) and "Ready".
    void ChangeCallout(CProjectDocument& document, int code, int value, const std::function<void(CAnnotation&)>& change);
    // Marks the document modified and tells every view: commit, then the code with the value,
    // the removed chart item and the callout's index. Shows "Ready".
    void Broadcast(CProjectDocument& document, int code, int value, int removedItem);
    CAnnotation* Callout() const;

private:
    bool m_switched = false; // the activation made the style's view current
};
