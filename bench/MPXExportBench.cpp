// MPX at 10,000 and 100,000 tasks with 1.5 links per task: the exchange benchmarks' grouped
// project (BenchProject.h, a summary task above every ten tasks) written with the default field
// set into memory, and that file read back through ImportProjectFile (header and body passes,
// tasks, links, outline, renumbering, schedule) into new records.
#include "BenchProject.h"

#include "exchange/MPXExport.h"
#include "exchange/ProjectImport.h"
#include "fielddefs/FieldSet.h"
#include "records/ProjectRecords.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Shared by both benchmarks, so the import reads exactly the kind of text the export produces. The
// copy made by str() is part of the measured export time.
std::string ExportText(CProjectRecords& project)
{
    std::ostringstream out;
    CFieldSet fields;
    ExportMPX(project, out, fields, 4, 9, false);
    return out.str();
}

// The project is built once, outside the loop, and each iteration exports it again; only the
// length of the last text is kept for the counter.
void BM_ExportMPX(benchmark::State& state)
{
    CProjectRecords project(benchnet::ScheduledServices());
    benchnet::BuildGroupedProject(project, benchnet::MakeNetwork(static_cast<int>(state.range(0)), false));
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = ExportText(project).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_ImportMPX(benchmark::State& state)
{
    // The process id in the name keeps two runs at the same time from overwriting each other's
    // file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("tv-mpx-bench-" + std::to_string(::getpid()) + ".mpx");
    std::size_t bytes = 0;
    {
        // This scope frees the source project and its text before the timed loop; only the file
        // and its size remain.
        CProjectRecords project(benchnet::ScheduledServices());
        benchnet::BuildGroupedProject(project, benchnet::MakeNetwork(static_cast<int>(state.range(0)), false));
        const std::string text = ExportText(project);
        bytes = text.size();
        // The temporary stream closes at the end of this statement, so the data is flushed before
        // the first import opens the file.
        std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto records = std::make_unique<CProjectRecords>(benchnet::ScheduledServices());
        state.ResumeTiming();
        if (!ImportProjectFile(*records, path.string(), "", "", false)) {
            // SkipWithError does not leave the loop by itself, hence the break; the file is still
            // removed afterwards.
            state.SkipWithError("the import failed");
            break;
        }
        rows = records->TaskList().GetTaskCount();
        // Destroying the imported records is kept out of the time, as their construction is.
        state.PauseTiming();
        records.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(BM_ExportMPX)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportMPX)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return benchnet::RunScheduledBenchmarks(argc, argv); }
