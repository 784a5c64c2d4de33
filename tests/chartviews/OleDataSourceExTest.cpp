/*
 * Checks how a view's data reaches the clipboard or a drag through a data source. A fake view
 * answers the renderers from fields the tests set, and a scripted clipboard keeps what was offered
 * and can ask for the bytes. The view's flag words decide which standard formats are tried; custom
 * formats are added to the source and come after them. An immediate source renders during the
 * copy, a delayed one at each request for as long as the view exists.
 */
#include "chartviews/OleDataSourceEx.h"
#include "chartviews/OleDataSourceView.h"

#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "platform/ClipboardWriter.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using namespace tvplatform;

// The window needs no behaviour of its own, so every message is answered with 0.
LResult Quiet(WindowHandle, unsigned, WParam, LParam)
{
    return 0;
}

// A view over a 40 x 30 window whose renderers answer as a test sets them.
class FakeView : public COleDataSourceView
{
public:
    // Each instance registers the same class name again, and the delayed test has two fakes alive
    // at once, so registering has to bear repetition.
    FakeView()
    {
        RegisterWindowClass({"ClipboardView", 0, Quiet});
        window = CreateWindowOfClass("ClipboardView", 0, 0, 40, 30);
    }
    ~FakeView() override { DestroyWindowHandle(window); }

    WindowHandle GetViewWnd() override { return window; }
    bool RenderCsv(std::string& file) override { return Answer(csv, file); }
    bool RenderText(std::string& file) override { return Answer(text, file); }
    bool RenderRtf(std::string& file) override { return Answer(rtf, file); }
    bool RenderHtml(std::string& file) override { return Answer(html, file); }
    bool RenderCustomFormat(const ClipboardFormatRequest& format, std::string& file) override
    {
        // Counted before the outcome is decided, so calls that throw or fail count as well.
        ++renders;
        if (format.format == throwingFormat)
            throw std::runtime_error("render");
        if (format.format == failingFormat)
            return false;
        file = ClipboardFormatName(format.format) + " data";
        return true;
    }
    void DrawForClipboard(DeviceContext& dc) override
    {
        if (drawRed)
            dc.FillSolidRect({0, 0, 5, 5}, 0x0000FF);
    }

    // "" answers nothing; "throw" throws; "fail" fails after writing.
    bool Answer(const std::string& what, std::string& file)
    {
        ++renders;
        if (what == "throw")
            throw std::runtime_error("render");
        if (what == "fail") {
            // Text is left behind together with the false result, so a source that looked only at
            // the text would wrongly offer it.
            file = "partial";
            return false;
        }
        // An empty answer still returns true; the source has to notice for itself that nothing was
        // written.
        file += what;
        return true;
    }

    WindowHandle window = 0;
    std::string csv = "a,b\r\n", text = "a\tb\r\n", rtf, html;
    // Left at 0, neither matches a format that the tests add, so custom rendering succeeds.
    unsigned throwingFormat = 0, failingFormat = 0;
    bool drawRed = false;
    int renders = 0;
};

class OleDataSourceExTest : public ::testing::Test
{
protected:
    ScriptedClipboardWriter m_clipboard;
    FakeView m_view;
};

TEST(ClipboardFormatsTest, MimeTypes)
{
    struct Case {
        unsigned format;
        const char* mime;
    };
    const Case cases[] = {
        {kClipboardText, "text/plain;charset=utf-8"},
        {kClipboardDib, "image/png"},
        {RegisterClipboardFormat("Csv"), "text/csv"},
        {RegisterClipboardFormat("Rich Text Format"), "text/rtf"},
        {RegisterClipboardFormat("HTML Format"), "text/html"},
        {RegisterClipboardFormat("Task Data"), "application/x-torvanel-task-data"},
        {RegisterClipboardFormat("Task Reference"), "application/x-torvanel-task-reference"},
        {RegisterClipboardFormat("MPDB"), "application/x-torvanel-mpdb"},
        {0x7777, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mime);
        EXPECT_EQ(ClipboardMimeType(c.format), c.mime);
    }
    // The same name gives the same number again, which lets tests look a format up by name
    // wherever they need it.
    EXPECT_EQ(RegisterClipboardFormat("Task Data"), RegisterClipboardFormat("Task Data"));
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);
}

