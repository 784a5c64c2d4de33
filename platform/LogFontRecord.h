#pragma once

#include <string>

namespace tvplatform {

// A font request as the charts keep it: height (negative: character height, positive: cell
// height, in the units of the context the font is used in), escapement in tenths of a degree
// counter-clockwise, weight 100-900, the style flags and a face name.
struct LogFontRecord
{
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;
    unsigned char italic = 0;
    unsigned char underline = 0;
    unsigned char strikeOut = 0;
    unsigned char charSet = 0;
    unsigned char outPrecision = 0;
    unsigned char clipPrecision = 0;
    unsigned char quality = 0;
    unsigned char pitchAndFamily = 0;
    char faceName[32] = {};

    void SetFaceName(const std::string& name);
    std::string FaceName() const;
};

// Metrics of a font in the units it was created in.
struct TextMetricsInfo
{
    int ascent = 0;
    int descent = 0;
    int height = 0;
    int aveCharWidth = 0;
    int overhang = 0;  // extra width of synthesised bold or italic text: none with our fonts
};

} // namespace tvplatform
