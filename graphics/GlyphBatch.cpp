#include "graphics/GlyphBatch.h"

#include "graphics/PlainTextShaper.h"

#include <pango/pangocairo.h>

namespace tvplatform {

cairo_scaled_font_t* GlyphBatch::ScaledFontOf(const ShapedLine& line)
{
    PangoFont* font = line.m_pattern ? line.m_pattern->analysis.font : nullptr;
    if (!font || !PANGO_IS_CAIRO_FONT(font))
        return nullptr;
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
    return scaled && cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS ? scaled : nullptr;
}

GlyphBatch::~GlyphBatch()
{
    if (m_font)
        cairo_scaled_font_destroy(m_font);
}

bool GlyphBatch::Batchable(const ShapedLine& line)
{
    const PangoGlyphString* glyphs = line.m_glyphs;
    if (!glyphs || glyphs->num_glyphs <= 0 || line.m_text.empty() || !ScaledFontOf(line))
        return false;
    // A text layout leaves empty glyphs out and draws boxes for unknown ones; such lines, and
    // clusters out of logical order, keep their own drawing.
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
        PangoGlyph glyph = glyphs->glyphs[i].glyph;
        if (glyph == PANGO_GLYPH_EMPTY || (glyph & PANGO_GLYPH_UNKNOWN_FLAG))
            return false;
        if (i > 0 && glyphs->log_clusters[i] < glyphs->log_clusters[i - 1])
            return false;
    }
    return glyphs->log_clusters[0] == 0 && glyphs->log_clusters[glyphs->num_glyphs - 1] < int(line.m_text.size());
}

bool GlyphBatch::Joins(const ShapedLine& line, ColorValue color, double scaleX, double scaleY) const
{
    return Empty() || (ScaledFontOf(line) == m_font && color == m_color && scaleX == m_scaleX && scaleY == m_scaleY);
}

void GlyphBatch::Add(const ShapedLine& line, ColorValue color, double scaleX, double scaleY, double x, double y)
{
    if (Empty()) {
        cairo_scaled_font_t* font = cairo_scaled_font_reference(ScaledFontOf(line));
        if (m_font)
            cairo_scaled_font_destroy(m_font);
        m_font = font;
        m_color = color;
        m_scaleX = scaleX;
        m_scaleY = scaleY;
    }
    // The positions a text layout gives the glyphs drawn from (x, y): each glyph's offset from
    // the run's pen position, the baseline carried in the vertical offset.
    const PangoGlyphString* glyphs = line.m_glyphs;
    int position = 0;
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
        const PangoGlyphInfo& glyph = glyphs->glyphs[i];
        double gx = x + double(position + glyph.geometry.x_offset) / PANGO_SCALE;
        double gy = glyph.geometry.y_offset == 0 ? y : y + double(glyph.geometry.y_offset) / PANGO_SCALE;
        m_glyphs.push_back(cairo_glyph_t{glyph.glyph, gx, gy});
        position += glyph.geometry.width;
        // A cluster: the glyphs that share a text start, up to the next start (or the end).
        if (i == 0 || glyphs->log_clusters[i] != glyphs->log_clusters[i - 1]) {
            int start = glyphs->log_clusters[i];
            int end = static_cast<int>(line.m_text.size());
            for (int j = i + 1; j < glyphs->num_glyphs; ++j)
                if (glyphs->log_clusters[j] != start) {
                    end = glyphs->log_clusters[j];
                    break;
                }
            m_clusters.push_back(cairo_text_cluster_t{end - start, 0});
        }
        ++m_clusters.back().num_glyphs;
    }
    m_text += line.m_text;
}

void GlyphBatch::Draw(cairo_t* cr)
{
    if (Empty())
        return;
    cairo_save(cr);
    cairo_scale(cr, m_scaleX, m_scaleY);
    cairo_set_scaled_font(cr, m_font);
    cairo_set_source_rgb(cr, RedOf(m_color) / 255.0, GreenOf(m_color) / 255.0, BlueOf(m_color) / 255.0);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    // With the text and its clusters a document surface keeps the characters behind the glyphs,
    // as a text layout's drawing does.
    if (cairo_surface_has_show_text_glyphs(cairo_get_target(cr)))
        cairo_show_text_glyphs(cr, m_text.c_str(), static_cast<int>(m_text.size()), m_glyphs.data(),
                               static_cast<int>(m_glyphs.size()), m_clusters.data(),
                               static_cast<int>(m_clusters.size()), cairo_text_cluster_flags_t(0));
    else
        cairo_show_glyphs(cr, m_glyphs.data(), static_cast<int>(m_glyphs.size()));
    cairo_restore(cr);
    m_glyphs.clear();
    m_text.clear();
    m_clusters.clear();
}

} // namespace tvplatform
