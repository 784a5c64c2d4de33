#pragma once

#include <string>

// Facts about the machine the program runs on.
namespace tvplatform {

// The kernel's release text ("6.1.0-18-amd64"); empty when it cannot be had.
std::string KernelRelease();

} // namespace tvplatform
