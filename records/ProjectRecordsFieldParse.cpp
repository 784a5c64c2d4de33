#include "records/ProjectRecords.h"

#include "platform/LogTarget.h"
#include "values/ProjectLocale.h"

#include <cerrno>
#include <cstdint>
#include <cmath>
#include <cstdlib>

// Typed text parsed into a field: 1 a new value (stored when apply is set), -1 the value the
// task already has, 0 the text is refused and nothing changes.

namespace {

bool OnlyBlanksAndTabs(std::string_view text)
{
    for (char c : text) {
        if (c != ' ' && c != '\t')
            return false;
    }
    return true;
}

std::size_t SkipBlanks(std::string_view text, std::size_t i)
{
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    return i;
}

} // namespace

int CProjectRecords::SetTaskFieldFromText(int index, int field, const std::string& text, bool apply)
{
    if (index == -1 && !apply)
        return CheckTextForNewTask(field, text);
    if (!GetTaskDataAt(index))
        return FTR_REFUSED;
    switch (FieldValueType(field)) {
    case FT_TEXT: return ApplyTextToTextField(index, field, text, apply);
    case FT_FLAG: return ApplyTextToFlagField(index, field, text, apply);
    case FT_DATE: return ApplyTextToDateField(index, field, text, apply);
    case FT_DURATION: return ApplyTextToDurationField(index, field, text, apply);
    case FT_COST: return ApplyTextToCostField(index, field, text, apply);
    case FT_INTEGER: return ApplyTextToIntegerField(index, field, text, apply);
    case FT_NUMBER: return ApplyTextToNumberField(index, field, text, apply);
    case FT_ENUM: return ApplyTextToEnumField(index, field, text, apply);
    case FT_PERCENT: return ApplyTextToPercentField(index, field, text, apply);
    case FT_WORK: return ApplyTextToWorkField(index, field, text, apply);
    case FT_RESOURCE_LIST: return SetResourceFieldFromText(index, field, text, apply);
    case FT_LINK_LIST: return SetLinkFieldFromText(index, field, text, apply);
    default: return FTR_REFUSED;
    }
}

int CProjectRecords::ApplyTextToTextField(int index, int field, const std::string& text, bool apply)
{
    std::string checked = text;
    if (!ValidateWBSCodeEdit(field, checked, index))
        return FTR_REFUSED;
    if (TaskFieldTextByIndex(index, field, FIELD_FORMAT_PLAIN) == checked)
        return FTR_UNCHANGED;
    if (apply)
        SetTextFieldAt(index, field, checked);
    return FTR_CHANGED;
}

int CProjectRecords::ApplyTextToFlagField(int index, int field, const std::string& text, bool apply)
{
    bool value = false;
    if (!Settings().DisplayNumbers().ParseBooleanStrict(text, value))
        return FTR_REFUSED;
    if ((GetFlagFieldAt(index, field) != 0) == value)
        return FTR_UNCHANGED;
    if (apply)
        SetFlagFieldAt(index, field, value ? 1 : 0);
    return FTR_CHANGED;
}

int CProjectRecords::ApplyTextToDateField(int index, int field, const std::string& text, bool apply)
{
    DateValue value;
    if (!Settings().DisplayDates().ParseDateValue(text, value, Fields().GetDefaultTimeForDateField(field)))
        return FTR_REFUSED;
    DateValue current = GetDateFieldAt(index, field);
    const bool same =
        value.m_status == current.m_status &&
        (value.IsEmpty() || (value.IsValid() && std::fabs(value.m_dt - current.m_dt) < kHalfSecondInDays));
    if (same)
        return FTR_UNCHANGED;
    if (apply) {
        SetDateFieldAt(index, field, value);
        Rollups().RollUpFieldToAncestors(index, field);
    }
    return FTR_CHANGED;
}

int CProjectRecords::ApplyTextToDurationField(int index, int field, const std::string& text, bool apply)
{
    PackedDuration value = MakePackedDuration(0, Settings().GetDefaultDurationUnit());
    const bool signAndPercent = field != FID_DURATION;
    if (!Settings().DisplayNumbers().ParseDuration(text, value,
                                        DI_ELAPSED | DI_ESTIMATE | (signAndPercent ? DI_SIGN | DI_PERCENT : DI_PLAIN)))
        return FTR_REFUSED;
    if (GetDurationFieldAt(index, field) == value)
        return FTR_UNCHANGED;
    if (apply) {
        SetDurationFieldAt(index, field, value);
        Rollups().RollUpFieldToAncestors(index, field);
    }
    return FTR_CHANGED;
}

