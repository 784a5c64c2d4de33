/*
 * Exercises the code that handles override texts, XML made of entries that hold a task id and the
 * style values deviating for that task. The fixture tests parse such a text into a chart and read
 * the styles back from its items; a task without an item is reported by id instead. The filter
 * tests send a text through an object that writes it out again during the parse, with entries
 * copied, moved, renumbered or left alone. Filtered runs that path, and EntryIds reduces a result
 * to its ids.
 */
#include "StylesTestSupport.h"
#include "records/WorkingSetFixture.h"
#include "styles/ChartStyleTransfer.h"
#include "styles/ProjectNDStyleDifference.h"
#include "styles/ProjectStyleDifference.h"
#include "styles/StyleEnumerator.h"
#include "styles/StyleModifier.h"
#include "styles/StyleModifier2.h"
#include "styles/StyleReplicator.h"
#include "styles/StyleSplitter.h"

#include <gtest/gtest.h>

using stylestest::CChartWindow;

namespace {

// Ids of the entries of an override text, in order.
std::vector<TaskKey> EntryIds(const std::string& text, const char* entry = "treediff")
{
    // An entry is found by its tag with id as the first attribute. stoul stops at the closing
    // quote but throws on an id that does not start with a number, so use this on numeric ids.
    std::vector<TaskKey> ids;
    const std::string tag = std::string("<") + entry + " id=\"";
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1))
        ids.push_back(static_cast<TaskKey>(std::stoul(text.substr(at + tag.size()))));
    return ids;
}

std::string Filtered(const std::string& blob, const std::function<std::unique_ptr<CXMLObject>(CXMLOutputStream&)>& make)
{
    std::string out;
    // The filter writes to this stream while ParseBuffer feeds it, so the stream is created first
    // and outlives it. Without indentation the results can be compared as exact strings.
    CXMLOutputStream stream(out);
    stream.SetIndent(false);
    auto filter = make(stream);
    CXMLInputStream input;
    EXPECT_TRUE(input.ParseBuffer(blob, *filter));
    return out;
}

const std::string kBlob = "<wbs_diff><treediff id=\"4\"><border width=\"2pt\"/></treediff>"
                          "<treediff id=\"5\" arrange=\"wbs\"><item listmode=\"stemleft\"/><border/></treediff>"
                          "<treediff id=\"6\"><connector><line id=\"in\" style=\"dot\"/></connector></treediff></wbs_diff>";

// ---- Applying overrides to a chart ---------------------------------------------------------

class StyleDifferenceTest : public WorkingSetTest
{
protected:
    void SetUp() override
    {
        CProjectRecords& records = MakeOutline({1, 1, 1});
        StartSet(records, {});
        // The row data links a task to its chart item. Index 0 of m_items stays unused so that the
        // task number is the index.
        for (int task = 1; task <= 2; ++task) { // task 3 is filtered out of the view
            const int row = TaskRow(1, task);
            m_items[task] = m_chart.AddItem();
            records.SetRowData(row, m_items[task]);
        }
    }

    std::vector<TaskKey> Apply(CProjectStyleDifference& difference, const std::string& blob)
    {
        CXMLInputStream input;
        EXPECT_TRUE(input.ParseBuffer(blob, difference));
        return difference.GetMissingIds();
    }

    CChartWindow m_chart;
    ChartItemHandle m_items[3] = {};
};

TEST_F(StyleDifferenceTest, AnItemWithOnlyAListModeChangesOnlyTheListMode)
{
    // The item first gets values unlike those of a fresh style. An override applied to defaults
    // instead of the item's present style would reset drop and htgrp and fail the comparison.
    CItemStyle category;
    category.m_drop = 720;
    category.m_htgrp = 4;
    ApplyItemStyleToItem(category, m_items[1], m_chart.Handle());
    CProjectStyleDifference difference(m_chart.Handle(), *m_records, "wbs_diff", "treediff", "id");
    EXPECT_TRUE(Apply(difference, "<wbs_diff><treediff id=\"1\"><item listmode=\"stemright\"/></treediff></wbs_diff>").empty());
    CItemStyle now;
    ASSERT_TRUE(ReadItemStyleFromItem(m_items[1], m_chart.Handle(), now));
    category.m_listmode = 2;
    EXPECT_TRUE(now.IsEqual(category));
}

