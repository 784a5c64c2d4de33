#pragma once

#include "chartviews/ChartToolTipWindow.h"

#include "platform/GdiTypes.h"
#include "values/TaskKey.h"

#include <functional>
#include <memory>
#include <string>

class CChartDocument;

// The tooltip of a chart surface (a chart view, the Gantt pane): one tool per owner window
// whose title and description the owner supplies when the tip is about to show. It describes
// a task (its kind as the title, a fixed list of fields) or a dependency line; the owner decides
// what lies under the pointer.
//
// The owner relays every message of its window to RelayEvent (keys, button presses, pointer
// moves and timers, in window-message form), and answers the text request by setting the tool
// rectangle and task index (SetTool), the title (SetTitle or GetTaskTypeText) and the
// description (SetText or FormatTaskTip); answering false shows nothing.
class CChartToolTip
{
public:
    // Tool and timer id.
    static constexpr unsigned kToolId = 10000;
    static constexpr unsigned kShowDelayMs = 500;
    static constexpr unsigned kAutoHideMs = 20000;
    // Fill and gradient colours (red in the low byte).
    static constexpr std::uint32_t kFillColor = 0xFFFFFF;
    static constexpr std::uint32_t kGradientColor = 0xFFEEEE;

    // The tip shows on the factory's pop-up; without one it records what it would show. The
    // program's tooltip setting ("EnableTooltips") is asked at every message: off, no tip shows
    // and no timer starts; without it tips are on.
    explicit CChartToolTip(const ChartToolTipWindowFactory& windows = {}, std::function<bool()> enabled = {});
    ~CChartToolTip();
    CChartToolTip(const CChartToolTip&) = delete;
    CChartToolTip& operator=(const CChartToolTip&) = delete;

    // The owner's answer to the text request: true when a tip is to show.
    using NeedTextHandler = std::function<bool(CChartToolTip&)>;
    void SetNeedTextHandler(NeedTextHandler handler) { m_needText = std::move(handler); }

    // Sets the rectangle of the owner's tool (client pixels) and the task index: a working-set
    // row, -1 for none, other negative values the owner's indicator kinds.
    void SetTool(tvplatform::WindowHandle owner, const tvplatform::RectI& rect, int taskIndex);
    int GetTaskIndex() const { return m_taskIndex; }
    const tvplatform::RectI& GetToolRect() const { return m_toolRect; }

    // The title, kept whole; the tool's text.
    void SetTitle(const std::string& title) { m_title = title; }
    const std::string& GetTitle() const { return m_title; }
    // The task's kind as the title: "" without a task, "Summary Task", "Milestone" or "Task".
    const std::string& GetTaskTypeText(const CChartDocument& document);

    void SetText(const std::string& text) { m_text = text; }
    const std::string& GetText() const { return m_text; }
    // The description of the task: its ID, WBS, name, duration, completion, dates, work and cost.
    void FormatTaskTip(const CChartDocument& document);

    // Shows the tip now for the owner's tool, at the pointer's last position over the owner.
    void Popup(tvplatform::WindowHandle owner);
    void Hide();
    bool IsShown() const;

    // The window whose timer 10000 times the tip (0, the default: the owner). A host whose timer
    // messages reach the view through its own window names that window here and relays its
    // timer messages with the owner as usual.
    void SetTimerWindow(tvplatform::WindowHandle window) { m_timerWindow = window; }

    // Every message of the owner's window passes here first.
    void RelayEvent(tvplatform::WindowHandle owner, unsigned message, tvplatform::WParam wParam,
                    tvplatform::LParam lParam);

    // The pop-up (for tests and the toolkit's side).
    IChartToolTipWindow& Window() { return *m_window; }

private:
    tvplatform::WindowHandle TimerWindow() const { return m_timerWindow ? m_timerWindow : m_owner; }

    std::unique_ptr<IChartToolTipWindow> m_window;
    std::function<bool()> m_enabled;
    NeedTextHandler m_needText;
    std::string m_title;
    std::string m_text;
    int m_taskIndex = -1;
    tvplatform::WindowHandle m_owner = 0;
    tvplatform::WindowHandle m_timerWindow = 0;
    tvplatform::RectI m_toolRect{-1, -1, -1, -1};
};

// Sets the tooltip's title to "Link: <type>    Lag: <lag>" and its description to the two
// tasks of the first link from the predecessor to the successor ("From ID: …\n<name>\n\nTo ID:
// …\n<name>\n\nDoubleclick to edit link."; the ID of a task outside the working set is 0). False,
// nothing set, when no such link exists.
bool FormatDependencyTooltip(CChartToolTip& tooltip, std::string& title, TaskKey predecessor, TaskKey successor,
                             const CChartDocument& document);
