/*
 * Checks how a view style keeps per-task overrides as one XML text, with an entry for each task
 * id. The tests merge, copy, renumber, remove and snapshot entries, then read the ids back in text
 * order. Most start from the same three-entry text. The last test feeds in text that does not
 * parse and expects the overrides, the copy buffer and the snapshots to stay as they were.
 */
#include "TestViewStyle.h"
#include "support/TestSupport.h"
#include "xml/XMLOutput.h"

#include <gtest/gtest.h>

namespace {

// Tasks 5, 7 and 8: one entry with a border, one with a list mode and one empty. Some tests
// compare this text byte for byte, so its tabs and line breaks count.
const std::string kBlob = "<wbs_diff>\n\t<treediff id=\"5\">\n\t\t<border width=\"1pt\"></border>\n\t</treediff>"
                          "\n\t<treediff id=\"7\">\n\t\t<item listmode=\"stemleft\"></item>\n\t</treediff>"
                          "\n\t<treediff id=\"8\"></treediff>\n</wbs_diff>\n";

std::vector<TaskKey> Ids(const CBaseViewStyle& style)
{
    std::vector<TaskKey> ids;
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_TRUE(style.CollectOverrideTaskIds(ids));
    return ids;
}

TEST(ViewStyleOverrides, ConstructedEmpty)
{
    CTestViewStyle style;
    EXPECT_TRUE(style.GetOverrides().empty());
    EXPECT_EQ(style.m_projectKind, 0);
    EXPECT_EQ(style.m_changed, 0);
    EXPECT_EQ(style.m_zoomLevel, 100);
    EXPECT_EQ(style.GetOverrideIdName(), "id");
    // Starting at 1 makes the sum of 0 below show that the call writes to its arguments even when
    // it returns false.
    int a = 1, b = 1, c = 1, d = 1;
    EXPECT_FALSE(style.GetIndicatorFields(a, b, c, d));
    EXPECT_EQ(a + b + c + d, 0);
    // Comparing addresses shows that the getter returns the member itself and not a copy.
    EXPECT_EQ(&style.GetFieldGrid(0), &style.m_fieldGrids[0]);
    EXPECT_EQ(&style.GetFieldGrid(1), &style.m_fieldGrids[1]);
}

TEST(ViewStyleOverrides, MergeIntoAStyleWithoutText)
{
    CTestViewStyle style;
    ASSERT_TRUE(style.MergeOverrides(kBlob.data(), kBlob.size(), 0));
    const std::string& text = style.GetOverrides();
    EXPECT_EQ(text.rfind("<wbs_diff>", 0), 0u);
    // The end tag has 11 characters and the line break makes 12.
    EXPECT_EQ(text.substr(text.size() - 12), "</wbs_diff>\n");
    EXPECT_EQ(Ids(style), (std::vector<TaskKey>{5, 7, 8}));
    // No text at all counts as success, unlike text that does not parse.
    EXPECT_TRUE(style.MergeOverrides(nullptr, 0, 0));
}

TEST(ViewStyleOverrides, SaveThenRestoreMovesTheEntryToTheEnd)
{
    CTestViewStyle style;
    style.SetOverrides(kBlob);
    const CBaseViewStyle::SnapshotKey key = 0x1234;
    ASSERT_TRUE(style.SaveOverrideSnapshot({7}, key, {7}));
    // Saving under the key also took entry 7 out of the text. Restoring appends it, which gives 5,
    // 8, 7 and not the old order.
    EXPECT_EQ(Ids(style), (std::vector<TaskKey>{5, 8}));
    ASSERT_TRUE(style.RestoreOverrideSnapshot(key, 0));
    EXPECT_EQ(Ids(style), (std::vector<TaskKey>{5, 8, 7}));
    EXPECT_NE(style.GetOverrides().find("listmode=\"stemleft\""), std::string::npos);
    EXPECT_NE(style.FindOverrideSnapshot(key), nullptr); // the snapshot is kept
}

TEST(ViewStyleOverrides, DetachAndRestoreGiveTheTextByteForByte)
{
    CTestViewStyle style;
    style.SetOverrides(kBlob);
    // The whole text goes into the snapshot here, not chosen entries, so the restore can bring
    // back the exact bytes.
    style.DetachOverridesToSnapshot(3);
    EXPECT_TRUE(style.GetOverrides().empty());
    style.RestoreOverridesFromSnapshot(3);
    EXPECT_EQ(style.GetOverrides(), kBlob);
    // Restoring does not use up the snapshot.
    EXPECT_EQ(style.GetSnapshotCount(), 1);
    style.RestoreOverridesFromSnapshot(99); // unknown: nothing
    EXPECT_EQ(style.GetOverrides(), kBlob);
}

TEST(ViewStyleOverrides, DeleteFreesOnlyTheFirstSnapshotOfAKey)
{
    CTestViewStyle style;
    style.StoreOverrideSnapshot("first", 4);
    style.StoreOverrideSnapshot("other", 5);
    // A key may occur twice: this is stored beside "first" and does not replace it, so three of
    // the four calls add a snapshot.
    style.StoreOverrideSnapshot("second", 4);
    style.StoreOverrideSnapshot("", 6); // no bytes: not stored
    EXPECT_EQ(style.GetSnapshotCount(), 3);
    style.DeleteOverrideSnapshot(4);
    ASSERT_NE(style.FindOverrideSnapshot(4), nullptr);
    EXPECT_EQ(*style.FindOverrideSnapshot(4), "second");
    // An unknown key deletes nothing, so only the deletion of "first" counts: 3 - 1 = 2.
    style.DeleteOverrideSnapshot(77);
    EXPECT_EQ(style.GetSnapshotCount(), 2);
    style.FreeOverrideSnapshots();
    EXPECT_EQ(style.GetSnapshotCount(), 0);
}

TEST(ViewStyleOverrides, CopyPasteReplicateRenumberRemove)
{
    CTestViewStyle style;
    style.SetOverrides(kBlob);
    // Copying puts entry 5 into the buffer under the id 20 and leaves the text alone.
    ASSERT_TRUE(style.CopyOverridesToBuffer({5}, {20}));
    EXPECT_EQ(style.GetOverrides(), kBlob);
    // The argument is added to each copied id: 20 is 0x14, so the pasted entry becomes 0x400014.
    ASSERT_TRUE(style.PasteCopiedOverrides(0x400000));
    EXPECT_EQ(Ids(style), (std::vector<TaskKey>{5, 7, 8, 0x400014}));

    // Replicating keeps entry 7 and appends its copy as 70, whereas renumbering below changes 5 to
    // 50 in place, at the front.
    ASSERT_TRUE(style.ReplicateOverrides({7}, {70}));
    EXPECT_EQ(Ids(style), (std::vector<TaskKey>{5, 7, 8, 0x400014, 70}));
    ASSERT_TRUE(style.RenumberOverrides({5}, {50}));
    EXPECT_EQ(Ids(style), (std::vector<TaskKey>{50, 7, 8, 0x400014, 70}));
    ASSERT_TRUE(style.RemoveTaskOverrides({7, 70}));
    EXPECT_EQ(Ids(style), (std::vector<TaskKey>{50, 8, 0x400014}));

    std::string moved;
    CXMLOutputStream stream(moved);
    // Extracting is a move: entry 8 is written to the stream as 80, inside its own container, and
    // leaves the style.
    ASSERT_TRUE(style.ExtractOverrides(stream, {8}, {80}));
    EXPECT_NE(moved.find("<wbs_diff>"), std::string::npos);
    EXPECT_NE(moved.find("<treediff id=\"80\">"), std::string::npos);
    EXPECT_EQ(Ids(style), (std::vector<TaskKey>{50, 0x400014}));
}

// Merging used to cut the container's name length + 4 bytes from the end of the old text,
// so a text that did not end in exactly "</wbs_diff>\n" lost characters of its last entry.
TEST(ViewStyleOverrides, MergeInsertsBeforeTheEndTagWhateverFollowsIt)
{
    const std::string entry = "<wbs_diff><treediff id=\"3\"></treediff></wbs_diff>";
    for (const char* tail : {"", "\n", "\r\n", "\n\n  \t"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(tail)));
        CTestViewStyle style;
        style.SetOverrides("<wbs_diff><treediff id=\"1\"><border/></treediff></wbs_diff>" + std::string(tail));
        ASSERT_TRUE(style.MergeOverrides(entry.data(), entry.size(), 0));
        EXPECT_EQ(Ids(style), (std::vector<TaskKey>{1, 3}));
        // The last argument is added to the merged ids only: 3 becomes 13, while the stored 1 and
        // 3 keep theirs.
        ASSERT_TRUE(style.MergeOverrides(entry.data(), entry.size(), 10));
        EXPECT_EQ(Ids(style), (std::vector<TaskKey>{1, 3, 13}));
    }
}

