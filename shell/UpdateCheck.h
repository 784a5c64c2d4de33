#pragma once

#include "shell/UpdateList.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CApplicationState;
class IUpdateTransport;
class IUpdaterLauncher;
namespace tvplatform {
class IUiServices;
}

// The Check For Updates command: fetches the update list from the configured server, compares
// each listed file's date with the installed file's creation time and, when the user agrees,
// starts the updater in the background with the files to fetch.
class CUpdateCheck
{
public:
    // What the look-up of an installed file found.
    struct InstalledFile {
        enum State { Found, Missing, Unreadable } state = Unreadable;
        std::uint64_t fileTime = 0; // creation time (modification time where none is kept)
    };
    using FileLookup = std::function<InstalledFile(const std::string& path)>;

    // Messages and the wait cursor go to the user interface given.
    CUpdateCheck(tvplatform::IUiServices& ui, IUpdateTransport& transport, IUpdaterLauncher& launcher);

    // Replaces the look-up of installed files (tests).
    void SetFileLookup(FileLookup lookup) { m_lookup = std::move(lookup); }
    // Replaces the process id handed to the updater (tests).
    void SetProcessId(int pid) { m_pid = pid; }

    // The command. Messages go to the user interface; nothing is stored.
    void CheckForUpdates(const CApplicationState& app);

    // "https://" + server + "/FTP/update/update.txt"; empty for an empty server.
    static std::string ListAddress(const std::string& server);
    // The updater's arguments: "--file", name, path, date per entry, then "--pid", pid.
    static std::vector<std::string> UpdaterArguments(const std::vector<UpdateEntry>& entries, int pid);
    // The installed file's creation time by statx (its modification time when the file system
    // keeps no creation time).
    static InstalledFile LookUpInstalledFile(const std::string& path);
    // The updater program: the program folder + "/torvanelupdate".
    static std::string UpdaterPath(const std::string& programFolder);

private:
    tvplatform::IUiServices& m_ui;
    IUpdateTransport& m_transport;
    IUpdaterLauncher& m_launcher;
    FileLookup m_lookup;
    int m_pid;
};
