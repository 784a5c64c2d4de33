#pragma once

#include "graphics/Font.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

typedef struct _PangoGlyphString PangoGlyphString;
typedef struct _PangoItem PangoItem;
typedef struct _cairo cairo_t;

namespace tvplatform {

// One line of plain text shaped in a font: its glyphs, logical width and baseline, exactly as a
// full text layout of the same text gives them.
class ShapedLine
{
public:
    ShapedLine();
    ~ShapedLine();
    ShapedLine(const ShapedLine&) = delete;
    ShapedLine& operator=(const ShapedLine&) = delete;

    const std::string& Text() const { return m_text; }
    // Logical width and the distance from the top to the baseline, in the font's units.
    double Width() const;
    double Baseline() const;
    // A box that holds every inked pixel of the line, in the font's units from the line's
    // top-left corner.
    struct InkBox
    {
        double left, top, right, bottom;
    };
    InkBox Ink() const;
    // Draws the line with its top-left corner at the context's current point, glyph for glyph
    // where a layout of the text would put them.
    void Show(cairo_t* cr);

private:
    friend class PlainTextShaper;
    friend class GlyphBatch;
    std::string m_text;
    PangoGlyphString* m_glyphs = nullptr;
    const PangoItem* m_pattern = nullptr;  // the font's run of this script class (not owned)
    PangoItem* m_item = nullptr;           // a copy of a pattern for drawing, made when first drawn
    const PangoItem* m_itemPattern = nullptr;
    int m_width = 0;                       // in text-engine units
    int m_baseline = 0;
    int m_inkLeft = 0, m_inkTop = 0, m_inkRight = 0, m_inkBottom = 0;
};

// Shapes plain text without a full text layout. A layout of a short text spends most of its time
// outside the shaping itself (splitting into runs, finding break opportunities, building lines);
// a single line of printable ASCII in a font that holds all of those characters is always one
// run whose analysis depends only on the font and on whether the text has a letter (Latin) or
// none (common script). The shaper keeps that run per font, taken from a real layout, and shapes
// each text into it; every other text, and a font drawn underlined or struck out, takes the full
// layout.
class PlainTextShaper
{
public:
    static PlainTextShaper& Shared();
    ~PlainTextShaper();

    // One or more characters, all printable ASCII (no tab, no line break).
    static bool IsPlain(std::string_view text);
    // Shapes the text in the font into `line` and answers true; false when the text or the font
    // needs the full layout (the line then holds no text).
    bool Shape(const Font& font, std::string_view text, ShapedLine& line);

private:
    struct FontRuns;
    const FontRuns& RunsOf(const Font& font);

    std::mutex m_mutex;
    // Keyed by the bytes of the font record; a program draws in a few fonts.
    std::unordered_map<std::string, std::unique_ptr<FontRuns>> m_fonts;
};

} // namespace tvplatform
