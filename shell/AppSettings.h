#pragma once

#include "shell/TemplateFolder.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tvplatform {
class SettingsStore;
}
class CApplicationState;
class IRecoveryHandler;
class IProgressBandTable;

// What loading and saving the settings reach beyond the application state: the session's
// recovery handler (created by its first request; none when it could not be), the Kanban
// default bands, and the listing of a views folder (without one, listed with no user interface).
struct AppSettingsHooks {
    std::function<IRecoveryHandler*()> recoveryHandler;
    IProgressBandTable* progressBands = nullptr;
    ViewFolderScanner scanViewFolder;
};

// Reads the program's settings from the user's settings store (the "Options" values and the list
// subkeys below the settings key) into the application state and the program-wide tables: default field aliases and
// style-category titles, roll-up rules, the two field lists, the progress bands, the custom
// colours, the file associations, the calendar library. Missing values, values of the wrong
// type and unknown names give the defaults; numbers are clamped to their ranges.
void LoadAppSettings(tvplatform::SettingsStore& settings, CApplicationState& app, const AppSettingsHooks& hooks);

// Writes them back (except "MSProjectDiagnostics", "EnableTooltips" and "UpdateServer", which
// only the Options command writes, or nobody), clears "LastRestartIdentifier" and deletes the
// recovery handler's subkey: a clean exit. The store is saved once at the end.
void SaveAppSettings(tvplatform::SettingsStore& settings, const CApplicationState& app, const AppSettingsHooks& hooks);

// The 16 custom colours of the colour dialogs (COLORREF: red in the low byte); white at first.
std::array<std::uint32_t, 16>& CustomColors();
// All 16 become white, then the words of the text (at most its first 254 characters, split at
// blanks) fill the slots in order, at most 16; a word that is not 1 to 6 hexadecimal digits
// leaves its slot white.
void LoadCustomColors(const std::string& text);
// The 16 colours as "%06X" words joined by single blanks.
std::string FormatCustomColors();
