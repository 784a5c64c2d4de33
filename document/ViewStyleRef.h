#pragma once

#include "styles/BaseViewStyle.h"

class CProjectDocument;

// How an undo action refers to a view style: by the style's key, found again through the
// document's view manager each time the action runs. A style deleted or taken out of the list
// since (the view deleted or replaced, the document closed) is not found, and the action then
// does nothing.
class CViewStyleRef
{
public:
    // No style: never found.
    CViewStyleRef() = default;
    explicit CViewStyleRef(const CBaseViewStyle* style) : m_key(style ? style->GetStyleKey() : 0) {}

    // The style while the document's view manager holds it, else null.
    CBaseViewStyle* Find(CProjectDocument* document) const;
    // The same, as the derived style the action was made for.
    template <class T>
    T* Find(CProjectDocument* document) const
    {
        return dynamic_cast<T*>(Find(document));
    }
    CBaseViewStyle::StyleKey Key() const { return m_key; }

private:
    CBaseViewStyle::StyleKey m_key = 0; // 0: no style
};
