/*
 * Resolves the entries of an override text to chart items through the base class's task look-up,
 * reading no "arrange" keyword on the way.
 */
#include "styles/ProjectNDStyleDifference.h"

CProjectNDStyleDifference::CProjectNDStyleDifference(tvplatform::WindowHandle chart, const CProjectRecords& records,
                                                     std::string_view container, std::string_view entry,
                                                     std::string_view idAttribute)
    : CProjectStyleDifference(chart, records, container, entry, idAttribute)
{
}

CProjectNDStyleDifference::~CProjectNDStyleDifference() = default;

ChartItemHandle CProjectNDStyleDifference::MapIdToItem(CXMLInputStream& input)
{
    // Cleared first because ReadId leaves its argument alone on failure; an entry without a usable
    // id would otherwise show the previous entry's key.
    m_currentId = 0;
    if (!ReadId(input, m_currentId))
        return 0;
    return ItemOfTask(m_currentId);
}
