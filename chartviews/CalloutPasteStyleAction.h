#pragma once

#include "chartviews/CalloutAction.h"
#include "styles/BorderStyle.h"
#include "styles/CellStyle.h"

// Paste Style on a callout: its border and cell style before and after.
class CCalloutPasteStyleAction : public CCalloutAction
{
public:
    CCalloutPasteStyleAction(CBaseViewStyle* style, int index) : CCalloutAction(style, index) {}

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override;

    CBorderStyle m_borderBefore, m_borderAfter;
    CCellStyle m_cellBefore, m_cellAfter;
};
