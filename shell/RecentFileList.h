#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tvplatform {
class SettingsStore;
}

// The recent-file list of the File menu: at most ten paths, the last opened first, kept in the
// settings below the program's key (section "Recent File List", values "File1" to "File10").
class CRecentFileList
{
public:
    static constexpr std::size_t kSize = 10;

    // Reads the list from the settings. Entries that are empty, not absolute, not valid UTF-8
    // or that hold control characters are dropped, and so are repeats.
    void Load(const tvplatform::SettingsStore& settings);
    // Writes the list into the settings (entries beyond it deleted) and saves them.
    void Save(tvplatform::SettingsStore& settings) const;

    // The path goes first; an equal entry further down is removed; the list keeps ten.
    void Add(const std::string& path);
    // Removes the first entry equal to the path, letter case included; false when none is.
    bool Remove(const std::string& path);
    void Clear() { m_paths.clear(); }

    const std::vector<std::string>& Paths() const { return m_paths; }
    std::size_t Size() const { return m_paths.size(); }

    // Whether a stored text may stand in the list.
    static bool IsUsableEntry(const std::string& path);

private:
    std::vector<std::string> m_paths;
};
