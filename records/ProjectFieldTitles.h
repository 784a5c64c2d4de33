#pragma once

#include "records/ProjectParts.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Field titles as the project's user sees them: the aliases the project gives task fields and
// the titles it gives style categories (a flag category's title is its flag field's alias),
// over the program-wide defaults (ProjectDefaults.h). The lowest layer of the records: the
// layers above derive from it, and every member keeps its name on the records.
class CProjectFieldTitles : public CProjectParts
{
public:
    // The project's alias of a field; empty when it has none.
    std::string GetFieldAlias(int field) const;
    void SetFieldAlias(const std::string& text, int field);
    void RemoveFieldAlias(int field);
    // The field with that alias, else with that default title (ignoring case); -1 when none.
    int FindFieldByAlias(std::string_view text) const;
    // The fields of count tab-separated titles (FindFieldByAlias each).
    void FieldIdsFromTitles(const std::string& line, int count, std::vector<int>& ids) const;
    // The alias, with the default title in brackets when asked, else the default title.
    std::string FieldDisplayTitle(int field, bool withDefault) const;
    std::string GetStyleCategoryAlias(int category) const;
    void SetStyleCategoryAlias(int category, const std::string& text);
    // The alias, else the category's name for the project's kind.
    std::string GetStyleCategoryTitle(int category) const;
    // Removes the category titles and the flag fields' aliases.
    void ResetStyleCategoryAliases();
    // Takes the program-wide category titles and flag-field aliases.
    void ApplyDefaultCategoryTitles();

    std::vector<std::uint16_t> m_aliasFieldIds;      // fields that carry a user alias
    std::vector<std::string> m_aliasTexts;           // their aliases
    std::vector<std::uint16_t> m_categoryAliasIds;   // style categories with a user title
    std::vector<std::string> m_categoryAliasTexts;

protected:
    CProjectFieldTitles() = default;
    ~CProjectFieldTitles() = default;
};
