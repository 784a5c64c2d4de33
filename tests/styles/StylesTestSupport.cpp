/*
 * Backs the style tests with a span check for grids and with two kinds of window. The recording
 * window gets its messages through a static procedure, which looks up the object by handle in a
 * shared map and copies what arrives into its lists. The chart window gets a root item as soon as
 * it is created, and later items are inserted below that root or below a given parent.
 */
#include "StylesTestSupport.h"

#include "styles/GridStyle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace stylestest {

namespace {
constexpr const char* kRecordingClass = "TorvanelStylesRecorder";
std::map<tvplatform::WindowHandle, CRecordingWindow*> g_recorders;
} // namespace

void ExpectConsistentSpans(const CGridStyle& grid)
{
    // Counts, for each covered cell, the owners whose rectangle contains it. A count of 0 is a
    // hole and 2 is an overlap, and both fail with the cell's number.
    for (int cell = 0; cell < grid.GetCellCount(); ++cell) {
        if (!grid.IsCovered(cell))
            continue;
        int row = 0, column = 0, owners = 0;
        grid.RowColOfCell(cell, row, column);
        for (int owner = 0; owner < grid.GetCellCount(); ++owner)
            if (grid.IsRangeOwner(owner) && grid.SpanRectOfCell(owner).Contains(row, column))
                ++owners;
        EXPECT_EQ(owners, 1) << "cell " << cell;
    }
}

CRecordingWindow::CRecordingWindow()
{
    // The class stays registered after a window goes, so the second and later windows skip this
    // step.
    if (!tvplatform::IsWindowClassRegistered(kRecordingClass))
        tvplatform::RegisterWindowClass({kRecordingClass, 0, &CRecordingWindow::Procedure});
    m_window = tvplatform::CreateWindowOfClass(kRecordingClass, 0, 1, 100, 100);
    // The handle is known only now, so a message sent during creation finds no entry and gets the
    // default handling.
    g_recorders[m_window] = this;
}

CRecordingWindow::~CRecordingWindow()
{
    // Erased before the window is destroyed, so that messages sent during destruction no longer
    // reach this object.
    g_recorders.erase(m_window);
    tvplatform::DestroyWindowHandle(m_window);
}

int CRecordingWindow::Count(unsigned message) const
{
    return static_cast<int>(std::count(messages.begin(), messages.end(), message));
}

tvplatform::LResult CRecordingWindow::Procedure(tvplatform::WindowHandle window, unsigned message,
                                                tvplatform::WParam wParam, tvplatform::LParam lParam)
{
    const auto found = g_recorders.find(window);
    if (found == g_recorders.end() || message < tvplatform::kMsgUser)
        return tvplatform::DefaultWindowProcedure(window, message, wParam, lParam);
    CRecordingWindow& self = *found->second;
    self.messages.push_back(message);
    switch (message) {
    // The message decides the type lParam is cast to, so the sender must pass the address of a
    // live record of that type.
    case CCM_MERGECELLS: self.merges.push_back(*reinterpret_cast<ChartMergeRecord*>(lParam)); break;
    case CCM_SETCELLFORMAT: self.cells.push_back(*reinterpret_cast<ChartCellRecord*>(lParam)); break;
    // Set and get share one list; the message stored beside the mask tells them apart.
    case CCM_SETITEMEDGE:
    case CCM_GETITEMEDGE: self.masks.emplace_back(message, reinterpret_cast<ChartBorderEdgeRecord*>(lParam)->mask); break;
    case CCM_SETITEMBORDER:
    case CCM_GETITEMBORDER: self.masks.emplace_back(message, reinterpret_cast<ChartBorderRecord*>(lParam)->mask); break;
    case CCM_SETITEMCONNECTOR:
    case CCM_GETITEMCONNECTOR: self.masks.emplace_back(message, reinterpret_cast<ChartConnectorRecord*>(lParam)->mask); break;
    case CCM_SETITEM:
    case CCM_GETITEM: self.masks.emplace_back(message, reinterpret_cast<ChartItemRecord*>(lParam)->mask); break;
    default: break;
    }
    return 1;
}

CChartWindow::CChartWindow(int width, int height)
{
    VandrelEntry();
    m_window = tvplatform::CreateWindowOfClass(kChartWindowClass, 0, 7, width, height);
    ChartInsertRecord insert;
    insert.parent = CCI_ROOT;
    insert.item.mask = CCIF_TEXT;
    insert.item.text = "root";
    m_root = static_cast<ChartItemHandle>(Send(CCM_INSERTITEM, 0, insert));
}

CChartWindow::~CChartWindow() { tvplatform::DestroyWindowHandle(m_window); }

ChartItemHandle CChartWindow::AddItem(ChartItemHandle parent, const char* text)
{
    ChartInsertRecord insert;
    insert.parent = parent ? parent : m_root;
    insert.insertAfter = CCI_LAST;
    insert.item.mask = CCIF_TEXT;
    insert.item.text = text;
    return static_cast<ChartItemHandle>(Send(CCM_INSERTITEM, 0, insert));
}

} // namespace stylestest