int CProjectRecords::ApplyTextToCostField(int index, int field, const std::string& text, bool apply)
{
    CostValue value;
    if (!Settings().DisplayCurrency().ParseCurrency(text, value))
        return FTR_REFUSED;
    CostValue current = GetCostFieldAt(index, field);
    if (current.m_amount == value.m_amount && current.m_state == value.m_state)
        return FTR_UNCHANGED;
    if (apply) {
        SetCostField(GetTaskDataAt(index), field, value);
        Rollups().RollUpFieldToAncestors(index, field);
    }
    return FTR_CHANGED;
}

int CProjectRecords::ApplyTextToIntegerField(int index, int field, const std::string& text, bool apply)
{
    const std::size_t start = SkipBlanks(text, 0);
    const char* begin = text.c_str() + start;
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(begin, &end, 10);
    // A number out of the 32-bit range is refused rather than cut to it.
    if (end == begin || errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX ||
        !OnlyBlanksAndTabs(std::string_view(end)))
        return FTR_REFUSED;
    const auto value = static_cast<std::int32_t>(parsed);
    if (GetIntegerFieldAt(index, field) == value)
        return FTR_UNCHANGED;
    if (apply)
        SetIntegerFieldAt(index, field, value);
    return FTR_CHANGED;
}

int CProjectRecords::ApplyTextToNumberField(int index, int field, const std::string& text, bool apply)
{
    double value = 0;
    if (!Settings().DisplayNumbers().ParseWholeNumber(text, value))
        return FTR_REFUSED;
    if (GetNumberFieldAt(index, field) == value)
        return FTR_UNCHANGED;
    if (apply) {
        SetNumberField(GetTaskDataAt(index), field, value);
        Rollups().RollUpFieldToAncestors(index, field);
    }
    return FTR_CHANGED;
}

int CProjectRecords::ApplyTextToEnumField(int index, int field, const std::string& text, bool apply)
{
    int value = 0;
    if (!ParseLocalizedEnum(GetFieldSlot(field), Settings().DisplayNumbers().language, text, value))
        return FTR_REFUSED;
    if (static_cast<int>(GetEnumFieldAt(index, field)) == value)
        return FTR_UNCHANGED;
    if (apply)
        SetEnumFieldAt(index, field, static_cast<unsigned>(value));
    return FTR_CHANGED;
}

int CProjectRecords::ApplyTextToPercentField(int index, int field, const std::string& text, bool apply)
{
    int value = 0;
    if (!ParsePercentEntry(Settings().DisplayNumbers(), text, value))
        return FTR_REFUSED;
    if (GetPercentFieldAt(index, field) == value)
        return FTR_UNCHANGED;
    if (apply)
        SetPercentFieldAt(index, field, value);
    return FTR_CHANGED;
}

int CProjectRecords::ApplyTextToWorkField(int index, int field, const std::string& text, bool apply)
{
    PackedDuration value = MakePackedDuration(0, Settings().GetDefaultWorkUnit());
    if (!Settings().DisplayNumbers().ParseDuration(text, value, DI_PLAIN))
        return FTR_REFUSED;
    if (GetWorkFieldAt(index, field) == value)
        return FTR_UNCHANGED;
    if (apply) {
        SetDurationFieldAt(index, field, value);
        Rollups().RollUpFieldToAncestors(index, field);
    }
    return FTR_CHANGED;
}

int CProjectRecords::CheckTextForNewTask(int field, const std::string& text)
{
    switch (FieldValueType(field)) {
    case FT_TEXT: {
        // A value list's rules without a task; generated WBS codes take any text.
        std::string checked = text;
        return ValidateWBSCodeEdit(field, checked, -1) ? FTR_CHANGED : FTR_REFUSED;
    }
    case FT_LINK_LIST:
        // Links need their task: the new task keeps those of the text that hold once it is made.
        return FTR_CHANGED;
    default:
        break;
    }
    // The other values read the same whatever the task: the project summary task carries the
    // check, with nothing stored.
    if (!GetTaskDataAt(0))
        return FTR_REFUSED;
    return SetTaskFieldFromText(0, field, text, false) == FTR_REFUSED ? FTR_REFUSED : FTR_CHANGED;
}
