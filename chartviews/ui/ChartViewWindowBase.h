#pragma once

#include "chartviews/ZEZadoView.h"
#include "chartviews/ui/ChartDialogs.h"
#include "chartviews/ui/ChartViewFrameHooks.h"
#include "grid/ui/EditorEndReport.h"
#include "platform/ClipboardWriter.h"
#include "platform/InPlaceEditors.h"
#include "platform/SystemMetrics.h"
#include "platform/ui/ChartHostWindow.h"

#include <wx/dcclient.h>
#include <wx/timer.h>

#include <functional>
#include <string>
#include <utility>

// What the on-screen windows of the chart views share: the chart window (control id 59648) on
// its host, its size and the screen's resolution, the Go To and Zoom dialogs, the view's
// requests to the frame's panes and slider passed to the frame's hooks, and the view's first
// update held back until the window has its size, the click-to-edit timer and the in-place
// editor's end report of the view it shows. Interface is the view's window interface
// (IChartViewWindow or one derived from it).
template <class Interface>
class TChartViewWindow : public tvplatform::ChartHostWindow, public Interface
{
public:
    static constexpr int kChartId = 59648;

    TChartViewWindow(wxWindow* parent, SChartViewFrameHooks hooks)
        : tvplatform::ChartHostWindow(parent, wxID_ANY, kChartId), m_hooks(std::move(hooks)), m_clickTimer(this)
    {
        this->Bind(wxEVT_TIMER, &TChartViewWindow::OnClickTimer, this, m_clickTimer.GetId());
    }
    ~TChartViewWindow() override { m_clickTimer.Stop(); }

    int GetClientWidth() const override { return this->GetClientSize().GetWidth(); }
    int GetClientHeight() const override { return this->GetClientSize().GetHeight(); }
    int GetDpi() const override
    {
        const wxSize ppi = wxClientDC(const_cast<TChartViewWindow*>(this)).GetPPI();
        return ppi.GetHeight() > 0 ? ppi.GetHeight() : 96;
    }
    void SyncFromChart() override { tvplatform::ChartHostWindow::SyncFromChart(); }
    void SetFocus() override { tvplatform::ChartHostWindow::SetFocus(); }
    void SetZoomSlider(int pageSize, int position) override
    {
        if (m_hooks.setZoomSlider)
            m_hooks.setZoomSlider(pageSize, position);
    }
    bool AskGotoText(bool networkLabel, std::string& text) override { return RunGotoDialog(this, networkLabel, text); }
    bool RunZoomDialog(int& mode, int& percent) override { return RunChartZoomDialog(this, mode, percent); }
    void RebuildTaskPane() override
    {
        if (m_hooks.rebuildTaskPane)
            m_hooks.rebuildTaskPane();
    }
    void SelectTaskInPane(TaskKey key) override
    {
        if (m_hooks.selectTaskInPane)
            m_hooks.selectTaskInPane(key);
    }
    void ShowTaskNotes(TaskKey key) override
    {
        if (m_hooks.showTaskNotes)
            m_hooks.showTaskNotes(key);
    }
    // The view's click-to-edit timer (514): one shot of the double-click time.
    void StartTimer(int id, int milliseconds) override
    {
        if (id == CZEZadoView::kClickToEditTimer)
            m_clickTimer.StartOnce(milliseconds);
    }
    void KillTimer(int id) override
    {
        if (id == CZEZadoView::kClickToEditTimer)
            m_clickTimer.Stop();
    }
    int GetDoubleClickTime() const override { return static_cast<int>(tvplatform::DoubleClickTime()); }
    tvplatform::IInPlaceEditors& Editors() override
    {
        return m_hooks.editors ? *m_hooks.editors : tvplatform::NoInPlaceEditors();
    }
    tvplatform::IClipboardWriter& Clipboard() override
    {
        return m_hooks.clipboard ? *m_hooks.clipboard : tvplatform::NoClipboardWriter();
    }
    ChartToolTipWindowFactory ToolTipWindows() override { return m_hooks.toolTipWindows; }
    bool TooltipsEnabled() override { return !m_hooks.tooltipsEnabled || m_hooks.tooltipsEnabled(); }
    std::vector<CProjectDocument*> OpenProjectDocuments(CProjectDocument& own) override
    {
        return GetOpenProjectDocuments(m_hooks.openDocuments, own);
    }

protected:
    // The view the window shows: its click-to-edit timer and its editors' ends go to it. The
    // window owns the view and forgets it (null) before the view goes.
    void AttachChartView(CZEZadoView* view)
    {
        m_clickTimer.Stop();
        m_chartView = view;
    }
    // Presses of the left button and keys go to the view (true: it took them); other input is
    // left to the caller.
    bool RelayPressesAndKeys(const tvplatform::HostInput& input)
    {
        using Kind = tvplatform::HostInput::Kind;
        if (!m_chartView)
            return false;
        const ChartPoint point{input.x, input.y};
        switch (input.kind) {
        case Kind::LeftDown: m_chartView->OnLeftButtonDown(point, input.keys); return true;
        case Kind::LeftUp: m_chartView->OnLeftButtonUp(point); return true;
        case Kind::LeftDoubleClick: m_chartView->OnLeftDoubleClick(point, input.keys); return true;
        case Kind::KeyDown: return m_chartView->OnKeyDown(input.key, input.keys);
        case Kind::Char: return m_chartView->OnChar(input.key, input.keys);
        default: return false;
        }
    }
    // The end report of the view's in-place editor (control 12345): its text goes to the view;
    // false for any other notification.
    bool RelayEditorEnd(const tvplatform::NotifyHeader& header, tvplatform::LParam record)
    {
        std::string text;
        unsigned key = 0;
        if (!m_chartView || header.id != CZEZadoView::kEditorId || !ReadEditorEndReport(header, record, text, key))
            return false;
        m_chartView->OnEndLabelEdit(text, key);
        this->SyncFromChart();
        return true;
    }

    // Runs the view's first update once the window has its size (a chart laid out at no size
    // shows no boxes and a wrong zoom); at once when it has one already.
    void RunWhenSized(std::function<void()> update)
    {
        const wxSize size = this->GetClientSize();
        if (size.GetWidth() > 0 && size.GetHeight() > 0) {
            update();
            return;
        }
        m_pendingUpdate = std::move(update);
        this->Bind(wxEVT_SIZE, &TChartViewWindow::OnSizeForUpdate, this);
    }

    SChartViewFrameHooks m_hooks;

private:
    void OnClickTimer(wxTimerEvent&)
    {
        if (m_chartView)
            m_chartView->OnTimer(CZEZadoView::kClickToEditTimer);
    }
    void OnSizeForUpdate(wxSizeEvent& event)
    {
        event.Skip();  // the host sizes its chart first
        if (!m_pendingUpdate || event.GetSize().GetWidth() <= 0 || event.GetSize().GetHeight() <= 0)
            return;
        this->Unbind(wxEVT_SIZE, &TChartViewWindow::OnSizeForUpdate, this);
        this->CallAfter(std::exchange(m_pendingUpdate, nullptr));
    }

    std::function<void()> m_pendingUpdate;
    wxTimer m_clickTimer;
    CZEZadoView* m_chartView = nullptr;
};
