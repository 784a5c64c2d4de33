// Opening and saving files in the real frame under Xvfb, as a user does it: a recent entry
// double-clicked in the File pop-up, the Text Import Options dialog cancelled with its button,
// the Save As dialog answered with keys. Damaged project files, folders and the chosen file
// type are what is looked at, and the message boxes the program shows on the way.
#include "FrameGuiInput.h"

#include "document/ProjectDocument.h"
#include "exchange/ui/TextImportOptionsDlg.h"
#include "frame/ChildFrame.h"
#include "frame/FilePopup.h"
#include "frame/MainFrame.h"
#include "frame/QuenmarkApp.h"
#include "support/TestSupport.h"
#include "values/FieldIds.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using framegui::ClickButton;
using framegui::Pump;

CMainFrame& Frame() { return *TheApp()->GetMainFrame(); }

struct SBox {
    std::string text;
    std::string caption;
};

// Hands each modal dialog of the kind, as it starts, to the answer (which runs inside the
// dialog's own loop); the dialogs of other kinds are left alone.
template <typename Dialog>
class CDialogWatch : public wxModalDialogHook
{
public:
    explicit CDialogWatch(std::function<void(Dialog&)> answer) : m_answer(std::move(answer)) { Register(); }
    ~CDialogWatch() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        // The file dialog's own ShowModal and the dialog's it calls both announce it.
        auto* wanted = dynamic_cast<Dialog*>(dialog);
        if (wanted && wanted != m_entered) {
            m_entered = wanted;
            ++seen;
            wxTheApp->CallAfter([this, wanted] {
                Pump(10);
                m_answer(*wanted);
            });
        }
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog == m_entered)
            m_entered = nullptr;
    }
    int seen = 0;

private:
    std::function<void(Dialog&)> m_answer;
    Dialog* m_entered = nullptr;
};

class FileOpenSaveFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file dialog keeps its settings in memory: no settings service runs under Xvfb.
        setenv("GSETTINGS_BACKEND", "memory", 0);
        m_previousHook = TheApp()->Ui().m_messageHook;
        TheApp()->Ui().m_messageHook = [this](const std::string& text, const std::string& caption, unsigned style) {
            m_boxes.push_back({text, caption});
            return tvplatform::DefaultAnswer(style);
        };
        // One untouched new document, as after a start without a file.
        for (CChildFrame* child : Frame().GetChildFrames())
            Frame().CloseDocumentFrame(child, false);
        Pump();
        TheApp()->NewDocument();
        Pump();
        m_startTitles = Titles();
        ASSERT_EQ(m_startTitles.size(), 1u);
    }
    void TearDown() override
    {
        TheApp()->Ui().m_messageHook = m_previousHook;
        TheApp()->ClearRecentFiles();
    }

    static std::vector<std::string> Titles()
    {
        std::vector<std::string> titles;
        for (CChildFrame* child : Frame().GetChildFrames())
            titles.push_back(child->GetDocument().GetTitle());
        return titles;
    }
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const fs::path path = m_dir / name;
        tvtest::WriteFile(path, bytes);
        return path.string();
    }
    // Opens the path as the user does: the File pop-up's recent entry, double-clicked.
    void OpenFromRecentList(const std::string& path)
    {
        TheApp()->ClearRecentFiles();
        TheApp()->AddToRecentFileList(path);
        Frame().ShowFileMenu();
        Pump();
        CFilePopup& popup = *Frame().GetFilePopup();
        ASSERT_TRUE(popup.IsShown());
        wxListBox* list = popup.GetRecentList();
        ASSERT_EQ(list->GetCount(), 1u);
        const wxRect rect = list->GetScreenRect();
        wxUIActionSimulator mouse;
        mouse.MouseMove(wxPoint(rect.x + 40, rect.y + 10));
        Pump();
        mouse.MouseDblClick();
        Pump(40);
        if (popup.IsShown()) {
            GTEST_LOG_(INFO) << "the simulated double click did not reach the recent list; posting it";
            wxCommandEvent event(wxEVT_LISTBOX_DCLICK, list->GetId());
            event.SetEventObject(list);
            event.SetInt(0);
            list->GetEventHandler()->ProcessEvent(event);
            Pump(40);
        }
        Pump(20);
    }

    tvtest::TempDir m_dir;
    std::vector<SBox> m_boxes;
    std::vector<std::string> m_startTitles;
    std::function<int(const std::string&, const std::string&, unsigned)> m_previousHook;
};

} // namespace

// Before, 4 KB of random bytes named x.tvs opened the Text Import Options dialog and then a
// document of nameless tasks, and the untouched new document was gone.
TEST_F(FileOpenSaveFrameTest, ADamagedProjectFileIsRefusedAndTheDocumentsStay)
{
    CDialogWatch<CTextImportOptionsDlg> watch([](CTextImportOptionsDlg& dialog) { dialog.EndModal(wxID_OK); });
    struct SCase {
        const char* name;
        std::string bytes;
    };
    const SCase kCases[] = {{"x.tvs", tvtest::RandomBytes(4096, 7)}, {"zeros.tvs", std::string(4096, '\0')}};
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        OpenFromRecentList(Write(c.name, c.bytes));
        EXPECT_EQ(watch.seen, 0) << "no import was offered";
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].text.rfind(std::string("'") + c.name + "' is not a Torvanel project file.\n\nLine 1, column ",
                                        0),
                  0u)
            << m_boxes[0].text;
        EXPECT_EQ(m_boxes[0].caption, "Torvanel");
        EXPECT_EQ(Titles(), m_startTitles);
    }
}

