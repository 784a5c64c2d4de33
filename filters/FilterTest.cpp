/*
 * Decides whether one task passes one test, and moves that test between memory and its "test"
 * element. Evaluate gathers the right-hand values into an SOperand, from the test's own slots or
 * from a second field of the same task, and the tested field's type then picks the text, date,
 * numeric or choice comparison. Operators are indexes within a family, so one number means
 * something only together with the field it belongs to. OnBegin and Write are counterparts sharing
 * the keyword tables, and OnBegin fills the field and value kind before the value text, because
 * reading that text depends on them.
 */
#include "filters/FilterTest.h"

#include "filters/FilterClock.h"
#include "filters/FilterOperators.h"
#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "values/DateType.h"
#include "values/ProjectLocale.h"
#include "values/Utf8.h"

#include "xml/XMLOutput.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

// Indexed by FilterLogic and FilterValueKind, for reading as well as writing, so the order of the
// words must follow the enum values.
constexpr const char* kLogicWords[] = {"and", "or"};
constexpr const char* kValueKindWords[] = {"value", "field", "prompt"};
// 23:59:59 as a fraction of a day: the end of a period's last day.
constexpr double kLastSecondOfDay = 86399.0 / 86400.0;

// The values a task's field is compared with: the test's own slots, or for value kind field
// the compared field's value read from the same task into the slot of its type.
struct SOperand {
    int integer = 0;
    double number = 0.0;
    // Only a view: it points into the test's m_text or into text held elsewhere, which must stay
    // alive until the comparison is done.
    std::string_view text;
    PackedDuration duration = 0;
    CostValue cost;
    DateValue date;
};

// The text as Utf8LowerCase gives it, written over `out` so that its room is reused: ASCII
// directly, every other character (or malformed byte) through Utf8LowerCase, whose short
// results need no allocation.
void FoldCase(std::string_view text, std::string& out)
{
    out.clear();
    for (std::size_t pos = 0; pos < text.size();) {
        const unsigned char byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            // Shifts A-Z by the distance between the cases, so 'A' (65) becomes 65 - 65 + 97 = 97,
            // 'a'. Other ASCII bytes pass unchanged.
            out += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
            ++pos;
            continue;
        }
        // Utf8Decode moves next past what it read, so the substring holds exactly that character's
        // bytes and pos resumes behind it.
        std::size_t next = pos;
        Utf8Decode(text, next);
        out += Utf8LowerCase(text.substr(pos, next - pos));
        pos = next;
    }
}

bool EvaluateText(std::string_view taskText, std::string_view testText, int op)
{
    // The two data operators look at the task's text alone, so they are answered before any
    // folding. An operator outside the text range, -1 included, fails the task, whereas
    // CompareNumeric lets a task pass on an operator it does not know.
    switch (op) {
    case FOP_HAS_DATA: return !taskText.empty();
    case FOP_HAS_NO_DATA: return taskText.empty();
    default: break;
    }
    if (op < FOP_TEXT_EQUALS || op > FOP_DOES_NOT_CONTAIN)
        return false;
    // Folded into buffers that keep their room from one task to the next (one filter is
    // evaluated on the user-interface thread, task after task).
    thread_local std::string task;
    thread_local std::string test;
    FoldCase(taskText, task);
    FoldCase(testText, test);
    // With an empty test text, "starts with", "ends with" and "contains" pass for every task, and
    // "does not contain" fails for every task, because an empty string is found in any string.
    switch (op) {
    case FOP_TEXT_EQUALS: return task == test;
    case FOP_TEXT_NOT_EQUAL: return task != test;
    case FOP_STARTS_WITH: return task.starts_with(test);
    case FOP_ENDS_WITH: return task.ends_with(test);
    case FOP_CONTAINS: return task.find(test) != std::string::npos;
    default: return task.find(test) == std::string::npos; // FOP_DOES_NOT_CONTAIN
    }
}

template <class T>
bool CompareNumeric(T task, T test, int op)
{
    switch (op) {
    case FOP_EQUALS: return task == test;
    case FOP_NOT_EQUAL: return task != test;
    case FOP_LESS_THAN: return task < test;
    // Written as "not greater", which differs from <= only for a floating-point NaN: every
    // ordering against it is false, so the negated form passes. The "greater or equal" case works
    // the same way.
    case FOP_LESS_OR_EQUAL: return !(task > test);
    case FOP_GREATER_THAN: return task > test;
    case FOP_GREATER_OR_EQUAL: return !(task < test);
    default: return true;
    }
}

