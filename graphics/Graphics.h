#pragma once

#include "graphics/Bitmap.h"
#include "graphics/Font.h"
#include "platform/GdiTypes.h"

#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace tvplatform {

class DeviceContext;

struct PointF
{
    double x = 0;
    double y = 0;
};

// A figure list in device pixels: lines, elliptic arcs (angles in degrees, clockwise from the
// x axis), rectangles, ellipses and polygons.
class GraphicsPath
{
public:
    void AddLine(double x1, double y1, double x2, double y2);
    void AddArc(double x, double y, double w, double h, double startDegrees, double sweepDegrees);
    void AddRectangle(double x, double y, double w, double h);
    void AddEllipse(double x, double y, double w, double h);
    void AddPolygon(const std::vector<PointF>& points);
    void CloseFigure();
    bool IsEmpty() const { return m_ops.empty(); }
    void Apply(cairo_t* cr) const;

private:
    struct Op
    {
        int kind;
        double v[6];
    };
    std::vector<Op> m_ops;
};

// Dash styles of the anti-aliased pen: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
struct GraphicsPen
{
    ColorValue color = 0;
    double width = 1;
    int dash = 0;
    LineCap cap = LineCap::Flat;
    LineJoin join = LineJoin::Miter;
};

// A two-colour linear gradient between two points; the bell form puts the end colour at the
// focus and fades back to the start colour on both sides.
struct LinearGradient
{
    PointF from;
    PointF to;
    ColorValue fromColor = 0xFFFFFF;
    ColorValue toColor = 0;
    bool bell = false;
    double focus = 0.5;
    double scale = 1.0;
};

enum class StringAlign { Near, Center, Far };

// The anti-aliasing drawing form over a device context's surface, in device pixels (or, on a
// context left in logical units, in those units through the context's mapping): smoothing
// and pixel-offset modes, paths, solid and gradient fills, clipping by paths, pictures and
// strings with world rotation. It works on the same surface as the context and leaves the
// context's state as it found it.
class Graphics
{
public:
    explicit Graphics(DeviceContext& dc);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void SetSmoothing(bool on) { m_smoothing = on; }
    bool Smoothing() const { return m_smoothing; }
    // High-quality pixel offset moves drawing by half a pixel.
    void SetPixelOffsetHalf(bool on) { m_pixelHalf = on; }
    bool PixelOffsetHalf() const { return m_pixelHalf; }

    void FillRectangle(ColorValue color, double x, double y, double w, double h);
    void FillPath(ColorValue color, const GraphicsPath& path);
    void FillPathGradient(const LinearGradient& gradient, const GraphicsPath& path);
    void DrawPath(const GraphicsPen& pen, const GraphicsPath& path);
    void DrawLine(const GraphicsPen& pen, double x1, double y1, double x2, double y2);

    int Save();
    void Restore(int state);
    void IntersectClip(const GraphicsPath& path);
    void IntersectClipRect(double x, double y, double w, double h);

    void DrawImage(const Bitmap& bitmap, double x, double y, double w, double h);
    // Draws one line of text with its anchor at (x, y): alignment along the line, turned by
    // the rotation (degrees, clockwise) around the anchor.
    void DrawString(const std::string& text, const Font& font, ColorValue color, double x, double y,
                    StringAlign align, double rotationDegrees = 0);
    // Draws text wrapped at word boundaries into a rectangle.
    void DrawStringInRect(const std::string& text, const Font& font, ColorValue color, double x, double y,
                          double w, double h, StringAlign align);

    cairo_t* Cairo() const { return m_cr; }

private:
    void Prepare();
    void ApplyPen(const GraphicsPen& pen);

    cairo_t* m_cr;
    PointF m_offset;  // the context's origin shift
    PointF m_scale{1, 1};  // logical to device scale of a context in logical units
    bool m_smoothing = false;
    bool m_pixelHalf = false;
    int m_depth = 0;
};

} // namespace tvplatform
