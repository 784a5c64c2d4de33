/*
 * Supplies the do-nothing application services: reads hand back the caller's default, writes
 * report failure and data paths come back empty, so model code can call its services without first
 * testing for their presence.
 */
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

// One instance serves every caller; it has no data members, so nothing a caller does through the
// returned reference can affect another.
EmptyAppServices g_none;

} // namespace

IAppServices& NoAppServices() { return g_none; }

} // namespace tvplatform
