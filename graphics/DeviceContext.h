#pragma once

#include "graphics/Bitmap.h"
#include "graphics/Font.h"
#include "platform/GdiTypes.h"
#include "platform/TextOutFlags.h"

#include <memory>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;
typedef struct _cairo_surface cairo_surface_t;

namespace tvplatform {

class DrawingBatch;
class ShapedLine;

// Pen styles by value: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none, 8 every
// other pixel.
enum PenStyleValue : int {
    kPenSolid = 0,
    kPenDash = 1,
    kPenDot = 2,
    kPenDashDot = 3,
    kPenDashDotDot = 4,
    kPenNull = 5,
    kPenAlternate = 8,
};

// A pen: a cosmetic pen is always one pixel wide; a geometric pen is `width` logical units wide
// (0 counts as one pixel) and keeps its caps and joins.
struct PenSpec
{
    int style = kPenSolid;
    int width = 0;
    ColorValue color = 0;
    bool geometric = false;
    LineCap cap = LineCap::Round;
    LineJoin join = LineJoin::Round;
};

struct BrushSpec
{
    bool hollow = false;
    ColorValue color = 0xFFFFFF;
};

// DrawText flags.
enum : unsigned {
    kTextLeft = 0,
    kTextTop = 0,
    kTextCenter = 0x1,
    kTextRight = 0x2,
    kTextVCenter = 0x4,
    kTextBottom = 0x8,
    kTextWordBreak = 0x10,
    kTextSingleLine = 0x20,
    kTextNoClip = 0x100,
    kTextCalcRect = 0x400,
    kTextNoPrefix = 0x800,
    kTextEditControl = 0x2000,  // accepted; whole lines are drawn anyway
    kTextEndEllipsis = 0x8000,  // a line too wide for the rectangle ends in "..."
};

// DrawEdge: edge kinds and the sides drawn.
enum : unsigned {
    kEdgeRaisedOuter = 0x1,
    kEdgeSunkenOuter = 0x2,
    kEdgeRaisedInner = 0x4,
    kEdgeSunkenInner = 0x8,
    kEdgeSideLeft = 0x1,
    kEdgeSideTop = 0x2,
    kEdgeSideRight = 0x4,
    kEdgeSideBottom = 0x8,
    kEdgeSidesAll = 0xF,
};

// DrawFrameControl: the scroll-arrow button and its down-arrow state.
enum : unsigned {
    kFrameControlScroll = 3,
    kFrameScrollDown = 0x1,
};

// Text: one logical unit is one device pixel. Anisotropic: the window extent maps onto the
// viewport extent. Isotropic: the same, with the viewport extent shrunk on one axis so that a
// unit is as long across as down.
enum class MapMode { Text, Anisotropic, Isotropic };

// What the context knows of its attribute (reference) context: the same one (screen, memory,
// image), none at all (recording a drawing for later), or a separate one (preview, recording
// with a reference).
enum class ReferenceKind { Same, None, Separate };

// The device context: logical-unit drawing over cairo with a window/viewport mapping, the
// selected pen, brush and font, text and background colours, clipping and paths. Line work is
// drawn without anti-aliasing (the crisp form); the anti-aliased device-pixel form is Graphics.
class DeviceContext
{
public:
    // Draws into the bitmap, which must outlive the context.
    DeviceContext(Bitmap& target, int dotsPerInch = 96);
    // Draws onto any drawing surface (PDF, SVG, recording) of the given device size.
    DeviceContext(cairo_surface_t* surface, int width, int height, int dotsPerInch);
    // Draws through a cairo context that another owner keeps (a printer's page), whose current
    // transformation maps the device pixels; its state is restored when this context goes.
    DeviceContext(cairo_t* context, int width, int height, int dotsPerInch);
    // A memory context compatible with the screen (a one-pixel image; for measuring).
    static std::unique_ptr<DeviceContext> CreateMemory(int dotsPerInch = 96);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // Device state.
    int PixelsPerInchX() const { return m_dpiX; }
    int PixelsPerInchY() const { return m_dpiY; }
    bool IsPrinting() const { return m_printing; }
    void SetPrinting(bool printing) { m_printing = printing; }
    ReferenceKind Reference() const { return m_reference; }
    void SetReference(ReferenceKind kind) { m_reference = kind; }
    bool HasReferenceContext() const { return m_reference != ReferenceKind::None; }
    // Number of device colours: -1 for more than 256 (screens, images), 2 for a monochrome
    // printer.
    int NumColors() const { return m_numColors; }
    void SetNumColors(int colors) { m_numColors = colors; }
    int DeviceWidth() const { return m_deviceWidth; }
    int DeviceHeight() const { return m_deviceHeight; }

