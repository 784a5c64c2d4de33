/*
 * Turns text and ids of a project into each other without regard to case or language: field
 * titles, enumeration texts, style category names and the measurement system. Comparison decodes
 * UTF-8 one character at a time, lower-cases it and orders by code point, and the tolerant lookups
 * rest on it. Field lookups read one static catalogue indexed by field id, and the titles copied
 * from it are built once on first use. Enumeration texts come from per-language tables that fall
 * back to English where a language has none, and reading a text back walks the same tables.
 */
#include "records/ProjectLocale.h"

#include "platform/core/Locale.h"
#include "platform/core/LogTarget.h"

#include <algorithm>
#include <iterator>

// ---- Case folding ----------------------------------------------------------------------------

namespace {

// Values above the Unicode range stand for bytes that are not valid UTF-8, so that they keep
// their own order and never equal a character.
constexpr char32_t kInvalidByteBase = 0x110000;

// Decodes the character at text[pos] and advances pos; an invalid or cut sequence yields its
// first byte alone.
char32_t NextCodePoint(std::string_view text, std::size_t& pos)
{
    // The caller must pass pos below text.size(), because this byte is read before any length
    // check.
    const auto lead = static_cast<unsigned char>(text[pos]);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    // Lead bytes C0, C1 and F5 to FF, and stray continuation bytes 80 to BF, match no branch.
    // Their length stays 0 and they come back as invalid bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    }
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return kInvalidByteBase + lead;
    }
    // Each continuation byte adds six bits. For C3 A9 the lead leaves 3, and (3 << 6) | 0x29 gives
    // 0xE9. On a bad byte pos moves by one only, so the bytes after the lead are decoded afresh.
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return kInvalidByteBase + lead;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Two-byte forms need no overlong test, since leads C0 and C1 were already turned away.
    // Surrogates and values past 0x10FFFF are refused as well, which keeps real characters below
    // kInvalidByteBase.
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kInvalidByteBase + lead;
    }
    pos += length;
    return cp;
}

// Simple lower-casing of the cased scripts found in the word sets and in user text: Latin
// (with Latin-1, Extended-A and the Vietnamese additions), Greek, Cyrillic, Armenian and the
// full-width Latin letters.
char32_t SimpleLower(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 32;
    // Must come before the pair rule below, which would turn the dotted capital I (0x130, even)
    // into the dotless i at 0x131.
    if (c == 0x130)
        return 'i';
    if (c == 0x178)
        return 0xFF;
    // In these blocks a capital is directly followed by its small letter, with capitals on even
    // values: 0x100 becomes 0x101. In the next two ranges capitals are odd, so 0x139 becomes
    // 0x13A. 0x138 and 0x149 belong to no pair and are left out.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c % 2 == 0) ? c + 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c % 2 == 1) ? c + 1 : c;
    if (c == 0x386)
        return 0x3AC;
    // The accented Greek capitals lie at irregular distances from their small letters, hence the
    // separate cases: 0x388 + 37 is 0x3AD, and 0x38E + 63 is 0x3CD.
    if (c >= 0x388 && c <= 0x38A)
        return c + 37;
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return c + 63;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        return c + 32;
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    if (c >= 0x410 && c <= 0x42F)
        return c + 32;
    // 0x4C0 to 0x4CF do not follow the even-capital pattern and pass through unchanged.
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F))
        return (c % 2 == 0) ? c + 1 : c;
    if (c >= 0x531 && c <= 0x556)
        return c + 48;
    if (c == 0x1E9E)
        return 0xDF;
    if ((c >= 0x1E00 && c <= 0x1E95) || (c >= 0x1EA0 && c <= 0x1EFF))
        return (c % 2 == 0) ? c + 1 : c;
    if (c >= 0xFF21 && c <= 0xFF3A)
        return c + 32;
    return c;
}

} // namespace

