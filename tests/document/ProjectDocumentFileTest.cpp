/*
 * Runs project documents through real files: written, reopened, saved under another name, exported
 * and made to fail. The fixture builds a small two-task plan, and a document subclass stands
 * between the tests and the base class to record imports and to break the commit of a written
 * file. Dialogs are scripted, so answers are queued before the call that asks for them, and the
 * texts of the boxes are compared afterwards. Those boxes pile up until a test clears them. A
 * document that writes or opens a file keeps it locked until it is closed, so tests close one
 * document before another needs the same path.
 */
#include "DocumentFixture.h"

#include "document/ProjectFileReader.h"
#include "platform/LockedFile.h"
#include "platform/UiServices.h"
#include "printing/PrintStyleManager.h"
#include "support/TestSupport.h"
#include "xml/XMLOutput.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tvtest::ReadFile;
using tvtest::WriteFile;

// A document whose imports are recorded (and fail) and whose commit of a written file can be
// made to fail, as a full disk or a refused rename would.
class CFileTestDocument : public CProjectDocument
{
public:
    using CProjectDocument::CProjectDocument;
    // Only notes the path and returns a fixed result, false unless a test changes it. An open that
    // falls through to the import therefore fails, and the recorded paths show whether and with
    // what it was tried.
    bool ImportProjectFile(const std::string& path, const std::string& versionText, bool link) override
    {
        imports.push_back(path);
        return importSucceeds;
    }
    // With failCommit set, the base class is told to abort, so the new content is dropped and the
    // target keeps its old bytes. The caller then sees false with no error code filled in.
    // Otherwise the call passes straight through.
    bool ReleaseFile(std::unique_ptr<CMyMirrorFile> file, bool abort, std::error_code* cause) override
    {
        if (failCommit) {
            CProjectDocument::ReleaseFile(std::move(file), true, nullptr);
            return false;
        }
        return CProjectDocument::ReleaseFile(std::move(file), abort, cause);
    }
    std::vector<std::string> imports;
    bool importSucceeds = false;
    bool failCommit = false;
};

} // namespace

class ProjectDocumentFileTest : public DocumentTest
{
protected:
    ProjectDocumentFileTest() { m_ui.openState = {}; }

    tvplatform::ScriptedUiServices& Ui() { return m_ui; }
    // Returns the texts in the order the boxes were shown. Comparing the whole vector also proves
    // that no further box appeared, which checking a single entry would not.
    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const auto& box : m_ui.boxes)
            texts.push_back(box.text);
        return texts;
    }
    // A new document (the libraries loaded) with two tasks.
    std::unique_ptr<CFileTestDocument> NewFileDocument()
    {
        auto document = std::make_unique<CFileTestDocument>(Services());
        document->SetTitle("Plan1");
        EXPECT_TRUE(document->OnNewDocument());
        CProjectRecords& records = document->GetRecords();
        // The calendar the library would have given (the test has no library folder).
        records.Calendars().AppendCalendar(std::make_unique<CCalendar>("Standard", 1, CALPATTERN_STANDARD));
        records.Calendars().SetProjectCalendarUid(1);
        records.Calendars().StoreProjectCalendarName("Standard");
        // Task n gets unique id n, name and WBS text from n, and n days of 480 minutes: T1 has 480
        // and T2 has 960. The different values make a mix-up of the two tasks visible in a saved
        // file.
        for (int n = 1; n <= 2; ++n) {
            const int index = records.CreateTaskData(n, static_cast<TaskKey>(n), 1, -1);
            records.GetTaskDataAt(index)->SetText(FID_NAME, "T" + std::to_string(n));
            records.GetTaskDataAt(index)->SetText(FID_WBS, std::to_string(n));
            records.GetTaskDataAt(index)->SetDuration(FID_DURATION, MakePackedDuration(480 * n, DU_DAYS));
        }
        // The ids 1 and 2 were given by hand above, so the counter has to be moved past them.
        // Otherwise the next task created could get an id already in use.
        records.TaskList().SetNextUniqueId(3);
        records.AddLink(1, 2, 1, 0);
        // The summary flags and the schedule are worked out from the tasks and the link, so both
        // calls come after these are in place.
        records.RecomputeSummaryFlags();
        records.CalculateSchedule(0);
        return document;
    }
    std::string Path(const char* name) const { return (m_dir / name).string(); }
};

