/*
 * Builds log lines in the caller's string buffer and writes them out whole, while target and
 * threshold stay with the platform layer; callers test the threshold themselves, as neither
 * building nor writing checks it.
 */
#include "values/LogStream.h"

#include <ctime>

namespace {
// Indexed by LogSeverity, so the order must follow that enum.
const char* const kLevelNames[] = {"FATAL", "ERROR", "WARNING", "INFO", "DEBUG"};
} // namespace

std::FILE* LogStream() { return tvplatform::LogTarget(); }

int LogLevel() { return tvplatform::LogThreshold(); }
void SetLogLevel(int level) { tvplatform::SetLogThreshold(level); }

const char* LogLevelName(int level)
{
    // Callers pass only 0-4; anything else names the most detailed level rather than
    // reading outside the table.
    if (!TV_CHECK(level >= LOG_FATAL && level <= LOG_DEBUG))
        return kLevelNames[LOG_DEBUG];
    return kLevelNames[level];
}

std::ostringstream& LogLinePrefix(int level, std::ostringstream& line)
{
    char stamp[50] = "";
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M", &local);
    line << '[' << stamp << "] " << LogLevelName(level) << ": ";
    return line;
}

void LogFlushLine(std::ostringstream& line)
{
    const std::string text = line.str();
    // Done after the copy and before the early return; clear() resets only the stream's error
    // flags, so str() has to drop the text.
    line.str(std::string());
    line.clear();
    if (text.empty())
        return;
    std::FILE* out = LogStream();
    std::fprintf(out, "%s\n", text.c_str());
    std::fflush(out);
}
