#pragma once

#include "document/Action.h"
#include "document/ViewStyleRef.h"

#include <functional>

class CAnnotation;
class CBaseViewStyle;
class CProjectDocument;

// What the undo actions on one callout share: the view style that keeps the callout (by its key:
// a style that is gone leaves everything as it is) and its index in the style's list, the step
// that finds the style and makes its view current, and the broadcast that tells the views which
// callout changed and how.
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

    CCalloutAction(const CBaseViewStyle* style, int index) : m_styleRef(style), m_index(index) {}

    CViewStyleRef m_styleRef;
    // The style as the last Activate found it, null when it is gone; valid during Do and Undo.
    CBaseViewStyle* m_style = nullptr;
    int m_index;

protected:
    // Finds the style and makes its view current (committing an edit when it already is, or when
    // the style is gone). Every Do and Undo begins with it.
    void Activate(CProjectDocument& document);
    // Whether the style is there and the index names an entry of its list; the assertion line
    // for an index outside the list.
    bool IsValidIndex() const;
    // The shared step of the actions that change a callout in place: activation, `change` on
    // the callout, then the broadcasts (code and value) and "Ready".
    void ChangeCallout(CProjectDocument& document, int code, int value, const std::function<void(CAnnotation&)>& change);
    // Marks the document modified and tells every view: commit, then the code with the value,
    // the removed chart item and the callout's index. Shows "Ready".
    void Broadcast(CProjectDocument& document, int code, int value, int removedItem);
    CAnnotation* Callout() const;
    // The callout at the index of the style's list; null for none, an empty entry or an index
    // outside the list.
    static const CAnnotation* CalloutAt(const CBaseViewStyle* style, int index);

private:
    bool m_switched = false; // the activation made the style's view current
};
