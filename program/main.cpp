// The program's entry. The single-instance check runs first, and this file links nothing of
// the toolkit: a later start hands its files to the running program without a display, loading
// no window library, and ends. A start that opens a window loads the frame library and runs it.
#include "platform/Folders.h"
#include "program/FrameEntry.h"
#include "shell/InstanceChannel.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The names of the command line: files made absolute (against this start's folder), the live
// link's names as they stand.
std::vector<std::string> CommandLineNames(int argc, char** argv)
{
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name.empty())
            continue;
        if (name.rfind("::MSProject::", 0) == 0) {
            names.push_back(name);
            continue;
        }
        std::error_code error;
        const fs::path absolute = fs::absolute(name, error);
        names.push_back(error ? name : absolute.lexically_normal().string());
    }
    return names;
}

// Sends one command to the running program; 0 when it was accepted, else 1 with a line on
// standard error that names what was handed.
int SendToRunningProgram(const fs::path& socket, const std::string& command, const std::string& what)
{
    std::string error;
    if (SendInstanceCommand(socket, command, std::chrono::milliseconds(1000), std::chrono::milliseconds(10000), error) !=
        HandOffResult::Accepted) {
        std::fprintf(stderr, "torvanel: %s: %s\n", what.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

// Hands every name to the running program, or, without names, asks it to come to the front;
// 0 when all were accepted, else 1 with a line on standard error.
int HandOff(const fs::path& socket, const std::vector<std::string>& names)
{
    if (names.empty())
        return SendToRunningProgram(socket, FormatActivateCommand(), "the running Torvanel did not come to the front");
    for (const std::string& name : names) {
        const std::string command = FormatOpenCommand(name);
        InstanceCommand check;
        std::string error;
        if (!ParseInstanceCommand(command, check, error)) {
            std::fprintf(stderr, "torvanel: cannot hand '%s' to the running Torvanel: %s\n", name.c_str(), error.c_str());
            return 1;
        }
        if (SendToRunningProgram(socket, command, "'" + name + "' was not opened") != 0)
            return 1;
    }
    return 0;
}

// Loads the frame library from the folder beside the program's own and runs it.
int RunFrame(int argc, char** argv, const std::vector<std::string>& names, const fs::path& folder, int lock, int listen)
{
    const fs::path library = (tvplatform::ProgramFolder() / ".." / "lib" / kTorvanelFrameLibrary).lexically_normal();
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "torvanel: cannot load %s: %s\n", library.c_str(), ::dlerror());
        return 1;
    }
    auto entry = reinterpret_cast<TorvanelFrameMainFunction>(::dlsym(handle, "TorvanelFrameMain"));
    if (!entry) {
        std::fprintf(stderr, "torvanel: %s has no entry: %s\n", library.c_str(), ::dlerror());
        return 1;
    }
    std::vector<const char*> pointers;
    for (const std::string& name : names)
        pointers.push_back(name.c_str());
    const std::string folderText = folder.string();
    const TorvanelFrameStart start {argc, argv, pointers.data(), static_cast<int>(pointers.size()), folderText.c_str(),
                                    lock, listen};
    // The library stays loaded until the process ends: the toolkit's exit handlers live in it.
    return entry(&start);
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> names = CommandLineNames(argc, argv);
    int lock = -1, listen = -1;
    std::error_code folderError;
    const fs::path folder = InstanceFolder(folderError);
    if (!folderError) {
        CInstanceServer server(folder);
        std::string error;
        switch (server.Start(error)) {
        case CInstanceServer::Role::Primary:
            server.Release(lock, listen); // the frame answers later starts
            break;
        case CInstanceServer::Role::Secondary:
            // Also a start without files: a second program would take the running one's
            // session for one that ended abnormally and open its documents again.
            return HandOff(server.SocketPath(), names);
        case CInstanceServer::Role::Failed:
            std::fprintf(stderr, "torvanel: %s\n", error.c_str());
            break;
        }
    } else {
        std::fprintf(stderr, "torvanel: no private folder for the instance socket: %s\n", folderError.message().c_str());
    }
    return RunFrame(argc, argv, names, folder, lock, listen);
}
