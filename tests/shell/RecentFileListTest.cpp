// The recent-file list: what survives a restart, what a stored list may hold, and the removal
// that compares letter case.
#include "shell/AppServices.h"
#include "shell/RecentFileList.h"

#include "UserSettingsFixture.h"

using RecentFileListTest = UserSettingsFixture;

TEST_F(RecentFileListTest, KeepsTenLastFirstAcrossARestart)
{
    CRecentFileList list;
    // Twelve additions leave p12 down to p3, as the two oldest fall out. p5 is still among them,
    // so adding it again only moves it and the size stays at ten.
    for (int i = 1; i <= 12; ++i)
        list.Add("/plans/p" + std::to_string(i) + ".tvs");
    list.Add("/plans/p5.tvs"); // again: moves to the front, no repeat
    ASSERT_EQ(list.Size(), CRecentFileList::kSize);
    EXPECT_EQ(list.Paths().front(), "/plans/p5.tvs");
    EXPECT_EQ(list.Paths()[1], "/plans/p12.tvs");
    list.Save(store);

    // A second list shares nothing with the first but the store, as after a restart.
    CRecentFileList again;
    again.Load(store);
    EXPECT_EQ(again.Paths(), list.Paths());
}

TEST_F(RecentFileListTest, DropsUnusableStoredEntries)
{
    struct Case {
        const char* name;
        std::string stored;
        bool kept;
    };
    // These texts go straight into the store, past Add, so Load has to do the checking. The bytes
    // c2 85 are valid UTF-8 for a control character, so testing the encoding alone wouldn't reject
    // them, while the letter in "Plän" must pass.
    const Case cases[] = {
        {"absolute", "/home/u/plan.tvs", true},
        {"non-ASCII", "/home/u/Plän.tvs", true},
        {"empty", "", false},
        {"relative", "plans/plan.tvs", false},
        {"line feed", "/home/u/a\nb.tvs", false},
        {"escape", "/home/u/\x1b[31m.tvs", false},
        {"invalid UTF-8", "/home/u/\xff.tvs", false},
        {"C1 control", "/home/u/\xc2\x85.tvs", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round overwrites the same entry, so the loaded size is 1 or 0 and depends on this
        // row alone.
        WriteProfileString(store, "Recent File List", "File1", c.stored);
        CRecentFileList list;
        list.Load(store);
        EXPECT_EQ(list.Size(), c.kept ? 1u : 0u);
    }
}

TEST_F(RecentFileListTest, RemoveComparesLetterCaseAndClearEmpties)
{
    CRecentFileList list;
    list.Add("/plans/Plan.tvs");
    // The result tells whether an entry was removed. A path that differs only in case is another
    // file and must stay.
    EXPECT_FALSE(list.Remove("/plans/plan.tvs"));
    EXPECT_EQ(list.Size(), 1u);
    EXPECT_TRUE(list.Remove("/plans/Plan.tvs"));
    // Fills the list again, so that Clear has ten entries to drop before the save.
    for (int i = 0; i < 10; ++i)
        list.Add("/p" + std::to_string(i));
    list.Clear();
    list.Save(store);
    CRecentFileList again;
    again.Load(store);
    EXPECT_EQ(again.Size(), 0u);
}
