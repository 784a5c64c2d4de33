/*
 * Gives registry-style access to a SettingsStore through a base path and a current path. OpenKey
 * sets both, EnterSubkey and LeaveSubkey move the current path down and up again, and values are
 * read and written at the current path. Changes stay in the store until something saves it, which
 * the destructor does when the store is dirty.
 */
#include "shell/Registry.h"

#include "platform/LogTarget.h"
#include "platform/SettingsStore.h"

namespace {
constexpr const char* kNewTasksAreManuallyScheduled = "NewTasksAreManuallyScheduled";
}

CRegistryKey::CRegistryKey(tvplatform::SettingsStore& user, const std::string& subPath) : m_user(&user)
{
    if (!TV_CHECK(!subPath.empty()))
        return;
    OpenKey(HKEY_CURRENT_USER, "Software\\" + subPath, RegistryAccessRead | RegistryAccessWrite);
}

CRegistryKey::~CRegistryKey()
{
    // The store belongs to the caller and must outlive this object, since it may still be saved
    // here. After a refused open there is no store and nothing to save.
    if (m_store && m_store->IsDirty())
        m_store->Save();
}

bool CRegistryKey::OpenKey(RegistryRoot root, const std::string& path, int access)
{
    // Cleared before the checks, so a refused call leaves the object closed instead of on its
    // earlier key.
    m_root = RegistryRootNone;
    m_store = nullptr;
    m_basePath.clear();
    m_currentPath.clear();
    m_access = 0;
    if (!TV_CHECK(root != RegistryRootNone) || !TV_CHECK(access != 0) ||
        !TV_CHECK((access & (RegistryAccessRead | RegistryAccessWrite)) != 0))
        return false;
    m_root = root;
    m_store = m_user;
    m_basePath = path;
    m_currentPath = path;
    m_access = access & (RegistryAccessRead | RegistryAccessWrite);
    // A key absent from the store gives false, yet path and access stay set, unlike after a failed
    // check.
    return IsOpen();
}

bool CRegistryKey::IsOpen() const { return m_store && m_store->KeyExists(m_currentPath); }

bool CRegistryKey::HasValues() const { return CanRead() && m_store->ValueCount(m_currentPath) > 0; }

std::string CRegistryKey::GetNextValueName(int& position) const
{
    return NextName(position, &tvplatform::SettingsStore::ValueNameAt);
}

bool CRegistryKey::HasSubkeys() const { return CanRead() && m_store->SubkeyCount(m_currentPath) > 0; }

std::string CRegistryKey::GetNextSubkey(int& position) const
{
    return NextName(position, &tvplatform::SettingsStore::SubkeyNameAt);
}

// Shared walk over value names and subkey names; nameAt chooses which. Positions count from 1, and
// 0 means the end: with two names, a caller starting at 1 gets the first name and position 2, then
// the second name and position 0.
std::string CRegistryKey::NextName(int& position, NameAt nameAt) const
{
    if (!TV_CHECK(position != 0) || !CanRead())
        return {};
    auto name = (m_store->*nameAt)(m_currentPath, static_cast<size_t>(position - 1));
    if (!TV_CHECK(name.has_value())) {
        position = 0;
        return {};
    }
    // Looks one name ahead, so the caller learns with the last name that the walk is over.
    position = (m_store->*nameAt)(m_currentPath, static_cast<size_t>(position)) ? position + 1 : 0;
    return *name;
}

std::string CRegistryKey::SubkeyPath(const std::string& name) const
{
    return m_currentPath.empty() ? name : m_currentPath + "\\" + name;
}

bool CRegistryKey::EnterSubkey(const std::string& name)
{
    if (!TV_CHECK(!name.empty()) || !m_store)
        return false;
    // The path moves even if the subkey does not exist, so LeaveSubkey is needed to get back after
    // that false as well.
    m_currentPath = SubkeyPath(name);
    return IsOpen();
}

void CRegistryKey::LeaveSubkey()
{
    if (m_currentPath == m_basePath)
        return;
    size_t slash = m_currentPath.rfind('\\');
    if (!TV_CHECK(slash != std::string::npos))
        return;
    // Removes one level: "Software\A\B" becomes "Software\A".
    m_currentPath.erase(slash);
}

bool CRegistryKey::DeleteSubkeyTree(const std::string& name)
{
    // An empty name would yield the current path with a trailing backslash, which names no subkey.
    if (name.empty() || !CanWrite())
        return false;
    return m_store->DeleteKeyTree(SubkeyPath(name));
}

void CRegistryKey::GetDwordValue(const std::string& name, std::uint32_t& value) const
{
    if (!CanRead())
        return;
    auto stored = m_store->GetValue(m_currentPath, name);
    // A missing value or one of another type leaves the output as it was, so the caller can put
    // its default there first.
    if (stored && stored->type == tvplatform::SettingsType::Dword)
        value = stored->dword;
}

void CRegistryKey::GetNewTasksAreManuallyScheduled(std::uint32_t& value) const
{
    GetDwordValue(kNewTasksAreManuallyScheduled, value);
}

void CRegistryKey::GetStringValue(const std::string& name, std::string& value) const
{
    if (!CanRead())
        return;
    auto stored = m_store->GetValue(m_currentPath, name);
    if (stored && stored->type == tvplatform::SettingsType::String)
        value = stored->data;
}

bool CRegistryKey::SetDwordValue(const std::string& name, std::uint32_t value)
{
    return CanWrite() && m_store->SetDword(m_currentPath, name, value);
}

bool CRegistryKey::SetStringValue(const std::string& name, const std::string& value)
{
    return CanWrite() && m_store->SetString(m_currentPath, name, value);
}

bool CRegistryKey::SetBinaryValue(const std::string& name, const std::vector<std::uint8_t>& value)
{
    return CanWrite() && m_store->SetBinary(m_currentPath, name, value);
}