TEST_F(ProjectDocumentFileTest, SavedFileHasItsFixedFrameAndReadsBackToTheSameBytes)
{
    auto document = NewFileDocument();
    const std::string path = Path("Plan.tvs");
    ASSERT_TRUE(document->WriteProjectFile(path, false, true));
    const std::string first = ReadFile(path);
    // A search backwards from position 0 can match only at position 0, so this tests that the file
    // starts with the text.
    EXPECT_EQ(first.rfind(std::string(CXMLOutputStream::kDeclaration) + "\n\n<project version=\"5\">", 0), 0u);
    // The closing tag has ten characters and the line end one, hence 11. Nothing may follow them.
    EXPECT_EQ(first.substr(first.size() - 11), "</project>\n");
    EXPECT_NE(first.find("<filters>"), std::string::npos) << "a new document has the built-in filters";
    EXPECT_EQ(first.find("<webInfo"), std::string::npos);
    for (const char* child : {"\n\t<proj ", "\n\t<printInfo", "\n\t<pageLayouts>", "\n\t<views "}) {
        SCOPED_TRACE(child);
        EXPECT_NE(first.find(child), std::string::npos);
    }
    // Gives up the lock on Plan.tvs. Without this the next document would find the file in use and
    // open it read-only.
    document->OnCloseDocument();

    // A document opened and saved again gives the bytes it was opened from (the first load
    // completes the values that the generated project left unscheduled, such as the detail
    // tasks' remaining durations).
    CFileTestDocument loaded(Services());
    ASSERT_TRUE(loaded.OnOpenDocument(path));
    const std::string saved = Path("Saved.tvs");
    ASSERT_TRUE(loaded.WriteProjectFile(saved, false, true));
    loaded.OnCloseDocument();
    const std::string second = ReadFile(saved);
    CFileTestDocument opened(Services());
    ASSERT_TRUE(opened.OnOpenDocument(saved));
    EXPECT_FALSE(opened.IsModified());
    // The project's summary task counts as well: one summary, T1 and T2.
    EXPECT_EQ(opened.GetRecords().TaskList().GetTaskCount(), 3);
    const std::string again = Path("Again.tvs");
    ASSERT_TRUE(opened.WriteProjectFile(again, false, true));
    // Compared with the second file and not the first, because only the second was written from a
    // loaded document.
    EXPECT_EQ(ReadFile(again), second);

    // Without filters there is no "filters"; a web text brings "webInfo" with all three.
    opened.GetFilterManager().m_filters.clear();
    opened.m_webFolder = "site";
    ASSERT_TRUE(opened.WriteProjectFile(again, false, true));
    const std::string changed = ReadFile(again);
    EXPECT_EQ(changed.find("<filters"), std::string::npos);
    EXPECT_NE(changed.find("<webInfo template=\"\" folder=\"site\" basename=\"\"/>"), std::string::npos);
}

