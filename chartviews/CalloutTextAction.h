#pragma once

#include "chartviews/CalloutAction.h"

#include <string>

// A callout's text edited in place: the text before and after.
class CCalloutTextAction : public CCalloutAction
{
public:
    CCalloutTextAction(CBaseViewStyle* style, int index) : CCalloutAction(style, index) {}

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override;

    std::string m_oldText, m_newText;
};
