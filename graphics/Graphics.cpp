/*
 * Draws shapes, pictures and text on a device context's cairo context through a matrix of its own.
 * The constructor derives an offset and scale from the device context's mapping and saves the
 * cairo state, which the destructor gives back. Drawing and clipping calls start with Prepare,
 * which rebuilds the matrix, and only then add their path, since cairo transforms points as they
 * are added. GraphicsPath merely records figures, and Apply replays them under whatever matrix is
 * set at that moment.
 */
#include "graphics/Graphics.h"

#include "graphics/DeviceContext.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <array>
#include <cmath>

namespace tvplatform {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The kind decides how an entry's six values are read: two points for a line, a box plus start and
// sweep degrees for an arc, a box for a rectangle or ellipse, the first two values for a move,
// none for a close.
enum OpKind { kLine, kArc, kRect, kEllipse, kMove, kClose };

void SetColor(cairo_t* cr, ColorValue c)
{
    cairo_set_source_rgb(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0);
}

} // namespace

void GraphicsPath::AddLine(double x1, double y1, double x2, double y2)
{
    m_ops.push_back({kLine, {x1, y1, x2, y2, 0, 0}});
}

void GraphicsPath::AddArc(double x, double y, double w, double h, double start, double sweep)
{
    m_ops.push_back({kArc, {x, y, w, h, start, sweep}});
}

void GraphicsPath::AddRectangle(double x, double y, double w, double h)
{
    m_ops.push_back({kRect, {x, y, w, h, 0, 0}});
}

void GraphicsPath::AddEllipse(double x, double y, double w, double h)
{
    m_ops.push_back({kEllipse, {x, y, w, h, 0, 0}});
}

void GraphicsPath::AddPolygon(const std::vector<PointF>& points)
{
    // Later points are stored as lines whose start and end coincide. Apply draws to the start and
    // then to the end, so each adds one corner joined to the previous point.
    for (size_t i = 0; i < points.size(); ++i)
        m_ops.push_back({i == 0 ? kMove : kLine, {points[i].x, points[i].y, points[i].x, points[i].y, 0, 0}});
    m_ops.push_back({kClose, {}});
}

void GraphicsPath::CloseFigure()
{
    m_ops.push_back({kClose, {}});
}

void GraphicsPath::Apply(cairo_t* cr) const
{
    // Discards any path left on the context; the result replaces it and is left for the caller to
    // fill, stroke or clip.
    cairo_new_path(cr);
    for (const auto& op : m_ops) {
        const double* v = op.v;
        switch (op.kind) {
        case kMove: cairo_move_to(cr, v[0], v[1]); break;
        case kLine:
            // A line is joined to the figure in progress: after (0,0)-(10,0), adding (10,5)-(0,5)
            // also draws the link from (10,0) to (10,5).
            if (cairo_has_current_point(cr))
                cairo_line_to(cr, v[0], v[1]);
            else
                cairo_move_to(cr, v[0], v[1]);
            cairo_line_to(cr, v[2], v[3]);
            break;
        case kArc: {
            // A zero scale would make the matrix non-invertible and put the cairo context into an
            // error state, so flat arcs are skipped.
            if (v[2] <= 0 || v[3] <= 0)
                break;
            // Draws a unit circle stretched to the box. The restore brings back the matrix but
            // keeps the path, which is not part of cairo's saved state. Box (0,0) sized 20 by 10
            // with start 0 and sweep 90 runs from (20,5) to (10,10).
            cairo_save(cr);
            cairo_translate(cr, v[0] + v[2] / 2, v[1] + v[3] / 2);
            cairo_scale(cr, v[2] / 2, v[3] / 2);
            double a0 = v[4] * kPi / 180, a1 = (v[4] + v[5]) * kPi / 180;
            // cairo_arc only goes towards growing angles and would turn a sweep of -90 into one of
            // 270, so negative sweeps need the other call.
            if (v[5] >= 0)
                cairo_arc(cr, 0, 0, 1, a0, a1);
            else
                cairo_arc_negative(cr, 0, 0, 1, a0, a1);
            cairo_restore(cr);
            break;
        }
        case kRect:
            cairo_new_sub_path(cr);
            cairo_rectangle(cr, v[0], v[1], v[2], v[3]);
            break;
        case kEllipse:
            if (v[2] <= 0 || v[3] <= 0)
                break;
            // Without this, cairo would draw a line from the current point to the ellipse's start.
            cairo_new_sub_path(cr);
            cairo_save(cr);
            cairo_translate(cr, v[0] + v[2] / 2, v[1] + v[3] / 2);
            cairo_scale(cr, v[2] / 2, v[3] / 2);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            cairo_close_path(cr);
            break;
        case kClose:
            cairo_close_path(cr);
            // Closing leaves the current point at the figure's start; clearing it makes the next
            // line begin a separate figure.
            cairo_new_sub_path(cr);
            break;
        }
    }
}

