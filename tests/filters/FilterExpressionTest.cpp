/*
 * Checks how a filter's tests become one logical expression and how that is evaluated for a task.
 * Each test carries its own brackets and the operator that joins it to the next test.
 * PrepareExpression checks the brackets, asks for prompted values and builds the expression text;
 * Evaluate comes after it. Flag tests give operands known truth values, a test that logs when
 * evaluated reveals short-circuiting, and a small recursive-descent parser supplies reference
 * results.
 */
#include "FilterFixture.h"

#include "filters/FilterOperators.h"
#include "records/TaskData.h"

#include <functional>
#include <random>

namespace {

// Builds filters of flag tests: "flag n equals yes" passes exactly when Flag n (1-10) is set.
class FilterExpressionTest : public FilterTest
{
protected:
    // The flag argument counts from 0, so 0 tests FID_FLAG1 and 9 the tenth flag. The logic value
    // joins this test to the following one and has no effect on the last test.
    CFilterTest& AddFlagTest(CFilterSpecification& filter, int flag, int logic, int open = 0, int close = 0)
    {
        CFilterTest& test = filter.AddTest();
        CFilterTest::InitSimple(FID_FLAG1 + flag, FOP_EQUALS, "yes", test);
        test.m_logic = logic;
        test.m_openBrackets = open;
        test.m_closeBrackets = close;
        return test;
    }
    // A test whose evaluation writes an assertion line (its field lies outside the catalogue),
    // so that the log shows whether it was evaluated; it fails every task.
    void AddWitnessTest(CFilterSpecification& filter, int logic, int open = 0, int close = 0)
    {
        CFilterTest& test = filter.AddTest();
        test.m_field = 400;
        test.m_operator = FOP_TEXT_EQUALS;
        test.m_logic = logic;
        test.m_openBrackets = open;
        test.m_closeBrackets = close;
    }
};

TEST_F(FilterExpressionTest, ExpressionsNameTestsWithLettersAndBrackets)
{
    MakeRecords();
    CFilterSpecification filter;
    AddFlagTest(filter, 0, FL_AND);
    AddFlagTest(filter, 1, FL_OR, 1);
    AddFlagTest(filter, 2, FL_AND, 0, 1);
    ASSERT_TRUE(CFilterSpecification::PrepareExpression(filter, *m_records));
    EXPECT_EQ(filter.m_expression, "A&(B|C)");

    CFilterSpecification plain;
    AddFlagTest(plain, 0, FL_OR);
    AddFlagTest(plain, 1, FL_AND);
    AddFlagTest(plain, 2, FL_AND);
    ASSERT_TRUE(CFilterSpecification::PrepareExpression(plain, *m_records));
    EXPECT_EQ(plain.m_expression, "A|B&C");
    // A Or (B And C): A alone passes, C alone does not.
    CTaskData& onlyA = AddTask();
    onlyA.SetFlag(FID_FLAG1, 1);
    CTaskData& onlyC = AddTask();
    onlyC.SetFlag(FID_FLAG1 + 2, 1);
    // This task tells the two readings apart: strictly left to right, (A Or B) And C would fail it
    // because C is false.
    EXPECT_TRUE(CFilterSpecification::Evaluate(plain, *m_records, onlyA));
    EXPECT_FALSE(CFilterSpecification::Evaluate(plain, *m_records, onlyC));

    CFilterSpecification two;
    AddFlagTest(two, 0, FL_AND);
    AddFlagTest(two, 1, FL_AND);
    ASSERT_TRUE(CFilterSpecification::PrepareExpression(two, *m_records));
    // Two tests can be combined without any precedence, so the expression text stays empty.
    EXPECT_EQ(two.m_expression, "");
    EXPECT_FALSE(CFilterSpecification::Evaluate(two, *m_records, onlyA));
    // The filter is not prepared again: with an empty expression, Evaluate takes the operator from
    // the first test itself.
    two.m_tests[0]->m_logic = FL_OR;
    two.m_tests[1]->m_logic = FL_AND; // the second test's logic is never used
    EXPECT_TRUE(CFilterSpecification::Evaluate(two, *m_records, onlyA));

    CFilterSpecification none;
    EXPECT_TRUE(CFilterSpecification::PrepareExpression(none, *m_records));
    EXPECT_TRUE(CFilterSpecification::Evaluate(none, *m_records, onlyC)) << "a filter without tests passes all";
}

TEST_F(FilterExpressionTest, AndEvaluatesBothOperandsOrStopsAtTrue)
{
    MakeRecords();
    CTaskData& task = AddTask();
    task.SetFlag(FID_FLAG1 + 2, 1);

    // (A&B)|C with A false: B (the witness) is still evaluated.
    CFilterSpecification andFirst;
    // The task has only the third flag, so A is false and C true. The filter passes through C,
    // whatever the witness gives.
    AddFlagTest(andFirst, 0, FL_AND, 1);
    AddWitnessTest(andFirst, FL_OR, 0, 1);
    AddFlagTest(andFirst, 2, FL_AND);
    ASSERT_TRUE(CFilterSpecification::PrepareExpression(andFirst, *m_records));
    EXPECT_EQ(andFirst.m_expression, "(A&B)|C");
    {
        tvtest::LogCapture log;
        EXPECT_TRUE(CFilterSpecification::Evaluate(andFirst, *m_records, task));
        EXPECT_GT(log.Count(), 0) << "B was not evaluated";
    }

    // A|B|C with A true: B is not evaluated; nor with two tests.
    task.SetFlag(FID_FLAG1, 1);
    // One filter has an expression text and the other, with two tests, has none, so both ways of
    // evaluating are covered.
    CFilterSpecification orFirst;
    AddFlagTest(orFirst, 0, FL_OR);
    AddWitnessTest(orFirst, FL_OR);
    AddFlagTest(orFirst, 1, FL_AND);
    CFilterSpecification twoTests;
    AddFlagTest(twoTests, 0, FL_OR);
    AddWitnessTest(twoTests, FL_AND);
    for (CFilterSpecification* filter : {&orFirst, &twoTests}) {
        ASSERT_TRUE(CFilterSpecification::PrepareExpression(*filter, *m_records));
        // Opened after the preparation, so that only lines written by Evaluate are counted.
        tvtest::LogCapture log;
        EXPECT_TRUE(CFilterSpecification::Evaluate(*filter, *m_records, task));
        EXPECT_EQ(log.Count(), 0) << "B was evaluated after a true A";
    }
}

TEST_F(FilterExpressionTest, UnbalancedOrOversizedBracketsRefuseTheFilter)
{
    MakeRecords();
    struct SCase {
        const char* name;
        std::vector<std::pair<int, int>> brackets; // open and close of each test
        bool balanced;
    };
    // In "close before open" the totals match, one of each, yet the depth falls to -1 at the first
    // test, so comparing totals would not be enough. In "nested" the depth runs 2, 1, 0.
    const SCase cases[] = {
        {"balanced", {{1, 0}, {0, 0}, {0, 1}}, true},
        {"missing close", {{1, 0}, {0, 0}, {0, 0}}, false},
        {"close before open", {{0, 1}, {1, 0}, {0, 0}}, false},
        {"nested", {{2, 0}, {0, 1}, {0, 1}}, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFilterSpecification filter;
        for (std::size_t i = 0; i < c.brackets.size(); ++i)
            AddFlagTest(filter, static_cast<int>(i), FL_AND, c.brackets[i].first, c.brackets[i].second);
        EXPECT_EQ(CFilterSpecification::BracketsBalanced(filter), c.balanced);
        EXPECT_EQ(CFilterSpecification::PrepareExpression(filter, *m_records), c.balanced);
    }
    // Balance and size are separate checks. This filter opens and closes the same number of
    // brackets, one above the limit, so BracketsBalanced accepts it and PrepareExpression refuses
    // it.
    CFilterSpecification huge;
    AddFlagTest(huge, 0, FL_AND, kMaxFilterBrackets + 1);
    AddFlagTest(huge, 1, FL_AND);
    AddFlagTest(huge, 2, FL_AND, 0, kMaxFilterBrackets + 1);
    EXPECT_TRUE(CFilterSpecification::BracketsBalanced(huge));
    EXPECT_FALSE(CFilterSpecification::PrepareExpression(huge, *m_records));
}

// Reference: the usual precedence (And before Or, left to right, brackets first) by recursive
// descent over the same tests.
bool ReferenceEvaluate(const CFilterSpecification& filter, const std::vector<bool>& results)
{
    // The three parsing functions share this cursor. The brackets must be balanced, because they
    // do not check for the end of the tokens when they expect an operand.
    std::size_t pos = 0;
    // Declared ahead of its definition because primary calls it for the contents of a bracket.
    std::function<bool()> parseOr;
    std::vector<int> tokens; // >=0 test, -1 '(', -2 ')', -3 '&', -4 '|'
    // Flattens the tests into tokens, taking each operator from the test before it. A&(B|C)
    // becomes 0, -3, -1, 1, -4, 2, -2.
    for (std::size_t i = 0; i < filter.m_tests.size(); ++i) {
        if (i > 0)
            tokens.push_back(filter.m_tests[i - 1]->m_logic == FL_OR ? -4 : -3);
        tokens.insert(tokens.end(), static_cast<std::size_t>(filter.m_tests[i]->m_openBrackets), -1);
        tokens.push_back(static_cast<int>(i));
        tokens.insert(tokens.end(), static_cast<std::size_t>(filter.m_tests[i]->m_closeBrackets), -2);
    }
    std::function<bool()> primary = [&]() -> bool {
        if (tokens[pos] == -1) {
            ++pos;
            // Neither operator loop accepts the closing token, so parseOr stops on it and the
            // cursor then steps over it.
            const bool value = parseOr();
            ++pos; // ')'
            return value;
        }
        return results[static_cast<std::size_t>(tokens[pos++])];
    };
    std::function<bool()> parseAnd = [&]() -> bool {
        bool value = primary();
        while (pos < tokens.size() && tokens[pos] == -3) {
            ++pos;
            // The call stands on the left so that it always runs. With value first, a false value
            // would skip the operand and leave the cursor in the wrong place.
            value = primary() && value;
        }
        return value;
    };
    parseOr = [&]() -> bool {
        bool value = parseAnd();
        while (pos < tokens.size() && tokens[pos] == -4) {
            ++pos;
            // The same order as above: a true value must not keep the right-hand operand from
            // being read.
            value = parseAnd() || value;
        }
        return value;
    };
    return parseOr();
}

TEST_F(FilterExpressionTest, SixtyTestsEvaluateLikeTheUsualPrecedence)
{
    MakeRecords();
    std::mt19937 random(17);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        CFilterSpecification filter;
        // Counts the brackets still open. A test closes at most that many, and the last one closes
        // all that remain, so every generated filter is balanced.
        int depth = 0;
        for (int i = 0; i < 60; ++i) {
            int open = static_cast<int>(random() % 3 == 0 ? random() % 3 : 0);
            depth += open;
            int close = 0;
            if (i == 59)
                close = depth;
            else if (depth > 0 && random() % 3 == 0)
                close = static_cast<int>(random() % static_cast<unsigned>(depth)) + 1;
            // A test inside its own brackets, as in (A), is kept too.
            depth -= close;
            AddFlagTest(filter, i % 10, random() % 2 ? FL_OR : FL_AND, open, close);
        }
        ASSERT_TRUE(CFilterSpecification::PrepareExpression(filter, *m_records));
        // There are letters for only 26 tests; later ones are named by a number in square
        // brackets.
        EXPECT_NE(filter.m_expression.find("[26]"), std::string::npos);
        for (int t = 0; t < 10; ++t) {
            CTaskData& task = AddTask();
            std::vector<bool> flags(10);
            for (int f = 0; f < 10; ++f) {
                flags[static_cast<std::size_t>(f)] = random() % 2 == 0;
                task.SetFlag(FID_FLAG1 + f, flags[static_cast<std::size_t>(f)] ? 1 : 0);
            }
            std::vector<bool> results(60);
            // Test i was built on flag i % 10, so test 37, for example, has the result of
            // flags[7].
            for (std::size_t i = 0; i < 60; ++i)
                results[i] = flags[i % 10];
            EXPECT_EQ(CFilterSpecification::Evaluate(filter, *m_records, task), ReferenceEvaluate(filter, results))
                << filter.m_expression;
        }
    }
}

TEST_F(FilterExpressionTest, PromptAsksUntilTheAnswerFitsTheField)
{
    MakeRecords();
    CFilterSpecification filter;
    filter.m_name = "Late";
    CFilterTest& prompt = filter.AddTest();
    prompt.m_field = FID_PERCENT_COMPLETE;
    prompt.m_operator = FOP_LESS_THAN;
    prompt.m_valueKind = FVK_PROMPT;
    prompt.m_promptText = "Below what percentage?";
    // The first answer cannot be read as a percentage, so the prompt has to come back for the
    // second.
    m_ui.filterPromptAnswers.push_back({true, "%50"});
    m_ui.filterPromptAnswers.push_back({true, "50"});
    ASSERT_TRUE(CFilterSpecification::PrepareExpression(filter, *m_records));
    EXPECT_EQ(prompt.m_integer, 50);
    // The answer is stored as the value, but the test remains a prompt and keeps its question, so
    // it can ask again at the next preparation.
    EXPECT_EQ(prompt.m_valueKind, FVK_PROMPT);
    EXPECT_EQ(prompt.m_promptText, "Below what percentage?");
    ASSERT_EQ(m_ui.filterPrompts.size(), 2u);
    EXPECT_EQ(m_ui.filterPrompts[0].caption, "Filter: Late");
    EXPECT_EQ(m_ui.filterPrompts[0].question, "Below what percentage?");
    EXPECT_EQ(m_ui.filterPrompts[0].initialAnswer, "");
    EXPECT_EQ(m_ui.filterPrompts[1].initialAnswer, "%50") << "the refused text is shown again";
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_EQ(m_ui.boxes[0].text, "The data entered is not valid.\n\nThe data must be compatible with the field "
                                   "being tested (% Complete)");

    // Without a name and a question, the caption and the question fall back to general texts.
    filter.m_name.clear();
    prompt.m_promptText.clear();
    m_ui.filterPrompts.clear();
    // A value that the cancelled prompt must leave alone. Both scripted answers are used up, and
    // an empty queue counts as Cancel.
    prompt.m_integer = 7;
    EXPECT_FALSE(CFilterSpecification::PrepareExpression(filter, *m_records)) << "Cancel applies nothing";
    ASSERT_EQ(m_ui.filterPrompts.size(), 1u);
    EXPECT_EQ(m_ui.filterPrompts[0].caption, "Filter Prompt");
    EXPECT_EQ(m_ui.filterPrompts[0].question, "Enter a value:");
    EXPECT_EQ(prompt.m_integer, 7);
}

} // namespace
