/*
 * Drives a chart tooltip by hand and checks its text, its timer and when it shows or hides. The
 * fixture builds a small plan, wraps it in a chart document and opens an owner window. One group
 * of tests points the tip at a row or a link and reads back the strings it formats. The other
 * relays mouse, key and timer messages and sets the pointer position itself, so no real waiting
 * takes place: a relayed timer message stands for the delay running out.
 */
#include "records/WorkingSetFixture.h"

#include "chartviews/ChartToolTip.h"
#include "viewstyles/ChartDocument.h"

#include "platform/Window.h"
#include "values/FieldIds.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace tvplatform;

// Answers 0 to whatever message arrives, so the owner window adds no behaviour and the tip sees
// only what a test relays.
LResult Quiet(WindowHandle, unsigned, WParam, LParam)
{
    return 0;
}

// Packs a client position as mouse messages carry it, x in the low 16 bits and y in the next 16:
// Point(20, 20) gives 20 + 20 * 65536 = 1310740. The masks keep a negative x from spilling into y.
LParam Point(int x, int y)
{
    return static_cast<LParam>((x & 0xFFFF) | ((y & 0xFFFF) << 16));
}

// Tasks A (summary) over B and C, a milestone D; a tooltip owned by a 200 x 100 window.
class ChartToolTipTest : public WorkingSetTest
{
protected:
    void SetUp() override
    {
        CProjectRecords& records = MakeOutline({1, 2, 2, 1});
        const char* names[] = {"Project", "A", "B", "C", "D"};
        // Row 0 is the project itself, so four outline levels make five rows. The loop runs to the
        // task count, so a longer outline needs more names here.
        for (int i = 0; i < records.TaskList().GetTaskCount(); ++i)
            records.GetTaskDataAt(i)->SetText(FID_NAME, names[i]);
        // The summary flag of A is derived from the outline levels, while the milestone flag below
        // is set directly on row 4, which is D.
        records.RecomputeSummaryFlags();
        records.GetTaskDataAt(4)->SetFlag(FID_MILESTONE, 1);
        m_document = std::make_unique<CChartDocument>(records);
        RegisterWindowClass({"ToolTipOwner", 0, Quiet});
        m_owner = CreateWindowOfClass("ToolTipOwner", 0, 0, 200, 100);
    }
    void TearDown() override { DestroyWindowHandle(m_owner); }

    // The cast is unchecked: it holds only for a tip whose window is a ChartToolTipRecorder, as
    // with the default-built tip here.
    ChartToolTipRecorder& Shown(CChartToolTip& tip) { return static_cast<ChartToolTipRecorder&>(tip.Window()); }
    bool TimerRunning(unsigned id) const
    {
        for (const WindowTimerInfo& timer : RunningWindowTimers())
            if (timer.window == m_owner && timer.id == id)
                return true;
        return false;
    }

    std::unique_ptr<CChartDocument> m_document;
    WindowHandle m_owner = 0;
};

