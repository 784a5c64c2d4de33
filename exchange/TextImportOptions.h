#pragma once

#include <string>
#include <vector>

// What the Text Import Options dialog offers: the nineteen languages of the exchange formats
// by English name, sorted by name, and the three date orders.

struct SImportLanguageEntry {
    std::string name;
    int language = 0;
};

// The entries in the order the sorted list shows them.
std::vector<SImportLanguageEntry> TextImportLanguageEntries();
// The entry of the language; English's when the language is not offered.
int FindImportLanguageEntry(const std::vector<SImportLanguageEntry>& entries, int language);
// The language of the chosen entry; English (9) when none is chosen.
int ChosenImportLanguage(const std::vector<SImportLanguageEntry>& entries, int index);
// "Month / Day / Year", "Day / Month / Year", "Year / Month / Day".
const std::vector<std::string>& DateOrderTexts();
