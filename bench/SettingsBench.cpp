// Loading and saving the program settings with full lists, the start-up and exit path: every
// field with an alias, every roll-up field with a rule, every style category with a title, the
// spelling and custom field lists, twenty file associations and ten progress bands.
#include "platform/SettingsStore.h"
#include "records/FieldRules.h"
#include "records/ProjectDefaults.h"
#include "shell/AppSettings.h"
#include "shell/ApplicationState.h"
#include "shell/ProgressBandTable.h"
#include "values/ProjectLocale.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Times a load of the settings followed by a save, against a store filled beforehand in a
// temporary directory. The band table keeps its texts in a plain list and reaches the load and
// save through the hooks. Each iteration reuses the same store, application state and table, so a
// later round reads back what the round before it saved.
struct Bands : IProgressBandTable {
    std::vector<std::string> texts;
    void Clear() override { texts.clear(); }
    void AppendFromText(const std::string& text) override { texts.push_back(text); }
    void FillBuiltInWhenEmpty() override {}
    int GetCount() const override { return static_cast<int>(texts.size()); }
    std::string Format(int index) const override { return texts[static_cast<size_t>(index)]; }
};

void LoadAndSave(benchmark::State& state)
{
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/tv-settings-bench-XXXXXX";
    const fs::path dir = mkdtemp(pattern);
    // XDG_CONFIG_HOME by convention outranks HOME, so it is cleared to let the temporary HOME
    // decide.
    setenv("HOME", dir.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    tvplatform::SettingsStore store(dir / "settings.conf");
    const std::string root = "Software\\Morrowfield\\Torvanel\\";
    for (int field = 0; field < kRollupFieldCount; ++field) {
        store.SetString(root + "Field Titles", FieldNameFromIndex(field), "Alias " + std::to_string(field));
        if (IsRollupField(field))
            store.SetDword(root + "Rollup Fields", FieldNameFromIndex(field), 1);
    }
    for (int category = 0; category < kStyleCategoryCount; ++category)
        store.SetString(root + "Border Titles", StyleCategoryName(category), "Title");
    for (int n = 0; n < 20; ++n)
        store.SetString(root + "File Associations", "/plans/source" + std::to_string(n) + ".mpp",
                        "/plans/chart" + std::to_string(n) + ".tvs");
    for (int n = 0; n < 10; ++n)
        store.SetString(root + "Kanban Progress Bands", "Band" + std::to_string(n), "Band,0,0,10,3");
    store.Save();

    Bands bands;
    AppSettingsHooks hooks;
    hooks.progressBands = &bands;
    // Reports one made-up view without reading a folder. Names and kinds are parallel lists, so
    // each name needs exactly one kind.
    hooks.scanViewFolder = [](const std::string&, std::vector<std::string>& names, std::vector<int>& kinds) {
        names.push_back("view");
        kinds.push_back(0);
    };
    CApplicationState app;
    for (auto _ : state) {
        LoadAppSettings(store, app, hooks);
        SaveAppSettings(store, app, hooks);
    }
    // Runs after the loop, so the clean-up is not timed.
    fs::remove_all(dir);
}

} // namespace

BENCHMARK(LoadAndSave)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
