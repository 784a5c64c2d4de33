// The program's entry. The single-instance check runs first, before the toolkit starts, so a
// later start hands its files to the running program without a display and ends.
#include "shell/InstanceChannel.h"
#include "shell/frame/TorvanelApp.h"
#include "vandrel/ChartProtocol.h"

#include <wx/init.h>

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

// Hands every name to the running program; 0 when all were accepted, else 1 with a line on
// standard error.
int HandOff(const fs::path& socket, const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        const std::string command = FormatOpenCommand(name);
        InstanceCommand check;
        std::string error;
        if (!ParseInstanceCommand(command, check, error)) {
            std::fprintf(stderr, "torvanel: cannot hand '%s' to the running Torvanel: %s\n", name.c_str(), error.c_str());
            return 1;
        }
        if (SendInstanceCommand(socket, command, std::chrono::milliseconds(1000), std::chrono::milliseconds(10000),
                                error) != HandOffResult::Accepted) {
            std::fprintf(stderr, "torvanel: '%s' was not opened: %s\n", name.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> names = CommandLineNames(argc, argv);
    std::unique_ptr<CInstanceServer> server;
    std::error_code folderError;
    const fs::path folder = InstanceFolder(folderError);
    if (!folderError) {
        server = std::make_unique<CInstanceServer>(folder);
        std::string error;
        switch (server->Start(error)) {
        case CInstanceServer::Role::Primary:
            break;
        case CInstanceServer::Role::Secondary:
            if (!names.empty())
                return HandOff(server->SocketPath(), names);
            server.reset(); // a plain start beside the running one opens a window of its own
            break;
        case CInstanceServer::Role::Failed:
            std::fprintf(stderr, "torvanel: %s\n", error.c_str());
            server.reset();
            break;
        }
    } else {
        std::fprintf(stderr, "torvanel: no private folder for the instance socket: %s\n", folderError.message().c_str());
    }

    VandrelEntry();
    auto* app = new CquenmarkApp;
    app->SetCommandLineFiles(names);
    app->SetInstanceServer(server.get());
    wxApp::SetInstance(app);
    return wxEntry(argc, argv);
}
