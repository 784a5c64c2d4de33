#pragma once

#include "chartviews/CalloutAction.h"
#include "styles/CellStyle.h"

// Font Style... on a callout: its cell style (font, colours, alignment) before and after. Both
// start as the callout's cell style (when the index names one); the creator sets the dialog's
// cell style as after.
class CCalloutFontAction : public CCalloutAction
{
public:
    CCalloutFontAction(CBaseViewStyle* style, int index);

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Change Callout Font"; }

    CCellStyle m_cellBefore, m_cellAfter;
};
