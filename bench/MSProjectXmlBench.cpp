// Writing and reading a generated project in the exchange XML of other planning programs: the
// exchange benchmarks' grouped project (BenchProject.h: the scheduler bench's plain network, 1.5
// links per task, lags on a quarter of them, a summary task above every ten tasks, on the
// standard calendar), scheduled once. The project is saved
// with CProjectDocument::SaveAsMSProjectXml; the file is then opened into new records
// (ImportMSProjectXML with its roll-ups) and scheduled with CalculateSchedule, and opened again
// as the program's Open does it (CProjectDocument::OnOpenDocument: the format decided from the
// file's first bytes, then the import driver), which should take at most 1.2 times as long.
//
//   MSProjectXmlBench [TASKS]     (default 100000)
//
// Prints the file size, the write speed and the open and schedule times, each as wall time with
// the processor time of the process in brackets (on a loaded machine the wall time also holds
// the time spent waiting for a processor). Run each size in its own process.
#include "BenchTimes.h"
#include "BenchProject.h"

#include "document/ProjectDocument.h"
#include "exchange/MSProjectXmlExport.h"
#include "exchange/MSProjectXMLImport.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "values/FieldIds.h"
#include "calendars/Calendar.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using benchtimes::STimes;

STimes Seconds(const std::function<void()>& work) { return benchtimes::Measure(work); }

} // namespace

int main(int argc, char** argv)
{
    const int tasks = argc > 1 ? std::atoi(argv[1]) : 100000;
    if (tasks < 10) {
        std::fprintf(stderr, "usage: MSProjectXmlBench [TASKS]\n");
        return 2;
    }
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tv-msxml-bench-" + std::to_string(::getpid()) + ".xml");

    CProjectDocument document(benchnet::ScheduledServices());
    benchnet::BuildGroupedProject(document.GetRecords(), benchnet::MakeNetwork(tasks, false));
    bool saved = false;
    const STimes write = Seconds([&] { saved = document.SaveAsMSProjectXml(path.string()); });
    if (!saved) {
        std::fprintf(stderr, "saving %s failed\n", path.c_str());
        return 1;
    }
    const double megabytes = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    std::string text;
    const STimes build = Seconds([&] { text = MSProjectXmlText(document.GetRecords()); });

    CProjectRecords opened(benchnet::ScheduledServices());
    bool imported = false;
    std::string reason;
    const STimes open = Seconds([&] { imported = ImportMSProjectXML(opened, path.string(), reason); });
    const STimes schedule = Seconds([&] { opened.CalculateSchedule(0); });
    CProjectDocument program(benchnet::ScheduledServices());
    bool programOpened = false;
    const STimes programOpen = Seconds([&] { programOpened = program.OnOpenDocument(path.string()); });
    const int programTasks = program.GetRecords().TaskList().GetTaskCount();
    program.OnCloseDocument();
    std::filesystem::remove(path);
    if (!imported) {
        std::fprintf(stderr, "opening failed: %s\n", reason.c_str());
        return 1;
    }
    if (!programOpened || programTasks != opened.TaskList().GetTaskCount()) {
        std::fprintf(stderr, "the program's Open failed or read %d tasks instead of %d\n", programTasks,
                     opened.TaskList().GetTaskCount());
        return 1;
    }
    std::printf("tasks %d (+%d summaries), links %zu, file %.1f MB\n", tasks, tasks / 10,
                static_cast<std::size_t>(opened.Links().Count()), megabytes);
    std::printf("save %.3f s [%.3f] (%.0f MB/s); text alone %.3f s [%.3f] (%.0f MB/s)\n", write.wall,
                write.processor, megabytes / write.wall, build.wall, build.processor, megabytes / build.wall);
    std::printf("open %.3f s [%.3f], schedule %.3f s [%.3f], together %.3f s [%.3f]\n", open.wall, open.processor,
                schedule.wall, schedule.processor, open.wall + schedule.wall, open.processor + schedule.processor);
    std::printf("program's Open (OnOpenDocument) %.3f s [%.3f], %.2fx the import and schedule above\n",
                programOpen.wall, programOpen.processor,
                programOpen.processor / (open.processor + schedule.processor));
    return 0;
}
