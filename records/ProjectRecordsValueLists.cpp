#include "records/ProjectRecords.h"

#include "records/ProjectLocale.h"

#include "records/ValueList.h"

CValueList* CProjectRecords::FindValueList(int field) const
{
    for (CValueList* list : m_valueLists) {
        if (list && list->m_fieldId == field)
            return list;
    }
    return nullptr;
}

// Lists of the code fields (WBS and Outline Code1..10) are kept unless all are asked for.
void CProjectRecords::DeleteValueLists(bool all)
{
    for (int i = static_cast<int>(m_valueLists.size()) - 1; i >= 0; --i) {
        CValueList* list = m_valueLists[i];
        const bool codeField = list && (list->m_fieldId == 16 || (list->m_fieldId >= 228 && list->m_fieldId <= 237));
        if (all || !codeField) {
            delete list;
            m_valueLists.erase(m_valueLists.begin() + i);
        }
    }
}
