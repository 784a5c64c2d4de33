/*
 * Writes diagnostic lines to one process-wide stream, chosen by SetLogTarget or set to standard
 * error on first use. LogLine filters by the threshold; LogAssertionFailure does not, so assertion
 * lines appear at every setting.
 */
#include "platform/LogTarget.h"

#include <ctime>

namespace tvplatform {

namespace {
std::FILE* g_target = nullptr;
bool g_targetSet = false;
int g_threshold = 2;

const char* const kLevelNames[] = {"FATAL", "ERROR", "WARNING", "INFO", "DEBUG"};
} // namespace

std::FILE* LogTarget()
{
    if (!g_targetSet) {
        g_target = stderr;
        g_targetSet = true;
    }
    return g_target;
}

void SetLogTarget(std::FILE* file)
{
    g_target = file ? file : stderr;
    g_targetSet = true;
}

int LogThreshold() { return g_threshold; }
void SetLogThreshold(int level) { g_threshold = level; }

void LogLine(int level, const std::string& text)
{
    if (level > g_threshold)
        return;
    char stamp[50] = "";
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M", &local);
    // Guards the table index: a level outside 0 to 4 is labelled DEBUG.
    const char* name = (level >= 0 && level <= 4) ? kLevelNames[level] : "DEBUG";
    std::FILE* out = LogTarget();
    std::fprintf(out, "[%s] %s: %s\n", stamp, name, text.c_str());
    // Flushed per line, so the text has left the program's buffer if it crashes next.
    std::fflush(out);
}

void LogAssertionFailure(const char* file, int line)
{
    std::FILE* out = LogTarget();
    std::fprintf(out, "FATAL: Assertion failure in %s (%d)\n", file, line);
    std::fflush(out);
}

} // namespace tvplatform
