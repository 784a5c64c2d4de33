#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class CProjectRecords;
class CTaskData;
class CXMLOutputStream;

// The project's custom task fields in the exchange XML of other planning programs: the value
// lists under "OutlineCodes", one definition per used field under "ExtendedAttributes", and the
// values of each task. GUIDs given to the value lists for one export tie the three together.

// The kinds of custom field, in the order the used fields are looked for.
enum MSProjectCustomGroup : int {
    MSPCG_TEXT = 0, MSPCG_FLAG, MSPCG_COST, MSPCG_DATE, MSPCG_DURATION, MSPCG_NUMBER, MSPCG_COUNT
};

// The members of a group, in their fixed order.
std::span<const std::uint16_t> MSProjectCustomGroupFields(int group);
// Whether the task holds a value for a custom field of the group (a non-empty text, a set flag,
// a cost other than zero, a date, a duration of more than no minutes, a number other than 0).
bool IsCustomFieldSet(const CTaskData& task, int group, int field);

// The working data of one export: the used fields in the order first met and the next ValueID.
struct SMSProjectXmlCustomFields {
    std::vector<std::uint16_t> used;
    std::array<bool, 256> isUsed{};
    int nextValueId = 1;

    void Use(int field);
};

// New GUIDs for every value list (before anything is written).
void AssignMSProjectXmlGuids(CProjectRecords& records);
// Empties the GUIDs again (after the export).
void ClearMSProjectXmlGuids(CProjectRecords& records);
// "OutlineCodes": the value list of every custom field, each field becoming used.
void WriteMSProjectXmlOutlineCodes(CProjectRecords& records, CXMLOutputStream& stream,
                                   SMSProjectXmlCustomFields& fields);
// Adds the fields a task holds a value for, and those with an alias, at the first task met.
void CollectMSProjectXmlUsedFields(const CProjectRecords& records, SMSProjectXmlCustomFields& fields);
// "ExtendedAttributes" with one definition per used field; nothing without used fields.
void WriteMSProjectXmlExtendedAttributes(const CProjectRecords& records, CXMLOutputStream& stream,
                                         const SMSProjectXmlCustomFields& fields);
// One "ExtendedAttribute" per custom field the task holds a value for. Given the export's used
// fields (collected over every task), only those are looked at.
void WriteMSProjectXmlTaskCustomFields(const CProjectRecords& records, CXMLOutputStream& stream,
                                       const CTaskData& task, const SMSProjectXmlCustomFields* fields = nullptr);
