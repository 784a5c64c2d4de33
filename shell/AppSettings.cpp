/*
 * Moves the user's settings between the settings store and the running program: the fields of
 * CApplicationState and the program-wide lists for field titles, roll-up rules, progress bands and
 * custom colours. Single values lie in the "Options" section and go through the profile functions,
 * while each list has a subkey of its own, read and written through a CRegistryKey that is moved
 * into the subkey and back out. Loading sets built-in values first and reads the stored ones over
 * them. Saving rebuilds the list subkeys from scratch and saves the store once at the end. The
 * restart identifier links the two: loading records the one of this session and saving blanks it.
 */
#include "shell/AppSettings.h"

#include "platform/Folders.h"
#include "platform/SettingsStore.h"
#include "platform/UiServices.h"
#include "records/CalendarLibrary.h"
#include "records/FieldRules.h"
#include "records/ProjectDefaults.h"
#include "shell/AppServices.h"
#include "shell/ApplicationState.h"
#include "shell/ProgressBandTable.h"
#include "shell/RecoveryHandler.h"
#include "shell/Registry.h"
#include "values/ProgramFieldLists.h"
#include "values/ProjectLocale.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kOptions = "Options";
// Has no leading "Software" part: LoadAppSettings puts it in front for OpenKey, while
// SaveAppSettings hands this shorter path to the CRegistryKey constructor.
constexpr const char* kSettingsKey = "Morrowfield\\Torvanel";
constexpr const char* kCustomTaskFields = "Custom Task Fields";
constexpr const char* kSpellcheckFields = "Spellcheck Fields";
constexpr const char* kFieldTitles = "Field Titles";
constexpr const char* kBorderTitles = "Border Titles";
constexpr const char* kRollupFields = "Rollup Fields";
constexpr const char* kProgressBands = "Kanban Progress Bands";
constexpr const char* kLastRestartIdentifier = "LastRestartIdentifier";
constexpr std::uint32_t kWhite = 0xFFFFFF;
// Both ends belong to the range, so SaveLists leaves 20 categories, 9 to 28, out of "Border
// Titles".
constexpr int kFlagCategoryFirst = 9;
constexpr int kFlagCategoryLast = 28;

// The setting names of the default view names, in the order of CApplicationState::DefaultView.
constexpr const char* kViewNameEntries[CApplicationState::DV_COUNT] = {
    "WBSView", "NetworkView", "TaskSheetView", "GanttView", "SwimlaneView", "KanbanView", "MSProjectWBSView", "ExcelView",
};

std::string OptionsPath() { return std::string(kProfileKeyPath) + "\\" + kOptions; }

int ReadInt(const tvplatform::SettingsStore& settings, const char* entry, int defaultValue)
{
    return GetProfileInt(settings, kOptions, entry, defaultValue);
}
std::string ReadString(const tvplatform::SettingsStore& settings, const char* entry, const std::string& defaultValue)
{
    return GetProfileString(settings, kOptions, entry, defaultValue);
}
// Writes collect in the store; SaveAppSettings saves the file once at the end.
void WriteInt(tvplatform::SettingsStore& settings, const char* entry, int value)
{
    settings.SetDword(OptionsPath(), entry, static_cast<std::uint32_t>(value));
}
void WriteString(tvplatform::SettingsStore& settings, const char* entry, const std::string& value)
{
    settings.SetString(OptionsPath(), entry, value);
}

// The value names of a subkey of the key's current path; nullopt when the subkey is missing.
std::optional<std::vector<std::string>> SubkeyValueNames(CRegistryKey& key, const char* subkey)
{
    const bool exists = key.EnterSubkey(subkey);
    std::optional<std::vector<std::string>> names;
    if (exists) {
        // A subkey that exists without values gives an empty vector rather than nullopt;
        // LoadFieldList relies on the difference to choose between an empty list and the defaults.
        names.emplace();
        // The position starts at 1 when there are values, GetNextValueName moves it on, and 0 ends
        // the walk.
        for (int position = key.HasValues() ? 1 : 0; position != 0;)
            names->push_back(key.GetNextValueName(position));
    }
    // Runs for a missing subkey too, since every EnterSubkey here is paired with a LeaveSubkey;
    // otherwise later calls would work from the wrong path.
    key.LeaveSubkey();
    return names;
}

