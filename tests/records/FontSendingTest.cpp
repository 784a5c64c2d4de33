/*
 * Sends fonts to a window of the real chart class and reads back what arrived. Fonts are gathered
 * in a set, SendFontsToChart passes them on, and the checks look at the style set held by the
 * window object. The padding is taken from the stored Options/TextPad setting, reached through the
 * app services.
 */
#include "chartctl/VandrelWnd.h"
#include "platform/SettingsStore.h"
#include "platform/Window.h"
#include "records/FontSet.h"
#include "shell/AppServices.h"
#include "shell/ShellAppServices.h"
#include "support/TestSupport.h"

#include "vandrel/ChartProtocol.h"

#include <gtest/gtest.h>

namespace {

// A chart window of the chart library's own class receives a font set with its text padding.
TEST(FontSending, ChartWindowTakesTheSetAndTheTextPadding)
{
    tvtest::TempDir dir;
    tvplatform::SettingsStore store(dir / "settings.conf");
    CShellAppServices app(store);
    ASSERT_TRUE(WriteProfileInt(store, "Options", "TextPad", 4));
    VandrelEntry();
    const tvplatform::WindowHandle chart = tvplatform::CreateWindowOfClass(kChartWindowClass, 0, 7, 400, 300);
    ASSERT_NE(chart, 0u);

    CFontSet set;
    set.FindFont("Arial", -8, 0);
    set.FindFont("Times New Roman", -12, FSF_BOLD | FSF_UNDERLINE | FSF_BOTTOM_TOP);
    EXPECT_TRUE(SendFontsToChart(app, chart, set));

    // Bound by reference to the window's own styles, so the checks after the second send see the
    // new contents without another lookup.
    const vandrel::CStyleSet& styles = vandrel::CVandrelWnd::FromHandle(chart)->m_styles;
    EXPECT_EQ(styles.m_textPadding, 4);
    ASSERT_EQ(styles.FontCount(), 2);
    const tvplatform::LogFontRecord& bold = styles.m_fonts[1]->m_logFont;
    EXPECT_EQ(bold.FaceName(), "Times New Roman");
    EXPECT_EQ(bold.height, -12);
    EXPECT_EQ(bold.weight, 700);
    EXPECT_EQ(bold.underline, 1);
    // Escapement counts tenths of a degree: 900 is a quarter turn counterclockwise, so the text
    // runs upwards.
    EXPECT_EQ(bold.escapement, 900);
    EXPECT_EQ(styles.m_fonts[0]->m_logFont.FaceName(), "Arial");

    // A smaller set replaces the larger one.
    CFontSet single;
    single.FindFont("Courier New", -10, FSF_ITALIC);
    SendFontsToChart(app, chart, single);
    ASSERT_EQ(styles.FontCount(), 1);
    EXPECT_EQ(styles.m_fonts[0]->m_logFont.italic, 1);

    tvplatform::DestroyWindowHandle(chart);
}

} // namespace
