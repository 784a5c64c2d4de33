#pragma once

#include <string>

class CProjectRecords;
class CXMLOutputStream;
struct SMSProjectXmlCustomFields;

// One "Task" element of the exchange XML: the task's fields, its baseline, the links into it
// and its custom-field values. The outline number comes from the caller, which counts it along
// the outline in one pass; the export's used custom fields, when given, limit the fields
// looked at for values.
void WriteMSProjectXmlTask(const CProjectRecords& records, CXMLOutputStream& stream, int index,
                           const std::string& outlineNumber, const SMSProjectXmlCustomFields* fields = nullptr);
