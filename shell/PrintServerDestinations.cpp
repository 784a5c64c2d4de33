/*
 * Asks CUPS for its destinations and copies those that are printers of their own into
 * PrinterDestination entries.
 */
#include "shell/PrintServerDestinations.h"

#include <cstdlib>
#include <cups/cups.h>
#include <utility>

std::vector<PrinterDestination> PrintServerDestinations::List()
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
        // The device address comes first; the printer's own URI stands in when no device is given.
        if (!uri)
            uri = cupsGetOption("printer-uri-supported", dest.num_options, dest.options);
        entry.port = uri ? uri : "";
        const char* type = cupsGetOption("printer-type", dest.num_options, dest.options);
        // The option is a decimal text of bit flags, of which only the remote bit counts here; a
        // missing option means local.
        entry.connection = type && (std::strtoul(type, nullptr, 10) & CUPS_PRINTER_REMOTE) != 0;
        list.push_back(std::move(entry));
    }
    // The entries hold copies of the strings, so they outlive the array freed here.
    cupsFreeDests(count, dests);
    return list;
}
