#pragma once

#include "document/Action.h"
#include "styles/BorderStyle.h"
#include "styles/CellStyle.h"

// Set Style As Default: the program-wide default callout style (kept in the user's data file,
// not in the document) takes a callout's border, cell style and size. No view changes.
class CCalloutSetDefaultStyleAction : public CAction
{
public:
    // The old size comes from the default callout style.
    CCalloutSetDefaultStyleAction(const CBorderStyle& borderBefore, const CBorderStyle& borderAfter,
                                  const CCellStyle& cellBefore, const CCellStyle& cellAfter, int newWidth,
                                  int newHeight);

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Set Callout Default Styles"; }

    CBorderStyle m_borderBefore, m_borderAfter;
    CCellStyle m_cellBefore, m_cellAfter;
    int m_oldWidth, m_oldHeight;
    int m_newWidth, m_newHeight;
};
