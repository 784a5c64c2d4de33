#pragma once

#include "platform/GdiTypes.h"

#include <cairo.h>

#include <string>
#include <vector>

namespace tvplatform {

class ShapedLine;

// Plain text lines of one font, colour and scale gathered into one drawing operation. A printed
// page costs its surface bookkeeping, output and compression per operation, and a page of cells
// draws hundreds of short texts one after another; drawn together they are one operation with
// every glyph where its own line would have put it.
class GlyphBatch
{
public:
    GlyphBatch() = default;
    ~GlyphBatch();
    GlyphBatch(const GlyphBatch&) = delete;
    GlyphBatch& operator=(const GlyphBatch&) = delete;

    bool Empty() const { return m_glyphs.empty(); }
    // Whether the line's glyphs can be drawn in a batch at all (every glyph a real one of the
    // font, in logical order).
    static bool Batchable(const ShapedLine& line);
    // Whether the line can join the lines gathered so far (an empty batch takes any).
    bool Joins(const ShapedLine& line, ColorValue color, double scaleX, double scaleY) const;
    // Adds a batchable line that joins, with its top-left corner at (x, y) in the scaled units
    // (the target's units divided by the scale).
    void Add(const ShapedLine& line, ColorValue color, double scaleX, double scaleY, double x, double y);
    // Draws the gathered lines as one operation and empties the batch.
    void Draw(cairo_t* cr);

private:
    // The font's scaled font as a text layout draws it, or null.
    static cairo_scaled_font_t* ScaledFontOf(const ShapedLine& line);

    cairo_scaled_font_t* m_font = nullptr;
    ColorValue m_color = 0;
    double m_scaleX = 1, m_scaleY = 1;
    std::vector<cairo_glyph_t> m_glyphs;
    std::string m_text;
    std::vector<cairo_text_cluster_t> m_clusters;
};

} // namespace tvplatform
