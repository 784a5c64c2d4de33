#pragma once

#include "chartviews/ChartToolTipWindow.h"
#include "platform/ClipboardWriter.h"
#include "platform/InPlaceEditors.h"
#include "values/TaskKey.h"

#include <string>
#include <vector>

class CProjectDocument;

// What a chart view asks of the window that shows it and of the frame around it: the on-screen
// adapter implements it, tests script it. Every answer has a harmless default, so a view works
// (without a screen) when a piece is not there.
class IChartViewWindow
{
public:
    virtual ~IChartViewWindow() = default;

    // The client area's size in pixels.
    virtual int GetClientWidth() const { return 800; }
    virtual int GetClientHeight() const { return 600; }
    // Pixels per inch of the screen (LOGPIXELSX and LOGPIXELSY).
    virtual int GetDpi() const { return 96; }
    // The scroll bars and the picture follow the chart after the view sent it messages.
    virtual void SyncFromChart() {}
    virtual void SetFocus() {}
    // The status bar's zoom slider (element 585): its page size and position.
    virtual void SetZoomSlider(int /*pageSize*/, int /*position*/) {}
    // The default beep.
    virtual void Beep() {}
    // One-shot or repeating timers of the view (514 click-to-edit); the window calls
    // CZEZadoView::OnTimer with the id.
    virtual void StartTimer(int /*id*/, int /*milliseconds*/) {}
    virtual void KillTimer(int /*id*/) {}
    // The toolkit's double-click time in milliseconds.
    virtual int GetDoubleClickTime() const { return 500; }
    // The Go To dialog: false when cancelled, else the typed text.
    virtual bool AskGotoText(bool /*networkLabel*/, std::string& /*text*/) { return false; }
    // The Zoom dialog over the control's mode and percent; false when cancelled, else the
    // chosen mode and percent (the custom percent unclamped).
    virtual bool RunZoomDialog(int& /*mode*/, int& /*percent*/) { return false; }
    // The Tasks pane: rebuilt from the document, or one task selected without echo.
    virtual void RebuildTaskPane() {}
    virtual void SelectTaskInPane(TaskKey /*key*/) {}
    // The Notes pane shows a task's notes (kNoTaskKey: none).
    virtual void ShowTaskNotes(TaskKey /*key*/) {}
    // Hands a hyperlink target to the desktop's opener as one argument; false when it failed.
    virtual bool OpenTarget(const std::string& /*target*/) { return false; }
    // The editors that open over a box's cell or a callout; none by default.
    virtual tvplatform::IInPlaceEditors& Editors() { return tvplatform::NoInPlaceEditors(); }
    // The clipboard and drag source of the view's copies and drags; none by default.
    virtual tvplatform::IClipboardWriter& Clipboard() { return tvplatform::NoClipboardWriter(); }
    // Makes the pop-ups of the view's tooltips; none by default (a tip records what it shows).
    virtual ChartToolTipWindowFactory ToolTipWindows() { return {}; }
    // The program's tooltip setting ("EnableTooltips") as it is now; on by default.
    virtual bool TooltipsEnabled() { return true; }
    // The project documents open in the program; without a frame only the view's own.
    virtual std::vector<CProjectDocument*> OpenProjectDocuments(CProjectDocument& own) { return {&own}; }
};
