#pragma once

#include "platform/ui/ChartHostWindow.h"
#include "views/ui/ChartDialogs.h"
#include "views/ui/ChartViewFrameHooks.h"

#include <wx/dcclient.h>

#include <string>
#include <utility>

// What the on-screen windows of the chart views share: the chart window (control id 59648) on
// its host, its size and the screen's resolution, the Go To and Zoom dialogs, and the view's
// requests to the frame's panes and slider passed to the frame's hooks. Interface is the
// view's window interface (IChartViewWindow or one derived from it).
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
    SChartViewFrameHooks m_hooks;
};
