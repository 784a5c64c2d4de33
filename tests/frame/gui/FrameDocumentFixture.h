#pragma once

// The documents of a window test in the real frame: the corpus's sample plan opened, every
// document closed again after the test (with the idle work that destroys their windows), the
// status bar's view selector, and real clicks on a document's windows.
#include "FrameGuiInput.h"

#include "document/ProjectDocument.h"
#include "frame/ChildFrame.h"
#include "frame/MainFrame.h"
#include "frame/QuenmarkApp.h"
#include "support/TestSupport.h"
#include "values/FieldIds.h"

#include <gtest/gtest.h>
#include <wx/statusbr.h>

#include <filesystem>
#include <functional>
#include <string>

namespace framegui {

inline CMainFrame& MainFrame() { return *TheApp()->GetMainFrame(); }

// Runs the idle work, where the toolkit destroys the windows of closed documents: until then
// they may still cover the next document's window on the screen.
inline void FinishClosing()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessIdle();
        Pump(2);
    }
}

inline void CloseAllDocuments()
{
    for (CChildFrame* child : MainFrame().GetChildFrames())
        MainFrame().CloseDocumentFrame(child, false);
    FinishClosing();
}

// A real click at a client point of a window; the press and release go to the window when the
// simulated click does not arrive.
inline void ClickWindow(wxWindow& window, wxPoint client, const std::function<bool()>& arrived)
{
    if (ClickAt(window.ClientToScreen(client), arrived))
        return;
    Pump(40);
    if (arrived())
        return;
    GTEST_LOG_(INFO) << "the simulated click did not reach the window; posting it";
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent event(type);
        event.SetPosition(client);
        event.SetEventObject(&window);
        window.GetEventHandler()->ProcessEvent(event);
    }
    Pump();
}

// A test that opens documents in the frame and leaves one new document behind.
class FrameDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override { FinishClosing(); }
    void TearDown() override
    {
        CloseAllDocuments();
        TheApp()->NewDocument();
        Pump();
    }
    CChildFrame* Child() { return MainFrame().GetActiveChildFrame(); }
    CProjectDocument& Doc() { return Child()->GetDocument(); }
    CProjectRecords& Records() { return Doc().GetRecords(); }

    static std::filesystem::path SamplePath() { return tvtest::CorpusDir() / "mspdi" / "sample.xml"; }
    // Opens a file as the only document; false when it did not open.
    bool Open(const std::filesystem::path& path)
    {
        CloseAllDocuments();
        if (!TheApp()->OpenDocumentFile(path.string(), true))
            return false;
        Pump(20);
        return Child() != nullptr;
    }
    // Opens the corpus's sample plan; false (the test skips) without the corpus.
    bool OpenSample()
    {
        if (tvtest::CorpusDir().empty() || !std::filesystem::exists(SamplePath()))
            return false;
        EXPECT_TRUE(Open(SamplePath()));
        return true;
    }
    // Clicks a view selector of the status bar.
    void SwitchBySelector(int id, const std::function<bool()>& arrived)
    {
        ClickButton(MainFrame().GetStatusBar()->FindWindow(id), arrived);
        Pump(20);
    }
    // The first row whose task has the name; -1 none.
    int RowNamed(const std::string& name)
    {
        for (int row = 0; row < Records().Rows().GetRowCount(); ++row)
            if (Records().GetRowFieldText(row, FID_NAME, 0) == name)
                return row;
        return -1;
    }
};

} // namespace framegui
