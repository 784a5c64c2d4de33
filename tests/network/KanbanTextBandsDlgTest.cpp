/*
 * Drives a dialog whose bands stand for the distinct texts the tasks hold in a chosen field. The
 * tests write texts into the tasks, set the field and load a stored table, which the dialog merges
 * with the texts found: stored bands keep their order, missing values are added, and there is a
 * band for blank. Texts that differ only in case share a band. Values, titles, WIP limits and
 * columns are parallel lists, so a move must carry a row through all of them.
 */
#include "network/KanbanTextBandsDlg.h"
#include "records/ProjectRecordsFixture.h"
#include "records/TaskData.h"
#include "values/FieldIds.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

class KanbanTextBandsDlgTest : public ProjectRecordsTest
{
protected:
    // Tasks 1.. with the Text1 values given.
    void MakeTasks(const Texts& texts, int field = FID_TEXT1)
    {
        MakeOutline(std::vector<int>(texts.size(), 1));
        // Task keys run from 1, so text i goes to the task with key i + 1.
        for (std::size_t i = 0; i < texts.size(); ++i)
            m_records->FindTaskDataByUid(static_cast<TaskKey>(i + 1))->SetText(field, texts[i]);
    }
    KanbanTextBandsDlg Dialog(const STextBands& bands, int field = FID_TEXT1)
    {
        KanbanTextBandsDlg dialog(*m_records);
        // The field is set before the bands are loaded, because the rows depend on what the tasks
        // hold in it.
        dialog.m_bandField = field;
        dialog.m_formatIndex = 0;
        dialog.InitDialog();
        // The 3 is the column count of bands added for values the stored table lacks.
        dialog.SetBands(bands, 3);
        return dialog;
    }
};

TEST_F(KanbanTextBandsDlgTest, EmptyTableGetsTheBlankBandFirstThenOneBandPerValue)
{
    MakeTasks({"b", "A", "", "a", "c"});
    const KanbanTextBandsDlg dialog = Dialog(STextBands{});
    // "A" and "a" make one band, spelled as in the earlier task, and the values come out sorted,
    // not in task order.
    EXPECT_EQ(dialog.m_values, (Texts{"", "A", "b", "c"}));
    EXPECT_EQ(dialog.m_titles, (Texts{"No Text1", "", "", ""}));
    EXPECT_EQ(dialog.GetCellText(0, KanbanTextBandsDlg::kValue), "(Blank)");
    EXPECT_EQ(dialog.GetCellText(1, KanbanTextBandsDlg::kWip), "0");
    EXPECT_EQ(dialog.GetCellText(1, KanbanTextBandsDlg::kColumns), "3");
    EXPECT_TRUE(dialog.IsCellReadOnly(1, KanbanTextBandsDlg::kValue));
    EXPECT_FALSE(dialog.IsCellReadOnly(1, KanbanTextBandsDlg::kTitle));
}

TEST_F(KanbanTextBandsDlgTest, KeptBandsStayAndNewValuesComeBeforeALastBlankBand)
{
    MakeTasks({"x", "new"});
    STextBands bands;
    bands.Add("Gone", "vanished", 2, 4);
    bands.Add("Ex", "X", 1, 2);
    bands.Add("Nothing", "", 5, 1);
    const KanbanTextBandsDlg dialog = Dialog(bands);
    // "vanished" stays though no task holds it, and "X" covers the task text "x". Just "new" is
    // added, with WIP 0 and 3 columns, ahead of the blank band that the stored table keeps last.
    EXPECT_EQ(dialog.m_values, (Texts{"vanished", "X", "new", ""}));
    EXPECT_EQ(dialog.m_titles, (Texts{"Gone", "Ex", "", "Nothing"}));
    EXPECT_EQ(dialog.m_wipLimits, (std::vector<int>{2, 1, 0, 5}));
    EXPECT_EQ(dialog.m_columns, (std::vector<int>{4, 2, 3, 1}));
    STextBands out;
    dialog.GetBands(out);
    EXPECT_EQ(out.values, dialog.m_values);
}

