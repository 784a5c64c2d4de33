#pragma once

#include "chartviews/CalloutAction.h"
#include "values/TaskKey.h"

#include <string>
#include <vector>

// Links a callout to task boxes; a callout with more than one link becomes fixed.
class CCalloutAddLinksAction : public CCalloutAction
{
public:
    CCalloutAddLinksAction(CBaseViewStyle* style, int index) : CCalloutAction(style, index) {}

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override;

    std::vector<TaskKey> m_keys;
    int m_savedFixed = 1;

private:
    std::string m_label;
};
