/*
 * Works out the locale in force from the environment and lets callers override it. CurrentLocale
 * prefers a pinned locale; otherwise it derives one from the environment on first use and caches
 * it until RefreshLocale. ScopedLocale pins a locale for its lifetime and then restores the pin it
 * found, so nested scopes must end in reverse order.
 */
#include "platform/core/Locale.h"

#include <clocale>
#include <cstdlib>
#include <optional>

namespace tvplatform {

namespace {
std::optional<LocaleInfo> g_pinned;
std::optional<LocaleInfo> g_process;

std::string ProcessLocaleName()
{
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(var);
        // A variable that is set but empty counts as unset, and the next one is tried.
        if (value && *value)
            return value;
    }
    return "C";
}
} // namespace

LocaleInfo EnUsLocale() { return LocaleInfo{}; }

int PrimaryLanguageFromPosix(const std::string& language)
{
    struct Entry { const char* posix; int code; };
    static const Entry kTable[] = {
        {"ar", 1}, {"bg", 2}, {"ca", 3}, {"zh", 4}, {"cs", 5}, {"da", 6}, {"de", 7}, {"el", 8},
        {"en", 9}, {"es", 10}, {"fi", 11}, {"fr", 12}, {"he", 13}, {"hu", 14}, {"is", 15},
        {"it", 16}, {"ja", 17}, {"ko", 18}, {"nl", 19}, {"nb", 20}, {"no", 20}, {"nn", 20},
        {"pl", 21}, {"pt", 22}, {"ro", 24}, {"ru", 25}, {"hr", 26}, {"sk", 27}, {"sq", 28},
        {"sv", 29}, {"th", 30}, {"tr", 31}, {"ur", 32}, {"id", 33}, {"uk", 34}, {"be", 35},
        {"sl", 36}, {"et", 37}, {"lv", 38}, {"lt", 39}, {"fa", 41}, {"vi", 42},
    };
    // "de_DE.UTF-8" is cut at the first separator to "de" and gives 7; a name without separators
    // is used whole. Case matters, and an unlisted language falls back to 9, the code of "en".
    std::string lang = language.substr(0, language.find_first_of("_.@"));
    for (const auto& e : kTable)
        if (lang == e.posix)
            return e.code;
    return 9;
}

LocaleInfo LocaleFromPosix(const std::string& name)
{
    LocaleInfo info = EnUsLocale();
    if (name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0)
        return info;
    // Only the language is taken from the name; the other fields keep their defaults.
    info.primaryLanguage = PrimaryLanguageFromPosix(name);
    return info;
}

const LocaleInfo& CurrentLocale()
{
    if (g_pinned)
        return *g_pinned;
    if (!g_process)
        g_process = LocaleFromPosix(ProcessLocaleName());
    return *g_process;
}

void PinLocale(const LocaleInfo& info) { g_pinned = info; }
void UnpinLocale() { g_pinned.reset(); }
void RefreshLocale() { g_process.reset(); }

ScopedLocale::ScopedLocale(const LocaleInfo& info) : m_hadPinned(g_pinned.has_value())
{
    if (m_hadPinned)
        m_previous = *g_pinned;
    PinLocale(info);
}

ScopedLocale::~ScopedLocale()
{
    if (m_hadPinned)
        g_pinned = m_previous;
    else
        g_pinned.reset();
}

} // namespace tvplatform
