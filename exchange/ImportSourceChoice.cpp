/*
 * Keeps the state of an import source dialog and copies data out of the source it settles on.
 * SetUp comes first, FileChosen and ProjectSelected then switch the choice, and Confirm turns a
 * list index into the records pointer that the import methods use. Both import methods get their
 * source through OpenSource, which also reports whether a document has to be closed afterwards.
 */
#include "exchange/ImportSourceChoice.h"

#include "records/ProjectRecords.h"
#include "structure/ValueList.h"
#include "values/FileNames.h"
#include "values/Utf8.h"

#include <algorithm>

void CImportSourceChoice::SetUp(const std::vector<SImportProject>& openProjects, const void* leaveOut)
{
    m_choice = CHOICE_OPEN_PROJECT;
    m_listIndex = 0;
    m_projects.clear();
    for (const SImportProject& project : openProjects)
        if (project.document != leaveOut)
            m_projects.push_back(project);
    // m_listIndex refers to this sorted order, not to the order of the projects passed in; equal
    // titles keep theirs.
    std::stable_sort(m_projects.begin(), m_projects.end(), [](const SImportProject& a, const SImportProject& b) {
        return CompareNoCase(a.title, b.title) < 0;
    });
    m_listEnabled = !m_projects.empty();
    if (!m_listEnabled)
        m_choice = CHOICE_EXTERNAL_FILE;
}

void CImportSourceChoice::FileChosen(const std::string& path)
{
    m_choice = CHOICE_EXTERNAL_FILE;
    m_filePath = path;
}

void CImportSourceChoice::ProjectSelected(int index)
{
    m_choice = CHOICE_OPEN_PROJECT;
    m_listIndex = index;
}

bool CImportSourceChoice::Confirm(std::string& message)
{
    message.clear();
    if (m_choice == CHOICE_EXTERNAL_FILE && m_filePath.empty()) {
        message = "You must select a file to import.";
        return false;
    }
    // ProjectSelected stores its index unchecked, so the range is tested here before the list is
    // read.
    if (m_choice == CHOICE_OPEN_PROJECT && m_listIndex >= 0 && m_listIndex < static_cast<int>(m_projects.size()))
        m_chosen = m_projects[static_cast<std::size_t>(m_listIndex)].records;
    return true;
}

std::string CImportSourceChoice::FileTitle() const { return FileTitleFromPath(m_filePath); }

CProjectRecords* CImportSourceChoice::OpenSource(IImportSourceOpener& opener, bool& opened)
{
    opened = false;
    if (m_choice == CHOICE_EXTERNAL_FILE) {
        // Set before the opener runs, so that callers call Close even when Open returns null.
        opened = true;
        return opener.Open(m_filePath);
    }
    return m_chosen;
}

bool CImportSourceChoice::ImportResources(IImportSourceOpener& opener, std::vector<std::string>& names,
                                          std::vector<std::string>& initials, std::vector<std::string>& groups)
{
    bool opened = false;
    const CProjectRecords* source = OpenSource(opener, opened);
    // Without a source the three output vectors keep what they held.
    if (!source) {
        if (opened)
            opener.Close();
        return false;
    }
    const CProjectResourceSet& resources = source->Resources();
    // The three vectors get the same length, so one index describes one resource in all of them.
    const auto count = static_cast<std::size_t>(std::max(0, resources.GetCount()));
    names.assign(count, std::string());
    initials.assign(count, std::string());
    groups.assign(count, std::string());
    for (std::size_t i = 0; i < count; ++i) {
        names[i] = resources.GetName(static_cast<int>(i));
        initials[i] = resources.GetInitials(static_cast<int>(i));
        groups[i] = resources.GetGroup(static_cast<int>(i));
    }
    // Close comes only after the texts are copied, because the records belong to the opened
    // document.
    if (opened)
        opener.Close();
    return true;
}

bool CImportSourceChoice::ImportValueList(IImportSourceOpener& opener, CValueList& target)
{
    bool opened = false;
    const CProjectRecords* source = OpenSource(opener, opened);
    bool copied = false;
    if (source) {
        if (const CValueList* list = source->FindValueList(target.GetFieldId())) {
            // The target is cleared only once a list for its field is found, so a failed import
            // leaves its entries in place.
            target.Clear();
            target.CopyFrom(list);
            copied = true;
        }
    }
    if (opened)
        opener.Close();
    return copied;
}
