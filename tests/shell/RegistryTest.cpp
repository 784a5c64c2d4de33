/*
 * Checks the registry cursor, which moves through a settings store by base path and subkeys, reads
 * typed values and writes them back. Most tests fill the store directly, go through a cursor, and
 * then look at the cursor's path or at the store itself. Entering a missing subkey reports failure
 * but still moves the cursor there, so it must be left again like any other, and the first write
 * creates it. Reading, opening and entering must never create anything.
 */
#include "shell/Registry.h"

#include "UserSettingsFixture.h"

#include <gtest/gtest.h>

using tvplatform::SettingsStore;
using Strings = std::vector<std::string>;

namespace {

// These are full paths, as the store and OpenKey take them. The constructor with a path is given
// only the part after "Software\\" and puts that in front itself.
const char kSettings[] = "Software\\Morrowfield\\Torvanel";
const char kAssociations[] = "Software\\Morrowfield\\Torvanel\\File Associations";

using RegistryKeyTest = UserSettingsFixture;

// Walks an enumeration as callers do and records each name with the position after it.
template <typename Has, typename Next>
std::vector<std::pair<std::string, int>> Enumerate(Has has, Next next)
{
    std::vector<std::pair<std::string, int>> steps;
    // A walk starts at 1 only if there is something to list. Each call to next moves the position
    // on through its reference and sets it to 0 with the last name, which ends the loop.
    int position = has() ? 1 : 0;
    // The limit of 100 steps lets a cursor that never gets back to 0 fail the comparison instead
    // of hanging the test.
    while (position != 0 && steps.size() < 100) {
        std::string name = next(position);
        steps.emplace_back(name, position);
    }
    return steps;
}

} // namespace

TEST_F(RegistryKeyTest, ValuesAndSubkeysEnumerateInIndexOrderEndingWithPositionZero)
{
    store.SetString(kSettings, "Gamma", "g");
    store.SetDword(kSettings, "Alpha", 1);
    store.SetBinary(kSettings, "Beta", {1, 2});
    store.CreateKey(std::string(kSettings) + "\\Options");
    store.CreateKey(std::string(kSettings) + "\\Field Titles");

    CRegistryKey key(store, "Morrowfield\\Torvanel");
    EXPECT_EQ(key.GetBasePath(), kSettings);
    auto values = Enumerate([&] { return key.HasValues(); }, [&](int& p) { return key.GetNextValueName(p); });
    // The order is that of creation, not of the alphabet. Reading at position 1 gives Gamma and
    // leaves 2, then Alpha leaves 3, and Beta as the last leaves 0.
    EXPECT_EQ(values, (std::vector<std::pair<std::string, int>>{{"Gamma", 2}, {"Alpha", 3}, {"Beta", 0}}));
    auto subkeys = Enumerate([&] { return key.HasSubkeys(); }, [&](int& p) { return key.GetNextSubkey(p); });
    EXPECT_EQ(subkeys, (std::vector<std::pair<std::string, int>>{{"Options", 2}, {"Field Titles", 0}}));

    // Subkey names ignore case. The key entered is empty, so the values and subkeys of its parent
    // must no longer show.
    ASSERT_TRUE(key.EnterSubkey("options"));
    EXPECT_FALSE(key.HasValues());
    EXPECT_FALSE(key.HasSubkeys());
}

TEST_F(RegistryKeyTest, LeavingReturnsToTheBasePathAndNoFurther)
{
    // Creating the deeper key creates A as well, which the first step below relies on.
    store.CreateKey(std::string(kSettings) + "\\A\\B");
    CRegistryKey key(store, "Morrowfield\\Torvanel");
    ASSERT_TRUE(key.EnterSubkey("A"));
    ASSERT_TRUE(key.EnterSubkey("B"));
    EXPECT_EQ(key.GetCurrentPath(), std::string(kSettings) + "\\A\\B");
    key.LeaveSubkey();
    EXPECT_EQ(key.GetCurrentPath(), std::string(kSettings) + "\\A");
    key.LeaveSubkey();
    EXPECT_EQ(key.GetCurrentPath(), kSettings);
    // One call more than there were subkeys entered: at the base path it must do nothing, so that
    // a surplus call can't climb into keys above it.
    key.LeaveSubkey();
    EXPECT_EQ(key.GetCurrentPath(), kSettings);
    EXPECT_EQ(key.GetBasePath(), kSettings);
    EXPECT_TRUE(key.IsOpen());
}

