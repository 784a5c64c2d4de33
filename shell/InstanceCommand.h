#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The commands a later start of the program hands to the running one over the instance socket:
// `[open("<absolute path>")]`, `[print("<path>")]`, `[printto("<path>","<printer>","<driver>",
// "<port>")]`, and `[activate()]` from a start without files. The bytes come from another
// process and are read as outside input: anything but one whole, well-formed command is
// refused, never cut or repaired.

// The longest command accepted, in bytes (a longer one is refused whole).
constexpr std::size_t kMaxInstanceCommandBytes = 4096;

struct InstanceCommand {
    enum Verb { Open, Print, PrintTo, Activate };
    Verb verb = Open;
    std::string path; // the file named by the command (absolute, or a "::MSProject::" name, for Open);
                      // empty for Activate
};

// Reads one command. False with a message when the bytes are longer than the limit, hold a NUL
// byte, a control character or invalid UTF-8, name an unknown verb, miss a quote or a bracket,
// or (for open) name an empty or relative path (the live link's "::MSProject::" names excepted).
bool ParseInstanceCommand(std::string_view bytes, InstanceCommand& command, std::string& error);

// The open command for an absolute path.
std::string FormatOpenCommand(const std::string& absolutePath);
// The command of a start without files: the running program comes to the front.
std::string FormatActivateCommand();
