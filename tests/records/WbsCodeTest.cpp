#include "StructureEditFixture.h"
#include "records/StructureEdits.h"
#include "records/TextPieces.h"
#include "records/WbsCodeGenerator.h"
#include "values/Utf8.h"

#include <algorithm>
#include <random>
#include <unordered_set>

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
    EXPECT_EQ(records.FindValueList(FID_WBS)->GetAutoSuffix(), 1);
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
    mask.SetPrefix("P-");
    mask.SetMaskRule(0, MST_NUMBERS, '.', 2);
    mask.SetMaskRule(1, MST_UPPERCASE, '-', 0);
    int positional = 0;
    EXPECT_EQ(records.GenerateWBSCode(1, nullptr, &positional), "P-01");
    EXPECT_EQ(positional, 1);
    EXPECT_EQ(records.GenerateWBSCode(0, nullptr), "P-");
    records.TaskList().Tasks()[1]->SetText(FID_WBS, "P-01");
    EXPECT_EQ(records.GenerateWBSCode(4, nullptr), "P-01.C");

    // A sibling outside the key list that holds the wanted part makes the code the successor
    // of the greatest sibling part.
    records.TaskList().Tasks()[2]->SetText(FID_WBS, "P-01.C");
    records.TaskList().Tasks()[3]->SetText(FID_WBS, "P-01.D");
    EXPECT_EQ(records.GenerateWBSCode(4, nullptr, &positional), "P-01.E");
    EXPECT_EQ(positional, 0);
    // A listed sibling is being recoded itself and makes no conflict.
    const std::vector<TaskKey> keys = {2};
    records.TaskList().Tasks()[3]->SetText(FID_WBS, "P-01.B");
    EXPECT_EQ(records.GenerateWBSCode(4, &keys), "P-01.C");
}

TEST_F(StructureEditTest, CodesWithoutGenerationCountOnFromTheGreatestChild)
{
    CProjectRecords& records = MakeCodedOutline({1, 2, 2, 2});
    records.SetGenerateWbsCodes(0);
    records.FindValueList(FID_WBS)->SetAutoSuffix(1);
    records.TaskList().Tasks()[1]->SetText(FID_WBS, "A");
    records.TaskList().Tasks()[2]->SetText(FID_WBS, "A.1");
    records.TaskList().Tasks()[3]->SetText(FID_WBS, "A.5");
    records.TaskList().Tasks()[4]->SetText(FID_WBS, "");
    EXPECT_EQ(records.GenerateWBSCode(4, nullptr), "A.6");
    records.FindValueList(FID_WBS)->AddValue("A.8", "", false, true);
    EXPECT_EQ(records.GenerateWBSCode(4, nullptr), "A.9");
    // Without the automatic suffix a task below a summary takes its parent's code.
    records.FindValueList(FID_WBS)->SetAutoSuffix(0);
    EXPECT_EQ(records.GenerateWBSCode(4, nullptr), "A");
}

TEST_F(StructureEditTest, ShiftingSiblingCodesSkipsCodesThatDoNotFollowTheirPosition)
{
    // 1, 2, 3 (3.1), 4, 5 with the sibling at position 5 coded by hand.
    CProjectRecords& records = MakeCodedOutline({1, 1, 1, 2, 1, 1});
    records.TaskList().Tasks()[2]->SetText(FID_WBS, "");
    records.TaskList().Tasks()[3]->SetText(FID_WBS, "2");
    records.TaskList().Tasks()[4]->SetText(FID_WBS, "2.1");
    records.TaskList().Tasks()[5]->SetText(FID_WBS, "3");
    records.TaskList().Tasks()[6]->SetText(FID_WBS, "X");
    records.WbsCodes().ShiftSiblingWBSCodes(2, 1);
    EXPECT_EQ(Codes(records), (std::vector<std::string>{"1", "", "3", "3.1", "4", "X"}));
    // Closing a gap: the code at its position moves back by one, with its subtree.
    records.WbsCodes().ShiftSiblingWBSCodes(1, -1);
    EXPECT_EQ(Codes(records), (std::vector<std::string>{"1", "", "2", "2.1", "3", "X"}));
}

