/*
 * Draws lines, shapes, pictures and text through cairo, taking logical coordinates that the window
 * and viewport settings in m_state map to device pixels. Between BeginBatch and EndBatch, solid
 * lines, plain fills and simple text may be gathered in a DrawingBatch instead of being drawn at
 * once. Whatever cannot be gathered calls FlushBatch first, which keeps the painting order. Clip
 * changes flush too, because gathered items belong to the clip they were added under. Text is
 * shaped by PlainTextShaper where it can be and by Pango otherwise, and measuring and drawing
 * share the last result.
 */
#include "graphics/DeviceContext.h"

#include "graphics/DrawingBatch.h"
#include "graphics/PlainTextShaper.h"
#include "graphics/TextWidthCache.h"
#include "platform/SystemMetrics.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>

namespace tvplatform {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A pen's width in device pixels: a cosmetic pen's one, a geometric pen's scaled (at least one).
double PenWidth(const PenSpec& pen, double scaleX)
{
    // A geometric pen of width 3 at scale 0.2 would be 0.6 pixels wide and is raised to 1; fabs
    // keeps the width positive on a flipped axis.
    return pen.geometric && pen.width > 0 ? std::max(1.0, pen.width * std::fabs(scaleX)) : 1.0;
}

// Returns a new layout whose single reference belongs to the caller. Underline and strike-out are
// added as attributes of the layout.
PangoLayout* MakeLayout(const Font& font, const std::string& text)
{
    PangoLayout* layout = pango_layout_new(SharedTextContext());
    pango_layout_set_font_description(layout, font.Description());
    const LogFontRecord& r = font.Record();
    if (r.underline || r.strikeOut) {
        PangoAttrList* list = pango_attr_list_new();
        if (r.underline)
            pango_attr_list_insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (r.strikeOut)
            pango_attr_list_insert(list, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout, list);
        // The layout holds its own reference to the list, so this one is given back.
        pango_attr_list_unref(list);
    }
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    return layout;
}

// Where a text run drawn at (x, y) with the alignment goes: its reference point in device pixels
// and the offset of its top-left corner from there in the font's units.
struct RunPlacement
{
    double dx = 0, dy = 0, ox = 0, oy = 0;
};

RunPlacement PlaceRun(const DeviceContext& dc, double x, double y, double width, double baseline, int fontHeight,
                      unsigned align)
{
    RunPlacement place;
    // The same mapping as LogicalToDevice but without rounding, so text can start at a fraction of
    // a pixel.
    place.dx = (x - dc.WindowOrg().x) * dc.ViewportExt().cx / double(dc.WindowExt().cx) + dc.ViewportOrg().x;
    place.dy = (y - dc.WindowOrg().y) * dc.ViewportExt().cy / double(dc.WindowExt().cy) + dc.ViewportOrg().y;
    // Centre and baseline are compared as whole masks and tested first, so a value that shares
    // bits with right or bottom is not taken for those.
    if ((align & kAlignCenter) == kAlignCenter)
        place.ox = -width / 2;
    else if (align & kAlignRight)
        place.ox = -width;
    if ((align & kAlignBaseline) == kAlignBaseline)
        place.oy = -baseline;
    else if (align & kAlignBottom)
        place.oy = -fontHeight;
    return place;
}

// The device pixels a placed shaped line paints: its glyphs' ink, and with an opaque background
// its box of the font's height.
DrawingBatch::Box LinePaintBox(const DeviceContext& dc, const ShapedLine& line, int fontHeight, bool opaque,
                               const RunPlacement& place)
{
    ShapedLine::InkBox ink = line.Ink();
    double left = place.ox + ink.left, right = place.ox + ink.right;
    double top = place.oy + ink.top, bottom = place.oy + ink.bottom;
    if (opaque) {
        // The background box runs from the run's corner over its full width and the font's height;
        // ink may reach beyond it, so the two are united.
        left = std::min(left, place.ox);
        right = std::max(right, place.ox + line.Width());
        top = std::min(top, place.oy);
        bottom = std::max(bottom, place.oy + fontHeight);
    }
    double x0 = place.dx + left * dc.ScaleX(), x1 = place.dx + right * dc.ScaleX();
    double y0 = place.dy + top * dc.ScaleY(), y1 = place.dy + bottom * dc.ScaleY();
    // A negative scale swaps the sides, so min and max put them in order again.
    return DrawingBatch::Box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// Whether every pixel a placed shaped line paints lies inside the device rectangle.
bool LineInside(const DeviceContext& dc, const ShapedLine& line, int fontHeight, bool opaque, const RunPlacement& place,
                const RectI& device)
{
    const DrawingBatch::Box box = LinePaintBox(dc, line, fontHeight, opaque, place);
    // A device pixel to spare on every side: no pixel the glyphs touch lies outside.
    return box.left >= device.left + 1 && box.right <= device.right - 1 && box.top >= device.top + 1 &&
           box.bottom <= device.bottom - 1;
}

} // namespace

// The layout of the text last measured or drawn: a text is mostly measured just before it is
// drawn (to cut or place it), and both then share one shaping. The layout stays while the font
// does and takes each new text in turn. Plain text is shaped without a layout, and the last
// such line is kept the same way.
struct DeviceContext::LayoutCache
{
    LogFontRecord record;
    std::string text;
    PangoLayout* layout = nullptr;
    LogFontRecord shapedRecord;
    // True only while line holds the result of a successful shaping for shapedRecord.
    bool shaped = false;
    ShapedLine line;

