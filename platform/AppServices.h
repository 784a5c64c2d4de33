#pragma once

#include <string>

// What model code asks of the application besides the user interface: the program's profile
// values and the paths of the user's data files. The program hands the shell's implementation
// to what it makes and tests hand in that one or their own; the model never includes the
// shell, it calls the services it was given.
namespace tvplatform {

class IAppServices
{
public:
    virtual ~IAppServices() = default;
    // Profile values "entry" of a section below the program's settings key. Reads give the
    // default when the value is missing or stored with another type (an integer is a DWORD, a
    // string a text). Writes are saved at once; false when they could not be.
    virtual int GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) = 0;
    virtual std::string GetProfileString(const std::string& section, const std::string& entry,
                                         const std::string& defaultValue) = 0;
    virtual bool WriteProfileInt(const std::string& section, const std::string& entry, int value) = 0;
    virtual bool WriteProfileString(const std::string& section, const std::string& entry,
                                    const std::string& value) = 0;
    // The path of a data file in the product folder of the user's documents. With fallBack set
    // and no such file there, the file of that name in the program's shared-data folder instead.
    virtual std::string GetUserDataPath(const std::string& name, bool fallBack) = 0;
};

// Services with no profile (reads give their defaults, writes are refused) and no data files
// (empty paths): what a project given no application services reads.
IAppServices& NoAppServices();

} // namespace tvplatform
