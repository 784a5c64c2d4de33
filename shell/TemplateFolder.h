#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tvplatform {
class IUiServices;
}

// The folder of the user's view and page-layout libraries, filled from the shipped ones on the
// first start.

// Lists the view files of a folder: their titles and view kinds.
using ViewFolderScanner =
    std::function<void(const std::string& folder, std::vector<std::string>& names, std::vector<int>& kinds)>;

// Lists every "*.tvv" file of the folder (the extension in any case), under the wait cursor of
// the user interface: the file title and the kind of the view it holds (0 for a file that holds
// none), read by a view manager of its own.
void ScanViewFolder(tvplatform::IUiServices& ui, const std::string& folder, std::vector<std::string>& names,
                    std::vector<int>& kinds);
// ScanViewFolder with the user interface given, as a scanner.
ViewFolderScanner ViewFolderScannerFor(tvplatform::IUiServices& ui);

// The folder of the program file.
std::string GetProgramFolder();
// The views and templates shipped with the program: SharedDataFolder() + "/Views and Templates".
std::string ShippedTemplateFolder();
// The default template folder: the product folder + "/Views and Templates".
std::string DefaultTemplateFolder();

// Creates the product folder and its "Views and Templates" folder (errors ignored). When that
// folder holds no view files, the shipped templates are copied into it, never over a file the
// user has there; when that copy fails the result is the shipped folder. Otherwise the result
// is the user's folder.
std::string GetTemplateFolder(const ViewFolderScanner& scan, const std::string& shipped = ShippedTemplateFolder());
