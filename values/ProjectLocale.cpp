/*
 * Answers questions about fields, enumeration texts and style categories from constant tables, and
 * keeps the program's measurement system. Field lookups test the id against the catalogue, then
 * read its row or the title list built from the rows; searches by text scan in ascending id order,
 * so the lowest match wins. Enumeration texts go through a language row whose gaps the English row
 * fills, and parsing shares those fallback helpers with lookup. ReadMeasurementSystem must run
 * before the locale object reports the user's setting; until then it reports MS_US.
 */
#include "values/ProjectLocale.h"

#include "platform/Locale.h"
#include "platform/LogTarget.h"
#include "values/Utf8.h"

#include <algorithm>
#include <iterator>

// ---- Field catalogue -------------------------------------------------------------------------

namespace {

bool IsCatalogued(int fieldId) { return fieldId >= 0 && fieldId < kFieldCount; }

// Ids below 0 or above the progress-field id are a caller's error.
void CheckFieldIdRange(int fieldId) { TV_CHECK(fieldId >= 0 && fieldId <= FID_PROGRESS_FIELD); }

} // namespace

bool IsResourceListField(int fieldId)
{
    // The range test comes first so that an id outside the catalogue gives false without reaching
    // the assertion in FieldValueType.
    return fieldId >= 0 && fieldId < kFieldCount && FieldValueType(fieldId) == FT_RESOURCE_LIST;
}

FieldTypeCode FieldValueType(int fieldId)
{
    CheckFieldIdRange(fieldId);
    if (!IsCatalogued(fieldId))
        return FT_COMPUTED;
    // The low four bits are the type and the rest is the slot. FT_DURATION (3) in slot 5 is stored
    // as 5 * 16 + 3 = 83; masking gives back 3, and the shift in GetFieldSlot gives back 5.
    return static_cast<FieldTypeCode>(kFieldCatalogue[fieldId].word & 0xF);
}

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