// Enters and leaves the subkey for a single value, so the key must stand at the parent path. The
// callers meet this because SubkeyValueNames has already left the subkey when it returns the
// names.
std::string SubkeyString(CRegistryKey& key, const char* subkey, const std::string& name)
{
    std::string text;
    key.EnterSubkey(subkey);
    key.GetStringValue(name, text);
    key.LeaveSubkey();
    return text;
}

// A field list: missing subkey, the default; otherwise the fields whose titles the value names
// give, in order (unknown names skipped).
void LoadFieldList(CRegistryKey& key, const char* subkey, std::vector<int>& list, std::vector<int> defaults)
{
    // The names alone carry the list; the number stored with each, 1 when written by
    // SaveFieldList, is not read.
    auto names = SubkeyValueNames(key, subkey);
    if (!names) {
        list = std::move(defaults);
        return;
    }
    list.clear();
    for (const std::string& name : *names) {
        const int field = FindFieldByTitle(name);
        if (field >= 0)
            list.push_back(field);
    }
}

void LoadFieldTitles(CRegistryKey& key)
{
    // Stored titles are set one by one over what is there, so the aliases and category titles of
    // an earlier load have to go first. The ids and texts are two lists that are emptied together.
    DefaultAliasFieldIds().clear();
    DefaultAliasTexts().clear();
    ResetGlobalStyleCategoryTitles();
    if (auto names = SubkeyValueNames(key, kFieldTitles)) {
        for (const std::string& name : *names) {
            const int field = FieldIndexFromName(name);
            // An unknown name would give the catch-all id of the blank field: skip it.
            if (field == FID_BLANK && name != FieldNameFromIndex(FID_BLANK))
                continue;
            const std::string text = SubkeyString(key, kFieldTitles, name);
            if (!text.empty())
                SetDefaultFieldAlias(field, text);
        }
    }
    if (auto names = SubkeyValueNames(key, kBorderTitles)) {
        for (const std::string& name : *names) {
            const int category = FindStyleCategoryByName(name);
            if (category < 0)
                continue;
            const std::string text = SubkeyString(key, kBorderTitles, name);
            if (!text.empty())
                SetGlobalStyleCategoryTitle(text, category);
        }
    }
}

void LoadRollupRules(CRegistryKey& key)
{
    std::vector<int> fields;
    std::vector<std::uint8_t> rules;
    if (auto names = SubkeyValueNames(key, kRollupFields)) {
        // SubkeyValueNames has left the subkey again, so it is entered once more here and stays
        // open for all the reads of the loop.
        key.EnterSubkey(kRollupFields);
        for (const std::string& name : *names) {
            const int field = FieldIndexFromName(name);
            if (field >= kRollupFieldCount || !IsRollupField(field))
                continue;
            // Starts at 0, which means no rule, so an entry whose value cannot be read into it is
            // skipped like one stored as 0.
            std::uint32_t rule = 0;
            key.GetDwordValue(name, rule);
            if (rule == 0)
                continue;
            fields.push_back(field);
            // Rules are bytes, so the low eight bits are kept: 0x102 becomes 2. The two vectors
            // run in parallel, with the rule at each position belonging to the field at the same
            // position.
            rules.push_back(static_cast<std::uint8_t>(rule & 0xFF));
        }
        key.LeaveSubkey();
    }
    // Also called when the subkey is missing, then with two empty vectors.
    SetRollupRules(fields, rules);
}

void LoadProgressBands(CRegistryKey& key, IProgressBandTable* bands)
{
    if (!bands)
        return;
    bands->Clear();
    if (auto names = SubkeyValueNames(key, kProgressBands)) {
        for (const std::string& name : *names) {
            // Bands are appended in the order in which the key lists their names; the number
            // within a name such as "Band3" is not evaluated.
            const std::string text = SubkeyString(key, kProgressBands, name);
            if (!text.empty())
                bands->AppendFromText(text);
        }
    }
    // Has to follow the loop, because whether the table is empty is known only after the stored
    // bands were appended.
    bands->FillBuiltInWhenEmpty();
}

