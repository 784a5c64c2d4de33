/*
 * Implements the drawing interface with an object that has no state: queries give null, zero or
 * fixed values, setters drop their arguments, and the paint callbacks are not run. One shared
 * instance serves the callers of NoDrawingServices.
 */
#include "platform/DrawingServices.h"

namespace tvplatform {
namespace {

// Without a drawing layer: nothing is measured or drawn, and no picture is made.
class NoDrawing final : public IDrawingServices
{
public:
    bool ScreenResolution(int&, int&) override { return false; }
    std::shared_ptr<const Font> CreateFont(const LogFontRecord&) override { return nullptr; }
    // A caller that later selects the returned font again passes null, which is ignored as well.
    const Font* SelectFont(DeviceContext&, const Font*) override { return nullptr; }
    TextMetricsInfo GetTextMetrics(const DeviceContext&) override { return {}; }
    SizeI GetTextExtent(const DeviceContext&, const std::string&) override { return {}; }
    void ExtTextOut(DeviceContext&, int, int, unsigned, const RectI*, const std::string&) override {}
    // Stays left and top even after SetTextAlign, which stores nothing.
    unsigned TextAlign(const DeviceContext&) override { return kAlignLeft | kAlignTop; }
    void SetTextAlign(DeviceContext&, unsigned) override {}
    void SetBkTransparent(DeviceContext&, bool) override {}
    // Level 0 can go back to Restore, which ignores the level.
    int Save(DeviceContext&) override { return 0; }
    void Restore(DeviceContext&, int) override {}
    void IntersectClip(DeviceContext&, const RectI&) override {}
    RectI WindowRect(const DeviceContext&) override { return {}; }
    PointI WindowOrg(const DeviceContext&) override { return {}; }
    void SetWindowOrg(DeviceContext&, int, int) override {}
    PointI LogicalToDevice(const DeviceContext&, PointI logical) override { return logical; }
    // Returns before any use of paint, so whatever the callback would have set stays unset.
    bool PaintPicture(Bitmap&, int, int, const RectI&, ColorValue, bool,
                      const std::function<void(DeviceContext&)>&) override
    {
        return false;
    }
    std::shared_ptr<VectorSurface> PaintVectorPicture(VectorPictureKind, double, double, const std::string&,
                                                      const RectI&, ColorValue,
                                                      const std::function<void(DeviceContext&)>&) override
    {
        return nullptr;
    }
};

} // namespace

IDrawingServices& NoDrawingServices()
{
    // Built once on the first call, even when several threads make it together.
    static NoDrawing none;
    return none;
}

} // namespace tvplatform
