#pragma once

#include <string>
#include <string_view>

// Where the data file that a document names lies, judged before the program follows the name.
// A document can name any path; following it must not read a device, a pipe or a folder, and a
// file outside the document's own folder is only followed once the user agreed.
namespace tvplatform {

enum class DataFilePlace {
    NotFound, // missing, or no regular file (device, FIFO, socket, folder)
    Inside,   // a regular file in the document's folder or below it (links resolved)
    Outside,  // a regular file elsewhere
};

// The place of dataPath relative to the folder of documentPath (an empty document path has no
// folder: every file lies outside). A relative data path counts from the document's folder.
DataFilePlace ClassifyDataFile(const std::string& documentPath, const std::string& dataPath);

// The name of a data file after its last "/" or "\" (documents written on other systems use
// either).
std::string DataFileNameOf(std::string_view path);

} // namespace tvplatform