TEST_F(StyleDifferenceTest, EntriesApplyInOrderValueByValue)
{
    CProjectStyleDifference difference(m_chart.Handle(), *m_records, "wbs_diff", "treediff", "id");
    // Both entries name task 2. The second replaces the width, 3 * 20 = 60, and sets the top edge,
    // but does not mention the colour, so red from the first stays.
    Apply(difference, "<wbs_diff><treediff id=\"2\"><border width=\"2pt\" color=\"red\"/></treediff>"
                      "<treediff id=\"2\"><border width=\"3pt\"><border_edge id=\"top\" shape=\"curve\"/></border>"
                      "</treediff></wbs_diff>");
    CBorderStyle now;
    ASSERT_TRUE(ReadBorderStyleFromItem(now, m_items[2], m_chart.Handle()));
    EXPECT_EQ(now.m_width, 60);
    EXPECT_EQ(now.m_color, RGB(255, 0, 0));
    EXPECT_EQ(now.m_edges[0].m_shape, 3);
    CBorderStyle other;
    ASSERT_TRUE(ReadBorderStyleFromItem(other, m_items[1], m_chart.Handle()));
    EXPECT_EQ(other.m_width, 0);
}

TEST_F(StyleDifferenceTest, TasksWithoutAnItemAreListedOnceWithTheirArrangement)
{
    CProjectStyleDifference difference(m_chart.Handle(), *m_records, "wbs_diff", "treediff", "id");
    // Tasks 3 and 77 have no item and are reported in order of appearance; the second entry for 3
    // adds nothing, and an entry without an id is skipped. The two arrange lists run in parallel:
    // id 3 goes with index 3 for wbs2col.
    const auto missing = Apply(difference,
                               "<wbs_diff><treediff id=\"3\" arrange=\"wbs2col\"><item drop=\"1pt\"/></treediff>"
                               "<treediff id=\"1\" arrange=\"ListAll\"/><treediff id=\"3\"><border/></treediff>"
                               "<treediff id=\"77\"/><treediff/></wbs_diff>");
    EXPECT_EQ(missing, (std::vector<TaskKey>{3, 77}));
    EXPECT_EQ(difference.m_arrangeIds, (std::vector<TaskKey>{3}));
    EXPECT_EQ(difference.m_arrangeIndices, (std::vector<int>{3}));

    CProjectNDStyleDifference network(m_chart.Handle(), *m_records, "nd_diff", "boxdiff", "id");
    CXMLInputStream input;
    ASSERT_TRUE(input.ParseBuffer("<nd_diff><boxdiff id=\"3\" arrange=\"wbs\"/><boxdiff id=\"2\"/></nd_diff>", network));
    // The network variant reports the missing id but fills no arrange list, and its current id is
    // that of the last entry read.
    EXPECT_EQ(network.GetMissingIds(), (std::vector<TaskKey>{3}));
    EXPECT_TRUE(network.m_arrangeIds.empty());
    EXPECT_EQ(network.m_currentId, 2u);
}

// ---- Filters ---------------------------------------------------------------------------------

TEST(OverrideFilters, ReplicatorAppendsCopiesAtTheEnd)
{
    const std::string all = Filtered(kBlob, [](CXMLOutputStream& out) {
        // With true the whole text passes through, and the copy of entry 5, renumbered 9, goes in
        // just before the closing root tag, which is 11 characters long.
        return std::make_unique<CStyleReplicator>(std::vector<TaskKey>{5}, std::vector<TaskKey>{9}, out, "wbs_diff",
                                                  "treediff", "id", true);
    });
    EXPECT_EQ(EntryIds(all), (std::vector<TaskKey>{4, 5, 6, 9}));
    EXPECT_NE(all.find("<treediff id=\"9\" arrange=\"wbs\"><item listmode=\"stemleft\"></item><border></border></treediff>"),
              std::string::npos)
        << all;
    EXPECT_EQ(all.substr(all.size() - 11), "</wbs_diff>");

    const std::string copies = Filtered(kBlob, [](CXMLOutputStream& out) {
        // With false the copies come out alone, without the root element. Entry 5 is listed twice
        // and copied for its first pair, so 11 does not appear.
        return std::make_unique<CStyleReplicator>(std::vector<TaskKey>{5, 6, 5}, std::vector<TaskKey>{9, 10, 11}, out,
                                                  "wbs_diff", "treediff", "id", false);
    });
    EXPECT_EQ(EntryIds(copies), (std::vector<TaskKey>{9, 10})); // the first match wins
    EXPECT_EQ(copies.find("wbs_diff"), std::string::npos);
}

TEST(OverrideFilters, SplitterMovesEntriesOut)
{
    std::string second;
    CXMLOutputStream secondStream(second);
    secondStream.SetIndent(false);
    const std::string main = Filtered(kBlob, [&](CXMLOutputStream& out) {
        // Ids pair up by position: entry 5 goes to the second stream as 50 and is gone from the
        // main one.
        return std::make_unique<CStyleSplitter>(secondStream, std::vector<TaskKey>{5}, out, "wbs_diff", "treediff",
                                                "id", std::vector<TaskKey>{50});
    });
    EXPECT_EQ(EntryIds(main), (std::vector<TaskKey>{4, 6}));
    EXPECT_EQ(EntryIds(second), (std::vector<TaskKey>{50}));
    EXPECT_EQ(main.substr(main.size() - 11), "</wbs_diff>");
}

