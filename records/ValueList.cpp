/*
 * A bare value list that derives two code flags from the field id, while look-ups find nothing and
 * display text passes through.
 */
#include "records/ValueList.h"

CValueList::CValueList(int fieldId)
    : m_fieldId(fieldId), m_codeList(fieldId == 16 || (fieldId >= 228 && fieldId <= 237)), m_autoSuffix(fieldId == 16)
{
}

CValueList::~CValueList() = default;

std::string CValueList::GetDisplayText(const std::string& value, int) const { return value; }

int CValueList::FindValue(const std::string&) const { return -1; }

void CValueList::RenameValue(const std::string&, const std::string&) {}
