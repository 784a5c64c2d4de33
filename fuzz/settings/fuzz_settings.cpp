// The settings file over any bytes, through the store's loading (the file named when the store
// is made). Every key and value the store then lists must be found again by its path and name.
// Saving is left out: nothing here writes the settings file.
#include "FuzzSupport.h"

#include "platform/SettingsStore.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {
const tvfuzz::ScratchFile* g_file = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tvfuzz::QuietLogStopAtInternalErrors();
    g_file = &tvfuzz::ScratchFileNamed("settings.conf");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    g_file->Write(data, size);
    tvplatform::SettingsStore store(g_file->Path());
    std::vector<std::string> paths = {""};
    while (!paths.empty()) {
        const std::string path = paths.back();
        paths.pop_back();
        TV_FUZZ_EXPECT(store.KeyExists(path), "listed key " + path);
        for (std::size_t i = 0; i < store.ValueCount(path); ++i) {
            const auto name = store.ValueNameAt(path, i);
            TV_FUZZ_EXPECT(name.has_value(), "value " + std::to_string(i) + " of " + path);
            const auto value = store.GetValue(path, *name);
            TV_FUZZ_EXPECT(value.has_value() && value->name == *name, "value " + *name + " of " + path);
        }
        for (std::size_t i = 0; i < store.SubkeyCount(path); ++i) {
            const auto name = store.SubkeyNameAt(path, i);
            TV_FUZZ_EXPECT(name.has_value() && !name->empty(), "subkey " + std::to_string(i) + " of " + path);
            paths.push_back(path.empty() ? *name : path + "\\" + *name);
        }
    }
    return 0;
}
