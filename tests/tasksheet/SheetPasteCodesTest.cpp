// The generated WBS codes of the tasks that a paste (one composite insertion) makes: the codes
// kept through the insertion are those that generating each new task's code on its own gives.
#include "SheetEditFixture.h"

#include "document/InsertMultipleInitialisedTaskAction.h"
#include "document/InsertTaskAction.h"
#include "records/WbsCodeGenerator.h"

#include <functional>
#include <random>

namespace {

// A plan to build afresh: task levels and IDs (keys from 1), the WBS list's mask (0 as a new
// project has it, 1 a prefix, two-digit first parts and letters below, 2 no codes generated
// below the first level, 3 no codes generated: new tasks take their outline numbers) and each
// task's code.
struct SPlan {
    std::vector<int> levels;
    std::vector<int> ids;
    int mask = 0;
    std::vector<std::string> codes;
};

// What a step did: the plan before it, after it and after its Undo.
struct SRun {
    std::string before;
    std::string done;
    std::string undone;
};

class SheetPasteCodesTest : public SheetEditTest
{
public:
    // Every task after the project summary task in outline order as "key:ID/level/code".
    std::string Plan()
    {
        std::string text;
        for (int i = 1; i < Records().TaskList().GetTaskCount(); ++i) {
            const CTaskData* task = Records().GetTaskDataAt(i);
            text += (text.empty() ? "" : " ") + std::to_string(task->UniqueId()) + ":" + std::to_string(task->Id()) +
                    "/" + std::to_string(task->OutlineLevel()) + "/" + task->GetText(FID_WBS);
        }
        return text;
    }
    // The codes of the tasks with keys above `last`, in outline order.
    std::string NewCodes(TaskKey last)
    {
        std::string text;
        for (int i = 1; i < Records().TaskList().GetTaskCount(); ++i) {
            const CTaskData* task = Records().GetTaskDataAt(i);
            if (task->UniqueId() > last)
                text += (text.empty() ? "" : " ") + task->GetText(FID_WBS);
        }
        return text;
    }
    // A new document holding the plan's tasks without their codes, and its sheet.
    void BuildOutline(const SPlan& plan)
    {
        RenewDocument();
        MakeTasks(plan.levels, plan.ids);
        CValueList& list = *Records().FindValueList(FID_WBS);
        if (plan.mask == 1) {
            list.SetPrefix("P-");
            list.SetMaskRule(0, MST_NUMBERS, '.', 2);
            list.SetMaskRule(1, MST_UPPERCASE, '-', 0);
        } else if (plan.mask == 2) {
            list.SetAutoSuffix(0);
        } else if (plan.mask == 3) {
            Records().SetGenerateWbsCodes(0);
        }
    }
    CProjectTaskSheetView& Build(const SPlan& plan)
    {
        BuildOutline(plan);
        for (std::size_t i = 0; i < plan.codes.size(); ++i)
            Records().GetTaskDataAt(static_cast<int>(i) + 1)->SetText(FID_WBS, plan.codes[i]);
        return Open();
    }
    // The plan's codes: each task's code from `code` (given the code generated for the task's
    // place), in outline order, as a plan saved with generated codes holds them.
    void GiveCodes(SPlan& plan, const std::function<std::string(int, std::string)>& code)
    {
        BuildOutline(plan);
        CProjectRecords& records = Records();
        CWbsCodeGenerator generator(records.Settings(), records.TaskList(), records.ValueLists(), nullptr);
        plan.codes.clear();
        for (int i = 1; i < records.TaskList().GetTaskCount(); ++i) {
            plan.codes.push_back(code(i, generator.Generate(i, nullptr)));
            records.GetTaskDataAt(i)->SetText(FID_WBS, plan.codes.back());
            generator.CodeChanged(i);
        }
    }
    int NameColumn()
    {
        for (int j = 0; j < Style().GetColumnCount(); ++j)
            if (Style().GetColumnField(j) == FID_NAME)
                return j;
        return 0;
    }
    // The step on the plan with the codes kept through it, then undone; then on the plan built
    // again with each new task's code generated on its own, undone and redone: both leave every
    // task the same ID, level and code, and so do both Undos and the Redo. Empty texts when the
    // step added no history entry.
    SRun ExpectKeptCodesAsGenerated(const SPlan& plan, const std::function<void(CProjectTaskSheetView&)>& step)
    {
        SRun run;
        for (const bool kept : {true, false}) {
            CProjectTaskSheetView& view = Build(plan);
            Records().SetKeptInsertionCodes(kept);
            run.before = Plan();
            step(view);
            if (HistoryCount() == 0)
                return {};
            const std::string done = Plan();
            Doc().OnEditUndo();
            const std::string undone = Plan();
            if (kept) {
                run.done = done;
                run.undone = undone;
                continue;
            }
            EXPECT_EQ(done, run.done) << "each code generated on its own";
            EXPECT_EQ(undone, run.undone) << "undo of the codes generated one by one";
            Doc().OnEditRedo();
            EXPECT_EQ(Plan(), run.done) << "redo";
        }
        return run;
    }
    static std::string Lines(int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "N" + std::to_string(i) + (i % 2 ? "\t2d" : "") + "\n";
        return text;
    }
};

TEST_F(SheetPasteCodesTest, PastedTasksTakeTheCodesGeneratedOneByOne)
{
    struct SCase {
        const char* name;
        std::vector<int> levels;
        std::vector<int> ids;
        std::vector<const char*> codes; // null: the generated code
        int mask;
        int row; // the grid row pasted on
        int lines;
        const char* newCodes;
    };
    const SCase cases[] = {
        {"generated codes, below the last task", {1, 2, 2, 1}, {1, 2, 3, 4}, {nullptr, nullptr, nullptr, nullptr}, 0, 5,
         3, "3 4 5"},
        {"a typed code holds the next position", {1, 1, 1}, {1, 2, 3}, {"1", "2", "4"}, 0, 4, 3, "5 6 7"},
        {"gaps in the codes", {1, 1, 1}, {1, 2, 3}, {"1", "3", "7"}, 0, 4, 5, "4 5 6 8 9"},
        {"typed letters, the first of two equal parts counts", {1, 1, 1, 1}, {1, 2, 3, 4}, {"1", "X", "5", "x"}, 0, 5,
         2, "Y 6"},
        {"blank rows among typed codes", {1, 1, 1, 1}, {1, 4, 5, 6}, {"1", "7", "2", "A"}, 0, 2, 2, "B 3"},
        {"blank rows before codes that follow their positions", {1, 1, 1, 1}, {1, 4, 5, 6},
         {nullptr, nullptr, nullptr, nullptr}, 0, 2, 2, "2 3"},
        {"first subtasks of an expanded summary", {1, 2, 2}, {1, 4, 5}, {"1", "1.5", "1.7"}, 0, 2, 2, "1.1 1.2"},
        {"below the last subtask", {1, 2}, {1, 2}, {nullptr, nullptr}, 0, 3, 2, "1.2 1.3"},
        {"a prefix, padded numbers and letters", {1, 2, 1}, {1, 2, 3}, {nullptr, nullptr, nullptr}, 1, 4, 2,
         "P-03 P-04"},
        {"subtasks under a mask without generated suffixes", {1, 2}, {1, 2}, {"1", "1"}, 2, 3, 2, "1 1"},
        {"outline numbers, below the last task", {1, 2, 1}, {1, 2, 3}, {"1", "1.1", "A"}, 3, 4, 3, "3 4 5"},
        {"outline numbers, below the last subtask", {1, 2, 2}, {1, 2, 3}, {"1", "x", "y"}, 3, 4, 2, "1.3 1.4"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        SPlan plan{c.levels, c.ids, c.mask, {}};
        GiveCodes(plan, [&c](int index, std::string generated) {
            const char* typed = c.codes[static_cast<std::size_t>(index) - 1];
            return typed ? std::string(typed) : generated;
        });
        const std::string text = Lines(c.lines);
        const SRun run = ExpectKeptCodesAsGenerated(
            plan, [&](CProjectTaskSheetView& view) { view.PasteCells(c.row, NameColumn(), text); });
        EXPECT_EQ(run.undone, run.before);
        EXPECT_EQ(NewCodes(static_cast<TaskKey>(c.levels.size())), c.newCodes);
    }
}

TEST_F(SheetPasteCodesTest, InsertionsOverGeneratedPlansKeepTheCodesGeneratedOneByOne)
{
    std::mt19937 random(48);
    const auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* const parts[] = {"1", "2", "3", "5", "9", "a", "B", "x", "X", "01", "zz"};
    const int positions[] = {IP_BEFORE, IP_AFTER_SUBTREE, IP_ABOVE, IP_FIRST_CHILD};
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("plan " + std::to_string(round));
        SPlan plan;
        const int count = 3 + below(20);
        plan.levels = {1};
        plan.ids = {1 + below(2)};
        for (int i = 1; i < count; ++i) {
            // Now and then a task two levels below the one before, as read plans may hold.
            plan.levels.push_back(below(10) == 0 ? plan.levels.back() + 2 : 1 + below(plan.levels.back() + 1));
            plan.ids.push_back(plan.ids.back() + 1 + (below(4) == 0 ? 1 + below(3) : 0));
        }
        // Every third plan with generated codes only, under a new project's mask; the others
        // mostly generated, with typed last parts under the generated prefix, empty codes and
        // codes of another shape.
        const bool generated = round % 3 == 0;
        plan.mask = generated ? 0 : below(4);
        GiveCodes(plan, [&](int, std::string code) {
            const int kind = generated ? 0 : below(20);
            const std::string part = parts[below(static_cast<int>(std::size(parts)))];
            if (kind >= 18)
                return part + "." + part;
            if (kind >= 16)
                return std::string();
            if (kind >= 11) {
                const std::size_t cut = code.find_last_of(".-");
                return (cut == std::string::npos ? std::string() : code.substr(0, cut + 1)) + part;
            }
            return code;
        });

        // Lines pasted from a row of the sheet, on tasks, blank rows or the empty rows below.
        // Undo gives the plan back as it was, typed codes that match their places included.
        const int row = 1 + below(plan.ids.back() + 3);
        const std::string text = Lines(1 + below(6));
        const SRun pasted = ExpectKeptCodesAsGenerated(
            plan, [&](CProjectTaskSheetView& view) { view.PasteCells(row, NameColumn(), text); });
        EXPECT_FALSE(pasted.done.empty());
        EXPECT_EQ(pasted.undone, pasted.before);

        // Insertions at any place, some sharing their reference, some typing their own code.
        struct SMember {
            TaskKey reference;
            int position;
            bool typedCode;
        };
        std::vector<SMember> members;
        TaskKey reference = static_cast<TaskKey>(1 + below(count));
        for (int m = 1 + below(6); m > 0; --m) {
            if (below(3) == 0)
                reference = static_cast<TaskKey>(1 + below(count));
            members.push_back({reference, positions[below(4)], below(8) == 0});
        }
        const SRun inserted = ExpectKeptCodesAsGenerated(plan, [&](CProjectTaskSheetView&) {
            auto composite = std::make_unique<CInsertMultipleInitialisedTaskAction>();
            for (std::size_t m = 0; m < members.size(); ++m) {
                auto member = std::make_unique<CInsertInitialisedTaskAction>(members[m].reference,
                                                                             members[m].position, 0, 1, 0, false);
                member->m_fields = {FID_NAME};
                member->m_values = {"M" + std::to_string(m)};
                if (members[m].typedCode) {
                    member->m_fields.push_back(FID_WBS);
                    member->m_values.push_back("Q" + std::to_string(m));
                }
                composite->AddMember(std::move(member));
            }
            Doc().GetActionManager().AddAndDo(std::move(composite));
        });
        EXPECT_FALSE(inserted.done.empty());
        EXPECT_EQ(inserted.undone, inserted.before);
    }
}

// Typed codes that only match the places the new tasks give them: the Undo of the insertion
// puts every code back as it was (the removal of the new tasks recodes nothing), the Redo gives
// what the Do gave.
TEST_F(SheetPasteCodesTest, UndoOfAnInsertionGivesBackTypedCodesThatMatchTheirNewPlaces)
{
    enum EStep { kPaste, kInsert, kInitialised, kTwoMembers };
    struct SCase {
        const char* name;
        std::vector<int> levels;
        std::vector<int> ids;
        std::vector<const char*> codes; // null: the generated code; "~X": the generated code ending in X
        int mask;
        EStep step;
        int place;    // the grid row pasted on, else the reference task's key
        int position; // the insertion's mode
    };
    const SCase cases[] = {
        {"paste on blank rows before a typed code that becomes its place", {1, 1, 1, 1}, {1, 4, 5, 6},
         {"1", "4", "3", "A"}, 0, kPaste, 2, 0},
        {"paste on blank subtask rows, no generated suffixes below the first level", {1, 2, 2, 2, 2}, {1, 2, 5, 6, 7},
         {"1", "1.1", "1.4", "1.3", "1.A"}, 2, kPaste, 3, 0},
        {"paste at the third level under a prefix and letters", {1, 2, 3, 3, 3, 3}, {1, 2, 3, 6, 7, 8},
         {nullptr, nullptr, nullptr, "~4", "~3", "~9"}, 1, kPaste, 4, 0},
        {"one task before a typed code", {1, 1, 1, 1}, {1, 2, 3, 4}, {"1", "3", "2", "A"}, 0, kInsert, 2, IP_BEFORE},
        {"one task after a subtree", {1, 2, 1, 1}, {1, 2, 3, 4}, {"1", "1.1", "3", "A"}, 0, kInsert, 1,
         IP_AFTER_SUBTREE},
        {"one first subtask", {1, 2, 2, 2}, {1, 2, 3, 4}, {"1", "1.2", "1.1", "1.A"}, 0, kInsert, 1, IP_FIRST_CHILD},
        {"a first subtask before a task two levels deeper", {1, 3, 1}, {1, 2, 3}, {"1", "1.1.1", "2"}, 0, kInsert, 1,
         IP_FIRST_CHILD},
        {"a summary above a task with a typed code", {1, 1, 2, 1}, {1, 2, 3, 4}, {"1", "7", "7.1", "3"}, 0, kInsert, 2,
         IP_ABOVE},
        {"one task with initial values before a typed code", {1, 1, 1}, {1, 2, 3}, {"1", "3", "B"}, 0, kInitialised, 2,
         IP_BEFORE},
        {"two tasks sharing their reference", {1, 1, 1, 1}, {1, 2, 3, 4}, {"1", "4", "2", "A"}, 0, kTwoMembers, 2,
         IP_BEFORE},
        {"two summaries above the same task", {1, 1, 2, 1}, {1, 2, 3, 4}, {"1", "2", "2.1", "3"}, 0, kTwoMembers, 2,
         IP_ABOVE},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        SPlan plan{c.levels, c.ids, c.mask, {}};
        GiveCodes(plan, [&c](int index, std::string generated) {
            const char* typed = c.codes[static_cast<std::size_t>(index) - 1];
            if (!typed)
                return generated;
            if (typed[0] != '~')
                return std::string(typed);
            const std::size_t cut = generated.find_last_of(".-");
            return (cut == std::string::npos ? std::string() : generated.substr(0, cut + 1)) + (typed + 1);
        });
        CProjectTaskSheetView& view = Build(plan);
        const std::string before = Plan();
        switch (c.step) {
        case kPaste: view.PasteCells(c.place, NameColumn(), Lines(2)); break;
        case kInsert:
            Doc().GetActionManager().AddAndDo(
                std::make_unique<CInsertTaskAction>(static_cast<TaskKey>(c.place), c.position, 0));
            break;
        case kInitialised:
        case kTwoMembers: {
            auto composite = std::make_unique<CInsertMultipleInitialisedTaskAction>();
            for (int m = 0; m < (c.step == kTwoMembers ? 2 : 1); ++m) {
                auto member = std::make_unique<CInsertInitialisedTaskAction>(static_cast<TaskKey>(c.place),
                                                                             c.position, 0, 1, 0, false);
                member->m_fields = {FID_NAME};
                member->m_values = {"M" + std::to_string(m)};
                composite->AddMember(std::move(member));
            }
            Doc().GetActionManager().AddAndDo(std::move(composite));
            break;
        }
        }
        ASSERT_EQ(HistoryCount(), 1);
        const std::string done = Plan();
        Doc().OnEditUndo();
        EXPECT_EQ(Plan(), before) << "undo";
        Doc().OnEditRedo();
        EXPECT_EQ(Plan(), done) << "redo";
        Doc().OnEditUndo();
        EXPECT_EQ(Plan(), before) << "undo of the redo";
    }
}

} // namespace
