#include "fielddefs/GroupSpec.h"

#include "records/ProjectRecords.h"

// A change of grouping hands the project records the request to re-sort their manual sequence.
bool CGroupSpec::CopyGroupRowsIfSameGrouping(CGroupSpec& newSpec, CProjectRecords& records) const
{
    CWorkingSetRows& rows = records.Rows().WorkingSet().Rows();
    int resortRequest = rows.ResortRequest();
    const bool same = CopyGroupRowsIfSameGrouping(newSpec, resortRequest);
    rows.SetResortRequest(resortRequest);
    return same;
}
