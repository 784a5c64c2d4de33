// Grid figures of printing and pictures: every page of a large stored grid printed into a PDF
// surface, row auto-sizing over many wrapped indented cells, and a picture of a thousand rows
// with a chart column.
#include "graphics/Bitmap.h"
#include "graphics/ScriptedPrintJobs.h"
#include "grid/GridCellIndented.h"
#include "grid/GridCtrl.h"
#include "platform/Window.h"
#include "vandrel/ChartProtocol.h"

#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <string>

using namespace tvplatform;

namespace {

// Answers 0 to every message and does nothing else, so whatever the grids and the chart send to
// their owner window adds almost nothing to the figures.
LResult SilentOwner(WindowHandle, unsigned, WParam, LParam)
{
    return 0;
}

// Wall time and the process's processor time since a start: on a busy machine the second shows
// what the work itself costs.
struct Stopwatch
{
    // Both clocks are read by the member initialisers, so declaring a Stopwatch starts it. That is
    // why each one is declared after the set-up, directly before the measured calls.
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    std::clock_t cpu = std::clock();

    std::string Figure() const
    {
        double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
        // The factor 1000.0 makes the whole expression floating point before the division: with
        // 1,000,000 ticks per second, 250,000 ticks give 250 ms. The clock counts the whole
        // process, so work on several threads can exceed the wall time.
        double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
        char text[64];
        std::snprintf(text, sizeof text, "%.0f ms (processor %.0f ms)", wallMs, cpuMs);
        return text;
    }
};

} // namespace

