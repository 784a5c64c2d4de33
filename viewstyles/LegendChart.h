#pragma once

#include "vandrel/ChartProtocol.h"

class CChartDocument;
class CFontStyle;
class CGridStyle;
class CZEZadoCtrl;
namespace tvplatform {
class IAppServices;
}

// The contents of hidden charts that draw legends and samples.

// One box that shows a field grid with the titles of its fields (the field legend): a copy of
// the grid gives every cell its column, the root item's text is the titles of those columns,
// every cell takes the font when one is given (keeping its own orientation), and the copy is
// sent as box style 0 with its fonts. Returns the root item.
ChartItemHandle PrepareLegendChart(const CFontStyle* font, const CGridStyle& grid, const CZEZadoCtrl& chart,
                                   const CChartDocument* document);
// One empty box in a one-cell grid showing the task name, sent as box style 0 with its fonts
// (the sample box of box-style legends and samples), the fonts padded as the profile says.
// Returns the root item.
ChartItemHandle PrepareSampleBoxChart(const CZEZadoCtrl& chart, tvplatform::IAppServices& profile);
