#pragma once

#include <string>
#include <string_view>

// Microsoft Project's names of the 130 custom task fields the program keeps (Text1-30,
// Start1-10, Finish1-10, Date1-10, Flag1-20, Number1-20, Duration1-10, Cost1-10,
// OutlineCode1-10). A file names such a field by its FieldID, 188743680 plus the field's
// number in Microsoft Project's task field numbering; the export also writes a fixed name,
// two GUIDs and a secondary id for each. Both directions use these tables, so that a written
// file reads back to the same fields.

// FieldID of a field numbered 0 by Microsoft Project (hexadecimal B400000).
constexpr int kMsProjectFieldIdBase = 188743680;

// The program's field id of a FieldID text (decimal, leading blanks and a sign allowed, read up
// to the first other character); FID_BLANK (244) when it names none of the 130 fields.
int MsProjectFieldIdToFieldId(std::string_view fieldIdText);
// The same, restricted to Text1-Text30 and OutlineCode1-OutlineCode10 (the live-fetch reader).
int MsProjectTextFieldIdToFieldId(std::string_view fieldIdText);

// The identifiers the export writes for one custom field.
struct SMSProjectFieldIds {
    std::string fieldId;       // "188743731" for Text1
    std::string fieldName;     // "Text1"; "Outline Code1" for the outline codes
    std::string guid;          // "000039B7-8BBE-4CEB-82C4-FA8C" + FieldID in 8 hex digits
    std::string secondaryPid;  // "255869028" for Text1
    std::string secondaryGuid; // the same prefix + SecondaryPID in 8 hex digits
};
// The identifiers of a custom field; false (ids untouched) for any other field id.
bool GetMSProjectXmlFieldIds(int fieldId, SMSProjectFieldIds& ids);
// Microsoft Project's number of a custom field (FieldID minus the base), or -1 for another id.
int MsProjectFieldNumber(int fieldId);
