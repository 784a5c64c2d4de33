#pragma once

#include "chartviews/CalloutAction.h"

#include "vandrel/ChartProtocol.h"

// A callout moved or resized with the mouse: its rectangle and offset origin before and after.
class CCalloutMoveSizeAction : public CCalloutAction
{
public:
    CCalloutMoveSizeAction(CBaseViewStyle* style, int index) : CCalloutAction(style, index) {}

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override;

    ChartRect m_oldRect{}, m_newRect{};
    int m_oldOriginX = 50, m_oldOriginY = 50;
    int m_newOriginX = 50, m_newOriginY = 50;

private:
    void Place(CAnnotation& callout, const ChartRect& rect, int originX, int originY);
};
