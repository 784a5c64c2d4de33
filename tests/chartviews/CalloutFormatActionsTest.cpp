// The callout actions of the box style, the font and a pasted picture, on a style's callouts
// without windows.
#include "document/StyleActionFixture.h"

#include "chartviews/CalloutAddImageAction.h"
#include "chartviews/CalloutBoxStyleAction.h"
#include "chartviews/CalloutFontAction.h"
#include "platform/MemoryStream.h"
#include "styles/Annotation.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class CalloutFormatActionsTest : public StyleActionTest
{
protected:
    CalloutFormatActionsTest() { Wbs().GetCallouts().push_back(std::make_unique<CAnnotation>(&Wbs(), true)); }
    CAnnotation& Callout(std::size_t index = 0) { return *Wbs().GetCallouts()[index]; }
    std::size_t CalloutCount() { return Wbs().GetCallouts().size(); }
};

// Box Style and Font Style on a callout: Do takes the after style, Undo the before one; each
// tells the views which callout changed and how.
TEST_F(CalloutFormatActionsTest, BoxStyleAndFontChangeTheirCallout)
{
    const CBorderStyle border = Callout().m_border;
    auto box = std::make_unique<CCalloutBoxStyleAction>(&Wbs(), 0);
    box->m_after.m_bkcolor = RGB(0, 0, 255);
    Add(std::move(box));
    EXPECT_EQ(UndoText(), "Undo Change Callout Box Style");
    EXPECT_EQ(Callout().m_border.m_bkcolor, RGB(0, 0, 255));
    EXPECT_EQ(Codes(), (std::vector<int>{HINT_COMMIT_EDIT, HINT_COMMIT_EDIT, HINT_REBUILD_VIEW}));
    EXPECT_EQ(LastHint().value, -2);
    EXPECT_EQ(LastHint().result, 0);
    Undo();
    EXPECT_TRUE(Callout().m_border.IsEqual(border));

    const CCellStyle cell = Callout().m_cell;
    auto font = std::make_unique<CCalloutFontAction>(&Wbs(), 0);
    font->m_after.m_font.m_size = cell.m_font.m_size + 40;
    Add(std::move(font));
    EXPECT_EQ(UndoText(), "Undo Change Callout Font");
    EXPECT_EQ(Callout().m_cell.m_font.m_size, cell.m_font.m_size + 40);
    EXPECT_EQ(LastHint().value, -3);
    Undo();
    EXPECT_EQ(Callout().m_cell.m_font.m_size, cell.m_font.m_size);
    Redo();
    EXPECT_EQ(Callout().m_cell.m_font.m_size, cell.m_font.m_size + 40);
}

// A callout index outside the style's list: before, the action ended the command with an
// exception. Now the assertion line, nothing changed, "Ready".
TEST_F(CalloutFormatActionsTest, IndexOutsideTheListChangesNothing)
{
    const CBorderStyle border = Callout().m_border;
    tvtest::LogCapture log;
    auto box = std::make_unique<CCalloutBoxStyleAction>(&Wbs(), 1);
    box->m_after.m_bkcolor = RGB(0, 0, 255);
    Add(std::move(box));
    EXPECT_EQ(log.Count(), 1);
    EXPECT_NE(log.Text().find("FATAL: Assertion failure in Action.cpp"), std::string::npos);
    EXPECT_TRUE(Callout().m_border.IsEqual(border));
    EXPECT_EQ(Codes(), (std::vector<int>{HINT_COMMIT_EDIT}));
    EXPECT_EQ(m_ui.statusTexts.back(), "Ready");
    Undo();
    EXPECT_TRUE(Callout().m_border.IsEqual(border));
}

TEST_F(CalloutFormatActionsTest, PastedPictureIsCentredOnThePoint)
{
    struct Case
    {
        const char* label;
        int x, y, width, height;
        ChartRect rect;
    };
    const Case cases[] = {
        {"100 by 60 at (500, 400)", 500, 400, 100, 60, {450, 370, 550, 430}},
        {"odd sizes put the extra unit right and below", 0, 0, 5, 3, {-2, -1, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ChartRect rect = CCalloutAddImageAction::CentredRect(c.x, c.y, c.width, c.height);
        EXPECT_EQ(rect.left, c.rect.left);
        EXPECT_EQ(rect.top, c.rect.top);
        EXPECT_EQ(rect.right, c.rect.right);
        EXPECT_EQ(rect.bottom, c.rect.bottom);
    }
}

// Paste Image makes a fixed callout without outline or fill showing the picture; Undo deletes
// it; Redo makes a new one with the same picture and place.
TEST_F(CalloutFormatActionsTest, PasteImageAddsAPictureCallout)
{
    auto paste = std::make_unique<CCalloutAddImageAction>(&Wbs());
    paste->m_rect = CCalloutAddImageAction::CentredRect(500, 400, 100, 60);
    paste->m_keys = {3};
    paste->SetImage(std::make_shared<const std::string>("picture bytes"));
    Add(std::move(paste));
    EXPECT_EQ(UndoText(), "Undo Paste Image");
    ASSERT_EQ(CalloutCount(), 2u);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "Do" : "Redo");
        const CAnnotation& picture = Callout(1);
        EXPECT_TRUE(picture.m_fixed) << "a picture stays where it was pasted";
        EXPECT_TRUE(picture.m_foreground);
        EXPECT_EQ(picture.m_border.m_style, 5);
        EXPECT_EQ(picture.m_border.m_bkcolor, 0xFFFFFFFFu);
        EXPECT_EQ(picture.m_rect.left, 450);
        EXPECT_EQ(picture.m_rect.bottom, 430);
        ASSERT_NE(picture.GetImage(), nullptr);
        EXPECT_EQ(picture.GetImage()->Bytes(), "picture bytes");
        EXPECT_EQ(LastHint().value, -4);
        EXPECT_EQ(LastHint().result, 1);
        Undo();
        EXPECT_EQ(CalloutCount(), 1u);
        EXPECT_EQ(LastHint().value, -5);
        Redo();
        ASSERT_EQ(CalloutCount(), 2u);
    }
}

} // namespace
