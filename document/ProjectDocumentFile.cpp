// The file side of the project document: new, open, save, save as and close of the native
// document, the lock held on its file, and the data source that a document follows.
#include "document/ProjectDocument.h"

#include "document/ProjectFileReader.h"
#include "xml/XMLOutput.h"
#include "exchange/MPXExport.h"
#include "exchange/MSProjectXmlExport.h"
#include "exchange/ProjectImport.h"
#include "exchange/ProjectServerPaths.h"
#include "fielddefs/FieldSet.h"
#include "platform/AtomicFile.h"
#include "filters/FilterLibrary.h"
#include "platform/DataFilePath.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/ProjWriter.h"
#include "values/FileNames.h"
#include "values/MsProjectVersion.h"
#include "values/Utf8.h"
#include "values/TextHelpers.h"
#include "viewstyles/NetworkChartFileReading.h"
#include "xml/XmlRootElement.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <sstream>

namespace {

using tvplatform::LockedFile;

// Stands in place of a path for the running plan. It is compared as a whole, so no part of it is
// read as a folder or file name.
constexpr const char* kMsProjectPseudoPath = "::MSProject::";

// Project Server names ("<>\Plan") and the running plan reach the automation layer, never the
// file system.
bool IsProjectServerName(const std::string& path) { return path.rfind("<>", 0) == 0; }
bool IsAutomationSource(const std::string& path) { return path == kMsProjectPseudoPath || IsProjectServerName(path); }

// Replaces one occurrence and does not look at the inserted text again, so a project name that
// itself contains "%1" comes through as typed. Without the mark the text is returned unchanged.
std::string ReplaceFirst(std::string text, const std::string& mark, const std::string& value)
{
    const std::size_t at = text.find(mark);
    if (at != std::string::npos)
        text.replace(at, mark.size(), value);
    return text;
}

std::string FileNameOf(const std::string& path) { return tvplatform::DataFileNameOf(path); }

// "/plans/site.tvs" gives "/plans". A bare file name gives an empty text, which
// FindDataFileBesideDocument takes as no folder to search.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The result includes the dot, and is empty for a name without one. The dot is looked for in the
// file name and not in the whole path, so one in a folder name does not count.
std::string LowerExtension(const std::string& path)
{
    const std::string name = FileNameOf(path);
    const std::size_t dot = name.find_last_of('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    // tolower is defined for unsigned char values, so the lambda takes its argument as one; a byte
    // above 127 could otherwise arrive as a negative number.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// The extensions of the Save As dialog's file types: native, Microsoft Project XML, MPX.
constexpr const char* kSaveExtensions[] = {".tvs", ".xml", ".mpx"};

// The chosen file type decides the extension: a name that ends in another type's extension
// takes the chosen one, any other name gets it appended ("plan" and "plan.v2" become
// "plan.mpx" and "plan.v2.mpx"), so that no export lands in a file named as a native document.
std::string WithTypeExtension(const std::string& path, int format)
{
    // The clamp keeps the index inside the three extensions, whatever number the caller passes.
    const std::string wanted = kSaveExtensions[std::clamp(format, 0, 2)];
    const std::string extension = LowerExtension(path);
    // The comparison ignores case but the path is returned as typed: "PLAN.TVS" stays so for the
    // native type.
    if (extension == wanted)
        return path;
    const bool known = std::find(std::begin(kSaveExtensions), std::end(kSaveExtensions), extension) !=
                       std::end(kSaveExtensions);
    // For "plan.xml" and type 2 the known extension is cut off, 8 - 4 = 4 characters, and "plan"
    // becomes "plan.mpx".
    return (known ? path.substr(0, path.size() - extension.size()) : path) + wanted;
}

void Status(tvplatform::IUiServices& ui, const std::string& text) { ui.SetStatusText(text); }
void ReadyStatus(tvplatform::IUiServices& ui) { ui.SetStatusText(tvplatform::ReadyStatusText()); }

// The texts of the Save As dialog's file types, by the project's display language.
std::string MpxFilterName(int language)
{
    switch (language) {
    case LANG_FRENCH: return "MPX (French)";
    case LANG_SPANISH: return "MPX (Spanish)";
    case LANG_PORTUGUESE: return "MPX (Portuguese)";
    case LANG_BRAZILIAN_PORTUGUESE: return "MPX (Brazilian Portuguese)";
    case LANG_ITALIAN: return "MPX (Italian)";
    case LANG_GERMAN: return "MPX (German)";
    case LANG_NORWEGIAN: return "MPX (Norwegian)";
    case LANG_HEBREW: return "MPX (Hebrew)";
    case LANG_DANISH: return "MPX (Danish)";
    case LANG_SWEDISH: return "MPX (Swedish)";
    case LANG_DUTCH: return "MPX (Dutch)";
    case LANG_JAPANESE: return "MPX (Japanese)";
    case LANG_KOREAN: return "MPX (Korean)";
    case LANG_TRADITIONAL_CHINESE: return "MPX (Traditional Chinese)";
    case LANG_SIMPLIFIED_CHINESE: return "MPX (Simplified Chinese)";
    case LANG_CZECH: return "MPX (Czech)";
    case LANG_POLISH: return "MPX (Polish)";
    case LANG_RUSSIAN: return "MPX (Russian)";
    default: return "MPX";
    }
}

// Whether the file's first bytes show another format than the native document: no XML, or a
// root element other than "project". False when they cannot tell (the native reader then
// decides) and for a file that cannot be opened (the native read reports why).
bool IsForeignFile(CDocument& document, const std::string& path)
{
    // The root element comes after the declaration and perhaps a few comments: the first
    // 64 KB hold it in any file the program or an exchange partner writes.
    LockedFile file;
    // Shared access is enough for a look at the beginning. ReadProjectFile opens the file anew
    // afterwards, then trying for the lock.
    if (document.GetFile(path, file, LockedFile::Access::Shared) != LockedFile::Result::Opened)
        return false;
    std::string head(64 * 1024, '\0');
    std::size_t used = 0;
    // A read may deliver less than was asked for, so the loop goes on until the buffer is full or
    // a read returns nothing or an error.
    while (used < head.size()) {
        const std::ptrdiff_t n = file.Read(head.data() + used, head.size() - used);
        if (n <= 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    // Cuts off the unused rest, whose zero bytes would otherwise be examined as if they came from
    // the file.
    head.resize(used);
    std::string root;
    switch (FindXmlRootElement(head, root)) {
    case XmlHead::NotXml: return true;
    case XmlHead::Root: return root != "project";
    case XmlHead::Undecided: break;
    }
    return false;
}

} // namespace

// ---- New --------------------------------------------------------------------------------------

bool CProjectDocument::OnNewDocument()
{
    // The lock on a file opened earlier goes first, then the old contents, and only then are the
    // defaults created: DeleteContents would remove the new layouts, filters and views again.
    ReleaseLock();
    DeleteContents();
    CreateDefaultPageLayouts();
    CreateDefaultFilters();
    CreateDefaultViews(true);

    CProjectRecords& records = GetRecords();
    // Kept because the path is emptied next and the title is then set again. The base class method
    // is named explicitly to get round this class's own SetPathName, which derives titles from
    // paths and project names.
    const std::string title = GetTitle(); // the framework's title of the new document
    CDocument::SetPathName(std::string());
    SetTitle(title);
    records.OutlineState().ForgetSavedState();
    records.InitNewProject();
    records.Resources().LoadDefaultPool(Services().App());
    records.GetProjectCalendar();
    records.UpdateCalendarDefaults();
    records.TaskLines().SetCurrentLineTask(0);
    records.SetProjectTitle(GetTitle());
    if (!IsLinked())
        records.CalculateSchedule(0);

    // Has to follow the set-up above, so that filling in defaults does not count as a change.
    // SaveModified looks at the task list's own mark as well, hence the second call.
    MarkSavedState();
    records.TaskList().ClearEdited();
    GetViewManager().SetCurrentViewName(GetViewManager().m_currentViewName);
    m_webTemplate.clear();
    m_webFolder.clear();
    m_webBaseName.clear();
    return true;
}

// ---- Reading ------------------------------------------------------------------------------------

bool CProjectDocument::ReadProjectFile(const std::string& path)
{
    // Reads a native document and leaves more behind than its result. m_fileFlow is 1 if the file
    // was read without the lock, m_readError says why the content was refused, and m_readingState
    // shows a file from a later version. OnOpenDocument uses these to choose between a message and
    // an import.
    tvplatform::WaitCursor wait(Services().Ui());
    ReleaseLock();
    m_fileFlow = 0;
    m_readError.clear();
    m_readingState = CProjectFileReader::STATE_STARTING;
    CViewManager& views = GetViewManager();
    // After a refused read the document holds no lock, views, page layouts or filters.
    const auto dropParts = [&] {
        // The page layout names are resolved last, against the list that has just been emptied.
        ReleaseLock();
        m_fileFlow = 0;
        views.RemoveAllViews();
        m_pageLayouts.RemoveAll();
        GetFilterManager().m_filters.clear();
        views.ResolvePageLayoutNames(m_pageLayouts.GetLayoutNames());
    };
    // A name with a native extension skips this test, so a damaged native document reaches the
    // native reader and its error can be shown. With another name the false result sends
    // OnOpenDocument on to the import.
    if (!IsNativeDocumentPath(path) && IsForeignFile(*this, path)) {
        // Another format: its own reader reads it, and only once.
        m_readError = "it is not a Torvanel document";
        dropParts();
        return false;
    }

    // The file is read through the descriptor that stays open as the lock.
    LockedFile shared;
    // Points at whichever of the two files gets opened, so the reading below need not know which
    // it was. m_lockFile is a member and keeps its lock after this method ends; shared ends with
    // it.
    LockedFile* file = &m_lockFile;
    if (GetFile(path, m_lockFile, LockedFile::Access::Update) != LockedFile::Result::Opened) {
        // Someone holds the file, or we may not write it: read it without the lock.
        file = &shared;
        if (GetFile(path, shared, LockedFile::Access::Shared) != LockedFile::Result::Opened) {
            // errno is taken right after the failed open, before another call can overwrite it.
            // m_readError stays empty on this path, which tells RefuseDamagedNativeFile that the
            // failure has already been reported.
            const std::error_code error(errno, std::generic_category());
            ReportSaveLoadException(path, &error, false, "Incorrect filename.");
            return false;
        }
        // Marks the document as read-only: DoSave then asks for a new name and SetPathName adds
        // the note to the title.
        m_fileFlow = 1;
    }
    Status(Services().Ui(), "Opening '" + FileTitleFromPath(path) + "'");

    CProjectFileReader reader(*this);
    std::string bytes;
    bool ok = file->ReadAll(bytes);
    if (ok) {
        // Given a name so that it lives to the end of this block, which means until after
        // ParseBuffer; as a temporary it would be gone before the parse starts.
        const CNetworkChartFileReading networkChartFile(LowerExtension(path) == ".rvw");
        std::string_view text(bytes);
        // These three bytes are the UTF-8 byte order mark, which is not part of the XML text. Only
        // the view is moved, the bytes are not copied.
        if (text.substr(0, 3) == "\xEF\xBB\xBF")
            text.remove_prefix(3);
        CXMLInputStream input;
        ok = input.ParseBuffer(text, reader);
        if (!ok)
            m_readError = input.GetErrorText();
    } else {
        m_readError = "the file could not be read";
    }
    // A file from a later version gets no damage text here, since OnOpenDocument has its own
    // message for that state.
    if (ok && m_readingState != CProjectFileReader::STATE_LATER_VERSION) {
        if (reader.GetRootElement() != "project")
            m_readError = "its first element is \"" + reader.GetRootElement() + "\", not \"project\"";
        else if (!reader.WasProjRead())
            m_readError = "its \"project\" element holds no \"proj\" element";
    }
    // Well-formed XML alone is not enough: the reader must also have ended in its inside state and
    // have met a "proj" element.
    ok = ok && m_readingState == CProjectFileReader::STATE_INSIDE && reader.WasProjRead();
    // Any other file is tried as a native document first: its refusal is no error.
    if (!ok && !m_readError.empty() && IsNativeDocumentPath(path))
        tvplatform::LogLine(1, "Unable to read '" + path + "': " + m_readError);

    CProjectRecords& records = GetRecords();
    if (ok) {
        const tvplatform::DocumentOpenState state = Services().Ui().GetDocumentOpenState();
        // In template mode the views, layouts and filters that came with the file are thrown away
        // and replaced by the defaults.
        if (state.templateMode) {
            views.RemoveAllViews();
            m_pageLayouts.RemoveAll();
            GetFilterManager().m_filters.clear();
            CreateDefaultPageLayouts();
            CreateDefaultFilters();
            CreateDefaultViews(false);
        } else {
            const std::string library = FilterLibraryFolder(Services()).string();
            // The library is loaded after the file's own parts, and defaults are created only once
            // both have been tried, for whatever is still missing.
            m_pageLayouts.LoadFolder(Services().Ui(), library, 1);
            views.LoadFolder(library, 1, -1);
            GetFilterManager().LoadLibraryFiltersAfterRead();
            if (m_pageLayouts.GetCount() == 0)
                m_pageLayouts.CreateDefaultLayout();
            else
                m_pageLayouts.ClearFrameFills();
            if (views.AddDefaultViews(0, 0) < 0)
                CreateDefaultViews(false);
            views.EnsureViewOfEachKind(0);
            // The requested view is taken only if the document has it by now; otherwise the
            // current view name is left alone.
            if (!state.viewToShow.empty() && views.FindView(-1, state.viewToShow) >= 0)
                views.SetCurrentViewName(state.viewToShow);
        }
        records.OnLocaleChange();
        records.RepairTaskIds();
        records.ResetCalendars();
    }
    if (!ok)
        dropParts();
    else
        views.ResolvePageLayoutNames(m_pageLayouts.GetLayoutNames());
    ReadyStatus(Services().Ui());
    return ok;
}

// ---- Opening ------------------------------------------------------------------------------------

bool CProjectDocument::OnOpenDocument(const std::string& path)
{
    // Tries the file as a native document first. If that fails there are three ways on: a file
    // from a later version is refused, a native name with unreadable content is refused, and the
    // rest is imported as a data source. Failures of the last two kinds share the clean-up near
    // the end.
    DeleteContents();
    CProjectRecords& records = GetRecords();
    records.InitNewProject();
    // Stays 0 for imported documents. SetPathName and OnCloseDocument use it to tell an imported
    // plan from a native document.
    m_nativeFile = 0;
    // LoadLinkedData sets this when it replaces the data source or the version. It becomes the
    // document's modified flag only at the end, after the loading steps.
    bool modified = false;

    bool ok = false;
    if (path != kMsProjectPseudoPath)
        ok = ReadProjectFile(path);
    records.TaskList().ClearEdited();
    const tvplatform::DocumentOpenState state = Services().Ui().GetDocumentOpenState();

    if (ok) {
        struct stat info {};
        // stat has to succeed first, so that a file that cannot be found is not mistaken for one
        // without write permission.
        const bool fileReadOnly = ::stat(path.c_str(), &info) == 0 && ::access(path.c_str(), W_OK) != 0;
        // m_fileFlow is also 1 for a file that we may not write. The message about another user is
        // shown only when permission is not the reason.
        if (m_fileFlow && !fileReadOnly)
            Services().Ui().MessageBox("'" + FileNameOf(path) + "' is being modified by another user and will be opened "
                                    "Read-Only.",
                                    "", tvplatform::MB_OK | tvplatform::MB_ICONERROR);
        // A document that names a data source opens only together with it; if the linked data
        // cannot be loaded, the whole opening fails.
        if (!records.Settings().GetDataSourcePath().empty())
            ok = LoadLinkedData(path, modified);
        if (ok && !state.templateMode) {
            m_nativeFile = 1;
            Services().Ui().AddToRecentFileList(path);
        }
    } else if (m_readingState == CProjectFileReader::STATE_LATER_VERSION) {
        Services().Ui().MessageBox("Unable to open file.\n\nThis file was created in a later version of Torvanel.", "",
                                   tvplatform::MB_OK | tvplatform::MB_ICONERROR);
        SetModifiedFlag(false);
        ReleaseLock();
        return false;
    } else if (RefuseDamagedNativeFile(path)) {
        // The call in the condition has already shown its message. What is left is the common
        // clean-up below.
        ok = false;
    } else {
        // Not a native document: import it as a data source.
        CreateDefaultPageLayouts();
        CreateDefaultFilters();
        CreateDefaultViews(false);
        ok = ImportProjectFile(path, state.versionText, state.linkRequest);
    }

    if (!ok) {
        ReleaseLock();
        SetModifiedFlag(false);
        DeleteContents();
        return false;
    }
    GetViewManager().SetCurrentViewName(GetViewManager().m_currentViewName);
    // Set after the loading has finished, so the flag speaks of real changes to the document only.
    // The undo history is marked as saved at the same point.
    SetModifiedFlag(modified);
    GetActionManager().MarkSaved();
    return true;
}

// Goes by the extension and ignores its case; the content is not looked at. "Plan.TVS" counts as
// native even if the file holds something else.
bool CProjectDocument::IsNativeDocumentPath(const std::string& path)
{
    const std::string extension = LowerExtension(path);
    return extension == ".tvs" || extension == ".rvw";
}

// The result is true for each native name, with or without a message, so such a file never goes on
// to the import.
bool CProjectDocument::RefuseDamagedNativeFile(const std::string& path)
{
    if (!IsNativeDocumentPath(path))
        return false;
    // A file that could not be opened at all was reported by the read.
    if (!m_readError.empty()) {
        // Works on a copy and capitalises it to start a sentence: "the file could not be read" is
        // shown as "The file could not be read." Index 0 exists because the text was found not to
        // be empty.
        std::string reason = m_readError;
        reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
        Services().Ui().MessageBox("'" + FileNameOf(path) + "' is not a Torvanel project file.\n\n" + reason + ".", "",
                                   tvplatform::MB_OK | tvplatform::MB_ICONERROR);
    }
    return true;
}

// A server path is split into its server part and plan name for the import.
bool CProjectDocument::ImportProjectFile(const std::string& path, const std::string& versionText, bool link)
{
    // The split works in place: source goes in as the full path and is passed on as changed by the
    // call, with the plan name beside it.
    std::string source = path;
    std::string planName;
    SplitProjectServerPath(source, planName);
    // The leading colons select the free function of the same name; without them this method would
    // be looked up instead.
    return ::ImportProjectFile(GetRecords(), source, versionText, planName, link);
}

bool CProjectDocument::SaveAsMSProjectXml(const std::string& path)
{
    // An export only: the document keeps its path, its lock and its modified state, in contrast to
    // a save through WriteProjectFile.
    CFileError error;
    std::unique_ptr<CMyMirrorFile> file = GetFile(path, error);
    if (!file) {
        ReportSaveLoadException(path, &error.m_cause, true, "Incorrect filename.");
        return false;
    }
    Status(Services().Ui(), "Saving '" + path + "'");

    // The whole text is built in memory and written at once; any failure releases the target
    // with the abort flag, so the former file stays as it was.
    std::error_code cause;
    bool written = false;
    {
        tvplatform::WaitCursor wait(Services().Ui());
        // Lets a view finish a cell that is still being edited. It has to come before the text is
        // built, or the value just typed would be missing from it.
        BroadcastUpdate(HINT_COMMIT_EDIT);
        try {
            written = file->Write(MSProjectXmlText(GetRecords()));
            if (!written)
                cause = file->GetLastError();
        } catch (const std::exception& failure) {
            // cause stays empty after an exception, so the report below uses its general text and
            // the details go to the log.
            tvplatform::LogLine(1, std::string("Saving '" + path + "' failed: ") + failure.what());
        }
        // The second argument is the abort flag. cause is offered to the release only if the write
        // succeeded, which keeps an earlier error from being overwritten, and the final test keeps
        // a failed write from turning into a success.
        written = ReleaseFile(std::move(file), !written, written ? &cause : nullptr) && written;
    }
    if (!written) {
        // The report itself may throw. That is swallowed here so the caller still gets its plain
        // false.
        try {
            ReportSaveLoadException(path, cause ? &cause : nullptr, true, "Failed to save document.");
        } catch (...) {
        }
        return false;
    }
    ReadyStatus(Services().Ui());
    return true;
}

bool CProjectDocument::ExportMpxFile(const std::string& path, int version, int language, int option)
{
    // The file is written whole in memory, then put in place at once: a failed export leaves
    // an existing file as it was.
    tvplatform::AtomicFileSave file;
    std::error_code cause;
    // Opened before the export is built, so an unusable name is reported without the work being
    // done first.
    if (!file.Open(path, {}, cause)) {
        ReportSaveLoadException(path, &cause, true, "Incorrect filename.");
        return false;
    }
    BroadcastUpdate(HINT_COMMIT_EDIT);
    std::ostringstream buffer;
    CFieldSet fields;
    const bool written = ExportMPX(GetRecords(), buffer, fields, version, language, option != 0);
    const std::string bytes = buffer.str();
    // The order of the conditions matters: nothing is written unless the export succeeded, and
    // nothing is put in place unless the write did. Whichever fails, the abort follows.
    if (!written || !file.Write(bytes.data(), bytes.size(), cause) || !file.Commit(cause)) {
        file.Abort();
        // If ExportMPX itself failed there is no system error to show, and a null pointer is
        // passed.
        ReportSaveLoadException(path, cause ? &cause : nullptr, true, "Failed to save document.");
        return false;
    }
    return true;
}

// The data file a document names is followed only when it is a regular file; one outside the
// document's folder only after the user agreed (never asked while documents are recovered).
bool CProjectDocument::TryDataSource(const std::string& documentPath, const std::string& path,
                                     const tvplatform::DocumentOpenState& state)
{
    CProjectRecords& records = GetRecords();
    // These sources are not files, so they go to the import without the test of where the file
    // lies.
    if (IsAutomationSource(path))
        return ImportProjectFile(path, records.Settings().GetMsProjectVersion(), true);
    switch (tvplatform::ClassifyDataFile(documentPath, path)) {
    // Returning false here lets LoadLinkedData look for the file elsewhere.
    case tvplatform::DataFilePlace::NotFound: return false;
    case tvplatform::DataFilePlace::Outside:
        if (state.recovering)
            return false;
        if (Services().Ui().MessageBox("This chart is linked to the data file '" + path + "'.\n\nOpen it?", "",
                                       tvplatform::MB_YESNO | tvplatform::MB_ICONQUESTION) != tvplatform::IDYES)
            return false;
        break;
    case tvplatform::DataFilePlace::Inside: break;
    }
    return ImportProjectFile(path, records.Settings().GetMsProjectVersion(), true);
}

// Finds the data source of a native document and imports it, trying the stored path first, then a
// file of the same name beside the document, then one chosen by the user. modified is set when a
// different source or version is taken over, so the user is later asked to save it.
bool CProjectDocument::LoadLinkedData(const std::string& documentPath, bool& modified)
{
    CProjectRecords& records = GetRecords();
    const tvplatform::DocumentOpenState state = Services().Ui().GetDocumentOpenState();
    if (state.linkRequest) {
        // Browsing works on a copy, so a cancelled dialog leaves the stored path as it was.
        std::string chosen = records.Settings().GetDataSourcePath();
        if (BrowseForDataFile(chosen)) {
            records.SetDataSourcePath(chosen);
            modified = true;
        }
    }
    // Read only now, because the dialog above may have replaced it. The copy also keeps the
    // original name for the messages below after the setting changes.
    const std::string path = records.Settings().GetDataSourcePath();
    if (!state.recovering && Services().Ui().IsDataSourceInUse(path, this)) {
        Services().Ui().MessageBox("Unable to open linked data file '" + path +
                                    "'.\n\nThis data file is already in use by another chart.",
                                "", tvplatform::MB_OK);
        return false;
    }
    // Without a requested version the stored one is matched to what is installed. The comparison
    // keeps a document that already fits from being marked as modified.
    if (state.versionText.empty() && !records.Settings().GetMsProjectVersion().empty()) {
        const std::string best = BestInstalledMsProjectVersionText(records.Settings().GetMsProjectVersion());
        if (best != records.Settings().GetMsProjectVersion()) {
            records.Settings().SetMsProjectVersion(best);
            modified = true;
        }
    }
    // A version requested for this opening wins over the stored one; a difference in letter case
    // alone does not count.
    if (!state.versionText.empty() && !EqualNoCase(state.versionText, records.Settings().GetMsProjectVersion())) {
        records.Settings().SetMsProjectVersion(state.versionText);
        modified = true;
    }
    if (TryDataSource(documentPath, path, state))
        return true;
    // Without a file name there is nothing to look for beside the document or in a dialog.
    if (IsAutomationSource(path))
        return false;

    // FindDataFileBesideDocument rewrites its argument. A document "/new/chart.tvs" that names
    // "/old/plan.mpp" tries "/new/plan.mpp", which helps after both files were moved together.
    std::string beside = path;
    if (FindDataFileBesideDocument(beside, documentPath) && ImportProjectFile(beside, records.Settings().GetMsProjectVersion(), true)) {
        records.SetDataSourcePath(beside);
        modified = true;
        return true;
    }
    if (Services().Ui().MessageBox("Unable to open linked data file '" + path +
                                       "'.\n\nThe data file could not be found.\n\nWould you like to browse for the "
                                       "data file?",
                                   "", tvplatform::MB_YESNO | tvplatform::MB_ICONERROR) == tvplatform::IDYES) {
        std::string chosen = path;
        if (BrowseForDataFile(chosen) && ImportProjectFile(chosen, records.Settings().GetMsProjectVersion(), true)) {
            records.SetDataSourcePath(chosen);
            modified = true;
            return true;
        }
    }
    // Reached when no attempt worked, including a declined or failed browse. The link is dropped,
    // and the false result makes OnOpenDocument give up the document.
    records.SetDataSourcePath(std::string());
    return false;
}

// Changes dataSourcePath only on success, so the caller's text stays usable otherwise.
bool CProjectDocument::FindDataFileBesideDocument(std::string& dataSourcePath, const std::string& documentPath)
{
    const std::string folder = FolderOf(documentPath);
    if (folder.empty())
        return false;
    const std::string candidate = folder + "/" + tvplatform::DataFileNameOf(dataSourcePath);
    // A candidate that another chart uses is refused, as is one that does not count as a file
    // inside the document's folder.
    if (Services().Ui().IsDataSourceInUse(candidate, this) ||
           tvplatform::ClassifyDataFile(documentPath, candidate) != tvplatform::DataFilePlace::Inside)
        return false;
    dataSourcePath = candidate;
    return true;
}

bool CProjectDocument::BrowseForDataFile(std::string& path)
{
    static const std::vector<std::string> filters = {"All Files", "*.*", "Projects", "*.mpp", "MPX", "*.mpx",
                                                     "Text", "*.txt"};
    const std::string extension = LowerExtension(path);
    // The index counts pairs of the list above, not single entries: ".mpp" selects 1, the pair
    // "Projects" and "*.mpp". Unknown extensions start with "All Files".
    const int index = extension == ".mpp" ? 1 : extension == ".mpx" ? 2 : extension == ".txt" ? 3 : 0;
    return Services().Ui().BrowseForDataFile(path, filters, index);
}

// ---- Writing ------------------------------------------------------------------------------------

void CProjectDocument::WriteProjectElement(CXMLOutputStream& stream, bool linked, bool chosenNative)
{
    // Writes the whole document as one "project" element: the version, the plan data, and then the
    // parts that belong to the document itself, from page set-up to views.
    stream.WriteDeclaration();
    stream.BeginElement("project"); // after an empty line
    stream.WriteIntAttribute("version", CProjectFileReader::kFileVersion);
    stream.CloseStartTag();
    WriteProjElement(GetRecords(), stream, linked);
    // One filled value is enough to write the element, and it then carries all three attributes,
    // even empty ones. With none filled it is left out.
    if (!m_webTemplate.empty() || !m_webFolder.empty() || !m_webBaseName.empty()) {
        stream.BeginElement("webInfo");
        stream.WriteAttribute("template", m_webTemplate);
        stream.WriteAttribute("folder", m_webFolder);
        stream.WriteAttribute("basename", m_webBaseName);
        stream.EndEmptyElement();
    }
    m_pageInfo.WriteXml(stream);
    GetFilterManager().Write(stream);
    m_pageLayouts.WriteXml(stream, 0);
    GetViewManager().WriteXml(stream, 0, chosenNative ? 1 : 0);
    stream.EndElement("project");
}

// Saves the native document and takes over the lock on the new file. With linked false the data
// source is forgotten after a successful save, so the document stands on its own from then on.
bool CProjectDocument::WriteProjectFile(const std::string& path, bool linked, bool chosenNative)
{
    // The lock on the old file stays until the new content is in place: a failed save leaves
    // the old file unchanged and still held.
    CFileError error;
    std::unique_ptr<CMyMirrorFile> file = GetFile(path, error);
    if (!file) {
        ReportSaveLoadException(path, &error.m_cause, true, "Incorrect filename.");
        return false;
    }
    CProjectRecords& records = GetRecords();
    // A document without a path whose project still has the title as its name is named after the
    // file. A project name chosen by the user differs from the title and is left alone.
    if (GetPathName().empty() && GetTitle() == records.Settings().GetProjectName()) {
        records.Settings().SetProjectName(FileTitleFromPath(path));
    }
    Status(Services().Ui(), "Saving '" + path + "'");

    std::error_code cause;
    bool written = false;
    {
        tvplatform::WaitCursor wait(Services().Ui());
        // Comes before the text is built, so that a value still being typed is part of the file.
        BroadcastUpdate(HINT_COMMIT_EDIT);
        // For 1,000 tasks the space reserved is 65,536 + 400,000 = 465,536 bytes. It is only a
        // starting size, as the string can still grow.
        std::string buffer;
        // About 350 bytes a task in a typical plan: room for all of it at once spares the
        // copies (and fresh pages) of a buffer that doubles its way up to tens of megabytes.
        buffer.reserve((1 << 16) + static_cast<std::size_t>(GetRecords().TaskList().GetTaskCount()) * 400);
        CXMLOutputStream stream(buffer);
        WriteProjectElement(stream, linked, chosenNative);
        buffer += '\n';
        written = file->Write(buffer);
        if (!written)
            cause = file->GetLastError();
        // Releasing can fail even after a good write, so both results have to be true. The cause
        // is filled here only if the write did not already supply one.
        written = ReleaseFile(std::move(file), !written, written ? &cause : nullptr) && written;
    }
    if (!written) {
        ReportSaveLoadException(path, cause ? &cause : nullptr, true, "Failed to save document.");
        return false;
    }

    // The lock held until now belongs to the file as it was before the save. It is exchanged for
    // one on the new content, which later saves and other users then meet.
    ReleaseLock();
    // At this point the new content is already in place, so false here does not mean that the old
    // file is still there.
    if (GetFile(path, m_lockFile, LockedFile::Access::Update) != LockedFile::Result::Opened) {
        Services().Ui().MessageBox("Unable to re-open file after saving", "", tvplatform::MB_OK);
        return false;
    }
    // Saved without its data source: the document no longer follows it.
    if (!linked)
        records.SetDataSourcePath(std::string());
    ReadyStatus(Services().Ui());
    return true;
}

// Keeps the data source, and says that the native type was not chosen in a dialog. DoSave takes
// this way for linked documents.
bool CProjectDocument::OnSaveDocument(const std::string& path) { return WriteProjectFile(path, true, false); }

bool CProjectDocument::PromptSaveFileName(std::string& name, int titleId, int& format, const std::string& folder)
{
    // The pairs stand in the order of kSaveExtensions, which makes the dialog's index the format
    // number: 0 native, 1 Microsoft Project XML, 2 MPX. Reordering one without the other would
    // save under the wrong type.
    const std::vector<std::string> filters = {"Torvanel", std::string("*") + kSaveExtensions[0],
                                              "Microsoft Project XML", std::string("*") + kSaveExtensions[1],
                                              MpxFilterName(GetRecords().Settings().DisplayNumbers().language),
                                              std::string("*") + kSaveExtensions[2]};
    // String 61441 "Save As"; the copy's title is not in the string table, so the dialog's own.
    const std::string title = titleId == 61441 ? "Save As" : std::string();
    int index = 0;
    if (!Services().Ui().PromptSaveFileName(name, title, filters, folder, index))
        return false;
    format = std::clamp(index, 0, 2);
    return true;
}

// With replace the file becomes the document's own; without it a copy is written and the document
// keeps its path. An empty path, given or made so below, brings up the dialog, and the type chosen
// there decides between a native save and an export.
bool CProjectDocument::DoSave(const std::string& pathIn, bool replace)
{
    std::string path = pathIn;
    if (replace && m_fileFlow && !path.empty()) {
        Services().Ui().MessageBox("'" + FileNameOf(path) +
                                       "' is read-only. To save a copy, click OK, and give the chart a new name in "
                                       "the Save As dialog box.",
                                   "", tvplatform::MB_OK | tvplatform::MB_ICONERROR);
        // Emptying the path leads into the dialog below, so a read-only document can be saved
        // under another name only.
        path.clear();
    }
    // Stays 0 if no dialog is shown, so a save to a known path is native.
    int format = 0;
    bool chosenNative = false;
    if (path.empty()) {
        std::string name;
        // The dialog proposes the present file's title, or for a first save a file name made from
        // the document's title. A copy of a document that has no path gets no proposal.
        if (!GetPathName().empty())
            name = FileTitleFromPath(GetPathName());
        else if (replace)
            name = MakeValidFileName(GetTitle());
        const std::string folder = GetPathName().empty() ? std::string() : FolderOf(GetPathName());
        if (!PromptSaveFileName(name, replace ? 61441 : 61444, format, folder))
            return false;
        path = WithTypeExtension(name, format);
        // The dialog asked about replacing the name it was given, not this one.
        struct stat info {};
        // Typing "plan" for MPX leads to "plan.mpx", a name the dialog has not seen. If the name
        // came back unchanged, the question is not asked a second time.
        if (path != name && ::stat(path.c_str(), &info) == 0 &&
            Services().Ui().MessageBox("'" + FileNameOf(path) + "' already exists.\n\nDo you want to replace it?", "",
                                       tvplatform::MB_YESNO | tvplatform::MB_ICONWARNING) != tvplatform::IDYES)
            return false;
        chosenNative = format == 0;
    }

    tvplatform::WaitCursor wait(Services().Ui());
    Status(Services().Ui(), "Saving project data");
    CProjectRecords& records = GetRecords();
    // A copy of the text, because WriteProjectFile may rename the project after the file.
    const std::string projectName = records.Settings().GetProjectName();
    const bool linked = IsLinked();
    bool ok = false;
    bool savedNatively = false;
    if (format == 0) {
        // SetPathName looks at this below: without it the document would be treated as an import
        // and lose the path just saved.
        m_nativeFile = 1;
        ok = linked ? OnSaveDocument(path) : WriteProjectFile(path, false, chosenNative);
        if (ok) {
            // Stays false for a copy, whose new project name must not remain in the open document.
            savedNatively = replace;
            // The save has just obtained the lock on the file, so the document no longer counts as
            // read-only.
            m_fileFlow = 0;
            MarkSavedState();
            records.TaskList().ClearEdited();
            if (replace) {
                if (linked)
                    Services().Ui().SetChartDataSource(path, records.Settings().GetDataSourcePath());
                else
                    Services().Ui().RemoveChartDataSource(path);
                SetPathName(path, true);
            }
        }
    } else if (format == 1) {
        ok = SaveAsMSProjectXml(path);
    } else {
        ok = ExportMpxFile(path, 4, records.Settings().DisplayNumbers().language, 0);
    }
    if (!savedNatively) {
        // Puts back the project name after an export, a copy or a failed save, since it may have
        // been changed for the file being written.
        records.Settings().SetProjectName(projectName);
    }
    if (records.Settings().GetProjectName() != projectName)
        BroadcastUpdate(HINT_PROJECT_ROW_CHANGED);
    ReadyStatus(Services().Ui());
    return ok;
}

// ---- Closing ------------------------------------------------------------------------------------

bool CProjectDocument::SaveModified()
{
    // The tests stop at the first one that fails, so cancelling the question about views spares
    // the user those about layouts and filters, and the document stays open.
    if (!GetViewManager().PromptSaveChangedViews(0) || !m_pageLayouts.PromptSaveChangedLayouts() ||
        !GetFilterManager().SaveChangedFilters())
        return false;
    // Edits are recorded in two places, and one of them is enough to ask.
    if (!IsModified() && !GetRecords().TaskList().IsEdited())
        return true;
    std::string name = GetPathName().empty() ? GetTitle() : FileTitleFromPath(GetPathName());
    if (name.empty())
        name = "Untitled";
    const int answer = Services().Ui().MessageBox(ReplaceFirst("Save changes to %1?", "%1", name), "",
                                                  tvplatform::MB_YESNOCANCEL | tvplatform::MB_ICONWARNING);
    if (answer == tvplatform::IDCANCEL)
        return false;
    // A failed or cancelled save keeps the document open, so nothing is lost. The answer No skips
    // the save and lets the closing go on.
    if (answer == tvplatform::IDYES && !DoFileSave())
        return false;
    return true;
}

void CProjectDocument::OnCloseDocument()
{
    // Used at once, as DeleteContents further down resets the records that hold it. An imported
    // plan is remembered by its data file; a native document entered the recent list when it was
    // opened or saved.
    const std::string& source = GetRecords().Settings().GetDataSourcePath();
    if (!m_nativeFile && !source.empty() && !IsAutomationSource(source))
        Services().Ui().AddToRecentFileList(source);
    ReleaseLock();
    // The windows that keep the document forget it whatever else is going on.
    NotifyCloseObservers();
    if (!m_modalBusy)
        Services().Ui().EmptyDocumentPanes(this);
    // Comes last, so that the observers and panes hear of the closing while the contents still
    // exist.
    DeleteContents();
}

// Empties the document for a new one, an opening, a failed opening or a close. It does not release
// the file lock, so callers that give up the file have to do that themselves.
void CProjectDocument::DeleteContents()
{
    // Goes first because the undo actions name tasks and fields of the records that are reset
    // below.
    GetActionManager().Clear();
    GetFilterManager().m_filters.clear();
    GetViewManager().RemoveAllViews();
    m_pageLayouts.RemoveAll();
    GetRecords().ResetContents();
    // Set after the parts are emptied, so that emptying them does not leave the document marked as
    // modified.
    SetModifiedFlag(false);
    m_resyncPending = 0;
    ReadyStatus(Services().Ui());
}

// Decides between three cases. Templates, ".tmp" files and automation sources get a title but no
// path, native documents keep the path, and imported plans get the file's title with the path
// emptied again, so that saving asks for a name and does not write over the data file.
void CProjectDocument::SetPathName(const std::string& path, bool addToRecentList)
{
    if (IsTemporaryPath(path))
        addToRecentList = false;
    CProjectRecords& records = GetRecords();
    const tvplatform::DocumentOpenState state = Services().Ui().GetDocumentOpenState();
    if (LowerExtension(path) == ".tmp" || state.templateMode || IsAutomationSource(path)) {
        CDocument::SetPathName(std::string());
        // The title comes from the project's name here, because the path does not name a document
        // the user would recognise.
        SetTitle(FileTitleFromPath(records.Settings().GetProjectName()));
        return;
    }
    CDocument::SetPathName(path);
    if (m_nativeFile) {
        // Added after the base class has taken the path, so the note goes behind the title that
        // results from it.
        if (m_fileFlow)
            SetTitle(GetTitle() + " : Read-Only");
        if (addToRecentList)
            Services().Ui().AddToRecentFileList(path);
        return;
    }
    SetTitle(FileTitleFromPath(path));
    // A plan that follows a data source is left out here; OnCloseDocument adds the source itself
    // to the list.
    if (addToRecentList && records.Settings().GetDataSourcePath().empty())
        Services().Ui().AddToRecentFileList(path);
    CDocument::SetPathName(std::string());
    // Set again after the path was emptied, so the window keeps the file's name whatever that call
    // does to the title.
    SetTitle(FileTitleFromPath(path));
}
