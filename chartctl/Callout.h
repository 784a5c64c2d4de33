#pragma once

#include "chartctl/StyleSet.h"

#include "platform/graphics/Graphics.h"

#include <vector>

namespace vandrel {

class CTreeItem;

// The pointer code (1-12, 0 for none) and the tip of a callout's pointer from the callout's box
// r to a target's inner rectangle t; w is the callout's outline width and s half an inch, all in
// the same units.
int PointerAnchor(const RectI& r, const RectI& t, PointI& tip, int w, int s);
// The two base points of a pointer code on the box, in the outline's clockwise order.
void PointerBase(const RectI& r, int code, PointI& first, PointI& second);
bool PointInTriangle(PointI p, PointI a, PointI b, PointI c);
// The box the pointers leave from: the box rectangle, grown by the double-line distance for the
// double outline shapes.
RectI CalloutPointerBox(const CTreeItem& callout, CStyleSet& styles);

// Draws a callout with its pointers to the targets (GDI+ form): shadow, fill, picture and
// outline. A callout without targets is drawn like a box.
void DrawCallout(tvplatform::Graphics& g, const CTreeItem& callout, const std::vector<const CTreeItem*>& targets,
                 int dx, int dy, CStyleSet& styles, const tvplatform::Bitmap* picture);

} // namespace vandrel
