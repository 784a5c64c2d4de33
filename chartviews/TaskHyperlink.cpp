/*
 * Reads a task's hyperlink, completes a relative path from the document's folder and hands the
 * result to the opener given by the caller. OpenTaskHyperlink runs these steps in order, and its
 * question to the user shows the completed target, the same string the opener gets.
 */
#include "chartviews/TaskHyperlink.h"

#include "document/ProjectDocument.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "values/FieldIds.h"

#include <cctype>
#include <filesystem>

namespace {

// Only the text is lowered, so the prefix must be given in lower case. Text shorter than the
// prefix doesn't match.
bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    std::size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

// A scheme ("name:") of at least two letters; a one-letter one is a drive letter.
bool HasScheme(const std::string& target)
{
    const std::size_t colon = target.find(':');
    // In "C:/plans" the colon is at 1, so this is a path; in "mailto:x" it is at 6 and the name
    // before it is checked.
    if (colon == std::string::npos || colon < 2)
        return false;
    // A character that can't be part of a scheme name, such as the slash in "docs/a:b", makes the
    // target a path.
    for (std::size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(target[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return std::isalpha(static_cast<unsigned char>(target[0])) != 0;
}

} // namespace

std::string GetTaskHyperlink(CProjectDocument& document, int row)
{
    if (row < 0 || row >= document.GetRowCount())
        return {};
    return document.GetRowFieldText(row, FID_HYPERLINK_HREF, FIELD_FORMAT_PLAIN);
}

bool IsWebOrMailTarget(const std::string& target)
{
    return StartsWithNoCase(target, "http://") || StartsWithNoCase(target, "https://") ||
           StartsWithNoCase(target, "mailto:");
}

std::string ResolveHyperlinkTarget(const std::string& target, const std::string& documentPath)
{
    // A target with a scheme must not be joined to a folder, and a document without a path has no
    // folder to offer.
    if (target.empty() || HasScheme(target) || documentPath.empty())
        return target;
    const std::filesystem::path path(target);
    if (path.is_absolute())
        return target;
    // Works on the text alone, without looking at the disk: "../b.txt" for a document in
    // /work/plans becomes /work/b.txt.
    return (std::filesystem::path(documentPath).parent_path() / path).lexically_normal().string();
}

bool OpenTaskHyperlink(CProjectDocument& document, int row, const std::function<bool(const std::string&)>& open)
{
    const std::string target = ResolveHyperlinkTarget(GetTaskHyperlink(document, row), document.GetPathName());
    // A row out of range or without a link ends here quietly, with no message.
    if (target.empty())
        return false;
    tvplatform::IUiServices& ui = document.Services().Ui();
    if (!IsWebOrMailTarget(target) &&
        ui.MessageBox("Open '" + target + "'?", "", tvplatform::MB_YESNO | tvplatform::MB_ICONQUESTION) !=
            tvplatform::IDYES)
        return false;
    // An empty opener counts as a failure and leads to the error message, whereas a declined
    // question has already returned without one.
    if (open && open(target))
        return true;
    ui.MessageBox("Cannot open the specified file.", "", tvplatform::MB_OK | tvplatform::MB_ICONERROR);
    return false;
}
