#pragma once

#include "platform/ui/ChartHostWindow.h"
#include "views/ui/ChartDialogs.h"
#include "views/ui/ChartViewFrameHooks.h"

#include <wx/dcclient.h>

#include <functional>
#include <string>
#include <utility>

// What the on-screen windows of the chart views share: the chart window (control id 59648) on
// its host, its size and the screen's resolution, the Go To and Zoom dialogs, the view's
// requests to the frame's panes and slider passed to the frame's hooks, and the view's first
// update held back until the window has its size. Interface is the view's window interface
// (IChartViewWindow or one derived from it).
template <class Interface>
class TChartViewWindow : public tvplatform::ChartHostWindow, public Interface
{
public:
    static constexpr int kChartId = 59648;

    TChartViewWindow(wxWindow* parent, SChartViewFrameHooks hooks)
        : tvplatform::ChartHostWindow(parent, wxID_ANY, kChartId), m_hooks(std::move(hooks))
    {
    }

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

protected:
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
    void OnSizeForUpdate(wxSizeEvent& event)
    {
        event.Skip();  // the host sizes its chart first
        if (!m_pendingUpdate || event.GetSize().GetWidth() <= 0 || event.GetSize().GetHeight() <= 0)
            return;
        this->Unbind(wxEVT_SIZE, &TChartViewWindow::OnSizeForUpdate, this);
        this->CallAfter(std::exchange(m_pendingUpdate, nullptr));
    }

    std::function<void()> m_pendingUpdate;
};
