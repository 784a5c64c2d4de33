// The word sets of the nineteen user-interface languages: duration unit words, elapsed and
// estimate markers, link-type abbreviations, flag words and the duration format choices.
#include "values/NumberType.h"

#include "values/Utf8.h"

namespace {

// Expands to two initialisers, the array and its element count, which fill two neighbouring fields
// of a row: kJapaneseExtra gives 5, kDanishExtra gives 1. The argument must be a real array. With
// a pointer the sizeof division would still compile but give a wrong count.
#define TV_WORDS(words) words, static_cast<int>(sizeof(words) / sizeof(words[0]))

// Extra unit words beyond the fixed slots of a row. The Simplified Chinese row holds the English
// unit words, so its Chinese words come from here. Working time and elapsed time have separate
// words: "工时" is DU_HOURS while "小时" is DU_ELAPSED_HOURS, and the shorter everyday word is the
// elapsed one.
const UnitExtraWord kSimplifiedChineseExtra[] = {
    {"分钟工时", DU_MINUTES, false}, {"工时", DU_HOURS, false}, {"个工作日", DU_DAYS, false},
    {"周工时", DU_WEEKS, false}, {"月工时", DU_MONTHS, false}, {"分钟", DU_ELAPSED_MINUTES, false},
    {"小时", DU_ELAPSED_HOURS, false}, {"天", DU_ELAPSED_DAYS, false}, {"周", DU_ELAPSED_WEEKS, false},
    {"月", DU_ELAPSED_MONTHS, false},
};
// One more spelling for hours, beside the "t", "tim.", "time" and "timer" of the Danish row.
const UnitExtraWord kDanishExtra[] = {{"ti.", DU_HOURS, false}};
const UnitExtraWord kGermanExtra[] = {{"M", DU_MONTHS, true}};
// The dotted form is a word of its own here, because the Spanish row holds only "sem" and "sems".
const UnitExtraWord kSpanishExtra[] = {{"sem.", DU_WEEKS, false}};
// The same five words stand in the Japanese row as its long words, in the order minute to month. A
// change to one list needs the same change in the other.
const UnitExtraWord kJapaneseExtra[] = {
    {"分", DU_MINUTES, false}, {"時間", DU_HOURS, false}, {"日", DU_DAYS, false},
    {"週間", DU_WEEKS, false}, {"月", DU_MONTHS, false},
};
// As with Japanese, these words repeat the long words of the Korean row and must be kept equal to
// them.
const UnitExtraWord kKoreanExtra[] = {
    {"분", DU_MINUTES, false}, {"시간", DU_HOURS, false}, {"일", DU_DAYS, false},
    {"주", DU_WEEKS, false}, {"달", DU_MONTHS, false},
};
// Shared by the Portuguese and the Brazilian Portuguese rows, so an addition here reaches both
// languages.
const UnitExtraWord kPortugueseExtra[] = {{"me", DU_MONTHS, false}};
// The Traditional Chinese row uses "工作月" for its last two month slots, which pushes out "month"
// and "months"; they are added back here. "月" alone is an elapsed month in this table, while the
// Japanese table gives the same character as DU_MONTHS.
const UnitExtraWord kTraditionalChineseExtra[] = {
    {"month", DU_MONTHS, false}, {"months", DU_MONTHS, false}, {"emonth", DU_ELAPSED_MONTHS, false},
    {"emonths", DU_ELAPSED_MONTHS, false}, {"=D4+eh", DU_ELAPSED_HOURS, true}, {"月", DU_ELAPSED_MONTHS, false},
};

// Each of these EN_ macros supplies exactly five words: the shortest form, the abbreviated
// singular and plural, then the full singular and plural. The rows string them together by
// position, so a word more or less would move all later words into the slots of another unit.
#define EN_MINUTE "m", "min", "mins", "minute", "minutes"
#define EN_HOUR "h", "hr", "hrs", "hour", "hours"
#define EN_DAY "d", "dy", "dys", "day", "days"
#define EN_WEEK "w", "wk", "wks", "week", "weeks"
#define EN_MONTH "mo", "mon", "mons", "month", "months"
// Fifteen words for three units, shared by both Portuguese rows. The week words follow separately
// because the two languages differ there: "s" in one, "se" in the other.
#define PT_MINUTE_TO_DAY "m", "min", "mins", "minuto", "minutos", "h", "hr", "hrs", "hora", "horas", \
                         "d", "di", "dis", "dia", "dias"
// "mês" and "meses" appear twice because all five slots have to be filled even when a language has
// fewer distinct forms. Other rows repeat words for the same reason.
#define PT_MONTH "me", "mês", "meses", "mês", "meses"
// Five null pointers, one per unit from minute to month, for rows without long words. Code reading
// these slots must test for null; the Japanese and Korean rows are the ones that fill them.
#define NO_LONG_WORDS {nullptr, nullptr, nullptr, nullptr, nullptr}
// Takes the place of TV_WORDS in a row without extra words, so it must supply the same two
// initialisers: a null array and the count 0.
#define NO_EXTRA nullptr, 0
// Three sample texts from the shortest to the longest unit words. The rows with their own texts
// keep this order, so an index into the three means the same length of word in every language.
#define EN_FORMATS {"m,h,d,w...", "mins,hrs,dys,wks...", "minutes,hours,days,weeks..."}
// The order of the four link types is fixed and the translated rows follow it: German "EE", "EA",
// "AE", "AA" stand for FF, FS, SF, SS in that order.
#define STD_LINKS {"FF", "FS", "SF", "SS"}

// One row per language, initialised by position, so a new field or a changed field order in
// UnitWordSet affects every row. The 25 unit words run in five groups of five, minute, hour, day,
// week, month: in the English row the first word is "m" and the sixth is "h". English must stay
// the first row, because UnitWordSetFor falls back to it. The last field is null except for
// Brazilian Portuguese.
const UnitWordSet kWordSets[] = {
    {LANG_ENGLISH, "English", {EN_MINUTE, EN_HOUR, EN_DAY, EN_WEEK, EN_MONTH}, {"e", "e", "e"}, true, STD_LINKS,
     "yes", "no", "true", "false", false, NO_LONG_WORDS, NO_EXTRA, EN_FORMATS, nullptr},
    {LANG_SIMPLIFIED_CHINESE, "Simplified Chinese", {EN_MINUTE, EN_HOUR, EN_DAY, EN_WEEK, EN_MONTH},
     {"e", "e", "e"}, true, STD_LINKS, "是", "否", "是", "否", false, NO_LONG_WORDS,
     TV_WORDS(kSimplifiedChineseExtra), EN_FORMATS, nullptr},
    {LANG_CZECH, "Czech",
     {"m", "minuta", "minut", "minuta", "minut", "h", "hodina", "hodin", "hodina", "hodin", "d", "den", "dny", "den",
      "dny", "t", "týden", "týdny", "týden", "týdny", "měs", "měs.", "měs.", "měsíc", "měsíce"},
     {"u", "u", "upl."}, true, STD_LINKS, "Ano", "Ne", "Ano", "Ne", false, NO_LONG_WORDS, NO_EXTRA,
     {"m,h,d,měs...", "minut,hodin,dny,měs...", "minut,hodin,dny,měsíce..."}, nullptr},
    {LANG_DANISH, "Danish",
     {"m", "min.", "min.", "minut", "minutter", "t", "tim.", "tim.", "time", "timer", "d", "dg.", "dge.", "dag",
      "dage", "u", "uge", "uger", "uge", "uger", "md", "md.", "mdr.", "måned", "måneder"},
     {"f", "s", "f."}, true, {"AA", "AS", "SA", "SS"}, "ja", "nej", "ja", "nej", false, NO_LONG_WORDS,
     TV_WORDS(kDanishExtra), {"m,t,d,u...", "min,time,dge,uger...", "minutter,timer,dage,uger..."}, nullptr},
    {LANG_GERMAN, "German",
     {"min", "Min.", "Min.", "Minute", "Minuten", "h", "Std.", "Std.", "Stunde", "Stunden", "t", "Tag", "Tage", "Tag",
      "Tage", "W", "Woche", "Wochen", "Woche", "Wochen", "M", "Monat", "Monate", "Monat", "Monate"},
     {"f", "f", "f"}, true, {"EE", "EA", "AE", "AA"}, "ja", "nein", "ja", "nein", false, NO_LONG_WORDS,
     TV_WORDS(kGermanExtra), {"min,h,t,W...", "Min.,Std.,Tage,Wochen...", "Minuten,Stunden,Tage,Wochen..."}, nullptr},
    {LANG_SPANISH, "Spanish",
     {"m", "min", "mins", "minuto", "minutos", "h", "hr", "hrs", "hora", "horas", "d", "dí", "dís", "día", "días",
      "s", "sem", "sems", "semana", "semanas", "me", "ms", "mss", "mes", "meses"},
     {"t", "t", "t"}, false, {"FF", "FC", "CF", "CC"}, "sí", "no", "sí", "no", false, NO_LONG_WORDS,
     TV_WORDS(kSpanishExtra), {"m,h,d,s...", "mins,hrs,dís,sems...", "minutos,horas,días,semanas..."}, nullptr},
    {LANG_FRENCH, "French",
     {"m", "min", "min", "minute", "minutes", "h", "hr", "hr", "heure", "heures", "j", "jr", "jrs", "jour", "jours",
      "s", "sm", "sms", "semaine", "semaines", "ms", "ms", "ms", "mois", "mois"},
     {"é", "e", "éc"}, false, {"FF", "FD", "DF", "DD"}, "oui", "non", "oui", "non", false, NO_LONG_WORDS, NO_EXTRA,
     {"m,h,j,s...", "min,hr,jrs,sms...", "minutes,heures,jours,semaines..."}, nullptr},
    {LANG_HEBREW, "Hebrew", {EN_MINUTE, EN_HOUR, EN_DAY, "w", "wk", "wks", "שבוע", "שבועות", EN_MONTH},
     {"e", "ק", "-ק"}, true, {"סס", "סה", "הס", "הה"}, "כן", "לא", "כן", "לא", false, NO_LONG_WORDS, NO_EXTRA,
     EN_FORMATS, nullptr},
    {LANG_ITALIAN, "Italian",
     {"m", "m.", "m.", "minuto", "minuti", "h", "h.", "h.", "ora", "ore", "g", "g.", "g.", "giorno", "giorni", "s",
      "sett.", "sett.", "settimana", "settimane", "me", "me.", "me.", "mese", "mesi"},
     {"t", "t", "t."}, false, {"FF", "FI", "IF", "II"}, "sì", "no", "sì", "no", false, NO_LONG_WORDS, NO_EXTRA,
     {"m,h,g,s...", "m.,h.,g.,sett. ...", "minuti,ore,giorni,settimane..."}, nullptr},
    {LANG_JAPANESE, "Japanese", {EN_MINUTE, EN_HOUR, EN_DAY, EN_WEEK, EN_MONTH}, {"継続", "e", "継続"}, true,
     STD_LINKS, "はい", "いいえ", "はい", "いいえ", true, {"分", "時間", "日", "週間", "月"},
     TV_WORDS(kJapaneseExtra), {"m,h,d,w...", "mins,hrs,dys,wks...", "分,時間,日,週間..."}, nullptr},
    {LANG_KOREAN, "Korean", {EN_MINUTE, EN_HOUR, EN_DAY, EN_WEEK, EN_MONTH}, {"연속", "e", "연속"}, true, STD_LINKS,
     "예", "아니오", "예", "아니오", false, {"분", "시간", "일", "주", "달"}, TV_WORDS(kKoreanExtra),
     {"m,h,d,w...", "mins,hrs,dys,wks...", "분,시간,일,주..."}, nullptr},
    {LANG_DUTCH, "Dutch",
     {"m", "min", "min", "minuut", "minuten", "h", "hr", "hrn", "uur", "uren", "d", "dg", "dgn", "dag", "dagen", "w",
      "wk", "wkn", "week", "weken", "ma", "mnd", "mndn", "maand", "maanden"},
     {"v", "v", "v"}, true, {"GE", "BE", "EB", "GB"}, "ja", "nee", "ja", "nee", false, NO_LONG_WORDS, NO_EXTRA,
     EN_FORMATS, nullptr},
    {LANG_NORWEGIAN, "Norwegian",
     {"m", "min", "minr", "minutt", "minuttter", "t", "tm", "tmr", "time", "timer", "d", "dg", "dgr", "dag", "dager",
      "u", "uk", "ukr", "uke", "uker", "MN", "mnd", "mndr", "måned", "måneder"},
     {"u", "u", "u"}, true, {"AA", "AS", "SA", "SS"}, "ja", "nei", "ja", "nei", false, NO_LONG_WORDS, NO_EXTRA,
     {"m,t,d,u...", "minr,tmr,dgr,ukr...", "minutter,timer,dager,uker..."}, nullptr},
    {LANG_POLISH, "Polish",
     {"min", "minuta", "min", "min", "min", "h", "godz.", "godz.", "godzina", "godz", "d", "dz", "dn", "dzień", "dn",
      "t.", "tydz.", "tyg.", "tydzień", "tyg", "m.", "mies.", "mies.", "miesiąc", "miesięcy"},
     {"c", "c", "c"}, true, {"ZZ", "ZR", "RZ", "RR"}, "Tak", "Nie", "Tak", "Nie", false, NO_LONG_WORDS, NO_EXTRA,
     {"min,h,d,t...", "min,godz,tn,tyg...", "min,godzina,dzień,tydzień..."}, nullptr},
    {LANG_PORTUGUESE, "Portuguese", {PT_MINUTE_TO_DAY, "s", "sem", "sems", "semana", "semanas", PT_MONTH},
     {"d", "d", "d"}, false, {"TT", "TI", "IT", "II"}, "sim", "não", "sim", "não", false, NO_LONG_WORDS,
     TV_WORDS(kPortugueseExtra), {"m,h,d,s...", "mins,hrs,dis,sems...", "minutos,horas,dias,semanas..."}, nullptr},
    {LANG_RUSSIAN, "Russian",
     {"м", "мин", "мин", "минута", "минут", "ч", "час", "часов", "ч", "ч", "д", "дн", "дн", "день", "дней", "н",
      "нед", "нед", "неделя", "недель", "мес", "месяц", "месяцев", "мес", "мес"},
     {"а", "а", "а"}, true, {"ОО", "ОН", "НО", "НН"}, "Да", "Нет", "Да", "Нет", false, NO_LONG_WORDS, NO_EXTRA,
     {"м,ч,д,н...", "мин,часов,дн,нед...", "минут,ч,дней,недель..."}, nullptr},
    {LANG_SWEDISH, "Swedish",
     {"m", "min", "min", "minut", "minuter", "t", "tim", "tim", "timma", "timmar", "d", "dag", "dagar.", "dag",
      "dagar", "v", "vecka", "veckor", "vecka", "veckor", "mån", "månad", "månader", "månad", "månader"},
     {"t", "t", "t"}, true, {"AA", "AS", "SA", "SS"}, "ja", "nej", "ja", "nej", false, NO_LONG_WORDS, NO_EXTRA,
     {"m,t,d,v...", "min,tim,dagar,veckor...", "minuter,timmar,dagar,veckor..."}, nullptr},
    {LANG_BRAZILIAN_PORTUGUESE, "Brazilian Portuguese",
     {PT_MINUTE_TO_DAY, "se", "sem", "sems", "semana", "semanas", PT_MONTH}, {"p", "p", "p"}, false,
     {"CC", "CI", "IC", "II"}, "sim", "não", "sim", "não", false, NO_LONG_WORDS, TV_WORDS(kPortugueseExtra),
     {"m,h,d,se...", "mins,hrs,dis,sems...", "minutos,horas,dias,semanas..."}, " m, h, d, s..."},
    {LANG_TRADITIONAL_CHINESE, "Traditional Chinese",
     {EN_MINUTE, EN_HOUR, EN_DAY, EN_WEEK, "mo", "mon", "mons", "工作月", "工作月"}, {"e", "e", "e"}, true,
     STD_LINKS, "是", "否", "是", "否", false, NO_LONG_WORDS, TV_WORDS(kTraditionalChineseExtra), EN_FORMATS, nullptr},
};

} // namespace

