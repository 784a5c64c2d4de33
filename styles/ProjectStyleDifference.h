#pragma once

#include "styles/StyleDifference.h"

class CProjectRecords;

// Override texts of the WBS chart: an entry's id is a task key, whose row's data word is the
// task's chart item; entries may also carry the task's box arrangement ("arrange").
class CProjectStyleDifference : public CStyleDifference
{
public:
    CProjectStyleDifference(tvplatform::WindowHandle chart, const CProjectRecords& records, std::string_view container,
                            std::string_view entry, std::string_view idAttribute);
    ~CProjectStyleDifference() override;

    // A task without a row or item goes to the missing ids and maps to 0. The arrangement is
    // noted for missing tasks too.
    ChartItemHandle MapIdToItem(CXMLInputStream& input) override;

    // Tasks with an "arrange" keyword and, at the same index, the keyword's position
    // (0 "orgchart", 1 "wbs", 2 "listall", 3 "wbs2col", 4 "listall2col").
    std::vector<TaskKey> m_arrangeIds;
    std::vector<int> m_arrangeIndices;

protected:
    // The chart item of a task's row; 0 (the id noted as missing) when there is none.
    ChartItemHandle ItemOfTask(TaskKey key);

    const CProjectRecords& m_records;
};
