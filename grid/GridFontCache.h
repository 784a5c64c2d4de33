#pragma once

#include "graphics/Font.h"

#include <map>
#include <memory>
#include <string>

// The fonts of cells that have their own font, one created font per distinct font record. A
// grid keeps one cache, so a font stays valid as long as the grid.
class GridFontCache
{
public:
    // The created font of the record (made on first use).
    const tvplatform::Font* Find(const tvplatform::LogFontRecord& record);
    std::size_t Size() const { return m_fonts.size(); }
    void Clear() { m_fonts.clear(); }

private:
    std::map<std::string, std::unique_ptr<tvplatform::Font>> m_fonts;  // keyed by the record's bytes
};
