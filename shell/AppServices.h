#pragma once

#include "platform/AppServices.h"

namespace tvplatform {
class IUiServices;
class SettingsStore;
}

#include <cstdio>
#include <ctime>
#include <string>

// The program-wide services of the application: the status text, the user's data files, the
// program's profile values in the user's settings store and the diagnostics log file. The model
// reaches the profile values and data files through the application services it is given,
// which the program builds as a CShellAppServices over its settings store.

// The program's settings key below the current user's root; profile sections lie below it.
constexpr const char* kProfileKeyPath = "Software\\Morrowfield\\Torvanel";

// Shows the text in the status bar of the user interface; null or empty shows "Ready".
void SetStatusText(tvplatform::IUiServices& ui, const char* text);
void SetStatusText(tvplatform::IUiServices& ui, const std::string& text);

// The path of a data file in the product folder of the user's documents. With fallBack set and
// no such file there, the file of that name in the program's shared-data folder instead.
std::string GetUserDataPath(const std::string& name, bool fallBack);

// Profile values "entry" of the section below the program's settings key in a settings store.
// Reads give the default when the value is missing or stored with another type (an integer is
// a DWORD, a string a text). Writes are saved at once; false when they could not be.
int GetProfileInt(const tvplatform::SettingsStore& settings, const std::string& section, const std::string& entry,
                  int defaultValue);
std::string GetProfileString(const tvplatform::SettingsStore& settings, const std::string& section,
                             const std::string& entry, const std::string& defaultValue);
bool WriteProfileInt(tvplatform::SettingsStore& settings, const std::string& section, const std::string& entry,
                     int value);
bool WriteProfileString(tvplatform::SettingsStore& settings, const std::string& section, const std::string& entry,
                        const std::string& value);

// With the diagnostics setting ("MSProjectDiagnostics" in "Options" of the settings) on, appends the log to
// "log.txt" in the product folder, held with a write lock that keeps other processes from
// writing to it; when the file cannot be opened or locked the log stays on standard error.
// With the setting off, a log file opened here is closed and the log goes back to standard
// error. The log threshold becomes 3 (INFO) with the log file open and 2 (WARNING) without one,
// so that trace lines never reach standard error; the diagnostic level of the live link
// (MsProjectDiagnosticLevel) becomes 3 either way.
void OpenLogFile(const tvplatform::SettingsStore& settings);

// Writes the session header to the target and flushes it: a line of 40 "-", the session start,
// product and version ("Torvanel v5.1.0026"), the operating-system version, the number of
// monitors (the frame counts the displays; this layer knows none), 40 "-".
void WriteSessionHeader(std::FILE* target, int monitorCount = 1);

// A time as local "%Y-%m-%d %H:%M"; empty when it cannot be formatted.
std::string FormatLogTime(std::time_t time);

// The first four numbers of a kernel release text ("6.1.0-18-amd64" gives 6, 1, 0, 18; missing
// numbers are 0); false when the text does not start with a number.
bool ParseKernelRelease(const std::string& release, int version[4]);
