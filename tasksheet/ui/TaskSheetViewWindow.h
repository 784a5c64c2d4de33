#pragma once

#include <wx/window.h>

#include "platform/GdiTypes.h"
#include "tasksheet/TaskSheetDialogs.h"
#include "tasksheet/TaskSheetEditDialogs.h"
#include "tasksheet/TaskSheetFrameHooks.h"

#include <functional>
#include <memory>
#include <vector>

class CProjectDocument;
class CProjectTaskSheetView;
namespace tvplatform {
class ChartHostWindow;
class GridHostWindow;
class IClipboardWriter;
class WxClipboardReader;
}

// The task sheet on screen: the grid's host window filling the frame's client area, with the
// sheet view (which has no toolkit) driving the grid and answering its notifications. It shows
// the sheet's format dialogs for the view.
class CTaskSheetViewWindow : public wxWindow, public ITaskSheetDialogs, public ITaskSheetEditDialogs
{
public:
    // The frame lends the view its Tasks pane and zoom slider through the hooks.
    CTaskSheetViewWindow(wxWindow* parent, CProjectDocument& document, STaskSheetFrameHooks hooks = {});
    ~CTaskSheetViewWindow() override;

    CProjectTaskSheetView& GetSheetView() { return *m_view; }
    tvplatform::GridHostWindow* GetGridHost() { return m_host; }
    // ---- Editing: its dialogs and the sheet's context menus (TaskSheetViewWindowEditing.cpp) ----
    bool RunConfirmDeleteDialog(CConfirmDeleteDlg& state) override;
    bool RunGotoDialog(bool activityLabel, std::string& text) override;
    // The context menu the view chooses for a request at a client point of the grid (a keyboard
    // request: the focus cell), shown at once; its choice runs through the frame's routing, a
    // heading menu's choice for its heading.
    void ShowContextMenu(bool keyboard, int x, int y);
    // A context menu of the Gantt pane at a point of the pane's client area.
    void ShowGanttPaneMenu(int menu, tvplatform::PointI point);
    // The view became active: the document refreshes its panes, the grid takes the focus.
    void PostActivated();

    // ---- Clipboard and drops ---------------------------------------------------------------------
    // The program's clipboard writer (not owned) and its open documents: the sheet then copies,
    // pastes from the desktop's clipboard, drags its rows and columns and takes drops on the grid.
    void SetClipboard(tvplatform::IClipboardWriter* writer, std::function<std::vector<CProjectDocument*>()> openDocuments);

    // The Gantt format dialogs, modal over the window (TaskSheetViewWindowGanttDialogs.cpp).
    bool RunBarStylesDialog(CGanttBarFormatDialog& dialog) override;
    bool RunGridlinesDialog(CGanttGridlinesDlg& dialog) override;
    bool RunTimescaleDialog(CGanttTimescaleDlg& dialog) override;
    bool RunLayoutDialog(CGanttLayoutDlg& dialog) override;
    bool RunZoomDialog(int& mode, int& percent) override;

    // ---- The sheet's text-style dialogs and its lane header menu ----------------------------
    bool RunTextStylesDialog(CSheetTextFormatDialog& dialog) override;
    bool RunSwimlaneHeadersDialog(CSwimlaneHeaderFormatDlg& dialog) override;
    bool RunSwimlaneHeaderDialog(CSwimlaneSingleFormatDlg& dialog) override;
    // The menu at the pointer; the command chosen, 0 for none.
    int TrackPopupMenu(const std::vector<STaskSheetMenuItem>& items) override;

private:
    tvplatform::GridHostWindow* m_host = nullptr;
    // The Gantt pane's host over the grid's chart column (hidden without a Gantt chart).
    tvplatform::ChartHostWindow* m_chartHost = nullptr;
    std::unique_ptr<CProjectTaskSheetView> m_view;
    // The frame's command routing for the context menu (empty: the view's own table).
    std::function<CCommandUpdate(int id)> m_queryCommand;
    std::function<void(int id)> m_runCommand;
    std::unique_ptr<tvplatform::WxClipboardReader> m_clipboardReader;
};
