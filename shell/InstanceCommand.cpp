/*
 * Checks the raw bytes of one command and turns them into an InstanceCommand, and builds two of
 * the texts the parser reads. ParseInstanceCommand works from the outside in: length, byte
 * content, bracket frame, then verb and quoted arguments, so each step can rely on those before
 * it. The command is written only after the last check has passed; a false result changes the
 * error text alone.
 */
#include "shell/InstanceCommand.h"

#include "values/Utf8.h"

#include <vector>

namespace {

// Whether the bytes are valid UTF-8 without control characters (tab excepted) or NUL.
bool IsPlainUtf8(std::string_view text)
{
    for (const char ch : text) {
        // Without the cast, a signed char would make bytes from 0x80 up negative, so they would
        // count as control characters and non-ASCII paths would be refused.
        const auto c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\t') || c == 0x7F)
            return false;
    }
    return IsValidUtf8Text(text);
}

// Splits `"a","b",...` into its quoted arguments; false when the quoting is broken. An
// argument ends only at a quote followed by a comma and a quote, or by the end.
bool SplitQuotedArguments(std::string_view text, std::vector<std::string>& arguments)
{
    // The size check keeps a single quote from serving as both the opening and the closing one.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return false;
    std::string_view inner = text.substr(1, text.size() - 2);
    while (true) {
        const std::size_t separator = inner.find("\",\"");
        if (separator == std::string_view::npos) {
            arguments.emplace_back(inner);
            return true;
        }
        arguments.emplace_back(inner.substr(0, separator));
        // Skips the three separator characters: `a","b` has its separator at 1, so four characters
        // go and `b` is left.
        inner.remove_prefix(separator + 3);
    }
}

} // namespace

bool ParseInstanceCommand(std::string_view bytes, InstanceCommand& command, std::string& error)
{
    if (bytes.size() > kMaxInstanceCommandBytes) {
        error = "The command is longer than " + std::to_string(kMaxInstanceCommandBytes) + " bytes.";
        return false;
    }
    if (!IsPlainUtf8(bytes)) {
        error = "The command holds a control character, a NUL byte or invalid UTF-8.";
        return false;
    }
    if (bytes.size() < 4 || bytes.front() != '[' || bytes.substr(bytes.size() - 2) != ")]") {
        error = "The command is not of the form [verb(\"...\")].";
        return false;
    }
    // Drops the leading bracket and the closing `)]`: `[open("/a")]` leaves `open("/a"`.
    const std::string_view body = bytes.substr(1, bytes.size() - 3);
    const std::size_t open = body.find('(');
    if (open == std::string_view::npos) {
        error = "The command has no arguments.";
        return false;
    }
    const std::string_view verb = body.substr(0, open);
    // Handled before the split, because the empty text after the parenthesis would fail there as
    // unquoted.
    if (verb == "activate" && open + 1 == body.size()) {
        command.verb = InstanceCommand::Activate;
        command.path.clear();
        return true;
    }
    std::vector<std::string> arguments;
    if (!SplitQuotedArguments(body.substr(open + 1), arguments)) {
        error = "The command's arguments are not quoted.";
        return false;
    }
    for (const std::string& argument : arguments) {
        // The split leaves stray quotes inside an argument: `"a"b"` arrives here as `a"b`.
        if (argument.find('"') != std::string::npos) {
            error = "The command's arguments are not quoted.";
            return false;
        }
    }
    if (verb == "open" && arguments.size() == 1) {
        if (arguments[0].empty() || (arguments[0].front() != '/' && arguments[0].rfind("::MSProject::", 0) != 0)) {
            error = "The file to open is not an absolute path.";
            return false;
        }
        command.verb = InstanceCommand::Open;
    } else if (verb == "print" && arguments.size() == 1) {
        command.verb = InstanceCommand::Print;
    } else if (verb == "printto" && arguments.size() == 4) {
        command.verb = InstanceCommand::PrintTo;
    } else {
        // A known verb with the wrong number of arguments ends here too, such as open with two
        // paths.
        error = "Unknown command \"" + std::string(verb) + "\".";
        return false;
    }
    command.path = arguments[0];
    return true;
}

std::string FormatOpenCommand(const std::string& absolutePath)
{
    return "[open(\"" + absolutePath + "\")]";
}

std::string FormatActivateCommand()
{
    return "[activate()]";
}
