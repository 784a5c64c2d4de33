/*
 * Holds what measuring and drawing a chart have in common and converts its sizes: twips and points
 * to chart units, and chart units to zoomed device units. BeginOutput notes what kind of device is
 * in use, and line widths and zooming depend on that afterwards. Fonts follow a fixed order:
 * created at the chart's scale, measured in a context with the chart mapping set, then released,
 * while their metrics stay behind.
 */
#include "chartctl/StyleSet.h"

#include "chartctl/Grid.h"

namespace vandrel {

using tvplatform::MulDiv;
using tvplatform::MulDivClamped;

int TwipsToUnits(int twips, int unitsPerInch)
{
    // An inch has 1440 twips, so at 144 units per inch 720 twips make 72 units.
    return MulDiv(twips, unitsPerInch, 1440);
}

CFontSpec::CFontSpec()
{
    m_logFont.height = -10;
    m_logFont.weight = 400;
    m_logFont.outPrecision = 4;
    m_logFont.clipPrecision = 0x10;
    m_logFont.quality = 2;
    m_logFont.pitchAndFamily = 0x22;
    m_logFont.SetFaceName("Arial");
}

void CFontSpec::CreateScaledFont(int unitsPerInch, bool smaller)
{
    // A copy is scaled, so the stored request stays in points and can be scaled again at another
    // resolution.
    tvplatform::LogFontRecord record = m_logFont;
    // A height of -10 at 144 units per inch gives 20, so the record gets -20, or -19 when smaller.
    int height = MulDivClamped(-static_cast<long long>(m_logFont.height), unitsPerInch, 72);
    record.height = tvplatform::ClampToInt(smaller ? 1LL - height : -static_cast<long long>(height));
    m_font = std::make_unique<tvplatform::Font>(record);
}

// The font must already be selected into dc, and the figures come in the units of dc's mapping.
void CFontSpec::ReadMetrics(DeviceContext& dc)
{
    tvplatform::TextMetricsInfo m = dc.GetTextMetrics();
    m_ascent = m.ascent;
    m_descent = m.descent;
    m_height = m.height;
    m_aveCharWidth = m.aveCharWidth;
}

int CFontSpec::RotationClass() const
{
    return m_logFont.escapement < 0 ? 1 : m_logFont.escapement > 0 ? 2 : 0;
}

int CFontSpec::GdiPlusFontStyle() const
{
    // The bits are those of the GDI+ FontStyle values; a bold italic font gives 3.
    int style = 0;
    if (m_logFont.weight >= 700)
        style |= 1;
    if (m_logFont.italic)
        style |= 2;
    if (m_logFont.underline)
        style |= 4;
    if (m_logFont.strikeOut)
        style |= 8;
    return style;
}

ColorValue CColorSet::ResolveColor(ColorValue color, bool foreground) const
{
    if (color == kColorDefault1)
        color = m_defaultColor1;
    else if (color == kColorDefault2)
        color = m_defaultColor2;
    if (m_colorMode == 1)
        return foreground ? 0x000000 : 0xFFFFFF;
    if (m_colorMode == 2)
        return ToGrey(color);
    return color;
}

ColorValue CColorSet::ToGrey(ColorValue color)
{
    int r = tvplatform::RedOf(color), g = tvplatform::GreenOf(color), b = tvplatform::BlueOf(color);
    if (r == g && g == b)
        return color;
    // Pure red gives 0.299 * 255 = 76.245, cut to 76; the multiplication then copies 76 into all
    // three channels.
    int grey = static_cast<int>(0.587 * g + 0.299 * r + 0.114 * b);
    grey = std::clamp(grey, 0, 255);
    return static_cast<ColorValue>(grey) * 0x010101u;
}

CStyleSet::CStyleSet()
{
    m_fonts.push_back(std::make_unique<CFontSpec>());
    m_boxStyles.push_back(std::make_unique<CGrid>());
}

CStyleSet::~CStyleSet() = default;

CFontSpec& CStyleSet::FontAt(int index)
{
    // An index out of range falls back to the first font, unlike GetBoxStyle, which extends its
    // table up to the index.
    if (index < 0 || index >= FontCount())
        index = 0;
    // The table can be empty after SetFontCount(0).
    if (m_fonts.empty())
        m_fonts.push_back(std::make_unique<CFontSpec>());
    return *m_fonts[static_cast<size_t>(index)];
}

void CStyleSet::SetFontCount(int count)
{
    count = std::max(count, 0);
    while (FontCount() < count)
        m_fonts.push_back(std::make_unique<CFontSpec>());
    // The loop has done any growing, so resize only cuts and never adds null entries.
    m_fonts.resize(static_cast<size_t>(count));
}

void CStyleSet::SetFont(int index, const tvplatform::LogFontRecord& record)
{
    FontAt(index).m_logFont = record;
    // Until the last index is set, the other fonts keep the metrics of the previous measuring. An
    // index out of range changes the first font without measuring.
    if (index == FontCount() - 1) {
        auto dc = DeviceContext::CreateMemory();
        SetChartMapping(*dc);
        CreateFonts(false);
        MeasureFonts(*dc);
        ReleaseFonts();
    }
}

CGrid& CStyleSet::GetBoxStyle(int index)
{
    if (index < 0)
        index = 0;
    while (BoxStyleCount() <= index)
        m_boxStyles.push_back(std::make_unique<CGrid>());
    return *m_boxStyles[static_cast<size_t>(index)];
}

void CStyleSet::SetBoxStyleCount(int count)
{
    count = std::max(count, 0);
    while (BoxStyleCount() < count)
        m_boxStyles.push_back(std::make_unique<CGrid>());
    m_boxStyles.resize(static_cast<size_t>(count));
}

void CStyleSet::SetChartMapping(DeviceContext& dc) const
{
    // The anisotropic mode has to be set before the extents, which GDI ignores in its fixed modes.
    // With 144 units and 96 pixels per inch the window is 6144 units for 4096 pixels, or 1.5 units
    // a pixel.
    dc.SetMapMode(tvplatform::MapMode::Anisotropic);
    dc.SetWindowExt(tvplatform::ClampToInt(m_unitsPerInch * 4096LL / dc.PixelsPerInchX()),
                    tvplatform::ClampToInt(m_unitsPerInch * 4096LL / dc.PixelsPerInchY()));
    dc.SetWindowOrg(0, 0);
    dc.SetViewportExt(4096, 4096);
    dc.SetViewportOrg(0, 0);
}

void CStyleSet::BeginOutput(DeviceContext& dc)
{
    m_printing = dc.IsPrinting();
    m_separateOutput = dc.Reference() == tvplatform::ReferenceKind::Separate;
    m_noReference = dc.Reference() == tvplatform::ReferenceKind::None;
    m_visibleRect = m_noReference ? RectI{} : dc.WindowRect();
}

void CStyleSet::CreateFonts(bool smaller)
{
    for (auto& font : m_fonts)
        font->CreateScaledFont(m_unitsPerInch, smaller);
}

void CStyleSet::MeasureFonts(DeviceContext& dc)
{
    for (auto& font : m_fonts) {
        // The previous font is selected back, so that dc does not hold on to a font that
        // ReleaseFonts is about to destroy.
        const tvplatform::Font* previous = dc.SelectFont(font->GdiFont());
        font->ReadMetrics(dc);
        dc.SelectFont(previous);
    }
}

void CStyleSet::ReleaseFonts()
{
    for (auto& font : m_fonts)
        font->ReleaseFont();
}

int CStyleSet::ScaleLineWidth(int twips) const
{
    int width = twips == 0 ? 10 : twips;
    bool screen = !m_printing && !m_noReference && !m_separateOutput;
    // A width is changed at most once: off the screen 40 becomes 30 and does not go on to 20. At
    // 144 units per inch, 40 comes out as 5 units on the screen and 3 elsewhere.
    if (screen) {
        if (width == 40)
            width = 50;
    } else if (width == 40) {
        width = 30;
    } else if (width == 30) {
        width = 20;
    }
    return MulDiv(width, m_unitsPerInch, 1440);
}

bool CStyleSet::ScalesToDevice() const
{
    // A zero denominator means no zoom is set, and lengths then stay in chart units.
    return !m_printing && !m_separateOutput && !m_noReference && m_zoomDenX != 0 && m_zoomDenY != 0;
}

void CStyleSet::ScaleToDevice(RectI& rect) const
{
    if (!ScalesToDevice())
        return;
    rect.left = MulDiv(rect.left, m_zoomNumX, m_zoomDenX);
    rect.top = MulDiv(rect.top, m_zoomNumY, m_zoomDenY);
    rect.right = MulDiv(rect.right, m_zoomNumX, m_zoomDenX);
    rect.bottom = MulDiv(rect.bottom, m_zoomNumY, m_zoomDenY);
}

int CStyleSet::ScaleLengthToDevice(int length) const
{
    return ScalesToDevice() ? MulDiv(length, m_zoomNumX, m_zoomDenX) : length;
}

} // namespace vandrel
