/*
 * Checks how a log line is built in a string stream, written by a flush and filtered by level. The
 * fixture installs a temporary file as log target, and the tests read it back whole through
 * Written and compare the text. Target and threshold outlive a single test, so both are put back
 * at its end.
 */
#include "values/LogStream.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

// Points the log target at a temporary file for one test and restores standard error and
// the start threshold afterwards.
class LogStreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_file = std::tmpfile();
        ASSERT_NE(m_file, nullptr);
        tvplatform::SetLogTarget(m_file);
        m_savedLevel = LogLevel();
    }
    void TearDown() override
    {
        // Detached before the file is closed, so that the log is not left holding a dead stream.
        tvplatform::SetLogTarget(nullptr);
        SetLogLevel(m_savedLevel);
        // Null if SetUp stopped at a failed tmpfile; TearDown runs even then.
        if (m_file)
            std::fclose(m_file);
    }
    std::string Written()
    {
        std::string text;
        // A stream must be repositioned between writing and reading. Starting at the front returns
        // the whole log so far, not just the newest lines.
        std::rewind(m_file);
        char buffer[256];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0)
            text.append(buffer, n);
        return text;
    }

    std::FILE* m_file = nullptr;
    int m_savedLevel = LOG_WARNING;
};

} // namespace

TEST_F(LogStreamTest, LineCarriesMinuteStampLevelNameAndText)
{
    const std::time_t before = std::time(nullptr);
    std::ostringstream line;
    LogLinePrefix(LOG_INFO, line) << "Inconsistent ID values corrected after opening data file " << 42;
    LogFlushLine(line);

    const std::string text = Written();
    std::smatch m;
    ASSERT_TRUE(std::regex_match(text, m, std::regex(R"(\[(\d{4}-\d{2}-\d{2} \d{2}:\d{2})\] INFO: )"
                                                     R"(Inconsistent ID values corrected after opening data file 42\n)")))
        << text;
    // The stamp is local time at minute precision, no seconds.
    std::tm local{};
    localtime_r(&before, &local);
    char expected[50];
    // Compared down to the hour, 14 characters, so a minute that turns between the two clock
    // readings does not matter.
    std::strftime(expected, sizeof expected, "%Y-%m-%d %H:", &local);
    EXPECT_EQ(m[1].str().substr(0, 14), std::string(expected)) << "stamp should be local time";
}

TEST_F(LogStreamTest, LevelNamesFollowTheTable)
{
    const char* const kNames[] = {"FATAL", "ERROR", "WARNING", "INFO", "DEBUG"};
    // The level doubles as the index into the names, which needs LOG_FATAL to be 0 and LOG_DEBUG
    // to be 4.
    for (int level = LOG_FATAL; level <= LOG_DEBUG; ++level)
        EXPECT_STREQ(LogLevelName(level), kNames[level]);
    EXPECT_EQ(Written(), "");
}

TEST_F(LogStreamTest, EmptyBufferWritesNothingAndFlushEmptiesTheBuffer)
{
    std::ostringstream line;
    LogFlushLine(line);
    EXPECT_EQ(Written(), "");

    LogLinePrefix(LOG_ERROR, line) << "once";
    LogFlushLine(line);
    LogFlushLine(line);
    const std::string text = Written();
    // The searched text is 12 characters long, so finding it at size - 12 means that it ends the
    // log.
    EXPECT_EQ(text.find("ERROR: once\n"), text.size() - 12) << text;
    EXPECT_EQ(text.find("once", text.find("once") + 1), std::string::npos) << "the line was written twice";
}

TEST_F(LogStreamTest, AssertionLineHasNoStampAndIgnoresTheThreshold)
{
    SetLogLevel(LOG_FATAL - 1);
    // Holds the number of the line below, so the check has to stay directly under it.
    const int line = __LINE__ + 1;
    const bool held = TV_CHECK(1 + 1 == 3);
    EXPECT_FALSE(held);
    EXPECT_EQ(Written(), "FATAL: Assertion failure in LogStreamTest.cpp (" + std::to_string(line) + ")\n");
}

TEST_F(LogStreamTest, ThresholdIsSharedWithThePlatformLog)
{
    EXPECT_EQ(LogLevel(), tvplatform::LogThreshold());
    SetLogLevel(LOG_INFO);
    EXPECT_EQ(tvplatform::LogThreshold(), LOG_INFO);
    tvplatform::SetLogThreshold(LOG_ERROR);
    EXPECT_EQ(LogLevel(), LOG_ERROR);

    // A platform line above the threshold is dropped, one at it is written to the same target.
    tvplatform::LogLine(LOG_WARNING, "dropped");
    tvplatform::LogLine(LOG_ERROR, "kept");
    const std::string text = Written();
    EXPECT_EQ(text.find("dropped"), std::string::npos);
    EXPECT_NE(text.find("] ERROR: kept\n"), std::string::npos) << text;
    EXPECT_EQ(LogStream(), m_file);
}
