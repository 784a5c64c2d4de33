#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The user's settings: a tree of keys, each holding typed values and subkeys, kept in one text
// file. Keys are addressed by paths of names joined by backslashes below the root
// ("Software\\Morrowfield\\Torvanel\\Options"; "" is the root itself). Names of keys and values
// compare ignoring case but keep the spelling they were first written with. Values and subkeys
// enumerate in the order they were first created, and keep their place when rewritten.
namespace tvplatform {

enum class SettingsType { Dword, String, Binary };

struct SettingsValue {
    std::string name;                  // as first written
    SettingsType type = SettingsType::String;
    std::uint32_t dword = 0;           // a Dword value's number
    std::string data;                  // a String value's text, a Binary value's bytes
};

class SettingsStore
{
public:
    // A store kept in the given file, read now (a symbolic link is followed to the file it
    // points to). A missing file gives an empty store; a file that cannot be read gives an
    // empty store, a WARNING in the log, and is moved aside to "<file>.bad" by the first save,
    // so that save never replaces it. Temporaries that killed saves left beside the file are
    // removed first.
    explicit SettingsStore(std::filesystem::path file);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    const std::filesystem::path& File() const { return m_file; }

    // Keys. A path with an empty name in it ("a\\\\b", "a\\") names no key and creates none.
    bool KeyExists(std::string_view path) const;
    // Creates the missing keys along the path; false for a path that names no key.
    bool CreateKey(std::string_view path);
    // Removes a key with everything below it; false when it does not exist (or is the root).
    bool DeleteKeyTree(std::string_view path);
    size_t SubkeyCount(std::string_view path) const;
    // The name of the subkey at a 0-based index; nothing past the end or for a missing key.
    std::optional<std::string> SubkeyNameAt(std::string_view path, size_t index) const;

    // Values. The setters create the key path when it is missing and replace a value of the
    // same name (in any case, of any type) in its place.
    size_t ValueCount(std::string_view path) const;
    std::optional<std::string> ValueNameAt(std::string_view path, size_t index) const;
    std::optional<SettingsValue> GetValue(std::string_view path, std::string_view name) const;
    bool SetDword(std::string_view path, std::string_view name, std::uint32_t value);
    bool SetString(std::string_view path, std::string_view name, std::string_view text);
    bool SetBinary(std::string_view path, std::string_view name, const std::vector<std::uint8_t>& bytes);
    bool DeleteValue(std::string_view path, std::string_view name);

    // Whether there are changes not yet saved.
    bool IsDirty() const { return m_dirty; }
    // Writes the file when there are changes, through platform/AtomicFile.h: a locked
    // temporary beside the real file (stale ones are swept first), synced and renamed over it;
    // a link stays a link. A new file is made with mode 0600; an existing one keeps its mode
    // (and its owner where the process may set it). Creates the folder. False when the file
    // could not be written (or an unreadable file could not be moved aside); the file is then
    // as it was and the changes stay pending.
    bool Save();

    struct Node;

private:
    void Load();
    bool SetValue(std::string_view path, std::string_view name, SettingsValue value);

    std::filesystem::path m_file;
    std::unique_ptr<Node> m_root;
    bool m_dirty = false;
    bool m_moveAsidePending = false;
};

// The file of the user's settings: "settings.conf" in ConfigFolder(). The program keeps one
// store over it and hands that store to what reads and writes the user's settings.
std::filesystem::path UserSettingsFile();

} // namespace tvplatform
