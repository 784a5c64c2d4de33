/*
 * Keeps the texts and flags that describe the selected file's link to a data source.
 * OnSelectedFileChanged resets the displayed values first and fills them again only once the
 * header has named a source, so each early return leaves them empty and the link disabled.
 * DetailsText builds its message from the stored paths, and OnDetailsButton shows it.
 */
#include "shell/LinkPanelState.h"

#include "platform/UiServices.h"
#include "values/MsProjectVersion.h"
#include "xml/ProjectFileHeader.h"

namespace {

// The file name of a path without folder and extension; paths recorded on other systems may
// use backslashes.
std::string TitleOfPath(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    // Only the last extension goes, so "Plan.v2.tvs" becomes "Plan.v2"; a name whose only dot
    // comes first, such as ".plan", stays whole.
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

} // namespace

void CLinkPanelState::OnSelectedFileChanged(const std::string& path)
{
    m_linkToAnother = false;
    m_selectedPath = path;
    m_linkedTo.clear();
    m_using.clear();
    m_linkEnabled = false;
    if (path.empty())
        return;
    CProjectInfo info;
    if (!info.ReadFile(path))
        return;
    m_dataSource = info.m_dataSourcePath;
    if (m_dataSource.empty())
        return;
    m_linkedTo = TitleOfPath(m_dataSource);
    m_using = MsProjectVersionName(MsProjectVersionIndex(info.m_dataSourceType));
    m_linkEnabled = true;
}

std::string CLinkPanelState::DetailsText() const
{
    if (m_dataSource.empty())
        return {};
    return "Torvanel file '" + TitleOfPath(m_selectedPath) + "' is linked to datasource '" + TitleOfPath(m_dataSource) +
           "'.\n\nFull datasource path:\n" + m_dataSource;
}

void CLinkPanelState::OnDetailsButton(tvplatform::IUiServices& ui) const
{
    const std::string text = DetailsText();
    if (!text.empty())
        ui.MessageBox(text, "Torvanel", tvplatform::MB_OK | tvplatform::MB_ICONINFORMATION);
}
