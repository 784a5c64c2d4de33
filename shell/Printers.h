#pragma once

#include <string>
#include <vector>

// The printers the program may print on, as the print server lists them. Tests install their
// own list (there is no print server in CI).
struct PrinterDestination {
    std::string name;
    std::string port;        // the device the printer prints to; may be empty
    bool connection = false; // reached through another server rather than set up here
    bool isDefault = false;
};

class IPrinterDestinations
{
public:
    virtual ~IPrinterDestinations() = default;
    virtual std::vector<PrinterDestination> List() = 0;
};

// The installed list; the print server's until something else is installed.
IPrinterDestinations& PrinterDestinations();
// Installs a list (null restores the print server's). The caller keeps ownership.
void SetPrinterDestinations(IPrinterDestinations* destinations);

// The name and port of the default printer; false (outputs unchanged) when there is none.
bool GetDefaultPrinterNames(std::string& device, std::string& port);
// Empties the list and fills it with the local printers and then the connections, each name
// once; names holding "!!" are skipped.
void GetPrinterNames(std::vector<std::string>& list);
