#pragma once

#include "values/FieldIds.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The field catalogue: for every field id its value type, its storage slot in the task record,
// the name under which the document stores it and its default title; the lookups between ids,
// key texts and titles; the texts of the enumeration fields in the word-set languages; the
// names of the style categories; and the program-wide locale object with the measurement system.
// Everything here is constant data except the measurement system, read once at start-up.

// Number of catalogued field ids (0..282). Ids 0..242 are task fields, 243..250 page and
// legend pseudo fields, 251..281 project fields and 282 a task's raw assignment text.
constexpr int kFieldCount = 283;
constexpr int kLastTaskField = 242;
constexpr int kFirstProjectField = 251;

// Value type of a field (FieldTypeCode).
enum FieldTypeCode : int {
    FT_TEXT = 0,
    FT_FLAG = 1,
    FT_DATE = 2,
    FT_DURATION = 3,
    FT_COST = 4,
    FT_INTEGER = 5,
    FT_NUMBER = 6,
    FT_ENUM = 7,
    FT_PERCENT = 8,
    FT_WORK = 9,
    FT_COMPUTED = 10, // no stored value; shown empty
    FT_BLANK = 11,
    FT_PAGE_NUMBER = 12,
    FT_RESOURCE_LIST = 13,
    FT_LINK_LIST = 14,
    FT_FILE_NAME = 15,
};

// One row of the catalogue: document name, default title and the table word (slot << 4 | type).
struct SFieldCatalogueRow {
    const char* xmlName;
    const char* defaultTitle;
    std::uint32_t word;
};
constexpr std::uint32_t FieldWord(FieldTypeCode type, int slot)
{
    return static_cast<std::uint32_t>(slot) << 4 | static_cast<std::uint32_t>(type);
}
// The catalogue rows, indexed by field id.
extern const SFieldCatalogueRow kFieldCatalogue[kFieldCount];

// Outline Code1-10 (228-237).
constexpr bool IsOutlineCodeField(int fieldId) { return fieldId >= FID_OUTLINE_CODE1 && fieldId <= FID_OUTLINE_CODE10; }
// A field of value type FT_RESOURCE_LIST (false for an id outside the catalogue).
bool IsResourceListField(int fieldId);

// Value type of a field; ids outside 0..282 give FT_COMPUTED, and ids below 0 or above 283
// also write the assertion line.
FieldTypeCode FieldValueType(int fieldId);
// Index of the field's value in the task record's array for its value type; same checks as
// FieldValueType, 0 for an id outside the catalogue.
int GetFieldSlot(int fieldId);
// The name under which the document stores the field; empty for an id outside the catalogue.
const char* FieldXmlName(int fieldId);

// The default titles of all fields in id order, filled on first use and never changed.
const std::vector<std::string>& DefaultFieldTitles();
// The default title of a field; one shared empty string for an id outside the catalogue.
const std::string& DefaultFieldTitleRef(int fieldId);
// Key text of a field in settings, view files and filters: the default title, with "p" in
// front for ids 245..282; the title of 244 for an id outside the catalogue.
std::string FieldNameFromIndex(int fieldId);
// Reads a key text back: "p" followed by a title of 244..281, or a title of 0..244, exactly;
// the lowest matching id wins; 244 when nothing matches.
int FieldIndexFromName(std::string_view keyText);
// Field 0..244 whose title matches a heading typed or pasted by the user, ignoring case,
// "Percent" standing for "%" and blanks in titles; -1 when none does.
int FindFieldByTitle(std::string_view text);
// Field 0..282 whose default title equals the text exactly; -1 when none does.
int FindFieldByDefaultTitle(std::string_view text);

// Enumeration kinds (the enumeration slot of a field).
enum EnumKind : int {
    EK_CONSTRAINT_TYPE = 0,
    EK_PRIORITY = 1,
    EK_TASK_TYPE = 2,
    EK_FIXED_COST_ACCRUAL = 3,
    EK_WORK_CONTOUR = 4,
    EK_COST_RATE_TABLE = 5,
    EK_CHART = 6,
    EK_LEGEND_BORDERS = 7,
    EK_LEGEND_FIELDS = 8,
    EK_PROJECT_CALENDAR = 9,
};
// Values of the Constraint Type field (EK_CONSTRAINT_TYPE), as documents store them.
enum ConstraintType : int {
    CT_AS_SOON_AS_POSSIBLE = 0,
    CT_AS_LATE_AS_POSSIBLE = 1,
    CT_MUST_START_ON = 2,
    CT_MUST_FINISH_ON = 3,
    CT_START_NO_EARLIER_THAN = 4,
    CT_START_NO_LATER_THAN = 5,
    CT_FINISH_NO_EARLIER_THAN = 6,
    CT_FINISH_NO_LATER_THAN = 7,
};
// The constraint types that come with a constraint date (2-7).
constexpr bool IsDatedConstraint(int type) { return type >= CT_MUST_START_ON && type <= CT_FINISH_NO_LATER_THAN; }

