/*
 * Tests how application settings travel from a settings store into the application state and
 * program-wide tables, and back again on save. The fixture joins a temporary store with a fake
 * recovery handler and band table through hooks; a test typically fills the store, loads, checks
 * the state, saves and then reads the file through a second store. Custom colours, field lists,
 * roll-up rules and titles outlive a single test, so the fixture's destructor resets them by
 * loading from an empty store.
 */
#include "shell/AppSettings.h"

#include "UserSettingsFixture.h"
#include "records/FieldRules.h"
#include "records/ProjectDefaults.h"
#include "shell/ApplicationState.h"
#include "shell/DefaultProgressBandTable.h"
#include "shell/ProgressBandTable.h"
#include "shell/RecoveryHandler.h"
#include "values/ProgramFieldLists.h"
#include "values/ProjectLocale.h"

#include <map>

namespace {

constexpr const char* kSettings = "Software\\Morrowfield\\Torvanel";
const std::string kOptions = std::string(kSettings) + "\\Options";
std::string Sub(const char* name) { return std::string(kSettings) + "\\" + name; }

// Records the interval that loading passes on, in milliseconds, and gives a fixed identifier that
// tests can look for in the store.
struct FakeRecovery : IRecoveryHandler {
    std::string identifier = "session-42";
    int interval = 0;
    std::string GetRestartIdentifier() const override { return identifier; }
    void SetAutosaveInterval(int milliseconds) override { interval = milliseconds; }
};

// Keeps band texts as they are; "Not Started,0,0,10,3" and the others are its built-in bands.
struct FakeBands : IProgressBandTable {
    std::vector<std::string> texts;
    void Clear() override { texts.clear(); }
    void AppendFromText(const std::string& text) override { texts.push_back(text); }
    // Existing bands are kept, so the built-in ones appear only if loading has added none before
    // this call.
    void FillBuiltInWhenEmpty() override
    {
        if (texts.empty())
            texts = {"Not Started,0,0,10,3", "In Progress,1,50,10,3", "Completed,100,100,10,3"};
    }
    int GetCount() const override { return static_cast<int>(texts.size()); }
    std::string Format(int index) const override
    {
        // An index outside the table gives an empty text instead of reading past the vector.
        return index >= 0 && index < GetCount() ? texts[static_cast<size_t>(index)] : "";
    }
};

struct AppSettingsTest : UserSettingsFixture {
    tvtest::ScopedEnv homeEnv{"HOME", (dir / "home").string()};
    tvtest::ScopedEnv configEnv{"XDG_CONFIG_HOME", std::nullopt};
    FakeRecovery recovery;
    FakeBands bands;
    // Read each time the hook is called, so a test can take the handler away after the fixture has
    // been built.
    bool withHandler = true;
    AppSettingsHooks hooks;
    CApplicationState app;

    AppSettingsTest()
    {
        hooks.recoveryHandler = [this]() -> IRecoveryHandler* { return withHandler ? &recovery : nullptr; };
        hooks.progressBands = &bands;
        // A views folder that holds views: nothing is copied.
        hooks.scanViewFolder = [](const std::string&, std::vector<std::string>& names, std::vector<int>& kinds) {
            // Names and kinds are parallel lists, so each name needs a kind at the same position.
            names.push_back("Default WBS View");
            kinds.push_back(0);
        };
    }
    ~AppSettingsTest() override
    {
        // The program-wide tables go back to their first-start state for the next test.
        tvplatform::SettingsStore empty(dir / "empty.conf");
        // The recovery handler and band table are left out, so this load resets the shared tables
        // without using the fakes.
        LoadAppSettings(empty, app, AppSettingsHooks{nullptr, nullptr, hooks.scanViewFolder});
        // The colours need their own reset, because a load without stored colours leaves them as
        // they are.
        CustomColors().fill(0xFFFFFF);
    }

    void Load() { LoadAppSettings(store, app, hooks); }
    void Save() { SaveAppSettings(store, app, hooks); }
    std::optional<tvplatform::SettingsValue> Option(const std::string& name) { return store.GetValue(kOptions, name); }
};

} // namespace

