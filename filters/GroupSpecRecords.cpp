#include "fielddefs/GroupSpec.h"

#include "records/ProjectRecords.h"

// A change of grouping hands the project records the request to re-sort their manual sequence.
bool CGroupSpec::CopyGroupRowsIfSameGrouping(CGroupSpec& newSpec, CProjectRecords& records) const
{
    return CopyGroupRowsIfSameGrouping(newSpec, records.WorkingSet().Rows().m_resortRequest);
}
