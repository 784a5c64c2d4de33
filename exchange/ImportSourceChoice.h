#pragma once

#include <string>
#include <vector>

class CProjectRecords;
class CValueList;

// The choice the Import dialog makes: one of the other open projects, or a project file. It
// holds the dialog's state without windows, and takes resources or a code list from the
// chosen source.

// Opens a project file as a hidden document for one import and closes it again.
class IImportSourceOpener
{
public:
    virtual ~IImportSourceOpener() = default;
    // The file read as the program's own document, else imported; its records, or null after
    // the reason was shown.
    virtual CProjectRecords* Open(const std::string& path) = 0;
    // Closes the document Open made (nothing when none is open).
    virtual void Close() = 0;
};

// An open project the dialog may offer.
struct SImportProject {
    std::string title;
    const void* document = nullptr;
    CProjectRecords* records = nullptr;
};

class CImportSourceChoice
{
public:
    enum Choice : int { CHOICE_NONE = -1, CHOICE_OPEN_PROJECT = 0, CHOICE_EXTERNAL_FILE = 1 };

    // The dialog's set-up: the open projects except the one to leave out, sorted by title as
    // the list shows them; with none, the list is disabled and the external file chosen.
    void SetUp(const std::vector<SImportProject>& openProjects, const void* leaveOut);
    // Browse picked a file: the external file is chosen.
    void FileChosen(const std::string& path);
    // A project was picked in the list: the open project is chosen.
    void ProjectSelected(int index);
    // OK: false with the message when the external file is chosen without a file; otherwise
    // the chosen project is taken from the list.
    bool Confirm(std::string& message);
    // The name the edit box shows for the chosen file: without folder and extension.
    std::string FileTitle() const;

    // Resources of the source in its order: names, initials and groups. False, with the reason
    // shown, when the file could not be read.
    bool ImportResources(IImportSourceOpener& opener, std::vector<std::string>& names,
                         std::vector<std::string>& initials, std::vector<std::string>& groups);
    // The target list becomes a copy of the source's list of the same field; true when one was
    // copied. The target changes only then.
    bool ImportValueList(IImportSourceOpener& opener, CValueList& target);

    std::vector<SImportProject> m_projects; // the list's entries
    bool m_listEnabled = true;
    int m_choice = CHOICE_NONE;
    int m_listIndex = -1;
    std::string m_filePath;
    CProjectRecords* m_chosen = nullptr;

private:
    // The source's records: the chosen project, or the chosen file opened; null when none.
    CProjectRecords* OpenSource(IImportSourceOpener& opener, bool& opened);
};
