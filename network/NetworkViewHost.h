#pragma once

#include "chartviews/ChartViewWindow.h"

class CTimebandDlg;
class CTraceDlg;
class KanbanProgressBandsDlg;
class KanbanTextBandsDlg;

// What the network view asks of its window beyond a chart view's: its dialogs. Without them
// (a window that is only a chart view's) every dialog is cancelled.
class INetworkViewWindow : public IChartViewWindow
{
public:
    // The Trace dialog over the state; true for OK (or Show All Tasks).
    virtual bool RunTraceDialog(CTraceDlg& /*dialog*/) { return false; }
    // The Format Timescale dialog over the state; true for OK.
    virtual bool RunTimebandDialog(CTimebandDlg& /*dialog*/) { return false; }
    // The Kanban band dialogs over their tables; true for OK.
    virtual bool RunProgressBandsDialog(KanbanProgressBandsDlg& /*dialog*/) { return false; }
    virtual bool RunTextBandsDialog(KanbanTextBandsDlg& /*dialog*/) { return false; }
};