// With a path as its argument the printed PDF is kept there (to compare the output of two builds).
int main(int argc, char** argv)
{
    RegisterWindowClass({"BenchSilentOwner", 0, SilentOwner});
    WindowHandle owner = CreateWindowOfClass("BenchSilentOwner", 0, 0, 1600, 900);
    {
        CGridCtrl grid;
        grid.Create(RectI{0, 0, 1600, 900}, owner);
        // Row 0 is the fixed heading, so 10,001 rows leave rows 1 to 10,000 as the stored data.
        // The ten columns include the fixed column 0.
        grid.SetRowCount(10001);
        grid.SetColumnCount(10);
        grid.SetFixedRowCount(1);
        grid.SetFixedColumnCount(1);
        for (int r = 0; r <= 10000; ++r)
            for (int c = 0; c < 10; ++c)
                grid.SetItemText(r, c, "Cell " + std::to_string(r) + "." + std::to_string(c));
        ScriptedPrintJobs jobs;
        grid.SetPrintJobs(jobs);
        bool keep = argc > 1;
        std::filesystem::path pdf = keep ? std::filesystem::path(argv[1])
                                         : std::filesystem::temp_directory_path() / "torvanel-grid-bench.pdf";
        jobs.pages = ScriptedPrintJobs::Pages::Pdf;
        jobs.pdfPath = pdf.string();
        Stopwatch watch;
        grid.Print();
        // Taken before the printf, so that asking for the file size and writing the line stay out
        // of the time.
        std::string figure = watch.Figure();
        std::printf("print 10,000 x 10 stored cells into a PDF, 600 dpi letter: %s (target < 2 s), %d pages, %ju KB\n",
                    figure.c_str(), jobs.lastPageSet, static_cast<std::uintmax_t>(std::filesystem::file_size(pdf) / 1024));
        if (!keep)
            std::filesystem::remove(pdf);
    }
    {
        CGridCtrl grid;
        grid.Create(RectI{0, 0, 1600, 900}, owner);
        // Set before the rows and columns are created, because the fill loop casts the cells of
        // column 1 to this type and uses the result directly.
        grid.SetDefaultCellType(&CGridCellIndented::RuntimeClass());
        grid.SetRowCount(10001);
        grid.SetColumnCount(4);
        grid.SetFixedRowCount(1);
        for (int r = 1; r <= 10000; ++r) {
            auto* cell = dynamic_cast<CGridCellIndented*>(grid.GetCell(r, 1));
            cell->SetText("Task " + std::to_string(r) + " with a name long enough to wrap over some lines");
            cell->SetFormat(DT_LEFT | DT_WORDBREAK);
            // Cycles through 0, 16, 32, 48 and 64, so neighbouring rows differ: row 7 gets 16 * 2
            // = 32.
            cell->SetData(static_cast<std::uintptr_t>(16 * (r % 5)));
        }
        // The wrapped height depends on the column width, so the width is fixed before the timed
        // loop.
        grid.SetColumnWidth(1, 120);
        Stopwatch watch;
        for (int r = 1; r <= 10000; ++r)
            grid.AutoSizeRow(r, false);
        grid.ResetScrollBars();
        std::string figure = watch.Figure();
        // A digest of every height shows at a glance that two builds fit the rows alike.
        unsigned long long digest = 0;
        // Multiplying before each addition makes the digest depend on order: heights 20 then 35
        // give 20,000,095, while 35 then 20 give 35,000,125. Unsigned overflow just wraps, so
        // equal heights always give an equal digest.
        for (int r = 1; r <= 10000; ++r)
            digest = digest * 1000003u + static_cast<unsigned>(grid.GetRowHeight(r));
        std::printf("AutoSizeRow over 10,000 rows of wrapped indented cells: %s (target < 1 s), row 1 now %d high, "
                    "heights digest %016llx\n",
                    figure.c_str(), grid.GetRowHeight(1), digest);
    }
    {
        VandrelEntry();
        WindowHandle chart = CreateWindowOfClass(kChartWindowClass, owner, 12, 400, 900);
        SendWindowMessage(chart, CCM_SETZOOM, 0, 100);
        ChartInsertRecord root;
        root.parent = CCI_ROOT;
        root.insertAfter = CCI_LAST;
        root.item.mask = CCIF_TEXT;
        root.item.text = "Sheet";
        SendWindowMessage(chart, CCM_INSERTITEM, 0, reinterpret_cast<LParam>(&root));
        SendWindowMessage(chart, CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
        for (int r = 1; r <= 1000; ++r) {
            ChartBarRecord bar;
            bar.rowId = r;
            bar.index = 0;
            bar.color = 0xC00000;
            // Bars are 200 wide and 14 high, one every 30 units down, and the left edge repeats
            // after 40 rows: row 41 gets 10, 1238, 210, 1252.
            bar.rect = {10 * (r % 40), 30 * r + 8, 10 * (r % 40) + 200, 30 * r + 22};
            SendWindowMessage(chart, CCM_ADDBAR, 0, reinterpret_cast<LParam>(&bar));
        }
        // The extent is updated once after all the bars are in, not once per bar, and before the
        // picture is timed.
        SendWindowMessage(chart, CCM_UPDATE, CCU_EXTENT, 0);
        CGridCtrl grid;
        grid.Create(RectI{0, 0, 1600, 900}, owner);
        grid.SetRowCount(1001);
        grid.SetColumnCount(6);
        grid.SetFixedRowCount(1);
        for (int r = 0; r <= 1000; ++r) {
            grid.SetRowHeight(r, 20, false);
            for (int c = 0; c < 5; ++c)
                grid.SetItemText(r, c, "Cell " + std::to_string(r) + "." + std::to_string(c));
        }
        // Column 5 gets no text from the loop above; its 400 matches the width the chart window
        // was created with.
        grid.SetColumnWidth(5, 400, false);
        grid.options.fillerColumn = true;
        Bitmap picture;
        Stopwatch watch;
        // The rectangle spans 30 to 30,030, which is 30 units for each of rows 1 to 1,000. This is
        // the spacing of the chart's bars, not the grid's row height of 20: bar 1, at 38 to 52,
        // lies in the first 30 units.
        bool made = grid.RenderRowsToBitmap(RectI{0, 30, 600, 30 * 1001}, picture, chart, 1, 1000);
        std::string figure = watch.Figure();
        std::printf("RenderRowsToBitmap of rows 1 to 1,000 with a chart column: %s (target < 2 s), %s %d x %d\n",
                    figure.c_str(), made ? "bitmap" : "no bitmap", picture.Width(), picture.Height());
        DestroyWindowHandle(chart);
    }
    DestroyWindowHandle(owner);
    // The targets are only printed beside the figures; missing one, or getting no bitmap, does not
    // change the exit code.
    return 0;
}
