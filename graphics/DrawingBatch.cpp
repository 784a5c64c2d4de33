/*
 * Gathers fills, strokes and texts into layers and sends each layer to cairo as one operation. The
 * Add methods work out the pixels a drawing may touch and ask Place for a layer; Place records
 * that box and counts the item before the caller has stored anything. After a non-null answer the
 * Add method must therefore write the layer's key and its drawing. Draw replays the layers in the
 * order they were started and empties the batch, so a refused drawing can be added again
 * afterwards.
 */
#include "graphics/DrawingBatch.h"

#include <algorithm>
#include <cmath>

namespace tvplatform {
namespace {

// Bounds on what one batch gathers: the overlap test of a drawing looks at the boxes gathered
// after its layer, so a page's batch stays small enough that this costs nothing much.
constexpr size_t kMaxLayers = 8;
// Counts the drawings of all layers together: the 2049th is refused even if its layer exists.
constexpr size_t kMaxItems = 2048;

// Whole pixels around a box: anti-aliased edges touch the pixels the box reaches into.
DrawingBatch::Box PixelBox(const DrawingBatch::Box& box)
{
    // Rounds outwards, so a box from 10.2 to 12.5 becomes 10 to 13.
    return DrawingBatch::Box{std::floor(box.left), std::floor(box.top), std::ceil(box.right), std::ceil(box.bottom)};
}

bool Overlap(const DrawingBatch::Box& a, const DrawingBatch::Box& b)
{
    // The comparisons are strict because right and bottom are exclusive: boxes 0 to 10 and 10 to
    // 20 only touch and do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool SamePen(const PenSpec& a, const PenSpec& b)
{
    // A stroke layer is drawn with one pen, so a difference in one of these fields must keep two
    // strokes in separate layers.
    return a.style == b.style && a.width == b.width && a.color == b.color && a.geometric == b.geometric &&
           a.cap == b.cap && a.join == b.join;
}

} // namespace

// What one cairo operation needs. The kind decides which of rects, lines or text is in use; boxes
// holds one entry per gathered drawing, whatever the kind, for the overlap test.
struct DrawingBatch::Layer
{
    enum class Kind { Fill, Stroke, Text };
    Kind kind = Kind::Fill;
    ColorValue color = 0;
    PenSpec pen;
    double width = 1;
    double scaleX = 1;
    std::vector<Box> boxes;
    std::vector<RectI> rects;
    std::vector<Polyline> lines;
    GlyphBatch text;
};

// Both are defined here, where Layer is complete, because the header only declares it and the
// unique_ptr elements need the full type to delete it.
DrawingBatch::DrawingBatch() = default;
DrawingBatch::~DrawingBatch() = default;

// The caller supplies the key test, so one search serves all three kinds. A key has at most one
// layer: when its layer is blocked by a later one, the answer is null rather than a second layer.
// With a red fill layer followed by a text layer, a new red rectangle over a gathered text is
// refused, while one beside the texts joins the red layer.
DrawingBatch::Layer* DrawingBatch::Place(const std::function<bool(const Layer&)>& sameKey, const Box& box)
{
    if (m_items >= kMaxItems)
        return nullptr;
    size_t found = m_layers.size();
    for (size_t i = 0; i < m_layers.size(); ++i)
        if (sameKey(*m_layers[i])) {
            found = i;
            break;
        }
    // A new layer is last and drawn on top of everything gathered, so it needs no overlap test,
    // only room for another layer.
    if (found == m_layers.size()) {
        if (m_layers.size() >= kMaxLayers)
            return nullptr;
        m_layers.push_back(std::make_unique<Layer>());
    } else {
        // Starts after the found layer: overlaps within one layer or with earlier ones keep their
        // order anyway.
        for (size_t i = found + 1; i < m_layers.size(); ++i)
            for (const Box& later : m_layers[i]->boxes)
                if (Overlap(box, later))
                    return nullptr;
    }
    Layer* layer = m_layers[found].get();
    layer->boxes.push_back(box);
    ++m_items;
    return layer;
}

bool DrawingBatch::AddFill(ColorValue color, const RectI& rect)
{
    Box box = PixelBox(Box{double(rect.left), double(rect.top), double(rect.right), double(rect.bottom)});
    Layer* layer = Place([&](const Layer& l) { return l.kind == Layer::Kind::Fill && l.color == color; }, box);
    if (!layer)
        return false;
    // On a new layer this sets the key that later searches compare; on a found one it writes equal
    // values.
    layer->kind = Layer::Kind::Fill;
    layer->color = color;
    layer->rects.push_back(rect);
    return true;
}

bool DrawingBatch::AddStroke(const PenSpec& pen, double width, double scaleX, std::vector<Polyline> lines)
{
    // Nothing to draw counts as gathered, and it takes up neither a layer nor an item.
    if (lines.empty())
        return true;
    // Caps reach half the width past the ends, mitred joins further.
    double reach = pen.join == LineJoin::Miter ? 5 * width : width;
    // Each polyline must hold at least one point: the first one seeds the box here, and Draw
    // starts each line at its front.
    Box box{lines.front().front().x, lines.front().front().y, lines.front().front().x, lines.front().front().y};
    for (const Polyline& line : lines)
        for (const Point& p : line) {
            box.left = std::min(box.left, p.x);
            box.right = std::max(box.right, p.x);
            box.top = std::min(box.top, p.y);
            box.bottom = std::max(box.bottom, p.y);
        }
    // With width 2 and mitred joins the reach is 10, so points from x 20 to 30 give a box from 10
    // to 40.
    box = PixelBox(Box{box.left - reach, box.top - reach, box.right + reach, box.bottom + reach});
    bool geometric = pen.geometric;
    Layer* layer = Place(
        [&](const Layer& l) {
            // The scale splits layers only for geometric pens. Other pens join at any scale, and
            // the layer then keeps the scale of the last stroke added.
            return l.kind == Layer::Kind::Stroke && SamePen(l.pen, pen) && l.width == width &&
                   (!geometric || l.scaleX == scaleX);
        },
        box);
    if (!layer)
        return false;
    layer->kind = Layer::Kind::Stroke;
    layer->pen = pen;
    layer->width = width;
    layer->scaleX = scaleX;
    for (Polyline& line : lines)
        layer->lines.push_back(std::move(line));
    return true;
}

bool DrawingBatch::AddText(const ShapedLine& line, ColorValue color, double scaleX, double scaleY, double x, double y,
                           const Box& ink)
{
    // One unit of margin is added before rounding outwards: ink from 10.2 to 20.6 gives 9 to 22.
    Box box = PixelBox(Box{ink.left - 1, ink.top - 1, ink.right + 1, ink.bottom + 1});
    Layer* layer = Place(
        [&](const Layer& l) {
            // An empty text answers yes to any line, so the match also requires glyphs already
            // gathered.
            return l.kind == Layer::Kind::Text && !l.text.Empty() && l.text.Joins(line, color, scaleX, scaleY);
        },
        box);
    if (!layer)
        return false;
    layer->kind = Layer::Kind::Text;
    layer->text.Add(line, color, scaleX, scaleY, x, y);
    return true;
}

void DrawingBatch::Draw(cairo_t* cr, const std::function<void(const PenSpec& pen, double scaleX)>& applyPen)
{
    for (const auto& layer : m_layers) {
        switch (layer->kind) {
        case Layer::Kind::Fill:
            // All rectangles go into one path and are filled once; under cairo's default winding
            // rule, overlapping ones of the same direction stay filled.
            cairo_new_path(cr);
            for (const RectI& r : layer->rects)
                cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
            cairo_set_source_rgb(cr, RedOf(layer->color) / 255.0, GreenOf(layer->color) / 255.0,
                                 BlueOf(layer->color) / 255.0);
            cairo_fill(cr);
            break;
        case Layer::Kind::Stroke:
            cairo_new_path(cr);
            for (const Polyline& line : layer->lines) {
                cairo_move_to(cr, line.front().x, line.front().y);
                for (size_t i = 1; i < line.size(); ++i)
                    cairo_line_to(cr, line[i].x, line[i].y);
            }
            // Runs after the path is built: cairo fixes points when they are added but applies pen
            // settings at the stroke.
            applyPen(layer->pen, layer->scaleX);
            cairo_stroke(cr);
            // Puts the normal operator back in case applyPen chose another, so the next layers are
            // not drawn with it.
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            break;
        case Layer::Kind::Text:
            layer->text.Draw(cr);
            break;
        }
    }
    m_layers.clear();
    m_items = 0;
}

} // namespace tvplatform
