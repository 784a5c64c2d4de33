#pragma once

#include "records/ProjectSettings.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Field titles as the project's user sees them: the aliases the project gives task fields and
// the titles it gives style categories (a flag category's title is its flag field's alias),
// over the program-wide defaults (ProjectDefaults.h). A part of the records
// (CProjectRecords::FieldTitles()) that reads the project kind from the settings it is given.
class CProjectFieldTitles
{
public:
    explicit CProjectFieldTitles(const CProjectSettings& settings) : m_settings(settings) {}
    CProjectFieldTitles(const CProjectFieldTitles&) = delete;
    // Copies the titles; each keeps reading its own settings.
    CProjectFieldTitles& operator=(const CProjectFieldTitles& other);

    // The project's alias of a field; empty when it has none.
    std::string GetFieldAlias(int field) const;
    // Whether the project gives the field an alias of its own.
    bool HasFieldAlias(int field) const;
    void SetFieldAlias(const std::string& text, int field);
    void RemoveFieldAlias(int field);
    // Removes every field alias.
    void ClearFieldAliases();
    // Takes the program-wide field aliases.
    void ApplyDefaultFieldAliases();
    // The aliased fields and their aliases, in the same order.
    const std::vector<std::uint16_t>& AliasFieldIds() const { return m_aliasFieldIds; }
    const std::vector<std::string>& AliasTexts() const { return m_aliasTexts; }
    // The field with that alias, else with that default title (ignoring case); -1 when none.
    int FindFieldByAlias(std::string_view text) const;
    // The fields of count tab-separated titles (FindFieldByAlias each).
    void FieldIdsFromTitles(const std::string& line, int count, std::vector<int>& ids) const;
    // The alias, with the default title in brackets when asked, else the default title.
    std::string FieldDisplayTitle(int field, bool withDefault) const;
    std::string GetStyleCategoryAlias(int category) const;
    void SetStyleCategoryAlias(int category, const std::string& text);
    // Whether the project titles some style category itself.
    bool HasStyleCategoryAliases() const { return !m_categoryAliasIds.empty(); }
    // The alias, else the category's name for the project's kind.
    std::string GetStyleCategoryTitle(int category) const;
    // Removes the category titles and the flag fields' aliases.
    void ResetStyleCategoryAliases();
    // Takes the program-wide category titles and flag-field aliases.
    void ApplyDefaultCategoryTitles();

private:
    const CProjectSettings& m_settings;
    std::vector<std::uint16_t> m_aliasFieldIds;      // fields that carry a user alias
    std::vector<std::string> m_aliasTexts;           // their aliases
    std::vector<std::uint16_t> m_categoryAliasIds;   // style categories with a user title
    std::vector<std::string> m_categoryAliasTexts;
};
