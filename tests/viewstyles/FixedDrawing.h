/*
 * Answers questions of measurement from three numbers given at construction, so a test can tell
 * from a result that this layer was asked. ScreenResolution, GetTextMetrics and GetTextExtent
 * compute their own answers, and the other methods forward to the layer from NoDrawingServices().
 * The numbers never change after construction, so the measurements depend on neither the selected
 * font nor the order of calls.
 */
#pragma once

#include "platform/DrawingServices.h"

#include <string>

// A drawing layer of fixed answers, to see which one reaches the code that measures: a screen
// of the resolution given (no screen for 0) and every text `charWidth` per byte wide and
// `height` high. It makes no font, draws nothing and makes no picture.
class CFixedDrawing final : public tvplatform::IDrawingServices
{
public:
    CFixedDrawing(int dpi, int charWidth, int height) : m_dpi(dpi), m_charWidth(charWidth), m_height(height) {}

    bool ScreenResolution(int& dpiX, int& dpiY) override
    {
        // Both values are written even when the result is false, so a caller that ignores the
        // result reads 0 for a resolution of 0.
        dpiX = dpiY = m_dpi;
        return m_dpi > 0;
    }
    std::shared_ptr<const tvplatform::Font> CreateFont(const tvplatform::LogFontRecord& record) override
    {
        return m_none.CreateFont(record);
    }
    const tvplatform::Font* SelectFont(tvplatform::DeviceContext& dc, const tvplatform::Font* font) override
    {
        return m_none.SelectFont(dc, font);
    }
    tvplatform::TextMetricsInfo GetTextMetrics(const tvplatform::DeviceContext&) override
    {
        // Only the height is set; the other metrics keep the defaults of TextMetricsInfo.
        tvplatform::TextMetricsInfo metrics;
        metrics.height = m_height;
        return metrics;
    }
    tvplatform::SizeI GetTextExtent(const tvplatform::DeviceContext&, const std::string& text) override
    {
        // Counts bytes, not characters: with a width of 7, "abc" is 21 wide, and one two-byte
        // UTF-8 character is 14. An empty text is 0 wide but still has the full height.
        return {m_charWidth * static_cast<int>(text.size()), m_height};
    }
    void ExtTextOut(tvplatform::DeviceContext& dc, int x, int y, unsigned options, const tvplatform::RectI* clip,
                    const std::string& text) override
    {
        m_none.ExtTextOut(dc, x, y, options, clip, text);
    }
    unsigned TextAlign(const tvplatform::DeviceContext& dc) override { return m_none.TextAlign(dc); }
    void SetTextAlign(tvplatform::DeviceContext& dc, unsigned align) override { m_none.SetTextAlign(dc, align); }
    void SetBkTransparent(tvplatform::DeviceContext& dc, bool transparent) override
    {
        m_none.SetBkTransparent(dc, transparent);
    }
    // The level returned here comes back through Restore(), so both must go to the same layer.
    int Save(tvplatform::DeviceContext& dc) override { return m_none.Save(dc); }
    void Restore(tvplatform::DeviceContext& dc, int level) override { m_none.Restore(dc, level); }
    void IntersectClip(tvplatform::DeviceContext& dc, const tvplatform::RectI& logical) override
    {
        m_none.IntersectClip(dc, logical);
    }
    tvplatform::RectI WindowRect(const tvplatform::DeviceContext& dc) override { return m_none.WindowRect(dc); }
    tvplatform::PointI WindowOrg(const tvplatform::DeviceContext& dc) override { return m_none.WindowOrg(dc); }
    void SetWindowOrg(tvplatform::DeviceContext& dc, int x, int y) override { m_none.SetWindowOrg(dc, x, y); }
    tvplatform::PointI LogicalToDevice(const tvplatform::DeviceContext& dc, tvplatform::PointI logical) override
    {
        return m_none.LogicalToDevice(dc, logical);
    }
    bool PaintPicture(tvplatform::Bitmap& picture, int width, int height, const tvplatform::RectI& logical,
                      tvplatform::ColorValue background, bool monochrome,
                      const std::function<void(tvplatform::DeviceContext&)>& paint) override
    {
        // The paint callback is passed on uncalled; whether it runs is up to the layer behind.
        return m_none.PaintPicture(picture, width, height, logical, background, monochrome, paint);
    }
    std::shared_ptr<tvplatform::VectorSurface> PaintVectorPicture(
        tvplatform::VectorPictureKind kind, double width, double height, const std::string& fileName,
        const tvplatform::RectI& logical, tvplatform::ColorValue background,
        const std::function<void(tvplatform::DeviceContext&)>& paint) override
    {
        return m_none.PaintVectorPicture(kind, width, height, fileName, logical, background, paint);
    }

private:
    // Not owned, and must outlive this object. Being a reference, it also rules out assigning one
    // CFixedDrawing to another.
    tvplatform::IDrawingServices& m_none = tvplatform::NoDrawingServices();
    int m_dpi;
    int m_charWidth;
    int m_height;
};
