/*
 * Decides whether the override text can be written from the watched boxes alone. Starting stores
 * the list of boxes together with a copy of the style's box settings, and a later query compares
 * that copy with the style as it stands. Writing the text starts the watch afresh from the boxes
 * that produced entries. A setting added to the copy has to be added to the comparison too, or a
 * change in it goes unnoticed.
 */
#include "viewstyles/WBSFormatWatch.h"

#include "viewstyles/WBSViewStyle.h"

void CWBSFormatWatch::Start(const CWBSViewStyle& style, const std::vector<ChartItemHandle>& formatted)
{
    Restart(formatted);
    Take(style, m_settings);
}

bool CWBSFormatWatch::Knows(const CWBSViewStyle& style) const
{
    return Known() && m_everyRowBoxed && Same(style, m_settings);
}

void CWBSFormatWatch::Written(const CWBSViewStyle& style, const std::vector<ChartItemHandle>& entries)
{
    Start(style, entries);
}

void CWBSFormatWatch::Take(const CWBSViewStyle& style, SBoxSettings& settings)
{
    for (int kind = 0; kind < 2; ++kind)
        settings.itemStyles[kind] = style.m_itemStyles[kind];
    settings.connector = style.m_connector;
    settings.borders = style.m_borderStyles;
    settings.borderPolicy = style.m_borderPolicy;
    settings.fillPolicy = style.m_borderFillPolicy;
    settings.shadowPolicy = style.m_borderShadowPolicy;
    settings.defaultArrangement = style.GetDefaultArrangement();
}

bool CWBSFormatWatch::Same(const CWBSViewStyle& style, const SBoxSettings& settings)
{
    if (settings.borderPolicy != style.m_borderPolicy || settings.fillPolicy != style.m_borderFillPolicy ||
        settings.shadowPolicy != style.m_borderShadowPolicy ||
        settings.defaultArrangement != style.GetDefaultArrangement())
        return false;
    // A box's list mode follows its parent's arrangement, not the item style's (which each box
    // made leaves at its own list mode).
    for (int kind = 0; kind < 2; ++kind) {
        // The stored list mode is put into a copy before comparing, so styles that differ only
        // there, say 1 stored and 3 now, still count as the same.
        CItemStyle current(style.m_itemStyles[kind]);
        current.m_listmode = settings.itemStyles[kind].m_listmode;
        if (!settings.itemStyles[kind].IsEqual(current))
            return false;
    }
    if (!settings.connector.IsEqual(style.m_connector))
        return false;
    for (std::size_t c = 0; c < settings.borders.size(); ++c)
        if (!settings.borders[c].IsEqual(style.m_borderStyles[c]))
            return false;
    return true;
}
