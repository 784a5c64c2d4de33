/*
 * Works out which language an MPX file was written in and supplies the locale for a language.
 * Detection looks at raw bytes, because the code page follows from the language and is not known
 * yet. It first compares a task model column name with a table. If that yields no language other
 * than English, values of the first task decide, each decoded with the code page of the language
 * being tried. An answer of 0 means that nothing settled the language.
 */
#include "exchange/MPXLanguage.h"

#include "exchange/MPXFormat.h"
#include "exchange/MPXLines.h"
#include "records/ProjectRecords.h"
#include "values/CodePages.h"
#include "values/NumberType.h"
#include "values/ProjectLocale.h"
#include "values/Utf8.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace {

// Names of the Outline Level (3) and Start (50) columns of record 60 by language, as bytes of
// the language's code page; null where the language uses the English name.
struct SColumnNames {
    int language;
    const char* outlineLevel;
    const char* start;
};
// The first match wins, so the order matters: "Startdato" stands for both Danish and Norwegian and
// answers Danish, while Norwegian is recognised by its outline level name.
const SColumnNames kColumnNames[] = {
    {LANG_ENGLISH, "Outline Level", "Start"},
    {LANG_FRENCH, "Niveau hi\xE9rarchique", "D\xE9" "but"},
    {LANG_SPANISH, "Nivel de esquema", "Comienzo"},
    {LANG_ITALIAN, "Livello struttura", "Inizio"},
    {LANG_GERMAN, "Gliederungsebene", "Anfang"},
    {LANG_HEBREW, "\xF8\xEE\xE4", "\xE4\xFA\xE7\xEC\xE4"},
    {LANG_DANISH, nullptr, "Startdato"},
    {LANG_SWEDISH, nullptr, "Startdatum"},
    {LANG_NORWEGIAN, "Disposisjonsniv\xE5", "Startdato"},
    {LANG_DUTCH, nullptr, "Begindatum"},
    {LANG_JAPANESE, "\xB1\xB3\xC4\xD7\xB2\xDD\x20\xDA\xCD\xDE\xD9", "\x8A\x4A\x8E\x6E\x93\xFA"},
    {LANG_TRADITIONAL_CHINESE, nullptr, "\xB6\x7D\xA9\x6C\xAE\xC9\xB6\xA1"},
    {LANG_RUSSIAN, nullptr, "\xCD\xE0\xF7\xE0\xEB\xEE"},
    {LANG_CZECH, "\xDA\x72\x6F\x76\x65\xF2\x20\x6F\x73\x6E\x6F\x76\x79", "\x5A\x61\x68\xE1\x6A\x65\x6E\xED"},
    {LANG_POLISH, "Poziom konspektu", "\x52\x6F\x7A\x70\x6F\x63\x7A\xEA\x63\x69\x65"},
};

// Languages whose yes word the first task's flag may be, in the order they are tried (the two
// Chinese languages write the same character in different bytes).
const int kYesWordLanguages[] = {
    LANG_ENGLISH, LANG_FRENCH, LANG_SPANISH, LANG_PORTUGUESE, LANG_ITALIAN, LANG_GERMAN, LANG_HEBREW,
    LANG_JAPANESE, LANG_KOREAN, LANG_TRADITIONAL_CHINESE, LANG_SIMPLIFIED_CHINESE, LANG_RUSSIAN, LANG_CZECH,
    LANG_POLISH,
};

// Independent of the C locale, so the comparison gives the same result on every machine.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Byte for byte, folding only ASCII letters.
bool EqualBytesAsciiNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // Bytes above 0x7F must match exactly, since their case depends on a code page not yet known.
    // The second byte of a double-byte character can look like a letter (0x4A in the Japanese
    // Start name), but it folds alike on both sides, so equal names still match.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

// Step 3: the language of a task model's column name; 0 for English or no match.
int LanguageOfColumnName(std::string_view name, bool outlineLevelColumn)
{
    for (const SColumnNames& entry : kColumnNames) {
        const char* own = outlineLevelColumn ? entry.outlineLevel : entry.start;
        if (own && EqualBytesAsciiNoCase(name, own))
            return entry.language == LANG_ENGLISH ? 0 : entry.language;
    }
    return 0;
}