// Gives -1, 0 or 1. Order is by lower-cased code point, not by a language's collation, and a text
// that is a prefix of the other sorts first. Each side keeps its own position because equal
// characters may differ in byte length. Folding is one to one, so a sharp s never equals "ss".
int CompareTextNoCase(std::string_view a, std::string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = SimpleLower(NextCodePoint(a, i));
        const char32_t cb = SimpleLower(NextCodePoint(b, j));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

// ---- Field catalogue -------------------------------------------------------------------------

namespace {

// Guards the indexing of the catalogue by id. CheckFieldIdRange only reports and its result is
// dropped, so callers still need this test afterwards.
bool IsCatalogued(int fieldId) { return fieldId >= 0 && fieldId < kFieldCount; }

// Ids below 0 or above the progress-field id are a caller's error.
void CheckFieldIdRange(int fieldId) { TV_CHECK(fieldId >= 0 && fieldId <= FID_PROGRESS_FIELD); }

} // namespace

// The catalogue word packs two values: the type in the low four bits and the slot above them. A
// word of 0x123 means type 3 and slot 0x12, which is 18.
FieldTypeCode FieldValueType(int fieldId)
{
    CheckFieldIdRange(fieldId);
    if (!IsCatalogued(fieldId))
        return FT_COMPUTED;
    return static_cast<FieldTypeCode>(kFieldCatalogue[fieldId].word & 0xF);
}

// An id outside the catalogue gives 0, the same result as a catalogued word below 16, so 0 alone
// does not tell the two apart.
int GetFieldSlot(int fieldId)
{
    CheckFieldIdRange(fieldId);
    if (!IsCatalogued(fieldId))
        return 0;
    return static_cast<int>(kFieldCatalogue[fieldId].word >> 4);
}

const char* FieldXmlName(int fieldId)
{
    return IsCatalogued(fieldId) ? kFieldCatalogue[fieldId].xmlName : "";
}

// Position in the list equals the field id, so catalogue rows must stay in id order. The list
// lives until the program ends, which lets callers hold references into it.
const std::vector<std::string>& DefaultFieldTitles()
{
    static const std::vector<std::string> titles = [] {
        std::vector<std::string> all;
        all.reserve(kFieldCount);
        for (const auto& row : kFieldCatalogue)
            all.emplace_back(row.defaultTitle);
        return all;
    }();
    return titles;
}

const std::string& DefaultFieldTitleRef(int fieldId)
{
    static const std::string empty;
    return IsCatalogued(fieldId) ? DefaultFieldTitles()[fieldId] : empty;
}

// Ids above FID_BLANK get a "p" before their title, which tells FieldIndexFromName which group of
// ids to search. An id outside the catalogue is written as the blank field.
std::string FieldNameFromIndex(int fieldId)
{
    if (!IsCatalogued(fieldId))
        return DefaultFieldTitles()[FID_BLANK];
    if (fieldId <= FID_BLANK)
        return DefaultFieldTitles()[fieldId];
    return "p" + DefaultFieldTitles()[fieldId];
}

// The match is exact, including case. A text with the prefix is sought from FID_BLANK up to, but
// not including, FID_TASK_RESOURCES; one without it is sought up to FID_BLANK. Anything not found
// becomes FID_BLANK, so a caller cannot tell an unknown name from the blank field.
int FieldIndexFromName(std::string_view keyText)
{
    const auto& titles = DefaultFieldTitles();
    if (!keyText.empty() && keyText.front() == 'p') {
        const std::string_view rest = keyText.substr(1);
        for (int id = FID_BLANK; id < FID_TASK_RESOURCES; ++id)
            if (titles[id] == rest)
                return id;
        return FID_BLANK;
    }
    for (int id = 0; id <= FID_BLANK; ++id)
        if (titles[id] == keyText)
            return id;
    return FID_BLANK;
}

// Tries three readings, from strict to loose, over the ids up to FID_BLANK: the title itself, the
// text with "Percent" written as a sign, then titles with their spaces removed. Within a pass the
// lowest id wins; -1 means none fits.
int FindFieldByTitle(std::string_view text)
{
    const auto& titles = DefaultFieldTitles();
    for (int id = 0; id <= FID_BLANK; ++id)
        if (EqualTextNoCase(titles[id], text))
            return id;

    constexpr std::string_view kPercentWord = "Percent";
    std::string withPercent;
    // "Percent Complete" becomes "% Complete". The word is matched with this exact case, though
    // the comparison that follows ignores case.
    for (std::size_t at = 0; at < text.size();) {
        if (text.substr(at, kPercentWord.size()) == kPercentWord) {
            withPercent += '%';
            at += kPercentWord.size();
        } else {
            withPercent += text[at++];
        }
    }
    for (int id = 0; id <= FID_BLANK; ++id)
        if (EqualTextNoCase(titles[id], withPercent))
            return id;

    for (int id = 0; id <= FID_BLANK; ++id) {
        // A title without spaces was already compared in the first pass.
        if (titles[id].find(' ') == std::string::npos)
            continue;
        std::string joined = titles[id];
        joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
        if (EqualTextNoCase(joined, text))
            return id;
    }
    return -1;
}

// Unlike FindFieldByTitle, this searches the whole catalogue and needs an exact match, including
// case.
int FindFieldByDefaultTitle(std::string_view text)
{
    const auto& titles = DefaultFieldTitles();
    for (int id = 0; id < kFieldCount; ++id)
        if (titles[id] == text)
            return id;
    return -1;
}

// ---- Enumeration texts -----------------------------------------------------------------------

namespace {

// Indexed by enumeration kind; 0 marks a kind without texts. ParseLocalizedEnum repeats these
// sizes as literals, so a table that grows must be changed in both places.
constexpr int kEnumValueCounts[] = {8, 10, 3, 3, 9, 5, 0, 4, 2, 0};

// An unknown language gets the first entry, which English() also returns, so English must stay
// first in the table.
const SEnumLanguageTexts& LanguageTexts(int language)
{
    for (int i = 0; i < kEnumLanguageCount; ++i)
        if (kEnumLanguages[i].language == language)
            return kEnumLanguages[i];
    return kEnumLanguages[0];
}
const SEnumLanguageTexts& English() { return kEnumLanguages[0]; }

// The fallback works table by table: a language may have its own task types and still show English
// constraint types.
const char* const* ConstraintTypes(const SEnumLanguageTexts& lang)
{
    return lang.constraintTypes ? lang.constraintTypes : English().constraintTypes;
}
// A language can show priorities as numbers, in its own words or in English; own words without a
// table also end in English.
const char* const* Priorities(const SEnumLanguageTexts& lang)
{
    if (lang.priorityWords == PW_NUMBERS)
        return kPriorityNumbers;
    if (lang.priorityWords == PW_OWN && lang.priorities)
        return lang.priorities;
    return English().priorities;
}
const char* const* TaskTypes(const SEnumLanguageTexts& lang)
{
    return lang.taskTypes ? lang.taskTypes : English().taskTypes;
}
const char* const* CostAccruals(const SEnumLanguageTexts& lang)
{
    return lang.costAccruals ? lang.costAccruals : English().costAccruals;
}

// Index of the text in a table, ignoring case; -1 when absent or when there is no table.
int FindInTable(const char* const* table, int count, std::string_view text)
{
    // The alternative tables are passed in without an English fallback, so a language that has
    // none arrives here as null.
    if (!table)
        return -1;
    for (int i = 0; i < count; ++i)
        if (EqualTextNoCase(table[i], text))
            return i;
    return -1;
}

} // namespace

int EnumValueCount(int kind)
{
    if (kind < 0 || kind >= static_cast<int>(std::size(kEnumValueCounts)))
        return 0;
    return kEnumValueCounts[kind];
}

// The returned pointer refers to table text, not to a copy. A kind without texts or an index out
// of range is reported by the check and gives "".
const char* LookupEnumText(int language, int kind, int index, int form)
{
    const int count = EnumValueCount(kind);
    if (!TV_CHECK(count > 0))
        return "";
    if (!TV_CHECK(index >= 0 && index < count))
        return "";
    const SEnumLanguageTexts& lang = LanguageTexts(language);
    switch (kind) {
    case EK_CONSTRAINT_TYPE:
        if (form == ETF_SHORT)
            return kConstraintTypeShort[index];
        // Applies only to languages that set the flag; others ignore the request and use their own
        // table.
        if (form == ETF_ENGLISH_ALTERNATIVE && lang.englishAlternativeConstraints)
            return ConstraintTypes(English())[index];
        return ConstraintTypes(lang)[index];
    case EK_PRIORITY:
        return form == ETF_SHORT ? kPriorityNumbers[index] : Priorities(lang)[index];
    case EK_TASK_TYPE:
        // Index 1 gives the yes word, while 0 and 2 share the no word, so this form does not keep
        // those two apart.
        if (form == ETF_SHORT)
            return index == 1 ? lang.yesWord : lang.noWord;
        return TaskTypes(lang)[index];
    case EK_FIXED_COST_ACCRUAL:
        return CostAccruals(lang)[index];
    case EK_WORK_CONTOUR:
        return kWorkContours[index];
    case EK_COST_RATE_TABLE:
        return kCostRateTables[index];
    case EK_LEGEND_BORDERS:
        return kLegendBorders[index];
    case EK_LEGEND_FIELDS:
        return kLegendFields[index];
    default:
        return "";
    }
}

// Takes form first and language last, the reverse of LookupEnumText; swapped integers would
// compile unnoticed.
std::string LocalizedEnumText(int form, int kind, int index, int language)
{
    return LookupEnumText(language, kind, index, form);
}

// Appends to the list without clearing it; kinds not named here add nothing.
void ListEnumFormats(int kind, std::vector<std::string>& formats)
{
    switch (kind) {
    case EK_CONSTRAINT_TYPE:
        formats.insert(formats.end(), {"As Soon As Possible...", "ASAP..."});
        break;
    case EK_LEGEND_BORDERS:
        formats.insert(formats.end(),
                       {"Name inside", "Name inside, only those used", "Name outside", "Name outside, only those used"});
        break;
    case EK_LEGEND_FIELDS:
        formats.insert(formats.end(), {"Summary Tasks or Offpage Connectors", "Tasks"});
        break;
    default:
        break;
    }
}

// Tables are tried in turn and the first match wins. The index is written only on success, so a
// caller's preset value survives a failed read.
bool ParseLocalizedEnum(int kind, int language, std::string_view text, int& index)
{
    const SEnumLanguageTexts& lang = LanguageTexts(language);
    int found = -1;
    switch (kind) {
    case EK_CONSTRAINT_TYPE:
        found = FindInTable(kConstraintTypeShort, 8, text);
        if (found < 0)
            found = FindInTable(lang.constraintTypesAlt, 8, text);
        if (found < 0)
            found = FindInTable(ConstraintTypes(lang), 8, text);
        break;
    case EK_PRIORITY:
        found = FindInTable(kPriorityNumbers, 10, text);
        if (found < 0)
            found = FindInTable(Priorities(lang), 10, text);
        if (found < 0)
            found = FindInTable(lang.prioritiesAlt, 10, text);
        break;
    case EK_TASK_TYPE:
        found = FindInTable(TaskTypes(lang), 3, text);
        // The yes and no words are tried only after the full names, so a task type name takes
        // precedence.
        if (found < 0 && EqualTextNoCase(lang.noWord, text))
            found = 0;
        if (found < 0 && EqualTextNoCase(lang.yesWord, text))
            found = 1;
        break;
    case EK_FIXED_COST_ACCRUAL:
        found = FindInTable(CostAccruals(lang), 3, text);
        break;
    case EK_WORK_CONTOUR:
        found = FindInTable(kWorkContours, 9, text);
        break;
    case EK_COST_RATE_TABLE:
        found = FindInTable(kCostRateTables, 5, text);
        break;
    case EK_LEGEND_BORDERS:
        found = FindInTable(kLegendBorders, 4, text);
        break;
    case EK_LEGEND_FIELDS:
        found = FindInTable(kLegendFields, 2, text);
        break;
    default:
        break;
    }
    if (found < 0)
        return false;
    index = found;
    return true;
}

// Returns the first language in table order that can read the text, or 0 if none can. Kinds whose
// tables are shared by all languages, such as work contours, therefore always report the first
// entry on a match.
int DetectEnumLanguage(std::string_view text, int kind)
{
    int index = 0;
    for (int i = 0; i < kEnumLanguageCount; ++i)
        if (ParseLocalizedEnum(kind, kEnumLanguages[i].language, text, index))
            return kEnumLanguages[i].language;
    return 0;
}

// ---- Style categories ------------------------------------------------------------------------

const char* StyleCategoryName(int index)
{
    if (!TV_CHECK(index >= 0 && index < kStyleCategoryCount))
        return "";
    return kStyleCategoryNames[index];
}

const char* StyleCategoryActivityName(int index)
{
    // Reached only for activity-kind projects; the check marks every use in the log.
    TV_CHECK(false);
    if (!TV_CHECK(index >= 0 && index < kStyleCategoryCount))
        return "";
    // The activity names cover only the leading categories; later ones keep their ordinary names.
    return index < kActivityStyleCategoryCount ? kActivityStyleCategoryNames[index] : kStyleCategoryNames[index];
}

// Searches the ordinary names only, with exact case, and gives -1 when none matches.
int FindStyleCategoryByName(std::string_view text)
{
    for (int i = 0; i < kStyleCategoryCount; ++i)
        if (text == kStyleCategoryNames[i])
            return i;
    return -1;
}

// ---- Program locale --------------------------------------------------------------------------

void CProjectLocale::SetDefaults() { m_measurementSystem = MS_US; }

// The default is set first and then replaced by the platform locale's value. The result is true on
// every call.
bool CProjectLocale::ReadMeasurementSystem()
{
    SetDefaults();
    m_measurementSystem = tvplatform::CurrentLocale().measurementSystem;
    return true;
}

// One object, created on first call, is shared by all callers, so a change made through one
// reference is seen by the others.
CProjectLocale& ProjectLocale()
{
    static CProjectLocale locale;
    return locale;
}
