#pragma once

#include "viewstyles/LegendSettings.h"

#include "vandrel/ChartProtocol.h"

#include <cstdint>
#include <string>
#include <vector>

class CBorderStyle;
class CChartDocument;
class CProjectServices;
namespace tvplatform {
class Bitmap;
class DeviceContext;
class IDrawingServices;
} // namespace tvplatform

// The box-style legend of the chart styles: one sample box per style category with the
// category's title, the boxes taking only what the category gives a chart box (its outline
// under the border policy, its fill under the fill policy, its shadow under the shadow
// policy). Shared by the WBS and network styles.

// What a style's boxes take from the style categories.
struct SBoxStyleSource
{
    int borderPolicy = 0;
    int fillPolicy = 0;
    int shadowPolicy = 0;
    int projectKind = 0;
    const CBorderStyle* borders = nullptr; // one per style category
};

// The policy whose range holds the category: 0 criticalpath 0-6, 1 flags 7-28, 2 progress
// 29-36, 3 outlinelevel 37-77.
int PolicyOfCategory(int category);
// The legend's categories before any document is asked: the border policy's range, then the
// fill policy's and the shadow policy's when they differ (criticalpath ending at 5 for them in
// an activity project), each without the categories marked "removefromlegend".
void CollectPolicyCategories(std::vector<std::uint16_t>& categories, const SBoxStyleSource& source);
// Removes, from the end of the list, the categories not marked as in use.
void KeepCategoriesInUse(std::vector<std::uint16_t>& categories, const std::vector<bool>& inUse);
// The border a legend's sample box shows for the category.
CBorderStyle LegendBorderOfCategory(int category, const SBoxStyleSource& source);
// The size of one entry for the widest title, grown by the legend title with settings, the
// texts measured by the drawing layer given.
void LayoutBoxStyleLegend(tvplatform::IDrawingServices& drawing, tvplatform::DeviceContext& dc, bool beside,
                          const std::string& title, ChartRect& rect, const std::vector<std::uint16_t>& categories,
                          const CChartDocument* document, int unitsPerInch, const SLegendSettings* settings);
// Draws the legend into the rectangle: the title, then as many whole columns of entries as
// fit, placed by the settings' alignments; the texts measured and written by the drawing layer.
void DrawBoxStyleLegend(tvplatform::IDrawingServices& drawing, bool beside, const std::string& title, ChartRect rect,
                        tvplatform::DeviceContext& dc, int colourMode, int fontFlag,
                        const std::vector<std::uint16_t>& categories, const CChartDocument* document, int unitsPerInch,
                        const SLegendSettings* settings, const SBoxStyleSource& source);
// One sample box with the border as a picture, drawn in a hidden chart under the user
// interface's main window by the services' drawing layer; false without a chart window or a
// picture.
bool RenderBoxStyleSample(const CProjectServices& services, const CBorderStyle& border, tvplatform::Bitmap& bitmap,
                          std::uint32_t background, int zoom, int colourMode);
