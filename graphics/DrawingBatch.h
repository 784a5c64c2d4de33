#pragma once

#include "graphics/DeviceContext.h"
#include "graphics/GlyphBatch.h"

#include <functional>
#include <memory>
#include <vector>

namespace tvplatform {

// Drawings gathered to go out as few operations: solid fills per colour, strokes per pen and
// plain texts per font and colour, each kind in layers that are drawn one operation each, in the
// order the layers were started. A drawing joins its layer only while nothing gathered in a
// later layer overlaps it (that one would come out on top of it, which drawn one by one it was
// not); otherwise the caller draws what is gathered and starts afresh. So the target shows what
// drawing one by one shows, and a printed page, whose surface costs bookkeeping, output and
// compression per operation, holds a few operations instead of several per cell.
class DrawingBatch
{
public:
    // The pixels a drawing may touch, in the target's units (right and bottom exclusive).
    struct Box
    {
        double left, top, right, bottom;
    };
    struct Point
    {
        double x, y;
    };
    using Polyline = std::vector<Point>;

    DrawingBatch();
    ~DrawingBatch();
    DrawingBatch(const DrawingBatch&) = delete;
    DrawingBatch& operator=(const DrawingBatch&) = delete;

    bool Empty() const { return m_items == 0; }

    // Each answers false, gathering nothing, when the drawing cannot join (the caller then draws
    // what is gathered and adds it again, which an empty batch always takes).
    // A solid fill of the rectangle (target units).
    bool AddFill(ColorValue color, const RectI& rect);
    // The polylines stroked with a solid pen `width` units wide (scaleX: the mapping's, for a
    // geometric pen).
    bool AddStroke(const PenSpec& pen, double width, double scaleX, std::vector<Polyline> lines);
    // A batchable line of text (GlyphBatch::Batchable) placed as GlyphBatch::Add places it.
    bool AddText(const ShapedLine& line, ColorValue color, double scaleX, double scaleY, double x, double y,
                 const Box& ink);

    // Draws every layer in order and empties the batch; `applyPen` readies the context for a
    // stroke layer's pen (width, caps, joins, colour).
    void Draw(cairo_t* cr, const std::function<void(const PenSpec& pen, double scaleX)>& applyPen);

private:
    struct Layer;
    // The layer of the key (or a new last one) when the box overlaps nothing of a later layer,
    // else null.
    Layer* Place(const std::function<bool(const Layer&)>& sameKey, const Box& box);

    std::vector<std::unique_ptr<Layer>> m_layers;
    size_t m_items = 0;
};

} // namespace tvplatform
