#pragma once

#include "platform/LockedFile.h"
#include "shell/RecoveryHandler.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tvplatform {
class SettingsStore;
}

// The recovery of a session that ended without a normal exit. Each running program has a random
// session identifier; the settings name it in "LastRestartIdentifier" from start-up to a normal
// exit, and keep the session's open documents in the subkey of that name. Modified documents
// are saved automatically into the session's state folder, never over the documents themselves.
class CSessionRecovery : public IRecoveryHandler
{
public:
    // One open document: its file (empty for a new one) and its automatic save (empty: none).
    struct Entry {
        std::string path;
        std::string autosave;
    };

    CSessionRecovery();
    // A handler that speaks for another session (the one being recovered).
    explicit CSessionRecovery(std::string identifier);

    std::string GetRestartIdentifier() const override { return m_identifier; }
    void SetAutosaveInterval(int milliseconds) override { m_interval = milliseconds; }
    int GetAutosaveInterval() const { return m_interval; }

    // The documents' list, written under the session's subkey of the settings (the subkey
    // replaced whole, the settings saved).
    void SaveDocumentList(tvplatform::SettingsStore& settings, const std::vector<Entry>& documents) const;
    std::vector<Entry> LoadDocumentList(const tvplatform::SettingsStore& settings) const;

    // $XDG_STATE_HOME/torvanel/<identifier> (an absolute XDG_STATE_HOME only, else
    // ~/.local/state).
    std::filesystem::path StateFolder() const;
    // Writes the automatic save of document n (the folder made private, the file 0600, written
    // whole through a safe save); its path, or empty when it could not be written.
    std::string WriteAutosave(int index, const std::string& content) const;
    // Removes the session's subkey from the settings (saved) and its state folder.
    void RemoveSession(tvplatform::SettingsStore& settings) const;

    // Marks the session as running for as long as this handler lives: a lock on a file in the
    // session's state folder (made private). False when it could not be taken.
    bool HoldWhileRunning();
    // Whether a running program holds the session: its documents are open in that program and
    // its automatic saves are that program's own, so it is no session to recover or remove.
    bool IsHeldByRunningProgram() const;

    // A new random identifier: 32 hexadecimal digits.
    static std::string NewIdentifier();
    // Whether a text read from the settings may name a session (hexadecimal digits only, so a
    // hostile value cannot point the folder elsewhere).
    static bool IsValidIdentifier(const std::string& identifier);

private:
    std::filesystem::path RunningMarker() const { return StateFolder() / "running"; }

    std::string m_identifier;
    int m_interval = 300000;
    tvplatform::LockedFile m_running;
};
