/*
 * Checks how locale values are derived from POSIX locale names and how a pinned locale overrides
 * the current one. The plain tests need no locale data: they cover fallback values, language codes
 * and nested pins. The fixture tests build real locales in a temporary folder that LOCPATH points
 * to, so Compile has to run before LocaleFromPosix is asked for that name.
 */
#include "platform/Locale.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// Compiles the locales a test reads into a private folder (LOCPATH), so that the tests do not
// depend on the locales installed on the machine. Tests skip when the locale sources or the
// compiler are missing.
class PosixLocales : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists("/usr/share/i18n/locales/de_DE") || !std::filesystem::exists("/usr/bin/localedef"))
            GTEST_SKIP() << "locale sources or localedef are not installed";
        // Set only after the check above, so a skipped test leaves the environment alone and
        // m_path null.
        m_path = std::make_unique<tvtest::ScopedEnv>("LOCPATH", m_dir.path().string());
    }

    // Compiles one locale ("de_DE" from input de_DE in the given character set).
    void Compile(const char* input, const char* charset, const char* name)
    {
        // The output name contains slashes, so localedef writes a folder at that path instead of
        // adding to the system's locale archive.
        std::string command = std::string("/usr/bin/localedef -i ") + input + " -f " + charset + " '" +
                              (m_dir / name).string() + "' >/dev/null 2>&1";
        // The exit status is not used, since localedef can return nonzero for mere warnings
        // although it wrote the locale. Whether the folder exists decides.
        std::system(command.c_str());
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(std::filesystem::exists(m_dir / name)) << "localedef did not build " << name;
    }

    tvtest::TempDir m_dir;
    // Declared after m_dir and so destroyed before it, while the folder it names still exists.
    std::unique_ptr<tvtest::ScopedEnv> m_path;
};

} // namespace

TEST(Locale, NoLocaleGivesUnitedStatesValues)
{
    const tvplatform::LocaleInfo us = tvplatform::EnUsLocale();
    for (const char* name : {"", "C", "POSIX", "C.UTF-8", "xx_YY.UTF-8"}) {
        SCOPED_TRACE(name);
        tvplatform::LocaleInfo info = tvplatform::LocaleFromPosix(name);
        EXPECT_EQ(info.decimalSeparator, us.decimalSeparator);
        EXPECT_EQ(info.currencySymbol, "$");
        EXPECT_EQ(info.intlCurrencySymbol, "USD");
        EXPECT_EQ(info.measurementSystem, 1);
        EXPECT_EQ(info.primaryLanguage, 9);
    }
}

TEST(Locale, PrimaryLanguagesOfPosixNames)
{
    struct Case { const char* name; int code; };
    // Country, code set and modifier do not matter: de_AT.UTF-8 gives 7, just as de_DE.UTF-8 does
    // further down. An unknown language gives 9, the code the fallback locale carries too.
    const Case kCases[] = {{"de_AT.UTF-8", 7}, {"fr", 12}, {"nb_NO", 20}, {"ja_JP@x", 17}, {"zz_ZZ", 9}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tvplatform::PrimaryLanguageFromPosix(c.name), c.code);
    }
}

TEST(Locale, PinnedLocaleWinsUntilTheScopeEnds)
{
    tvplatform::LocaleInfo german;
    german.decimalSeparator = ",";
    const std::string before = tvplatform::CurrentLocale().decimalSeparator;
    {
        tvplatform::ScopedLocale pin(german);
        EXPECT_EQ(tvplatform::CurrentLocale().decimalSeparator, ",");
        tvplatform::LocaleInfo other;
        other.decimalSeparator = "'";
        {
            tvplatform::ScopedLocale inner(other);
            EXPECT_EQ(tvplatform::CurrentLocale().decimalSeparator, "'");
        }
        // The end of the inner scope brings back the outer pin, not the locale from before both.
        // Pins therefore have to end in the reverse order of their creation.
        EXPECT_EQ(tvplatform::CurrentLocale().decimalSeparator, ",");
    }
    EXPECT_EQ(tvplatform::CurrentLocale().decimalSeparator, before);
}