// Finds the row by a linear search and hands out a reference into the constant table, which stays
// valid for the whole run; the caller owns nothing. There is no failure result.
const UnitWordSet& UnitWordSetFor(int language)
{
    for (const auto& set : kWordSets)
        if (set.language == language)
            return set;
    // An unknown code gets row 0, the English words, so callers need no check of their own.
    return kWordSets[0];
}

// Goes through the same fallback: an unknown code gives "English", so the name cannot tell whether
// a language is supported.
const char* LanguageName(int code) { return UnitWordSetFor(code).name; }

// Guesses a language from its word for yes. Several languages share a word, so the answer may name
// just one of them: "ja" gives German although the Danish, Dutch, Norwegian and Swedish rows use
// it too, and "sim" gives Portuguese, not Brazilian Portuguese.
int LanguageOfYesWord(std::string_view text)
{
    // The two Chinese languages share one yes word: the first entry wins.
    struct Entry { const char* word; int language; };
    // These words repeat the yes words of kWordSets and are not derived from them, so a changed
    // word has to be changed in both places. The order decides between equal words: "是" gives
    // Traditional Chinese.
    static const Entry kYesWords[] = {
        {"yes", LANG_ENGLISH}, {"oui", LANG_FRENCH}, {"sí", LANG_SPANISH}, {"sim", LANG_PORTUGUESE},
        {"sì", LANG_ITALIAN}, {"ja", LANG_GERMAN}, {"כן", LANG_HEBREW}, {"はい", LANG_JAPANESE},
        {"예", LANG_KOREAN}, {"是", LANG_TRADITIONAL_CHINESE}, {"是", LANG_SIMPLIFIED_CHINESE},
        {"Да", LANG_RUSSIAN}, {"Ano", LANG_CZECH}, {"Tak", LANG_POLISH},
    };
    for (const auto& e : kYesWords)
        if (EqualNoCase(text, e.word))
            return e.language;
    // 0 reports that no word matched. Test for it before calling UnitWordSetFor, which returns a
    // row for any number.
    return 0;
}
