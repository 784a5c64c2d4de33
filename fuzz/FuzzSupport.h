#pragma once

// What the fuzz targets share: a log that stays quiet but stops the run at an internal check
// failure, the two locales of the round trips, a private file for the readers that take a
// path, and a check that reports a broken property with the texts involved.

#include "platform/Locale.h"
#include "platform/LogTarget.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace tvfuzz {

// Stops the run (the fuzzer then keeps the input) with a message.
[[noreturn]] inline void Fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

// A broken property: the message and the texts it compared.
#define TV_FUZZ_EXPECT(cond, detail)                                                               \
    do {                                                                                           \
        if (!(cond))                                                                               \
            ::tvfuzz::Fail(std::string(#cond) + " at " + __FILE__ + ":" + std::to_string(__LINE__) + \
                           ": " + (detail));                                                       \
    } while (false)

// The log goes nowhere; an internal check failure ("Assertion failure") aborts, so that the
// fuzzer keeps the input that reached it. A reader named by `outsideInput` writes assertion
// lines of its own ("Assertion failure in <name>") about outside input (unknown attributes),
// not about internal faults: those lines go on. Call once, from LLVMFuzzerInitialize.
inline void QuietLogStopAtInternalErrors(const char* outsideInput = nullptr)
{
    static std::string allowed;
    allowed = outsideInput ? std::string("Assertion failure in ") + outsideInput : std::string();
    static cookie_io_functions_t functions = {
        nullptr,
        [](void*, const char* buffer, std::size_t size) -> ssize_t {
            if (memmem(buffer, size, "Assertion failure", 17) != nullptr &&
                (allowed.empty() || memmem(buffer, size, allowed.data(), allowed.size()) == nullptr)) {
                std::fwrite(buffer, 1, size, stderr);
                std::abort();
            }
            return static_cast<ssize_t>(size);
        },
        nullptr, nullptr};
    std::FILE* sink = fopencookie(nullptr, "w", functions);
    tvplatform::SetLogTarget(sink);
    tvplatform::SetLogThreshold(0);
}

// A locale with comma decimals, point grouping, day-month-year dates, a 24-hour clock and
// German names: the second locale of the round trips, independent of installed locales.
inline tvplatform::LocaleInfo GermanLocale()
{
    tvplatform::LocaleInfo info;
    info.decimalSeparator = ",";
    info.thousandSeparator = ".";
    info.listSeparator = ";";
    info.dateSeparator = ".";
    info.negativeCurrencyOrder = 8;
    info.positiveCurrencyOrder = 3;
    info.currencySymbol = "\xE2\x82\xAC"; // the euro sign
    info.intlCurrencySymbol = "EUR";
    info.dateOrder = 1;
    info.century = true;
    info.dayLeadingZero = true;
    info.monthLeadingZero = true;
    info.timeLeadingZero = true;
    info.time24 = true;
    info.am = "";
    info.pm = "";
    info.dayNames = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    info.abbrevDayNames = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    info.monthNames = {"Januar", "Februar", "M\xC3\xA4rz", "April", "Mai", "Juni",
                       "Juli", "August", "September", "Oktober", "November", "Dezember"};
    info.abbrevMonthNames = {"Jan", "Feb", "M\xC3\xA4r", "Apr", "Mai", "Jun",
                             "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    info.firstDayOfWeek = 0;
    info.measurementSystem = 0;
    info.primaryLanguage = 7;
    return info;
}

// A file in a private folder of this process, removed when the process ends normally. The
// folder lies in memory (/dev/shm) where there is one: a file written for every input would
// otherwise cost a disk write each time.
class ScratchFile
{
public:
    explicit ScratchFile(const std::string& name)
    {
        const char* base = std::getenv("TMPDIR");
        std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : base && *base ? base : "/tmp";
        std::string pattern = folder + "/torvanel-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            Fail("cannot make a scratch folder");
        m_folder = pattern;
        m_path = m_folder / name;
    }
    ~ScratchFile()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    const std::filesystem::path& Folder() const { return m_folder; }
    // Replaces the file's content with the bytes.
    void Write(const std::uint8_t* data, std::size_t size) const
    {
        std::FILE* file = std::fopen(m_path.c_str(), "wb");
        if (!file || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0)
            Fail("cannot write the scratch file");
    }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_path;
};

// The scratch file of a target whose reader takes a path, made on first use.
inline const ScratchFile& ScratchFileNamed(const char* name)
{
    static const ScratchFile file(name);
    return file;
}

// A value type (number, currency) loaded from each of the two locales of the round trips,
// en-US first; the objects live as long as the process.
template <class T>
std::array<const T*, 2> LoadInBothLocales()
{
    std::array<const T*, 2> types{};
    const tvplatform::LocaleInfo locales[2] = {tvplatform::EnUsLocale(), GermanLocale()};
    for (std::size_t i = 0; i < types.size(); ++i) {
        tvplatform::ScopedLocale pinned(locales[i]);
        T* type = new T;
        type->LoadUserLocale();
        types[i] = type;
    }
    return types;
}

} // namespace tvfuzz
