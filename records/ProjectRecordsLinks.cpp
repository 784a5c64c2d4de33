#include "records/ProjectRecords.h"

#include "records/ProjectLocale.h"

#include "platform/core/LogTarget.h"

// Dependencies are not created yet: the list stays empty.
void CProjectRecords::DeleteAllLinks()
{
    TV_CHECK(m_links.empty());
    m_links.clear();
}

std::string CProjectRecords::FormatLinkFieldText(TaskKey, const CNumberType&, int, int) const { return {}; }

// Link texts cannot be typed until dependencies exist.
int CProjectRecords::SetLinkFieldFromText(const std::string&, int, int, bool) { return FTR_REFUSED; }
