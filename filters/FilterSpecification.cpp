/*
 * Evaluates a task against a list of tests joined by And, Or and brackets, and reads and writes
 * that list as XML. PrepareExpression must run first, and again after the tests change: it turns
 * three or more tests into m_tokens, which Evaluate reduces for each task in the scratch copy
 * m_work. With one or two tests the tokens stay empty and Evaluate combines the tests directly.
 * Because m_work belongs to the filter, one filter cannot evaluate two tasks at the same time. And
 * binds tighter than Or, and brackets come before both.
 */
#include "filters/FilterSpecification.h"

#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"

#include "xml/XMLOutput.h"

#include <cstdint>

namespace {

// Index 0 gives "A", 25 gives "Z" and 26 gives "[26]".
void AppendTestName(std::string& expression, int index)
{
    if (index < 26)
        expression += static_cast<char>('A' + index);
    else
        expression += "[" + std::to_string(index) + "]";
}

} // namespace

CFilterSpecification::CFilterSpecification() = default;

CFilterSpecification::CFilterSpecification(const CFilterSpecification& other) : CXMLObject()
{
    Reset();
    CopyFrom(&other);
}

CFilterSpecification& CFilterSpecification::operator=(const CFilterSpecification& other)
{
    Assign(other);
    return *this;
}

CFilterSpecification::~CFilterSpecification() { Reset(); }

void CFilterSpecification::CopyFrom(const CFilterSpecification* other)
{
    // Copying from itself must be refused, because Reset would empty the source before it is read.
    if (!TV_CHECK(other != nullptr && other != this))
        return;
    Reset();
    m_name = other->m_name;
    m_tests.reserve(other->m_tests.size());
    for (const auto& test : other->m_tests)
        m_tests.push_back(std::make_unique<CFilterTest>(*test));
}

void CFilterSpecification::Reset()
{
    m_name.clear();
    m_tests.clear();
}

CFilterTest& CFilterSpecification::AddTest()
{
    m_tests.push_back(std::make_unique<CFilterTest>());
    return *m_tests.back();
}

// The order counts as well as the total: a close bracket on the first test and an open one on the
// second sum to zero, but the depth falls to -1 and the filter is refused. The 64-bit sum leaves
// room for huge counts, as the limit per test is checked later.
bool CFilterSpecification::BracketsBalanced(const CFilterSpecification& filter)
{
    std::int64_t depth = 0;
    for (const auto& test : filter.m_tests) {
        depth += test->m_openBrackets;
        depth -= test->m_closeBrackets;
        if (depth < 0)
            return false;
    }
    return depth == 0;
}

bool CFilterSpecification::PrepareExpression(CFilterSpecification& filter, const CProjectRecords& records)
{
    // The old expression goes first, so a refusal below never leaves tokens of an earlier state
    // behind.
    filter.m_expression.clear();
    filter.m_tokens.clear();
    if (!BracketsBalanced(filter))
        return false;
    for (const auto& test : filter.m_tests)
        if (test->m_openBrackets > kMaxFilterBrackets || test->m_closeBrackets > kMaxFilterBrackets)
            return false;
    // Prompts come after the bracket checks, so the user is not asked for values of a filter that
    // would be refused anyway.
    for (const auto& test : filter.m_tests)
        if (!PromptForTestValue(filter.m_name, records, *test))
            return false;
    if (filter.m_tests.size() < 3)
        return true;

    // Text and tokens are built side by side. The operator before a test is stored in the test to
    // its left, so the last test's logic is not used. "(A|B)&C" becomes TK_OPEN, 0, TK_OR, 1,
    // TK_CLOSE, TK_AND, 2.
    for (std::size_t i = 0; i < filter.m_tests.size(); ++i) {
        const CFilterTest& test = *filter.m_tests[i];
        if (i > 0) {
            const bool orLogic = filter.m_tests[i - 1]->m_logic == FL_OR;
            filter.m_expression += orLogic ? '|' : '&';
            filter.m_tokens.push_back(orLogic ? TK_OR : TK_AND);
        }
        filter.m_expression.append(static_cast<std::size_t>(test.m_openBrackets), '(');
        filter.m_tokens.insert(filter.m_tokens.end(), static_cast<std::size_t>(test.m_openBrackets), TK_OPEN);
        AppendTestName(filter.m_expression, static_cast<int>(i));
        filter.m_tokens.push_back(static_cast<int>(i));
        filter.m_expression.append(static_cast<std::size_t>(test.m_closeBrackets), ')');
        filter.m_tokens.insert(filter.m_tokens.end(), static_cast<std::size_t>(test.m_closeBrackets), TK_CLOSE);
    }
    return true;
}

