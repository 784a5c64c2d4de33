#pragma once

#include "chartviews/CalloutAction.h"

// Fixed Position or Relative Position: the callout's fixed flag before and after.
class CCalloutFixedRelativeAction : public CCalloutAction
{
public:
    CCalloutFixedRelativeAction(CBaseViewStyle* style, int index) : CCalloutAction(style, index) {}

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override;

    int m_old = 1, m_new = 1;
};
