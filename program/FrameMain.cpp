// The frame library's entry: the toolkit, the application object and the instance server
// over the socket the program's start elected.
#include "program/FrameEntry.h"
#include "shell/InstanceChannel.h"
#include "shell/frame/TorvanelApp.h"
#include "vandrel/ChartProtocol.h"

#include <wx/init.h>

#include <memory>
#include <string>
#include <vector>

extern "C" __attribute__((visibility("default"))) int TorvanelFrameMain(const TorvanelFrameStart* start)
{
    std::vector<std::string> names;
    for (int i = 0; i < start->nameCount; ++i)
        names.emplace_back(start->names[i]);
    std::unique_ptr<CInstanceServer> server;
    if (start->instanceListen >= 0)
        server = std::make_unique<CInstanceServer>(start->instanceFolder, start->instanceLock, start->instanceListen);

    VandrelEntry();
    auto* app = new CquenmarkApp;
    app->SetCommandLineFiles(names);
    app->SetInstanceServer(server.get());
    wxApp::SetInstance(app);
    int argc = start->argc;
    return wxEntry(argc, start->argv);
}