// First and last moment of the period of a period operator around `now`.
bool PeriodBounds(int op, const DateValue& now, double& first, double& last)
{
    // Without a valid current time there is no period. False is also the answer for an operator
    // that names no period, and EvaluateDate lets the task pass in both cases.
    if (!now.IsValid())
        return false;
    const double today = std::floor(now.m_dt);
    const auto day = static_cast<std::int64_t>(today);
    int year = 0, month = 0, dayOfMonth = 0;
    CivilFromDays(day, year, month, dayOfMonth);
    // Length of a month as the distance from its first day to the first day of the next one, with
    // December rolling over to January of the following year. February 2024 gives 1 March minus 1
    // February, 29 days, so leap years need no case of their own.
    auto monthLength = [](int y, int m) {
        return static_cast<int>(DaysFromCivil(m == 12 ? y + 1 : y, m == 12 ? 1 : m + 1, 1) - DaysFromCivil(y, m, 1));
    };
    switch (op) {
    case FOP_TODAY:
        first = today;
        last = today;
        break;
    // Day 2 (1 January 1900, a Monday) gives (2 + 5) % 7 = 0. The remainder of a negative number
    // is negative in C++, so 7 is added and the remainder taken again: day -6 gives -1, then 6, a
    // Sunday.
    case FOP_THIS_WEEK: {
        // Day 0 (30 December 1899) was a Saturday: Monday is 0 in ((day + 5) mod 7).
        const std::int64_t sinceMonday = ((day + 5) % 7 + 7) % 7;
        first = static_cast<double>(day - sinceMonday);
        last = first + 6;
        break;
    }
    case FOP_THIS_MONTH:
        first = static_cast<double>(DaysFromCivil(year, month, 1));
        last = static_cast<double>(DaysFromCivil(year, month, monthLength(year, month)));
        break;
    case FOP_THIS_QUARTER: {
        // Integer division rounds down to the quarter's start: August gives (8 - 1) / 3 * 3 + 1 =
        // 7, so the quarter runs from July to month 7 + 2 = 9. The last month never exceeds 12, so
        // the year stays the same.
        const int firstMonth = (month - 1) / 3 * 3 + 1;
        first = static_cast<double>(DaysFromCivil(year, firstMonth, 1));
        last = static_cast<double>(DaysFromCivil(year, firstMonth + 2, monthLength(year, firstMonth + 2)));
        break;
    }
    case FOP_THIS_YEAR:
        first = static_cast<double>(DaysFromCivil(year, 1, 1));
        last = static_cast<double>(DaysFromCivil(year, 12, 31));
        break;
    default: return false;
    }
    // Up to here last is midnight at the start of the final day; this moves it to 23:59:59, so
    // that times during that day still belong to the period.
    last += kLastSecondOfDay;
    return true;
}

bool EvaluateDate(const DateValue& task, const DateValue& test, int op)
{
    // A task without a date passes "is NA" and nothing else; even "not equal" fails for it.
    if (task.IsEmpty())
        return op == FOP_IS_NA;
    switch (op) {
    case FOP_IS_NA: return false;
    case FOP_NOT_NA: return true;
    default: break;
    }
    if (op >= FOP_DATE_EQUALS && op <= FOP_ON_OR_AFTER) {
        // With no date to compare against, the test does not restrict tasks that have a date.
        if (test.IsEmpty())
            return true;
        // Equality is settled first and the order derived from it, so two dates that
        // DateValuesEqual takes as equal are neither before nor after each other, whatever their
        // raw numbers say.
        const bool equal = DateValuesEqual(task, test);
        const bool earlier = !equal && task.m_dt < test.m_dt;
        switch (op) {
        case FOP_DATE_EQUALS: return equal;
        case FOP_DATE_NOT_EQUAL: return !equal;
        case FOP_BEFORE: return earlier;
        case FOP_ON_OR_BEFORE: return equal || earlier;
        case FOP_AFTER: return !equal && !earlier;
        default: return equal || !earlier; // FOP_ON_OR_AFTER
        }
    }
    double first = 0, last = 0;
    if (!PeriodBounds(op, FilterNow(), first, last))
        return true;
    // Half a second of slack at both ends keeps a date on the very edge, midnight or 23:59:59,
    // from dropping out through rounding in the fraction of a day.
    return task.m_dt >= first - kHalfSecondInDays && task.m_dt <= last + kHalfSecondInDays;
}