// The language whose own yes word the raw value is, decoded with that language's code page.
int LanguageOfRawYesWord(std::string_view raw)
{
    for (int language : kYesWordLanguages) {
        const std::string decoded = DecodeCodePage(raw, CodePageOfLanguage(language));
        if (LanguageOfYesWord(decoded) == 0)
            continue;
        // Being some language's yes word is not enough: it must be the word of the language whose
        // code page decoded it. Otherwise a word of another language would be credited to the one
        // being tried.
        if (EqualNoCase(decoded, UnitWordSetFor(language).yesWord))
            return language;
    }
    return 0;
}

// The language whose constraint-type text the raw value is, decoded with each code page.
int LanguageOfRawConstraintType(std::string_view raw)
{
    const int kind = GetFieldSlot(FID_CONSTRAINT_TYPE);
    // Only whether the text parses counts; the parsed index is dropped. The first language in the
    // list that accepts the text wins.
    for (int i = 0; i < kEnumLanguageCount; ++i) {
        const int language = kEnumLanguages[i].language;
        int index = 0;
        if (ParseLocalizedEnum(kind, language, DecodeCodePage(raw, CodePageOfLanguage(language)), index))
            return language;
    }
    return 0;
}

// Expects the fields of the first task line and the model's MPX numbers, paired by column. With no
// model read before the task, numbers is empty and the answer is 0.
int DetectFromFirstTask(const std::vector<std::string>& fields, const std::vector<std::uint16_t>& numbers)
{
    int yesLanguage = 0;
    bool sawFlag = false;
    for (std::size_t column = 1; column < numbers.size() && !sawFlag; ++column) {
        if (numbers[column] != 120 && numbers[column] != 82)
            continue;
        // Only the first such column is tried, even when its value is missing or no yes word.
        sawFlag = true;
        if (column < fields.size())
            yesLanguage = LanguageOfRawYesWord(fields[column]);
    }
    // German is not final, because "ja" is also yes in Danish, Swedish, Norwegian and Dutch, which
    // the list of yes words leaves out. The constraint type's text then decides, and German stands
    // only if the model has no column 91.
    if (yesLanguage != 0 && yesLanguage != LANG_GERMAN)
        return yesLanguage;
    for (std::size_t column = 1; column < numbers.size(); ++column)
        if (numbers[column] == 91)
            return column < fields.size() ? LanguageOfRawConstraintType(fields[column]) : 0;
    return yesLanguage;
}

} // namespace

int LocaleIdOfLanguage(int language)
{
    if (language == LANG_BRAZILIAN_PORTUGUESE)
        return 1046;
    // English, 9, gives 1033, the Windows identifier of US English.
    return language | 0x400;
}

tvplatform::LocaleInfo LocaleOfLanguage(int language)
{
    struct SPosixName { int language; const char* name; };
    static const SPosixName kNames[] = {
        {LANG_ENGLISH, "en_US.UTF-8"}, {LANG_FRENCH, "fr_FR.UTF-8"}, {LANG_SPANISH, "es_ES.UTF-8"},
        {LANG_PORTUGUESE, "pt_PT.UTF-8"}, {LANG_BRAZILIAN_PORTUGUESE, "pt_BR.UTF-8"}, {LANG_ITALIAN, "it_IT.UTF-8"},
        {LANG_GERMAN, "de_DE.UTF-8"}, {LANG_HEBREW, "he_IL.UTF-8"}, {LANG_DANISH, "da_DK.UTF-8"},
        {LANG_SWEDISH, "sv_SE.UTF-8"}, {LANG_DUTCH, "nl_NL.UTF-8"}, {LANG_JAPANESE, "ja_JP.UTF-8"},
        {LANG_KOREAN, "ko_KR.UTF-8"}, {LANG_TRADITIONAL_CHINESE, "zh_TW.UTF-8"},
        {LANG_SIMPLIFIED_CHINESE, "zh_CN.UTF-8"}, {LANG_RUSSIAN, "ru_RU.UTF-8"}, {LANG_NORWEGIAN, "nb_NO.UTF-8"},
        {LANG_CZECH, "cs_CZ.UTF-8"}, {LANG_POLISH, "pl_PL.UTF-8"},
    };
    tvplatform::LocaleInfo user = tvplatform::CurrentLocale();
    if (language == 0)
        return user;
    const int primary = language == LANG_BRAZILIAN_PORTUGUESE ? LANG_PORTUGUESE : (language & 0x3FF);
    // A user whose locale already has this language keeps their own regional settings. Brazilian
    // Portuguese is compared as Portuguese here.
    if (user.primaryLanguage == primary)
        return user;
    for (const SPosixName& entry : kNames)
        if (entry.language == language) {
            tvplatform::LocaleInfo info = tvplatform::LocaleFromPosix(entry.name);
            // A result with another language or with the US English day names does not count as
            // the wanted locale, and the user's conventions are used below.
            if (info.primaryLanguage == primary && info.dayNames != tvplatform::EnUsLocale().dayNames)
                return info;
            break;
        }
    // The locale is not installed: the user's conventions, marked with the language.
    user.primaryLanguage = primary;
    return user;
}

