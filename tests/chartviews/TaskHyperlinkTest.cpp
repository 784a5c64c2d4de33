/*
 * Checks how a task's hyperlink target becomes something to open, and when the user is asked
 * first. One test runs plain strings through the resolver and the web-or-mail check. The fixture
 * then stores a web target and a local one in two tasks and opens them by row, with a recording
 * callback in place of a real opener and queued answers for the message boxes.
 */
#include "ChartViewFixture.h"

#include "chartviews/TaskHyperlink.h"
#include "values/FieldIds.h"

#include <gtest/gtest.h>

namespace {

TEST(TaskHyperlink, TargetsResolveAgainstTheDocumentsFolder)
{
    // A relative target is joined to the document's folder and ".." is folded, so ../x.sh beside
    // /home/u/plans/plan.tvs gives /home/u/x.sh. A file: target stays as written, yet does not
    // count as web.
    const struct { const char* target; const char* document; const char* resolved; bool web; } cases[] = {
        {"https://example.org/x#part", "/home/u/plan.tvs", "https://example.org/x#part", true},
        {"HTTP://example.org", "/home/u/plan.tvs", "HTTP://example.org", true},
        {"mailto:a@example.org", "", "mailto:a@example.org", true},
        {"notes/spec.odt", "/home/u/plans/plan.tvs", "/home/u/plans/notes/spec.odt", false},
        {"../x.sh", "/home/u/plans/plan.tvs", "/home/u/x.sh", false},
        {"/etc/passwd", "/home/u/plan.tvs", "/etc/passwd", false},
        {"file:///tmp/a", "/home/u/plan.tvs", "file:///tmp/a", false},
        {"notes.txt", "", "notes.txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(ResolveHyperlinkTarget(c.target, c.document), c.resolved);
        EXPECT_EQ(IsWebOrMailTarget(c.target), c.web);
    }
}

class TaskHyperlinkOpenTest : public ChartViewTest
{
protected:
    void SetUp() override
    {
        MakeOutline({1, 1});
        Records().GetTaskDataAt(1)->SetText(FID_HYPERLINK_HREF, "https://example.org/x#part");
        Records().GetTaskDataAt(2)->SetText(FID_HYPERLINK_HREF, "run.sh");
    }
    bool Open(int row)
    {
        return OpenTaskHyperlink(Doc(), row, [this](const std::string& target) {
            opened.push_back(target);
            return openerWorks;
        });
    }
    std::vector<std::string> opened;
    bool openerWorks = true;
};

TEST_F(TaskHyperlinkOpenTest, WebLinksOpenOnceOtherTargetsAfterConfirmation)
{
    const int web = Records().FindRowOfTaskKey(1);
    const int local = Records().FindRowOfTaskKey(2);
    EXPECT_TRUE(Open(web));
    EXPECT_EQ(opened, std::vector<std::string>({"https://example.org/x#part"}));
    EXPECT_TRUE(m_ui.boxes.empty());

    opened.clear();
    // The answer has to be queued before Open, which asks from inside the call.
    m_ui.QueueAnswer(tvplatform::IDNO);
    EXPECT_FALSE(Open(local));
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_EQ(m_ui.boxes[0].text, "Open 'run.sh'?");

    m_ui.QueueAnswer(tvplatform::IDYES);
    EXPECT_TRUE(Open(local));
    EXPECT_EQ(opened, std::vector<std::string>({"run.sh"}));

    // A failing opener is still called once; the failure shows as a false result and a message.
    openerWorks = false;
    opened.clear();
    EXPECT_FALSE(Open(web));
    EXPECT_EQ(m_ui.boxes.back().text, "Cannot open the specified file.");
    EXPECT_EQ(opened.size(), 1u);
}

} // namespace
