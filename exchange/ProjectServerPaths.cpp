/*
 * Plain string work that opens no file: it tells which sources need the planning program and
 * converts between a server plan's two parts and its joined form.
 */
#include "exchange/ProjectServerPaths.h"

#include "values/Utf8.h"

bool IsMsProjectPlanFile(const std::string* serverName, const std::string& path)
{
    if (serverName && !serverName->empty())
        return true;
    if (!serverName && path.empty())
        return true;
    // A shorter path would make size() - 4 wrap around, and substr would throw.
    if (path.size() < 4)
        return false;
    const std::string extension = path.substr(path.size() - 4);
    return EqualNoCase(extension, ".mpp") || EqualNoCase(extension, ".mpt") || EqualNoCase(extension, ".mpd");
}

std::string MakeProjectServerPath(const std::string& planName, const std::string& serverPart)
{
    if (planName.empty())
        return serverPart;
    return "<" + serverPart + ">\\" + planName;
}

void SplitProjectServerPath(std::string& path, std::string& planName)
{
    planName.clear();
    if (path.empty() || path[0] != '<')
        return;
    const std::size_t close = path.rfind('>');
    if (close == std::string::npos || close + 1 >= path.size() || path[close + 1] != '\\' || close + 2 >= path.size())
        return;
    // Taken before path is overwritten: in "<srv>\Plan" close is 4, so the plan starts at 6 and
    // the server is 3 characters from 1.
    planName = path.substr(close + 2);
    path = path.substr(1, close - 1);
}
