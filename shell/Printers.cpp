/*
 * Picks the default printer and the names to offer from whatever destinations it is given, asking
 * for a fresh list on each call.
 */
#include "shell/Printers.h"

#include <algorithm>

bool GetDefaultPrinterNames(IPrinterDestinations& destinations, std::string& device, std::string& port)
{
    for (const PrinterDestination& dest : destinations.List()) {
        if (dest.isDefault) {
            device = dest.name;
            port = dest.port;
            return true;
        }
    }
    return false;
}

void GetPrinterNames(IPrinterDestinations& destinations, std::vector<std::string>& list)
{
    list.clear();
    const std::vector<PrinterDestination> dests = destinations.List();
    // Two passes put local printers ahead of connections and keep the listed order within each
    // group. A name present in both keeps its local place.
    for (bool connections : {false, true}) {
        for (const PrinterDestination& dest : dests) {
            if (dest.connection != connections || dest.name.find("!!") != std::string::npos)
                continue;
            if (std::find(list.begin(), list.end(), dest.name) == list.end())
                list.push_back(dest.name);
        }
    }
}
