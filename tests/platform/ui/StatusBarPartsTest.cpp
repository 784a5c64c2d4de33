// The status bar's parts on a real display: a text set before the bar has its size, and the zoom
// slider in a status bar's line, leave nothing of the toolkit or pixman on standard error.
#include "platform/ui/FrameStatusBar.h"
#include "platform/ui/StatusBarSlider.h"
#include "support/TestSupport.h"
#include "support/WxTestApp.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

// What the work writes to standard error (the toolkit's and pixman's messages go there).
std::string StandardErrorOf(const std::function<void()>& work)
{
    tvtest::TempDir dir;
    const std::string path = (dir / "stderr.txt").string();
    std::fflush(stderr);
    const int saved = ::dup(2);
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, 2);
    ::close(file);
    work();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

class StatusBarPartsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Status", wxPoint(30, 30), wxSize(600, 300));
        m_frame->Show();
        tvtest::PumpEvents();
    }
    void TearDown() override
    {
        m_frame->Destroy();
        tvtest::PumpEvents(3);
    }
    wxFrame* m_frame = nullptr;
};

} // namespace

// A field's text set while the bar is one pixel high (its fields' heights negative, as before
// the frame's first layout) redraws nothing then and shows once the bar has its size. Before,
// the toolkit redrew the negative rectangle and pixman printed "Invalid rectangle passed".
TEST_F(StatusBarPartsTest, ATextSetBeforeTheBarHasItsSizeRedrawsNothingUntilThen)
{
    auto* bar = new tvplatform::FrameStatusBar(m_frame);
    m_frame->SetStatusBar(bar);
    const int widths[] = {-1, 200};
    bar->SetFieldsCount(2, widths);
    tvtest::PumpEvents();
    const std::string errors = StandardErrorOf([&] {
        bar->SetSize(0, 0, 600, 1);
        bar->SetStatusText("12 Items", 1);
        tvtest::PumpEvents(3);
    });
    EXPECT_EQ(errors.find("pixman"), std::string::npos) << errors;
    EXPECT_EQ(bar->GetStatusText(1), "12 Items");
}

// The slider fits a status bar's line. Before, the theme's slider asked for over 30 pixels,
// and in an 18-pixel field the toolkit warned of a negative content height at every layout.
TEST_F(StatusBarPartsTest, TheSliderFitsAStatusBarsLine)
{
    auto* bar = new tvplatform::FrameStatusBar(m_frame);
    m_frame->SetStatusBar(bar);
    const std::string errors = StandardErrorOf([&] {
        auto* slider = new tvplatform::StatusBarSlider(bar, wxID_ANY, 100, 10, 500, wxSize(100, -1));
        EXPECT_LE(slider->GetBestSize().y, 18);
        slider->SetSize(2, 2, 140, 18);
        tvtest::PumpEvents();
    });
    EXPECT_EQ(errors.find("Gtk-"), std::string::npos) << errors;
}
