/*
 * Registers window classes under test-only names, creates windows of them and sends messages, to
 * check that a message reaches the class's procedure and that a handle stops answering once
 * destroyed. The recording procedure leaves what it saw in the two file-level variables, and the
 * first test reads the notify code from there after its send.
 */
#include "platform/core/Window.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tvplatform;

namespace {

std::vector<unsigned> g_seen;
int g_lastNotifyCode = 0;

LResult RecordingProcedure(WindowHandle window, unsigned message, WParam wParam, LParam lParam)
{
    g_seen.push_back(message);
    // The sum tells a delivered message from a lost one: 2 + 40 gives 42, while the destroyed
    // handle below gives 0.
    if (message == kMsgUser + 1)
        return static_cast<LResult>(wParam + lParam);
    if (message == kMsgNotify)
        g_lastNotifyCode = reinterpret_cast<const NotifyHeader*>(lParam)->code;
    return DefaultWindowProcedure(window, message, wParam, lParam);
}

LResult RefusingProcedure(WindowHandle, unsigned message, WParam, LParam)
{
    // Answering -1 to the create message vetoes the window, so CreateWindowOfClass returns 0.
    return message == kMsgCreate ? -1 : 0;
}

} // namespace

TEST(WindowTest, DispatchesToTheClassProcedureAndRetiresHandles)
{
    ASSERT_TRUE(RegisterWindowClass({"TestRecording", kClassGlobal, RecordingProcedure}));
    EXPECT_FALSE(RegisterWindowClass({"", 0, RecordingProcedure}));
    g_seen.clear();
    WindowHandle parent = CreateWindowOfClass("TestRecording", 0, 0);
    WindowHandle child = CreateWindowOfClass("TestRecording", parent, 7, 300, 200);
    ASSERT_NE(child, 0u);
    EXPECT_EQ(ParentWindow(child), parent);
    EXPECT_EQ(WindowId(child), 7u);
    int w = 0, h = 0;
    ClientSize(child, w, h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(SendWindowMessage(child, kMsgUser + 1, 2, 40), 42);

    // The header travels as a plain pointer inside lParam, so it has to stay alive until the
    // procedure has read its code.
    NotifyHeader header{child, 7, -902};
    SendWindowMessage(parent, kMsgNotify, 0, reinterpret_cast<LParam>(&header));
    EXPECT_EQ(g_lastNotifyCode, -902);

    EXPECT_TRUE(DestroyWindowHandle(child));
    EXPECT_FALSE(IsWindowHandle(child));
    EXPECT_EQ(SendWindowMessage(child, kMsgUser + 1, 2, 40), 0);
    EXPECT_FALSE(DestroyWindowHandle(child));
    EXPECT_EQ(CreateWindowOfClass("NoSuchClass", 0, 0), 0u);
    DestroyWindowHandle(parent);
}

TEST(WindowTest, CreationFailsWhenTheProcedureRefusesIt)
{
    RegisterWindowClass({"TestRefusing", 0, RefusingProcedure});
    EXPECT_EQ(CreateWindowOfClass("TestRefusing", 0, 0), 0u);
}
