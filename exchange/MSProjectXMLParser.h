#pragma once

#include "exchange/MSProjectStateReader.h"
#include "exchange/MSProjectOutlineCodes.h"
#include "calendars/DefaultCalendarSet.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CProjectRecords;

// Reads what a live fetch's transfer text lacks from the XML file Microsoft Project saved of
// the linked plan: lookup tables of outline codes and text fields, the WBS masks and the WBS
// codes of summary tasks, calendars, resource calendars and the project's calendar. It reads
// into lists and calendars of its own and hands them to the records only when the whole file
// was read; after a failed parse the records are as they were.
class CMSProjectXMLParser : public CMSProjectStateReader
{
public:
    explicit CMSProjectXMLParser(CProjectRecords& records);
    ~CMSProjectXMLParser() override;

private:
    void StartCalendar(CXMLInputStream& input) override;
    void StartElement(CXMLInputStream& input, int state) override;
    void ApplyLeaf(CXMLInputStream& input, int state) override;
    void EndContainer(CXMLInputStream& input, int state) override;
    // Hands what was read to the records when the parse succeeded.
    void AfterParse(bool parsed) override;
    void Commit();
    void EndOutlineCode();
    void EndWbsMasks();
    void EndTask();
    void EndResource();
    void EndExtendedAttribute();
    void StageList(std::unique_ptr<CValueList> list);

    CProjectRecords& m_records;
    CMSProjectOutlineCodes m_codes;

    // Collected for the commit.
    std::vector<std::unique_ptr<CValueList>> m_lists;   // one per field, in the order read
    CalendarList m_calendars;
    int m_projectCalendarUid = -1;
    bool m_projectCalendarRead = false;
    bool m_clearResourceCalendars = false;
    std::vector<std::pair<int, int>> m_resourceCalendars;   // unique ID, calendar UID
    int m_wbsMaskFlag = -1;                                 // -1 not read, else the flag
    bool m_deleteWbsList = false;
    std::vector<std::pair<std::string, std::string>> m_wbsCodes;   // summary codes and names

    // Items of the element being read.
    std::string m_fieldId, m_guid, m_valueId, m_parentValueId, m_value, m_description;
    std::string m_level, m_type, m_length, m_separator;
    std::string m_verifyUnique, m_generate, m_prefix;
    std::string m_taskName, m_taskWbs, m_taskSummary;
    std::string m_resourceUid, m_resourceCalendarUid;
};
