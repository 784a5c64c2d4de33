#pragma once

#include "document/Action.h"

#include <memory>

class CChartViewStyle;

// "Turn Independent Grouping On" / "Off": whether a view groups its rows on its own or as the
// document does. Do and Undo tell every view (HINT_INDEPENDENT_GROUPING, the setting in the
// record's result); each view stores it in its style, marks the style changed and regroups.
class CIndependentGroupingAction : public CAction
{
public:
    explicit CIndependentGroupingAction(int oldValue) : m_old(oldValue), m_new(oldValue ? 0 : 1) {}
    // The Independent command of a view: switching on, the style's own grouping first takes a
    // copy of the document's (a copy Undo leaves in place); the action switches the style's
    // setting over.
    static std::unique_ptr<CIndependentGroupingAction> Toggle(CChartViewStyle& style, CProjectDocument& document);

    void Do(CProjectDocument* document) override { Send(*document, m_new); }
    void Undo(CProjectDocument* document) override { Send(*document, m_old); }
    const char* GetName() override;

private:
    static void Send(CProjectDocument& document, int value);

    int m_old;
    int m_new;
};