TEST_F(RegistryKeyTest, TypedReadsKeepTheCallersValueUnlessTheTypeMatches)
{
    store.SetString(kSettings, "Text", "stored text");
    store.SetDword(kSettings, "Number", 42);
    // These two bytes are the characters "42". A read that converted between types would turn them
    // into a text or a number; both reads must leave the caller's value alone.
    store.SetBinary(kSettings, "Bytes", {0x34, 0x32});
    store.SetDword(kSettings, "NewTasksAreManuallyScheduled", 1);
    CRegistryKey key(store, "Morrowfield\\Torvanel");

    struct Case {
        const char* name;
        std::uint32_t dwordAfter; // read into 7
        std::string textAfter;    // read into "previous"
    };
    // Each name is read both ways, and at most one read may change its variable. "number" finds
    // "Number", so value names ignore case too.
    const Case kCases[] = {
        {"Text", 7, "stored text"},
        {"Number", 42, "previous"},
        {"number", 42, "previous"},
        {"Bytes", 7, "previous"},
        {"Missing", 7, "previous"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::uint32_t number = 7;
        key.GetDwordValue(c.name, number);
        EXPECT_EQ(number, c.dwordAfter);
        std::string text = "previous";
        key.GetStringValue(c.name, text);
        EXPECT_EQ(text, c.textAfter);
    }
    std::uint32_t manual = 0;
    key.GetNewTasksAreManuallyScheduled(manual);
    EXPECT_EQ(manual, 1u);
}

TEST_F(RegistryKeyTest, OpeningOrEnteringAMissingKeyCreatesNothing)
{
    // Opening used to create every key it opened, also keys of other programs.
    CRegistryKey key(store);
    // A missing key isn't opened, but the cursor keeps its path, as the check after LeaveSubkey
    // shows. Reads through it find nothing and leave the caller's value as it was.
    EXPECT_FALSE(key.OpenKey(HKEY_CURRENT_USER, "Software\\Other Vendor\\Office\\Security", RegistryAccessRead | RegistryAccessWrite));
    EXPECT_FALSE(key.IsOpen());
    EXPECT_FALSE(key.HasValues());
    EXPECT_FALSE(key.HasSubkeys());
    std::uint32_t level = 3;
    key.GetDwordValue("Level", level);
    EXPECT_EQ(level, 3u);
    EXPECT_FALSE(key.EnterSubkey("Deeper"));
    // Needed although entering failed, because the cursor moved into "Deeper" all the same.
    key.LeaveSubkey();
    EXPECT_EQ(key.GetCurrentPath(), "Software\\Other Vendor\\Office\\Security");

    CRegistryKey settings(store, "Morrowfield\\Torvanel");
    EXPECT_FALSE(settings.IsOpen());
    EXPECT_FALSE(settings.EnterSubkey("Custom Task Fields"));
    EXPECT_FALSE(settings.HasValues());

    // The store has no key at its root and isn't marked as changed, so none of the calls above has
    // left a trace.
    EXPECT_EQ(store.SubkeyCount(""), 0u);
    EXPECT_FALSE(store.IsDirty());
}

TEST_F(RegistryKeyTest, ASubtreeDeletedAndEnteredAgainIsMadeByTheFirstValueWritten)
{
    store.SetString(kAssociations, "/plans/old.mpp", "/charts/old.tvs");
    store.SetDword(kAssociations, "a number", 1);
    store.CreateKey(std::string(kAssociations) + "\\Stray");
    store.SetDword(std::string(kSettings) + "\\Options", "EnableTooltips", 1);
    // Puts the old entries into the file first, so that the reopened store at the end shows
    // whether the deletion reached the file too.
    ASSERT_TRUE(store.Save());
    {
        CRegistryKey key(store, "Morrowfield\\Torvanel");
        EXPECT_TRUE(key.DeleteSubkeyTree("File Associations"));
        // The tree is already gone, so a second deletion reports false.
        EXPECT_FALSE(key.DeleteSubkeyTree("File Associations"));
        // Reports false because the key is missing, yet the writes below go to this path. The
        // first of them creates the key, after which the cursor counts as open.
        EXPECT_FALSE(key.EnterSubkey("File Associations"));
        EXPECT_FALSE(key.HasValues());
        EXPECT_TRUE(key.SetStringValue("/plans/b.mpx", "/charts/b.tvs"));
        EXPECT_TRUE(key.SetStringValue("/plans/a.xml", "/charts/a.tvs"));
        EXPECT_TRUE(key.IsOpen());
        auto names = Enumerate([&] { return key.HasValues(); }, [&](int& p) { return key.GetNextValueName(p); });
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0].first, "/plans/b.mpx");
        EXPECT_EQ(names[1].first, "/plans/a.xml");
        EXPECT_FALSE(key.HasSubkeys());
        key.LeaveSubkey();
        EXPECT_EQ(key.GetCurrentPath(), kSettings);
    }
    // Closing the cursor saved the store.
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.ValueCount(kAssociations), 2u);
    EXPECT_EQ(reopened.GetValue(kAssociations, "/plans/a.xml")->data, "/charts/a.tvs");
    EXPECT_FALSE(reopened.KeyExists(std::string(kAssociations) + "\\Stray"));
    // The sibling key must outlive the deletion of the subtree next to it.
    EXPECT_TRUE(reopened.GetValue(std::string(kSettings) + "\\Options", "EnableTooltips"));
}

