/*
 * Flips a view's independent grouping by sending all views a hint with the value to take; the
 * action itself holds just the old and new values.
 */
#include "document/IndependentGroupingAction.h"

#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "fielddefs/GroupSpec.h"
#include "viewstyles/ChartViewStyle.h"

std::unique_ptr<CIndependentGroupingAction> CIndependentGroupingAction::Toggle(CChartViewStyle& style,
                                                                               CProjectDocument& document)
{
    // This is a reference, so the assignment below changes the style itself.
    CGroupSpec& own = style.GetEffectiveGroupSpec(nullptr);
    const bool independent = own.IsIndependent();
    if (!independent)
        own = style.GetEffectiveGroupSpec(&document);
    // The constructor takes the old value: 1 here makes Do send 0.
    return std::make_unique<CIndependentGroupingAction>(independent ? 1 : 0);
}

const char* CIndependentGroupingAction::GetName()
{
    return m_old ? "Turn Independent Grouping Off" : "Turn Independent Grouping On";
}

void CIndependentGroupingAction::Send(CProjectDocument& document, int value)
{
    CProjectUpdateHint hint(HINT_INDEPENDENT_GROUPING, -1, -1);
    hint.m_result = value;
    document.UpdateAllViews(nullptr, HINT_INDEPENDENT_GROUPING, &hint);
}
