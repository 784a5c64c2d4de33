#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The recent-file list of the File menu: at most ten paths, the last opened first, kept in the
// settings below the program's key (section "Recent File List", values "File1" to "File10").
class CRecentFileList
{
public:
    static constexpr std::size_t kSize = 10;

    // Reads the list. Entries that are empty, not absolute, not valid UTF-8 or that hold
    // control characters are dropped, and so are repeats.
    void Load();
    // Writes the list (entries beyond it deleted).
    void Save() const;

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
