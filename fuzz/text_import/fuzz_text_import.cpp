// The delimited-text import over any bytes, through the import driver as a user's file comes
// in: header and delimiter detection, the language, the task records with their levels and
// keys, assignments, links, derived fields, renumbering and both outline builders. A failed
// import must leave the open project as it was.
#include "FuzzSupport.h"

#include "exchange/ProjectImport.h"
#include "platform/UiServices.h"
#include "records/CalendarLibrary.h"
#include "records/ProjectRecords.h"
#include "schedule/CriticalPathScheduler.h"
#include "values/FieldIds.h"

#include <cstdint>
#include <string>

namespace {

const tvfuzz::ScratchFile* g_file = nullptr;
CCriticalPathScheduler g_scheduler;
// Inputs beyond this size add nothing the small ones do not reach.
constexpr std::size_t kMaxInput = 64 * 1024;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tvfuzz::QuietLogStopAtInternalErrors();
    g_file = &tvfuzz::ScratchFileNamed("import.txt");
    InitCalendarLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxInput)
        return 0;
    g_file->Write(data, size);
    tvplatform::ScriptedUiServices ui;

    CProjectRecords records(CProjectServices(&g_scheduler, ui, tvplatform::NoAppServices()));
    const int kept = records.CreateTaskData(1, 1, 1, -1);
    records.GetTaskDataAt(kept)->SetText(FID_NAME, "kept");
    records.TaskList().SetNextUniqueId(2);
    const bool imported = ImportProjectFile(records, g_file->Path().string(), "", "", false);
    if (!imported) {
        TV_FUZZ_EXPECT(records.TaskList().GetTaskCount() == 2, "a failed import changed the open project");
        TV_FUZZ_EXPECT(records.GetTaskDataAt(1)->GetText(FID_NAME) == "kept", "a failed import changed a task");
        return 0;
    }
    for (int i = 1; i < records.TaskList().GetTaskCount(); ++i) {
        TV_FUZZ_EXPECT(records.GetTaskLevelAt(i) >= 1, "a task below level 1");
        TV_FUZZ_EXPECT(records.GetTaskLevelAt(i) <= records.GetTaskLevelAt(i - 1) + 1, "an outline level jump");
    }
    return 0;
}