// A failed parse used to leave a half-filtered text; now nothing changes.
TEST(ViewStyleOverrides, AFilterThatDoesNotParseChangesNothing)
{
    // The border element is not closed before its parent's end tag, so this is not well-formed
    // XML.
    const std::string broken = "<wbs_diff><treediff id=\"9\"><border></treediff></wbs_diff>";
    CTestViewStyle style;
    style.SetOverrides(kBlob);
    ASSERT_TRUE(style.CopyOverridesToBuffer({5}, {6}));
    const std::string copied = style.GetCopiedOverrides();
    // Must exist before the first failing call, as the log is checked at the end of the test.
    tvtest::LogCapture log;
    EXPECT_FALSE(style.MergeOverrides(broken.data(), broken.size(), 0));
    EXPECT_EQ(style.GetOverrides(), kBlob);

    CTestViewStyle damaged;
    damaged.SetOverrides(broken);
    // Fixes the state of the copy buffer before the failing calls, so that it can be compared
    // afterwards.
    damaged.CopyOverridesToBuffer({}, {});
    const std::string damagedCopy = damaged.GetCopiedOverrides();
    EXPECT_FALSE(damaged.ReplicateOverrides({9}, {10}));
    EXPECT_FALSE(damaged.RenumberOverrides({9}, {10}));
    EXPECT_FALSE(damaged.RemoveTaskOverrides({9}));
    EXPECT_FALSE(damaged.SaveOverrideSnapshot({9}, 2, {9}));
    EXPECT_FALSE(damaged.CopyOverridesToBuffer({9}, {10}));
    // The id already in the list shows that a failed collection neither clears the list nor adds
    // to it.
    std::vector<TaskKey> ids = {1};
    EXPECT_FALSE(damaged.CollectOverrideTaskIds(ids));
    EXPECT_EQ(ids, (std::vector<TaskKey>{1}));
    EXPECT_EQ(damaged.GetOverrides(), broken);
    EXPECT_EQ(damaged.GetCopiedOverrides(), damagedCopy);
    EXPECT_EQ(damaged.FindOverrideSnapshot(2), nullptr);

    // A stored text that lost its end tag is not merged into.
    CTestViewStyle truncated;
    truncated.SetOverrides("<wbs_diff><treediff id=\"1\"></treediff>");
    // This entry is well-formed, so the refusal can only come from the stored text.
    const std::string entry = "<wbs_diff><treediff id=\"3\"/></wbs_diff>";
    EXPECT_FALSE(truncated.MergeOverrides(entry.data(), entry.size(), 0));
    EXPECT_EQ(truncated.GetOverrides(), "<wbs_diff><treediff id=\"1\"></treediff>");
    EXPECT_NE(log.Text().find("Per-task formats"), std::string::npos);
    EXPECT_EQ(style.GetCopiedOverrides(), copied);
}

} // namespace