TEST_F(OleDataSourceExTest, ImmediateCopyOffersWhatRendersInOrder)
{
    const unsigned taskData = RegisterClipboardFormat("Task Data");
    const unsigned refused = RegisterClipboardFormat("Refused");
    m_view.failingFormat = refused;
    m_view.rtf = "fail";      // a failing renderer: left out
    m_view.html = "";         // writes nothing: left out
    for (auto set : {&COleDataSourceView::SetCsvFlags, &COleDataSourceView::SetTextFlags,
                     &COleDataSourceView::SetRtfFlags, &COleDataSourceView::SetHtmlFlags})
        (m_view.*set)(3);  // bit 0x1 offers; the other bits are the view's
    // With false the data is rendered inside CopyToClipboard; true would leave it to the
    // receiver's request.
    COleDataSourceEx source(m_clipboard, &m_view, false);
    source.AddCustomFormat(refused);
    source.AddCustomFormat(taskData);
    ASSERT_TRUE(source.CopyToClipboard());
    // The failing and the empty standard formats are gone, and so is the refused custom one. Its
    // refusal does not stop the custom format added after it, unlike an exception.
    EXPECT_EQ(m_clipboard.OfferedFormats(),
              (std::vector<unsigned>{RegisterClipboardFormat("Csv"), kClipboardText, taskData}));
    std::string bytes;
    ASSERT_TRUE(m_clipboard.Request(kClipboardText, bytes));
    EXPECT_EQ(bytes, "a\tb\r\n") << "no final zero byte";
    ASSERT_TRUE(m_clipboard.Request(taskData, bytes));
    EXPECT_EQ(bytes, "Task Data data");
}

TEST_F(OleDataSourceExTest, ExceptionsLeaveFormatsOut)
{
    // The second format would render well, but it is added after the throwing one and so is not
    // reached.
    const unsigned first = RegisterClipboardFormat("First"), second = RegisterClipboardFormat("Second");
    m_view.SetCsvFlags(1);
    m_view.SetTextFlags(1);
    m_view.csv = "throw";
    m_view.throwingFormat = first;
    COleDataSourceEx source(m_clipboard, &m_view, false);
    source.AddCustomFormat(first);
    source.AddCustomFormat(second);
    ASSERT_TRUE(source.CopyToClipboard());
    // A throwing standard format is left out; a throwing custom format ends the custom formats.
    EXPECT_EQ(m_clipboard.OfferedFormats(), std::vector<unsigned>{kClipboardText});
}

TEST_F(OleDataSourceExTest, NothingOfferedPutsAnEmptySource)
{
    COleDataSourceEx source(m_clipboard, &m_view, false);
    ASSERT_TRUE(source.CopyToClipboard());
    // Copying nothing still counts as a copy: the clipboard is set once, with no contents, and the
    // call succeeds.
    EXPECT_EQ(m_clipboard.setCount, 1);
    EXPECT_TRUE(m_clipboard.contents.empty());
    // No flag is set and no custom format added, so no renderer may be called.
    EXPECT_EQ(m_view.renders, 0);
}

