#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <cstdlib>

namespace tvtest {

// A GUI application for a whole window-test program: the tests run under a real (virtual)
// display. Scroll bars take room (no overlay bars), as our controls expect them.
class WxEnvironment : public ::testing::Environment
{
public:
    explicit WxEnvironment(const char* programName) : m_name(programName) {}
    void SetUp() override
    {
        setenv("GTK_OVERLAY_SCROLLING", "0", 1);
        static char* argv[2] = {nullptr, nullptr};
        argv[0] = const_cast<char*>(m_name);
        int argc = 1;
        wxApp::SetInstance(new wxApp());
        ASSERT_TRUE(wxEntryStart(argc, argv));
        ASSERT_TRUE(wxTheApp->CallOnInit());
    }
    void TearDown() override { wxEntryCleanup(); }

private:
    const char* m_name;
};

// Lets the toolkit deliver what is queued (paints, sizes, timers) for a few short rounds.
inline void PumpEvents(int rounds = 10)
{
    for (int i = 0; i < rounds; ++i) {
        wxYield();
        wxMilliSleep(10);
    }
}

// A window's client area as the X server shows it, after the window repainted.
inline wxImage ReadWindowBack(wxWindow* window)
{
    window->Refresh();
    window->Update();
    PumpEvents();
    const wxSize size = window->GetClientSize();
    wxBitmap shot(size);
    wxMemoryDC memory(shot);
    wxClientDC client(window);
    memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
    memory.SelectObject(wxNullBitmap);
    return shot.ConvertToImage();
}

} // namespace tvtest
