// A native document (".tvs") opened through the document over any bytes: the element "project"
// with "proj", "webInfo", "printInfo", "filters", "pageLayouts", "views" and "baseline", and the
// steps that follow a read (library folders, default views, page-layout names, locale, task ids
// and calendars). A refused file leaves no view and no filter and releases the file; an accepted
// one holds a view of each kind. A file with a task that carries no "Duration" opens with its
// stored dates unscheduled, and its save gives every task a duration, so the next open schedules
// it: the accepted plan is scheduled here as the first edit would, and what the document then
// saves opens again and saves to the same text.
#include "FuzzSupport.h"

#include "document/ProjectDocument.h"
#include "records/CalendarLibrary.h"
#include "records/ProjectServices.h"
#include "schedule/CriticalPathScheduler.h"
#include "viewstyles/ViewManager.h"
#include "xml/XMLOutput.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const tvfuzz::ScratchFile* g_file = nullptr;
const tvfuzz::ScratchFile* g_copy = nullptr;

std::string Saved(CProjectDocument& document)
{
    std::string text;
    CXMLOutputStream stream(text);
    document.WriteProjectElement(stream, false, true);
    return text;
}

void CheckRefused(CProjectDocument& document)
{
    TV_FUZZ_EXPECT(!document.IsLocked(), "a refused file stays locked");
    TV_FUZZ_EXPECT(document.GetViewManager().GetViewCount() == 0, "a refused file left views");
    TV_FUZZ_EXPECT(document.GetFilterManager().m_filters.empty(), "a refused file left filters");
}

// What the documents are given: the program's scheduler, which a read runs over a plan whose
// every task has a duration; no user interface, no profile.
const CProjectServices& Services()
{
    static CCriticalPathScheduler scheduler;
    static const CProjectServices services(&scheduler, tvplatform::SilentUiServices(), tvplatform::NoAppServices());
    return services;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The project reader's assertion lines name outside input.
    tvfuzz::QuietLogStopAtInternalErrors("ProjectXML");
    g_file = &tvfuzz::ScratchFileNamed("Plan.tvs");
    static const tvfuzz::ScratchFile copy("Saved.tvs");
    g_copy = &copy;
    // Library folders, settings and temporary files in an empty private home: the user's own
    // views, layouts and filters would make every run depend on them.
    const std::string home = g_file->Folder().string();
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "TMPDIR"})
        setenv(name, home.c_str(), 1);
    // The calendar library as the program loads it at start-up: here the built-in calendars.
    InitCalendarLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    g_file->Write(data, size);
    CProjectDocument document(Services());
    if (!document.ReadProjectFile(g_file->Path().string())) {
        CheckRefused(document);
        document.OnCloseDocument();
        return 0;
    }
    const CViewManager& views = document.GetViewManager();
    for (int kind = 0; kind < kViewKindCount; ++kind)
        TV_FUZZ_EXPECT(views.FindFirstViewOfKind(kind) >= 0, "no view of kind " + std::to_string(kind));
    document.CalculateIfNotLinked();
    const std::string first = Saved(document);
    document.OnCloseDocument();

    const auto bytes = reinterpret_cast<const std::uint8_t*>(first.data());
    g_copy->Write(bytes, first.size());
    CProjectDocument again(Services());
    TV_FUZZ_EXPECT(again.ReadProjectFile(g_copy->Path().string()), "a saved document does not open:\n" + first);
    const std::string second = Saved(again);
    again.OnCloseDocument();
    TV_FUZZ_EXPECT(second == first, first + "\nopens and saves as\n" + second);
    return 0;
}
