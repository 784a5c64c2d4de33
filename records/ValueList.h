#pragma once

#include <string>

// The value list of one field: its allowed values, or for the code fields a code mask with a
// tree of codes. This holds only what the records' field access asks of a list; nothing
// creates lists yet.
class CValueList
{
public:
    explicit CValueList(int fieldId);
    virtual ~CValueList();

    // The display text of a value in a display format.
    std::string GetDisplayText(const std::string& value, int format) const;
    // Index of a value, -1 when the list does not hold it.
    int FindValue(const std::string& value) const;
    // Renames a value of the list.
    void RenameValue(const std::string& oldValue, const std::string& newValue);

    int m_fieldId;
    int m_codeList;   // the values form a tree of codes
    int m_autoSuffix; // the last part of a code numbers a task among its siblings
};