int DetectMPXLanguage(CProjectRecords& records)
{
    std::string ignored;
    return DetectMPXLanguage(records, ignored);
}

// The file's separator and quote character must be set before the call. The file is left wherever
// the scan stopped, so the caller has to rewind it; only the code page is put back. The calendar
// name comes back undecoded, for the caller to decode once the language is known, and stays
// untouched if no project header is reached.
int DetectMPXLanguage(CProjectRecords& records, std::string& rawCalendarName)
{
    CTaskLineFile& file = records.TaskLines().File();
    const int savedCodePage = file.CodePage();
    file.SetCodePage(0); // the raw bytes
    file.Rewind();
    std::vector<std::string> namesLine;
    std::vector<std::uint16_t> numbers;
    bool namesLineSeen = false;
    bool headerLine = true;
    int answer = 0;
    while (true) {
        if (!file.ReadLine()) {
            if (file.EndReached())
                break;
            continue;
        }
        if (headerLine) {
            headerLine = false;
            continue;
        }
        const int record = MPXRecordNumber(file.CurrentLine());
        if (record != MPX_PROJECT_HEADER && record != MPX_TASK_MODEL_NAMES && record != MPX_TASK_MODEL_NUMBERS &&
            record != MPX_TASK)
            continue;
        std::vector<std::string> fields = SplitMPXLine(file.CurrentLine(), file.FieldSeparator(), file.QuoteCharacter());
        if (record == MPX_PROJECT_HEADER) {
            rawCalendarName = MPXField(fields, 4);
        } else if (record == MPX_TASK_MODEL_NAMES) {
            namesLine = std::move(fields);
            namesLineSeen = true;
        } else if (record == MPX_TASK_MODEL_NUMBERS) {
            numbers.assign(fields.size(), 0);
            // A field without a leading number gives -1, stored as 0xFFFF, which none of the
            // columns looked for has.
            for (std::size_t i = 1; i < fields.size(); ++i)
                numbers[i] = static_cast<std::uint16_t>(MPXRecordNumber(fields[i]) & 0xFFFF);
            // Names and numbers are paired by position, so lines of different length cannot be
            // compared. The numbers are kept for the first task all the same.
            if (!namesLineSeen || namesLine.size() != fields.size())
                continue;
            for (std::size_t column = 1; column < numbers.size(); ++column) {
                if (numbers[column] != 3 && numbers[column] != 50)
                    continue;
                const int language = LanguageOfColumnName(namesLine[column], numbers[column] == 3);
                if (language != 0) {
                    answer = language;
                    break;
                }
                // Only the first Outline Level or Start column is tried. When it gives 0, the scan
                // goes on to the first task.
                break;
            }
            if (answer != 0)
                break;
        } else {
            // The first task ends the scan whatever it answers, so the remaining tasks are not
            // read.
            answer = DetectFromFirstTask(fields, numbers);
            break;
        }
    }
    file.SetCodePage(savedCodePage);
    return answer;
}
