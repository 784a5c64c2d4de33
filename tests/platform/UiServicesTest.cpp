#include "platform/UiServices.h"

#include <gtest/gtest.h>

using namespace tvplatform;

TEST(UiServices, ScriptedAnswersComeFromTheQueueThenTheFirstButton)
{
    ScopedScriptedUi ui;
    ui->QueueAnswer(IDNO);
    EXPECT_EQ(UiServices().MessageBox("Save?", "Torvanel", MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(UiServices().MessageBox("Again?", "Torvanel", MB_YESNOCANCEL | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(UiServices().MessageBox("Retry?", "", MB_RETRYCANCEL), IDRETRY);
    ASSERT_EQ(ui->boxes.size(), 3u);
    EXPECT_EQ(ui->boxes[0].text, "Save?");
    EXPECT_EQ(ui->boxes[1].answer, IDYES);
}

TEST(UiServices, EmptyStatusShowsReadyAndScopesRestoreThePreviousServices)
{
    {
        ScopedScriptedUi outer;
        {
            ScopedScriptedUi inner;
            UiServices().SetStatusText("Calculating schedule");
            UiServices().SetStatusText("");
            EXPECT_EQ(inner->statusTexts, (std::vector<std::string>{"Calculating schedule", "Ready"}));
            EXPECT_TRUE(outer->statusTexts.empty());
        }
        { WaitCursor wait; EXPECT_EQ(outer->waitDepth, 1); }
        EXPECT_EQ(outer->waitDepth, 0);
        EXPECT_EQ(outer->waitCount, 1);
    }
    EXPECT_EQ(InstalledUiServices(), nullptr);
}
