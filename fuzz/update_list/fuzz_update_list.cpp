// The update list the update server sends, over any bytes: a list is either refused whole
// (no entries) or gives entries whose names are plain file names inside the two folders, and
// reading it again gives the same entries. The updater's report lines go through the same
// bytes: whatever they hold, they only show texts.
#include "FuzzSupport.h"
#include "platform/UiServices.h"

#include "shell/UpdateList.h"
#include "shell/UpdaterReports.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tvfuzz::QuietLogStopAtInternalErrors();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string program = "/opt/torvanel/bin", views = "/home/u/Views and Templates";
    std::vector<UpdateEntry> entries;
    std::string reason;
    const bool ok = ParseUpdateList(text, program, views, entries, reason);
    TV_FUZZ_EXPECT(ok == reason.empty(), "a refusal gives its reason: " + reason);
    TV_FUZZ_EXPECT(ok || entries.empty(), "a refused list gives no entries");
    for (const UpdateEntry& entry : entries) {
        TV_FUZZ_EXPECT(IsPlainUpdateFileName(entry.name), "plain name " + entry.name);
        TV_FUZZ_EXPECT(entry.path == program + "/" + entry.name || entry.path == views + "/" + entry.name,
                       "path inside a folder: " + entry.path);
    }
    std::vector<UpdateEntry> again;
    std::string reasonAgain;
    TV_FUZZ_EXPECT(ParseUpdateList(text, program, views, again, reasonAgain) == ok && again.size() == entries.size(),
                   "a second reading agrees");

    CUpdaterReports reports(tvplatform::SilentUiServices());
    reports.Feed(text);
    return 0;
}
