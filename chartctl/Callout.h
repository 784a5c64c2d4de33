#pragma once

#include "chartctl/StyleSet.h"

#include "graphics/Graphics.h"

#include <vector>

namespace vandrel {

class CTreeItem;

// The pointer code (1-12, 0 for none) and the tip of a callout's pointer from the callout's box
// to a target's inner rectangle, given the callout's outline width and half an inch, all in the
// same units.
int PointerAnchor(const RectI& box, const RectI& target, PointI& tip, int outlineWidth, int halfInch);
// The two base points of a pointer code on the box, in the outline's clockwise order.
void PointerBase(const RectI& box, int code, PointI& first, PointI& second);
bool PointInTriangle(PointI point, PointI first, PointI second, PointI third);
// The box the pointers leave from: the box rectangle, grown by the double-line distance for the
// double outline shapes.
RectI CalloutPointerBox(const CTreeItem& callout, CStyleSet& styles);

// Draws a callout with its pointers to the targets (GDI+ form): shadow, fill, picture and
// outline. A callout without targets is drawn like a box.
void DrawCallout(tvplatform::Graphics& g, const CTreeItem& callout, const std::vector<const CTreeItem*>& targets,
                 int dx, int dy, CStyleSet& styles, const tvplatform::Bitmap* picture);

} // namespace vandrel
