#pragma once

#include "chartctl/Line.h"

#include <vector>

namespace vandrel {

class CTreeItem;

// The lines from a summary box to its children: path kind, corners and three line formats.
class CConnector
{
public:
    void DrawConnectorGdi(DeviceContext& dc, int dx, int dy, CStyleSet& styles, ChartOrientation orientation, int pathKind,
                          int bar, const CTreeItem& parent, const std::vector<const CTreeItem*>& children) const;
    void DrawConnectorGdiPlus(tvplatform::Graphics& g, int dx, int dy, CStyleSet& styles, ChartOrientation orientation,
                              int pathKind, int bar, const CTreeItem& parent,
                              const std::vector<const CTreeItem*>& children) const;

    int m_path = 1;  // 0 none, 1 dropstem, 2 diagonal, 3 diagonalstem, 4 independent
    int m_crossingStyle = 0;
    int m_crossingSize = 60;  // twips
    CLine m_outLine;
    CLine m_commonLine;
    CLine m_inLine;
};

} // namespace vandrel
