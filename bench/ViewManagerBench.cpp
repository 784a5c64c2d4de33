// Speed of the view manager: a "views" element of 60 views (ten of each kind, each with 2,000
// per-task override entries) written and read back, a library folder of 1,000 view files
// loaded, and 1,000 copies of one view named.
#include "platform/UiServices.h"
#include "tests/viewstyles/ViewsElementRoot.h"
#include "viewstyles/ViewManager.h"
#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int kViewsPerKind = 10;
constexpr int kOverrideEntries = 2000;
constexpr int kLibraryFiles = 1000;
constexpr int kCopies = 1000;

// An override container of the style's own names with one entry per task.
std::string Overrides(const CBaseViewStyle& style)
{
    // The names come from the style itself, so the same code produces a matching container for
    // every kind of view.
    const std::string container(style.GetOverrideContainerName());
    const std::string item(style.GetOverrideItemName());
    const std::string id(style.GetOverrideIdName());
    std::string text = "<" + container + ">";
    for (int key = 1; key <= kOverrideEntries; ++key)
        text += "<" + item + " " + id + "=\"" + std::to_string(key) + "\"><item drop=\"1pt\"/></" + item + ">";
    return text + "</" + container + ">\n";
}

void FillViews(CViewManager& manager)
{
    for (int kind = 0; kind < kViewKindCount; ++kind)
        for (int i = 0; i < kViewsPerKind; ++i) {
            CBaseViewStyle& view = *manager.AddNewView(kind, 0);
            view.SetOverrides(Overrides(view));
        }
    // Every kind below kViewKindCount already has its ten views when this runs.
    manager.EnsureViewOfEachKind(0);
}

void BM_WriteViewsElement(benchmark::State& state)
{
    CViewManager manager;
    FillViews(manager);
    for (auto _ : state) {
        std::string text = ViewsElementText(manager);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_WriteViewsElement)->Unit(benchmark::kMillisecond);

void BM_ReadViewsElement(benchmark::State& state)
{
    CViewManager source;
    FillViews(source);
    const std::string text = ViewsElementText(source);
    for (auto _ : state) {
        CViewManager manager;
        // Compared with the source's own count, so the check still holds if the number of kinds or
        // views changes.
        if (!ReadViewsElement(manager, text) || manager.GetViewCount() != source.GetViewCount())
            state.SkipWithError("the views did not read back");
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadViewsElement)->Unit(benchmark::kMillisecond);

void BM_LoadViewFolder(benchmark::State& state)
{
    // The process id keeps two runs at the same time from writing into, or deleting, each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tv-view-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        // The scratch manager lives only in this block, so its 1,000 views are gone before the
        // timing starts.
        CViewManager scratch;
        for (int i = 0; i < kLibraryFiles; ++i) {
            // Kind 4 is replaced by kind 2, so i = 0 to 5 gives 0, 1, 2, 3, 2, 5. Over 1,000 files
            // kind 2 gets 333 and no file holds kind 4.
            CBaseViewStyle& view = *scratch.AddNewView(i % 6 == 4 ? 2 : i % 6, 0);
            CViewManager::WriteViewFile(tvplatform::SilentUiServices(),
                                        folder / ("View " + std::to_string(i) + ".tvv"), view);
        }
    }
    for (auto _ : state) {
        CViewManager manager;
        const int added = manager.LoadFolder(folder.string(), 0, 0);
        // The results of the writes above are not looked at, so a file that could not be written
        // also shows up here as a smaller count.
        if (added != kLibraryFiles)
            state.SkipWithError("not every view file was read");
    }
    // With an error code, a failed removal does not throw a filesystem error out of the benchmark.
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}
BENCHMARK(BM_LoadViewFolder)->Unit(benchmark::kMillisecond);

void BM_CopiesOfOneView(benchmark::State& state)
{
    for (auto _ : state) {
        CViewManager manager;
        // The reference is used through 1,000 insertions, so the manager must keep a view at the
        // same address while its list grows.
        const CBaseViewStyle& plan = *manager.AddNewView(static_cast<int>(state.range(0)), 0);
        for (int i = 0; i < kCopies; ++i)
            manager.DuplicateView(plan);
        // With the original at index 0, index 1,000 is the last copy, and its name must be "Copy
        // of View 999". Checking this one name shows that the numbering ran through all the
        // copies.
        if (manager.GetViewAt(kCopies)->m_name != "Copy of View " + std::to_string(kCopies - 1))
            state.SkipWithError("unexpected name");
    }
}
// The arguments 0, 1 and 3 are the view kinds handed to AddNewView through state.range(0).
BENCHMARK(BM_CopiesOfOneView)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