TEST_F(KanbanTextBandsDlgTest, AnotherBandFieldDropsTheOldBands)
{
    MakeTasks({"red", "blue"});
    m_records->FindTaskDataByUid(1)->SetText(FID_TEXT2, "small");
    STextBands bands;
    bands.Add("Old", "red", 7, 7);
    KanbanTextBandsDlg dialog = Dialog(bands);
    // A choice other than 0, so that a reset to the first format would show.
    dialog.m_formatIndex = 3;
    dialog.ChangeBandField(FID_TEXT2);
    EXPECT_EQ(dialog.m_bandField, FID_TEXT2);
    // Task 1 alone has a Text2; task 2 falls under the blank band. The stored "red" band belonged
    // to Text1 and goes.
    EXPECT_EQ(dialog.m_values, (Texts{"", "small"}));
    EXPECT_EQ(dialog.m_titles[0], "No Text2");
    // Text1 and Text2 share their input type: the Format list and choice stay.
    EXPECT_EQ(dialog.m_formatIndex, 3);
    dialog.ChangeBandField(FID_START);
    // A date field has another input type, so the choice returns to the first format, or to -1
    // when the list is empty.
    EXPECT_EQ(dialog.m_formatIndex, dialog.GetFormats().empty() ? -1 : 0);
}

TEST_F(KanbanTextBandsDlgTest, WithoutAFieldOnlyTheBlankBandAndNoFormats)
{
    MakeTasks({"a"});
    // With -1 as the field, the task's text "a" is not picked up as a value.
    const KanbanTextBandsDlg dialog = Dialog(STextBands{}, -1);
    EXPECT_EQ(dialog.m_values, (Texts{""}));
    EXPECT_TRUE(dialog.GetFormats().empty());
    EXPECT_FALSE(dialog.IsFormatEnabled());
}

TEST_F(KanbanTextBandsDlgTest, CellEditsAndMovesFollowTheirRules)
{
    using D = KanbanTextBandsDlg;
    MakeTasks({"a", "b"});
    KanbanTextBandsDlg dialog = Dialog(STextBands{});
    // WIP may be 0 but columns may not, and 150 is too high for both. "4 %" is read as 4, while a
    // leading percent sign is refused. The value cell is read-only.
    const struct { int column; const char* text; bool accepted; } cases[] = {
        {D::kWip, "0", true},      {D::kWip, "150", false},    {D::kColumns, "0", false},
        {D::kColumns, "150", false}, {D::kColumns, "4 %", true}, {D::kWip, "%4", false},
        {D::kValue, "z", false},   {D::kTitle, "Blank", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dialog.EndCellEdit(0, c.column, c.text), c.accepted);
    }
    EXPECT_EQ(dialog.m_columns[0], 4);
    EXPECT_EQ(dialog.m_titles[0], "Blank");
    EXPECT_FALSE(dialog.CanMoveUp(0));
    EXPECT_TRUE(dialog.CanMoveDown(0));
    EXPECT_FALSE(dialog.CanMoveDown(2));
    // Moves return the row where the band ends up, so the caller can keep it selected; at the top
    // MoveUp returns the same row.
    EXPECT_EQ(dialog.MoveDown(0), 1);
    EXPECT_EQ(dialog.m_values, (Texts{"a", "", "b"}));
    EXPECT_EQ(dialog.m_titles[1], "Blank");
    EXPECT_EQ(dialog.MoveUp(1), 0);
    EXPECT_EQ(dialog.MoveUp(0), 0);
    EXPECT_EQ(dialog.m_values, (Texts{"", "a", "b"}));
}

TEST_F(KanbanTextBandsDlgTest, FiveThousandValuesGiveOneBandEach)
{
    Texts texts;
    for (int i = 0; i < 5000; ++i)
        texts.push_back("value " + std::to_string(i));
    MakeTasks(texts);
    STextBands bands;
    bands.Add("", "VALUE 7", 0, 3);  // the same value in another case: no second band
    const KanbanTextBandsDlg dialog = Dialog(bands);
    // 5000 distinct values plus the blank band, which is added first because the stored table has
    // none and so pushes "VALUE 7" to row 1.
    EXPECT_EQ(dialog.GetBandCount(), 5001);
    EXPECT_EQ(dialog.m_values[0], "");
    EXPECT_EQ(dialog.m_values[1], "VALUE 7");
}

} // namespace