    // Mapping.
    void SetMapMode(MapMode mode);
    MapMode GetMapMode() const { return m_state.mapMode; }
    void SetWindowOrg(int x, int y) { m_state.windowOrg = {x, y}; }
    void SetWindowExt(int cx, int cy);
    void SetViewportOrg(int x, int y) { m_state.viewportOrg = {x, y}; }
    void SetViewportExt(int cx, int cy);
    PointI WindowOrg() const { return m_state.windowOrg; }
    SizeI WindowExt() const { return m_state.windowExt; }
    PointI ViewportOrg() const { return m_state.viewportOrg; }
    SizeI ViewportExt() const { return m_state.viewportExt; }
    // The window rectangle: origin and extent in logical units.
    RectI WindowRect() const;
    PointI LogicalToDevice(PointI p) const;
    PointI DeviceToLogical(PointI p) const;
    RectI LogicalToDevice(const RectI& r) const;
    RectI DeviceToLogical(const RectI& r) const;
    double ScaleX() const;
    double ScaleY() const;

    // Saved states (mapping, objects, colours, clip); Restore(-1) restores the last.
    int Save();
    void Restore(int level = -1);

    void IntersectClip(const RectI& logical);
    // The same in device pixels, whatever the mapping.
    void IntersectDeviceClip(const RectI& device);

    // Objects and attributes.
    void SelectPen(const PenSpec& pen) { m_state.pen = pen; }
    const PenSpec& Pen() const { return m_state.pen; }
    void SelectBrush(const BrushSpec& brush) { m_state.brush = brush; }
    const BrushSpec& Brush() const { return m_state.brush; }
    // Selects a font (not owned; null selects the default font). Returns the previous one.
    const Font* SelectFont(const Font* font);
    const Font* SelectedFont() const { return m_state.font; }
    void SetTextColor(ColorValue c) { m_state.textColor = c; }
    ColorValue TextColor() const { return m_state.textColor; }
    void SetBkColor(ColorValue c) { m_state.bkColor = c; }
    void SetBkTransparent(bool transparent) { m_state.bkTransparent = transparent; }
    void SetTextAlign(unsigned align) { m_state.textAlign = align; }
    unsigned TextAlign() const { return m_state.textAlign; }
    // Inverting raster operation for area fills (every pixel turned to its opposite).
    void SetInvert(bool invert) { m_state.invert = invert; }

    // Primitives (logical units).
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    PointI CurrentPosition() const { return m_current; }
    void Polyline(const std::vector<PointI>& points);
    void Polygon(const std::vector<PointI>& points);
    void Rectangle(const RectI& r);
    void RoundRect(const RectI& r, int ellipseWidth, int ellipseHeight);
    void Ellipse(const RectI& r);
    void FillSolidRect(const RectI& r, ColorValue color);
    // A one-pixel frame just inside the rectangle (right and bottom exclusive).
    void FrameRect(const RectI& r, ColorValue color);
    // Three-dimensional edges inside the rectangle in the system colours.
    void DrawEdge(const RectI& r, unsigned edge, unsigned sides);
    // A button of the kind (kFrameControlScroll) filling the rectangle.
    void DrawFrameControl(const RectI& r, unsigned kind, unsigned state);
    // Three points per curve segment from the current position.
    void PolyBezierTo(const std::vector<PointI>& points);
    void DrawBitmap(const Bitmap& bitmap, const RectI& target);
    // Copies the bitmap unscaled with its top-left at (x, y) in device pixels, whatever the
    // mapping, past the clip.
    void CopyBitmapToDevice(const Bitmap& bitmap, int x, int y);

    // Paths: between BeginPath and EndPath line work is recorded instead of drawn.
    void BeginPath();
    void EndPath();
    void StrokePath();