TEST_F(AppSettingsTest, AFirstStartGivesTheDefaults)
{
    // A mark that no default would produce, to show further down that loading did not touch the
    // colours.
    CustomColors()[0] = 0x123456;
    Load();
    EXPECT_EQ(app.m_defaultViewNames[CApplicationState::DV_SWIM_LANE], "Default Swim Lane View");
    EXPECT_EQ(app.m_defaultViewNames[CApplicationState::DV_EXCEL], "Default WBS View");
    EXPECT_EQ(app.m_promptProjectSetup, 1);
    EXPECT_EQ(app.m_autoRecoverInterval, 5);
    EXPECT_EQ(app.m_autoRecover, 1);
    EXPECT_EQ(app.m_outlineDataFetch, 2);
    EXPECT_EQ(app.m_tooltips, 1);
    EXPECT_EQ(app.m_updateServer, "");
    EXPECT_EQ(app.m_documentFolder, (dir / "home" / "Documents").string());
    // With no other folder known, the last used folder starts as the document folder.
    EXPECT_EQ(app.m_lastFolder, app.m_documentFolder);
    EXPECT_EQ(app.m_templateFolder, (dir / "home" / "Documents" / "Torvanel" / "Views and Templates").string());
    EXPECT_EQ(app.m_templateFolderAsLoaded, app.m_templateFolder);
    EXPECT_EQ(CustomTaskFields(), DefaultCustomTaskFields());
    EXPECT_EQ(SpellcheckFields(), DefaultSpellcheckFields());
    EXPECT_EQ(bands.texts, (std::vector<std::string>{"Not Started,0,0,10,3", "In Progress,1,50,10,3",
                                                     "Completed,100,100,10,3"}));
    EXPECT_EQ(CustomColors()[0], 0x123456u); // no "CustomColors": the colours stay
    // The setting is in minutes and the handler takes milliseconds: 5 minutes become 300000.
    EXPECT_EQ(recovery.interval, 5 * 60000);
}

TEST_F(AppSettingsTest, NumbersAreClampedAndWrongTypesGiveDefaults)
{
    struct Case {
        std::uint32_t interval;
        std::uint32_t fetch;
        int expectedInterval;
        int expectedFetch;
    };
    // The interval is held between 1 and 30, so 45 becomes 30. 0xFFFFFFFF gives 1 and not 30,
    // because it counts as -1. The fetch mode is not clamped: 7 and 0xFFFFFFFF fall back to the
    // default 2, while 0 and 1 are kept.
    const Case kCases[] = {
        {0, 7, 1, 2}, {45, 0xFFFFFFFF, 30, 2}, {30, 0, 30, 0}, {1, 1, 1, 1}, {0xFFFFFFFF, 3, 1, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.interval);
        store.SetDword(kOptions, "AutoRecoverInterval", c.interval);
        store.SetDword(kOptions, "ProjectOutlineDataFetch", c.fetch);
        Load();
        EXPECT_EQ(app.m_autoRecoverInterval, c.expectedInterval);
        EXPECT_EQ(app.m_outlineDataFetch, c.expectedFetch);
        EXPECT_EQ(recovery.interval, c.expectedInterval * 60000);
    }
    // Each of these three has the wrong type. No text is converted to a number, so "12" gives the
    // default 5 although 12 would be within the limits.
    store.SetString(kOptions, "PromptProjectSetup", "0");
    store.SetDword(kOptions, "SwimlaneView", 3);
    store.SetString(kOptions, "AutoRecoverInterval", "12");
    Load();
    EXPECT_EQ(app.m_promptProjectSetup, 1);
    EXPECT_EQ(app.m_defaultViewNames[CApplicationState::DV_SWIM_LANE], "Default Swim Lane View");
    EXPECT_EQ(app.m_autoRecoverInterval, 5);
}