// Before, the dialog had only OK, and a refused open had already closed the untouched document.
TEST_F(FileOpenSaveFrameTest, CancelInTheTextImportOptionsLeavesTheDocumentsAsTheyWere)
{
    const std::string plan = Write("plan.txt", "Name\tDuration\nA\t1d\nB\t2d\n");
    {
        CDialogWatch<CTextImportOptionsDlg> watch([](CTextImportOptionsDlg& dialog) {
            wxWindow* cancel = dialog.FindWindow(CTextImportOptionsDlg::IDC_CANCEL);
            if (!cancel) {
                ADD_FAILURE() << "the dialog has no Cancel button";
                dialog.EndModal(wxID_OK); // let the open end
                return;
            }
            ClickButton(cancel, [&dialog] { return !dialog.IsModal(); });
        });
        m_boxes.clear();
        OpenFromRecentList(plan);
        EXPECT_EQ(watch.seen, 1);
        EXPECT_TRUE(m_boxes.empty());
        EXPECT_EQ(Titles(), m_startTitles);
    }
    // OK opens it, in place of the untouched document.
    CDialogWatch<CTextImportOptionsDlg> accept([](CTextImportOptionsDlg& dialog) {
        ClickButton(dialog.FindWindow(CTextImportOptionsDlg::IDC_OK), [&dialog] { return !dialog.IsModal(); });
    });
    OpenFromRecentList(plan);
    EXPECT_EQ(accept.seen, 1);
    EXPECT_EQ(Titles(), std::vector<std::string>{"plan"});
}

// Before, a folder named like a project was reported as a file that does not exist, in a box
// titled "Message".
TEST_F(FileOpenSaveFrameTest, AFolderIsNamedAsOne)
{
    const fs::path folder = m_dir / "dir.tvs";
    fs::create_directories(folder);
    OpenFromRecentList(folder.string());
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Unable to open '" + folder.string() + "'.\n\nIt is a folder.");
    EXPECT_EQ(m_boxes[0].caption, "Torvanel");
    EXPECT_EQ(Titles(), m_startTitles);
}

// Before, Save As with the type MPX kept the name x.tvs and wrote MPX into it; the dialog of a
// document without a folder started in the program's current folder.
TEST_F(FileOpenSaveFrameTest, SaveAsWritesTheChosenTypeUnderItsExtension)
{
    const fs::path folder = m_dir / "saved";
    fs::create_directories(folder);
    TheApp()->State().SetLastFolder((folder / "earlier.tvs").string());
    bool typed = false;
    std::string startedIn;
    CDialogWatch<wxFileDialog> watch([&](wxFileDialog& dialog) {
        startedIn = dialog.GetDirectory().utf8_string();
        dialog.SetDirectory(wxString::FromUTF8(folder.string())); // wherever it started
        dialog.SetFilterIndex(2); // "MPX": the toolkit's list of types is no window of ours
        Pump(20);
        // The name is typed over the proposed one, and Enter saves.
        wxUIActionSimulator keys;
        keys.Char('a', wxMOD_CONTROL);
        keys.Text("x.tvs");
        Pump(20);
        typed = dialog.GetFilename() == "x.tvs";
        if (!typed) {
            GTEST_LOG_(INFO) << "the simulated keys did not reach the dialog; naming the file";
            dialog.SetFilename("x.tvs");
            Pump(10);
        }
        keys.Char(WXK_RETURN);
        for (int i = 0; i < 20 && dialog.IsModal(); ++i)
            Pump(10);
        if (dialog.IsModal()) {
            GTEST_LOG_(INFO) << "Enter did not reach the dialog; accepting it";
            dialog.EndModal(wxID_OK);
        }
    });
    Frame().ShowFileMenu();
    Pump();
    wxWindow* saveAs = nullptr;
    for (wxWindow* window : Frame().GetFilePopup()->GetChildren().front()->GetChildren())
        if (window->GetLabel() == "Save As")
            saveAs = window;
    ClickButton(saveAs, [&] { return watch.seen > 0; });
    for (int i = 0; i < 100 && Frame().GetChildFrames().size() == 1 && !fs::exists(folder / "x.mpx"); ++i)
        Pump(10);
    Pump(20);
    EXPECT_EQ(watch.seen, 1);
    EXPECT_EQ(startedIn, folder.string()) << "the last-used folder";
    EXPECT_EQ(tvtest::FolderEntries(folder), std::vector<std::string>{"x.mpx"});
    EXPECT_EQ(tvtest::ReadFile(folder / "x.mpx").rfind("MPX,", 0), 0u);
    EXPECT_TRUE(m_boxes.empty());
}
