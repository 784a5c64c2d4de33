/*
 * Shapes single lines of printable ASCII by reusing one text-engine run per font and letter class.
 * Shape turns away unsuitable text, takes the font's runs from RunsOf, which builds and caches
 * them on first use, and fills a ShapedLine with glyphs, width, baseline and ink box. The line
 * only borrows its run from that cache, so the shaper must outlive any line still to be drawn.
 * Show works on a copy of the run, because other lines share the cached one.
 */
#include "graphics/PlainTextShaper.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace tvplatform {
namespace {

// One ASCII letter is enough to choose the Latin run: "A1" is Latin, "12:30" is common.
bool HasLetter(std::string_view text)
{
    for (char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            return true;
    return false;
}

// The printable ASCII characters with letters and without.
std::string PrintableSample(bool letters)
{
    std::string sample;
    // Covers 0x20 to 0x7E: 95 characters with letters, 43 without. The first sample also holds
    // digits and punctuation, since Latin texts may contain them.
    for (char c = 0x20; c < 0x7F; ++c)
        if (letters || !HasLetter(std::string_view(&c, 1)))
            sample += c;
    return sample;
}

} // namespace

// The runs a font's plain texts fall into, each from a layout of all the characters of its class.
struct PlainTextShaper::FontRuns
{
    bool usable = false;
    PangoItem* latin = nullptr;
    PangoItem* common = nullptr;
    int baseline = 0;
    // The ink of each glyph of the samples about its origin on the baseline (y down), by glyph;
    // a text shaped into other glyphs (a ligature) asks the font for theirs.
    std::vector<std::pair<PangoGlyph, PangoRectangle>> glyphInk;

    PangoRectangle InkOf(PangoFont* font, PangoGlyph glyph) const
    {
        // The binary search relies on RunsOf having sorted the entries by glyph.
        auto found = std::lower_bound(glyphInk.begin(), glyphInk.end(), glyph,
                                      [](const auto& entry, PangoGlyph g) { return entry.first < g; });
        if (found != glyphInk.end() && found->first == glyph)
            return found->second;
        PangoRectangle ink;
        pango_font_get_glyph_extents(font, glyph, &ink, nullptr);
        return ink;
    }

