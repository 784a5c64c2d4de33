/*
 * Asks Pango's default font map for its families and returns their names in sorted order without
 * repeats.
 */
#include "graphics/FontFamilies.h"

#include <glib-object.h>
#include <pango/pangocairo.h>

#include <algorithm>

namespace tvplatform {

std::vector<std::string> ListFontFamilies()
{
    std::vector<std::string> names;
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(map, &families, &count);
    names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        if (const char* name = pango_font_family_get_name(families[i]))
            names.emplace_back(name);
    // Only the array is ours to free; the families belong to the font map.
    g_free(families);
    std::sort(names.begin(), names.end());
    // Drops adjacent repeats only, hence the sort before it.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

} // namespace tvplatform