// Deletes a list subkey with its tree and enters it again, so that the first value written
// creates it anew.
void RenewSubkey(CRegistryKey& key, const char* subkey)
{
    // Deleting first removes entries that were dropped from the list since the last save, which
    // overwriting alone would leave behind. The key is left standing inside the subkey, so the
    // caller must call LeaveSubkey when it is done.
    key.DeleteSubkeyTree(subkey);
    key.EnterSubkey(subkey);
}

void SaveFieldList(CRegistryKey& key, const char* subkey, const std::vector<int>& list)
{
    RenewSubkey(key, subkey);
    for (int field : list) {
        const std::string& name = DefaultFieldTitleRef(field);
        if (!name.empty())
            key.SetDwordValue(name, 1);
    }
    key.LeaveSubkey();
}

void SaveLists(CRegistryKey& key, const AppSettingsHooks& hooks)
{
    SaveFieldList(key, kCustomTaskFields, CustomTaskFields());
    SaveFieldList(key, kSpellcheckFields, SpellcheckFields());

    RenewSubkey(key, kFieldTitles);
    for (int field = 0; field < kRollupFieldCount; ++field) {
        const std::string alias = GetDefaultFieldAlias(field);
        // The alias is stored under the field's name, which LoadFieldTitles turns back into the
        // index with FieldIndexFromName.
        if (!alias.empty())
            key.SetStringValue(FieldNameFromIndex(field), alias);
    }
    key.LeaveSubkey();

    RenewSubkey(key, kBorderTitles);
    for (int category = 0; category < kStyleCategoryCount; ++category) {
        if (category >= kFlagCategoryFirst && category <= kFlagCategoryLast)
            continue; // kept as the Flag fields' aliases under "Field Titles"
        const std::string title = GetGlobalStyleCategoryTitle(category);
        if (!title.empty())
            key.SetStringValue(StyleCategoryName(category), title);
    }
    key.LeaveSubkey();

    RenewSubkey(key, kRollupFields);
    const auto& rules = DefaultRollupRules();
    // The rules are indexed by field number. Zeros are not written, which matches LoadRollupRules,
    // where a missing entry and a 0 both mean no rule.
    for (int field = 0; field < kRollupFieldCount; ++field)
        if (rules[field] != 0)
            key.SetDwordValue(FieldNameFromIndex(field), rules[field]);
    key.LeaveSubkey();

    RenewSubkey(key, kProgressBands);
    if (hooks.progressBands) {
        for (int n = 0; n < hooks.progressBands->GetCount(); ++n) {
            const std::string text = hooks.progressBands->Format(n);
            // A band without text is left out and leaves a gap in the numbering, for example Band0
            // and Band2. Loading copes with this because it walks the names that exist instead of
            // counting.
            if (!text.empty())
                key.SetStringValue("Band" + std::to_string(n), text);
        }
    }
    key.LeaveSubkey();
}

// A word of 1 to 6 hexadecimal digits as a colour; nullopt for anything else.
std::optional<std::uint32_t> ParseColorWord(std::string_view word)
{
    // The limit of six digits keeps the result within 0xFFFFFF, so the multiplication below cannot
    // overflow.
    if (word.empty() || word.size() > 6)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : word) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        // Each digit moves the earlier ones up by one hexadecimal place: "1A" gives 1, then 1 * 16
        // + 10 = 26.
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

IRecoveryHandler* RecoveryHandlerOf(const AppSettingsHooks& hooks)
{
    // Either the hook or the handler it returns may be absent, so callers must test the pointer.
    return hooks.recoveryHandler ? hooks.recoveryHandler() : nullptr;
}

} // namespace

std::array<std::uint32_t, 16>& CustomColors()
{
    // Filled with white once, on the first call; after that callers share and change this one
    // array through the reference.
    static std::array<std::uint32_t, 16> colors = [] {
        std::array<std::uint32_t, 16> white;
        white.fill(kWhite);
        return white;
    }();
    return colors;
}

