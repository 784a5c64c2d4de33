// The "proj" element of a native document over any bytes: the bytes are read as a document
// whose "proj" goes to the records' reader. Every project read must have distinct task keys
// outside the dummy range and levels that step down at most one at a time; what the writer
// then makes of it reads back to the same text.
#include "FuzzSupport.h"

#include "records/ProjReader.h"
#include "records/ProjWriter.h"
#include "records/ProjectRecords.h"
#include "records/ProjectServices.h"
#include "records/ScheduleCalculator.h"
#include "values/TaskKey.h"
#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

#include <cstdint>
#include <string>
#include <unordered_set>

namespace {

// Schedules nothing: the target is the reader, not the scheduler.
struct SNoScheduler : IScheduleCalculator {
    int CalculateSchedule(CProjectRecords&, int) override { return 1; }
    bool CalculateSummarySchedule(CProjectRecords&) override { return true; }
};

// What the records are given: the scheduler above, no user interface, no profile.
const CProjectServices& Services()
{
    static SNoScheduler scheduler;
    static const CProjectServices services(&scheduler, tvplatform::SilentUiServices(), tvplatform::NoAppServices());
    return services;
}

struct SRoot : CXMLObject {
    explicit SRoot(CProjReader& reader) : proj(reader) {}
    int OnStartElement(CXMLInputStream& input, std::string_view name) override
    {
        if (name == "proj" && input.GetDepth() == 1)
            proj.OnBegin(input);
        return 0;
    }
    CProjReader& proj;
};

bool Read(std::string_view text, CProjectRecords& records)
{
    CProjReader reader(records);
    SRoot root(reader);
    CXMLInputStream input;
    return input.ParseBuffer(text, root) && reader.WasProjRead();
}

std::string Written(CProjectRecords& records)
{
    std::string text;
    CXMLOutputStream stream(text);
    stream.BeginElement("project");
    stream.CloseStartTag();
    WriteProjElement(records, stream, true);
    stream.EndElement("project");
    return text;
}

void CheckTasks(const CProjectRecords& records, const std::string& input)
{
    std::unordered_set<TaskKey> keys;
    for (int i = 0; i < records.TaskList().GetTaskCount(); ++i) {
        const TaskKey key = records.GetTaskUidAt(i);
        TV_FUZZ_EXPECT(keys.insert(key).second, "key " + std::to_string(key) + " twice in " + input);
        TV_FUZZ_EXPECT(!IsDummyTaskKey(key), "dummy key in " + input);
        if (i > 0)
            TV_FUZZ_EXPECT(records.GetTaskLevelAt(i) >= 1 &&
                               records.GetTaskLevelAt(i) <= records.GetTaskLevelAt(i - 1) + 1,
                           "level at " + std::to_string(i) + " in " + input);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The project reader's assertion lines name outside input.
    tvfuzz::QuietLogStopAtInternalErrors("ProjectXML");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    CProjectRecords records(Services());
    if (!Read(input, records))
        return 0;
    CheckTasks(records, input);
    const std::string text = Written(records);
    CProjectRecords again(Services());
    TV_FUZZ_EXPECT(Read(text, again), "written text does not read: " + text);
    const std::string textAgain = Written(again);
    TV_FUZZ_EXPECT(textAgain == text, text + "\nreads back as\n" + textAgain);
    return 0;
}
