/*
 * Times and fills the tip of a chart surface from the messages its owner relays. A pointer move
 * outside the current tool rectangle hides the tip and starts the delay timer. When that expires
 * with the pointer over the client area, the owner's handler supplies the contents and Popup
 * passes them to the window. Moves inside the rectangle change nothing, so a tip stays while the
 * pointer remains there. SetTool must precede GetTaskTypeText and FormatTaskTip, because both read
 * the stored task index.
 */
#include "chartviews/ChartToolTip.h"

#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "values/FieldIds.h"
#include "viewstyles/ChartDocument.h"

#include <utility>
#include <vector>

using namespace tvplatform;

namespace {

constexpr unsigned kMsgMButtonDown = 0x0207;

bool IsButtonPress(unsigned message)
{
    return message == kMsgLButtonDown || message == kMsgRButtonDown || message == kMsgMButtonDown;
}

// The cast through 16 bits keeps the sign: 0xFFFB becomes -5 rather than 65531, so a pointer left
// of the client area gets a negative coordinate.
int SignedLow(LParam lParam)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lParam & 0xFFFF));
}

int SignedHigh(LParam lParam)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((lParam >> 16) & 0xFFFF));
}

} // namespace

CChartToolTip::CChartToolTip(const ChartToolTipWindowFactory& windows, std::function<bool()> enabled)
    : m_window(CreateChartToolTipWindow(windows)), m_enabled(std::move(enabled))
{
}

CChartToolTip::~CChartToolTip()
{
    // No window here means that neither an owner nor a timer window was ever named, so no timer
    // can be running. The timer is stopped on the window named now, so SetTimerWindow belongs
    // before the first relayed message.
    if (TimerWindow())
        KillWindowTimer(TimerWindow(), kToolId);
}

void CChartToolTip::SetTool(WindowHandle owner, const RectI& rect, int taskIndex)
{
    m_owner = owner;
    m_toolRect = rect;
    m_taskIndex = taskIndex;
}

// Replaces any title set earlier. The summary test comes first, so a summary row that also carries
// the milestone flag is titled "Summary Task". Every negative index clears the title, so the owner
// has to set its own title for its indicator kinds afterwards.
const std::string& CChartToolTip::GetTaskTypeText(const CChartDocument& document)
{
    if (m_taskIndex < 0)
        m_title.clear();
    else if (document.IsSummaryRow(m_taskIndex))
        m_title = "Summary Task";
    else if (document.GetRecords().GetRowFlag(m_taskIndex, FID_MILESTONE))
        m_title = "Milestone";
    else
        m_title = "Task";
    return m_title;
}

void CChartToolTip::FormatTaskTip(const CChartDocument& document)
{
    // Negative indices are not rows, so they must not reach the field lookup below.
    if (m_taskIndex < 0) {
        m_text.clear();
        return;
    }
    auto field = [&](int id) { return document.GetRowFieldText(m_taskIndex, id, 0); };
    m_text = "ID: " + field(FID_ID) + "    WBS: " + field(FID_WBS) + "\nName: " + field(FID_NAME) +
             "\n\nDuration: " + field(29) + "\nComplete: " + field(FID_PROGRESS_FIELD) + "\nStart: " + field(35) +
             "\nFinish: " + field(36) + "\nWork: " + field(0) + "\nCost: " + field(5);
}

// Shows the title and text as they stand, asking neither the handler nor the tooltip setting, so a
// direct caller must have set both.
void CChartToolTip::Popup(WindowHandle owner)
{
    m_owner = owner;
    int x = 0, y = 0;
    GetPointerPosition(owner, x, y);
    m_window->Show(owner, x, y, m_title, m_text, kAutoHideMs);
}

void CChartToolTip::Hide()
{
    m_window->Hide();
}

bool CChartToolTip::IsShown() const
{
    return m_window->IsShown();
}

void CChartToolTip::RelayEvent(WindowHandle owner, unsigned message, WParam wParam, LParam lParam)
{
    if (m_enabled && !m_enabled())
        return;
    m_owner = owner;
    if (message == kMsgKeyDown || IsButtonPress(message)) {
        Hide();
    } else if (message == kMsgTimer) {
        // Only the tip's own timer; the owner's other timers (click-to-edit) are not ours.
        if (wParam != kToolId)
            return;
        // Stopped before the handler is asked, so one delay leads to at most one request even when
        // the handler declines.
        KillWindowTimer(TimerWindow(), kToolId);
        int x = 0, y = 0, width = 0, height = 0;
        ClientSize(owner, width, height);
        // The pointer may have left the window during the delay. In a client area 800 wide, x =
        // 799 still counts and x = 800 does not.
        if (GetPointerPosition(owner, x, y) && x >= 0 && y >= 0 && x < width && y < height) {
            if (m_needText && m_needText(*this))
                Popup(owner);
        }
    } else if (message == kMsgMouseMove) {
        // The rectangle starts as all -1, which holds no point of the client area, so the first
        // move over the window already starts the delay.
        if (!m_toolRect.Contains({SignedLow(lParam), SignedHigh(lParam)})) {
            Hide();
            SetWindowTimer(TimerWindow(), kToolId, kShowDelayMs);
        }
    }
}

bool FormatDependencyTooltip(CChartToolTip& tooltip, std::string& title, TaskKey predecessor, TaskKey successor,
                             const CChartDocument& document)
{
    const CProjectRecords& records = document.GetRecords();
    // Both keys are resolved up front, because the link ends are compared with the resolved keys
    // below.
    predecessor = records.GetRealTaskKey(predecessor);
    successor = records.GetRealTaskKey(successor);
    // The first link of the project's list between the two (the index finds the candidates).
    std::vector<int> candidates;
    records.GetLinksFromTask(predecessor, candidates);
    int first = -1;
    for (int index : candidates) {
        TaskKey from = 0, to = 0;
        int type = 0;
        PackedDuration lag{};
        records.GetLink(index, from, to, type, lag);
        // Keeps the lowest matching index without relying on the order of the candidates: matches
        // at 7, 3 and 5 give 3.
        if (from == predecessor && to == successor && (first < 0 || index < first))
            first = index;
    }
    if (first >= 0) {
        TaskKey from = 0, to = 0;
        int type = 0;
        PackedDuration lag{};
        records.GetLink(first, from, to, type, lag);
        // The range check guards the array access; a type outside 0 to 3 leaves the type name
        // empty while the lag is still shown.
        const std::string typeName = type >= 0 && type <= 3 ? records.Settings().DisplayNumbers().linkTypeWords[type] : "";
        title = "Link: " + typeName + "    Lag: " + records.Settings().DisplayNumbers().FormatDuration(lag, 0);
        tooltip.SetTitle(title);
        auto describe = [&](TaskKey key) {
            const int row = records.FindRowOfTaskKey(key);
            const int id = row >= 0 ? document.GetRowTaskId(row) : 0;
            // A task outside the working set still has its name.
            std::string name;
            if (row >= 0)
                name = document.GetRowFieldText(row, FID_NAME, 0);
            else if (const CTaskData* task = records.FindTaskDataByUid(key))
                name = task->GetText(FID_NAME);
            return std::to_string(id) + " \n" + name;
        };
        tooltip.SetText("From ID: " + describe(predecessor) + "\n\nTo ID: " + describe(successor) +
                        "\n\nDoubleclick to edit link.");
        return true;
    }
    return false;
}