Graphics::Graphics(DeviceContext& dc) : m_cr(dc.Cairo())
{
    if (dc.GetMapMode() == MapMode::Text) {
        PointI origin = dc.LogicalToDevice(PointI{0, 0});
        m_offset = {double(origin.x), double(origin.y)};
    } else {
        // A context left in logical units (printing, recording): draw through its mapping.
        m_scale = {dc.ScaleX(), dc.ScaleY()};
        // Solves device = (logical - window origin) * scale + viewport origin for logical 0. With
        // viewport origin 100, window origin 10 and scale 2 the offset is 80, and logical 10 lands
        // on 100.
        m_offset = {dc.ViewportOrg().x - dc.WindowOrg().x * m_scale.x, dc.ViewportOrg().y - dc.WindowOrg().y * m_scale.y};
    }
    cairo_save(m_cr);
    cairo_identity_matrix(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
}

Graphics::~Graphics()
{
    // Save calls still open are undone first, because cairo states form a stack and the
    // constructor's save lies at the bottom.
    while (m_depth > 0) {
        cairo_restore(m_cr);
        --m_depth;
    }
    cairo_restore(m_cr);
}

// Starts from identity so that repeated calls do not pile up; a matrix set directly on the cairo
// context is therefore lost. The last transform added acts first: with half-pixel offset, scale 2
// and offset 80, x = 10 becomes (10 - 0.5) * 2 + 80 = 99.
void Graphics::Prepare()
{
    cairo_identity_matrix(m_cr);
    cairo_translate(m_cr, m_offset.x, m_offset.y);
    cairo_scale(m_cr, m_scale.x, m_scale.y);
    if (m_pixelHalf)
        cairo_translate(m_cr, -0.5, -0.5);
    cairo_set_antialias(m_cr, m_smoothing ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void Graphics::ApplyPen(const GraphicsPen& pen)
{
    // Pens are at least one unit wide, and dash lengths grow with the width: style 1 at width 2
    // draws 6 and skips 2.
    double w = std::max(pen.width, 1.0);
    cairo_set_line_width(m_cr, w);
    std::vector<double> dashes;
    switch (pen.dash) {
    case 1: dashes = {3 * w, 1 * w}; break;
    case 2: dashes = {1 * w, 1 * w}; break;
    case 3: dashes = {3 * w, 1 * w, 1 * w, 1 * w}; break;
    case 4: dashes = {3 * w, 1 * w, 1 * w, 1 * w, 1 * w, 1 * w}; break;
    default: break;
    }
    // A count of zero turns dashing off, which also clears a pattern left by an earlier pen.
    cairo_set_dash(m_cr, dashes.empty() ? nullptr : dashes.data(), static_cast<int>(dashes.size()), 0);
    cairo_set_line_cap(m_cr, pen.cap == LineCap::Round ? CAIRO_LINE_CAP_ROUND
                           : pen.cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                        : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(m_cr, pen.join == LineJoin::Round ? CAIRO_LINE_JOIN_ROUND
                            : pen.join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                          : CAIRO_LINE_JOIN_MITER);
    SetColor(m_cr, pen.color);
}

void Graphics::FillRectangle(ColorValue color, double x, double y, double w, double h)
{
    Prepare();
    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, x, y, w, h);
    SetColor(m_cr, color);
    cairo_fill(m_cr);
}

void Graphics::FillPath(ColorValue color, const GraphicsPath& path)
{
    Prepare();
    path.Apply(m_cr);
    SetColor(m_cr, color);
    cairo_fill(m_cr);
}

void Graphics::FillPathGradient(const LinearGradient& g, const GraphicsPath& path)
{
    Prepare();
    path.Apply(m_cr);
    // The gradient's points are in the same units as the path, as the pattern is set under the
    // same matrix.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(g.from.x, g.from.y, g.to.x, g.to.y);
    // Blends per channel: t = 0 gives the start colour and t = 1 the end colour.
    auto mix = [&](double t) {
        auto channel = [t](int a, int b) { return (a + (b - a) * t) / 255.0; };
        return std::array<double, 3>{channel(RedOf(g.fromColor), RedOf(g.toColor)),
                                     channel(GreenOf(g.fromColor), GreenOf(g.toColor)),
                                     channel(BlueOf(g.fromColor), BlueOf(g.toColor))};
    };
    if (g.bell) {
        // Bell-shaped blend: the end colour at the focus, the start colour at both ends.
        for (int i = 0; i <= 20; ++i) {
            double pos = i / 20.0;
            // Distance from the focus as a share of its side, 0 at the focus and 1 at the end.
            // With focus 0.25 and scale 1, position 0.5 gives d = 1/3 and t = exp(-0.5), about
            // 0.61. The small lower bound avoids dividing by zero when the focus is 0 or 1.
            double d = pos <= g.focus ? (g.focus - pos) / std::max(g.focus, 1e-6)
                                      : (pos - g.focus) / std::max(1 - g.focus, 1e-6);
            double t = g.scale * std::exp(-d * d * 4.5);
            // At d = 1 the curve is still about 0.011, so the ends are set to the pure start
            // colour.
            if (i == 0 || i == 20)
                t = 0;
            auto c = mix(t);
            cairo_pattern_add_color_stop_rgb(pattern, pos, c[0], c[1], c[2]);
        }
    } else {
        auto c0 = mix(0), c1 = mix(1);
        cairo_pattern_add_color_stop_rgb(pattern, 0, c0[0], c0[1], c0[2]);
        cairo_pattern_add_color_stop_rgb(pattern, 1, c1[0], c1[1], c1[2]);
    }
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(m_cr, pattern);
    cairo_fill(m_cr);
    // The context keeps its own reference to the pattern while it is the source.
    cairo_pattern_destroy(pattern);
}

void Graphics::DrawPath(const GraphicsPen& pen, const GraphicsPath& path)
{
    Prepare();
    path.Apply(m_cr);
    ApplyPen(pen);
    cairo_stroke(m_cr);
}

void Graphics::DrawLine(const GraphicsPen& pen, double x1, double y1, double x2, double y2)
{
    Prepare();
    cairo_new_path(m_cr);
    cairo_move_to(m_cr, x1, y1);
    cairo_line_to(m_cr, x2, y2);
    ApplyPen(pen);
    cairo_stroke(m_cr);
}

// Covers cairo's state only: the smoothing and pixel-offset flags are members and keep their
// latest values after Restore.
int Graphics::Save()
{
    cairo_save(m_cr);
    return ++m_depth;
}

void Graphics::Restore(int state)
{
    // Undoes the given save and all made after it: after two saves returning 1 and 2, Restore(1)
    // pops both. A state above the current depth changes nothing.
    while (m_depth >= state && m_depth > 0) {
        cairo_restore(m_cr);
        --m_depth;
    }
}

// cairo_clip intersects with the clip in force, so the area can only shrink until a Restore brings
// the earlier one back.
void Graphics::IntersectClip(const GraphicsPath& path)
{
    Prepare();
    path.Apply(m_cr);
    cairo_clip(m_cr);
}

void Graphics::IntersectClipRect(double x, double y, double w, double h)
{
    Prepare();
    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, x, y, w, h);
    cairo_clip(m_cr);
}

void Graphics::DrawImage(const Bitmap& bitmap, double x, double y, double w, double h)
{
    // Besides invalid pictures this stops zero sizes, which would make the scale below
    // non-invertible.
    if (!bitmap.IsValid() || w <= 0 || h <= 0)
        return;
    Prepare();
    cairo_save(m_cr);
    cairo_translate(m_cr, x, y);
    // Maps picture pixels to the target size: a picture 100 wide drawn at w = 50 gets scale 0.5.
    // The source is set afterwards so that it follows this matrix.
    cairo_scale(m_cr, w / bitmap.Width(), h / bitmap.Height());
    cairo_set_source_surface(m_cr, bitmap.Surface(), 0, 0);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
}

namespace {

// Built on the shared context, so text is laid out with the same settings as the font's metrics.
// The caller must unref the layout.
PangoLayout* LayoutFor(const Font& font, const std::string& text)
{
    PangoLayout* layout = pango_layout_new(SharedTextContext());
    pango_layout_set_font_description(layout, font.Description());
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    return layout;
}

} // namespace

void Graphics::DrawString(const std::string& text, const Font& font, ColorValue color, double x, double y,
                          StringAlign align, double rotationDegrees)
{
    if (text.empty())
        return;
    Prepare();
    PangoLayout* layout = LayoutFor(font, text);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    double w = logical.width / double(PANGO_SCALE);
    cairo_save(m_cr);
    // Moving to the anchor before rotating makes the text turn around the anchor.
    cairo_translate(m_cr, x, y);
    if (rotationDegrees != 0)
        cairo_rotate(m_cr, rotationDegrees * kPi / 180);
    // Shifts along the already turned line: a text 80 wide starts at -40 when centred and at -80
    // when far-aligned.
    double ox = align == StringAlign::Near ? 0 : align == StringAlign::Center ? -w / 2 : -w;
    cairo_move_to(m_cr, ox, 0);
    SetColor(m_cr, color);
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_show_layout(m_cr, layout);
    cairo_restore(m_cr);
    g_object_unref(layout);
}

void Graphics::DrawStringInRect(const std::string& text, const Font& font, ColorValue color, double x, double y,
                                double w, double h, StringAlign align)
{
    if (text.empty() || w <= 0)
        return;
    Prepare();
    PangoLayout* layout = LayoutFor(font, text);
    pango_layout_set_width(layout, static_cast<int>(w * PANGO_SCALE));
    // Breaks come only between words, so a word wider than the rectangle stays whole and is cut by
    // the clip.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    pango_layout_set_alignment(layout, align == StringAlign::Near     ? PANGO_ALIGN_LEFT
                                       : align == StringAlign::Center ? PANGO_ALIGN_CENTER
                                                                      : PANGO_ALIGN_RIGHT);
    // Confines the clip to this call; the restore lifts it again.
    cairo_save(m_cr);
    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, x, y, w, h);
    cairo_clip(m_cr);
    // Set after the clip because cairo_clip clears the path and the current point with it.
    cairo_move_to(m_cr, x, y);
    SetColor(m_cr, color);
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_show_layout(m_cr, layout);
    cairo_restore(m_cr);
    g_object_unref(layout);
}

} // namespace tvplatform