    ~LayoutCache()
    {
        if (layout)
            g_object_unref(layout);
    }
};

// Returns the cached layout, which the cache owns. The next call with another text changes it and
// one with another font frees it, so callers use it at once and do not keep it.
PangoLayout* DeviceContext::Layout(const Font& font, const std::string& text) const
{
    if (!m_layouts)
        m_layouts = std::make_unique<LayoutCache>();
    LayoutCache& cache = *m_layouts;
    // Fonts are compared by the bytes of their records and not by address, so two Font objects
    // with equal records share the layout.
    if (cache.layout && std::memcmp(&cache.record, &font.Record(), sizeof(LogFontRecord)) == 0) {
        if (cache.text != text) {
            pango_layout_set_text(cache.layout, text.c_str(), static_cast<int>(text.size()));
            cache.text = text;
        }
        return cache.layout;
    }
    if (cache.layout)
        g_object_unref(cache.layout);
    cache.layout = MakeLayout(font, text);
    cache.record = font.Record();
    cache.text = text;
    return cache.layout;
}

// Gives the shaped line of a plain text, or null when the text is not plain or cannot be shaped;
// callers then fall back to Layout. The pointer leads to the one line in the cache, which the next
// call with another text or font overwrites.
ShapedLine* DeviceContext::Shaped(const Font& font, const std::string& text) const
{
    if (!PlainTextShaper::IsPlain(text))
        return nullptr;
    if (!m_layouts)
        m_layouts = std::make_unique<LayoutCache>();
    LayoutCache& cache = *m_layouts;
    if (cache.shaped && cache.line.Text() == text &&
        std::memcmp(&cache.shapedRecord, &font.Record(), sizeof(LogFontRecord)) == 0)
        return &cache.line;
    cache.shaped = PlainTextShaper::Shared().Shape(font, text, cache.line);
    cache.shapedRecord = font.Record();
    return cache.shaped ? &cache.line : nullptr;
}

double DeviceContext::LayoutWidth(const Font& font, const std::string& text) const
{
    if (text.empty())
        return 0;
    // The function passed along measures the text: by the shaped line if there is one, else by the
    // Pango layout, whose extents come in units of 1/PANGO_SCALE. Both give the width before the
    // mapping's scale is applied.
    return TextWidthCache::Shared().Width(font, text, [&] {
        if (const ShapedLine* line = Shaped(font, text))
            return line->Width();
        PangoRectangle logical;
        pango_layout_get_extents(Layout(font, text), nullptr, &logical);
        return logical.width / double(PANGO_SCALE);
    });
}

DeviceContext::DeviceContext(Bitmap& target, int dotsPerInch)
    : m_dpiX(dotsPerInch), m_dpiY(dotsPerInch), m_deviceWidth(target.Width()), m_deviceHeight(target.Height())
{
    m_cr = cairo_create(target.Surface());
    // Shapes are drawn without antialiasing, so their edges fall on whole pixels; DrawTextRun
    // turns grey smoothing on for glyphs alone.
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
}

DeviceContext::DeviceContext(int width, int height, int dpi)
    : m_ownTarget(std::make_unique<Bitmap>(width, height)), m_dpiX(dpi), m_dpiY(dpi), m_deviceWidth(width),
      m_deviceHeight(height)
{
    m_cr = cairo_create(m_ownTarget->Surface());
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
}

DeviceContext::DeviceContext(cairo_surface_t* surface, int width, int height, int dotsPerInch)
    : m_dpiX(dotsPerInch), m_dpiY(dotsPerInch), m_deviceWidth(width), m_deviceHeight(height)
{
    m_cr = cairo_create(surface);
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
}

DeviceContext::DeviceContext(cairo_t* context, int width, int height, int dotsPerInch)
    : m_dpiX(dotsPerInch), m_dpiY(dotsPerInch), m_deviceWidth(width), m_deviceHeight(height), m_borrowed(true)
{
    m_cr = cairo_reference(context);
    // The context belongs to the caller. The extra reference keeps it alive, and this save is
    // paired with the restore in the destructor, which gives the caller's state back.
    cairo_save(m_cr);
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
}

void DeviceContext::CopyBitmapToDevice(const Bitmap& bitmap, int x, int y)
{
    if (!bitmap.IsValid())
        return;
    // What was gathered so far lies beneath the picture and must be drawn first.
    FlushBatch();
    cairo_save(m_cr);
    // Position and size are in device pixels here, so the clip and any transformation are put
    // aside until the restore below.
    cairo_reset_clip(m_cr);
    cairo_identity_matrix(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(m_cr, bitmap.Surface(), x, y);
    // The fill is limited to the bitmap's own area; painting everything with SOURCE would also
    // clear the pixels around it.
    cairo_rectangle(m_cr, x, y, bitmap.Width(), bitmap.Height());
    cairo_fill(m_cr);
    cairo_restore(m_cr);
}

std::unique_ptr<DeviceContext> DeviceContext::CreateMemory(int dotsPerInch)
{
    // One pixel is enough to give the context a surface; its resolution is what the caller asks
    // for.
    return std::unique_ptr<DeviceContext>(new DeviceContext(1, 1, dotsPerInch));
}

DeviceContext::~DeviceContext()
{
    // Gathered drawing has to come out while the context and its state still exist.
    FlushBatch();
    if (m_borrowed)
        cairo_restore(m_cr);
    cairo_destroy(m_cr);
}

void DeviceContext::SetMapMode(MapMode mode)
{
    m_state.mapMode = mode;
    // Text mode maps one unit to one pixel, so extents left from another mode are reset. The
    // origins stay, and the other modes keep the current extents until new ones are set.
    if (mode == MapMode::Text) {
        m_state.windowExt = {1, 1};
        m_state.viewportExt = {1, 1};
    }
}

void DeviceContext::SetWindowExt(int cx, int cy)
{
    // Extents are divisors in the mappings, so zero is refused, and in text mode they stay at 1.
    if (m_state.mapMode != MapMode::Text && cx != 0 && cy != 0) {
        m_state.windowExt = {cx, cy};
        AdjustIsotropic();
    }
}

void DeviceContext::SetViewportExt(int cx, int cy)
{
    if (m_state.mapMode != MapMode::Text && cx != 0 && cy != 0) {
        m_state.viewportExt = {cx, cy};
        AdjustIsotropic();
    }
}

// Makes both axes scale alike in isotropic mode by changing the stored viewport extent. The order
// of calls therefore matters: window 200 x 100 and then viewport 400 x 200 keeps 400 x 200, but
// from a 1 x 1 window the same viewport becomes 200 x 200 at once, and the later window makes it
// 200 x 100.
void DeviceContext::AdjustIsotropic()
{
    if (m_state.mapMode != MapMode::Isotropic)
        return;
    SizeI& window = m_state.windowExt;
    SizeI& viewport = m_state.viewportExt;
    // The axis with the larger scale is shrunk to the other's; signs (flipped axes) stay.
    long long vx = std::llabs(viewport.cx), vy = std::llabs(viewport.cy);
    long long wx = std::llabs(window.cx), wy = std::llabs(window.cy);
    // Compares vx / wx with vy / wy by cross products, which avoids division and fits 64 bits. For
    // window 100 x 100 and viewport 400 x 200, 40000 > 20000, so the width becomes 200 * 100 / 100
    // = 200.
    if (vx * wy > vy * wx) {
        int size = std::max(1, MulDivClamped(vy, wx, wy));
        viewport.cx = viewport.cx < 0 ? -size : size;
    } else if (vy * wx > vx * wy) {
        int size = std::max(1, MulDivClamped(vx, wy, wx));
        viewport.cy = viewport.cy < 0 ? -size : size;
    }
}

double DeviceContext::ScaleX() const
{
    // The result is negative when the extents differ in sign, so users that need a size take its
    // absolute value.
    return double(m_state.viewportExt.cx) / m_state.windowExt.cx;
}

double DeviceContext::ScaleY() const
{
    return double(m_state.viewportExt.cy) / m_state.windowExt.cy;
}

RectI DeviceContext::WindowRect() const
{
    const auto& s = m_state;
    // In text mode the extents are 1 x 1 and say nothing about the visible area, so the device's
    // size is used.
    if (s.mapMode == MapMode::Text)
        return RectI{s.windowOrg.x, s.windowOrg.y, AddClamped(s.windowOrg.x, m_deviceWidth),
                     AddClamped(s.windowOrg.y, m_deviceHeight)};
    return RectI{s.windowOrg.x, s.windowOrg.y, AddClamped(s.windowOrg.x, s.windowExt.cx),
                 AddClamped(s.windowOrg.y, s.windowExt.cy)};
}

PointI DeviceContext::LogicalToDevice(PointI p) const
{
    const auto& s = m_state;
    // Subtracts the window origin, scales, and adds the viewport origin. With window origin 10 and
    // extent 100, viewport origin 5 and extent 200, x = 60 gives 50 * 200 / 100 + 5 = 105. The
    // difference is taken in 64 bits so that far apart values do not overflow.
    return PointI{AddClamped(MulDivClamped(static_cast<long long>(p.x) - s.windowOrg.x, s.viewportExt.cx, s.windowExt.cx),
                             s.viewportOrg.x),
                  AddClamped(MulDivClamped(static_cast<long long>(p.y) - s.windowOrg.y, s.viewportExt.cy, s.windowExt.cy),
                             s.viewportOrg.y)};
}

PointI DeviceContext::DeviceToLogical(PointI p) const
{
    const auto& s = m_state;
    // The inverse mapping, with window and viewport exchanged; rounding to whole units means that
    // a point sent there and back need not return exactly.
    return PointI{AddClamped(MulDivClamped(static_cast<long long>(p.x) - s.viewportOrg.x, s.windowExt.cx, s.viewportExt.cx),
                             s.windowOrg.x),
                  AddClamped(MulDivClamped(static_cast<long long>(p.y) - s.viewportOrg.y, s.windowExt.cy, s.viewportExt.cy),
                             s.windowOrg.y)};
}

RectI DeviceContext::LogicalToDevice(const RectI& r) const
{
    // The corners are mapped one by one, so on a flipped axis left can exceed right. Callers that
    // need an ordered rectangle call Normalize.
    PointI a = LogicalToDevice(PointI{r.left, r.top});
    PointI b = LogicalToDevice(PointI{r.right, r.bottom});
    return RectI{a.x, a.y, b.x, b.y};
}

RectI DeviceContext::DeviceToLogical(const RectI& r) const
{
    PointI a = DeviceToLogical(PointI{r.left, r.top});
    PointI b = DeviceToLogical(PointI{r.right, r.bottom});
    return RectI{a.x, a.y, b.x, b.y};
}

int DeviceContext::Save()
{
    // The own state and cairo's are pushed together and must stay in step. The number returned is
    // the level for Restore: after the first Save it is 1, and Restore(1) goes back to the state
    // before that Save.
    m_saved.push_back(m_state);
    cairo_save(m_cr);
    return static_cast<int>(m_saved.size());
}

void DeviceContext::Restore(int level)
{
    if (m_saved.empty())
        return;
    // A negative level undoes one Save. Otherwise the stack is cut to level - 1 entries: with
    // three saved, Restore(2) pops two and leaves one. A level above the number of saves pops
    // nothing.
    size_t target = level < 0 ? m_saved.size() - 1 : static_cast<size_t>(std::max(level - 1, 0));
    while (m_saved.size() > target) {
        // What was gathered under a clip that the restore gives up is drawn under it first.
        if (m_saved.back().clipVersion != m_state.clipVersion)
            FlushBatch();
        m_state = m_saved.back();
        m_saved.pop_back();
        cairo_restore(m_cr);
    }
}

void DeviceContext::IntersectClip(const RectI& logical)
{
    IntersectDeviceClip(LogicalToDevice(logical));
}

void DeviceContext::IntersectDeviceClip(const RectI& device)
{
    // Items gathered so far were added under the old, wider clip and are drawn before it narrows.
    FlushBatch();
    RectI d = device;
    d.Normalize();
    // cairo clips to the current path, so anything left in it would become part of the clip.
    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, d.left, d.top, d.Width(), d.Height());
    cairo_clip(m_cr);
    // The counter lies outside m_state and is not set back by Restore, so each clip gets a number
    // of its own and Restore can tell by comparing whether the clip changed since the Save.
    m_state.clipVersion = ++m_clipCount;
}

void DeviceContext::BeginBatch()
{
    // Batches nest by counting; each BeginBatch needs its EndBatch.
    ++m_batchDepth;
}

void DeviceContext::EndBatch()
{
    if (m_batchDepth == 0)
        return;
    // Drawing comes out at the end of inner batches too, while a stop set by Cairo() lasts until
    // the outermost one ends.
    FlushBatch();
    if (--m_batchDepth == 0)
        m_batchStopped = false;
}

cairo_t* DeviceContext::Cairo()
{
    // The caller gets the bare context and may draw on it unseen by this class, so earlier items
    // are drawn now and the running batch is marked as stopped.
    FlushBatch();
    if (m_batchDepth > 0)
        m_batchStopped = true;
    return m_cr;
}

void DeviceContext::FlushBatch()
{
    // Something is drawn while a path is open: the drawing may take the path's place, so the
    // path is stroked as the graphics library holds it.
    if (m_inPath)
        m_pathPlain = false;
    // The batch calls back for each pen it needs, with the scale it was given; invert is false
    // because inverted strokes are never gathered.
    if (m_batch && !m_batch->Empty())
        m_batch->Draw(m_cr, [this](const PenSpec& pen, double scaleX) { ApplyPen(pen, scaleX, false); });
}

template <class Add>
void DeviceContext::Gather(const Add& add)
{
    if (!m_batch)
        m_batch = std::make_unique<DrawingBatch>();
    // When the batch declines an item, the gathered ones are drawn and the item is offered again.
    // The function may thus run twice and must leave what it captured unchanged.
    if (!add(*m_batch)) {
        FlushBatch();
        add(*m_batch);
    }
}

// Takes lines in device pixels and returns true if the batch has them; on false the caller must
// draw them itself. Only solid, non-inverted pens qualify.
bool DeviceContext::BatchStroke(const std::vector<std::vector<PointI>>& lines)
{
    const PenSpec& pen = m_state.pen;
    if (!Batching() || pen.style != kPenSolid || m_state.invert)
        return false;
    std::vector<DrawingBatch::Polyline> polylines;
    for (const auto& line : lines) {
        if (line.size() < 2)
            continue;
        DrawingBatch::Polyline& polyline = polylines.emplace_back();
        // Half a pixel moves each point to the pixel's centre, as in the direct drawing in LineTo.
        for (const PointI& p : line)
            polyline.push_back(DrawingBatch::Point{p.x + 0.5, p.y + 0.5});
    }
    double width = PenWidth(pen, ScaleX());
    Gather([&](DrawingBatch& batch) { return batch.AddStroke(pen, width, ScaleX(), polylines); });
    return true;
}

const Font* DeviceContext::SelectFont(const Font* font)
{
    // Only the pointer is stored, here and in saved states, so the font must outlive its
    // selection. The previous pointer is returned so that the caller can select it again; null
    // stands for the default font.
    const Font* previous = m_state.font;
    m_state.font = font;
    return previous;
}

const Font& DeviceContext::CurrentFont() const
{
    if (m_state.font)
        return *m_state.font;
    // The default font is made at first need and kept as long as the context, so the reference
    // returned stays good.
    if (!m_defaultFont) {
        LogFontRecord r;
        r.height = -13;
        r.SetFaceName("DejaVu Sans");
        const_cast<DeviceContext*>(this)->m_defaultFont = std::make_unique<Font>(r);
    }
    return *m_defaultFont;
}

void DeviceContext::SetCairoColor(ColorValue c) const
{
    cairo_set_source_rgb(m_cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0);
}

void DeviceContext::ApplyPen()
{
    ApplyPen(m_state.pen, ScaleX(), m_state.invert);
}

// Sets everything a stroke depends on: width, dashes, cap, join, operator and colour. With invert
// it leaves the DIFFERENCE operator in place, which LineTo and StrokePath set back to OVER after
// stroking.
void DeviceContext::ApplyPen(const PenSpec& pen, double scaleX, bool invert)
{
    double width = PenWidth(pen, scaleX);
    cairo_set_line_width(m_cr, width);
    double unit = pen.geometric ? width : 1;
    std::vector<double> dashes;
    switch (pen.style) {
    // Pairs of dash and gap. A cosmetic pen gets 18 and 6 pixels; a geometric one counts in its
    // own width, so at 4 pixels it gets 18 * 4 / 3 = 24 and 8.
    case kPenDash: dashes = {18 * unit / (pen.geometric ? 3 : 1), 6 * unit / (pen.geometric ? 3 : 1)}; break;
    case kPenDot: dashes = {3 * unit / (pen.geometric ? 3 : 1), 3 * unit / (pen.geometric ? 3 : 1)}; break;
    case kPenDashDot: dashes = {9 * unit, 6 * unit, 3 * unit, 6 * unit}; break;
    case kPenDashDotDot: dashes = {9 * unit, 3 * unit, 3 * unit, 3 * unit, 3 * unit, 3 * unit}; break;
    case kPenAlternate: dashes = {1, 1}; break;
    default: break;
    }
    // Lines run through pixel centres. A one-pixel pen's dash of n pixels must cover exactly n
    // whole pixels and leave its gaps empty, in every direction and round corners: round caps
    // would fill one-pixel gaps, and flat ends would fall on pixel centres, where rasterising
    // depends on the direction. So each dash is stroked one pixel shorter with half-pixel
    // square ends, which puts both its ends on pixel edges. Such dashes are joined with mitres:
    // with round or bevelled joins the graphics library fills the gaps of level lines.
    bool crispDashes = width == 1 && !dashes.empty();
    if (crispDashes) {
        for (size_t i = 0; i + 1 < dashes.size(); i += 2) {
            // A dash of 18 and a gap of 6 become 17 and 7, and the square ends add half a pixel on
            // each side. For the alternating pen 1 and 1 become 0 and 2, and the ends alone make
            // the one pixel.
            dashes[i] = std::max(0.0, dashes[i] - 1);
            dashes[i + 1] += 1;
        }
    }
    // An empty list switches dashing off, which is needed because the context remembers the last
    // pattern.
    cairo_set_dash(m_cr, dashes.empty() ? nullptr : dashes.data(), static_cast<int>(dashes.size()), 0);
    LineCap cap = crispDashes ? LineCap::Square : pen.cap;
    LineJoin join = crispDashes ? LineJoin::Miter : pen.join;
    cairo_set_line_cap(m_cr, cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                           : cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                    : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(m_cr, join == LineJoin::Miter ? CAIRO_LINE_JOIN_MITER
                            : join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                      : CAIRO_LINE_JOIN_ROUND);
    if (invert) {
        // The difference to white turns each channel c into 1 - c, so drawing the same shape twice
        // brings the old picture back.
        cairo_set_operator(m_cr, CAIRO_OPERATOR_DIFFERENCE);
        cairo_set_source_rgb(m_cr, 1, 1, 1);
    } else {
        cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
        SetCairoColor(pen.color);
    }
}

void DeviceContext::FillAndStroke()
{
    FlushBatch();
    // The area is filled before the outline so that the pen lies on top. Both steps keep the path
    // for the next one, and it is dropped at the end.
    if (!m_state.brush.hollow) {
        if (m_state.invert) {
            cairo_set_operator(m_cr, CAIRO_OPERATOR_DIFFERENCE);
            cairo_set_source_rgb(m_cr, 1, 1, 1);
        } else {
            cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
            SetCairoColor(m_state.brush.color);
        }
        cairo_fill_preserve(m_cr);
    }
    // Inverted drawing covers the filled area only; an outline on top would invert the edge pixels
    // again.
    if (m_state.pen.style != kPenNull && !m_state.invert) {
        ApplyPen();
        cairo_stroke_preserve(m_cr);
    }
    cairo_new_path(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
}

void DeviceContext::MoveTo(int x, int y)
{
    // The position is kept in logical units and mapped when it is used, so a later change of the
    // mapping applies to it.
    m_current = {x, y};
    if (m_inPath) {
        PointI d = LogicalToDevice(m_current);
        cairo_move_to(m_cr, d.x + 0.5, d.y + 0.5);
        // While batching, an open path is also recorded as device points, one list for each
        // MoveTo, so that StrokePath can hand it to the batch.
        if (Batching())
            m_pathLines.push_back({d});
    }
}

void DeviceContext::LineTo(int x, int y)
{
    PointI a = LogicalToDevice(m_current);
    PointI b = LogicalToDevice(PointI{x, y});
    // The position moves on before any return, so it also advances with a null pen and inside a
    // path.
    m_current = {x, y};
    if (m_inPath) {
        // A path may begin without a MoveTo; it then starts at the current position.
        if (!cairo_has_current_point(m_cr)) {
            cairo_move_to(m_cr, a.x + 0.5, a.y + 0.5);
            if (Batching())
                m_pathLines.push_back({a});
        }
        cairo_line_to(m_cr, b.x + 0.5, b.y + 0.5);
        if (Batching()) {
            // cairo already has a point but the record has no line to extend, so the record is
            // incomplete and the path can no longer go to the batch.
            if (m_pathLines.empty())
                m_pathPlain = false;
            else
                m_pathLines.back().push_back(b);
        }
        return;
    }
    if (m_state.pen.style == kPenNull)
        return;
    // The batch gets one line of two points; if it does not take it, the same line is drawn
    // directly below.
    if (BatchStroke({{a, b}}))
        return;
    FlushBatch();
    cairo_new_path(m_cr);
    cairo_move_to(m_cr, a.x + 0.5, a.y + 0.5);
    cairo_line_to(m_cr, b.x + 0.5, b.y + 0.5);
    ApplyPen();
    cairo_stroke(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
}

void DeviceContext::Polyline(const std::vector<PointI>& points)
{
    if (points.size() < 2)
        return;
    // Goes through MoveTo and LineTo, so it also works inside an open path and leaves the current
    // position at the last point. Outside paths and batches each segment is stroked separately,
    // and dashes start anew at each.
    MoveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        LineTo(points[i].x, points[i].y);
}

void DeviceContext::Polygon(const std::vector<PointI>& points)
{
    if (points.size() < 2)
        return;
    cairo_new_path(m_cr);
    for (const auto& p : points) {
        PointI d = LogicalToDevice(p);
        // After cairo_new_path there is no current point, so the first cairo_line_to acts as a
        // move.
        cairo_line_to(m_cr, d.x + 0.5, d.y + 0.5);
    }
    cairo_close_path(m_cr);
    FillAndStroke();
}

void DeviceContext::Rectangle(const RectI& r)
{
    RectI d = LogicalToDevice(r);
    d.Normalize();
    cairo_new_path(m_cr);
    // The outline runs through pixel centres and leaves out the right and bottom edge: from 10 to
    // 20 it goes from 10.5 to 19.5, and a one-pixel pen covers pixels 10 to 19.
    cairo_rectangle(m_cr, d.left + 0.5, d.top + 0.5, std::max(0, d.Width() - 1), std::max(0, d.Height() - 1));
    FillAndStroke();
}

void DeviceContext::RoundRect(const RectI& r, int ellipseWidth, int ellipseHeight)
{
    RectI d = LogicalToDevice(r);
    d.Normalize();
    // The radius is half the ellipse's scaled width, but at most half the side: an ellipse width
    // of 100 on a rectangle 40 pixels wide gives 20, not 50.
    double rx = std::min(d.Width() / 2.0, std::fabs(ellipseWidth * ScaleX()) / 2);
    double ry = std::min(d.Height() / 2.0, std::fabs(ellipseHeight * ScaleY()) / 2);
    double x0 = d.left + 0.5, y0 = d.top + 0.5, x1 = d.right - 0.5, y1 = d.bottom - 0.5;
    cairo_new_path(m_cr);
    // Adds a quarter of a unit circle, stretched to the radii by the matrix. The restore takes
    // back the matrix but not the path, so the pen is not distorted. The lower bound of 1e-6 is
    // for square corners, as a scale of zero would put the context into an error state.
    auto corner = [this](double cx, double cy, double rx_, double ry_, double a0) {
        cairo_save(m_cr);
        cairo_translate(m_cr, cx, cy);
        cairo_scale(m_cr, std::max(rx_, 1e-6), std::max(ry_, 1e-6));
        cairo_arc(m_cr, 0, 0, 1, a0, a0 + kPi / 2);
        cairo_restore(m_cr);
    };
    // The corners run clockwise from the top right, since angles grow clockwise with y pointing
    // down. Each arc is joined to the one before by a straight side, and closing the path adds the
    // top one.
    corner(x1 - rx, y0 + ry, rx, ry, -kPi / 2);
    corner(x1 - rx, y1 - ry, rx, ry, 0);
    corner(x0 + rx, y1 - ry, rx, ry, kPi / 2);
    corner(x0 + rx, y0 + ry, rx, ry, kPi);
    cairo_close_path(m_cr);
    FillAndStroke();
}

void DeviceContext::Ellipse(const RectI& r)
{
    RectI d = LogicalToDevice(r);
    d.Normalize();
    // An empty rectangle would give a scale of zero, which cairo treats as an error.
    if (d.Width() <= 0 || d.Height() <= 0)
        return;
    cairo_new_path(m_cr);
    cairo_save(m_cr);
    cairo_translate(m_cr, (d.left + d.right) / 2.0, (d.top + d.bottom) / 2.0);
    cairo_scale(m_cr, d.Width() / 2.0, d.Height() / 2.0);
    cairo_arc(m_cr, 0, 0, 1, 0, 2 * kPi);
    // The scale is taken back before stroking, or the pen would be stretched with the circle.
    cairo_restore(m_cr);
    FillAndStroke();
}

void DeviceContext::FillSolidRect(const RectI& r, ColorValue color)
{
    // Filled areas use the pixel edges without the half-pixel shift, so left to right - 1 is
    // covered exactly.
    RectI d = LogicalToDevice(r);
    d.Normalize();
    if (Batching() && !m_state.invert) {
        Gather([&](DrawingBatch& batch) { return batch.AddFill(color, d); });
        return;
    }
    FlushBatch();
    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, d.left, d.top, d.Width(), d.Height());
    // In invert mode the given colour plays no part; the area is inverted instead.
    if (m_state.invert) {
        cairo_set_operator(m_cr, CAIRO_OPERATOR_DIFFERENCE);
        cairo_set_source_rgb(m_cr, 1, 1, 1);
    } else {
        SetCairoColor(color);
    }
    cairo_fill(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
}

void DeviceContext::FrameRect(const RectI& r, ColorValue color)
{
    RectI n = r;
    n.Normalize();
    if (n.IsEmpty())
        return;
    // Four fills, each one logical unit thick and inside the rectangle: for 0 to 10 the bottom
    // strip runs from 9 to 10.
    FillSolidRect(RectI{n.left, n.top, n.right, n.top + 1}, color);
    FillSolidRect(RectI{n.left, n.bottom - 1, n.right, n.bottom}, color);
    FillSolidRect(RectI{n.left, n.top, n.left + 1, n.bottom}, color);
    FillSolidRect(RectI{n.right - 1, n.top, n.right, n.bottom}, color);
}

void DeviceContext::DrawEdge(const RectI& r, unsigned edge, unsigned sides)
{
    RectI n = r;
    n.Normalize();
    // Outer edge first, then the inner one a pixel further in; each has a top-left and a
    // bottom-right colour.
    struct Ring { unsigned raised, sunken; int topLeftRaised, bottomRightRaised, topLeftSunken, bottomRightSunken; };
    const Ring rings[2] = {
        {kEdgeRaisedOuter, kEdgeSunkenOuter, kColor3DLight, kColor3DDkShadow, kColorBtnShadow, kColorBtnHighlight},
        {kEdgeRaisedInner, kEdgeSunkenInner, kColorBtnHighlight, kColorBtnShadow, kColor3DDkShadow, kColor3DLight},
    };
    for (const Ring& ring : rings) {
        // A ring that is not asked for is skipped without shrinking the rectangle, so an inner
        // edge alone is drawn at the outermost place.
        if (!(edge & (ring.raised | ring.sunken)) || n.IsEmpty())
            continue;
        // If both the raised and the sunken bit of a ring are set, raised wins.
        bool raised = (edge & ring.raised) != 0;
        ColorValue topLeft = GetSystemColor(raised ? ring.topLeftRaised : ring.topLeftSunken);
        ColorValue bottomRight = GetSystemColor(raised ? ring.bottomRightRaised : ring.bottomRightSunken);
        if (sides & kEdgeSideTop)
            FillSolidRect(RectI{n.left, n.top, n.right, n.top + 1}, topLeft);
        if (sides & kEdgeSideLeft)
            FillSolidRect(RectI{n.left, n.top, n.left + 1, n.bottom}, topLeft);
        // Bottom and right come after top and left, so the corners they share take the
        // bottom-right colour.
        if (sides & kEdgeSideBottom)
            FillSolidRect(RectI{n.left, n.bottom - 1, n.right, n.bottom}, bottomRight);
        if (sides & kEdgeSideRight)
            FillSolidRect(RectI{n.right - 1, n.top, n.right, n.bottom}, bottomRight);
        n.Inflate(-1, -1);
    }
}

void DeviceContext::DrawFrameControl(const RectI& r, unsigned kind, unsigned state)
{
    // Scroll buttons are the one kind drawn here; for others the call does nothing.
    if (kind != kFrameControlScroll)
        return;
    RectI n = r;
    n.Normalize();
    if (n.IsEmpty())
        return;
    FillSolidRect(n, GetSystemColor(kColorBtnFace));
    DrawEdge(n, kEdgeRaisedOuter | kEdgeRaisedInner, kEdgeSidesAll);
    // The arrow: a filled triangle in the button's middle.
    int size = std::max(1, std::min(n.Width(), n.Height()) / 4);
    int cx = (n.left + n.right) / 2;
    int cy = (n.top + n.bottom) / 2;
    ColorValue arrow = GetSystemColor(kColorWindowText);
    bool down = (state & kFrameScrollDown) != 0;
    // Each row is two units narrower than the one before. In a 16 x 16 button at 0 the size is 4
    // and the centre 8: the up arrow starts at y = 10 with 7 units, from 5 to 12, and ends at y =
    // 7 with one.
    for (int i = 0; i < size; ++i) {
        int y = down ? cy - size / 2 + i : cy + size / 2 - i;
        FillSolidRect(RectI{cx - (size - 1 - i), y, cx + (size - i), y + 1}, arrow);
    }
}

void DeviceContext::PolyBezierTo(const std::vector<PointI>& points)
{
    PointI start = LogicalToDevice(m_current);
    if (!m_inPath) {
        FlushBatch();
        cairo_new_path(m_cr);
    } else {
        // The recorded lines cannot hold a curve, so the path must be stroked by cairo.
        m_pathPlain = false;
    }
    if (!cairo_has_current_point(m_cr))
        cairo_move_to(m_cr, start.x + 0.5, start.y + 0.5);
    // Each curve takes three points, two controls and the end, and begins where the last one
    // ended. Points left over are ignored: of seven, the last is not used.
    for (size_t i = 0; i + 2 < points.size(); i += 3) {
        PointI a = LogicalToDevice(points[i]);
        PointI b = LogicalToDevice(points[i + 1]);
        PointI c = LogicalToDevice(points[i + 2]);
        cairo_curve_to(m_cr, a.x + 0.5, a.y + 0.5, b.x + 0.5, b.y + 0.5, c.x + 0.5, c.y + 0.5);
        m_current = points[i + 2];
    }
    if (!m_inPath) {
        ApplyPen();
        cairo_stroke(m_cr);
    }
}

void DeviceContext::DrawBitmap(const Bitmap& bitmap, const RectI& target)
{
    if (!bitmap.IsValid())
        return;
    RectI d = LogicalToDevice(target);
    // The target is put in order first, so a flipped axis moves the picture but does not mirror
    // it.
    d.Normalize();
    if (d.IsEmpty())
        return;
    FlushBatch();
    cairo_save(m_cr);
    cairo_translate(m_cr, d.left, d.top);
    // The matrix stretches the bitmap to the target: 32 pixels onto 64 gives a factor of 2. The
    // empty check above keeps the factors from being zero.
    cairo_scale(m_cr, double(d.Width()) / bitmap.Width(), double(d.Height()) / bitmap.Height());
    cairo_set_source_surface(m_cr, bitmap.Surface(), 0, 0);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
}

void DeviceContext::BeginPath()
{
    cairo_new_path(m_cr);
    m_inPath = true;
    m_pathLines.clear();
    // Starts true only while batching and is cleared by whatever the recorded lines cannot
    // represent; StrokePath relies on it.
    m_pathPlain = Batching();
}

void DeviceContext::EndPath()
{
    // Ends the collecting only; the path stays in the cairo context until StrokePath.
    m_inPath = false;
}

void DeviceContext::StrokePath()
{
    // A path of straight lines goes to the batch if it takes them; otherwise cairo strokes the
    // path it holds. With a null pen nothing is drawn, but the path is still dropped below.
    if (m_state.pen.style != kPenNull && !(m_pathPlain && BatchStroke(m_pathLines))) {
        FlushBatch();
        ApplyPen();
        cairo_stroke(m_cr);
    }
    m_pathLines.clear();
    m_pathPlain = false;
    cairo_new_path(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
}

TextMetricsInfo DeviceContext::GetTextMetrics() const
{
    return CurrentFont().Metrics();
}

SizeI DeviceContext::GetTextExtent(const std::string& text) const
{
    const Font& font = CurrentFont();
    // The height is the font's and does not depend on the text, so an empty text is 0 wide but a
    // full line high.
    return SizeI{static_cast<int>(std::lround(LayoutWidth(font, text))), font.Metrics().height};
}

std::vector<std::string> DeviceContext::WrapLines(const std::string& text, int width, bool wordBreak) const
{
    std::vector<std::string> paragraphs;
    std::string current;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // The carriage return of a CR LF pair is skipped and the line feed ends the line, so the
        // pair counts once. A lone CR or LF ends a line too.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (c == '\n' || c == '\r') {
            paragraphs.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The rest is added even when empty, so there is at least one paragraph and a final line break
    // gives an empty last line.
    paragraphs.push_back(current);
    if (!wordBreak)
        return paragraphs;
    std::vector<std::string> lines;
    for (const auto& paragraph : paragraphs) {
        std::string line;
        size_t pos = 0;
        bool any = false;
        while (pos <= paragraph.size()) {
            size_t space = paragraph.find(' ', pos);
            std::string word = paragraph.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
            // Once a first word was taken, even an empty one, the space is put back, so leading
            // and repeated spaces survive within a line.
            std::string candidate = line.empty() && !any ? word : line + " " + word;
            // Words are added while the line fits. If "aa bb" fits and "aa bb cc" does not, the
            // lines are "aa bb" and "cc", and the space at the break is dropped. A single word
            // that is too wide stays whole on its own line.
            if (any && GetTextExtent(candidate).cx > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            any = true;
            if (space == std::string::npos)
                break;
            pos = space + 1;
        }
        lines.push_back(line);
    }
    return lines;
}

// Lays the text out in the rectangle and returns the total height of its lines in logical units.
// With kTextCalcRect nothing is drawn and the rectangle is resized to the text instead.
// Single-line text is neither split nor wrapped, and only for it do the vertical alignment flags
// count.
int DeviceContext::DrawText(const std::string& text, RectI& rect, unsigned flags)
{
    const Font& font = CurrentFont();
    int lineHeight = font.Metrics().height;
    bool wordBreak = (flags & kTextWordBreak) && !(flags & kTextSingleLine);
    int width = rect.Width();
    if (wordBreak) {
        // A word wider than the rectangle widens it.
        size_t pos = 0;
        while (pos <= text.size()) {
            size_t end = text.find_first_of(" \r\n", pos);
            std::string word = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
            width = std::max(width, GetTextExtent(word).cx);
            if (end == std::string::npos)
                break;
            pos = end + 1;
        }
    }
    std::vector<std::string> lines = (flags & kTextSingleLine) ? std::vector<std::string>{text}
                                                               : WrapLines(text, width, wordBreak);
    int total = lineHeight * static_cast<int>(lines.size());
    if (flags & kTextCalcRect) {
        int widest = 0;
        for (const auto& l : lines)
            widest = std::max(widest, GetTextExtent(l).cx);
        rect.right = rect.left + (wordBreak ? std::max(widest, 0) : widest);
        if (wordBreak && widest > rect.Width())
            rect.right = rect.left + widest;
        // The top left corner stays and the height follows from the lines: three lines of 15 make
        // it 45.
        rect.bottom = rect.top + total;
        return total;
    }
    int y = rect.top;
    if (flags & kTextSingleLine) {
        if (flags & kTextVCenter)
            y = (rect.top + rect.bottom) / 2 - total / 2;
        else if (flags & kTextBottom)
            y = rect.bottom - total;
    }
    // Each line is cut to the rectangle's own width, not to the width widened for long words
    // above.
    if (flags & kTextEndEllipsis)
        for (auto& line : lines)
            line = Ellipsized(line, rect.Width());
    double x = rect.left;
    unsigned align = kAlignLeft;
    if (flags & kTextCenter) {
        x = (rect.left + rect.right) / 2.0;
        align = kAlignCenter;
    } else if (flags & kTextRight) {
        x = rect.right;
        align = kAlignRight;
    }
    // A clip that cuts nothing is left out: it costs a printed page's output dearly per cell.
    RectI d = LogicalToDevice(rect);
    d.Normalize();
    bool clip = !(flags & kTextNoClip);
    // The clip can be spared only for a single unrotated line, whose painted box can be worked out
    // beforehand. An empty line paints nothing; a line that could not be shaped here keeps its
    // clip.
    if (clip && lines.size() == 1 && font.Record().escapement == 0) {
        if (lines.front().empty()) {
            clip = false;
        } else if (const ShapedLine* line = Shaped(font, lines.front())) {
            RunPlacement place = PlaceRun(*this, x, y, line->Width(), line->Baseline(), lineHeight, align);
            clip = !LineInside(*this, *line, lineHeight, !m_state.bkTransparent, place, d);
        }
    }
    if (clip) {
        FlushBatch();
        cairo_save(m_cr);
        cairo_new_path(m_cr);
        cairo_rectangle(m_cr, d.left, d.top, d.Width(), d.Height());
        cairo_clip(m_cr);
    }
    for (const auto& line : lines) {
        // Under a temporary clip the run must not be gathered: the batch would draw it only after
        // the restore below has taken the clip away.
        DrawTextRun(x, y, line, align, !clip);
        y += lineHeight;
    }
    if (clip)
        cairo_restore(m_cr);
    return total;
}

// Cuts whole characters from the end until the line with three dots fits, assuming that a longer
// head is never narrower. If not even the dots fit, they alone are returned.
std::string DeviceContext::Ellipsized(const std::string& line, int width) const
{
    if (GetTextExtent(line).cx <= width)
        return line;
    // Character starts of the line (UTF-8 lead bytes); the longest fitting head wins.
    std::vector<size_t> starts;
    for (size_t i = 0; i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    size_t low = 0, high = starts.size();  // number of characters kept
    while (low < high) {
        // Rounding up makes the search end, because low = mid then moves on by at least one. If
        // six equally wide characters must fit into five places, it tries 3, 1 and 2 and keeps 2,
        // as "ab..." is five long.
        size_t mid = (low + high + 1) / 2;
        std::string head = line.substr(0, mid < starts.size() ? starts[mid] : line.size()) + "...";
        if (GetTextExtent(head).cx <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return line.substr(0, low < starts.size() ? starts[low] : line.size()) + "...";
}

void DeviceContext::DrawTextRun(double x, double y, const std::string& text, unsigned align, bool mayBatch)
{
    if (text.empty())
        return;
    const Font& font = CurrentFont();
    // The line or layout belongs to the cache, so no other text may be shaped before this one is
    // drawn.
    ShapedLine* line = Shaped(font, text);
    PangoLayout* layout = line ? nullptr : Layout(font, text);
    double w, baseline;
    if (line) {
        w = line->Width();
        baseline = line->Baseline();
    } else {
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        w = logical.width / double(PANGO_SCALE);
        baseline = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
    }
    const auto& s = m_state;
    RunPlacement place = PlaceRun(*this, x, y, w, baseline, font.Metrics().height, align);
    double ox = place.ox, oy = place.oy;
    // A batch takes glyphs without background or rotation, so runs with either are drawn directly,
    // as are texts laid out by Pango.
    if (mayBatch && line && Batching() && s.bkTransparent && font.Record().escapement == 0 &&
        GlyphBatch::Batchable(*line)) {
        double sx = ScaleX(), sy = ScaleY();
        const DrawingBatch::Box box = LinePaintBox(*this, *line, font.Metrics().height, false, place);
        // The batch draws in the scaled units only: the run's place moves into its position,
        // taken as the drawing of a text layout takes it, from the current point (which the
        // graphics library keeps in fixed point).
        double bx = place.dx / sx + ox, by = place.dy / sy + oy;
        cairo_save(m_cr);
        cairo_scale(m_cr, sx, sy);
        cairo_move_to(m_cr, bx, by);
        cairo_get_current_point(m_cr, &bx, &by);
        cairo_restore(m_cr);
        Gather([&](DrawingBatch& batch) { return batch.AddText(*line, s.textColor, sx, sy, bx, by, box); });
        return;
    }
    // From here the run is drawn at once, on top of everything gathered before it.
    FlushBatch();
    cairo_save(m_cr);
    // The origin moves to the reference point before scaling and rotating, so the alignment
    // offsets are in font units and turn with the text.
    cairo_translate(m_cr, place.dx, place.dy);
    cairo_scale(m_cr, ScaleX(), ScaleY());
    if (font.Record().escapement != 0)
        cairo_rotate(m_cr, -font.Record().escapement * kPi / 1800.0);
    if (!s.bkTransparent) {
        // The background goes first so that the glyphs lie on it; it spans the run's width and the
        // font's height.
        cairo_rectangle(m_cr, ox, oy, w, font.Metrics().height);
        SetCairoColor(s.bkColor);
        cairo_fill(m_cr);
    }
    cairo_move_to(m_cr, ox, oy);
    SetCairoColor(s.textColor);
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_GRAY);
    if (line)
        line->Show(m_cr);
    else
        pango_cairo_show_layout(m_cr, layout);
    cairo_restore(m_cr);
}

void DeviceContext::ExtTextOut(int x, int y, unsigned options, const RectI* clip, const std::string& text)
{
    FlushBatch();
    cairo_save(m_cr);
    // The clip applies only when both the option and a rectangle are given.
    if ((options & kTextOutClipped) && clip) {
        RectI d = LogicalToDevice(*clip);
        d.Normalize();
        cairo_new_path(m_cr);
        cairo_rectangle(m_cr, d.left, d.top, d.Width(), d.Height());
        cairo_clip(m_cr);
    }
    // The alignment comes from the state here, unlike in DrawText, which takes it from its flags.
    // Gathering is refused because a clip set above ends with this call.
    DrawTextRun(x, y, text, m_state.textAlign, false);
    cairo_restore(m_cr);
}

} // namespace tvplatform
