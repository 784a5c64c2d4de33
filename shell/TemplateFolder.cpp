#include "shell/TemplateFolder.h"

#include "platform/core/FolderCopy.h"
#include "platform/core/Folders.h"
#include "platform/core/UiServices.h"
#include "records/values/Utf8.h"

#include <filesystem>

namespace {
namespace fs = std::filesystem;
constexpr const char* kTemplatesName = "Views and Templates";
} // namespace

void ScanViewFolder(const std::string& folder, std::vector<std::string>& names, std::vector<int>& kinds)
{
    tvplatform::WaitCursor wait;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        const fs::path& path = it->path();
        if (!it->is_regular_file(typeError) || !EqualNoCase(path.extension().string(), ".tvv"))
            continue;
        names.push_back(path.stem().string());
        kinds.push_back(0);
    }
}

std::string GetProgramFolder() { return tvplatform::ProgramFolder().string(); }

std::string ShippedTemplateFolder() { return (tvplatform::SharedDataFolder() / kTemplatesName).string(); }

std::string DefaultTemplateFolder() { return (tvplatform::ProductFolder() / kTemplatesName).string(); }

std::string GetTemplateFolder(const ViewFolderScanner& scan, const std::string& shipped)
{
    const fs::path product = tvplatform::ProductFolder();
    const fs::path templates = product / kTemplatesName;
    std::error_code ec;
    fs::create_directories(product, ec);
    fs::create_directory(templates, ec);
    std::vector<std::string> names;
    std::vector<int> kinds;
    if (fs::is_directory(templates, ec))
        scan(templates.string(), names, kinds);
    if (names.empty() && !tvplatform::CopyMissingFiles(shipped, templates))
        return shipped;
    return templates.string();
}