// Reads the compared field of a value-kind-field test into the operand slot of its type.
// Fields outside types 0-9 give their display text.
void ReadComparedField(const CTaskData& task, const CProjectRecords& records, int field, SOperand& operand,
                       std::string& textScratch)
{
    // The slot follows the compared field's type, while Evaluate later reads the slot of the
    // tested field's type. Duration and work share a slot, as do flag, integer, enumeration and
    // percent, so those can be compared with each other.
    switch (FieldValueType(field)) {
    case FT_TEXT: operand.text = task.GetText(field); break;
    case FT_FLAG: operand.integer = task.GetFlag(field) ? 1 : 0; break;
    case FT_DATE: operand.date = task.GetDate(field); break;
    case FT_DURATION: operand.duration = task.GetDuration(field); break;
    case FT_COST: operand.cost = task.GetCost(field); break;
    case FT_INTEGER: operand.integer = task.GetInteger(field); break;
    case FT_NUMBER: operand.number = task.GetNumber(field); break;
    case FT_ENUM: operand.integer = static_cast<int>(task.GetEnum(field)); break;
    case FT_PERCENT: operand.integer = task.GetPercent(field); break;
    case FT_WORK: operand.duration = task.GetWork(field); break;
    default:
        // The display text is built in the caller's string because operand.text merely views it
        // and must outlive this function.
        records.TaskFieldText(textScratch, &task, field, 0, -1);
        operand.text = textScratch;
        break;
    }
}

} // namespace

CFilterTest::CFilterTest() { Reset(); }

CFilterTest::CFilterTest(const CFilterTest& other) : CXMLObject()
{
    // A virtual call in a constructor reaches this class's own version, so an override in a
    // derived class does not run here. The base part is newly constructed, not copied from the
    // other test.
    Reset();
    CopyFrom(&other);
}

CFilterTest& CFilterTest::operator=(const CFilterTest& other)
{
    // Goes through the virtual Assign, so a derived class can take part in assignment. Assigning a
    // test to itself ends at the check in CopyFrom and leaves it unchanged.
    Assign(other);
    return *this;
}

CFilterTest::~CFilterTest() = default;

void CFilterTest::CopyFrom(const CFilterTest* other)
{
    if (!TV_CHECK(other != nullptr && other != this))
        return;
    // Members are copied by hand, so a new one has to be added here as well as in Reset, or copies
    // silently lose it.
    m_logic = other->m_logic;
    m_field = other->m_field;
    m_operator = other->m_operator;
    m_valueKind = other->m_valueKind;
    m_openBrackets = other->m_openBrackets;
    m_closeBrackets = other->m_closeBrackets;
    m_integer = other->m_integer;
    m_number = other->m_number;
    m_text = other->m_text;
    m_duration = other->m_duration;
    m_cost = other->m_cost;
    m_date = other->m_date;
    m_promptText = other->m_promptText;
}

void CFilterTest::Reset()
{
    m_logic = FL_AND;
    m_field = FID_BLANK;
    m_operator = -1;
    m_valueKind = FVK_VALUE;
    m_openBrackets = 0;
    m_closeBrackets = 0;
    m_integer = 0;
    m_number = 0.0;
    m_text.clear();
    m_duration = MakePackedDuration(0, DU_DAYS);
    m_cost = CostValue {};
    m_date = DateValue::Empty();
    m_promptText.clear();
}