void LoadCustomColors(const std::string& text)
{
    auto& colors = CustomColors();
    // Slots for which the text has no word stay white instead of keeping an earlier colour.
    colors.fill(kWhite);
    std::string_view rest = std::string_view(text).substr(0, 254);
    size_t slot = 0;
    while (slot < colors.size()) {
        const size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        rest.remove_prefix(start);
        // For the last word find gives npos, and the minimum turns that into the end of the text.
        const size_t end = std::min(rest.find(' '), rest.size());
        if (auto color = ParseColorWord(rest.substr(0, end)))
            colors[slot] = *color;
        // A word that is not a colour still uses up its slot, so the colours after it keep their
        // places: "FF zz 10" gives 0xFF, white, 0x10.
        ++slot;
        rest.remove_prefix(end);
    }
}

std::string FormatCustomColors()
{
    std::string text;
    for (std::uint32_t color : CustomColors()) {
        char word[16];
        // Pads to six digits, so 0xFF becomes "0000FF". Sixteen such words with 15 spaces make 111
        // characters, well within the 254 that LoadCustomColors reads.
        std::snprintf(word, sizeof word, "%06X", static_cast<unsigned>(color & 0xFFFFFFFF));
        if (!text.empty())
            text += ' ';
        text += word;
    }
    return text;
}

void LoadAppSettings(tvplatform::SettingsStore& settings, CApplicationState& app, const AppSettingsHooks& hooks)
{
    app.m_diagnostics = ReadInt(settings, "MSProjectDiagnostics", 0);
    app.m_msProjectSetupDone = ReadInt(settings, "MSProjectProbablyHasBeenSetup", 0);

    app.m_programFolder = GetProgramFolder();
    app.m_documentFolder = tvplatform::DocumentsFolder().string();
    app.m_templateFolder = GetTemplateFolder(hooks.scanViewFolder ? hooks.scanViewFolder
                                                                  : ViewFolderScannerFor(tvplatform::SilentUiServices()));

    // These built-in values must be in place before the reads below, which pass the current value
    // of each field as the default for a missing entry.
    app.m_defaultViewNames = CApplicationState::BuiltInDefaultViewNames();
    app.m_saveViews = 0;
    app.m_defaultViewType = 0;
    app.m_promptProjectSetup = 1;

    app.m_documentFolder = ReadString(settings, "DocumentFolder", app.m_documentFolder);
    app.m_templateFolder = ReadString(settings, "TemplateFolder", app.m_templateFolder);
    for (int kind = 0; kind < CApplicationState::DV_COUNT; ++kind)
        app.m_defaultViewNames[kind] = ReadString(settings, kViewNameEntries[kind], app.m_defaultViewNames[kind]);
    app.m_defaultViewType = ReadInt(settings, "DefaultViewType", app.m_defaultViewType);
    app.m_saveViews = ReadInt(settings, "SaveViews", app.m_saveViews);
    app.m_promptProjectSetup = ReadInt(settings, "PromptProjectSetup", app.m_promptProjectSetup);

    // Taken after the stored folders were read, so that both copies reflect the user's own choice
    // and not the built-in folder.
    app.m_lastFolder = app.m_documentFolder;
    app.m_templateFolderAsLoaded = app.m_templateFolder;

    app.m_wordTemplate = ReadString(settings, "MSWordTemplate", "");
    app.m_wordDateFormat = ReadInt(settings, "MSWordDateFormat", 0);
    app.m_wordDurationFormat = ReadInt(settings, "MSWordDurationFormat", 0);
    app.m_wordExcludeSummaryTasks = ReadInt(settings, "MSWordExcludeSummaryTasks", 0);

    // The identifier left by the previous session has to be read before this session's identifier
    // replaces it in the store.
    app.m_lastRestartIdentifier = ReadString(settings, kLastRestartIdentifier, "");
    IRecoveryHandler* handler = RecoveryHandlerOf(hooks);
    // Saved at once rather than at the end, so the identifier remains in the store if the program
    // stops without reaching SaveAppSettings.
    if (handler)
        WriteProfileString(settings, kOptions, kLastRestartIdentifier, handler->GetRestartIdentifier());

    app.m_outlineDataFetch = ReadInt(settings, "ProjectOutlineDataFetch", 2);
    // An unknown mode falls back to 2 as a whole, unlike the interval below, which is moved to the
    // nearest limit: 0 becomes 1 and 45 becomes 30.
    if (app.m_outlineDataFetch < 0 || app.m_outlineDataFetch > 2)
        app.m_outlineDataFetch = 2;
    app.m_autoRecover = ReadInt(settings, "EnableAutoRecover", 1);
    app.m_autoRecoverInterval = std::clamp(ReadInt(settings, "AutoRecoverInterval", 5), 1, 30);
    // The setting is in minutes and the handler is given milliseconds: 5 becomes 300000.
    if (handler)
        handler->SetAutosaveInterval(app.m_autoRecoverInterval * 60000);
    app.m_tooltips = ReadInt(settings, "EnableTooltips", 1);
    app.m_updateServer = ReadString(settings, "UpdateServer", "");

    const std::string colors = ReadString(settings, "CustomColors", "");
    // Skipped when nothing is stored, so the colours keep their present values, white unless they
    // were changed before.
    if (!colors.empty())
        LoadCustomColors(colors);

    CRegistryKey key(settings);
    key.OpenKey(HKEY_CURRENT_USER, std::string("Software\\") + kSettingsKey, RegistryAccessRead);
    app.m_fileAssociations.Load(key);
    LoadFieldList(key, kCustomTaskFields, CustomTaskFields(), DefaultCustomTaskFields());
    LoadFieldList(key, kSpellcheckFields, SpellcheckFields(), DefaultSpellcheckFields());
    LoadFieldTitles(key);
    LoadRollupRules(key);
    LoadProgressBands(key, hooks.progressBands);

    InitCalendarLibrary();
}

