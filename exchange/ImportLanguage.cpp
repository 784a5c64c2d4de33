#include "exchange/ImportLanguage.h"

#include "records/values/NumberType.h"

#include <iterator>

namespace {

struct SLanguageLocale {
    int language;
    const char* posixName;
};

constexpr SLanguageLocale kLanguageLocales[] = {
    {LANG_ENGLISH, "en_US.UTF-8"},      {LANG_SPANISH, "es_ES.UTF-8"},
    {LANG_GERMAN, "de_DE.UTF-8"},       {LANG_NORWEGIAN, "nb_NO.UTF-8"},
    {LANG_ITALIAN, "it_IT.UTF-8"},      {LANG_FRENCH, "fr_FR.UTF-8"},
    {LANG_PORTUGUESE, "pt_PT.UTF-8"},   {LANG_BRAZILIAN_PORTUGUESE, "pt_BR.UTF-8"},
    {LANG_HEBREW, "he_IL.UTF-8"},       {LANG_DANISH, "da_DK.UTF-8"},
    {LANG_SWEDISH, "sv_SE.UTF-8"},      {LANG_DUTCH, "nl_NL.UTF-8"},
    {LANG_JAPANESE, "ja_JP.UTF-8"},     {LANG_KOREAN, "ko_KR.UTF-8"},
    {LANG_TRADITIONAL_CHINESE, "zh_TW.UTF-8"}, {LANG_SIMPLIFIED_CHINESE, "zh_CN.UTF-8"},
    {LANG_RUSSIAN, "ru_RU.UTF-8"},      {LANG_CZECH, "cs_CZ.UTF-8"},
    {LANG_POLISH, "pl_PL.UTF-8"},
};

constexpr int kImportLanguageIds[] = {9, 10, 7, 20, 16, 12, 22, 41, 13, 6, 29, 19, 17, 18, 31748, 4, 25, 5, 21};

} // namespace

tvplatform::LocaleInfo LocaleForLanguage(int language)
{
    for (const SLanguageLocale& entry : kLanguageLocales) {
        if (entry.language != language)
            continue;
        tvplatform::LocaleInfo info = tvplatform::LocaleFromPosix(entry.posixName);
        info.primaryLanguage = language == LANG_BRAZILIAN_PORTUGUESE ? LANG_PORTUGUESE : language;
        return info;
    }
    tvplatform::LocaleInfo info = tvplatform::EnUsLocale();
    info.primaryLanguage = language & 0x3FF;
    return info;
}

const int* ImportLanguageIds(int& count)
{
    count = static_cast<int>(std::size(kImportLanguageIds));
    return kImportLanguageIds;
}
