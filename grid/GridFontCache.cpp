#include "grid/GridFontCache.h"

const tvplatform::Font* GridFontCache::Find(const tvplatform::LogFontRecord& record)
{
    // The face name's bytes after its end are not part of the font.
    tvplatform::LogFontRecord normal = record;
    normal.SetFaceName(record.FaceName());
    std::string key(reinterpret_cast<const char*>(&normal), sizeof normal);
    auto& font = m_fonts[key];
    if (!font)
        font = std::make_unique<tvplatform::Font>(normal);
    return font.get();
}
