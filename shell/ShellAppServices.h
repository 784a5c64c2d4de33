#pragma once

#include "platform/AppServices.h"

#include <string>

namespace tvplatform {
class SettingsStore;
}

// The application services the program gives the model: the profile values of the user's
// settings store it is built over (writes saved at once) and the user's data files, as the
// functions of shell/AppServices.h answer them. The store stays with its owner and must outlive
// the services.
class CShellAppServices : public tvplatform::IAppServices
{
public:
    explicit CShellAppServices(tvplatform::SettingsStore& settings) : m_settings(settings) {}

    tvplatform::SettingsStore& Settings() const { return m_settings; }

    int GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) override;
    std::string GetProfileString(const std::string& section, const std::string& entry,
                                 const std::string& defaultValue) override;
    bool WriteProfileInt(const std::string& section, const std::string& entry, int value) override;
    bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value) override;
    std::string GetUserDataPath(const std::string& name, bool fallBack) override;

private:
    tvplatform::SettingsStore& m_settings;
};