TEST_F(OleDataSourceExTest, DelayedRendersOnEachRequestWhileTheViewLives)
{
    // This test owns its view, so that it can destroy it while the clipboard still holds the
    // offers.
    auto view = std::make_unique<FakeView>();
    view->SetCsvFlags(1);
    view->SetTextFlags(1);
    const unsigned taskData = RegisterClipboardFormat("Task Data");
    {
        // The source ends with this block. The requests below still work, so the offers must not
        // depend on the source object.
        COleDataSourceEx source(m_clipboard, view.get(), true);
        source.AddCustomFormat(taskData);
        ASSERT_TRUE(source.CopyToClipboard());
    }
    EXPECT_EQ(view->renders, 0) << "nothing rendered before a receiver asks";
    std::string bytes;
    ASSERT_TRUE(m_clipboard.Request(RegisterClipboardFormat("Csv"), bytes));
    EXPECT_EQ(bytes, "a,b\r\n");
    ASSERT_TRUE(m_clipboard.Request(RegisterClipboardFormat("Csv"), bytes));
    // Two requests for one format make two renderings: nothing is kept between them, and the other
    // formats are not touched.
    EXPECT_EQ(view->renders, 2) << "only the format asked for, each time";
    ASSERT_TRUE(m_clipboard.Request(taskData, bytes));
    EXPECT_EQ(bytes, "Task Data data");
    // The text is changed after the copy, and the request sees the change because rendering
    // happens only now.
    view->text = "";
    EXPECT_FALSE(m_clipboard.Request(kClipboardText, bytes)) << "an empty rendering gives nothing";
    // The view gone, the clipboard's renderers give nothing instead of asking it.
    view.reset();
    EXPECT_FALSE(m_clipboard.Request(RegisterClipboardFormat("Csv"), bytes));
}

TEST_F(OleDataSourceExTest, BitmapIsTheViewOnWhite)
{
    m_view.SetDibFlags(1);
    for (bool red : {false, true}) {
        SCOPED_TRACE(red);
        m_view.drawRed = red;
        COleDataSourceEx source(m_clipboard, &m_view, false);
        ASSERT_TRUE(source.CopyToClipboard());
        std::string png;
        // The bitmap format is delivered as PNG bytes, which is why it is decoded before its
        // pixels are read.
        ASSERT_TRUE(m_clipboard.Request(kClipboardDib, png));
        Bitmap picture = Bitmap::DecodePng(png);
        ASSERT_TRUE(picture.IsValid());
        EXPECT_EQ(picture.Width(), 40);
        EXPECT_EQ(picture.Height(), 30);
        // (2, 2) lies inside the 5 by 5 square drawn in the red round; (39, 29) is the last pixel
        // of the 40 by 30 window and stays white in both.
        EXPECT_EQ(picture.PixelAt(2, 2), red ? 0x0000FFu : 0xFFFFFFu);
        EXPECT_EQ(picture.PixelAt(39, 29), 0xFFFFFFu);
    }
    // A drag renders the same and lets the picture go afterwards.
    COleDataSourceEx drag(m_clipboard, &m_view, false);
    // The scripted drop answers with a move although only a copy is allowed, so the drag must
    // report that nothing happened.
    m_clipboard.dropEffect = kDropMove;
    EXPECT_EQ(drag.DoDragDropEx(kDropCopy), kDropNone);
    EXPECT_EQ(m_clipboard.lastAllowedEffects, kDropCopy);
    EXPECT_TRUE(drag.Bitmap().empty());
    EXPECT_EQ(m_clipboard.OfferedFormats(), std::vector<unsigned>{kClipboardDib});
}

TEST_F(OleDataSourceExTest, BaseViewGivesNothing)
{
    COleDataSourceView base;
    base.SetCsvFlags(1);
    base.SetDibFlags(1);
    // Starts as a non-empty rectangle, so the check shows that the call really empties it.
    RectI bounds{1, 1, 2, 2};
    base.GetClientBounds(bounds);
    EXPECT_TRUE(bounds.IsEmpty());
    // The flags offer two formats, but the base view renders neither, so both are left out and the
    // copy still succeeds.
    COleDataSourceEx source(m_clipboard, &base, false);
    ASSERT_TRUE(source.CopyToClipboard());
    EXPECT_TRUE(m_clipboard.contents.empty());
}

} // namespace
