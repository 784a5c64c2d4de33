/*
 * Turns a font record into a Pango description and a set of whole-number metrics. The constructor
 * first settles the em size from the record's height, then builds the description at that size and
 * reads the metrics from it. Measurements go through the single context of SharedTextContext,
 * which is created on first use and kept from then on.
 */
#include "graphics/Font.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tvplatform {

PangoContext* SharedTextContext()
{
    static PangoContext* context = [] {
        PangoFontMap* map = pango_cairo_font_map_new();
        PangoContext* ctx = pango_font_map_create_context(map);
        // The context holds its own reference to the font map, so the local one can be dropped.
        g_object_unref(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(ctx, options);
        cairo_font_options_destroy(options);
        // At 72 dots per inch a point equals one unit, so point sizes and absolute sizes agree.
        pango_cairo_context_set_resolution(ctx, 72.0);
        pango_context_set_round_glyph_positions(ctx, FALSE);
        return ctx;
    }();
    return context;
}

namespace {

// Times PANGO_SCALE (1024) this is 102,400,000, which still fits a 32-bit integer.
constexpr double kMaxFontEm = 100000;

// The caller owns the result and must free it.
PangoFontDescription* DescribeAt(const LogFontRecord& record, double em)
{
    PangoFontDescription* d = pango_font_description_new();
    std::string face = record.FaceName();
    pango_font_description_set_family(d, face.empty() ? "Arial" : face.c_str());
    // A weight of zero or less means normal, 400; others are held within 100 to 1000, so 50
    // becomes 100.
    int weight = record.weight <= 0 ? 400 : record.weight;
    pango_font_description_set_weight(d, static_cast<PangoWeight>(std::clamp(weight, 100, 1000)));
    pango_font_description_set_style(d, record.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(d, em * PANGO_SCALE);
    return d;
}

TextMetricsInfo ReadMetrics(PangoFontDescription* d)
{
    PangoFontMetrics* m = pango_context_get_metrics(SharedTextContext(), d, nullptr);
    TextMetricsInfo info;
    info.ascent = static_cast<int>(std::lround(pango_font_metrics_get_ascent(m) / double(PANGO_SCALE)));
    info.descent = static_cast<int>(std::lround(pango_font_metrics_get_descent(m) / double(PANGO_SCALE)));
    // Sums the rounded parts so that height always equals ascent plus descent: 9.4 and 2.4 give 9
    // + 2 = 11, though their sum would round to 12.
    info.height = info.ascent + info.descent;
    info.aveCharWidth =
        std::max(1, static_cast<int>(std::lround(pango_font_metrics_get_approximate_char_width(m) / double(PANGO_SCALE))));
    pango_font_metrics_unref(m);
    return info;
}

} // namespace

Font::Font(const LogFontRecord& record) : m_record(record)
{
    double em = 12;
    if (record.height < 0) {
        // A negative height is the em size itself, and zero leaves the default of 12.
        em = -static_cast<double>(record.height);
    } else if (record.height > 0) {
        // A positive height asks for the cell height: ascent plus descent.
        PangoFontDescription* probe = DescribeAt(record, 1000);
        PangoFontMetrics* m = pango_context_get_metrics(SharedTextContext(), probe, nullptr);
        double cell = (pango_font_metrics_get_ascent(m) + pango_font_metrics_get_descent(m)) / double(PANGO_SCALE);
        pango_font_metrics_unref(m);
        pango_font_description_free(probe);
        // Scales the probe linearly: if an em of 1000 gives a cell of 1150, a height of 20 needs
        // an em of about 17.4. Without usable metrics the height serves as the em.
        em = cell > 0 ? record.height * 1000.0 / cell : record.height;
    }
    // Sizes far beyond any screen or page (and beyond the toolkit's integer size) are cut back.
    em = std::clamp(em, 0.0, kMaxFontEm);
    m_emSize = em;
    m_description = DescribeAt(record, em);
    m_metrics = ReadMetrics(m_description);
}

Font::~Font()
{
    pango_font_description_free(m_description);
}

} // namespace tvplatform
