#pragma once

#include <string>

// Names of plans that only the planning program itself can open: plan files by extension and
// plans kept on a project server, written "<server>\plan".

// Whether the source must be opened through the planning program: a server name is given (not
// null and not empty), or no server name and no path (the plan active there), or the path ends
// in ".mpp", ".mpt" or ".mpd" in any letter case.
bool IsMsProjectPlanFile(const std::string* serverName, const std::string& path);
// The server path of a plan: the server part alone when the plan name is empty, else
// "<" + server + ">\" + plan.
std::string MakeProjectServerPath(const std::string& planName, const std::string& serverPart);
// Splits "<server>\plan" into the server part (left in path) and the plan name; any other
// path stays as it is with an empty plan name.
void SplitProjectServerPath(std::string& path, std::string& planName);
