#pragma once

#include "platform/DrawingServices.h"

namespace tvplatform {

// The drawing services over this layer's device contexts, fonts, bitmaps and vector surfaces.
// It holds no state: the program owns one and hands it to its projects; a test or benchmark
// that measures or draws makes its own.
class GraphicsDrawingServices final : public IDrawingServices
{
public:
    bool ScreenResolution(int& dpiX, int& dpiY) override;
    std::shared_ptr<const Font> CreateFont(const LogFontRecord& record) override;
    const Font* SelectFont(DeviceContext& dc, const Font* font) override;
    TextMetricsInfo GetTextMetrics(const DeviceContext& dc) override;
    SizeI GetTextExtent(const DeviceContext& dc, const std::string& text) override;
    void ExtTextOut(DeviceContext& dc, int x, int y, unsigned options, const RectI* clip,
                    const std::string& text) override;
    unsigned TextAlign(const DeviceContext& dc) override;
    void SetTextAlign(DeviceContext& dc, unsigned align) override;
    void SetBkTransparent(DeviceContext& dc, bool transparent) override;
    int Save(DeviceContext& dc) override;
    void Restore(DeviceContext& dc, int level) override;
    void IntersectClip(DeviceContext& dc, const RectI& logical) override;
    RectI WindowRect(const DeviceContext& dc) override;
    PointI WindowOrg(const DeviceContext& dc) override;
    void SetWindowOrg(DeviceContext& dc, int x, int y) override;
    PointI LogicalToDevice(const DeviceContext& dc, PointI logical) override;
    bool PaintPicture(Bitmap& picture, int width, int height, const RectI& logical, ColorValue background,
                      bool monochrome, const std::function<void(DeviceContext&)>& paint) override;
    std::shared_ptr<VectorSurface> PaintVectorPicture(VectorPictureKind kind, double width, double height,
                                                      const std::string& fileName, const RectI& logical,
                                                      ColorValue background,
                                                      const std::function<void(DeviceContext&)>& paint) override;
};

} // namespace tvplatform