TEST_F(AppSettingsTest, CustomColorsFillSlotsInOrder)
{
    struct Case {
        const char* text;
        std::vector<std::uint32_t> first; // the first slots; the rest must be white
    };
    // One colour more than there are slots; the seventeenth must be dropped without writing past
    // the end.
    const std::string seventeen = "000001 000002 000003 000004 000005 000006 000007 000008 000009 00000A 00000B "
                                  "00000C 00000D 00000E 00000F 000010 000011";
    // Digits may be few and in either case, and repeated spaces do not use up a slot. A code that
    // cannot be read does use one, so in the last case 0000FF lands in the fourth slot, behind
    // three white ones.
    const Case kCases[] = {
        {"0000FF 00FF00 FF0000", {0x0000FF, 0x00FF00, 0xFF0000}},
        {seventeen.c_str(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"ff  1", {0xFF, 0x1}},
        {"1234567 0000FF", {0xFFFFFF, 0x0000FF}}, // too long: the slot stays white
        {"-1 zz 0x12 0000FF", {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x0000FF}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        // Filled with black first, so the white expected in unused slots must have been written by
        // the load.
        CustomColors().fill(0);
        LoadCustomColors(c.text);
        for (size_t i = 0; i < 16; ++i)
            EXPECT_EQ(CustomColors()[i], i < c.first.size() ? c.first[i] : 0xFFFFFFu) << "slot " << i;
    }
    // Only the first 254 characters are read.
    LoadCustomColors(std::string(254, ' ') + "0000FF");
    // The colour starts at character 255, just past the limit, so the slot turns white and not
    // 0000FF.
    EXPECT_EQ(CustomColors()[0], 0xFFFFFFu);

    CustomColors().fill(0xFFFFFF);
    CustomColors()[0] = 0x0000FF; // red
    const std::string text = FormatCustomColors();
    EXPECT_EQ(text.substr(0, 14), "0000FF FFFFFF ");
    // Sixteen codes of six digits with fifteen spaces between them: 96 + 15 = 111 characters.
    EXPECT_EQ(text.size(), 16u * 7 - 1);
    store.SetString(kOptions, "CustomColors", "");
    Load();
    EXPECT_EQ(CustomColors()[0], 0x0000FFu); // "" leaves them unchanged
    Save();
    EXPECT_EQ(Option("CustomColors")->data, text);
}

TEST_F(AppSettingsTest, ListsSkipUnknownNamesAndWrongTypes)
{
    // The lower-case name is still found; saving writes it as "Text3".
    store.SetDword(Sub("Custom Task Fields"), "text3", 1);
    store.SetDword(Sub("Custom Task Fields"), "No Such Field", 1);
    store.SetDword(Sub("Custom Task Fields"), "% Complete", 1);
    // For this list the presence of the name counts, not its number, so 0 still selects the field.
    store.SetDword(Sub("Spellcheck Fields"), "Notes", 0);
    store.SetDword(Sub("Rollup Fields"), "Text1", 3);                         // not a roll-up field
    store.SetString(Sub("Rollup Fields"), FieldNameFromIndex(FID_COST1), "2"); // not a number
    // The higher bits are dropped: 0x105 is read as 5, and 5 is what gets saved.
    store.SetDword(Sub("Rollup Fields"), FieldNameFromIndex(FID_NUMBER1), 0x105);
    store.SetDword(Sub("Rollup Fields"), "Nonsense", 4);
    store.SetString(Sub("Border Titles"), "critical task", "ignored");
    store.SetString(Sub("Border Titles"), "Critical Milestone", "Key dates");
    // This style category is tied to a field, so its title is kept as the field's alias. It is
    // saved under the field titles, which leaves one entry among the border titles.
    store.SetString(Sub("Border Titles"), "Flag5", "Urgent");
    store.SetString(Sub("Field Titles"), "No Such Field", "lost");
    store.SetString(Sub("Field Titles"), "Text2", "Owner");
    store.SetString(Sub("Field Titles"), "Text3", "");
    store.SetString(Sub("Kanban Progress Bands"), "Band0", "Review,20,60");
    store.SetString(Sub("Kanban Progress Bands"), "Band1", "");
    store.SetDword(Sub("Kanban Progress Bands"), "Band2", 5);
    store.SetString(Sub("Kanban Progress Bands"), "Band3", "In,Review,5,50,4,2");
    Load();

    EXPECT_EQ(CustomTaskFields(), (std::vector<int>{57, FindFieldByTitle("% Complete")}));
    EXPECT_EQ(SpellcheckFields(), (std::vector<int>{FID_NOTES}));
    EXPECT_EQ(DefaultRollupRules()[FID_TEXT1], 0);
    EXPECT_EQ(DefaultRollupRules()[FID_COST1], 0);
    EXPECT_EQ(DefaultRollupRules()[FID_NUMBER1], 5);
    EXPECT_EQ(GetGlobalStyleCategoryTitle(0), "");
    EXPECT_EQ(GetGlobalStyleCategoryTitle(1), "Key dates");
    EXPECT_EQ(GetDefaultFieldAlias(FID_FLAG5), "Urgent");
    EXPECT_EQ(GetDefaultFieldAlias(FID_TEXT2), "Owner");
    EXPECT_EQ(GetDefaultFieldAlias(FID_BLANK), ""); // an unknown name changes nothing
    // The two aliases are those of Flag5, which came from the border titles, and Text2.
    EXPECT_EQ(DefaultAliasFieldIds().size(), 2u);
    // Unusable entries are skipped without leaving gaps, so Band3 becomes the second band and is
    // saved as Band1.
    EXPECT_EQ(bands.texts, (std::vector<std::string>{"Review,20,60", "In,Review,5,50,4,2"}));

    // Saved, the lists hold only what was read, under the catalogue's names.
    Save();
    tvplatform::SettingsStore saved(file);
    EXPECT_EQ(saved.ValueCount(Sub("Custom Task Fields")), 2u);
    EXPECT_TRUE(saved.GetValue(Sub("Custom Task Fields"), "Text3"));
    EXPECT_EQ(saved.ValueCount(Sub("Rollup Fields")), 1u);
    EXPECT_EQ(saved.GetValue(Sub("Rollup Fields"), FieldNameFromIndex(FID_NUMBER1))->dword, 5u);
    EXPECT_EQ(saved.ValueCount(Sub("Border Titles")), 1u);
    EXPECT_EQ(saved.GetValue(Sub("Field Titles"), "Flag5")->data, "Urgent");
    EXPECT_FALSE(saved.GetValue(Sub("Field Titles"), "No Such Field"));
    EXPECT_EQ(saved.GetValue(Sub("Kanban Progress Bands"), "Band1")->data, "In,Review,5,50,4,2");
    // Saving replaces the whole section, so entries that were not read are gone from the file.
    EXPECT_FALSE(saved.GetValue(Sub("Kanban Progress Bands"), "Band2"));
}

TEST_F(AppSettingsTest, TheProgramsBandTableKeepsOnlyBandsThatRead)
{
    CDefaultProgressBandTable table;
    // The real table takes the place of the fake, so here the texts are parsed and checked instead
    // of being kept as they are.
    hooks.progressBands = &table;
    // No section at all gives the built-in bands.
    Load();
    ASSERT_EQ(table.GetCount(), 3);
    EXPECT_EQ(table.Format(2), "Completed,100,100,10,3");

    store.SetString(Sub("Kanban Progress Bands"), "Band0", "Review,20,60");
    store.SetString(Sub("Kanban Progress Bands"), "Band1", "X,Y");           // too few parts
    store.SetString(Sub("Kanban Progress Bands"), "Band2", "Late,101,50");   // start above 100
    store.SetString(Sub("Kanban Progress Bands"), "Band3", "Wide,0,0,5,70000"); // columns too many
    store.SetString(Sub("Kanban Progress Bands"), "Band4", "In,Review,5,50,4,2");
    store.SetDword(Sub("Kanban Progress Bands"), "Band5", 7);                // not a text
    store.SetString(Sub("Kanban Progress Bands"), "Band6", "");
    Load();
    // Of the seven entries Band0 and Band4 can be read, and they move up to positions 0 and 1.
    ASSERT_EQ(table.GetCount(), 2);
    // The two missing parts are filled in with 10 and 3, so the saved text is longer than the one
    // read.
    EXPECT_EQ(table.Format(0), "Review,20,60,10,3");
    // The name itself contains a comma and must come through reading, formatting and saving
    // unchanged.
    EXPECT_EQ(table.Format(1), "In,Review,5,50,4,2");
    EXPECT_EQ(table.Format(2), "");

    Save();
    {
        tvplatform::SettingsStore saved(file);
        EXPECT_EQ(saved.GetValue(Sub("Kanban Progress Bands"), "Band0")->data, "Review,20,60,10,3");
        EXPECT_EQ(saved.GetValue(Sub("Kanban Progress Bands"), "Band1")->data, "In,Review,5,50,4,2");
        EXPECT_EQ(saved.ValueCount(Sub("Kanban Progress Bands")), 2u);
        // The saved file reads back as the same bands.
        table.Clear();
        // The table was cleared just before, so the bands checked next can only come from the
        // saved file.
        LoadAppSettings(saved, app, hooks);
        ASSERT_EQ(table.GetCount(), 2);
        EXPECT_EQ(table.Format(0), "Review,20,60,10,3");
        EXPECT_EQ(table.Format(1), "In,Review,5,50,4,2");
    }

    // A section with nothing readable (the save left two bands there) gives the built-in bands.
    store.SetString(Sub("Kanban Progress Bands"), "Band0", "X,Y");
    store.SetString(Sub("Kanban Progress Bands"), "Band1", "");
    Load();
    ASSERT_EQ(table.GetCount(), 3);
    EXPECT_EQ(table.Format(0), "Not Started,0,0,10,3");
    // The hook holds a plain pointer to a local table, so it is set back to the fixture's fake
    // before that table goes away.
    hooks.progressBands = &bands;
}

TEST_F(AppSettingsTest, RenamingFlag5IsStoredAsItsFieldAlias)
{
    Load();
    // Set in the running program instead of read from the store, this title must take the same way
    // to the field alias.
    SetGlobalStyleCategoryTitle("Approved", FindStyleCategoryByName("Flag5"));
    SetGlobalStyleCategoryTitle("Late", FindStyleCategoryByName("Critical Task"));
    Save();
    EXPECT_EQ(store.GetValue(Sub("Field Titles"), "Flag5")->data, "Approved");
    EXPECT_FALSE(store.GetValue(Sub("Border Titles"), "Flag5"));
    EXPECT_EQ(store.GetValue(Sub("Border Titles"), "Critical Task")->data, "Late");
}

TEST_F(AppSettingsTest, TheRestartIdentifierMarksARunningSession)
{
    store.SetString(kOptions, "LastRestartIdentifier", "ended-badly");
    store.SetString(Sub("session-42"), "File0", "/plans/a.tvs");
    Load();
    // The identifier of the previous session is kept in the state before the stored one is
    // replaced, so the program can still tell which session did not end normally.
    EXPECT_EQ(app.m_lastRestartIdentifier, "ended-badly");
    // Read from the file before any save: loading must write the new identifier to disk at once,
    // or a crash would leave no trace of this session.
    EXPECT_EQ(tvplatform::SettingsStore(file).GetValue(kOptions, "LastRestartIdentifier")->data, "session-42");

    Save();
    EXPECT_EQ(Option("LastRestartIdentifier")->data, "");
    // A normal save ends the session, so its section with the listed files is removed along with
    // the identifier.
    EXPECT_FALSE(store.KeyExists(Sub("session-42")));

    withHandler = false;
    // Without a handler there is no identifier to store, so the value left by the save stays as it
    // was.
    Load();
    EXPECT_EQ(Option("LastRestartIdentifier")->data, "");
}

TEST_F(AppSettingsTest, LoadThenSaveKeepsAFullSetAndLeavesTheOptionsWrittenElsewhere)
{
    struct IntValue {
        const char* name;
        std::uint32_t value;
    };
    // Values with a default checked in the first-start test differ from it here, such as 12
    // against 5 for the interval, so a load that ignored the store would be noticed.
    const IntValue kInts[] = {
        {"DefaultViewType", 3}, {"SaveViews", 2}, {"PromptProjectSetup", 0}, {"MSProjectProbablyHasBeenSetup", 1},
        {"ProjectOutlineDataFetch", 1}, {"EnableAutoRecover", 0}, {"AutoRecoverInterval", 12},
        {"MSWordDateFormat", 4}, {"MSWordDurationFormat", 2}, {"MSWordExcludeSummaryTasks", 1},
    };
    const std::map<std::string, std::string> kStrings = {
        {"DocumentFolder", "/data/plans"}, {"TemplateFolder", "/data/templates"}, {"WBSView", "W"},
        {"NetworkView", "N"}, {"TaskSheetView", "T"}, {"GanttView", "G"}, {"SwimlaneView", "S"},
        {"KanbanView", "K"}, {"MSProjectWBSView", "M"}, {"ExcelView", "E"}, {"MSWordTemplate", "/t.dotx"},
    };
    for (const auto& v : kInts)
        store.SetDword(kOptions, v.name, v.value);
    for (const auto& [name, value] : kStrings)
        store.SetString(kOptions, name, value);
    store.SetDword(kOptions, "MSProjectDiagnostics", 1);
    store.SetDword(kOptions, "EnableTooltips", 0);
    store.SetString(kOptions, "UpdateServer", "updates.example.org:8443");
    // Guards the test's own premise: an entry for a field that cannot be rolled up is skipped on
    // load and would be missing after the save.
    ASSERT_TRUE(IsRollupField(FID_DATE1));
    store.SetDword(Sub("Rollup Fields"), FieldNameFromIndex(FID_DATE1), 2);
    store.SetString(Sub("Field Titles"), "Text1", "Owner");
    // Saving must leave this section standing, unlike the lists that it rewrites.
    store.SetString(Sub("File Associations"), "/p/Big.mpp", "/p/a.tvs");
    Load();
    EXPECT_EQ(app.m_diagnostics, 1);
    EXPECT_EQ(app.m_tooltips, 0);
    EXPECT_EQ(app.m_updateServer, "updates.example.org:8443");
    EXPECT_EQ(app.m_defaultViewNames[CApplicationState::DV_KANBAN], "K");
    EXPECT_EQ(app.m_lastFolder, "/data/plans");

    // Changed in the running program: not written at exit.
    app.m_diagnostics = 0;
    // The changed values all differ from the stored ones, so if saving wrote any of these three,
    // the checks on the file would fail.
    app.m_tooltips = 1;
    app.m_updateServer = "elsewhere";
    Save();
    tvplatform::SettingsStore saved(file);
    for (const auto& v : kInts) {
        SCOPED_TRACE(v.name);
        EXPECT_EQ(saved.GetValue(kOptions, v.name)->dword, v.value);
    }
    for (const auto& [name, value] : kStrings) {
        SCOPED_TRACE(name);
        EXPECT_EQ(saved.GetValue(kOptions, name)->data, value);
    }
    // Still the values put into the store before the load, not those of the running program.
    EXPECT_EQ(saved.GetValue(kOptions, "MSProjectDiagnostics")->dword, 1u);
    EXPECT_EQ(saved.GetValue(kOptions, "EnableTooltips")->dword, 0u);
    EXPECT_EQ(saved.GetValue(kOptions, "UpdateServer")->data, "updates.example.org:8443");
    EXPECT_EQ(saved.GetValue(Sub("Rollup Fields"), FieldNameFromIndex(FID_DATE1))->dword, 2u);
    EXPECT_EQ(saved.GetValue(Sub("Field Titles"), "Text1")->data, "Owner");
    EXPECT_EQ(saved.GetValue(Sub("File Associations"), "/p/Big.mpp")->data, "/p/a.tvs");
}

TEST(ApplicationState, LastFolderAndInitialValues)
{
    CApplicationState app;
    app.SetLastFolder("/home/u/plans/a.tvs");
    EXPECT_EQ(app.m_lastFolder, "/home/u/plans");
    // A bare file name has no folder part, so the last folder becomes empty and the earlier one is
    // not kept.
    app.SetLastFolder("a.tvs");
    EXPECT_EQ(app.m_lastFolder, "");
    EXPECT_TRUE(app.m_hasDefaultPrinter);
    EXPECT_FALSE(app.m_printPreview);
    // A newly built state already holds these defaults, before any settings have been loaded.
    EXPECT_EQ(app.m_outlineDataFetch, 2);
    EXPECT_EQ(app.m_autoRecoverInterval, 5);
    EXPECT_EQ(app.m_defaultViewNames[CApplicationState::DV_SWIM_LANE], "Default Swim Lane View");
}

TEST(ApplicationState, DocumentLookupsGoToTheFramesList)
{
    struct Document : IOpenDocument {
        std::string GetPathName() const override { return "/nowhere/a.tvs"; }
        std::string GetDataSourceName() const override { return "/nowhere/a.mpp"; }
    } document;
    CApplicationState app;
    // Before a list is set, the lookups act as if no document were open.
    EXPECT_TRUE(app.GetOpenDocuments().empty());
    EXPECT_FALSE(app.IsDocumentPathOpen("/nowhere/a.tvs"));
    std::vector<IOpenDocument*> opened{&document};
    app.SetOpenDocumentList(&opened);
    EXPECT_EQ(app.GetOpenDocuments().size(), 1u);
    EXPECT_TRUE(app.IsDocumentPathOpen("/nowhere/a.tvs"));
    EXPECT_EQ(app.FindDocumentByDataSource("/nowhere/a.mpp", nullptr), &document);
    // The second argument is left out of the search, so a document does not find itself as another
    // user of the same data source.
    EXPECT_EQ(app.FindDocumentByDataSource("/nowhere/a.mpp", &document), nullptr);
}
