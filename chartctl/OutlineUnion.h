#pragma once

#include "graphics/Graphics.h"

#include <vector>

namespace vandrel {

using Outline = std::vector<tvplatform::PointF>;

// The outline of the union of simple polygons: the parts of their edges with the inside of the
// union on one side only, joined into closed figures (holes included). Edges that two polygons
// share, and edges that run inside another polygon, drop out, so overlapping figures come back
// as one outline with no line inside the filled area.
std::vector<Outline> UnionOutline(const std::vector<Outline>& polygons);

// Whether two polygons share inside area (beyond touching at points or along edges).
bool PolygonsOverlap(const Outline& first, const Outline& second);

} // namespace vandrel
