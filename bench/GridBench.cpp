// Grid control figures: painting a page of a large virtual grid, scrolling to its last row,
// sorting a large stored grid and selecting everything of the virtual grid.
#include "BenchTimes.h"

#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "grid/GridCtrl.h"
#include "platform/Window.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

using namespace tvplatform;

namespace {

// Both counters are cleared before each timed run, so the printed figures belong to the last run,
// not necessarily to the fastest.
int g_dispInfo = 0;
int g_cacheHints = 0;

// Supplies the virtual grid's cell texts on demand. The text depends on the row alone, and
// building it is part of the measured paint time.
LResult OwnerProcedure(WindowHandle, unsigned message, WParam, LParam lParam)
{
    if (message != kMsgNotify)
        return 0;
    auto* header = reinterpret_cast<NotifyHeader*>(lParam);
    if (header->code == GRN_GETDISPINFO) {
        ++g_dispInfo;
        auto* info = reinterpret_cast<GridDispInfo*>(lParam);
        info->item.text = "Task " + std::to_string(info->item.row);
    } else if (header->code == GRN_CACHEHINT) {
        ++g_cacheHints;
    }
    return 0;
}

// Ignores every notification, so the scroll, selection and sort timings carry no owner work.
LResult SilentOwner(WindowHandle, unsigned, WParam, LParam)
{
    return 0;
}

double Milliseconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// The peak never falls during the process, so a difference of two readings shows only growth
// beyond the earlier maximum. On Linux the unit is kilobytes.
long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Thirty columns of 80 pixels make 2400, wider than the 1600 pixel window, so a painted page is
// filled to its right edge. The scroll bars are reset once, after all widths are set.
void MakeVirtual(CGridCtrl& grid, WindowHandle owner)
{
    grid.Create(RectI{0, 0, 1600, 900}, owner);
    grid.SetVirtualMode(true);
    grid.SetRowCount(100000);
    grid.SetColumnCount(30);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    for (int c = 0; c < 30; ++c)
        grid.SetColumnWidth(c, 80, false);
    grid.ResetScrollBars();
}

} // namespace

int main()
{
    RegisterWindowClass({"BenchGridOwner", 0, OwnerProcedure});
    RegisterWindowClass({"BenchSilentOwner", 0, SilentOwner});
    WindowHandle owner = CreateWindowOfClass("BenchGridOwner", 0, 0, 1600, 900);
    WindowHandle silent = CreateWindowOfClass("BenchSilentOwner", 0, 0, 1600, 900);

    {
        CGridCtrl grid;
        MakeVirtual(grid, owner);
        Bitmap screen(1600, 900);
        {
            // A first paint sets up the text engine's caches.
            DeviceContext dc(screen);
            // The paint message carries the device context in its first parameter, so the page is
            // drawn into the bitmap; the context must outlive the call.
            SendWindowMessage(grid.GetSafeHwnd(), kMsgPaint, reinterpret_cast<WParam>(&dc), 0);
        }
        double best = 1e9;
        for (int run = 0; run < 5; ++run) {
            g_dispInfo = g_cacheHints = 0;
            // The clock starts before the scroll, so the figure covers the page down as well as
            // the paint, and the counters include anything the grid asks for while scrolling.
            auto start = std::chrono::steady_clock::now();
            SendWindowMessage(grid.GetSafeHwnd(), kMsgVScroll, kScrollPageDown, 0);
            DeviceContext dc(screen);
            SendWindowMessage(grid.GetSafeHwnd(), kMsgPaint, reinterpret_cast<WParam>(&dc), 0);
            best = std::min(best, Milliseconds(start));
        }
        GridCellRange visible = grid.GetVisibleNonFixedCellRange();
        std::printf("page down and paint, 100,000 x 30 virtual, 1600 x 900: %.1f ms (target < 16 ms); "
                    "%d owner calls per paint (%d cells asked, %d cache hints), range rows %d-%d\n",
                    best, g_dispInfo + g_cacheHints, g_dispInfo, g_cacheHints, visible.minRow, visible.maxRow);
    }
    {
        CGridCtrl grid;
        MakeVirtual(grid, silent);
        auto start = std::chrono::steady_clock::now();
        // Row indexes count the fixed heading row 0, so 99999 is the last of 100,000.
        grid.EnsureVisible(99999, 1);
        std::printf("EnsureVisible to the last of 100,000 rows: %.1f ms (target < 100 ms), top row %d\n",
                    Milliseconds(start), grid.GetTopleftNonFixedCell().row);
        // Read before the selection so that the printed memory is only what raises the peak after
        // this point.
        long before = PeakKilobytes();
        start = std::chrono::steady_clock::now();
        grid.SelectAllCells();
        std::printf("SelectAllCells, 100,000 x 30 virtual: %.2f ms (target < 1 s), %llu cells, peak memory +%ld KB\n",
                    Milliseconds(start), static_cast<unsigned long long>(grid.GetSelectedCount()), PeakKilobytes() - before);
    }
    {
        CGridCtrl grid;
        grid.Create(RectI{0, 0, 1600, 900}, silent);
        std::mt19937 random(7);
        auto start = std::chrono::steady_clock::now();
        // One row more than the texts stored: row 0 is the fixed heading, and the loop fills rows
        // 1 to 100000.
        grid.SetRowCount(100001);
        grid.SetColumnCount(5);
        grid.SetFixedRowCount(1);
        for (int r = 1; r <= 100000; ++r)
            for (int c = 0; c < 5; ++c) {
                // Eight random letters allow 26^8, about 209 billion texts, so equal keys are rare
                // and the sort has to do real comparisons. Drawing the letters counts towards the
                // build time.
                std::string text(8, 'a');
                for (char& ch : text)
                    ch = static_cast<char>('a' + random() % 26);
                grid.SetItemText(r, c, text);
            }
        double build = Milliseconds(start);
        // Measure reports seconds, unlike the helper above, hence the factor 1000 when printing.
        const benchtimes::STimes sort = benchtimes::Measure([&grid] { grid.SortItems(2, true); });
        std::printf("SortItems, 100,000 x 5 stored texts: %.1f ms, processor %.1f ms (target < 100 ms); build %.0f ms\n",
                    sort.wall * 1000, sort.processor * 1000, build);
    }
    // The owners go last: each grid lives in a block of its own and is already destroyed here.
    DestroyWindowHandle(owner);
    DestroyWindowHandle(silent);
    return 0;
}