// Two tests need no tokens, since brackets cannot change the result of a single operator. Or skips
// the second test when the first passes; And runs both.
bool CFilterSpecification::Evaluate(CFilterSpecification& filter, const CProjectRecords& records,
                                     const CTaskData& task)
{
    if (!filter.m_tokens.empty())
        return filter.EvaluateTokens(records, task);
    if (filter.m_tests.empty())
        return true;
    const CFilterTest& first = *filter.m_tests[0];
    const bool firstResult = first.Evaluate(task, records);
    if (filter.m_tests.size() == 1)
        return firstResult;
    if (first.m_logic == FL_OR)
        return firstResult || filter.m_tests[1]->Evaluate(task, records);
    return filter.m_tests[1]->Evaluate(task, records) && firstResult;
}

// Works on a fresh copy, so m_tokens stays intact for the next task. The length never changes:
// used cells become TK_BLANK and are skipped. Test indices are evaluated only when an operator
// needs them.
bool CFilterSpecification::EvaluateTokens(const CProjectRecords& records, const CTaskData& task)
{
    m_work.assign(m_tokens.begin(), m_tokens.end());
    const std::size_t size = m_work.size();
    constexpr std::size_t npos = static_cast<std::size_t>(-1);

    auto operandValue = [&](std::size_t at) {
        const int token = m_work[at];
        if (token == TK_TRUE)
            return true;
        if (token == TK_FALSE)
            return false;
        if (!TV_CHECK(token >= 0 && static_cast<std::size_t>(token) < m_tests.size()))
            return false;
        return m_tests[static_cast<std::size_t>(token)]->Evaluate(task, records);
    };
    // Reduces the operator at `at`: its operands are the nearest non-blank tokens on either side.
    auto reduce = [&](std::size_t at) {
        std::size_t left = at;
        while (left > 0 && m_work[left - 1] == TK_BLANK)
            --left;
        std::size_t right = at + 1;
        while (right < size && m_work[right] == TK_BLANK)
            ++right;
        if (!TV_CHECK(left > 0 && right < size))
            return;
        --left;
        bool result = operandValue(left);
        if (m_work[at] == TK_OR)
            result = result || operandValue(right);
        else
            result = operandValue(right) && result;
        // The result goes into the right operand's cell, where the next operator of a
        // left-to-right scan finds it as its left operand. In A&B&C the first And leaves its
        // result in cell 2, and the And in cell 3 picks it up there.
        m_work[left] = TK_BLANK;
        m_work[at] = TK_BLANK;
        m_work[right] = result ? TK_TRUE : TK_FALSE;
    };

    // Each round resolves one innermost bracket pair: the first close bracket and the nearest open
    // one before it. Without a close bracket left, the last round covers the whole string. A pair
    // is blanked after its round, so the loop ends.
    for (;;) {
        std::size_t close = npos;
        for (std::size_t i = 0; i < size; ++i)
            if (m_work[i] == TK_CLOSE) {
                close = i;
                break;
            }
        const bool lastRound = close == npos;
        std::size_t first = 0, end = size;
        std::size_t open = npos;
        if (!lastRound) {
            for (std::size_t i = close; i-- > 0;)
                if (m_work[i] == TK_OPEN) {
                    open = i;
                    break;
                }
            if (!TV_CHECK(open != npos))
                return false;
            first = open + 1;
            end = close;
        }
        // All Ands of the range are reduced before the first Or, which gives And its precedence:
        // A|B&C is read as A|(B&C).
        bool hasOr = false;
        for (std::size_t i = first; i < end; ++i) {
            if (m_work[i] == TK_AND)
                reduce(i);
            hasOr = hasOr || m_work[i] == TK_OR;
        }
        if (hasOr)
            for (std::size_t i = first; i < end; ++i)
                if (m_work[i] == TK_OR)
                    reduce(i);
        if (lastRound)
            break;
        m_work[open] = TK_BLANK;
        m_work[close] = TK_BLANK;
    }
    // One truth value is left among the blanks, and it is the filter's result.
    for (int token : m_work) {
        if (token == TK_BLANK)
            continue;
        if (token == TK_TRUE)
            return true;
        TV_CHECK(token == TK_FALSE);
        return false;
    }
    TV_CHECK(false);
    return false;
}

// Only direct children count; a "test" nested deeper is ignored.
int CFilterSpecification::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    if (name == "test" && input.GetDepth() == m_childDepth)
        AddTest().OnBegin(input);
    return 0;
}

void CFilterSpecification::OnBegin(CXMLInputStream& input)
{
    input.PushHandler(*this);
    m_childDepth = input.GetDepth() + 1;
    input.GetStringAttribute("name", m_name);
}

// The end tag is matched at the children's depth, one more than the depth seen in OnBegin. Popping
// returns the events to the handler that was active before.
void CFilterSpecification::OnEndElement(CXMLInputStream& input, std::string_view name)
{
    if (input.GetDepth() == m_childDepth && name == "filter")
        input.PopHandler();
}

bool CFilterSpecification::Write(CXMLOutputStream& output, bool withName) const
{
    bool ok = output.BeginElement("filter");
    if (ok && withName)
        ok = output.WriteAttribute("name", m_name);
    ok = ok && output.CloseStartTag();
    for (const auto& test : m_tests)
        ok = ok && test->Write(output);
    return ok && output.EndElement("filter");
}
