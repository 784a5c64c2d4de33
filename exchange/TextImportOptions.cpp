/*
 * Builds the language list and maps between its positions and language ids; an index has meaning
 * only with the entries it was found in.
 */
#include "exchange/TextImportOptions.h"

#include "exchange/ImportLanguage.h"

#include "values/NumberType.h"
#include "values/Utf8.h"

#include <algorithm>

std::vector<SImportLanguageEntry> TextImportLanguageEntries()
{
    int count = 0;
    const int* ids = ImportLanguageIds(count);
    std::vector<SImportLanguageEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({LanguageName(ids[i]), ids[i]});
    // The sort ignores letter case, and names that compare equal keep the order of the id table.
    std::stable_sort(entries.begin(), entries.end(), [](const SImportLanguageEntry& a, const SImportLanguageEntry& b) {
        return CompareNoCase(a.name, b.name) < 0;
    });
    return entries;
}

int FindImportLanguageEntry(const std::vector<SImportLanguageEntry>& entries, int language)
{
    // The whole list is searched for the language before English gets its turn; with the loops
    // swapped, an English entry standing earlier would win. The result is -1 only when neither is
    // there.
    for (const int wanted : {language, static_cast<int>(LANG_ENGLISH)})
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].language == wanted)
                return static_cast<int>(i);
    return -1;
}

int ChosenImportLanguage(const std::vector<SImportLanguageEntry>& entries, int index)
{
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return LANG_ENGLISH;
    return entries[static_cast<std::size_t>(index)].language;
}

const std::vector<std::string>& DateOrderTexts()
{
    static const std::vector<std::string> texts = {"Month / Day / Year", "Day / Month / Year", "Year / Month / Day"};
    return texts;
}
