#pragma once

#include "chartviews/CalloutStyleAction.h"
#include "styles/BorderStyle.h"

// Box Style... on a callout: its border before and after.
class CCalloutBoxStyleAction
    : public TCalloutStyleAction<CBorderStyle, &CAnnotation::m_border, CCalloutAction::kContentChanged>
{
public:
    CCalloutBoxStyleAction(CBaseViewStyle* style, int index);
    const char* GetName() override;
};