TEST_F(ProjectDocumentFileTest, VersionsAndFilesWithoutAProject)
{
    const std::string later = Path("Later.tvs");
    // Version 6 is one above the 5 that a save writes, the smallest number that has to be refused.
    WriteFile(later, "<?xml version=\"1.0\"?><project version=\"6\"><proj/></project>");
    CFileTestDocument document(Services());
    EXPECT_FALSE(document.OnOpenDocument(later));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Unable to open file.\n\nThis file was created in a later "
                                                   "version of Torvanel."});
    EXPECT_FALSE(document.IsModified());
    // A refused file must not stay locked, nor may it be handed to the import as if it were a
    // foreign format.
    EXPECT_FALSE(document.IsLocked());
    EXPECT_TRUE(document.imports.empty());

    // A missing version, one that is not a number, the current one and an older one are all
    // accepted. Only a higher number stops the open.
    for (const char* version : {"", " version=\"abc\"", " version=\"5\"", " version=\"4\""}) {
        SCOPED_TRACE(version);
        const std::string path = Path("Old.tvs");
        WriteFile(path, std::string("<project") + version + "><proj/></project>");
        CFileTestDocument old(Services());
        EXPECT_TRUE(old.OnOpenDocument(path));
    }

    const std::string other = Path("Other.xml");
    // The root and the version are fine here, so the missing "proj" alone decides that the file
    // goes to the import. The recorded import fails, and so does the open.
    WriteFile(other, "<project version=\"5\"><tasks/></project>");
    CFileTestDocument imported(Services());
    EXPECT_FALSE(imported.OnOpenDocument(other));
    EXPECT_EQ(imported.imports, std::vector<std::string>{other}) << "no \"proj\": the file goes to the import";
}

TEST_F(ProjectDocumentFileTest, BaselineElementsGoToTheBaselineTheirIdNames)
{
    const struct {
        const char* name;
        const char* elements;
        // Whether a current baseline is expected after the open. The other two are members of the
        // document and keep their ids even when the file has no baseline at all.
        bool current;
    } cases[] = {
        {"no baseline elements", "", false},
        {"the two saved ones and a current one", "<baseline id=\"rollup\"/><baseline id=\"full\"><task/></baseline>"
                                                 "<baseline id=\"current\"/>", true},
        {"other ids and a baseline without id are ignored", "<baseline id=\"x\"/><baseline/>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path("Baselines.tvs");
        WriteFile(path, std::string("<project version=\"5\"><proj/>") + c.elements + "</project>");
        CFileTestDocument document(Services());
        ASSERT_TRUE(document.OnOpenDocument(path));
        EXPECT_EQ(document.m_rollupBaseline.m_id, "rollup");
        EXPECT_EQ(document.m_fullBaseline.m_id, "full");
        // The current baseline is a pointer that stays null unless the file names one. This must
        // be an ASSERT, since the next check dereferences it.
        ASSERT_EQ(document.m_currentBaseline != nullptr, c.current);
        if (c.current)
            EXPECT_EQ(document.m_currentBaseline->m_id, "current");
        document.OnCloseDocument();
    }
}

TEST_F(ProjectDocumentFileTest, ADocumentDestroyedWhileItHoldsItsFileLogsAnInternalCheck)
{
    const std::string path = Path("Held.tvs");
    for (const bool close : {true, false}) {
        SCOPED_TRACE(close ? "closed first" : "not closed");
        tvtest::LogCapture log;
        auto document = NewFileDocument();
        // A successful write leaves the document holding the file, which is the state that the
        // destructor checks.
        ASSERT_TRUE(document->WriteProjectFile(path, false, true));
        ASSERT_TRUE(document->IsLocked());
        if (close)
            document->OnCloseDocument();
        // Counted just before the destruction, so that messages logged while writing or closing do
        // not disturb the difference: 0 after a close, 1 without it.
        const int before = log.Count();
        document.reset();
        EXPECT_EQ(log.Count() - before, close ? 0 : 1);
    }
}

TEST_F(ProjectDocumentFileTest, FileHeldByAnotherInstanceOpensReadOnlyAndSavesThroughSaveAs)
{
    auto holder = NewFileDocument();
    const std::string path = Path("Held.tvs");
    // The first document stays open to the end of the test. Its lock is what makes the second one
    // open read-only.
    ASSERT_TRUE(holder->DoSave(path, true));
    EXPECT_TRUE(holder->IsLocked());
    Ui().boxes.clear();

    CFileTestDocument second(Services());
    ASSERT_TRUE(second.OnOpenDocument(path));
    EXPECT_EQ(BoxTexts(),
              std::vector<std::string>{"'Held.tvs' is being modified by another user and will be opened Read-Only."});
    EXPECT_FALSE(second.IsLocked());
    EXPECT_EQ(second.m_fileFlow, 1);
    Ui().boxes.clear();

    // No save answer is queued, so the dialog counts as cancelled. The path passed in is the held
    // one, yet the save still goes by way of the message and the dialog instead of writing there.
    EXPECT_FALSE(second.DoSave(path, true)) << "the Save As dialog is cancelled";
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"'Held.tvs' is read-only. To save a copy, click OK, and give the "
                                                   "chart a new name in the Save As dialog box."});
    // Checked with ASSERT because the next line indexes the list.
    ASSERT_EQ(Ui().savePrompts.size(), 1u);
    EXPECT_EQ(Ui().savePrompts[0].title, "Save As");
}