void SaveAppSettings(tvplatform::SettingsStore& settings, const CApplicationState& app,
                     const AppSettingsHooks& hooks)
{
    WriteString(settings, "DocumentFolder", app.m_documentFolder);
    WriteString(settings, "TemplateFolder", app.m_templateFolder);
    for (int kind = 0; kind < CApplicationState::DV_COUNT; ++kind)
        WriteString(settings, kViewNameEntries[kind], app.m_defaultViewNames[kind]);
    WriteInt(settings, "DefaultViewType", app.m_defaultViewType);
    WriteInt(settings, "SaveViews", app.m_saveViews);
    WriteInt(settings, "PromptProjectSetup", app.m_promptProjectSetup);
    WriteInt(settings, "MSProjectProbablyHasBeenSetup", app.m_msProjectSetupDone);
    WriteInt(settings, "ProjectOutlineDataFetch", app.m_outlineDataFetch);
    WriteInt(settings, "EnableAutoRecover", app.m_autoRecover);
    WriteInt(settings, "AutoRecoverInterval", app.m_autoRecoverInterval);
    WriteString(settings, "MSWordTemplate", app.m_wordTemplate);
    WriteInt(settings, "MSWordDateFormat", app.m_wordDateFormat);
    WriteInt(settings, "MSWordDurationFormat", app.m_wordDurationFormat);
    WriteInt(settings, "MSWordExcludeSummaryTasks", app.m_wordExcludeSummaryTasks);

    WriteString(settings, "CustomColors", FormatCustomColors());
    // The blank replaces the identifier written by LoadAppSettings, so the next load finds none
    // after a session that got this far.
    WriteString(settings, kLastRestartIdentifier, "");

    CRegistryKey key(settings, kSettingsKey);
    if (IRecoveryHandler* handler = RecoveryHandlerOf(hooks)) {
        const std::string identifier = handler->GetRestartIdentifier();
        // Removes the subkey named after this session's identifier. The test before it matters
        // because an empty identifier names no subkey of its own.
        if (!identifier.empty())
            key.DeleteSubkeyTree(identifier);
    }
    app.m_fileAssociations.Save(key);
    SaveLists(key, hooks);
    // Comes last so that the collected values and the changes made through the key, which was
    // built on the same store, are saved together.
    settings.Save();
}
