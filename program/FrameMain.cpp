// The frame library's entry: the toolkit, the application object and the instance server
// over the socket the program's start elected.
#include "frame/QuenmarkApp.h"
#include "program/FrameEntry.h"
#include "shell/InstanceChannel.h"
#include "vandrel/ChartProtocol.h"

#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>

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

    // Everything is drawn with cairo: keep the toolkit from loading an OpenGL driver while it
    // starts (with a software renderer that alone is a good part of a cold start). Only the
    // toolkit's own start sees the setting; programs started later get the environment as the
    // user set it.
    const bool userChoseGl = std::getenv("GDK_GL") != nullptr;
    if (!userChoseGl)
        setenv("GDK_GL", "disable", 1);
    wxInitializer toolkit(argc, start->argv);
    if (!userChoseGl)
        unsetenv("GDK_GL");
    if (!toolkit.IsOk())
        return -1;
    if (!wxTheApp->CallOnInit())
        return -1;
    struct ExitWork {
        ~ExitWork() { wxTheApp->OnExit(); }
    } exitWork;
    return wxTheApp->OnRun();
}