// Forms of an enumeration text.
enum EnumTextForm : int { ETF_FULL = 0, ETF_SHORT = 1, ETF_ENGLISH_ALTERNATIVE = 2 };

// Number of values of an enumeration kind; 0 for kinds without texts.
int EnumValueCount(int kind);
// Text of one enumeration value in a word-set language (unknown languages use English). An
// index outside the kind's values or a kind without texts writes the assertion line and gives "".
const char* LookupEnumText(int language, int kind, int index, int form);
std::string LocalizedEnumText(int form, int kind, int index, int language);
// Appends the display formats offered for an enumeration field of the kind.
void ListEnumFormats(int kind, std::vector<std::string>& formats);
// True and the value index when the text, ignoring case, is one of the kind's texts in the
// language; false and the index untouched otherwise.
bool ParseLocalizedEnum(int kind, int language, std::string_view text, int& index);
// The first word-set language whose texts of the kind hold the text; 0 when none does.
int DetectEnumLanguage(std::string_view text, int kind);

// Style categories: keys of the per-category box, bar and cell styles of views.
constexpr int kStyleCategoryCount = 78;
constexpr int kActivityStyleCategoryCount = 37;
// Category name, "" (after the assertion line) outside 0..77.
const char* StyleCategoryName(int index);
// Category name for activity-kind projects ("Task" read as "Activity" in 0..36). Writes the
// assertion line on every call, and a second one for an index outside 0..77.
const char* StyleCategoryActivityName(int index);
// Index of the category whose name equals the text exactly (case matters); -1 when none does.
int FindStyleCategoryByName(std::string_view text);

// Locale settings held by the program.
class CLocale
{
public:
    virtual ~CLocale() = default;
    virtual void SetDefaults() = 0;
};

// The program-wide locale object: the measurement system of the user's locale, which decides
// the unit of a length typed without a unit word.
class CProjectLocale : public CLocale
{
public:
    enum MeasurementSystem : std::int32_t { MS_METRIC = 0, MS_US = 1 };

    void SetDefaults() override;
    // Sets the defaults, then reads the measurement system of the user's locale. Returns true.
    bool ReadMeasurementSystem();
    std::int32_t GetMeasurementSystem() const { return m_measurementSystem; }

private:
    std::int32_t m_measurementSystem = MS_US;
};
// The one instance of the program.
CProjectLocale& ProjectLocale();

// Rows of the enumeration word tables (EnumTables.cpp), one per word-set language.
enum PriorityWords : int { PW_ENGLISH = 0, PW_NUMBERS = 1, PW_OWN = 2 };
struct SEnumLanguageTexts {
    int language;
    const char* const* constraintTypes;     // 8 full texts; null: the English ones
    const char* const* constraintTypesAlt;  // 8 more texts accepted when parsing, or null
    PriorityWords priorityWords;
    const char* const* priorities;          // 10 own texts (English: the English words), or null
    const char* const* prioritiesAlt;       // 10 more texts accepted when parsing, or null
    const char* const* taskTypes;           // 3; null: the English ones
    const char* const* costAccruals;        // 3; null: the English ones
    const char* yesWord;                    // "Yes" and "No" in the language
    const char* noWord;
    bool englishAlternativeConstraints;     // form 2 of the constraint types is the English one
};
// In the order in which DetectEnumLanguage tries them; English first.
extern const SEnumLanguageTexts kEnumLanguages[];
extern const int kEnumLanguageCount;
extern const char* const kConstraintTypeShort[8];
extern const char* const kPriorityNumbers[10];
extern const char* const kWorkContours[9];
extern const char* const kCostRateTables[5];
extern const char* const kLegendBorders[4];
extern const char* const kLegendFields[2];
extern const char* const kStyleCategoryNames[kStyleCategoryCount];
extern const char* const kActivityStyleCategoryNames[kActivityStyleCategoryCount];
