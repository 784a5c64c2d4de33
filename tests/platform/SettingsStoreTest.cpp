/*
 * Covers the contents and file format of SettingsStore: a tree of keys, named by paths with
 * backslashes, that hold text, number and binary values. Most tests change a store, save it and
 * open the same file with a second store, so that what is compared has passed through the disk.
 * Others write the file by hand to see what the loader accepts. Names match without regard to case
 * but keep their first spelling and their place in the order, and a file that cannot be read is
 * moved aside only when a save needs its name.
 */
#include "platform/SettingsStore.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tvplatform;

namespace {

// Gives the names in the order in which the store keeps them, which several tests compare. The
// index stays below ValueCount, so each name exists and can be dereferenced.
std::vector<std::string> ValueNames(const SettingsStore& store, const std::string& path)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < store.ValueCount(path); ++i)
        names.push_back(*store.ValueNameAt(path, i));
    return names;
}

// Lists direct children only: for the Torvanel key it gives "Field Titles" but not the "Inner"
// below it.
std::vector<std::string> SubkeyNames(const SettingsStore& store, const std::string& path)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < store.SubkeyCount(path); ++i)
        names.push_back(*store.SubkeyNameAt(path, i));
    return names;
}

using Strings = std::vector<std::string>;

const char kOptions[] = "Software\\Morrowfield\\Torvanel\\Options";

} // namespace

TEST(SettingsStore, ValuesOfEveryTypeSubkeysAndOrderSurviveSaveAndReopen)
{
    tvtest::TempDir dir;
    const auto file = dir / "config" / "torvanel" / "settings.conf"; // folders made by Save
    // The file separates fields with tabs and entries with line ends, so a tab, a line end or a
    // backslash inside a text has to be escaped. The string serves below as a name and as data, so
    // both have to survive.
    const std::string awkward = "tab\there\nline\\back \"quoted\" \x01 caf\xC3\xA9";
    const std::vector<std::uint8_t> bytes = {0x00, 0xFF, 0x10, 0x0A};
    {
        SettingsStore store(file);
        EXPECT_FALSE(store.KeyExists(kOptions));
        // Nothing exists yet, so this one call also creates the four keys of the path.
        ASSERT_TRUE(store.SetString(kOptions, "Zeta", "last letter, first written"));
        // This is 4294967295, the largest number a Dword holds. The loader must accept it, while
        // one more is rejected in a later test.
        ASSERT_TRUE(store.SetDword(kOptions, "Alpha", 0xFFFFFFFFu));
        ASSERT_TRUE(store.SetBinary(kOptions, "Middle", bytes));
        ASSERT_TRUE(store.SetString(kOptions, "", "the key's unnamed value"));
        ASSERT_TRUE(store.SetString(kOptions, awkward, awkward));
        ASSERT_TRUE(store.SetDword(kOptions, "Zero", 0));
        ASSERT_TRUE(store.SetString(kOptions, "Empty", ""));
        // A value without bytes must come back as Binary, not as an empty text or as no value.
        ASSERT_TRUE(store.SetBinary(kOptions, "No bytes", {}));
        ASSERT_TRUE(store.CreateKey("Software\\Morrowfield\\Torvanel\\Rollup Fields"));
        ASSERT_TRUE(store.CreateKey("Software\\Morrowfield\\Torvanel\\Field Titles\\Inner"));
        ASSERT_TRUE(store.SetDword("", "At the root", 7));
        EXPECT_TRUE(store.IsDirty());
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.IsDirty());
    }
    SettingsStore reopened(file);
    // The order is that of the first write, not of the alphabet: Zeta stays in front of Alpha.
    EXPECT_EQ(ValueNames(reopened, kOptions),
              (Strings{"Zeta", "Alpha", "Middle", "", awkward, "Zero", "Empty", "No bytes"}));
    // "Field Titles" was never created by name. It exists because "Inner" needed a parent, and it
    // takes its place from that call.
    EXPECT_EQ(SubkeyNames(reopened, "Software\\Morrowfield\\Torvanel"),
              (Strings{"Options", "Rollup Fields", "Field Titles"}));
    EXPECT_EQ(SubkeyNames(reopened, "Software\\Morrowfield\\Torvanel\\Field Titles"), Strings{"Inner"});
    EXPECT_TRUE(reopened.KeyExists("Software\\Morrowfield\\Torvanel\\Rollup Fields"));

    auto alpha = reopened.GetValue(kOptions, "Alpha");
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->type, SettingsType::Dword);
    EXPECT_EQ(alpha->dword, 0xFFFFFFFFu);
    auto middle = reopened.GetValue(kOptions, "Middle");
    ASSERT_TRUE(middle);
    EXPECT_EQ(middle->type, SettingsType::Binary);
    // The length is given because the first byte is zero, and a plain C string would end there.
    EXPECT_EQ(middle->data, std::string("\x00\xFF\x10\x0A", 4));
    auto strange = reopened.GetValue(kOptions, awkward);
    ASSERT_TRUE(strange);
    EXPECT_EQ(strange->type, SettingsType::String);
    EXPECT_EQ(strange->data, awkward);
    EXPECT_EQ(reopened.GetValue(kOptions, "")->data, "the key's unnamed value");
    EXPECT_EQ(reopened.GetValue(kOptions, "Empty")->data, "");
    EXPECT_EQ(reopened.GetValue(kOptions, "No bytes")->type, SettingsType::Binary);
    EXPECT_EQ(reopened.GetValue("", "At the root")->dword, 7u);
}

