/*
 * Checks that a new saved baseline has the id "current" and no data, and that reading one from XML
 * takes over its id alone. The document passes the stream to its baseline at the first baseline
 * element and then counts the task elements it still receives, which shows where the reader comes
 * back to it.
 */
#include "schedule/SavedBaseline.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A document that hands its first "baseline" element to its baseline and counts the "task"
// elements that reach it.
struct CDocument : CXMLObject {
    int OnStartElement(CXMLInputStream& input, std::string_view name) override
    {
        if (name == "baseline" && !m_read) {
            m_read = true;
            m_baseline.OnBegin(input);
        } else if (name == "task") {
            ++m_elementsAfter;
        }
        return 0;
    }
    SavedBaseline m_baseline;
    bool m_read = false;
    int m_elementsAfter = 0;
};

TEST(SavedBaseline, NewBaselineIsCurrentAndEmpty)
{
    const SavedBaseline baseline;
    EXPECT_EQ(baseline.m_id, "current");
    EXPECT_TRUE(baseline.m_taskKeys.empty());
    for (const auto& table : baseline.m_values)
        EXPECT_TRUE(table.empty());
}

TEST(SavedBaseline, ReadsOnlyItsIdAndReturnsTheReader)
{
    struct SCase { const char* label; const char* xml; const char* id; };
    const SCase kCases[] = {
        {"with id", "<doc><baseline id=\"rollup\"/><task/></doc>", "rollup"},
        {"without id", "<doc><baseline/><task/></doc>", "current"},
        {"content is skipped", "<doc><baseline id=\"full\"><task uid=\"3\"><baseline id=\"x\"/></task></baseline><task/></doc>",
         "full"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.label);
        CDocument document;
        CXMLInputStream input;
        ASSERT_TRUE(input.ParseBuffer(c.xml, document));
        EXPECT_EQ(document.m_baseline.m_id, c.id);
        EXPECT_TRUE(document.m_baseline.m_taskKeys.empty());
        // In the third case a task also sits inside the baseline: a count of 2 would mean that
        // content leaked out, 0 that the sibling was swallowed too.
        EXPECT_EQ(document.m_elementsAfter, 1) << "the element after the baseline reaches the document";
    }
}

} // namespace
