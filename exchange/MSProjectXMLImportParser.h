#pragma once

#include "exchange/MSProjectStateReader.h"
#include "exchange/MSProjectOutlineCodes.h"
#include "exchange/MSProjectTaskBuilder.h"

#include <cstdint>
#include <memory>
#include <string>

class CProjectRecords;

// The reader of a Microsoft Project XML file into project records: header, lookup tables and
// WBS masks, calendars (read by the calendars themselves), tasks (built and placed by a
// CMSProjectTaskBuilder), resources and assignments.
class CMSProjectXMLImportParser : public CMSProjectStateReader
{
public:
    explicit CMSProjectXMLImportParser(CProjectRecords& records);
    ~CMSProjectXMLImportParser() override;

    // The conversion factors the file states, 0 for each it does not: they are the plan's and
    // stand after the import, whatever the project calendar's own figures are.
    struct SStatedFactors {
        int minutesPerDay = 0;
        int minutesPerWeek = 0;
        int daysPerMonth = 0;
    };
    const SStatedFactors& StatedFactors() const { return m_statedFactors; }

private:
    void StartCalendar(CXMLInputStream& input) override;
    void StartElement(CXMLInputStream& input, int state) override;
    void ApplyLeaf(CXMLInputStream& input, int state) override;
    void EndContainer(CXMLInputStream& input, int state) override;
    // Project calendar and links, once the whole file was read (or the parse failed).
    void AfterParse(bool parsed) override;
    void ApplyHeader(int state);
    void EndOutlineCode();
    void EndWbsMasks();
    void EndExtendedAttributeDefinition();
    void EndResource();
    void EndAssignment(CXMLInputStream& input);

    CProjectRecords& m_records;
    CMSProjectOutlineCodes m_codes;
    CMSProjectTaskBuilder m_tasks;
    int m_projectCalendarUid = -1;
    SStatedFactors m_statedFactors;
    // Whether the file's first calendar was met: the file's calendars replace the ones the new
    // project started with, whose UIDs and names would shadow the file's.
    bool m_fileCalendarsStarted = false;
    // Items of the element being read, copied from the leaves' text at their end.
    struct SOutlineCode {
        std::string fieldId, guid, onlyTableValues;
    } m_outlineCode;
    struct SCodeValue {
        std::string valueId, parentValueId, value, description;
    } m_value;
    struct SMask {
        std::string level, type, length, separator;
    } m_mask;
    struct SWbsMasks {
        std::string verifyUnique, generate, prefix;
    } m_wbsMasks;
    struct SAttributeDefinition {
        std::string fieldId, ltuid, alias;
    } m_definition;
    struct SResource {
        std::string uid, calendarUid, id, name, initials, group;
        bool isNull = false;
    } m_resource;
    struct SAssignment {
        std::string taskUid, resourceUid, units;
    } m_assignment;
};
