/*
 * The constructor copies five display settings out of the records and the destructor writes the
 * copies back, so the object's scope bounds the switch; when inactive, both leave the records
 * alone.
 */
#include "records/SavedDisplayFormats.h"

#include "records/ProjectRecords.h"

CSavedDisplayFormats::CSavedDisplayFormats(CProjectRecords& records, bool active, ResourceSeparator resourceSeparator)
    : m_records(records), m_active(active), m_resourceSeparatorMode(resourceSeparator)
{
    if (!m_active)
        return;
    m_currency = records.Settings().DisplayCurrency();
    m_numbers = records.Settings().DisplayNumbers();
    m_listSeparator = records.Settings().GetDisplayListSeparator();
    m_resourceSeparator = records.Resources().DisplaySeparator();
    m_noDateText = records.Settings().DisplayDates().noDateText;
}

CSavedDisplayFormats::~CSavedDisplayFormats()
{
    if (!m_active)
        return;
    m_records.Settings().DisplayCurrency() = m_currency;
    m_records.Settings().DisplayNumbers() = m_numbers;
    m_records.Settings().SetDisplayListSeparator(m_listSeparator);
    // FromListSeparator ignores the resource separator read at construction: with ';' kept for
    // lists and ',' for resources, resources come back with ';'.
    m_records.Resources().SetDisplaySeparator(
        m_resourceSeparatorMode == ResourceSeparator::Restore ? m_resourceSeparator : m_listSeparator);
    m_records.Settings().DisplayDates().noDateText = m_noDateText;
}
