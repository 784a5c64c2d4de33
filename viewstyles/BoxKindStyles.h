#pragma once

#include "styles/BorderStyle.h"
#include "values/ProjectLocale.h"

#include "vandrel/ChartProtocol.h"

#include <array>

class CConnectorStyle;
class CItemStyle;
class CZEZadoCtrl;

// The box styling the box-style views (WBS chart, network chart) share: two box kinds
// (0 summaries, 1 tasks) with an item style each, one connector style and a border style per
// style category. `source` names the style in the assertion lines.

// The border of the border category with the fill and the shadow of the other two; a category
// out of range writes an assertion line and gives nothing.
void ComposeCategoryBorder(const std::array<CBorderStyle, kStyleCategoryCount>& borders, int fillCategory,
                           CBorderStyle& border, int borderCategory, int shadowCategory, const char* source);
// The connector and the item style of the box kind sent to a chart item; another kind writes
// an assertion line and sends nothing.
void ApplyBoxKindStyles(const CZEZadoCtrl& chart, ChartItemHandle item, int kind, const CConnectorStyle& connector,
                        const CItemStyle (&itemStyles)[2], const char* source);
