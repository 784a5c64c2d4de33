#include "records/ProjectFieldTitles.h"

#include "values/FieldIds.h"
#include "values/ProjectLocale.h"
#include "values/Utf8.h"

#include <algorithm>

// Aliases of a project's fields and titles of its style categories, and the program-wide defaults
// of both.

namespace {

int FindAliasIndex(const std::vector<std::uint16_t>& ids, int field)
{
    const auto it = std::find(ids.begin(), ids.end(), static_cast<std::uint16_t>(field));
    return field >= 0 && it != ids.end() ? static_cast<int>(it - ids.begin()) : -1;
}

void SetAliasIn(std::vector<std::uint16_t>& ids, std::vector<std::string>& texts, int field, const std::string& text)
{
    const int index = FindAliasIndex(ids, field);
    if (index >= 0) {
        texts[index] = text;
    } else {
        ids.push_back(static_cast<std::uint16_t>(field));
        texts.push_back(text);
    }
}

void RemoveAliasFrom(std::vector<std::uint16_t>& ids, std::vector<std::string>& texts, int field)
{
    const int index = FindAliasIndex(ids, field);
    if (index >= 0) {
        ids.erase(ids.begin() + index);
        texts.erase(texts.begin() + index);
    }
}

// The flag field of a flag style category (9..28), -1 for any other category.
int FlagFieldOfCategory(int category)
{
    if (category >= 9 && category <= 18)
        return category + 63;
    if (category >= 19 && category <= 28)
        return category + 155;
    return -1;
}

bool IsFlagField(int field)
{
    return (field >= FID_FLAG1 && field <= FID_FLAG10) || (field >= FID_FLAG11 && field <= FID_FLAG20);
}

} // namespace

// ---- Aliases of a project --------------------------------------------------------------------

CProjectFieldTitles& CProjectFieldTitles::operator=(const CProjectFieldTitles& other)
{
    m_aliasFieldIds = other.m_aliasFieldIds;
    m_aliasTexts = other.m_aliasTexts;
    m_categoryAliasIds = other.m_categoryAliasIds;
    m_categoryAliasTexts = other.m_categoryAliasTexts;
    return *this;
}

std::string CProjectFieldTitles::GetFieldAlias(int field) const
{
    const int index = FindAliasIndex(m_aliasFieldIds, field);
    return index >= 0 ? m_aliasTexts[index] : std::string();
}

bool CProjectFieldTitles::HasFieldAlias(int field) const { return FindAliasIndex(m_aliasFieldIds, field) >= 0; }

void CProjectFieldTitles::SetFieldAlias(const std::string& text, int field)
{
    SetAliasIn(m_aliasFieldIds, m_aliasTexts, field, text);
}

void CProjectFieldTitles::RemoveFieldAlias(int field) { RemoveAliasFrom(m_aliasFieldIds, m_aliasTexts, field); }

void CProjectFieldTitles::ClearFieldAliases()
{
    m_aliasFieldIds.clear();
    m_aliasTexts.clear();
}

void CProjectFieldTitles::ApplyDefaultFieldAliases()
{
    m_aliasFieldIds = DefaultAliasFieldIds();
    m_aliasTexts = DefaultAliasTexts();
}

int CProjectFieldTitles::FindFieldByAlias(std::string_view text) const
{
    for (std::size_t i = 0; i < m_aliasFieldIds.size() && i < m_aliasTexts.size(); ++i) {
        if (EqualNoCase(m_aliasTexts[i], text))
            return m_aliasFieldIds[i];
    }
    return FindFieldByTitle(text);
}

void CProjectFieldTitles::FieldIdsFromTitles(const std::string& line, int count, std::vector<int>& ids) const
{
    ids.assign(std::max(0, count), -1);
    std::size_t start = 0;
    for (int i = 0; i < count && start <= line.size(); ++i) {
        std::size_t tab = line.find('\t', start);
        if (tab == std::string::npos)
            tab = line.size();
        ids[i] = FindFieldByAlias(std::string_view(line).substr(start, tab - start));
        start = tab + 1;
    }
}