TEST_F(StructureEditTest, SiblingsFollowingTheirPositionAreCollected)
{
    CProjectRecords& records = MakeCodedOutline({1, 1, 2, 1, 1});
    records.TaskList().Tasks()[4]->SetText(FID_WBS, "X");
    std::vector<TaskKey> keys;
    records.WbsCodes().RenumberSiblingWBSCodes(1, keys);
    EXPECT_EQ(keys, (std::vector<TaskKey>{1, 2, 5}));
    records.WbsCodes().RenumberSiblingWBSCodes(1, keys);
    EXPECT_EQ(keys, (std::vector<TaskKey>{1, 2, 5}));
}

TEST_F(StructureEditTest, RenumberingCarriesTheNewPrefixIntoTheSubtree)
{
    CProjectRecords& records = MakeCodedOutline({1, 1, 2, 3, 2});
    records.TaskList().Tasks()[2]->SetText(FID_WBS, "5");
    records.TaskList().Tasks()[3]->SetText(FID_WBS, "5.1");
    records.TaskList().Tasks()[4]->SetText(FID_WBS, "5.1.1");
    records.TaskList().Tasks()[5]->SetText(FID_WBS, "5.7.2");
    records.WbsCodes().RenumberWBSCodesByPosition({2}, 0);
    // The subtask whose parts do not match its level is generated afresh.
    EXPECT_EQ(Codes(records), (std::vector<std::string>{"1", "2", "2.1", "2.1.1", "2.2"}));
}

TEST_F(StructureEditTest, CodeChecksAndRegeneration)
{
    CProjectRecords& records = MakeCodedOutline({1, 2, 1});
    EXPECT_TRUE(records.IsWBSCodeUnderParent(0));
    EXPECT_TRUE(records.IsWBSCodeUnderParent(2));
    records.TaskList().Tasks()[2]->SetText(FID_WBS, "2.1");
    EXPECT_FALSE(records.IsWBSCodeUnderParent(2));
    EXPECT_FALSE(records.IsWBSCodeUnderParent(-1));
    records.WbsCodes().RegenerateStrayWBSCodes();
    EXPECT_EQ(Codes(records), (std::vector<std::string>{"1", "1.1", "2"}));

    // A hand-typed last part survives regeneration; checked codes turn generation off.
    records.TaskList().Tasks()[3]->SetText(FID_WBS, "9");
    std::vector<TaskKey> keys;
    std::vector<std::string> parts;
    records.WbsCodes().ComputeRegeneratedWBSCodes(keys, parts);
    EXPECT_EQ(keys, (std::vector<TaskKey>{3}));
    EXPECT_EQ(parts, (std::vector<std::string>{"9"}));
    records.FindValueList(FID_WBS)->SetPrefix("W");
    records.WbsCodes().ApplyRegeneratedWBSCodes("", keys, parts);
    EXPECT_EQ(Codes(records), (std::vector<std::string>{"W1", "W1.1", "W9"}));
    EXPECT_EQ(records.WbsCodes().MakeWBSCodeUniqueAmongSiblings(3, "W1"), "W2");
    EXPECT_EQ(records.WbsCodes().MakeWBSCodeUniqueAmongSiblings(3, "W5"), "W5");

    records.TaskList().Tasks()[2]->SetText(FID_WBS, "odd");
    records.VerifyGeneratedWBSCodes();
    EXPECT_EQ(records.Settings().GetGenerateWbsCodes(), 0);
    EXPECT_EQ(records.FindValueList(FID_WBS)->GetAutoSuffix(), 0);
    EXPECT_GE(records.FindValueList(FID_WBS)->FindValue("W9"), 0);
}

TEST_F(StructureEditTest, EditingASummaryCodeReprefixesItsSubtree)
{
    CProjectRecords& records = MakeCodedOutline({1, 2, 3, 1});
    records.SetTextFieldAt(1, FID_WBS, "8");
    EXPECT_EQ(Codes(records), (std::vector<std::string>{"8", "8.1", "8.1.1", "2"}));
}


