#pragma once

#include <cstdio>
#include <string>

// The process-wide diagnostic target: standard error until the shell points it at the log
// file. The records' log stream builds its lines on top of it; platform code writes here
// directly because it lies below the records.
namespace tvplatform {

// The current target, set to standard error on first use.
std::FILE* LogTarget();
// Replaces the target (null goes back to standard error). The caller owns the file.
void SetLogTarget(std::FILE* file);

// Severity threshold: a line of level L is written only when L <= LogThreshold().
// 0 FATAL, 1 ERROR, 2 WARNING (the start value), 3 INFO, 4 DEBUG.
int LogThreshold();
void SetLogThreshold(int level);

// Writes "[%Y-%m-%d %H:%M] LEVEL: text\n" when the level passes the threshold, then flushes.
void LogLine(int level, const std::string& text);

// Writes "FATAL: Assertion failure in <file> (<line>)\n" and flushes; never stops the program.
void LogAssertionFailure(const char* file, int line);

} // namespace tvplatform

// Internal check: when the condition fails, write the assertion line and go on. The
// expression's value is the condition, so a caller can take its fallback:
//   if (!TV_CHECK(slot < 53)) return empty;
#define TV_CHECK(cond) \
    ((cond) ? true : (::tvplatform::LogAssertionFailure(::tvplatform::BaseFileName(__FILE__), __LINE__), false))

// The same check for code whose assertion lines name a source of its own (a module that
// spans several files): TV_CHECK_IN("fscmn", item != 0).
#define TV_CHECK_IN(source, cond) ((cond) ? true : (::tvplatform::LogAssertionFailure((source), __LINE__), false))

namespace tvplatform {
// The bare file name of a compiled source path.
constexpr const char* BaseFileName(const char* path)
{
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\')
            name = p + 1;
    return name;
}
} // namespace tvplatform
