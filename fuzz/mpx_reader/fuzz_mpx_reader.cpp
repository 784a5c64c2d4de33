// The MPX reader over any bytes: the header pass (header line, language detection on the raw
// bytes, settings, calendar and project-header records, the task model), one task made for
// each task record as the import driver would, then the body pass (resources, notes,
// assignments). The reader must neither crash nor trip an internal check, whatever it reads.
#include "FuzzSupport.h"

#include "exchange/MPXImport.h"
#include "records/ProjectRecords.h"
#include "values/ProjectLocale.h"

#include <cstdint>
#include <string>

namespace {

const tvfuzz::ScratchFile* g_file = nullptr;
// Tasks made from one file at most: enough for every path, small enough to stay quick.
constexpr int kMaxTasks = 500;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tvfuzz::QuietLogStopAtInternalErrors();
    g_file = &tvfuzz::ScratchFileNamed("plan.mpx");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    g_file->Write(data, size);
    CProjectRecords records{CProjectServices()};
    if (!records.TaskLines().OpenTaskLineFile(g_file->Path().string(), 2, false))
        tvfuzz::Fail("cannot open the scratch file");
    if (ImportMPXHeader(records)) {
        // The driver's task building, reduced to one task per task record.
        int made = 0;
        do {
            ++made;
            records.CreateTaskData(made, static_cast<TaskKey>(made), 1, static_cast<std::int32_t>(records.TaskLines().File().LastLinePosition()));
        } while (made < kMaxTasks && records.TaskLines().File().ReadLine());
        ImportMPXBody(records);
        for (int i = 0; i < records.TaskList().GetTaskCount(); ++i)
            (void)records.GetTaskAssignments(i);
    }
    records.TaskLines().CloseTaskLineFile();
    return 0;
}
