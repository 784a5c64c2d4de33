/*
 * Decides what a name to be opened stands for and finds the chart file linked to a data source.
 * Names are judged by their text alone, while the file checks ask the file system. Headers are
 * read only after a path has proved to be a regular file, so a FIFO cannot block the search.
 */
#include "shell/DocumentOpenRules.h"

#include "xml/ProjectFileHeader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The cast to unsigned char matters because std::tolower is undefined for negative values, which
// bytes of non-ASCII names can be.
std::string LowerAscii(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "Plan.TVS" gives ".tvs"; a name shorter than four characters comes back whole, so substr never
// starts before the text.
std::string LastFour(const std::string& name)
{
    return LowerAscii(name.size() >= 4 ? name.substr(name.size() - 4) : name);
}

} // namespace

OpenNameKind ClassifyOpenName(const std::string& name)
{
    // The marker is tested first and with exact case, so "::MSProject::x.tvs" is the live link and
    // not a project file.
    if (name.compare(0, std::strlen(kMsProjectMarker), kMsProjectMarker) == 0)
        return OpenNameKind::MsProject;
    const std::string ending = LastFour(name);
    if (ending == ".tvv")
        return OpenNameKind::ViewFile;
    if (ending == ".tvp")
        return OpenNameKind::PageLayout;
    if (ending == ".tvs")
        return OpenNameKind::ProjectFile;
    return OpenNameKind::Other;
}

// "::MSProject::16,3" gives version "16" and kind 3; ",12" after the version gives kind 0, because
// only a single digit counts. When the marker is missing, both outputs keep their old values.
bool ParseMsProjectName(const std::string& name, std::string& version, int& viewKind)
{
    const std::size_t markerLength = std::strlen(kMsProjectMarker);
    if (name.compare(0, markerLength, kMsProjectMarker) != 0)
        return false;
    const std::string rest = name.substr(markerLength);
    const std::size_t comma = rest.find(',');
    version = rest.substr(0, comma);
    viewKind = -1;
    if (comma != std::string::npos) {
        const std::string kind = rest.substr(comma + 1);
        viewKind = kind.size() == 1 && kind[0] >= '1' && kind[0] <= '5' ? kind[0] - '0' : 0;
    }
    return true;
}

bool IsExistingRegularFile(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string NotAFileReason(const std::string& path)
{
    struct stat info {};
    if (!path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return "It is a folder.";
    return "The file does not exist.";
}

bool IsMsProjectPlanFile(const std::string& name)
{
    if (!name.empty() && name.front() == '<')
        return true;
    const std::string ending = LastFour(name);
    return ending == ".mpp" || ending == ".mpt" || ending == ".mpd";
}

// "/a/b.tvs" gives "/a/" and "b.tvs" gives "", which FindLinkedChartFile takes as the current
// folder.
std::string FolderWithSeparator(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool FindLinkedChartFile(const std::string& folder, const std::string& sourceName, std::vector<std::string>& list)
{
    std::error_code error;
    std::vector<fs::path> candidates;
    // The error_code overloads keep an unreadable folder from throwing; the loop just ends, and
    // candidates found so far are still searched.
    for (fs::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (LastFour(name) == ".tvs" && IsExistingRegularFile(it->path().string()))
            candidates.push_back(it->path());
    }
    // Directory order is unspecified, so sorting makes the same file win each time when several
    // name the source.
    std::sort(candidates.begin(), candidates.end());
    for (const fs::path& candidate : candidates) {
        CProjectInfo info;
        info.ReadFile(candidate);
        if (info.m_dataSourcePath == sourceName) {
            list.push_back(candidate.string());
            return true;
        }
    }
    return false;
}

bool ProjectFileHasDataSource(const std::string& path)
{
    if (!IsExistingRegularFile(path))
        return false;
    CProjectInfo info;
    info.ReadFile(path);
    return !info.m_dataSourcePath.empty();
}
