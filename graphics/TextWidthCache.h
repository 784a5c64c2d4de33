#pragma once

#include "graphics/Font.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tvplatform {

// Widths of texts as measured in a font, kept for the whole program. Every measurement shapes
// the text through one shared text-engine context, so a text in a font has one width whatever
// context measures it; and the same texts come again and again: wrapping tries each line with
// one more word, the rows of a sheet repeat their words, a cell is measured before it is drawn.
class TextWidthCache
{
public:
    static TextWidthCache& Shared();

    // The width of the text in the font, measured by `measure` the first time.
    double Width(const Font& font, std::string_view text, const std::function<double()>& measure);
    // Texts kept per font; past that the font's widths start afresh. Room for every bar label
    // of a 100,000-task chart: a chart rebuild measures each label more than once (its width,
    // then its height; a packed swim-lane sheet measures every bar before building the chart),
    // and a limit below the label count starts afresh within a pass, so that every measurement
    // shapes its text again.
    static constexpr std::size_t kLimitPerFont = 1 << 18;

private:
    struct Hash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Widths = std::unordered_map<std::string, double, Hash, std::equal_to<>>;
    struct FontWidths
    {
        LogFontRecord record;
        Widths widths;
    };
    FontWidths& Of(const LogFontRecord& record);

    std::mutex m_mutex;
    // Keyed by the bytes of the font record; a program draws in a few fonts.
    std::unordered_map<std::string, std::unique_ptr<FontWidths>> m_fonts;
    FontWidths* m_last = nullptr;
};

} // namespace tvplatform
