/*
 * Asks uname for the kernel's release and returns it as a string.
 */
#include "platform/SystemInfo.h"

#include <sys/utsname.h>

namespace tvplatform {

std::string KernelRelease()
{
    utsname system{};
    if (::uname(&system) != 0)
        return {};
    return system.release;
}

} // namespace tvplatform
