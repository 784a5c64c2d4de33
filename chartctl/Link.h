#pragma once

#include "chartctl/Line.h"

namespace vandrel {

class CTreeItem;

// A free line between two chart items; the chart window owns its links.
class CLink
{
public:
    CTreeItem* m_first = nullptr;
    CTreeItem* m_second = nullptr;
    int m_routeKind = 0;
    int m_crossingStyle = 0;
    int m_crossingSize = 60;
    CLine m_line;
};

} // namespace vandrel
