/*
 * Works out the folders for settings, documents and shared data from the environment, the
 * user-dirs.dirs file and the program's own path. Each lookup has a fallback, so callers get a
 * path in place of an error. Apart from one check for the installed data folder, the code does not
 * test whether a resulting folder exists, and it creates none.
 */
#include "platform/Folders.h"

#include "platform/FileBytes.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tvplatform {

namespace {

namespace fs = std::filesystem;

std::string EnvValue(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable and an empty one look the same to the callers.
    return value ? value : "";
}

// $HOME, else the home directory of the password database.
fs::path HomeFolder()
{
    std::string home = EnvValue("HOME");
    if (!home.empty())
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // The entry's strings lie in the buffer, so the path is built from pw_dir before the buffer
    // goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "/";
}

// The user's base config folder ($XDG_CONFIG_HOME when absolute, else ~/.config).
fs::path BaseConfigFolder()
{
    fs::path config = EnvValue("XDG_CONFIG_HOME");
    if (config.is_absolute())
        return config;
    return HomeFolder() / ".config";
}

// The value of one line XDG_DOCUMENTS_DIR="..." of user-dirs.dirs: "$HOME/..." or an absolute
// path, with backslash escapes; nothing for any other form.
std::optional<fs::path> ParseDocumentsLine(const std::string& line)
{
    static const std::string kKey = "XDG_DOCUMENTS_DIR=\"";
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0)
        return std::nullopt;
    std::string value;
    bool closed = false;
    for (size_t i = start + kKey.size(); i < line.size(); ++i) {
        char c = line[i];
        // An escaped quote is added to the value and does not close it.
        if (c == '\\' && i + 1 < line.size()) {
            value += line[++i];
        } else if (c == '"') {
            closed = true;
            break;
        } else {
            value += c;
        }
    }
    if (!closed)
        return std::nullopt;
    static const std::string kHome = "$HOME";
    // The name must end there or be followed by a slash, so "$HOMEWORK/x" is refused.
    if (value.compare(0, kHome.size(), kHome) == 0 && (value.size() == kHome.size() || value[kHome.size()] == '/')) {
        std::string rest = value.substr(kHome.size());
        fs::path home = HomeFolder();
        // Joined as text, since the / operator would drop the home folder before a rest that
        // starts with a slash: "/home/a" and "/Docs" give "/home/a/Docs".
        return rest.empty() ? home : fs::path(home.string() + rest);
    }
    if (!value.empty() && value[0] == '/')
        return fs::path(value);
    return std::nullopt;
}

} // namespace

fs::path ConfigFolder() { return BaseConfigFolder() / "torvanel"; }

fs::path DocumentsFolder()
{
    std::string text;
    // The result is not needed: a missing file leaves the text empty, and the fallback below
    // applies.
    ReadFileBytes(BaseConfigFolder() / "user-dirs.dirs", text);
    std::optional<fs::path> documents;
    // The file is sourced by the shell elsewhere, so the last valid assignment wins.
    std::string_view rest = text;
    while (!rest.empty()) {
        // A last line without a newline ends at the end of the text; both bounds keep the step
        // within it, so the loop finishes.
        const size_t end = std::min(rest.find('\n'), rest.size());
        if (auto value = ParseDocumentsLine(std::string(rest.substr(0, end))))
            documents = value;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return documents ? *documents : HomeFolder() / "Documents";
}

fs::path ProductFolder() { return DocumentsFolder() / "Torvanel"; }

fs::path SharedDataFolderFor(const fs::path& programFile)
{
    fs::path dir = programFile.lexically_normal().parent_path();
    // For /usr/bin/torvanel this is /usr/share/torvanel; if that is no folder,
    // /usr/bin/share/torvanel is answered.
    fs::path installed = (dir / ".." / "share" / "torvanel").lexically_normal();
    std::error_code ec;
    if (fs::is_directory(installed, ec))
        return installed;
    return dir / "share" / "torvanel";
}

fs::path ProgramFolder()
{
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the current folder takes the program folder's place.
    if (ec)
        return fs::current_path(ec);
    return program.parent_path();
}

fs::path SharedDataFolder()
{
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    // The file name is only there to be cut off again by SharedDataFolderFor, which then starts
    // from the current folder.
    if (ec)
        program = fs::current_path(ec) / "torvanel";
    return SharedDataFolderFor(program);
}

} // namespace tvplatform
