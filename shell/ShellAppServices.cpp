/*
 * Forwards each profile or data-path request to the global function of the same name, adding the
 * settings store for the profile calls and keeping no values of its own.
 */
#include "shell/ShellAppServices.h"

#include "shell/AppServices.h"

int CShellAppServices::GetProfileInt(const std::string& section, const std::string& entry, int defaultValue)
{
    // The leading :: is needed because the bare name would find the member, which takes no store.
    return ::GetProfileInt(m_settings, section, entry, defaultValue);
}

std::string CShellAppServices::GetProfileString(const std::string& section, const std::string& entry,
                                                const std::string& defaultValue)
{
    return ::GetProfileString(m_settings, section, entry, defaultValue);
}

bool CShellAppServices::WriteProfileInt(const std::string& section, const std::string& entry, int value)
{
    return ::WriteProfileInt(m_settings, section, entry, value);
}

bool CShellAppServices::WriteProfileString(const std::string& section, const std::string& entry,
                                           const std::string& value)
{
    return ::WriteProfileString(m_settings, section, entry, value);
}

std::string CShellAppServices::GetUserDataPath(const std::string& name, bool fallBack)
{
    // Here the argument lists match, so without the :: this would call itself without end.
    return ::GetUserDataPath(name, fallBack);
}
