#pragma once

#include "chartviews/CalloutAction.h"

// Bring To Front or Send To Back: the callout's foreground flag before and after.
class CCalloutForegroundBackgroundAction : public CCalloutAction
{
public:
    CCalloutForegroundBackgroundAction(CBaseViewStyle* style, int index) : CCalloutAction(style, index) {}

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override;

    int m_old = 0, m_new = 0;
};