    // Text.
    TextMetricsInfo GetTextMetrics() const;
    SizeI GetTextExtent(const std::string& text) const;
    // Draws (or with kTextCalcRect measures, widening the rectangle to the widest word and
    // extending its bottom) the text in the rectangle. Returns the text height.
    int DrawText(const std::string& text, RectI& rect, unsigned flags);
    void ExtTextOut(int x, int y, unsigned options, const RectI* clip, const std::string& text);

    // Batches: between BeginBatch and EndBatch (they nest), solid fills, strokes of solid pens
    // and plain single lines of text on a transparent background are gathered per colour, pen
    // and font and drawn a few operations at a time (see DrawingBatch), at the latest before
    // anything else is drawn, before the clip changes and when the batch ends. The target shows
    // the same; a printed page holds far fewer operations.
    void BeginBatch();
    void EndBatch();

    // The cairo context, with everything drawn so far on it; a batch gathers nothing more
    // through its end (the caller may draw on the context meanwhile).
    cairo_t* Cairo();

private:
    DeviceContext(int width, int height, int dpi);
    struct State
    {
        MapMode mapMode = MapMode::Text;
        PointI windowOrg;
        SizeI windowExt{1, 1};
        PointI viewportOrg;
        SizeI viewportExt{1, 1};
        PenSpec pen;
        BrushSpec brush;
        const Font* font = nullptr;
        ColorValue textColor = 0;
        ColorValue bkColor = 0xFFFFFF;
        bool bkTransparent = false;
        unsigned textAlign = 0;
        bool invert = false;
        unsigned clipVersion = 0;  // changes with each clip taken in
    };
    bool Batching() const { return m_batchDepth > 0 && !m_batchStopped; }
    // Draws what the batch gathered (see BeginBatch).
    void FlushBatch();
    // Hands a drawing to the batch (made on first use): `add` answers whether the batch took it;
    // one it refuses goes into the batch again once what it holds is drawn.
    template <class Add>
    void Gather(const Add& add);
    // Gathers a stroke of the current pen through the polylines (device pixels) when the batch
    // takes it; false when it must be drawn now.
    bool BatchStroke(const std::vector<std::vector<PointI>>& lines);
    void SetCairoColor(ColorValue c) const;
    void AdjustIsotropic();
    void ApplyPen();
    void ApplyPen(const PenSpec& pen, double scaleX, bool invert);
    void FillAndStroke();
    const Font& CurrentFont() const;
    // Draws a run of text; a plain run on a transparent background may join the text batch
    // when `mayBatch` (no clip of its own).
    void DrawTextRun(double x, double y, const std::string& text, unsigned align, bool mayBatch);
    // The text's layout in the font (shared by measuring and drawing the same text).
    PangoLayout* Layout(const Font& font, const std::string& text) const;
    // The text shaped without a layout when it is plain (see PlainTextShaper), else null.
    ShapedLine* Shaped(const Font& font, const std::string& text) const;
    double LayoutWidth(const Font& font, const std::string& text) const;
    std::vector<std::string> WrapLines(const std::string& text, int width, bool wordBreak) const;
    // The line cut so that it and "..." fit the width (the line itself when it fits).
    std::string Ellipsized(const std::string& line, int width) const;

    cairo_t* m_cr = nullptr;
    std::unique_ptr<Bitmap> m_ownTarget;
    int m_dpiX = 96;
    int m_dpiY = 96;
    int m_deviceWidth = 0;
    int m_deviceHeight = 0;
    bool m_printing = false;
    int m_numColors = -1;
    ReferenceKind m_reference = ReferenceKind::Same;
    bool m_inPath = false;
    bool m_borrowed = false;  // the cairo context came from a caller
    PointI m_current;
    State m_state;
    std::vector<State> m_saved;
    std::unique_ptr<Font> m_defaultFont;
    struct LayoutCache;
    mutable std::unique_ptr<LayoutCache> m_layouts;
    int m_batchDepth = 0;
    bool m_batchStopped = false;  // the raw context was taken during the batch
    std::unique_ptr<DrawingBatch> m_batch;
    unsigned m_clipCount = 0;
    // The open path's polylines in device pixels while batching (none with curves).
    std::vector<std::vector<PointI>> m_pathLines;
    bool m_pathPlain = true;
};

} // namespace tvplatform
