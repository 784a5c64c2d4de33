#pragma once

#include "shell/Printers.h"

// The destinations of the print server (a server that cannot be reached lists none). The
// application owns one and hands it to what asks for printers.
class PrintServerDestinations : public IPrinterDestinations
{
public:
    std::vector<PrinterDestination> List() override;
};
