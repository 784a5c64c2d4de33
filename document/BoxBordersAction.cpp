/*
 * Copies a box style's border policies and category borders into a snapshot and back again.
 */
#include "document/BoxBordersAction.h"

#include "viewstyles/BoxViewStyle.h"

SBoxBorders SBoxBorders::Read(const CBoxViewStyle& style)
{
    SBoxBorders state;
    state.borderPolicy = style.m_borderPolicy;
    state.fillPolicy = style.m_borderFillPolicy;
    state.shadowPolicy = style.m_borderShadowPolicy;
    state.borders = style.m_borderStyles;
    return state;
}

// Overwrites all three policies and the whole border array, whatever the style held.
void SBoxBorders::WriteTo(CBoxViewStyle& style) const
{
    style.m_borderPolicy = borderPolicy;
    style.m_borderFillPolicy = fillPolicy;
    style.m_borderShadowPolicy = shadowPolicy;
    style.m_borderStyles = borders;
}
