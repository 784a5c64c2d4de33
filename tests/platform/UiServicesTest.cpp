#include "platform/UiServices.h"

#include <gtest/gtest.h>

using namespace tvplatform;

TEST(UiServices, ScriptedAnswersComeFromTheQueueThenTheFirstButton)
{
    ScriptedUiServices ui;
    IUiServices& given = ui;
    ui.QueueAnswer(IDNO);
    EXPECT_EQ(given.MessageBox("Save?", "Torvanel", MB_YESNOCANCEL), IDNO);
    // The queue is empty after one answer, so the first button decides, and the icon flag does not
    // disturb that choice.
    EXPECT_EQ(given.MessageBox("Again?", "Torvanel", MB_YESNOCANCEL | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(given.MessageBox("Retry?", "", MB_RETRYCANCEL), IDRETRY);
    ASSERT_EQ(ui.boxes.size(), 3u);
    EXPECT_EQ(ui.boxes[0].text, "Save?");
    EXPECT_EQ(ui.boxes[1].answer, IDYES);
}

TEST(UiServices, EmptyStatusShowsReadyAndTheWaitCursorLastsItsScope)
{
    ScriptedUiServices ui;
    IUiServices& given = ui;
    given.SetStatusText("Calculating schedule");
    given.SetStatusText("");
    EXPECT_EQ(ui.statusTexts, (std::vector<std::string>{"Calculating schedule", "Ready"}));
    {
        // The depth is 1 only while this object lives. The count stays at 1 afterwards, so a test
        // can still see that a wait took place.
        WaitCursor wait(given);
        EXPECT_EQ(ui.waitDepth, 1);
    }
    EXPECT_EQ(ui.waitDepth, 0);
    EXPECT_EQ(ui.waitCount, 1);
}

TEST(UiServices, WithoutAUserInterfaceEveryBoxAnswersItsFirstButton)
{
    IUiServices& silent = SilentUiServices();
    EXPECT_EQ(silent.MessageBox("Save?", "Torvanel", MB_YESNOCANCEL), IDYES);
    EXPECT_EQ(silent.MessageBox("Retry?", "", MB_RETRYCANCEL), IDRETRY);
    EXPECT_EQ(silent.MessageBox("Done.", "", MB_OK), IDOK);
}
