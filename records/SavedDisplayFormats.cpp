#include "records/SavedDisplayFormats.h"

#include "records/ProjectRecords.h"

CSavedDisplayFormats::CSavedDisplayFormats(CProjectRecords& records, bool active, ResourceSeparator resourceSeparator)
    : m_records(records), m_active(active), m_resourceSeparatorMode(resourceSeparator)
{
    if (!m_active)
        return;
    m_currency = records.m_displayCurrency;
    m_numbers = records.m_displayNumbers;
    m_listSeparator = records.m_displayListSeparator;
    m_resourceSeparator = records.m_resources.m_displaySeparator;
    m_noDateText = records.m_displayDates.noDateText;
}

CSavedDisplayFormats::~CSavedDisplayFormats()
{
    if (!m_active)
        return;
    m_records.m_displayCurrency = m_currency;
    m_records.m_displayNumbers = m_numbers;
    m_records.m_displayListSeparator = m_listSeparator;
    m_records.m_resources.m_displaySeparator =
        m_resourceSeparatorMode == ResourceSeparator::Restore ? m_resourceSeparator : m_listSeparator;
    m_records.m_displayDates.noDateText = m_noDateText;
}