bool CFilterTest::Evaluate(const CTaskData& task, const CProjectRecords& records) const
{
    // A prompt test is compared like a constant, with whatever the typed slots hold at this
    // moment; the question text plays no part.
    SOperand test;
    test.integer = m_integer;
    test.number = m_number;
    test.text = m_text;
    test.duration = m_duration;
    test.cost = m_cost;
    test.date = m_date;
    // Declared outside the branch because test.text may point into it until the comparison below
    // has finished.
    std::string comparedText;
    if (m_valueKind == FVK_FIELD)
        ReadComparedField(task, records, m_integer, test, comparedText);

    const int type = FieldValueType(m_field);
    switch (FilterFamilyOfType(type)) {
    case FF_CHOICE: {
        const int value = type == FT_FLAG ? (task.GetFlag(m_field) ? 1 : 0) : static_cast<int>(task.GetEnum(m_field));
        if (m_operator == FOP_EQUALS)
            return value == test.integer;
        if (m_operator == FOP_NOT_EQUAL)
            return value != test.integer;
        return true;
    }
    case FF_DATE: return EvaluateDate(task.GetDate(m_field), test.date, m_operator);
    case FF_NUMERIC:
        switch (type) {
        // Only the amounts are compared, not the units, so two durations entered in different
        // units are equal when their amounts are.
        case FT_DURATION: return CompareNumeric(DurationAmount(task.GetDuration(m_field)), DurationAmount(test.duration), m_operator);
        case FT_WORK: return CompareNumeric(DurationAmount(task.GetWork(m_field)), DurationAmount(test.duration), m_operator);
        case FT_COST: {
            const CostValue cost = task.GetCost(m_field);
            // Equality needs the same amount and the same state, but the ordering operators below
            // look at the amount alone. Two costs of equal amount and different state are
            // therefore "not equal" and still pass "less or equal".
            const bool identical = cost.m_amount == test.cost.m_amount && cost.m_state == test.cost.m_state;
            if (m_operator == FOP_EQUALS)
                return identical;
            if (m_operator == FOP_NOT_EQUAL)
                return !identical;
            return CompareNumeric(cost.m_amount, test.cost.m_amount, m_operator);
        }
        case FT_INTEGER: return CompareNumeric(task.GetInteger(m_field), static_cast<std::int32_t>(test.integer), m_operator);
        case FT_PERCENT: return CompareNumeric(task.GetPercent(m_field), static_cast<std::int32_t>(test.integer), m_operator);
        default: return CompareNumeric(task.GetNumber(m_field), test.number, m_operator); // FT_NUMBER
        }
    case FF_TEXT:
    default:
        if (type == FT_TEXT)
            return EvaluateText(task.GetText(m_field), test.text, m_operator);
        // A field of another type that falls in the text family is tested on the text it displays.
        std::string shown;
        records.TaskFieldText(shown, &task, m_field, 0, -1);
        return EvaluateText(shown, test.text, m_operator);
    }
}

void CFilterTest::OnBegin(CXMLInputStream& input)
{
    Reset();
    int field = FID_BLANK;
    int op = -1;
    std::string text;
    if (input.GetStringAttribute("field", text)) {
        field = FieldIndexFromName(text);
        // The keyword can be looked up only once the field is known, since each family has its own
        // operator list.
        if (input.GetStringAttribute("op", text))
            op = FindFilterOperatorKeyword(FilterFamilyOfType(FieldValueType(field)), text);
    }
    int valueKind = FVK_VALUE;
    int logic = FL_AND;
    input.GetEnumAttribute("type", kValueKindWords, valueKind);
    input.GetEnumAttribute("logic", kLogicWords, logic);
    // Nothing has been stored yet, so leaving here keeps the state Reset gave, without a half-read
    // test.
    if (field == FID_BLANK || op < 0)
        return;
    m_field = field;
    m_operator = op;
    m_valueKind = valueKind;
    m_logic = logic;
    std::string value;
    input.GetStringAttribute("value", value);
    switch (m_valueKind) {
    case FVK_PROMPT: m_promptText = value; break;
    case FVK_FIELD: m_integer = FieldIndexFromName(value); break;
    default: ReadValueText(value, input, *this); break;
    }
    // Leading decimal numbers. A count outside 0..kMaxFilterBrackets is damage, not a filter
    // anyone wrote: it is read as no bracket rather than building an expression of that size.
    for (auto [name, count] : {std::pair {"openbr", &m_openBrackets}, std::pair {"closebr", &m_closeBrackets}}) {
        // A count of 1000 is kept and 1001 is read as 0.
        int read = 0;
        if (input.GetIntAttribute(name, read) && read >= 0 && read <= kMaxFilterBrackets)
            *count = read;
    }
}

bool CFilterTest::Write(CXMLOutputStream& output) const
{
    const FilterFamily family = FilterFamilyOfType(FieldValueType(m_field));
    bool ok = output.BeginElement("test") &&
              output.WriteAttribute("logic", kLogicWords[m_logic == FL_OR ? 1 : 0]) &&
              output.WriteAttribute("field", FieldNameFromIndex(m_field)) &&
              output.WriteAttribute("type", kValueKindWords[m_valueKind >= FVK_VALUE && m_valueKind <= FVK_PROMPT
                                                                ? m_valueKind
                                                                : FVK_VALUE]);
    // An operator outside the family's list is left out. OnBegin then finds no operator, and the
    // test comes back in its reset state.
    if (ok && m_operator >= 0 && m_operator < FilterOperatorCount(family))
        ok = output.WriteAttribute("op", FilterOperatorKeyword(family, m_operator));
    ok = ok && WriteValueAttribute(output);
    // Zero brackets are not written, since a missing attribute reads back as zero.
    if (ok && m_openBrackets >= 1)
        ok = output.WriteIntAttribute("openbr", m_openBrackets);
    if (ok && m_closeBrackets >= 1)
        ok = output.WriteIntAttribute("closebr", m_closeBrackets);
    return ok && output.EndEmptyElement();
}
