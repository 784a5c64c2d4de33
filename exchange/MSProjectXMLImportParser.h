#pragma once

#include "document/xml/XMLInput.h"
#include "exchange/MSProjectOutlineCodes.h"
#include "exchange/MSProjectTaskBuilder.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class CProjectRecords;

// The reader of a Microsoft Project XML file: the root handler of one parse, following the file
// with a state per element of the expected tree. A state moves to a child's state at a child it
// lists; any other element is skipped with its whole subtree. A leaf applies its text at its end
// tag. "Calendar" elements are read by the calendars themselves. Tasks are built and placed by
// a CMSProjectTaskBuilder.
class CMSProjectXMLImportParser : public CXMLObject
{
public:
    explicit CMSProjectXMLImportParser(CProjectRecords& records);
    ~CMSProjectXMLImportParser() override;
    CMSProjectXMLImportParser(const CMSProjectXMLImportParser&) = delete;
    CMSProjectXMLImportParser& operator=(const CMSProjectXMLImportParser&) = delete;

    // Parses the file (or text); false when it cannot be read or is not well-formed XML.
    bool ParseFile(const std::filesystem::path& path);
    bool ParseText(std::string_view text);
    // The root was "Project" and the file was read to its end.
    bool ReachedEnd() const;
    // Why the last parse failed; empty after success.
    const std::string& GetErrorText() const { return m_error; }

    int OnStartElement(CXMLInputStream& input, std::string_view name) override;
    void OnCharacterData(CXMLInputStream& input, std::string_view text) override;
    void OnEndElement(CXMLInputStream& input, std::string_view name) override;

private:
    // Runs after a parse: project calendar, links, unclaimed lists, the end-state check.
    void FinishParse(bool parsed, CXMLInputStream& input);
    void StartChild(CXMLInputStream& input, int child);
    void ApplyLeaf(CXMLInputStream& input);
    void ApplyHeader(CXMLInputStream& input);
    void EndOutlineCode();
    void EndWbsMasks();
    void EndExtendedAttributeDefinition();
    void EndResource();
    void EndAssignment(CXMLInputStream& input);

    CProjectRecords& m_records;
    int m_state = 0;
    int m_skipDepth = 0;          // > 0 inside an element the state does not list
    std::string m_text;           // the current leaf's text
    std::string m_error;
    CMSProjectOutlineCodes m_codes;
    CMSProjectTaskBuilder m_tasks;
    int m_projectCalendarUid = -1;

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