std::string CProjectFieldTitles::FieldDisplayTitle(int field, bool withDefault) const
{
    const int index = FindAliasIndex(m_aliasFieldIds, field);
    if (index < 0)
        return DefaultFieldTitleRef(field);
    if (withDefault)
        return m_aliasTexts[index] + " (" + DefaultFieldTitleRef(field) + ")";
    return m_aliasTexts[index];
}

std::string GetDefaultFieldTitle(int field) { return DefaultFieldTitleRef(field); }

std::string GetDefaultFieldAlias(int field)
{
    const int index = FindAliasIndex(DefaultAliasFieldIds(), field);
    return index >= 0 ? DefaultAliasTexts()[index] : std::string();
}

void SetDefaultFieldAlias(int field, const std::string& text)
{
    SetAliasIn(DefaultAliasFieldIds(), DefaultAliasTexts(), field, text);
}

// ---- Style categories ------------------------------------------------------------------------

std::string CProjectFieldTitles::GetStyleCategoryAlias(int category) const
{
    const int flagField = FlagFieldOfCategory(category);
    if (flagField >= 0)
        return GetFieldAlias(flagField);
    const int index = FindAliasIndex(m_categoryAliasIds, category);
    return index >= 0 ? m_categoryAliasTexts[index] : std::string();
}

void CProjectFieldTitles::SetStyleCategoryAlias(int category, const std::string& text)
{
    const int flagField = FlagFieldOfCategory(category);
    if (flagField >= 0)
        SetFieldAlias(text, flagField);
    else
        SetAliasIn(m_categoryAliasIds, m_categoryAliasTexts, category, text);
}

std::string CProjectFieldTitles::GetStyleCategoryTitle(int category) const
{
    const int flagField = FlagFieldOfCategory(category);
    if (flagField >= 0)
        return FieldDisplayTitle(flagField, false);
    const int index = FindAliasIndex(m_categoryAliasIds, category);
    if (index >= 0)
        return m_categoryAliasTexts[index];
    return m_settings.GetProjectKind() == 1 ? StyleCategoryActivityName(category) : StyleCategoryName(category);
}

std::string GetGlobalStyleCategoryTitle(int category)
{
    const int flagField = FlagFieldOfCategory(category);
    if (flagField >= 0)
        return GetDefaultFieldAlias(flagField);
    const int index = FindAliasIndex(DefaultCategoryIds(), category);
    return index >= 0 ? DefaultCategoryTexts()[index] : std::string();
}

void SetGlobalStyleCategoryTitle(const std::string& text, int category)
{
    const int flagField = FlagFieldOfCategory(category);
    if (flagField >= 0)
        SetDefaultFieldAlias(flagField, text);
    else
        SetAliasIn(DefaultCategoryIds(), DefaultCategoryTexts(), category, text);
}

void CProjectFieldTitles::ResetStyleCategoryAliases()
{
    m_categoryAliasIds.clear();
    m_categoryAliasTexts.clear();
    for (int field = 0; field < kRollupFieldCount; ++field) {
        if (IsFlagField(field))
            RemoveFieldAlias(field);
    }
}

void ResetGlobalStyleCategoryTitles()
{
    DefaultCategoryIds().clear();
    DefaultCategoryTexts().clear();
    for (int field = 0; field < kRollupFieldCount; ++field) {
        if (IsFlagField(field))
            RemoveAliasFrom(DefaultAliasFieldIds(), DefaultAliasTexts(), field);
    }
}

void CProjectFieldTitles::ApplyDefaultCategoryTitles()
{
    m_categoryAliasIds = DefaultCategoryIds();
    m_categoryAliasTexts = DefaultCategoryTexts();
    for (int field = 0; field < kRollupFieldCount; ++field) {
        if (!IsFlagField(field))
            continue;
        const int index = FindAliasIndex(DefaultAliasFieldIds(), field);
        if (index >= 0)
            SetFieldAlias(DefaultAliasTexts()[index], field);
        else
            RemoveFieldAlias(field);
    }
}
