#include "StructureEditFixture.h"
#include "records/StructureEdits.h"

namespace {

TEST(NextCodeValue, StepsLikeAnOdometer)
{
    struct Case {
        const char* code;
        int width;
        const char* next;
    };
    const Case cases[] = {
        {"A9", 0, "B0"}, {"z", 0, "aa"}, {"99", 0, "000"}, {"ZZ", 0, "AAa"}, {"", 3, "001"},
        {"", 0, "1"},    {"1", 0, "2"},  {"A.9", 0, "B.0"}, {"a-z", 0, "b-a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::string code = c.code;
        NextCodeValue(code, c.width);
        EXPECT_EQ(code, c.next);
    }
}

TEST_F(StructureEditTest, NewProjectsGenerateCodesFromTheWbsList)
{
    CProjectRecords& records = MakeRecords();
    ASSERT_NE(records.FindValueList(FID_WBS), nullptr);
    EXPECT_NE(records.FindValueList(FID_OUTLINE_CODE10), nullptr);
    EXPECT_EQ(records.FindValueList(FID_WBS)->m_autoSuffix, 1);
    std::vector<TaskKey> changed;
    records.InsertTask(-1, 0, IP_BEFORE, 0, 1, 0, {}, {}, changed);
    records.InsertTask(1, 0, IP_FIRST_CHILD, 0, 1, 0, {}, {}, changed);
    EXPECT_EQ(Codes(records), (std::vector<std::string>{"1", "1.1"}));
    EXPECT_EQ(records.GenerateWBSCode(0, nullptr), "0");
}

TEST_F(StructureEditTest, GeneratedCodesFollowTheMask)
{
    CProjectRecords& records = MakeCodedOutline({1, 2, 2, 2});
    CValueList& mask = *records.FindValueList(FID_WBS);
    mask.m_prefix = "P-";
    mask.SetMaskRule(0, MST_NUMBERS, '.', 2);
    mask.SetMaskRule(1, MST_UPPERCASE, '-', 0);
    int positional = 0;
    EXPECT_EQ(records.GenerateWBSCode(1, nullptr, &positional), "P-01");
    EXPECT_EQ(positional, 1);
    EXPECT_EQ(records.GenerateWBSCode(0, nullptr), "P-");
    records.m_tasks[1]->SetText(FID_WBS, "P-01");
    EXPECT_EQ(records.GenerateWBSCode(4, nullptr), "P-01.C");

    // A sibling outside the key list that holds the wanted part makes the code the successor
    // of the greatest sibling part.
    records.m_tasks[2]->SetText(FID_WBS, "P-01.C");
    records.m_tasks[3]->SetText(FID_WBS, "P-01.D");
    EXPECT_EQ(records.GenerateWBSCode(4, nullptr, &positional), "P-01.E");
    EXPECT_EQ(positional, 0);
    // A listed sibling is being recoded itself and makes no conflict.
    const std::vector<TaskKey> keys = {2};
    records.m_tasks[3]->SetText(FID_WBS, "P-01.B");
    EXPECT_EQ(records.GenerateWBSCode(4, &keys), "P-01.C");
}

TEST_F(StructureEditTest, CodesWithoutGenerationCountOnFromTheGreatestChild)
{
    CProjectRecords& records = MakeCodedOutline({1, 2, 2, 2});
    records.SetGenerateWbsCodes(0);
    records.FindValueList(FID_WBS)->m_autoSuffix = 1;
    records.m_tasks[1]->SetText(FID_WBS, "A");
    records.m_tasks[2]->SetText(FID_WBS, "A.1");
    records.m_tasks[3]->SetText(FID_WBS, "A.5");
    records.m_tasks[4]->SetText(FID_WBS, "");
    EXPECT_EQ(records.GenerateWBSCode(4, nullptr), "A.6");
    records.FindValueList(FID_WBS)->AddValue("A.8", "", false, true);
    EXPECT_EQ(records.GenerateWBSCode(4, nullptr), "A.9");
    // Without the automatic suffix a task below a summary takes its parent's code.
    records.FindValueList(FID_WBS)->m_autoSuffix = 0;
    EXPECT_EQ(records.GenerateWBSCode(4, nullptr), "A");
}

TEST_F(StructureEditTest, ShiftingSiblingCodesSkipsCodesThatDoNotFollowTheirPosition)
{
    // 1, 2, 3 (3.1), 4, 5 with the sibling at position 5 coded by hand.
    CProjectRecords& records = MakeCodedOutline({1, 1, 1, 2, 1, 1});
    records.m_tasks[2]->SetText(FID_WBS, "");
    records.m_tasks[3]->SetText(FID_WBS, "2");
    records.m_tasks[4]->SetText(FID_WBS, "2.1");
    records.m_tasks[5]->SetText(FID_WBS, "3");
    records.m_tasks[6]->SetText(FID_WBS, "X");
    records.ShiftSiblingWBSCodes(2, 1);
    EXPECT_EQ(Codes(records), (std::vector<std::string>{"1", "", "3", "3.1", "4", "X"}));
    // Closing a gap: the code at its position moves back by one, with its subtree.
    records.ShiftSiblingWBSCodes(1, -1);
    EXPECT_EQ(Codes(records), (std::vector<std::string>{"1", "", "2", "2.1", "3", "X"}));
}

TEST_F(StructureEditTest, SiblingsFollowingTheirPositionAreCollected)
{
    CProjectRecords& records = MakeCodedOutline({1, 1, 2, 1, 1});
    records.m_tasks[4]->SetText(FID_WBS, "X");
    std::vector<TaskKey> keys;
    records.RenumberSiblingWBSCodes(1, keys);
    EXPECT_EQ(keys, (std::vector<TaskKey>{1, 2, 5}));
    records.RenumberSiblingWBSCodes(1, keys);
    EXPECT_EQ(keys, (std::vector<TaskKey>{1, 2, 5}));
}

TEST_F(StructureEditTest, RenumberingCarriesTheNewPrefixIntoTheSubtree)
{
    CProjectRecords& records = MakeCodedOutline({1, 1, 2, 3, 2});
    records.m_tasks[2]->SetText(FID_WBS, "5");
    records.m_tasks[3]->SetText(FID_WBS, "5.1");
    records.m_tasks[4]->SetText(FID_WBS, "5.1.1");
    records.m_tasks[5]->SetText(FID_WBS, "5.7.2");
    records.RenumberWBSCodesByPosition({2}, 0);
    // The subtask whose parts do not match its level is generated afresh.
    EXPECT_EQ(Codes(records), (std::vector<std::string>{"1", "2", "2.1", "2.1.1", "2.2"}));
}

TEST_F(StructureEditTest, CodeChecksAndRegeneration)
{
    CProjectRecords& records = MakeCodedOutline({1, 2, 1});
    EXPECT_TRUE(records.IsWBSCodeUnderParent(0));
    EXPECT_TRUE(records.IsWBSCodeUnderParent(2));
    records.m_tasks[2]->SetText(FID_WBS, "2.1");
    EXPECT_FALSE(records.IsWBSCodeUnderParent(2));
    EXPECT_FALSE(records.IsWBSCodeUnderParent(-1));
    records.RegenerateStrayWBSCodes();
    EXPECT_EQ(Codes(records), (std::vector<std::string>{"1", "1.1", "2"}));

    // A hand-typed last part survives regeneration; checked codes turn generation off.
    records.m_tasks[3]->SetText(FID_WBS, "9");
    std::vector<TaskKey> keys;
    std::vector<std::string> parts;
    records.ComputeRegeneratedWBSCodes(keys, parts);
    EXPECT_EQ(keys, (std::vector<TaskKey>{3}));
    EXPECT_EQ(parts, (std::vector<std::string>{"9"}));
    records.FindValueList(FID_WBS)->m_prefix = "W";
    records.ApplyRegeneratedWBSCodes("", keys, parts);
    EXPECT_EQ(Codes(records), (std::vector<std::string>{"W1", "W1.1", "W9"}));
    EXPECT_EQ(records.MakeWBSCodeUniqueAmongSiblings(3, "W1"), "W2");
    EXPECT_EQ(records.MakeWBSCodeUniqueAmongSiblings(3, "W5"), "W5");

    records.m_tasks[2]->SetText(FID_WBS, "odd");
    records.VerifyGeneratedWBSCodes();
    EXPECT_EQ(records.m_generateWbsCodes, 0);
    EXPECT_EQ(records.FindValueList(FID_WBS)->m_autoSuffix, 0);
    EXPECT_GE(records.FindValueList(FID_WBS)->FindValue("W9"), 0);
}

TEST_F(StructureEditTest, EditingASummaryCodeReprefixesItsSubtree)
{
    CProjectRecords& records = MakeCodedOutline({1, 2, 3, 1});
    records.SetTextFieldAt(1, FID_WBS, "8");
    EXPECT_EQ(Codes(records), (std::vector<std::string>{"8", "8.1", "8.1.1", "2"}));
}

} // namespace