TEST_F(ChartToolTipTest, TaskKindAndDescription)
{
    CChartToolTip tip;
    struct Case {
        int row;
        const char* title;
    };
    // Row 1 is a summary because B and C sit one level below it. Negative rows name no task and
    // must leave both kind and text empty.
    const Case cases[] = {{1, "Summary Task"}, {2, "Task"}, {4, "Milestone"}, {-1, ""}, {-3, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        tip.SetTool(m_owner, {}, c.row);
        EXPECT_EQ(tip.GetTaskTypeText(*m_document), c.title);
        tip.FormatTaskTip(*m_document);
        if (c.row < 0) {
            EXPECT_EQ(tip.GetText(), "");
            continue;
        }
        const std::string& text = tip.GetText();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(text.rfind("ID: " + std::to_string(c.row) + "    WBS: ", 0), 0u) << text;
        EXPECT_NE(text.find("\nName: " + m_document->GetRowFieldText(c.row, FID_NAME, 0) + "\n\nDuration: "),
                  std::string::npos);
        for (const char* label : {"\nComplete: ", "\nStart: ", "\nFinish: ", "\nWork: ", "\nCost: "})
            EXPECT_NE(text.find(label), std::string::npos) << label;
    }
}

TEST_F(ChartToolTipTest, UserTextIsNeverAFormatAndTitlesStayWhole)
{
    CProjectRecords& records = *m_records;
    // Used as a format string, this name would have its percent sequences replaced or would read
    // arguments that don't exist; it must come out literally.
    records.GetTaskDataAt(2)->SetText(FID_NAME, "%s%n%d 100%");
    records.GetTaskDataAt(3)->SetText(FID_NAME, std::string(120, 'x'));
    records.AddLink(2, 3, 1, MakePackedDuration(0, DU_DAYS));
    // A link-type word long enough to overflow a fixed title buffer.
    records.Settings().DisplayNumbers().linkTypeWords[1] = std::string(100, 'F');
    CChartToolTip tip;
    tip.SetTool(m_owner, {}, 2);
    tip.FormatTaskTip(*m_document);
    EXPECT_NE(tip.GetText().find("\nName: %s%n%d 100%\n"), std::string::npos);
    std::string title;
    ASSERT_TRUE(FormatDependencyTooltip(tip, title, 2, 3, *m_document));
    EXPECT_EQ(title.rfind("Link: " + std::string(100, 'F') + "    Lag: ", 0), 0u);
    EXPECT_EQ(tip.GetTitle(), title);
    EXPECT_EQ(tip.GetText(), "From ID: 2 \n%s%n%d 100%\n\nTo ID: 3 \n" + std::string(120, 'x') +
                                 "\n\nDoubleclick to edit link.");
}

TEST_F(ChartToolTipTest, DependencyTipDescribesTheFirstLink)
{
    CProjectRecords& records = *m_records;
    const PackedDuration lag = MakePackedDuration(2, DU_DAYS);
    // Two links join the same pair and differ in type and lag. The expected title uses type word 0
    // and the two-day lag, which proves the first link was taken.
    records.AddLink(3, 4, 0, lag);
    records.AddLink(3, 4, 1, MakePackedDuration(0, DU_DAYS));
    CChartToolTip tip;
    std::string title;
    ASSERT_TRUE(FormatDependencyTooltip(tip, title, 3, 4, *m_document));
    EXPECT_EQ(title, "Link: " + records.Settings().DisplayNumbers().linkTypeWords[0] + "    Lag: " +
                         records.Settings().DisplayNumbers().FormatDuration(lag, 0));
    EXPECT_EQ(tip.GetText(), "From ID: 3 \nC\n\nTo ID: 4 \nD\n\nDoubleclick to edit link.");

    // No link the other way: nothing set.
    tip.SetTitle("kept");
    EXPECT_FALSE(FormatDependencyTooltip(tip, title, 4, 3, *m_document));
    EXPECT_EQ(tip.GetTitle(), "kept");

    // The successor filtered out of the working set: ID 0.
    StartSet(records, {});
    TaskRow(1, 3);
    ASSERT_TRUE(FormatDependencyTooltip(tip, title, 3, 4, *m_document));
    EXPECT_EQ(tip.GetText(), "From ID: 3 \nC\n\nTo ID: 0 \nD\n\nDoubleclick to edit link.");
}

TEST_F(ChartToolTipTest, RelayShowsAfterTheDelayOnlyOnItsOwnTimer)
{
    CChartToolTip tip;
    int asked = 0;
    // The tip asks for its content only when it is about to show, which the counter checks. The
    // rectangle set here, 10 to 50 across and 10 to 30 down, is what later moves are judged
    // against.
    tip.SetNeedTextHandler([&](CChartToolTip& t) {
        ++asked;
        t.SetTool(m_owner, {10, 10, 50, 30}, 2);
        // The returned text is dropped on purpose: the call also sets the tip's title, checked
        // below as "Task".
        t.GetTaskTypeText(*m_document);
        t.FormatTaskTip(*m_document);
        return true;
    });
    // Timer messages carry no coordinates, so the pointer position has to be set apart from the
    // point in the move message.
    SetPointerPosition(m_owner, 20, 20);
    tip.RelayEvent(m_owner, kMsgMouseMove, 0, Point(20, 20));
    EXPECT_TRUE(TimerRunning(CChartToolTip::kToolId));
    for (const WindowTimerInfo& timer : RunningWindowTimers()) {
        if (timer.window == m_owner) {
            EXPECT_EQ(timer.intervalMs, 500u);
        }
    }

    // The click-to-edit timer of the owner pops nothing.
    tip.RelayEvent(m_owner, kMsgTimer, 514, 0);
    EXPECT_FALSE(tip.IsShown());
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(TimerRunning(CChartToolTip::kToolId));

    tip.RelayEvent(m_owner, kMsgTimer, CChartToolTip::kToolId, 0);
    // The tick ends the timer, so the delay fires once per wait.
    EXPECT_FALSE(TimerRunning(CChartToolTip::kToolId));
    ASSERT_TRUE(tip.IsShown());
    EXPECT_EQ(Shown(tip).title, "Task");
    EXPECT_EQ(Shown(tip).text.rfind("ID: 2    WBS: ", 0), 0u);
    EXPECT_EQ(Shown(tip).autoHideMs, 20000u);
    EXPECT_EQ(Shown(tip).x, 20);

    // Moving inside the tool keeps the tip; leaving it hides the tip and waits again.
    tip.RelayEvent(m_owner, kMsgMouseMove, 0, Point(40, 25));
    EXPECT_TRUE(tip.IsShown());
    EXPECT_FALSE(TimerRunning(CChartToolTip::kToolId));
    // x = 60 lies beyond the rectangle's right edge at 50, whereas (40, 25) was inside it.
    tip.RelayEvent(m_owner, kMsgMouseMove, 0, Point(60, 25));
    EXPECT_FALSE(tip.IsShown());
    EXPECT_TRUE(TimerRunning(CChartToolTip::kToolId));

    // Timed on the host's own window instead, whose timer the owner relays.
    const WindowHandle host = CreateWindowOfClass("ToolTipOwner", 0, 0);
    tip.SetTimerWindow(host);
    tip.RelayEvent(m_owner, kMsgMouseMove, 0, Point(70, 25));
    // TimerRunning looks only at the owner's timers, so the host's need their own scan.
    bool onHost = false;
    for (const WindowTimerInfo& timer : RunningWindowTimers())
        onHost = onHost || (timer.window == host && timer.id == CChartToolTip::kToolId);
    EXPECT_TRUE(onHost);
    // The tick arrives with the owner's handle although the timer belongs to the host; the timer
    // id is what must match.
    tip.RelayEvent(m_owner, kMsgTimer, CChartToolTip::kToolId, 0);
    EXPECT_TRUE(tip.IsShown());
    DestroyWindowHandle(host);
}

TEST_F(ChartToolTipTest, PressesHideAndNothingShowsOutsideOrWithoutText)
{
    CChartToolTip tip;
    // Captured by reference, so changing it later makes the same handler report that there is no
    // text.
    bool answer = true;
    tip.SetNeedTextHandler([&](CChartToolTip& t) {
        t.SetTitle("T");
        return answer;
    });
    for (unsigned press : {unsigned(kMsgKeyDown), unsigned(kMsgLButtonDown), unsigned(kMsgRButtonDown), 0x0207u}) {
        SCOPED_TRACE(press);
        SetPointerPosition(m_owner, 5, 5);
        // The tip is shown anew each round by a tick alone, with no mouse move before it, so every
        // press starts from a visible tip.
        tip.RelayEvent(m_owner, kMsgTimer, CChartToolTip::kToolId, 0);
        ASSERT_TRUE(tip.IsShown());
        tip.RelayEvent(m_owner, press, 0, Point(5, 5));
        EXPECT_FALSE(tip.IsShown());
    }
    // The pointer outside the client area, or no text: nothing.
    SetPointerPosition(m_owner, 250, 5);
    tip.RelayEvent(m_owner, kMsgTimer, CChartToolTip::kToolId, 0);
    EXPECT_FALSE(tip.IsShown());
    SetPointerPosition(m_owner, 5, 5);
    answer = false;
    tip.RelayEvent(m_owner, kMsgTimer, CChartToolTip::kToolId, 0);
    EXPECT_FALSE(tip.IsShown());
}

TEST_F(ChartToolTipTest, SettingOffShowsNoTipAndStartsNoTimer)
{
    CChartToolTip tip({}, [] { return false; });
    tip.SetNeedTextHandler([](CChartToolTip&) { return true; });
    SetPointerPosition(m_owner, 5, 5);
    tip.RelayEvent(m_owner, kMsgMouseMove, 0, Point(5, 5));
    EXPECT_FALSE(TimerRunning(CChartToolTip::kToolId));
    // Even a tick that arrives without a started timer must not show the tip while the setting is
    // off.
    tip.RelayEvent(m_owner, kMsgTimer, CChartToolTip::kToolId, 0);
    EXPECT_FALSE(tip.IsShown());
}

// The setting changes in the Options while the views' tips live: each message asks it again.
TEST_F(ChartToolTipTest, SettingIsAskedAtEveryMessage)
{
    bool enabled = true;
    CChartToolTip tip({}, [&enabled] { return enabled; });
    tip.SetNeedTextHandler([](CChartToolTip&) { return true; });
    SetPointerPosition(m_owner, 5, 5);
    enabled = false;
    tip.RelayEvent(m_owner, kMsgMouseMove, 0, Point(5, 5));
    EXPECT_FALSE(TimerRunning(CChartToolTip::kToolId)) << "turned off after the tip was made";
    enabled = true;
    // The same point is relayed again, so only the changed setting can account for the timer
    // starting.
    tip.RelayEvent(m_owner, kMsgMouseMove, 0, Point(5, 5));
    EXPECT_TRUE(TimerRunning(CChartToolTip::kToolId)) << "turned on again";
}

} // namespace
