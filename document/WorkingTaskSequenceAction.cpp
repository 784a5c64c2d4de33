/*
 * Swaps the manual row order of a view's grouping and runs an optional nested action for the field
 * changes that go with the move. Undo mirrors Do: nested action first, then the order.
 */
#include "document/WorkingTaskSequenceAction.h"

#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "fielddefs/GroupSpec.h"
#include "records/ProjectRecords.h"
#include "viewstyles/ChartViewStyle.h"

void CWorkingTaskSequenceAction::ApplySequence(CProjectDocument& document, const std::vector<std::uint32_t>& sequence)
{
    CChartViewStyle* style = m_style.Find<CChartViewStyle>(&document);
    if (!style)
        return;
    style->GetEffectiveGroupSpec(&document).SetSequence(sequence);
    style->m_changed = 1;
    // An empty sequence means no manual order, so the working set's manual flag must go off too.
    if (sequence.empty())
        document.GetRecords().Rows().WorkingSet().Rows().SetManualSequence(false);
}

void CWorkingTaskSequenceAction::Do(CProjectDocument* document)
{
    ApplySequence(*document, m_after);
    document->UpdateAllViews(nullptr, HINT_RECALCULATE);
    if (m_nested)
        m_nested->Do(document);
}

void CWorkingTaskSequenceAction::Undo(CProjectDocument* document)
{
    // The nested changes are taken back while the moved order still stands, the reverse of Do.
    if (m_nested) {
        m_nested->Undo(document);
        document->UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    }
    ApplySequence(*document, m_before);
    document->UpdateAllViews(nullptr, HINT_RECALCULATE);
}
