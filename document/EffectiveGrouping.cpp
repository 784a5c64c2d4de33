/*
 * Replaces the grouping that a chart style shows, while the target keeps its own independence
 * flag.
 */
#include "document/EffectiveGrouping.h"

#include "document/ProjectDocument.h"
#include "fielddefs/GroupSpec.h"
#include "records/ProjectRecords.h"
#include "viewstyles/ChartViewStyle.h"

void AssignEffectiveGrouping(CChartViewStyle& style, CProjectDocument& document, const CGroupSpec& grouping,
                             bool followSequence)
{
    CGroupSpec& target = style.GetEffectiveGroupSpec(&document);
    // Read before the assignment below, which would overwrite the flag with the one the given
    // grouping carries.
    const bool independent = target.IsIndependent();
    target = grouping;
    target.SetIndependent(independent);
    style.m_changed = 1;
    document.FetchUsedFieldsFromPlan();
    if (followSequence && grouping.GetSequence().empty())
        document.GetRecords().Rows().WorkingSet().Rows().SetManualSequence(false);
}
