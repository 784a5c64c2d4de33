#include "shell/Printers.h"

#include <algorithm>
#include <cstdlib>
#include <cups/cups.h>

namespace {

// The destinations of the print server (a server that cannot be reached lists none).
class CupsDestinations : public IPrinterDestinations
{
public:
    std::vector<PrinterDestination> List() override
    {
        std::vector<PrinterDestination> list;
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        for (int i = 0; i < count; ++i) {
            const cups_dest_t& dest = dests[i];
            if (dest.instance) // a saved set of options, not a printer of its own
                continue;
            PrinterDestination entry;
            entry.name = dest.name ? dest.name : "";
            entry.isDefault = dest.is_default != 0;
            const char* uri = cupsGetOption("device-uri", dest.num_options, dest.options);
            if (!uri)
                uri = cupsGetOption("printer-uri-supported", dest.num_options, dest.options);
            entry.port = uri ? uri : "";
            const char* type = cupsGetOption("printer-type", dest.num_options, dest.options);
            entry.connection = type && (std::strtoul(type, nullptr, 10) & CUPS_PRINTER_REMOTE) != 0;
            list.push_back(std::move(entry));
        }
        cupsFreeDests(count, dests);
        return list;
    }
};

IPrinterDestinations* g_installed = nullptr;

} // namespace

IPrinterDestinations& PrinterDestinations()
{
    static CupsDestinations server;
    return g_installed ? *g_installed : server;
}

void SetPrinterDestinations(IPrinterDestinations* destinations) { g_installed = destinations; }

bool GetDefaultPrinterNames(std::string& device, std::string& port)
{
    for (const PrinterDestination& dest : PrinterDestinations().List()) {
        if (dest.isDefault) {
            device = dest.name;
            port = dest.port;
            return true;
        }
    }
    return false;
}

void GetPrinterNames(std::vector<std::string>& list)
{
    list.clear();
    const std::vector<PrinterDestination> dests = PrinterDestinations().List();
    for (bool connections : {false, true}) {
        for (const PrinterDestination& dest : dests) {
            if (dest.connection != connections || dest.name.find("!!") != std::string::npos)
                continue;
            if (std::find(list.begin(), list.end(), dest.name) == list.end())
                list.push_back(dest.name);
        }
    }
}