TEST(SettingsStore, NamesIgnoreCaseKeepTheirFirstSpellingAndTheirPlace)
{
    tvtest::TempDir dir;
    SettingsStore store(dir / "settings.conf");
    store.SetDword("Software\\Morrowfield", "Count", 1);
    store.SetString("Software\\Morrowfield", "Other", "x");
    // The same value in other case: its type changes from Dword to String, but it stays first and
    // is still listed as "Count".
    store.SetString("SOFTWARE\\morrowfield", "COUNT", "now a text");
    // The literal is split because a hex escape takes in every hex digit that follows, and the b
    // and e of "ber" would become part of it.
    store.SetString("software\\\xC3\x84rger", "\xC3\x9C" "ber", "first");   // "Ärger", "Über"
    // The capital and small letters differ in their second UTF-8 byte, 84 against A4, so folding
    // ASCII letters alone would make a second key here.
    store.SetString("software\\\xC3\xA4rger", "\xC3\xBC" "BER", "second");  // "ärger", "üBER"

    EXPECT_EQ(SubkeyNames(store, ""), Strings{"Software"});
    EXPECT_EQ(SubkeyNames(store, "software"), (Strings{"Morrowfield", "\xC3\x84rger"}));
    EXPECT_EQ(ValueNames(store, "software\\MORROWFIELD"), (Strings{"Count", "Other"}));
    auto count = store.GetValue("Software\\Morrowfield", "count");
    ASSERT_TRUE(count);
    EXPECT_EQ(count->type, SettingsType::String);
    EXPECT_EQ(count->data, "now a text");
    EXPECT_EQ(ValueNames(store, "Software\\\xC3\xA4RGER"), Strings{"\xC3\x9C" "ber"});
    EXPECT_EQ(store.GetValue("Software\\\xC3\x84rger", "\xC3\xBC" "ber")->data, "second");
}

