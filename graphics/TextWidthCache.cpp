/*
 * Finds a text's width by font record, then by text, and runs the caller's measurement only on a
 * miss. Measuring happens outside the lock, so two threads may measure one text and the first
 * stored width stays.
 */
#include "graphics/TextWidthCache.h"

#include <cstring>

namespace tvplatform {

TextWidthCache& TextWidthCache::Shared()
{
    static TextWidthCache cache;
    return cache;
}

TextWidthCache::FontWidths& TextWidthCache::Of(const LogFontRecord& record)
{
    if (m_last && std::memcmp(&m_last->record, &record, sizeof record) == 0)
        return *m_last;
    std::string key(reinterpret_cast<const char*>(&record), sizeof record);
    auto& entry = m_fonts[key];
    if (!entry) {
        entry = std::make_unique<FontWidths>();
        entry->record = record;
    }
    // The entry sits behind a unique_ptr, so this pointer survives a rehash of the map.
    m_last = entry.get();
    return *entry;
}

double TextWidthCache::Width(const Font& font, std::string_view text, const std::function<double()>& measure)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Widths& widths = Of(font.Record()).widths;
        auto known = widths.find(text);
        if (known != widths.end())
            return known->second;
    }
    double width = measure();
    std::lock_guard<std::mutex> lock(m_mutex);
    // Looked up again: m_last may have moved meanwhile.
    Widths& widths = Of(font.Record()).widths;
    if (widths.size() >= kLimitPerFont)
        widths.clear();
    widths.emplace(std::string(text), width);
    return width;
}

} // namespace tvplatform