// One generator kept for a whole operation gives the codes that a new generator per task gives,
// on an outline with nested levels, codes typed by hand, gaps in the numbering and empty codes.
TEST_F(StructureEditTest, OneGeneratorPerOperationGivesTheCodesOfOneGeneratorPerTask)
{
    std::mt19937 random(11);
    std::vector<int> levels;
    for (int i = 0, level = 1; i < 240; ++i) {
        levels.push_back(level);
        level = std::uniform_int_distribution<int>(1, std::min(level + 1, 4))(random);
    }
    CProjectRecords& records = MakeCodedOutline(levels);
    const int count = records.TaskList().GetTaskCount();
    for (int i = 1; i < count; ++i) {
        CTaskData* task = records.TaskList().Tasks()[i];
        std::string code = task->GetText(FID_WBS);
        switch (i % 7) {
        case 1: // a gap: the last part steps on
            NextCodeValue(code, 0), NextCodeValue(code, 0);
            break;
        case 3: // typed by hand, clashing with a sibling's position
            code = GetParentCode(code).empty() ? "2" : GetParentCode(code) + ".2";
            break;
        case 5: // typed by hand in letters
            code += "x";
            break;
        case 6:
            code.clear();
            break;
        }
        task->SetText(FID_WBS, code);
    }
    std::vector<std::string> original;
    for (int i = 0; i < count; ++i)
        original.push_back(records.TaskList().Tasks()[i]->GetText(FID_WBS));

    std::vector<int> every;
    std::vector<int> some;
    for (int i = 0; i < count; ++i) {
        every.push_back(i);
        if (i % 3 != 1)
            some.push_back(i);
    }
    std::vector<int> shuffled = some;
    std::shuffle(shuffled.begin(), shuffled.end(), random);

    struct Case {
        const char* name;
        int generating;
        const std::vector<int>* indexes;
        bool listed; // the indexes' tasks are the operation's keys
        bool write;  // every code is written before the next one is generated
    };
    const Case cases[] = {
        {"every task, listed, written", 1, &every, true, true},
        {"some tasks, listed, written", 1, &some, true, true},
        {"shuffled tasks, listed, written", 1, &shuffled, true, true},
        {"some tasks, none listed, written", 1, &some, false, true},
        {"every task, none listed, read only", 1, &every, false, false},
        {"some tasks, not generating, written", 0, &some, true, true},
        {"shuffled tasks, not generating, none listed, written", 0, &shuffled, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records.SetGenerateWbsCodes(c.generating);
        std::vector<TaskKey> keys;
        if (c.listed)
            for (int i : *c.indexes)
                keys.push_back(records.GetTaskUidAt(i));
        const auto restore = [&] {
            for (int i = 0; i < count; ++i)
                records.TaskList().Tasks()[i]->SetText(FID_WBS, original[i]);
        };
        std::vector<std::string> oneByOne;
        for (int i : *c.indexes) {
            oneByOne.push_back(records.GenerateWBSCode(i, c.listed ? &keys : nullptr));
            if (c.write)
                records.SetWbsTextAt(i, oneByOne.back());
        }
        restore();
        std::vector<std::string> batch;
        CWbsCodeGenerator generator(records.Settings(), records.TaskList(), records.ValueLists(),
                                    c.listed ? &keys : nullptr);
        for (int i : *c.indexes) {
            batch.push_back(generator.Generate(i, nullptr));
            if (c.write) {
                records.SetWbsTextAt(i, batch.back());
                generator.CodeChanged(i);
            }
        }
        restore();
        EXPECT_EQ(batch, oneByOne);
    }
    EXPECT_EQ(CWbsCodeGenerator(records.Settings(), records.TaskList(), records.ValueLists(), nullptr)
                  .Generate(count, nullptr),
              "");
}


// The code a recoded task gets, found the slow way from its siblings' current codes: its position,
// or, when a sibling that is not recoded already has that last part, the greatest last part of the
// other siblings (longer first, then without case; among equal ones the earlier sibling's) counted on.
std::string SlowGeneratedCode(const CProjectRecords& records, int index, const std::unordered_set<TaskKey>& listed)
{
    const auto split = [](const std::string& code) {
        std::vector<std::string> parts;
        for (std::size_t start = 0; !code.empty();) {
            const std::size_t dot = code.find('.', start);
            parts.push_back(code.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
            if (dot == std::string::npos)
                break;
            start = dot + 1;
        }
        return parts;
    };
    const int parent = records.FindParentTask(index);
    const std::string parentCode = parent == 0 ? std::string() : records.GetTaskDataAt(parent)->GetText(FID_WBS);
    const std::size_t n = split(parentCode).size();
    std::vector<int> siblings;
    for (int s = records.FindFirstChildTask(parent); s >= 0; s = records.FindNextSiblingTask(s))
        siblings.push_back(s);
    const auto position = std::find(siblings.begin(), siblings.end(), index) - siblings.begin() + 1;
    std::string part = std::to_string(position);
    bool clash = false;
    std::string greatest;
    bool found = false;
    for (int s : siblings) {
        const std::vector<std::string> parts = split(records.GetTaskDataAt(s)->GetText(FID_WBS));
        if (s == index || parts.size() != n + 1)
            continue;
        if (!listed.count(records.GetTaskUidAt(s)) && EqualNoCase(parts.back(), part))
            clash = true;
        if (!found || CodePartGreater(parts.back(), greatest))
            greatest = parts.back(), found = true;
    }
    if (clash) {
        part = greatest;
        NextCodeValue(part, 0);
    }
    return parentCode.empty() ? part : parentCode + "." + part;
}

// The heap that ranks the siblings' last parts when positions clash gives the codes that a scan of
// the siblings gives: generated plans whose typed codes take other siblings' positions and tie
// with each other (the same part in other case, the same part twice), recoded in outline order,
// in a shuffled order, with only some tasks recoded, and recoded several times over (the replaced
// entries then outnumber the current ones and the ranking is rebuilt).
TEST_F(StructureEditTest, RecodingClashingCodesGivesTheCodesOfAScanOfTheSiblings)
{
    const char* const typed[] = {"zzzz", "ZZzz", "zZZz", "B999", "b999", "7", "07", "a", "A"};
    struct Case {
        const char* name;
        unsigned seed;
        int tasks;
        int maxLevel;
        int listedEvery; // every n-th task is recoded
        bool shuffled;
        int rounds = 1; // times the tasks are recoded, one round after the other
    };
    const Case cases[] = {
        {"flat, every task", 3, 300, 1, 1, false},
        {"flat, every other task", 4, 300, 1, 2, false},
        {"nested, every task", 5, 400, 3, 1, false},
        {"nested, every third task, shuffled", 6, 400, 3, 3, true},
        {"deep, every task, shuffled", 7, 400, 5, 1, true},
        {"flat, every other task, four rounds", 8, 300, 1, 2, true, 4},
        {"nested, every task, three rounds", 9, 400, 2, 1, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(c.seed);
        std::vector<int> levels;
        for (int i = 0, level = 1; i < c.tasks; ++i) {
            levels.push_back(level);
            level = std::uniform_int_distribution<int>(1, std::min(level + 1, c.maxLevel))(random);
        }
        CProjectRecords& records = MakeCodedOutline(levels);
        records.SetGenerateWbsCodes(1);
        const int count = records.TaskList().GetTaskCount();
        for (int i = 1; i < count; ++i) {
            std::string code = records.GetTaskDataAt(i)->GetText(FID_WBS);
            const std::string parentCode = GetParentCode(code);
            const std::string prefix = parentCode.empty() ? std::string() : parentCode + ".";
            switch (std::uniform_int_distribution<int>(0, 4)(random)) {
            case 0: // the position of a sibling further on
                code = prefix + std::to_string(std::uniform_int_distribution<int>(1, 40)(random));
                break;
            case 1: // a typed part that ties with others
                code = prefix + typed[std::uniform_int_distribution<std::size_t>(0, std::size(typed) - 1)(random)];
                break;
            case 2: // a part too many
                code += ".1";
                break;
            default:
                break;
            }
            records.GetTaskDataAt(i)->SetText(FID_WBS, code);
        }
        const std::vector<std::string> original = Codes(records);
        std::vector<int> recoded;
        for (int i = 1; i < count; ++i)
            if (i % c.listedEvery == 0)
                recoded.push_back(i);
        if (c.shuffled)
            std::shuffle(recoded.begin(), recoded.end(), random);
        std::vector<TaskKey> keys;
        for (int i : recoded)
            keys.push_back(records.GetTaskUidAt(i));
        const std::vector<int> round = recoded;
        for (int r = 1; r < c.rounds; ++r)
            recoded.insert(recoded.end(), round.begin(), round.end());
        const std::unordered_set<TaskKey> listed(keys.begin(), keys.end());
        const auto restore = [&] {
            for (int i = 1; i < count; ++i)
                records.SetWbsTextAt(i, original[static_cast<std::size_t>(i) - 1]);
        };

        std::vector<std::string> expected;
        for (int i : recoded) {
            expected.push_back(SlowGeneratedCode(records, i, listed));
            records.SetWbsTextAt(i, expected.back());
        }
        restore();
        std::vector<std::string> generated;
        CWbsCodeGenerator generator(records.Settings(), records.TaskList(), records.ValueLists(), &keys);
        for (int i : recoded) {
            generated.push_back(generator.Generate(i, nullptr));
            records.SetWbsTextAt(i, generated.back());
            generator.CodeChanged(i);
        }
        restore();
        EXPECT_EQ(generated, expected);
    }
}


} // namespace
