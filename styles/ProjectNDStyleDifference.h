#pragma once

#include "styles/ProjectStyleDifference.h"

// Override texts of the network chart: entries map to task items like the WBS chart's,
// without arrangements; the id of the entry being read is kept.
class CProjectNDStyleDifference : public CProjectStyleDifference
{
public:
    CProjectNDStyleDifference(tvplatform::WindowHandle chart, const CProjectRecords& records,
                              std::string_view container, std::string_view entry, std::string_view idAttribute);
    ~CProjectNDStyleDifference() override;

    ChartItemHandle MapIdToItem(CXMLInputStream& input) override;

    // The id of the current entry (0 without one).
    TaskKey m_currentId = 0;
};
