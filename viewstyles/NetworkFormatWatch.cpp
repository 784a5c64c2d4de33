/*
 * Tells whether the watched boxes are enough to write the override text, by comparing the style's
 * box settings with the copy taken at the last write.
 */
#include "viewstyles/NetworkFormatWatch.h"

#include "viewstyles/NetworkViewStyle.h"

bool CNetworkFormatWatch::Knows(const CNetworkViewStyle& style) const
{
    // Known comes first because m_settings means something only after a text was written.
    return Known() && Same(style, m_settings);
}

void CNetworkFormatWatch::Written(const CNetworkViewStyle& style, const std::vector<ChartItemHandle>& entries)
{
    Restart(entries);
    Take(style, m_settings);
}

// Take and Same must cover the same settings. One that Same leaves out could change in the style
// while Knows still returns true, and the boxes it affects would be missed in the text.
void CNetworkFormatWatch::Take(const CNetworkViewStyle& style, SBoxSettings& settings)
{
    for (int kind = 0; kind < 2; ++kind)
        settings.itemStyles[kind] = style.m_itemStyles[kind];
    settings.borders = style.m_borderStyles;
    settings.borderPolicy = style.m_borderPolicy;
    settings.fillPolicy = style.m_borderFillPolicy;
    settings.shadowPolicy = style.m_borderShadowPolicy;
}

bool CNetworkFormatWatch::Same(const CNetworkViewStyle& style, const SBoxSettings& settings)
{
    if (settings.borderPolicy != style.m_borderPolicy || settings.fillPolicy != style.m_borderFillPolicy ||
        settings.shadowPolicy != style.m_borderShadowPolicy)
        return false;
    for (int kind = 0; kind < 2; ++kind)
        if (!settings.itemStyles[kind].IsEqual(style.m_itemStyles[kind]))
            return false;
    for (std::size_t c = 0; c < settings.borders.size(); ++c)
        if (!settings.borders[c].IsEqual(style.m_borderStyles[c]))
            return false;
    return true;
}
