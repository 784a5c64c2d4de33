/*
 * Declares the shared base for tests that drive a real chart window by messages, as a host program
 * would, and that can also reach the window object behind the handle to inspect its state.
 */
#pragma once

#include "chartctl/VandrelWnd.h"
#include "vandrel/ChartProtocol.h"

#include <gtest/gtest.h>

#include <vector>

// A chart window created by class name under a parent window that records notifications.
class ChartFixture : public ::testing::Test
{
public:
    static std::vector<ChartNotifyRecord> s_notes;

protected:
    void SetUp() override;
    void TearDown() override;

    tvplatform::LResult Send(unsigned message, tvplatform::WParam w = 0, tvplatform::LParam l = 0)
    {
        return tvplatform::SendWindowMessage(m_chart, message, w, l);
    }
    // Chosen when the last argument is a record's address; the chart may write its answer back
    // into that record.
    template <typename T>
    tvplatform::LResult Send(unsigned message, tvplatform::WParam w, T* record)
    {
        return Send(message, w, reinterpret_cast<tvplatform::LParam>(record));
    }
    ChartItemHandle Insert(ChartItemHandle parent, const char* text, ChartItemHandle after = CCI_LAST);
    vandrel::CVandrelWnd& Window() { return *vandrel::CVandrelWnd::FromHandle(m_chart); }

    tvplatform::WindowHandle m_parent = 0;
    tvplatform::WindowHandle m_chart = 0;
};
