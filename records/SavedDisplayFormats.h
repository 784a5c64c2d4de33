#pragma once

#include "values/CurrencyType.h"
#include "values/NumberType.h"

#include <string>

class CProjectRecords;

// Keeps the records' display formatters (currency, numbers, the list separator, the resource
// list's display separator and the no-date text) while a writer or reader switches them to
// fixed forms of its own, and puts them back when it goes. Each user sets its own forms.
class CSavedDisplayFormats
{
public:
    // How the resource list's separator comes back: as it was, or as the kept list separator.
    enum class ResourceSeparator { Restore, FromListSeparator };

    CSavedDisplayFormats(CProjectRecords& records, bool active, ResourceSeparator resourceSeparator);
    ~CSavedDisplayFormats();
    CSavedDisplayFormats(const CSavedDisplayFormats&) = delete;
    CSavedDisplayFormats& operator=(const CSavedDisplayFormats&) = delete;

    bool IsActive() const { return m_active; }

private:
    CProjectRecords& m_records;
    bool m_active;
    ResourceSeparator m_resourceSeparatorMode;
    CCurrencyType m_currency;
    CNumberType m_numbers;
    char32_t m_listSeparator = U',';
    char32_t m_resourceSeparator = U',';
    std::string m_noDateText;
};
