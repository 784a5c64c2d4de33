/*
 * Gives every test a fresh parent and chart window, and collects the notifications that the parent
 * receives.
 */
#include "ChartFixture.h"

// Static because ParentProc is a plain function with no access to the running fixture.
std::vector<ChartNotifyRecord> ChartFixture::s_notes;

namespace {
tvplatform::LResult ParentProc(tvplatform::WindowHandle, unsigned message, tvplatform::WParam, tvplatform::LParam l)
{
    if (message == tvplatform::kMsgNotify)
        ChartFixture::s_notes.push_back(*reinterpret_cast<const ChartNotifyRecord*>(l));
    return 0;
}
} // namespace

void ChartFixture::SetUp()
{
    VandrelEntry();
    tvplatform::RegisterWindowClass({"ChartTestParent", 0, ParentProc});
    m_parent = tvplatform::CreateWindowOfClass("ChartTestParent", 0, 0);
    m_chart = tvplatform::CreateWindowOfClass(kChartWindowClass, m_parent, 12, 400, 300);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
    // chart.
    ASSERT_NE(m_chart, 0u);
    // Box style 0 shows the first text part with small margins.
    ChartCellRecord cell;
    cell.partNumber = 0;
    cell.marginLeft = cell.marginRight = 60;
    cell.marginTop = cell.marginBottom = 30;
    tvplatform::SendWindowMessage(m_chart, CCM_SETCELLFORMAT, 0, reinterpret_cast<tvplatform::LParam>(&cell));
    // Comes last, so that notifications from setup or from an earlier test are not counted.
    s_notes.clear();
}

void ChartFixture::TearDown()
{
    // The child goes first, while its parent still exists.
    tvplatform::DestroyWindowHandle(m_chart);
    tvplatform::DestroyWindowHandle(m_parent);
}

ChartItemHandle ChartFixture::Insert(ChartItemHandle parent, const char* text, ChartItemHandle after)
{
    ChartInsertRecord record;
    record.parent = parent;
    record.insertAfter = after;
    record.item.mask = CCIF_TEXT;
    record.item.text = text;
    return static_cast<ChartItemHandle>(Send(CCM_INSERTITEM, 0, &record));
}