TEST_F(ProjectDocumentFileTest, UntitledDocumentSavedAsPlanIsNamedPlan)
{
    auto document = NewFileDocument();
    EXPECT_EQ(document->GetRecords().Settings().GetProjectName(), "Plan1");
    // A save answer holds whether the dialog was confirmed, the chosen path and the chosen format:
    // 0 is the native format, 1 the exchange XML and 2 MPX.
    Ui().saveAnswers.push_back({true, Path("Plan.tvs"), 0});
    // An empty path makes the save ask for a name. The project name then follows the file, so
    // "Plan.tvs" turns "Plan1" into "Plan".
    ASSERT_TRUE(document->DoSave("", true));
    EXPECT_EQ(document->GetRecords().Settings().GetProjectName(), "Plan");
    EXPECT_EQ(document->GetPathName(), Path("Plan.tvs"));
    EXPECT_EQ(Ui().savePrompts.at(0).proposed, "Plan1");
    EXPECT_FALSE(document->IsModified());
}

TEST_F(ProjectDocumentFileTest, ExportLeavesTitlePathAndModifiedFlag)
{
    auto document = NewFileDocument();
    const std::string path = Path("Plan.tvs");
    ASSERT_TRUE(document->DoSave(path, true));
    // Set after the save, because a successful native save clears the flag.
    document->SetModifiedFlag(true);
    const std::string title = document->GetTitle();
    for (const int format : {1, 2}) {
        SCOPED_TRACE(format);
        Ui().saveAnswers.push_back({true, Path(format == 1 ? "Plan.xml" : "Plan.mpx"), format});
        // The result is left unchecked, since the point is the state afterwards. An export is not
        // a save of the document: the title and path still belong to Plan.tvs, and the unsaved
        // changes still count as unsaved.
        document->DoSave("", true);
        EXPECT_EQ(document->GetTitle(), title);
        EXPECT_EQ(document->GetPathName(), path);
        EXPECT_TRUE(document->IsModified());
    }
}

TEST_F(ProjectDocumentFileTest, SaveAsMpxWritesTheProjectAsMpx)
{
    auto document = NewFileDocument();
    const std::string path = Path("Plan.mpx");
    Ui().saveAnswers.push_back({true, path, 2});
    ASSERT_TRUE(document->DoSave("", true));
    const std::string bytes = ReadFile(path);
    EXPECT_EQ(bytes.rfind("MPX,Torvanel,4.0,ANSI\r\n", 0), 0u);
    // The line end in front of "70," makes sure that a record starts with it. The bare digits
    // could also occur inside a field.
    EXPECT_NE(bytes.find("\r\n70,"), std::string::npos);
    // A folder that does not exist: the save reports the failure.
    Ui().saveAnswers.push_back({true, Path("missing/Plan.mpx"), 2});
    EXPECT_FALSE(document->DoSave("", true));
}

