#include "records/TaskData.h"
#include "values/ProjectLocale.h"

#include <gtest/gtest.h>

// Text slots are made on first use; a slot handed out stays the task's slot through resets and
// copies, and empty slots read as empty text.
TEST(TaskTextSlots, SlotAddressesSurviveResetAndCopyAndEmptySlotsReadEmpty)
{
    CTaskData task(DU_DAYS, DU_HOURS);
    EXPECT_EQ(task.GetText(FID_NOTES), "");
    std::string* name = TextFieldSlot(FID_NAME, task);
    ASSERT_NE(name, nullptr);
    *name = "Pour";
    EXPECT_EQ(task.GetText(FID_NAME), "Pour");

    task.Reset(DU_DAYS, DU_HOURS);
    EXPECT_EQ(task.GetText(FID_NAME), "");
    EXPECT_EQ(TextFieldSlot(FID_NAME, task), name);

    CTaskData source(DU_DAYS, DU_HOURS);
    source.SetText(FID_NAME, "Cure");
    source.SetText(FID_NOTES, "line\vbreak");
    task.CopyFrom(&source);
    EXPECT_EQ(*name, "Cure");
    EXPECT_EQ(task.GetText(FID_NOTES), "line\r\nbreak");

    const CTaskData blank(DU_DAYS, DU_HOURS);
    task.CopyFrom(&blank);
    EXPECT_EQ(TextFieldSlot(FID_NAME, task), name);
    EXPECT_EQ(task.GetText(FID_NAME), "");
    EXPECT_EQ(task.GetText(FID_NOTES), "");

    const CTaskData copy(source);
    EXPECT_EQ(copy.GetText(FID_NAME), "Cure");
    source.SetText(FID_NAME, "");
    EXPECT_EQ(copy.GetText(FID_NAME), "Cure") << "a copy owns its texts";
}
