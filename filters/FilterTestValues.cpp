// The texts of a filter test's value: the entry parser of the dialog and prompts, the lenient
// reader of files and built-in filters, the display text and the "value" attribute.
#include "filters/FilterTest.h"

#include "filters/FilterOperators.h"
#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "values/CurrencyType.h"
#include "values/ProjectLocale.h"
#include "values/TextHelpers.h"

#include "xml/XMLOutput.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

namespace {

// ParseEntryDate recognises this default time by exact comparison, so both places must use this
// one constant.
constexpr double kLastSecondOfDay = 86399.0 / 86400.0;

// The time of day a date typed without a time takes: the operator decides where the day's
// edge lies, other operators use the field's own default time.
DateValue DefaultTimeForOperator(const CProjectRecords& records, int field, int op)
{
    // The edge is chosen so that the whole typed day falls on the proper side. "On or after" a day
    // starts at 00:00 and takes all of it in; "after" a day starts beyond 23:59:59 and leaves all
    // of it out.
    switch (op) {
    case FOP_BEFORE:
    case FOP_ON_OR_AFTER: return DateValue {0.0, DATE_VALID};
    case FOP_ON_OR_BEFORE:
    case FOP_AFTER: return DateValue {kLastSecondOfDay, DATE_VALID};
    default: return records.Fields().GetDefaultTimeForDateField(field);
    }
}

// A typed date. The date parser takes hours and minutes of the default time; a date typed
// without a time for "on or before" and "after" must reach the day's last second, so a text
// that gives another value under a second default time (it has no time of its own) gets
// 23:59:59 of its day.
bool ParseEntryDate(const CProjectRecords& records, int field, int op, std::string_view text, DateValue& value)
{
    const DateValue defaultTime = DefaultTimeForOperator(records, field, op);
    if (!records.Settings().DisplayDates().ParseDateValue(text, value, defaultTime))
        return false;
    // Example: "on or before" with only a day typed parses with the late default time and again
    // with midnight; the results differ, so the value becomes 23:59:59 of that day. With 17:00
    // typed, both parses agree and the time is kept. Flooring first removes the time the parser
    // had put in.
    if (value.IsValid() && defaultTime.m_dt == kLastSecondOfDay) {
        DateValue atMidnight;
        if (records.Settings().DisplayDates().ParseDateValue(text, atMidnight, DateValue {0.0, DATE_VALID}) &&
            !DateValuesEqual(atMidnight, value))
            value.m_dt = std::floor(value.m_dt) + kLastSecondOfDay;
    }
    return true;
}

// The value in the display form of the input type (the dialog's and the normalised form).
std::string FormatValue(const CProjectRecords& records, int inputType, int field, const CFilterTest& test)
{
    switch (inputType) {
    case IT_FLAG: return records.Settings().DisplayNumbers().FormatBoolean(0, test.m_integer != 0);
    case IT_DATE: return records.Settings().DisplayDates().FormatDateValue(2, test.m_date);
    case IT_DURATION:
    case IT_WORK: return records.Settings().DisplayNumbers().FormatDuration(test.m_duration, 0);
    case IT_COST: return records.Settings().DisplayCurrency().FormatCurrency(test.m_cost);
    case IT_INTEGER: return FormatNumberStyle(test.m_integer, 0);
    case IT_NUMBER: {
        // A copy, so that dropping the thousands separator does not touch the project's own number
        // settings.
        CNumberType ungrouped(records.Settings().DisplayNumbers());
        ungrouped.thousandsSeparator.clear();
        return ungrouped.FormatNumber(test.m_number, false);
    }
    case IT_ENUM:
        // A negative index stands for no choice and shows as empty text, without a lookup.
        return test.m_integer < 0 ? std::string()
                                  : LocalizedEnumText(0, GetFieldSlot(field), test.m_integer,
                                                      records.Settings().DisplayNumbers().language);
    case IT_PERCENT: return FormatPercentInt(test.m_integer);
    default: return test.m_text;
    }
}

// The leading decimal number of a text (blanks and a sign before it), clamped to 32 bits;
// 0 when there is none.
int LeadingInteger(std::string_view text)
{
    // Examples: " -12abc" gives -12, "abc" gives 0. Reading stops at the first character that is
    // not a digit.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    // The running value is capped at 2147483648, one above INT_MAX, so the next multiplication by
    // ten cannot overflow however many digits follow. The extra one lets INT_MIN be reached after
    // negation; the final clamp brings a positive 2147483648 down to INT_MAX.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

bool HasDigit(std::string_view text)
{
    for (char ch : text)
        if (std::isdigit(static_cast<unsigned char>(ch)))
            return true;
    return false;
}

} // namespace

bool ParseFilterValue(const CProjectRecords& records, int field, int op, std::string_view text,
                      std::string& normalised, CFilterTest* test)
{
    // All parsing goes into this copy, so a refused text leaves the caller's test as it was, even
    // if a parser has already written part of a value. Without a test the text is only checked and
    // normalised.
    CFilterTest scratch;
    if (test)
        scratch = *test;
    const int inputType = records.GetFieldInputType(field, false);
    const CNumberType& numbers = records.Settings().DisplayNumbers();
    switch (inputType) {
    case IT_TEXT:
    case IT_RESOURCE_LIST:
    case IT_LINK_LIST:
    case IT_VALUE_LIST:
    // Text kinds take any entry, the empty one included.
    case IT_CODE_LIST: scratch.m_text = std::string(text); break;
    case IT_FLAG: {
        bool value = false;
        if (!numbers.ParseBooleanStrict(text, value))
            return false;
        scratch.m_integer = value ? 1 : 0;
        break;
    }
    case IT_DATE:
        if (!ParseEntryDate(records, field, op, text, scratch.m_date))
            return false;
        break;
    case IT_DURATION: {
        PackedDuration value = MakePackedDuration(0, records.Settings().GetDefaultDurationUnit());
        // The task's own duration field is parsed without the sign and percent options that other
        // duration fields get.
        const unsigned signAndPercent = field != FID_DURATION ? DI_SIGN | DI_PERCENT : DI_PLAIN;
        if (!numbers.ParseDuration(text, value, DI_ELAPSED | DI_ESTIMATE | signAndPercent))
            return false;
        scratch.m_duration = value;
        break;
    }
    case IT_WORK: {
        PackedDuration value = MakePackedDuration(0, records.Settings().GetDefaultWorkUnit());
        if (!numbers.ParseDuration(text, value, DI_PLAIN))
            return false;
        scratch.m_duration = value;
        break;
    }
    case IT_COST:
        if (!records.Settings().DisplayCurrency().ParseCurrency(text, scratch.m_cost))
            return false;
        break;
    case IT_INTEGER: {
        int value = 0;
        // An entry without a single digit is refused here, whatever ParseInteger would make of it.
        if (!HasDigit(text) || !ParseInteger(std::string(text), value))
            return false;
        scratch.m_integer = value;
        break;
    }
    case IT_NUMBER:
        if (!numbers.ParseWholeNumber(text, scratch.m_number))
            return false;
        break;
    case IT_ENUM:
        if (!ParseLocalizedEnum(GetFieldSlot(field), numbers.language, text, scratch.m_integer))
            return false;
        break;
    case IT_PERCENT:
        if (!ParsePercentEntry(numbers, text, scratch.m_integer))
            return false;
        break;
    default:
        // An input type with no entry form writes the assertion line and refuses the text.
        TV_CHECK(false);
        return false;
    }
    // Reached only after a successful parse, so normalised keeps its earlier content on failure.
    // The text is formatted from the stored value, not from what was typed.
    normalised = FormatValue(records, inputType, field, scratch);
    if (test)
        *test = scratch;
    return true;
}

bool CFilterTest::StoreValueText(int valueKind, int field, int op, const std::string& text, CFilterTest& test,
                                 const CProjectRecords& records)
{
    // Only the value itself is stored; the test's field, operator and value kind are left for the
    // caller to set.
    switch (valueKind) {
    case FVK_PROMPT: test.m_promptText = text; return true;
    case FVK_FIELD: {
        const int compared = records.FindFieldByAlias(text);
        if (compared < 0)
            return false;
        // For this kind the integer slot holds a field index, which Evaluate passes on to
        // ReadComparedField.
        test.m_integer = compared;
        return true;
    }
    default: {
        // The normalised text is not needed here; only the stored value and the verdict count.
        std::string normalised;
        return ParseFilterValue(records, field, op, text, normalised, &test);
    }
    }
}

void CFilterTest::ReadValueText(std::string_view text, CXMLInputStream& reader, CFilterTest& test)
{
    // Numbers and dates follow the reader's formats, not the project's display settings that
    // ParseFilterValue uses. The parsers' verdicts are ignored, because this reading has no way to
    // refuse a text.
    const CNumberType& numbers = reader.GetNumberType();
    switch (FieldValueType(test.m_field)) {
    case FT_FLAG: test.m_integer = numbers.ParseBoolean(text) ? 1 : 0; break;
    // A date without a time of day is given 08:00, whatever the operator, unlike a typed entry.
    case FT_DATE: reader.GetDateType().ParseDateValue(text, test.m_date, DateValue {8.0 / 24.0, DATE_VALID}); break;
    case FT_DURATION: test.m_duration = numbers.ParseDurationUnits(text, DU_DAYS); break;
    case FT_WORK: test.m_duration = numbers.ParseDurationUnits(text, DU_HOURS); break;
    // A default-constructed currency type is used here and in WriteValueAttribute, so costs in
    // files do not depend on the project's currency display.
    case FT_COST: CCurrencyType().ParseCurrency(text, test.m_cost); break;
    case FT_INTEGER: test.m_integer = LeadingInteger(text); break;
    case FT_NUMBER: {
        std::size_t end = 0;
        test.m_number = numbers.ParseNumber(text, end);
        break;
    }
    case FT_ENUM: ParseLocalizedEnum(GetFieldSlot(test.m_field), numbers.language, text, test.m_integer); break;
    case FT_PERCENT: ParsePercentEntry(numbers, text, test.m_integer); break;
    default: test.m_text = std::string(text); break;
    }
}

std::string CFilterTest::GetValueText(const CProjectRecords& records, const CFilterTest& test)
{
    switch (test.m_valueKind) {
    case FVK_PROMPT: return test.m_promptText;
    case FVK_FIELD: return records.FieldDisplayTitle(test.m_integer, true);
    // Formats by the same input type as ParseFilterValue, so the text shown for a constant matches
    // the normalised form of an entry.
    default: return FormatValue(records, records.GetFieldInputType(test.m_field, false), test.m_field, test);
    }
}

bool CFilterTest::WriteValueAttribute(CXMLOutputStream& output) const
{
    // The cases must stay in step with ReadValueText, which reads these texts back by the same
    // field types. A compared field is written by name, and OnBegin turns the name into an index
    // again.
    switch (m_valueKind) {
    case FVK_PROMPT: return output.WriteAttribute("value", m_promptText);
    case FVK_FIELD: return output.WriteAttribute("value", FieldNameFromIndex(m_integer));
    default: break;
    }
    switch (FieldValueType(m_field)) {
    case FT_FLAG: return output.WriteBoolAttribute("value", m_integer != 0);
    // An empty date counts as success without an attribute, so Write carries on with the rest of
    // the element.
    case FT_DATE: return m_date.IsEmpty() || output.WriteDateTimeAttribute("value", m_date);
    case FT_DURATION:
    case FT_WORK: return output.WriteDurationAttribute("value", m_duration);
    case FT_COST: return output.WriteAttribute("value", CCurrencyType().FormatCurrency(m_cost));
    case FT_INTEGER: return output.WriteIntAttribute("value", m_integer);
    case FT_NUMBER: return output.WriteNumberAttribute("value", m_number);
    case FT_ENUM:
        return output.WriteAttribute("value", m_integer < 0 ? std::string()
                                                            : LocalizedEnumText(0, GetFieldSlot(m_field), m_integer,
                                                                                output.GetNumberType().language));
    case FT_PERCENT: return output.WritePercentAttribute("value", m_integer);
    default: return output.WriteAttribute("value", m_text);
    }
}

void CFilterTest::InitSimple(int field, int op, std::string_view text, CFilterTest& test)
{
    // The order matters: Reset clears every slot, and the field must be in place before
    // ReadValueText, which chooses the slot by it. The operator is stored unchecked.
    test.Reset();
    test.m_field = field;
    test.m_operator = op;
    // This reader has no input to parse; it only supplies its number and date formats.
    CXMLInputStream reader;
    ReadValueText(text, reader, test);
}
