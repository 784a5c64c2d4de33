/*
 * Joins a relative path to the document's folder, lets stat confirm a regular file, then resolves
 * both paths through their links and compares them part by part.
 */
#include "platform/DataFilePath.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace tvplatform {

namespace fs = std::filesystem;

DataFilePlace ClassifyDataFile(const std::string& documentPath, const std::string& dataPath)
{
    if (dataPath.empty())
        return DataFilePlace::NotFound;
    fs::path data(dataPath);
    const fs::path documentFolder = documentPath.empty() ? fs::path() : fs::path(documentPath).parent_path();
    if (data.is_relative() && !documentFolder.empty())
        data = documentFolder / data;
    // stat follows links: what counts is the file a link leads to.
    struct stat info {};
    if (::stat(data.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return DataFilePlace::NotFound;
    if (documentFolder.empty())
        return DataFilePlace::Outside;
    std::error_code error;
    const fs::path realData = fs::canonical(data, error);
    // The file can vanish between stat and this call, which counts as not found.
    if (error)
        return DataFilePlace::NotFound;
    const fs::path realFolder = fs::canonical(documentFolder, error);
    if (error)
        return DataFilePlace::Outside;
    // Whole path parts are compared, so /home/a/doc is not taken for the folder of
    // /home/a/docs/x.csv, although the text begins the same.
    auto folderPart = realFolder.begin();
    auto dataPart = realData.begin();
    for (; folderPart != realFolder.end(); ++folderPart, ++dataPart)
        if (dataPart == realData.end() || *folderPart != *dataPart)
            return DataFilePlace::Outside;
    return DataFilePlace::Inside;
}

std::string DataFileNameOf(std::string_view path)
{
    // Without a separator the whole path is the name; a path ending in one gives an empty name.
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace tvplatform
