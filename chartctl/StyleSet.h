#pragma once

#include "graphics/DeviceContext.h"
#include "graphics/Font.h"
#include "platform/GdiTypes.h"
#include "vandrel/ChartProtocol.h"

#include <memory>
#include <string>
#include <vector>

namespace vandrel {

using tvplatform::ColorValue;
using tvplatform::DeviceContext;
using tvplatform::PointI;
using tvplatform::RectI;

class CGrid;

// Top-down and bottom-up trees put siblings in a row along x (the depth axis is y); the other two
// orientations put them in a column along y.
inline bool SiblingsAlongX(ChartOrientation orientation)
{
    return orientation == ChartOrientation::TopDown || orientation == ChartOrientation::BottomUp;
}

inline constexpr ColorValue kColorDefault1 = 0xFFFFFFFFu;  // stands for the background colour
inline constexpr ColorValue kColorDefault2 = 0xFF000000u;  // stands for the box outline colour

// Twips to chart units.
int TwipsToUnits(int twips, int unitsPerInch);

// One font of the chart's font table: the request (height in points, negative) and, during an
// output, the created font and its metrics in chart units.
class CFontSpec
{
public:
    CFontSpec();

    // Creates the cached font at the chart's scale; smaller makes it one unit smaller.
    void CreateScaledFont(int unitsPerInch, bool smaller);
    void ReadMetrics(DeviceContext& dc);
    void ReleaseFont() { m_font.reset(); }
    // 1 for a negative escapement, 2 for a positive one, else 0.
    int RotationClass() const;
    int GdiPlusFontStyle() const;
    std::string GetFaceName() const { return m_logFont.FaceName(); }
    // The created font, or null outside an output.
    const tvplatform::Font* GdiFont() const { return m_font.get(); }

    tvplatform::LogFontRecord m_logFont;
    std::unique_ptr<tvplatform::Font> m_font;
    int m_ascent = 0;
    int m_descent = 0;
    int m_height = 0;
    int m_aveCharWidth = 0;
};

// How colours come out in the current output: colour, black and white or grey, and what the
// two default colour values stand for.
class CColorSet
{
public:
    ColorValue ResolveColor(ColorValue color, bool foreground) const;
    static ColorValue ToGrey(ColorValue color);

    int m_colorMode = 0;  // 0 colour, 1 black and white, 2 grey scale
    ColorValue m_defaultColor1 = 0xFFFFFF;
    ColorValue m_defaultColor2 = 0x000000;
};

// The shared context of every measuring and drawing of one chart: units, output state, zoom
// scale, colours, fonts and box styles.
class CStyleSet
{
public:
    CStyleSet();
    ~CStyleSet();

    CFontSpec& FontAt(int index);
    int FontCount() const { return static_cast<int>(m_fonts.size()); }
    void SetFontCount(int count);
    // Copies the request into FontAt(index); the last index measures all fonts at once.
    void SetFont(int index, const tvplatform::LogFontRecord& record);

    CGrid& GetBoxStyle(int index);
    int BoxStyleCount() const { return static_cast<int>(m_boxStyles.size()); }
    void SetBoxStyleCount(int count);

    void SetChartMapping(DeviceContext& dc) const;
    void BeginOutput(DeviceContext& dc);
    void CreateFonts(bool smaller);
    void MeasureFonts(DeviceContext& dc);
    void ReleaseFonts();

    int ScaleLineWidth(int twips) const;
    void ScaleToDevice(RectI& rect) const;
    // A horizontal length in device units on the screen (unchanged when printing).
    int ScaleLengthToDevice(int length) const;
    bool ScalesToDevice() const;
    int Units(int twips) const { return TwipsToUnits(twips, m_unitsPerInch); }

    ChartOrientation m_orientation = ChartOrientation::TopDown;
    int m_unitsPerInch = 144;
    int m_textPadding = 0;
    int m_progressMarks = 0;
    int m_printing = 0;
    int m_noReference = 0;
    int m_separateOutput = 0;
    RectI m_visibleRect;
    int m_zoomDenX = 0;
    int m_zoomDenY = 0;
    int m_zoomNumX = 0;
    int m_zoomNumY = 0;
    CColorSet m_colors;
    std::vector<std::unique_ptr<CFontSpec>> m_fonts;
    std::vector<std::unique_ptr<CGrid>> m_boxStyles;
};

} // namespace vandrel
