#pragma once

#include "platform/GdiTypes.h"
#include "platform/LogFontRecord.h"
#include "platform/TextOutFlags.h"

#include <functional>
#include <memory>
#include <string>

// What code below the drawing layer asks of it. The model measures texts and draws legends on
// the device contexts its callers hand in, and renders charts into pictures, without linking
// cairo or pango: it holds the drawing layer's contexts, fonts, pictures and vector surfaces only
// by reference or shared pointer and reaches them through this interface. Platform graphics
// implements it; the program (or a test or benchmark that draws) makes one and hands it to
// what measures and draws, mostly with a project's services. With the one that does nothing,
// nothing is measured (sizes 0) or drawn and no picture is made.
namespace tvplatform {

class Bitmap;
class DeviceContext;
class Font;
class VectorSurface;

// A vector picture: a recording in memory, or a PDF or SVG file.
enum class VectorPictureKind { Recording, Pdf, Svg };

class IDrawingServices
{
public:
    virtual ~IDrawingServices() = default;

    // The screen's resolution in dots per inch; false when no screen context can be had.
    virtual bool ScreenResolution(int& dpiX, int& dpiY) = 0;
    // A font of the request, to select into contexts; null without a drawing layer.
    virtual std::shared_ptr<const Font> CreateFont(const LogFontRecord& record) = 0;

    // The device context's own operations, as DeviceContext describes them.
    virtual const Font* SelectFont(DeviceContext& dc, const Font* font) = 0;
    virtual TextMetricsInfo GetTextMetrics(const DeviceContext& dc) = 0;
    virtual SizeI GetTextExtent(const DeviceContext& dc, const std::string& text) = 0;
    virtual void ExtTextOut(DeviceContext& dc, int x, int y, unsigned options, const RectI* clip,
                            const std::string& text) = 0;
    virtual unsigned TextAlign(const DeviceContext& dc) = 0;
    virtual void SetTextAlign(DeviceContext& dc, unsigned align) = 0;
    virtual void SetBkTransparent(DeviceContext& dc, bool transparent) = 0;
    virtual int Save(DeviceContext& dc) = 0;
    virtual void Restore(DeviceContext& dc, int level) = 0;
    virtual void IntersectClip(DeviceContext& dc, const RectI& logical) = 0;
    virtual RectI WindowRect(const DeviceContext& dc) = 0;
    virtual PointI WindowOrg(const DeviceContext& dc) = 0;
    virtual void SetWindowOrg(DeviceContext& dc, int x, int y) = 0;
    virtual PointI LogicalToDevice(const DeviceContext& dc, PointI logical) = 0;

    // Draws into a new picture of width × height pixels: filled with the background, the
    // logical rectangle mapped onto the whole picture, drawn by `paint`, then with `monochrome`
    // every pixel made black or white by its brightness; the picture then replaces `picture`.
    // False, with `picture` as it was, when no picture of that size can be made.
    virtual bool PaintPicture(Bitmap& picture, int width, int height, const RectI& logical, ColorValue background,
                              bool monochrome, const std::function<void(DeviceContext&)>& paint) = 0;
    // A vector picture of width × height points with the logical rectangle mapped onto
    // ceil(width) × ceil(height) of its units, filled with the background (0xFFFFFFFF: none)
    // and drawn by `paint`; a PDF or SVG file is written to `fileName` and finished. Null when
    // the picture cannot be made or written.
    virtual std::shared_ptr<VectorSurface> PaintVectorPicture(VectorPictureKind kind, double width, double height,
                                                              const std::string& fileName, const RectI& logical,
                                                              ColorValue background,
                                                              const std::function<void(DeviceContext&)>& paint) = 0;
};

// A drawing layer that measures and draws nothing and makes no picture; what is given where
// there is nothing to draw on.
IDrawingServices& NoDrawingServices();

} // namespace tvplatform