    ~FontRuns()
    {
        // Both items are copies owned here; either is null when RunsOf stopped early.
        if (latin)
            pango_item_free(latin);
        if (common)
            pango_item_free(common);
    }
};

ShapedLine::ShapedLine() = default;

ShapedLine::~ShapedLine()
{
    if (m_glyphs)
        pango_glyph_string_free(m_glyphs);
    if (m_item)
        pango_item_free(m_item);
}

double ShapedLine::Width() const
{
    // The text engine counts in 1/1024 units, so 1536 gives 1.5.
    return m_width / double(PANGO_SCALE);
}

double ShapedLine::Baseline() const
{
    return m_baseline / double(PANGO_SCALE);
}

ShapedLine::InkBox ShapedLine::Ink() const
{
    auto units = [](int value) { return value / double(PANGO_SCALE); };
    return InkBox{units(m_inkLeft), units(m_inkTop), units(m_inkRight), units(m_inkBottom)};
}

void ShapedLine::Show(cairo_t* cr)
{
    // Shape clears the pattern before its checks, so a line it refused draws nothing.
    if (!m_glyphs || !m_pattern)
        return;
    // The copy is remade only when the line has moved to another run, such as from "12" to "ab" or
    // to another font.
    if (!m_item || m_itemPattern != m_pattern) {
        if (m_item)
            pango_item_free(m_item);
        m_item = pango_item_copy(const_cast<PangoItem*>(m_pattern));
        m_itemPattern = m_pattern;
    }
    // The copied run still describes the sample it came from; it must cover this line's text
    // instead.
    m_item->offset = 0;
    m_item->length = static_cast<int>(m_text.size());
    m_item->num_chars = static_cast<int>(m_text.size());  // one byte per character
    PangoGlyphItem run{m_item, m_glyphs, 0, 0, 0};
    pango_cairo_show_glyph_item(cr, m_text.c_str(), &run);
}

PlainTextShaper& PlainTextShaper::Shared()
{
    static PlainTextShaper shaper;
    return shaper;
}

PlainTextShaper::~PlainTextShaper() = default;

bool PlainTextShaper::IsPlain(std::string_view text)
{
    if (text.empty())
        return false;
    // Bytes from 0x80 up are refused whether char is signed (they are negative) or unsigned (they
    // exceed 0x7E).
    for (char c : text)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

const PlainTextShaper::FontRuns& PlainTextShaper::RunsOf(const Font& font)
{
    std::string key(reinterpret_cast<const char*>(&font.Record()), sizeof(LogFontRecord));
    // Held through the whole build, so no other thread sees half-filled runs. The returned
    // reference outlives the lock because entries are never removed.
    std::lock_guard<std::mutex> lock(m_mutex);
    auto& entry = m_fonts[key];
    if (entry)
        return *entry;
    entry = std::make_unique<FontRuns>();
    FontRuns& runs = *entry;
    // Each class must lay out as one run of one font with every glyph present, on one baseline,
    // and its own shaping must give the layout's width.
    PangoLayout* layout = pango_layout_new(SharedTextContext());
    pango_layout_set_font_description(layout, font.Description());
    bool usable = true;
    int baseline = -1;
    for (bool letters : {true, false}) {
        std::string sample = PrintableSample(letters);
        pango_layout_set_text(layout, sample.c_str(), static_cast<int>(sample.size()));
        PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
        // The runs form a linked list; a second node means part of the sample needed another font
        // or script.
        if (pango_layout_get_line_count(layout) != 1 || !line || !line->runs || line->runs->next) {
            usable = false;
            break;
        }
        auto* run = static_cast<PangoGlyphItem*>(line->runs->data);
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        bool whole = run->item->offset == 0 && run->item->length == static_cast<int>(sample.size());
        for (int i = 0; whole && i < run->glyphs->num_glyphs; ++i)
            whole = !(run->glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) &&
                    run->glyphs->glyphs[i].glyph != PANGO_GLYPH_EMPTY;
        // A baseline of -1 means no class has been measured yet. Both classes must agree, because
        // Shape uses one baseline for either.
        if (!whole || (baseline >= 0 && baseline != pango_layout_get_baseline(layout))) {
            usable = false;
            break;
        }
        baseline = pango_layout_get_baseline(layout);
        for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
            PangoRectangle ink;
            pango_font_get_glyph_extents(run->item->analysis.font, run->glyphs->glyphs[i].glyph, &ink, nullptr);
            runs.glyphInk.emplace_back(run->glyphs->glyphs[i].glyph, ink);
        }
        PangoItem* item = pango_item_copy(run->item);
        (letters ? runs.latin : runs.common) = item;
        PangoGlyphString* glyphs = pango_glyph_string_new();
        // Shapes the sample just as Shape will shape texts; a width unlike the layout's shows that
        // the short way would place glyphs differently.
        pango_shape_with_flags(sample.c_str(), static_cast<int>(sample.size()), sample.c_str(),
                               static_cast<int>(sample.size()), &item->analysis, glyphs, PANGO_SHAPE_NONE);
        usable = pango_glyph_string_get_width(glyphs) == logical.width;
        pango_glyph_string_free(glyphs);
        if (!usable)
            break;
    }
    g_object_unref(layout);
    std::sort(runs.glyphInk.begin(), runs.glyphInk.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // An unusable font stays cached too, so later calls fall back without testing it again.
    runs.usable = usable;
    runs.baseline = baseline;
    return runs;
}

bool PlainTextShaper::Shape(const Font& font, std::string_view text, ShapedLine& line)
{
    // Cleared first, so every false return leaves neither text nor pattern; the glyph string is
    // kept for reuse.
    line.m_text.clear();
    line.m_pattern = nullptr;
    const LogFontRecord& record = font.Record();
    if (!IsPlain(text) || record.underline || record.strikeOut)
        return false;
    const FontRuns& runs = RunsOf(font);
    if (!runs.usable)
        return false;
    const PangoItem* pattern = HasLetter(text) ? runs.latin : runs.common;
    if (!line.m_glyphs)
        line.m_glyphs = pango_glyph_string_new();
    PangoGlyphString* glyphs = line.m_glyphs;
    int length = static_cast<int>(text.size());
    pango_shape_with_flags(text.data(), length, text.data(), length, &pattern->analysis, glyphs, PANGO_SHAPE_NONE);
    // The layout draws its glyphs on the baseline, and the line carries the baseline in each
    // glyph's vertical offset so that drawing gives the same positions; that holds for glyphs
    // that the font leaves on the baseline, which plain text's are (others take the layout).
    int origin = 0;
    int inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;
    bool inked = false;
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
        PangoGlyphInfo& glyph = glyphs->glyphs[i];
        // Tested before the baseline overwrites the offset. Leaving here may abandon half-adjusted
        // glyphs, but the null pattern keeps Show from drawing them.
        if (glyph.geometry.y_offset != 0 || (glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG))
            return false;
        glyph.geometry.y_offset = runs.baseline;
        PangoRectangle ink = runs.InkOf(pattern->analysis.font, glyph.glyph);
        // A space has no ink and must not stretch the box, yet its width still moves the origin.
        if (ink.width > 0 && ink.height > 0) {
            // After a glyph 600 wide, one whose ink starts at 50 has its left edge at 650.
            int x = origin + glyph.geometry.x_offset + ink.x;
            inkLeft = inked ? std::min(inkLeft, x) : x;
            inkRight = inked ? std::max(inkRight, x + ink.width) : x + ink.width;
            inkTop = inked ? std::min(inkTop, ink.y) : ink.y;
            inkBottom = inked ? std::max(inkBottom, ink.y + ink.height) : ink.y + ink.height;
            inked = true;
        }
        origin += glyph.geometry.width;
    }
    line.m_text.assign(text);
    line.m_pattern = pattern;
    line.m_width = pango_glyph_string_get_width(glyphs);
    line.m_baseline = runs.baseline;
    line.m_inkLeft = inkLeft;
    line.m_inkRight = inkRight;
    // Ink is measured from the baseline with y down, so a baseline of 900 and a top of -700 give
    // 200 from the line's top. Without ink, the box is empty and lies on the baseline.
    line.m_inkTop = runs.baseline + inkTop;
    line.m_inkBottom = runs.baseline + inkBottom;
    return true;
}

} // namespace tvplatform
