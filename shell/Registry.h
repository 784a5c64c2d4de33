#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvplatform { class SettingsStore; }

// Roots a settings key can be opened under. The current user's root is the settings store the
// cursor is given.
enum RegistryRoot : int { RegistryRootNone = 0, HKEY_CURRENT_USER = 1 };

// Access bits of a key cursor.
enum RegistryAccess : int { RegistryAccessRead = 1, RegistryAccessWrite = 2 };

// A cursor over one settings key and its subkeys: it walks down into subkeys and back up,
// enumerates values and subkeys by a 1-based position, reads typed values, writes values and
// deletes subkey trees. Opening and walking never create a key: a cursor on a missing key
// enumerates nothing and leaves the caller's defaults in typed reads; the first value written
// creates the missing keys of the current path.
//
// Enumeration: the position starts as HasValues() (1 or 0); while it is not 0 the next name is
// GetNextValueName(position), which moves the position on, to 0 after the last one. The same
// holds for HasSubkeys() and GetNextSubkey().
class CRegistryKey
{
public:
    // An empty cursor over the user's settings (not owned; they outlive the cursor); OpenKey
    // points it at a key.
    explicit CRegistryKey(tvplatform::SettingsStore& user) : m_user(&user) {}
    // Opens "Software\" + subPath of the current user for reading and writing.
    CRegistryKey(tvplatform::SettingsStore& user, const std::string& subPath);
    // Closing the cursor saves the store's pending changes (the store outlives its cursors).
    ~CRegistryKey();
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    // Points the cursor at the key at path below the root; true when that key exists. A root of
    // none or an access without read or write leaves an empty cursor, on which every later call
    // finds nothing.
    bool OpenKey(RegistryRoot root, const std::string& path, int access);

    bool HasValues() const;
    std::string GetNextValueName(int& position) const;
    bool HasSubkeys() const;
    std::string GetNextSubkey(int& position) const;

    // The current path gains a backslash and the name, whether or not that key exists; true
    // when it exists. A caller that finds it missing takes its "cannot be opened" branch (and
    // leaves the subkey again), or writes values, which create it.
    bool EnterSubkey(const std::string& name);
    // Goes back up one name, never above the path given at opening.
    void LeaveSubkey();
    // Deletes the named subkey of the current key with everything below it (write access);
    // true on success, false when it does not exist.
    bool DeleteSubkeyTree(const std::string& name);

    // Typed reads: the argument receives the value when it exists with that type and keeps
    // what the caller put there otherwise.
    void GetDwordValue(const std::string& name, std::uint32_t& value) const;
    void GetNewTasksAreManuallyScheduled(std::uint32_t& value) const;
    void GetStringValue(const std::string& name, std::string& value) const;

    // Writes a value into the current key, creating the key path when it is missing; false
    // without write access or on an empty cursor.
    bool SetDwordValue(const std::string& name, std::uint32_t value);
    bool SetStringValue(const std::string& name, const std::string& value);
    bool SetBinaryValue(const std::string& name, const std::vector<std::uint8_t>& value);

    RegistryRoot GetRoot() const { return m_root; }
    const std::string& GetBasePath() const { return m_basePath; }
    const std::string& GetCurrentPath() const { return m_currentPath; }
    int GetAccess() const { return m_access; }
    // Whether the key at the current path exists.
    bool IsOpen() const;

private:
    bool CanRead() const { return m_store && (m_access & RegistryAccessRead); }
    bool CanWrite() const { return m_store && (m_access & RegistryAccessWrite); }
    std::string SubkeyPath(const std::string& name) const;
    // One enumeration step over values or subkeys, by the store's name-at-index function.
    using NameAt = std::optional<std::string> (tvplatform::SettingsStore::*)(std::string_view, size_t) const;
    std::string NextName(int& position, NameAt nameAt) const;

    RegistryRoot m_root = RegistryRootNone;
    tvplatform::SettingsStore* m_user;            // the current user's root
    tvplatform::SettingsStore* m_store = nullptr; // the open root; null while none is open
    std::string m_basePath;
    std::string m_currentPath;
    int m_access = 0;
};