const std::vector<std::string>& DefaultFieldTitles()
{
    // The lambda runs once, on the first call. The vector is not changed afterwards, so references
    // to its titles stay valid while the program runs.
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

std::string FieldNameFromIndex(int fieldId)
{
    // An unknown id falls back to the title of FID_BLANK, which is also what FieldIndexFromName
    // returns for a text it can't match.
    if (!IsCatalogued(fieldId))
        return DefaultFieldTitles()[FID_BLANK];
    if (fieldId <= FID_BLANK)
        return DefaultFieldTitles()[fieldId];
    return "p" + DefaultFieldTitles()[fieldId];
}

int FieldIndexFromName(std::string_view keyText)
{
    const auto& titles = DefaultFieldTitles();
    // The prefix is a lower-case "p", so a title that starts with a capital "P" goes to the plain
    // search below. A text that does start with "p" is decided here and never tried as a plain
    // title.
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

// Tries three readings from strict to loose: the text as given, the text with "Percent" turned
// into "%", and titles with their blanks removed. A whole pass ends before the next begins, so a
// closer reading of a high id beats a looser one of a low id.
int FindFieldByTitle(std::string_view text)
{
    const auto& titles = DefaultFieldTitles();
    for (int id = 0; id <= FID_BLANK; ++id)
        if (EqualNoCase(titles[id], text))
            return id;

    constexpr std::string_view kPercentWord = "Percent";
    std::string withPercent;
    for (std::size_t at = 0; at < text.size();) {
        // "Percent Complete" becomes "% Complete". The word must have this exact case, although
        // the comparison afterwards ignores case. Near the end substr returns a shorter piece,
        // which can't equal the word.
        if (text.substr(at, kPercentWord.size()) == kPercentWord) {
            withPercent += '%';
            at += kPercentWord.size();
        } else {
            withPercent += text[at++];
        }
    }
    for (int id = 0; id <= FID_BLANK; ++id)
        if (EqualNoCase(titles[id], withPercent))
            return id;

    for (int id = 0; id <= FID_BLANK; ++id) {
        // Titles without a blank were already compared in the first pass. For the others a title
        // such as "Constraint Type" now matches "constrainttype"; the text itself is used as
        // given, without the percent replacement.
        if (titles[id].find(' ') == std::string::npos)
            continue;
        std::string joined = titles[id];
        joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
        if (EqualNoCase(joined, text))
            return id;
    }
    return -1;
}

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

// Indexed by EnumKind, so the order must follow that enum. Each count must equal the length of the
// kind's tables, because LookupEnumText bounds its index with it; ParseLocalizedEnum repeats the
// same lengths as literals.
constexpr int kEnumValueCounts[] = {8, 10, 3, 3, 9, 5, 0, 4, 2, 0};

const SEnumLanguageTexts& LanguageTexts(int language)
{
    for (int i = 0; i < kEnumLanguageCount; ++i)
        if (kEnumLanguages[i].language == language)
            return kEnumLanguages[i];
    return kEnumLanguages[0];
}
const SEnumLanguageTexts& English() { return kEnumLanguages[0]; }

// The English row is the last resort here and in the helpers below, so its own tables must not be
// null when LookupEnumText indexes the result.
const char* const* ConstraintTypes(const SEnumLanguageTexts& lang)
{
    return lang.constraintTypes ? lang.constraintTypes : English().constraintTypes;
}
// A language marked PW_OWN but lacking a table of its own gets the English words, as does
// PW_ENGLISH.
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
    if (!table)
        return -1;
    for (int i = 0; i < count; ++i)
        if (EqualNoCase(table[i], text))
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

const char* LookupEnumText(int language, int kind, int index, int form)
{
    // A kind without texts has count 0 and is stopped here, before the index is tested, so one bad
    // call writes one assertion line.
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
        if (form == ETF_ENGLISH_ALTERNATIVE && lang.englishAlternativeConstraints)
            return ConstraintTypes(English())[index];
        return ConstraintTypes(lang)[index];
    case EK_PRIORITY:
        return form == ETF_SHORT ? kPriorityNumbers[index] : Priorities(lang)[index];
    case EK_TASK_TYPE:
        // The short form of a task type is a yes or no: value 1 gives the yes word, values 0 and 2
        // give the no word. ParseLocalizedEnum reads the no word back as 0.
        if (form == ETF_SHORT)
            return index == 1 ? lang.yesWord : lang.noWord;
        return TaskTypes(lang)[index];
    case EK_FIXED_COST_ACCRUAL:
        return CostAccruals(lang)[index];
    // From here on the texts are the same in all languages and forms.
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

// Takes the same four values as LookupEnumText but with form and language swapped. All are plain
// ints, so the compiler doesn't notice a mix-up.
std::string LocalizedEnumText(int form, int kind, int index, int language)
{
    return LookupEnumText(language, kind, index, form);
}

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

bool ParseLocalizedEnum(int kind, int language, std::string_view text, int& index)
{
    const SEnumLanguageTexts& lang = LanguageTexts(language);
    int found = -1;
    switch (kind) {
    case EK_CONSTRAINT_TYPE:
        // Tables are tried in turn and the first hit decides, so the short texts take precedence
        // over the language's own. The alternative table may be null, which FindInTable reports as
        // no match.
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
        if (found < 0 && EqualNoCase(lang.noWord, text))
            found = 0;
        if (found < 0 && EqualNoCase(lang.yesWord, text))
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
    // Written only on success, so a caller may preset `index` with a default.
    index = found;
    return true;
}

int DetectEnumLanguage(std::string_view text, int kind)
{
    int index = 0;
    // Table order settles texts that several languages share. A priority number is accepted in
    // every language, so it gives the language of the first row.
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
    // Categories 0 to 36 have their own activity wording; 37 to 77 use the general names.
    return index < kActivityStyleCategoryCount ? kActivityStyleCategoryNames[index] : kStyleCategoryNames[index];
}

int FindStyleCategoryByName(std::string_view text)
{
    for (int i = 0; i < kStyleCategoryCount; ++i)
        if (text == kStyleCategoryNames[i])
            return i;
    return -1;
}

// ---- Program locale --------------------------------------------------------------------------

void CProjectLocale::SetDefaults() { m_measurementSystem = MS_US; }

bool CProjectLocale::ReadMeasurementSystem()
{
    SetDefaults();
    // The platform value is stored without conversion, so its numbering has to agree with
    // MeasurementSystem.
    m_measurementSystem = tvplatform::CurrentLocale().measurementSystem;
    return true;
}

CProjectLocale& ProjectLocale()
{
    // Built on the first call, so code that runs during static initialisation can use it as well.
    static CProjectLocale locale;
    return locale;
}
