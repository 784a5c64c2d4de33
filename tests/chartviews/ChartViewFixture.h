#pragma once

#include "chartviews/ChartViewWindow.h"
#include "chartviews/ProjectWBSView.h"
#include "document/DocumentFixture.h"
#include "document/OpenProjectDocuments.h"
#include "platform/ClipboardWriter.h"
#include "platform/InPlaceEditors.h"
#include "platform/UiServices.h"
#include "viewstyles/WBSViewStyle.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A scripted window of a chart view: it records what the view asks of it.
class ScriptedChartWindow : public IChartViewWindow
{
public:
    int GetDpi() const override { return dpi; }
    void SetZoomSlider(int pageSize, int position) override { slider.emplace_back(pageSize, position); }
    void Beep() override { ++beeps; }
    void StartTimer(int id, int milliseconds) override { timers.emplace_back(id, milliseconds); running = id; }
    void KillTimer(int id) override
    {
        killed.push_back(id);
        if (running == id)
            running = 0;
    }
    int GetDoubleClickTime() const override { return 400; }
    bool RunZoomDialog(int& mode, int& percent) override
    {
        mode = dialogMode;
        percent = dialogPercent;
        return true;
    }
    void SelectTaskInPane(TaskKey key) override { paneSelections.push_back(key); }
    void ShowTaskNotes(TaskKey key) override { notes.push_back(key); }
    tvplatform::IInPlaceEditors& Editors() override { return editors ? *editors : tvplatform::NoInPlaceEditors(); }
    tvplatform::IClipboardWriter& Clipboard() override
    {
        return clipboard ? *clipboard : tvplatform::NoClipboardWriter();
    }
    std::vector<CProjectDocument*> OpenProjectDocuments(CProjectDocument& own) override
    {
        return GetOpenProjectDocuments(openDocuments, own);
    }

    int dpi = 96;
    int beeps = 0;
    int running = 0;
    int dialogMode = 0;
    int dialogPercent = 100;
    std::vector<std::pair<int, int>> slider;
    std::vector<std::pair<int, int>> timers;
    std::vector<int> killed;
    std::vector<TaskKey> paneSelections;
    std::vector<TaskKey> notes;
    // What the view is lent (none: no editor opens, nothing reaches a clipboard, only the
    // view's document is open).
    tvplatform::IInPlaceEditors* editors = nullptr;
    tvplatform::IClipboardWriter* clipboard = nullptr;
    OpenProjectDocumentsProvider openDocuments;
};

// A project document with a WBS view current, its chart window under a parent that hands the
// chart's and the editors' notifications to the view, scripted user-interface services and
// scripted editors.
class ChartViewTest : public DocumentTest
{
protected:
    ChartViewTest();
    ~ChartViewTest() override;

    // The outline (levels after the project summary) as tasks, the view made and populated.
    void MakeView(const std::vector<int>& levels);
    // The view goes and a new one is made and populated in the same window.
    void RemakeView();
    // The per-task formats the view keeps when the document is about to change (written from
    // the boxes it watches when it knows them) are those a walk over every box writes.
    void ExpectKeptFormatsAsWalked();
    // The outline state the view keeps, its boxes' states asked by rows, is the one a walk over
    // every box keeps.
    void ExpectOutlineStateAsWalked();
    CProjectWBSView& View() { return *m_wbsView; }
    CWBSViewStyle& Style() { return *m_wbsView->GetWBSStyle(); }
    const CZEZadoCtrl& Chart() { return m_wbsView->Chart(); }
    ChartItemHandle ItemOfKey(TaskKey key);
    // The centre of the item's display rectangle in client pixels.
    ChartPoint CentreOf(ChartItemHandle item);
    // A click (down and up) at the point.
    void Click(ChartPoint point);
    int Zoom() { return static_cast<int>(Chart().Send(CCM_GETZOOM)); }

    // The scripted user-interface services the document was given (and the process uses).
    tvplatform::ScriptedUiServices& m_ui = ProjectRecordsTest::m_ui;
    tvplatform::ScriptedInPlaceEditors m_editors;  // lent to the view through its window
    ScriptedChartWindow m_window;
    tvplatform::WindowHandle m_parent = 0;
    tvplatform::WindowHandle m_chartWindow = 0;
    std::unique_ptr<CProjectWBSView> m_wbsView;
};
