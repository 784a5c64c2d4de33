// The instance socket's command reader over any bytes: a command it accepts is one whole
// command of a known verb, whose open path is absolute (or a live-link name) and which reads back the same when it
// is written again.
#include "shell/InstanceCommand.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    InstanceCommand command;
    std::string error;
    if (!ParseInstanceCommand(bytes, command, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    if (bytes.size() > kMaxInstanceCommandBytes || bytes.find('\0') != std::string_view::npos)
        std::abort();
    if (command.verb == InstanceCommand::Open) {
        if (command.path.empty() || (command.path.front() != '/' && command.path.rfind("::MSProject::", 0) != 0))
            std::abort();
        InstanceCommand again;
        if (!ParseInstanceCommand(FormatOpenCommand(command.path), again, error) || again.path != command.path)
            std::abort();
    }
    return 0;
}
