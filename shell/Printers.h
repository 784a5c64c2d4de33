#pragma once

#include <string>
#include <vector>

// The printers the program may print on, as a list of destinations lists them: the print
// server's (PrintServerDestinations) in the program, a list of their own in tests (there is no
// print server in CI).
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

// The name and port of the default printer of the destinations; false (outputs unchanged) when
// there is none.
bool GetDefaultPrinterNames(IPrinterDestinations& destinations, std::string& device, std::string& port);
// Empties the list and fills it with the local printers of the destinations and then the
// connections, each name once; names holding "!!" are skipped.
void GetPrinterNames(IPrinterDestinations& destinations, std::vector<std::string>& list);