TEST_F(PosixLocales, GermanValues)
{
    Compile("de_DE", "UTF-8", "de_DE.UTF-8");
    tvplatform::LocaleInfo de = tvplatform::LocaleFromPosix("de_DE.UTF-8");
    EXPECT_EQ(de.decimalSeparator, ",");
    EXPECT_EQ(de.thousandSeparator, ".");
    // POSIX locale data has no list separator, so it cannot simply be read. The locales tested
    // with a decimal comma expect a semicolon, which keeps "1,5;2,5" unambiguous; the one with a
    // decimal point expects a comma.
    EXPECT_EQ(de.listSeparator, ";");
    EXPECT_EQ(de.dateSeparator, ".");
    EXPECT_EQ(de.timeSeparator, ":");
    EXPECT_EQ(de.dateOrder, 1);
    EXPECT_TRUE(de.century);
    EXPECT_TRUE(de.dayLeadingZero);
    EXPECT_TRUE(de.monthLeadingZero);
    EXPECT_TRUE(de.time24);
    EXPECT_TRUE(de.timeLeadingZero);
    EXPECT_EQ(de.currencySymbol, "€");
    EXPECT_EQ(de.intlCurrencySymbol, "EUR");
    EXPECT_EQ(de.currencyDigits, 2);
    EXPECT_EQ(de.positiveCurrencyOrder, 3); // "1,1 €"
    EXPECT_EQ(de.negativeCurrencyOrder, 8); // "-1,1 €"
    EXPECT_EQ(de.negativeNumberOrder, 1);
    // Days count from Monday as 0, whereas POSIX lists them from Sunday, so the names have to be
    // shifted by one. firstDayOfWeek uses the same count: 0 for Germany, 6 (Sunday) for the United
    // States.
    EXPECT_EQ(de.dayNames[0], "Montag");
    EXPECT_EQ(de.abbrevDayNames[6], "So");
    EXPECT_EQ(de.monthNames[2], "März");
    EXPECT_EQ(de.firstDayOfWeek, 0);
    EXPECT_EQ(de.measurementSystem, 0);
    EXPECT_EQ(de.primaryLanguage, 7);
}

TEST_F(PosixLocales, FrenchAndUnitedStatesValues)
{
    Compile("fr_FR", "UTF-8", "fr_FR.UTF-8");
    Compile("en_US", "UTF-8", "en_US.UTF-8");
    tvplatform::LocaleInfo fr = tvplatform::LocaleFromPosix("fr_FR.UTF-8");
    EXPECT_EQ(fr.decimalSeparator, ",");
    EXPECT_EQ(fr.listSeparator, ";");
    EXPECT_EQ(fr.dateSeparator, "/");
    EXPECT_EQ(fr.dateOrder, 1);
    EXPECT_EQ(fr.dayNames[0], "lundi");
    EXPECT_EQ(fr.monthNames[1], "février");
    EXPECT_EQ(fr.primaryLanguage, 12);

    tvplatform::LocaleInfo us = tvplatform::LocaleFromPosix("en_US.UTF-8");
    EXPECT_EQ(us.decimalSeparator, ".");
    EXPECT_EQ(us.thousandSeparator, ",");
    EXPECT_EQ(us.listSeparator, ",");
    EXPECT_EQ(us.dateOrder, 0);
    EXPECT_FALSE(us.time24);
    EXPECT_EQ(us.positiveCurrencyOrder, 0);
    EXPECT_EQ(us.negativeCurrencyOrder, 1); // "-$1.1"
    EXPECT_EQ(us.firstDayOfWeek, 6);
    EXPECT_EQ(us.measurementSystem, 1);
    EXPECT_EQ(us.am, "AM");
}

TEST_F(PosixLocales, TextsOfOtherCodeSetsArriveAsUtf8)
{
    // In ISO-8859-1 the "ä" of "März" is the single byte E4, in UTF-8 it is C3 A4. Passed on
    // unconverted, the month name would not match.
    Compile("de_DE", "ISO-8859-1", "de_DE");
    tvplatform::LocaleInfo de = tvplatform::LocaleFromPosix("de_DE");
    EXPECT_EQ(de.monthNames[2], "März");
    EXPECT_EQ(de.decimalSeparator, ",");
}
