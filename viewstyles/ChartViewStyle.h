#pragma once

#include "styles/BaseViewStyle.h"

#include "vandrel/ChartProtocol.h"

#include <cstdint>
#include <string>
#include <vector>

class CChartDocument;
class CFontSet;
class CFontStyle;
class CGroupSpec;
class CProjectServices;
class CZEZadoCtrl;
struct SLegendSettings;
namespace tvplatform {
class Bitmap;
class DeviceContext;
class IDrawingServices;
} // namespace tvplatform

// The slots of the view styles that take the chart views' types: sending a style to a chart,
// the grouping a view shows, and the legends and samples that printing and picture export
// draw. The field legends are shared by the chart styles; the box-style legend and the style
// sample are each style's own (nothing here).
class CChartViewStyle : public CBaseViewStyle
{
public:
    // Sends the style's fonts, box styles and chart settings to the chart; 1.
    virtual int ApplyToChart(const CZEZadoCtrl& chart, CChartDocument* document, bool extraGrids) = 0;
    // The style's own grouping without a document or when it groups independently, else the
    // document's.
    virtual CGroupSpec& GetEffectiveGroupSpec(CChartDocument* document) = 0;
    // "projectsummary" of the effective grouping.
    bool GetShowProjectSummary(CChartDocument* document);
    void SetShowProjectSummary(bool show, CChartDocument* document);
    using CBaseViewStyle::GetShowProjectSummary;
    using CBaseViewStyle::SetShowProjectSummary;

    // ---- Legends and samples ------------------------------------------------------------
    // Distances and sizes in the units per inch (U) of the target device; texts measured and
    // written, and pictures made, by the drawing layer given.
    // The style categories a box-style legend lists; with a document only those in use.
    virtual void CollectLegendCategories(std::vector<std::uint16_t>& categories, CChartDocument* document);
    // The size of the field legend of box kind 0 or 1 measured on the context, with the title
    // when settings are given; false without a chart window.
    virtual bool MeasureFieldLegend(tvplatform::IDrawingServices& drawing, tvplatform::DeviceContext& dc, int kind,
                                    const std::string& title, ChartRect& rect, CChartDocument* document,
                                    int unitsPerInch, const SLegendSettings* settings);
    // The field legend as a picture (background, zoom percent, colour mode); false without one.
    virtual bool RenderFieldLegendBitmap(tvplatform::IDrawingServices& drawing, int kind, tvplatform::Bitmap& bitmap,
                                         std::uint32_t background, int zoom, int colourMode, CChartDocument* document);
    // The field legend drawn into the rectangle: the title first, then the legend placed by
    // the settings' alignments, or centred without settings.
    virtual void DrawFieldLegend(tvplatform::IDrawingServices& drawing, int kind, const std::string& title,
                                 ChartRect rect, tvplatform::DeviceContext& dc, int colourMode, int fontFlag,
                                 CChartDocument* document, int unitsPerInch, const SLegendSettings* settings);
    // The smallest rectangle a box-style legend needs (one entry and the title).
    virtual bool LayoutStyleLegend(tvplatform::IDrawingServices& drawing, tvplatform::DeviceContext& dc, bool beside,
                                   const std::string& title, ChartRect& rect, CChartDocument* document,
                                   int unitsPerInch, const SLegendSettings* settings, bool allCategories);
    // One sample box of a style category as a picture, drawn in a hidden chart under the user
    // interface's main window by the services' drawing layer.
    virtual bool RenderStyleSample(const CProjectServices& services, int category, tvplatform::Bitmap& bitmap,
                                   std::uint32_t background, int zoom, int colourMode);
    // The box-style legend drawn into the rectangle.
    virtual void RenderForPrint(tvplatform::IDrawingServices& drawing, bool beside, const std::string& title,
                                ChartRect rect, tvplatform::DeviceContext& dc, int colourMode, int fontFlag,
                                CChartDocument* document, int unitsPerInch, const SLegendSettings* settings,
                                bool allCategories);

protected:
    // The field grid that the field legend of a kind shows: 0 or 1 (another kind writes the
    // assertion line and shows 1); -1 for no legend.
    virtual int FieldLegendKind(int kind);
    // Fills a hidden chart with the field legend of that grid, measured on the context (the
    // screen without one) and laid out.
    virtual void FillFieldLegendChart(const CZEZadoCtrl& chart, int kind, const CFontStyle* font,
                                      CChartDocument* document, tvplatform::DeviceContext* dc);
    // Draws a legend chart whose drawing covers `extent` into the rectangle: placed by the
    // settings' alignments, or centred without settings.
    static void DrawLegendChartPlaced(tvplatform::IDrawingServices& drawing, const CZEZadoCtrl& chart,
                                      const ChartRect& extent, const ChartRect& rect, tvplatform::DeviceContext& dc,
                                      int colourMode, int fontFlag, const SLegendSettings* settings);
    // ---- Parts of ApplyToChart ---------------------------------------------------------------
    // The first `gridCount` field grids as box styles 0 on, their fonts resolved into the set.
    void SendFieldGrids(const CZEZadoCtrl& chart, CFontSet& fonts, int gridCount);
    // One single-cell box style per callout from `firstBoxStyle` on, kept as the callouts' base.
    void SendCalloutBoxStyles(const CZEZadoCtrl& chart, CFontSet& fonts, int firstBoxStyle);
    // The layout mode, the fonts (padded as the document's profile says) and the chart-wide
    // settings, sent last.
    void SendChartSettings(const CZEZadoCtrl& chart, const CChartDocument* document, const CFontSet& fonts,
                           int layoutMode, bool progress, bool showRoot, COLORREF background, int orientation);
};