// A failed save keeps everything as it was: the old file, its lock, the modified flag and the
// data source.
TEST_F(ProjectDocumentFileTest, FailedSaveKeepsOldFileLockAndState)
{
    // The two rows fail at different stages: one before a file can be created, the other after the
    // content is written, when it should replace the old file. Each stage has its own message, but
    // the state kept must be the same.
    const struct {
        const char* name;
        bool missingFolder;
        const char* message;
    } cases[] = {{"file cannot be created", true, "Incorrect filename."},
                 {"commit fails", false, "Failed to save document."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = NewFileDocument();
        const std::string path = Path("Kept.tvs");
        // A good save first, to give the document a lock and the disk a set of bytes that the
        // failed save can be measured against.
        ASSERT_TRUE(document->DoSave(path, true));
        const std::string before = ReadFile(path);
        // The source path, the edit mark and the modified flag are set after the good save, so a
        // failing save that touched them would be noticed.
        document->GetRecords().SetDataSourcePath("/plans/source.mpx");
        document->GetRecords().TaskList().MarkEdited();
        document->SetModifiedFlag(true);
        Ui().boxes.clear();

        bool ok = false;
        if (c.missingFolder) {
            ok = document->WriteProjectFile(Path("missing/Kept.tvs"), false, true);
        } else {
            document->failCommit = true;
            ok = document->DoSave(path, true);
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(ReadFile(path), before);
        EXPECT_TRUE(document->IsLocked());
        // Asks for the file from outside the document. IsLocked reports only what the document
        // believes, while InUse shows that the lock on the disk is still held.
        tvplatform::LockedFile other;
        EXPECT_EQ(other.Open(path, tvplatform::LockedFile::Access::Update), tvplatform::LockedFile::Result::InUse);
        EXPECT_TRUE(document->IsModified());
        EXPECT_EQ(document->GetRecords().Settings().GetDataSourcePath(), "/plans/source.mpx");
        // The next pass saves to Kept.tvs again and needs it unlocked.
        document->OnCloseDocument();
    }
}

TEST_F(ProjectDocumentFileTest, SaveModifiedAsksAndKeepsADocumentWhoseSaveFailed)
{
    auto document = NewFileDocument();
    document->SetModifiedFlag(true);
    // False tells the caller to keep the document open. Cancel gives false, No gives true and
    // drops the changes, and Yes gives the outcome of the save that follows.
    Ui().QueueAnswer(tvplatform::IDCANCEL);
    EXPECT_FALSE(document->SaveModified());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Save changes to Plan1?"});
    Ui().QueueAnswer(tvplatform::IDNO);
    EXPECT_TRUE(document->SaveModified());
    // Yes, and the Save As dialog is cancelled: the document stays open.
    Ui().QueueAnswer(tvplatform::IDYES);
    EXPECT_FALSE(document->SaveModified());
}

// A document's data-source path is outside input: only regular files are followed, and one
// outside the document's folder only after the user agreed.
TEST_F(ProjectDocumentFileTest, DataSourceIsFollowedOnlyWhenSafe)
{
    const auto docs = m_dir / "docs";
    const auto outside = m_dir / "elsewhere";
    std::filesystem::create_directories(docs);
    std::filesystem::create_directories(outside);
    WriteFile(outside / "far.mpx", "x");
    // Opening a pipe for reading can block until something writes to it, so the kind of file has
    // to be found out before it is opened. If the pipe cannot be made, the test stops here.
    ASSERT_EQ(::mkfifo((docs / "pipe.mpx").c_str(), 0600), 0);
    WriteFile(docs / "near.mpx", "x");
    const std::string question = "This chart is linked to the data file '" + (outside / "far.mpx").string() +
                                 "'.\n\nOpen it?";
    const auto notFound = [](const std::string& path) {
        return "Unable to open linked data file '" + path +
               "'.\n\nThe data file could not be found.\n\nWould you like to browse for the data file?";
    };
    // The answers are used up in the order of the boxes. A device or pipe never reaches the
    // import. A file beside the document reaches it without a question, and one elsewhere only
    // after Yes. As the recorded import fails, each row ends with the not-found box, which is
    // answered No.
    const struct {
        const char* name;
        std::string source;
        std::vector<int> answers;
        std::vector<std::string> boxes;
        std::vector<std::string> imports;
    } cases[] = {
        {"device", "/dev/zero", {tvplatform::IDNO}, {notFound("/dev/zero")}, {}},
        {"fifo", (docs / "pipe.mpx").string(), {tvplatform::IDNO}, {notFound((docs / "pipe.mpx").string())}, {}},
        {"beside", (docs / "near.mpx").string(), {tvplatform::IDNO},
         {notFound((docs / "near.mpx").string())}, {(docs / "near.mpx").string(), (docs / "near.mpx").string()}},
        {"outside, No", (outside / "far.mpx").string(), {tvplatform::IDNO, tvplatform::IDNO},
         {question, notFound((outside / "far.mpx").string())}, {}},
        {"outside, Yes", (outside / "far.mpx").string(), {tvplatform::IDYES, tvplatform::IDNO},
         {question, notFound((outside / "far.mpx").string())}, {(outside / "far.mpx").string()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = NewFileDocument();
        document->GetRecords().SetDataSourcePath(c.source);
        const std::string path = (docs / "Linked.tvs").string();
        ASSERT_TRUE(document->WriteProjectFile(path, true, true));
        // Closed so that the open below finds the file free. Otherwise the read-only message would
        // be added to the expected boxes.
        document->OnCloseDocument();
        Ui().boxes.clear();
        for (const int answer : c.answers)
            Ui().QueueAnswer(answer);

        CFileTestDocument opened(Services());
        EXPECT_FALSE(opened.OnOpenDocument(path)) << "the No to the missing data file leaves no document";
        EXPECT_EQ(BoxTexts(), c.boxes);
        EXPECT_EQ(opened.imports, c.imports);
        EXPECT_FALSE(opened.IsLocked());
    }
}

TEST_F(ProjectDocumentFileTest, NewDocumentGetsOneViewOfEachKind)
{
    auto document = NewFileDocument();
    const CViewManager& views = document->GetViewManager();
    ASSERT_EQ(views.GetViewCount(), 6);
    // The order of the list is part of the check. It is not the order of the view kind numbers,
    // where Swim Lane is 4 and Kanban 5, so an index here must not be used as a kind.
    const char* names[] = {"WBS Planning View", "Network Chart View", "Task Sheet View",
                           "Gantt View",        "Kanban View",        "Swim Lane View"};
    for (int index = 0; index < 6; ++index)
        EXPECT_EQ(views.GetViewAt(index)->m_name, names[index]);
    EXPECT_EQ(views.GetCurrentViewName(), "WBS Planning View");
    EXPECT_EQ(views.GetViewAt(0)->m_pageLayout, "Default");
}

TEST_F(ProjectDocumentFileTest, MissingDefaultViewNameFallsBackToTheBuiltInName)
{
    // The options ask for a view of kind 2 called "Mine", and the document has no view of that
    // name. The built-in name of the kind, "Task Sheet View", is then looked for.
    m_store.SetDword(std::string(kProfileKeyPath) + "\\Options", "DefaultViewType", 2);
    m_store.SetString(std::string(kProfileKeyPath) + "\\Options", "TaskSheetView", "Mine");
    CFileTestDocument document(Services());
    CViewManager& views = document.GetViewManager();
    // Another view comes first, so that simply taking the first view would give the wrong name.
    views.AddNewView(0, 0);
    views.RenameView("Task Sheet View", *views.AddNewView(2, 0));
    document.CreateDefaultViews(true);
    EXPECT_EQ(views.GetCurrentViewName(), "Task Sheet View");
}

// A new document takes its page layouts from the library folder when it holds any (the
// program's own folder is then not read), else gets the built-in "Default" layout.
TEST_F(ProjectDocumentFileTest, NewDocumentTakesTheLibrarysPageLayouts)
{
    const std::filesystem::path library = m_dir / "library";
    std::filesystem::create_directories(library);
    m_store.SetString(std::string(kProfileKeyPath) + "\\Options", "TemplateFolder", library.string());
    {
        // The library is still empty at this point, so the built-in layout is used. The layout
        // files are added only after this document is gone, and a new document then reads the
        // folder afresh.
        auto document = NewFileDocument();
        EXPECT_EQ(document->m_pageLayouts.GetLayoutNames(), std::vector<std::string>{"Default"});
    }
    CPrintStyle wide;
    wide.m_sheetNumbers = true;
    // The name of a layout comes from its file: Wide.tvp becomes "Wide".
    ASSERT_TRUE(SavePageLayoutFile(m_ui, library / "Wide.tvp", wide));
    ASSERT_TRUE(SavePageLayoutFile(m_ui, library / "Tall.tvp", CPrintStyle()));
    auto document = NewFileDocument();
    std::vector<std::string> names = document->m_pageLayouts.GetLayoutNames();
    // A folder is listed in no fixed order, so the names are sorted before they are compared.
    // "Default" must be missing from them.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Tall", "Wide"}));
}

TEST_F(ProjectDocumentFileTest, SettingTheSamePageLayoutLeavesTheChangedFlag)
{
    auto document = NewFileDocument();
    CViewManager& views = document->GetViewManager();
    CBaseViewStyle* current = views.GetViewStyle(views.m_currentViewName, 0);
    ASSERT_NE(current, nullptr);
    // The view already has this layout, so nothing may be marked. The second call, with another
    // name, must set the mark, and it does so on the view style while the document itself stays
    // unmodified.
    document->SetViewPageLayoutName("Default");
    EXPECT_EQ(current->m_changed, 0);
    document->SetViewPageLayoutName("Wide");
    EXPECT_EQ(current->m_changed, 1);
    EXPECT_EQ(current->m_pageLayout, "Wide");
    EXPECT_FALSE(document->IsModified());
}

// Saving in the exchange XML: the file is written whole or not at all, with the save
// messages of the native format and the status texts around it.
TEST_F(ProjectDocumentFileTest, ExchangeXmlSaveWritesWholeFileOrKeepsTheOldOne)
{
    // A null message stands for a save that succeeds. In the other rows it is the one box
    // expected.
    const struct {
        const char* name;
        const char* target;
        bool failCommit;
        const char* message;
    } cases[] = {{"written", "Plan.xml", false, nullptr},
                 {"file cannot be created", "missing/Plan.xml", false, "Incorrect filename."},
                 {"commit fails", "Plan.xml", true, "Failed to save document."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = NewFileDocument();
        const std::string path = Path(c.target);
        // Each pass starts from a file holding "old". A failed save must leave exactly that, and a
        // successful one must replace it.
        WriteFile(Path("Plan.xml"), "old");
        Ui().boxes.clear();
        Ui().statusTexts.clear();
        document->failCommit = c.failCommit;

        const bool ok = document->SaveAsMSProjectXml(path);
        EXPECT_EQ(ok, c.message == nullptr);
        if (c.message) {
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.message});
            EXPECT_EQ(ReadFile(Path("Plan.xml")), "old");
            continue;
        }
        EXPECT_TRUE(BoxTexts().empty());
        // The list is cleared before the save, so these two texts are everything the save put on
        // the status line, ending with its return to "Ready".
        EXPECT_EQ(Ui().statusTexts, (std::vector<std::string>{"Saving '" + path + "'", "Ready"}));
        const std::string text = ReadFile(path);
        EXPECT_EQ(text.rfind(std::string(CXMLOutputStream::kDeclaration) + "\n<Project xmlns=\"http://schemas.microsoft.com/project\">", 0), 0u);
        EXPECT_NE(text.find("<Name>T2</Name>"), std::string::npos);
        EXPECT_EQ(text.back(), '\n');
    }
}
