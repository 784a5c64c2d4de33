#pragma once

#include "chartviews/CalloutAction.h"
#include "styles/BorderStyle.h"

// Box Style... on a callout: its border before and after. Both start as the callout's border
// (when the index names one); the creator sets the dialog's border as after.
class CCalloutBoxStyleAction : public CCalloutAction
{
public:
    CCalloutBoxStyleAction(CBaseViewStyle* style, int index);

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Change Callout Box Style"; }

    CBorderStyle m_borderBefore, m_borderAfter;
};
