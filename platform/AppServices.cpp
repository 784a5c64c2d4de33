#include "platform/AppServices.h"

namespace tvplatform {

namespace {

class EmptyAppServices : public IAppServices
{
public:
    int GetProfileInt(const std::string&, const std::string&, int defaultValue) override { return defaultValue; }
    std::string GetProfileString(const std::string&, const std::string&, const std::string& defaultValue) override
    {
        return defaultValue;
    }
    bool WriteProfileInt(const std::string&, const std::string&, int) override { return false; }
    bool WriteProfileString(const std::string&, const std::string&, const std::string&) override { return false; }
    std::string GetUserDataPath(const std::string&, bool) override { return {}; }
};

EmptyAppServices g_none;
IAppServices* g_installed = nullptr;

} // namespace

IAppServices& AppServices() { return g_installed ? *g_installed : g_none; }
void SetAppServices(IAppServices* services) { g_installed = services; }
IAppServices* InstalledAppServices() { return g_installed; }
IAppServices& NoAppServices() { return g_none; }

} // namespace tvplatform
