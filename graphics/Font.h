#pragma once

#include <string>

typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoContext PangoContext;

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

// A created font: the request turned into a text-engine description whose size is the em
// height in the units of the context that draws it. Measuring and drawing share one
// text-engine set-up (no hinting, unrounded positions), so widths measured on a memory
// context are the widths drawn at any zoom.
class Font
{
public:
    explicit Font(const LogFontRecord& record);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const LogFontRecord& Record() const { return m_record; }
    PangoFontDescription* Description() const { return m_description; }
    // The em size in the context's units.
    double EmSize() const { return m_emSize; }
    const TextMetricsInfo& Metrics() const { return m_metrics; }

private:
    LogFontRecord m_record;
    PangoFontDescription* m_description = nullptr;
    double m_emSize = 0;
    TextMetricsInfo m_metrics;
};

// The one text-engine context every measurement and drawing uses.
PangoContext* SharedTextContext();

} // namespace tvplatform
