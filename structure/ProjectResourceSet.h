#pragma once

#include <string>

class CNumberType;

// The project's resources. This holds only what the records' field access asks of the set;
// the set holds no resources yet, so no assignment can be shown or typed.
class CProjectResourceSet
{
public:
    CProjectResourceSet();
    virtual ~CProjectResourceSet();

    // Empties the set; the display separator is read again from the locale.
    void RemoveAll();
    // An assignment text shown in a mode: 0 names, 1 initials, 2 groups.
    std::string FormatAssignment(const std::string& assignments, int mode, const CNumberType& numbers) const;
    // Reads typed resource names or initials into an assignment text; false when a name is unknown.
    bool ParseResourceNames(const std::string& text, std::string& assignments, const CNumberType& numbers,
                            char32_t separator) const;
    bool ParseResourceInitials(const std::string& text, const std::string& current, std::string& assignments,
                               char32_t separator) const;

    char32_t m_displaySeparator;
    int m_unitsAsStored = 1;
};