TEST_F(RegistryKeyTest, AccessBitsLimitReadsAndWrites)
{
    store.SetDword(kSettings, "Number", 5);
    store.CreateKey(std::string(kSettings) + "\\Sub");

    CRegistryKey reader(store);
    ASSERT_TRUE(reader.OpenKey(HKEY_CURRENT_USER, kSettings, RegistryAccessRead));
    std::uint32_t number = 0;
    reader.GetDwordValue("Number", number);
    EXPECT_EQ(number, 5u);
    EXPECT_FALSE(reader.SetDwordValue("Number", 6));
    // Deleting counts as writing, so a cursor with read access alone is refused.
    EXPECT_FALSE(reader.DeleteSubkeyTree("Sub"));

    CRegistryKey writer(store);
    ASSERT_TRUE(writer.OpenKey(HKEY_CURRENT_USER, kSettings, RegistryAccessWrite));
    // The store holds 5 at this point. The variable stays 0 because write access doesn't include
    // reading, and HasValues says false for the same reason.
    number = 0;
    writer.GetDwordValue("Number", number);
    EXPECT_EQ(number, 0u);
    EXPECT_FALSE(writer.HasValues());
    EXPECT_TRUE(writer.SetDwordValue("Number", 6));
    EXPECT_TRUE(writer.SetBinaryValue("Blob", {9}));
    EXPECT_EQ(store.GetValue(kSettings, "Number")->dword, 6u);
    // Binary values are kept as a string of raw bytes, so the single byte 9 comes back as a text
    // of length one.
    EXPECT_EQ(store.GetValue(kSettings, "Blob")->data, "\x09");
}

TEST_F(RegistryKeyTest, BrokenCallsWriteTheAssertionLineAndLeaveAnEmptyCursor)
{
    store.SetDword(kSettings, "Number", 5);
    struct Case {
        const char* name;
        RegistryRoot root;
        int access;
    };
    // The value 4 is not zero but holds neither the read nor the write bit, so testing for a
    // nonzero access wouldn't be enough. After a refused call root, path and access are all back
    // to empty, and later calls on the cursor do nothing.
    const Case kCases[] = {
        {"no root", RegistryRootNone, RegistryAccessRead},
        {"no access", HKEY_CURRENT_USER, 0},
        {"access without read or write", HKEY_CURRENT_USER, 4},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        tvtest::LogCapture log;
        CRegistryKey key(store);
        EXPECT_FALSE(key.OpenKey(c.root, kSettings, c.access));
        // The text searched for ends at the parenthesis, so whatever follows it may change without
        // breaking the test.
        EXPECT_NE(log.Text().find("FATAL: Assertion failure in Registry.cpp ("), std::string::npos);
        EXPECT_EQ(key.GetRoot(), RegistryRootNone);
        EXPECT_EQ(key.GetBasePath(), "");
        EXPECT_EQ(key.GetAccess(), 0);
        EXPECT_FALSE(key.HasValues());
        EXPECT_FALSE(key.EnterSubkey("Sub"));
        EXPECT_FALSE(key.SetDwordValue("Number", 1));
        std::uint32_t number = 9;
        key.GetDwordValue("Number", number);
        EXPECT_EQ(number, 9u);
    }
    {
        tvtest::LogCapture log;
        // The constructor opens the key by itself, so an empty path is already a broken call here.
        CRegistryKey key(store, "");
        EXPECT_NE(log.Text().find("FATAL: Assertion failure in Registry.cpp ("), std::string::npos);
        EXPECT_FALSE(key.HasValues());
        EXPECT_EQ(key.GetBasePath(), "");
    }
    {
        tvtest::LogCapture log;
        CRegistryKey key(store, "Morrowfield\\Torvanel");
        // Three calls below are broken: a position of 0, a position past the end, and an empty
        // subkey name. Each writes one assertion line, which makes the 3 counted at the end.
        // Opening the existing key writes none.
        int position = 0;
        EXPECT_EQ(key.GetNextValueName(position), "");
        position = 5; // past the end
        EXPECT_EQ(key.GetNextValueName(position), "");
        // A position past the end is set to 0, so that a caller's loop ends.
        EXPECT_EQ(position, 0);
        EXPECT_FALSE(key.EnterSubkey(""));
        EXPECT_EQ(key.GetCurrentPath(), kSettings);
        const std::string text = log.Text();
        size_t lines = 0;
        for (size_t at = text.find("FATAL: Assertion failure"); at != std::string::npos;
             at = text.find("FATAL: Assertion failure", at + 1))
            ++lines;
        EXPECT_EQ(lines, 3u);
    }
}
