// Link texts (the predecessor and successor fields, by ID, by Unique ID and by activity ID)
// over any text, on a small outline with summary tasks. A text the records accept as a task's
// links is written back; that text, typed again after the links were cleared, gives links that
// are written the same.
#include "FuzzSupport.h"

#include "records/ProjectRecords.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr int kLevels[] = {1, 2, 2, 1, 2, 3, 1, 1};
constexpr int kFields[] = {FID_PREDECESSORS, FID_SUCCESSORS, FID_UNIQUE_ID_PREDECESSORS, FID_UNIQUE_ID_SUCCESSORS};
constexpr char32_t kSeparators[] = {U',', U';', U'\t', U'\u3001'};

std::unique_ptr<CProjectRecords> MakeOutline(bool activities, char32_t separator)
{
    auto records = std::make_unique<CProjectRecords>(CProjectServices());
    int n = 0;
    for (int level : kLevels) {
        ++n;
        records->CreateTaskData(n, static_cast<TaskKey>(n), level, -1);
        records->TaskList().Tasks()[n]->SetText(FID_TEXT30, "A" + std::to_string(n));
    }
    records->TaskList().SetNextUniqueId(static_cast<std::uint32_t>(n) + 1);
    records->RecomputeSummaryFlags();
    records->Settings().SetProjectKind(activities ? 1 : 0);
    records->Settings().SetDisplayListSeparator(separator);
    records->Settings().SetTransferListSeparator(separator);
    return records;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tvfuzz::QuietLogStopAtInternalErrors();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const int field = input.PickValueInArray(kFields);
    const int index = input.ConsumeIntegralInRange(0, static_cast<int>(std::size(kLevels)));
    const char32_t separator = input.PickValueInArray(kSeparators);
    const bool activities = input.ConsumeBool();
    const bool exact = input.ConsumeBool();
    const std::string text = input.ConsumeRemainingBytesAsString();

    // As a plan's text read into the list.
    std::unique_ptr<CProjectRecords> records = MakeOutline(activities, separator);
    records->AddLinksFromText(records->Settings().TransferNumbers(), text, field, index, separator, exact);
    records->LinkTextHasExternalReference(text);
    for (int i = 0; i < records->TaskList().GetTaskCount(); ++i)
        for (int f : kFields)
            records->FormatLinkFieldText(records->GetTaskUidAt(i), records->Settings().DisplayNumbers(), f, 0);

    // As a typed edit of the task's field, and the text it is then shown with typed again.
    records = MakeOutline(activities, separator);
    if (records->SetLinkFieldFromText(index, field, text, true) != FTR_CHANGED)
        return 0;
    const TaskKey key = records->GetTaskUidAt(index);
    const std::string shown = records->FormatLinkFieldText(key, records->Settings().DisplayNumbers(), field, 0);
    if (shown.empty())
        return 0;
    records->SetLinkFieldFromText(index, field, "", true);
    TV_FUZZ_EXPECT(records->FormatLinkFieldText(key, records->Settings().DisplayNumbers(), field, 0).empty(), "cleared");
    TV_FUZZ_EXPECT(records->SetLinkFieldFromText(index, field, shown, true) == FTR_CHANGED,
                   "the records wrote " + shown + " for " + text);
    const std::string again = records->FormatLinkFieldText(key, records->Settings().DisplayNumbers(), field, 0);
    TV_FUZZ_EXPECT(again == shown, shown + " reads back as " + again);
    return 0;
}
