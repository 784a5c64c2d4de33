/*
 * Composes one border from up to three category borders, and sends a connector and an item style
 * to a chart item, with the indexes checked before use.
 */
#include "viewstyles/BoxKindStyles.h"

#include "platform/LogTarget.h"
#include "styles/ChartStyleTransfer.h"
#include "styles/ConnectorStyle.h"
#include "styles/ItemStyle.h"
#include "viewstyles/ZEZadoCtrl.h"

void ComposeCategoryBorder(const std::array<CBorderStyle, kStyleCategoryCount>& borders, int fillCategory,
                           CBorderStyle& border, int borderCategory, int shadowCategory, const char* source)
{
    const auto valid = [](int category) { return category >= 0 && category < kStyleCategoryCount; };
    const bool borderValid = TV_CHECK_IN(source, valid(borderCategory));
    const bool fillValid = TV_CHECK_IN(source, valid(fillCategory));
    const bool shadowValid = TV_CHECK_IN(source, valid(shadowCategory));
    // The whole border goes first, since copying it later would overwrite the fill and shadow. If
    // only this category is invalid, the caller's outline stays and the other two parts are still
    // applied.
    if (borderValid)
        border.CopyFrom(&borders[static_cast<std::size_t>(borderCategory)]);
    // With border 3, fill 3 and shadow 8, only the shadow is copied separately.
    if (fillValid && fillCategory != borderCategory)
        border.CopyFillFrom(borders[static_cast<std::size_t>(fillCategory)]);
    if (shadowValid && shadowCategory != borderCategory)
        border.CopyShadowFrom(borders[static_cast<std::size_t>(shadowCategory)]);
}

void ApplyBoxKindStyles(const CZEZadoCtrl& chart, ChartItemHandle item, int kind, const CConnectorStyle& connector,
                        const CItemStyle (&itemStyles)[2], const char* source)
{
    if (!TV_CHECK_IN(source, kind == 0 || kind == 1))
        return;
    ApplyConnectorStyleToItem(item, chart.GetSafeHwnd(), connector);
    ApplyItemStyleToItem(itemStyles[kind], item, chart.GetSafeHwnd());
}
