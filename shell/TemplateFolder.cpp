/*
 * Finds the folder from which the user's views and templates are read, filling it from the shipped
 * set when it holds no views. GetTemplateFolder takes the scan as a function, so it needs no user
 * interface itself; ViewFolderScannerFor supplies one that builds a temporary view manager for
 * each scan.
 */
#include "shell/TemplateFolder.h"

#include "platform/FolderCopy.h"
#include "platform/Folders.h"
#include "records/ProjectServices.h"
#include "viewstyles/ViewManager.h"

#include <filesystem>

namespace {
namespace fs = std::filesystem;
constexpr const char* kTemplatesName = "Views and Templates";
} // namespace

void ScanViewFolder(tvplatform::IUiServices& ui, const std::string& folder, std::vector<std::string>& names,
                    std::vector<int>& kinds)
{
    CViewManager scratch(CProjectServices(nullptr, ui, tvplatform::NoAppServices()));
    scratch.ScanViewFolder(folder, names, kinds);
}

ViewFolderScanner ViewFolderScannerFor(tvplatform::IUiServices& ui)
{
    // The interface is captured by reference and must outlive the returned scanner.
    return [&ui](const std::string& folder, std::vector<std::string>& names, std::vector<int>& kinds) {
        ScanViewFolder(ui, folder, names, kinds);
    };
}

std::string GetProgramFolder() { return tvplatform::ProgramFolder().string(); }

std::string ShippedTemplateFolder() { return (tvplatform::SharedDataFolder() / kTemplatesName).string(); }

std::string DefaultTemplateFolder() { return (tvplatform::ProductFolder() / kTemplatesName).string(); }

std::string GetTemplateFolder(const ViewFolderScanner& scan, const std::string& shipped)
{
    const fs::path product = tvplatform::ProductFolder();
    const fs::path templates = product / kTemplatesName;
    // One error code serves all the calls and is not examined; the is_directory test decides
    // instead.
    std::error_code ec;
    fs::create_directories(product, ec);
    fs::create_directory(templates, ec);
    std::vector<std::string> names;
    std::vector<int> kinds;
    if (fs::is_directory(templates, ec))
        scan(templates.string(), names, kinds);
    // A single view found is enough to skip the copy. If the folder could not be created, names is
    // still empty and the copy is tried, its failure leading to the shipped folder.
    if (names.empty() && !tvplatform::CopyMissingFiles(shipped, templates))
        return shipped;
    return templates.string();
}
