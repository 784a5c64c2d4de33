#pragma once

#include "platform/LogTarget.h"

#include <cstdio>
#include <sstream>
#include <string>

// The diagnostic text stream of the program: internal faults and, with diagnostics on, a
// trace of what the program does. Target and threshold are the platform's, so lines written
// here and lines written by platform code land in the same place under the same threshold.

// Severity levels, indices into the table of level names.
enum LogSeverity : int { LOG_FATAL = 0, LOG_ERROR = 1, LOG_WARNING = 2, LOG_INFO = 3, LOG_DEBUG = 4 };

// The log target: standard error until the shell opens the log file.
std::FILE* LogStream();

// The process-wide threshold: a line of level L is written only when L <= LogLevel().
// It starts at LOG_WARNING; opening the log file raises it to LOG_INFO.
int LogLevel();
void SetLogLevel(int level);

// "FATAL", "ERROR", "WARNING", "INFO" or "DEBUG" for the levels 0-4.
const char* LogLevelName(int level);

// Appends "[%Y-%m-%d %H:%M] LEVEL: " (local time, minute precision) to a line buffer and
// returns the buffer, so that the caller goes on appending the message:
//   if (LogLevel() >= LOG_ERROR) {
//       std::ostringstream line;
//       LogLinePrefix(LOG_ERROR, line) << "Cannot open " << path;
//       LogFlushLine(line);
//   }
std::ostringstream& LogLinePrefix(int level, std::ostringstream& line);

// Writes the buffer's text and a line feed to the log target and flushes it at once; an
// empty buffer writes nothing. The buffer is emptied either way. Write failures are ignored.
void LogFlushLine(std::ostringstream& line);