TEST(OverrideFilters, ModifiersRenumberAndMerge)
{
    const std::string renumbered = Filtered(kBlob, [](CXMLOutputStream& out) {
        return std::make_unique<CStyleModifier>(std::vector<TaskKey>{6, 4}, std::vector<TaskKey>{60, 40}, out,
                                                "wbs_diff", "treediff", "id");
    });
    EXPECT_EQ(EntryIds(renumbered), (std::vector<TaskKey>{40, 5, 60}));

    // 0x400000 is 4194304, and 12 + 4194304 = 4194316. The second id has that bit already and
    // stays as it is; adding again would give 8388620. The root element is dropped, and the two
    // entries that now share an id are not joined.
    const std::string merged = Filtered(
        "<wbs_diff><treediff id=\"12\"/><treediff id=\"4194316\"><border/></treediff></wbs_diff>",
        [](CXMLOutputStream& out) { return std::make_unique<CStyleModifier2>("wbs_diff", out, "treediff", "id", 0x400000); });
    EXPECT_EQ(merged, "<treediff id=\"4194316\"></treediff><treediff id=\"4194316\"><border></border></treediff>");
}

TEST(OverrideFilters, AnEmptyBorderLeavesEveryFilterAsAStartAndAnEndTag)
{
    const std::string blob = "<wbs_diff><treediff id=\"1\"><border id=\"x\" width=\"1pt\"/></treediff></wbs_diff>";
    const std::string expected = "<border id=\"x\" width=\"1pt\"></border>";
    std::string second;
    CXMLOutputStream secondStream(second);
    secondStream.SetIndent(false);
    // Apart from the replicator's pair, the empty id lists and the 0 ask for no change, so the
    // border should reach the main output of each filter with its own id untouched.
    const std::vector<std::function<std::unique_ptr<CXMLObject>(CXMLOutputStream&)>> filters = {
        [](CXMLOutputStream& out) { return std::make_unique<CStyleReplicator>(std::vector<TaskKey>{1}, std::vector<TaskKey>{2}, out, "wbs_diff", "treediff", "id", true); },
        [](CXMLOutputStream& out) { return std::make_unique<CStyleModifier>(std::vector<TaskKey>{}, std::vector<TaskKey>{}, out, "wbs_diff", "treediff", "id"); },
        [](CXMLOutputStream& out) { return std::make_unique<CStyleModifier2>("wbs_diff", out, "treediff", "id", 0); },
        [&](CXMLOutputStream& out) { return std::make_unique<CStyleSplitter>(secondStream, std::vector<TaskKey>{}, out, "wbs_diff", "treediff", "id", std::vector<TaskKey>{}); },
    };
    for (std::size_t i = 0; i < filters.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(Filtered(blob, filters[i]).find(expected), std::string::npos);
    }
}

TEST(OverrideFilters, TextIsKeptWithoutTabsAndLineFeeds)
{
    const std::string out = Filtered("<wbs_diff>\n\t<treediff id=\"1\">\n\t\tnote &amp; text\t\n</treediff>\n</wbs_diff>",
                                     [](CXMLOutputStream& stream) {
                                         return std::make_unique<CStyleModifier>(std::vector<TaskKey>{}, std::vector<TaskKey>{},
                                                                                 stream, "wbs_diff", "treediff", "id");
                                     });
    // Tabs and line feeds go, spaces stay, and the ampersand is escaped again on the way out.
    EXPECT_EQ(out, "<wbs_diff><treediff id=\"1\">note &amp; text</treediff></wbs_diff>");
}

TEST(OverrideFilters, EnumeratorListsEachIdOnce)
{
    // The list starts with 6, which counts as seen. New ids are appended behind it: 5 once, then
    // 4294967295, the largest 32-bit value. The id x is no number and is skipped without failing
    // the parse.
    std::vector<TaskKey> ids = {6};
    CStyleEnumerator enumerator("wbs_diff", "treediff", "id", ids);
    CXMLInputStream input;
    ASSERT_TRUE(input.ParseBuffer("<wbs_diff><treediff id=\"5\"/><treediff id=\"6\"/><treediff id=\"5\"/>"
                                  "<treediff id=\"4294967295\"/><treediff id=\"x\"/></wbs_diff>",
                                  enumerator));
    EXPECT_EQ(ids, (std::vector<TaskKey>{6, 5, 0xFFFFFFFFu}));
}

} // namespace