TEST(SettingsStore, PathsWithAnEmptyNameNameNoKey)
{
    tvtest::TempDir dir;
    SettingsStore store(dir / "settings.conf");
    // The empty name stands in the middle, at the front and at the end. An empty path as a whole
    // is different: it means the root.
    for (const char* path : {"Software\\\\Torvanel", "\\Software", "Software\\"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(store.CreateKey(path));
        EXPECT_FALSE(store.SetDword(path, "x", 1));
        EXPECT_FALSE(store.KeyExists(path));
    }
    // The refused calls must not leave the valid part of the path behind, so not even "Software"
    // exists.
    EXPECT_EQ(store.SubkeyCount(""), 0u);
}

TEST(SettingsStore, DeleteKeyTreeRemovesEverythingBelowAndOnlyThat)
{
    tvtest::TempDir dir;
    const auto file = dir / "settings.conf";
    {
        SettingsStore store(file);
        store.SetDword("Software\\Torvanel\\Lists\\A", "v", 1);
        store.SetDword("Software\\Torvanel\\Lists\\A\\Deep\\Deeper", "v", 2);
        store.SetDword("Software\\Torvanel\\Lists\\B", "v", 3);
        store.SetDword("Software\\Torvanel\\Lists", "own", 4);

        // The path is in another case than the one it was made with, and the tree goes with its
        // deeper levels.
        EXPECT_TRUE(store.DeleteKeyTree("software\\torvanel\\lists\\a"));
        EXPECT_FALSE(store.DeleteKeyTree("Software\\Torvanel\\Lists\\A"));  // already gone
        EXPECT_FALSE(store.DeleteKeyTree("Software\\Nowhere\\A"));
        EXPECT_FALSE(store.DeleteKeyTree(""));                             // the root stays
        EXPECT_FALSE(store.KeyExists("Software\\Torvanel\\Lists\\A\\Deep"));
        EXPECT_EQ(SubkeyNames(store, "Software\\Torvanel\\Lists"), Strings{"B"});
        EXPECT_EQ(store.GetValue("Software\\Torvanel\\Lists", "own")->dword, 4u);

        // A key made again after its deletion takes the last place.
        store.CreateKey("Software\\Torvanel\\Lists\\A");
        EXPECT_EQ(SubkeyNames(store, "Software\\Torvanel\\Lists"), (Strings{"B", "A"}));
        // The new A starts empty: the old value v does not come back with the name.
        EXPECT_EQ(store.ValueCount("Software\\Torvanel\\Lists\\A"), 0u);
        EXPECT_TRUE(store.DeleteValue("Software\\Torvanel\\Lists", "OWN"));
        EXPECT_FALSE(store.DeleteValue("Software\\Torvanel\\Lists", "own"));
        ASSERT_TRUE(store.Save());
    }
    SettingsStore reopened(file);
    EXPECT_EQ(SubkeyNames(reopened, "Software\\Torvanel\\Lists"), (Strings{"B", "A"}));
    // The key remains although its only value was deleted, and so does the empty key A.
    EXPECT_EQ(reopened.ValueCount("Software\\Torvanel\\Lists"), 0u);
    EXPECT_FALSE(reopened.KeyExists("Software\\Torvanel\\Lists\\A\\Deep"));
}

TEST(SettingsStore, SaveReplacesTheFileWholeAndLeavesNoTemporaryFiles)
{
    tvtest::TempDir dir;
    const auto file = dir / "settings.conf";
    SettingsStore store(file);
    // An unchanged store reports success without touching the disk, so no file appears.
    EXPECT_TRUE(store.Save()); // nothing to write
    EXPECT_FALSE(std::filesystem::exists(file));
    store.SetString("Software", "first", "1");
    ASSERT_TRUE(store.Save());
    // The first save had to create the file, while this one has to replace it.
    store.SetString("Software", "second", "2");
    ASSERT_TRUE(store.Save());

    size_t entries = 0;
    // Anything besides the settings file, such as a temporary or an old copy, would raise the
    // count above one.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1u);
    struct stat info{};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask 077 picks the bits of group and others, all of which must be off.
    EXPECT_EQ(info.st_mode & 077, 0u); // settings are the user's alone
    SettingsStore reopened(file);
    EXPECT_EQ(ValueNames(reopened, "Software"), (Strings{"first", "second"}));
}

TEST(SettingsStore, UnsavedChangesAreSavedWhenTheStoreGoes)
{
    tvtest::TempDir dir;
    const auto file = dir / "settings.conf";
    { SettingsStore(file).SetDword("Software", "kept", 5); }
    // The unnamed store above ends with its statement, so its destructor has saved before this one
    // loads.
    EXPECT_EQ(SettingsStore(file).GetValue("Software", "kept")->dword, 5u);
}

TEST(SettingsStore, AnUnreadableFileIsReportedAndMovedAsideBeforeTheFirstSave)
{
    // The smallest complete form with one value: header with version, root key, value, end line.
    // Most cases below break one rule of it.
    const std::string good = "torvanel-settings\t1\nkey\ndword\tx\t1\nend\n";
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each text must be rejected as a whole. Dropping three characters from the good text leaves a
    // lone "e" of the end line, 4294967296 is one more than 32 bits can hold, "abc" leaves half a
    // byte over, and key B arrives before its parent A exists.
    const Case kCases[] = {
        {"not a settings file", "[Options]\nx=1\n"},
        {"wrong version", "torvanel-settings\t2\nkey\nend\n"},
        {"no end line", "torvanel-settings\t1\nkey\ndword\tx\t1\n"},
        {"cut in the middle of a line", good.substr(0, good.size() - 3)},
        {"text after the end", good + "dword\ty\t2\n"},
        {"number too large", "torvanel-settings\t1\nkey\ndword\tx\t4294967296\nend\n"},
        {"number with a sign", "torvanel-settings\t1\nkey\ndword\tx\t-1\nend\n"},
        {"odd hexadecimal", "torvanel-settings\t1\nkey\nbinary\tx\tabc\nend\n"},
        {"unknown escape", "torvanel-settings\t1\nkey\nstring\tx\ta\\qb\nend\n"},
        {"value without data", "torvanel-settings\t1\nkey\nstring\tx\nend\n"},
        {"value before the root key", "torvanel-settings\t1\ndword\tx\t1\nkey\nend\n"},
        {"subkey before its parent", "torvanel-settings\t1\nkey\nkey\tA\tB\nend\n"},
        {"value twice, in another case", "torvanel-settings\t1\nkey\ndword\tx\t1\ndword\tX\t2\nend\n"},
        {"unknown line", "torvanel-settings\t1\nkey\nqword\tx\t1\nend\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        tvtest::TempDir dir;
        const auto file = dir / "settings.conf";
        tvtest::WriteFile(file, c.bytes);
        tvtest::LogCapture log;
        SettingsStore store(file);
        EXPECT_NE(log.Text().find("WARNING: Settings file " + file.string() + " cannot be read"), std::string::npos)
            << log.Text();
        // Nothing is kept from the part that could be read: with text after the end, the valid x=1
        // before it is dropped too.
        EXPECT_EQ(store.ValueCount(""), 0u);
        EXPECT_EQ(store.SubkeyCount(""), 0u);
        EXPECT_EQ(tvtest::ReadFile(file), c.bytes); // untouched until a save

        store.SetDword("Software", "fresh", 1);
        ASSERT_TRUE(store.Save());
        // The rejected bytes survive unchanged under the name with ".bad" added, while the new
        // file takes the old name.
        EXPECT_EQ(tvtest::ReadFile(file.string() + ".bad"), c.bytes);
        EXPECT_EQ(SettingsStore(file).GetValue("Software", "fresh")->dword, 1u);
    }
    // The file as written is itself accepted.
    tvtest::TempDir dir;
    tvtest::WriteFile(dir / "settings.conf", good);
    EXPECT_EQ(SettingsStore(dir / "settings.conf").GetValue("", "x")->dword, 1u);
}

TEST(SettingsStore, AFileThatCannotBeReadAtAllIsMovedAsideToo)
{
    // A folder in the file's place fails every read, whoever runs the test.
    tvtest::TempDir dir;
    // Permissions would not stop a superuser from reading, but a folder cannot be read as a file
    // by anyone.
    const auto file = dir / "settings.conf";
    std::filesystem::create_directory(file);
    tvtest::WriteFile(file / "inside", "kept");
    tvtest::LogCapture log;
    SettingsStore store(file);
    EXPECT_NE(log.Text().find("WARNING: Settings file"), std::string::npos);
    EXPECT_EQ(store.ValueCount(""), 0u);
    store.SetDword("", "y", 2);
    ASSERT_TRUE(store.Save());
    // The folder was renamed with its content, so the file inside is found under the new name.
    EXPECT_EQ(tvtest::ReadFile(dir / "settings.conf.bad" / "inside"), "kept");
    EXPECT_EQ(SettingsStore(file).GetValue("", "y")->dword, 2u);
}

TEST(SettingsStore, AMissingFileIsAnEmptyStoreWithoutWarning)
{
    tvtest::TempDir dir;
    tvtest::LogCapture log;
    // Even the parent folder is missing. Loading takes that as an empty store, and Save creates
    // the folder.
    SettingsStore store(dir / "nothing" / "settings.conf");
    EXPECT_EQ(log.Text(), "");
    store.SetDword("", "x", 1);
    ASSERT_TRUE(store.Save());
    // There was no old file to move aside, so a first save must not make a ".bad" one.
    EXPECT_FALSE(std::filesystem::exists(dir / "nothing" / "settings.conf.bad"));
}
