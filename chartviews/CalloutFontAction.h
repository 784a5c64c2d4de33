#pragma once

#include "chartviews/CalloutStyleAction.h"
#include "styles/CellStyle.h"

// Font Style... on a callout: its cell style (font, colours, alignment) before and after.
class CCalloutFontAction
    : public TCalloutStyleAction<CCellStyle, &CAnnotation::m_cell, CCalloutAction::kCellStyleChanged>
{
public:
    CCalloutFontAction(CBaseViewStyle* style, int index);
    const char* GetName() override;
};
