#pragma once

#include "chartviews/CalloutAction.h"
#include "values/TaskKey.h"

#include <string>
#include <utility>
#include <vector>

// Removes links of a callout (one task's, or all of them); a callout left without links
// becomes fixed.
class CCalloutDeleteLinksAction : public CCalloutAction
{
public:
    CCalloutDeleteLinksAction(CBaseViewStyle* style, int index, std::vector<TaskKey> keys, int allLinks)
        : CCalloutAction(style, index), m_keys(std::move(keys)), m_allLinks(allLinks)
    {
    }

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override;

    std::vector<TaskKey> m_keys;
    int m_savedFixed = 1;
    int m_allLinks;

private:
    std::string m_label;
};
