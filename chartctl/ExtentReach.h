#pragma once

#include "chartctl/Border.h"

namespace vandrel {

class CLink;
class CSimpleBar;
class CTreeItem;

// What one box, bar or link adds to a tree chart's extent: a box its outline, inner rectangle,
// bounds and branch; a bar its rectangle with its markers' reach; a link its text's capsule when
// it has not two end boxes. Neighbouring boxes mostly share their border: its reach around a box
// is worked out once for them instead of per box (each takes several scaled divisions), so one
// object serves a run of boxes; the borders it saw must outlive it.
class CExtentReach
{
public:
    RectI OfBox(const CTreeItem& item, CStyleSet& styles);
    static RectI OfBar(const CSimpleBar& bar);
    static RectI OfLink(const CLink& link);

private:
    const CBorder* m_lastBorder = nullptr;
    OutlineMargins m_grow;
    bool m_growKnown = false;
};

} // namespace vandrel
