#include "structure/ProjectResourceSet.h"

#include "records/values/TextHelpers.h"

CProjectResourceSet::CProjectResourceSet() : m_displaySeparator(GetListSeparator()) {}

CProjectResourceSet::~CProjectResourceSet() = default;

void CProjectResourceSet::RemoveAll() { m_displaySeparator = GetListSeparator(); }

std::string CProjectResourceSet::FormatAssignment(const std::string&, int, const CNumberType&) const { return {}; }

bool CProjectResourceSet::ParseResourceNames(const std::string& text, std::string& assignments, const CNumberType&,
                                             char32_t) const
{
    if (!text.empty())
        return false;
    assignments.clear();
    return true;
}

bool CProjectResourceSet::ParseResourceInitials(const std::string& text, const std::string&, std::string& assignments,
                                                char32_t) const
{
    if (!text.empty())
        return false;
    assignments.clear();
    return true;
}
