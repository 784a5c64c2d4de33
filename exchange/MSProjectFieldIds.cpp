/*
 * Translates custom task fields between the program's ids and Microsoft Project's numbers, using
 * one table of groups for both directions. Reading strips the FieldID base from the text and
 * searches the groups by number; writing searches them by program id and derives the names, GUIDs
 * and secondary id from the kind and ordinal found. The table is constant, so calls share no
 * changing state and may come in any order.
 */
#include "exchange/MSProjectFieldIds.h"

#include "values/FieldIds.h"
#include "values/ProjectLocale.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>

namespace {

// Kinds of custom field, with the base of their SecondaryPID above 255868928.
enum class CustomKind { Date, Flag, Cost, Duration, Finish, Number, OutlineCode, Start, Text };

struct SFieldPair {
    int fieldId;  // the program's id
    int msNumber; // Microsoft Project's task field number
    CustomKind kind;
    int ordinal;  // the field's number within its kind (Text1 is 1)
};

// One group of the mapping: `count` fields whose program ids and Microsoft Project numbers are
// either listed or run in steps from a first value.
struct SFieldGroup {
    CustomKind kind;
    int firstOrdinal;
    // The two lists run in parallel: entry i of both describes the field with ordinal firstOrdinal
    // + i. They must have the same length, because a search bounds i by one list and then reads
    // the other with it. The spans own nothing and rely on the constant arrays below.
    std::span<const int> fieldIds;
    std::span<const int> msNumbers;
};

constexpr int kText1To10[] = {51, 54, 57, 60, 63, 66, 67, 68, 69, 70};
constexpr int kStart1To5[] = {52, 55, 58, 61, 64};
constexpr int kFinish1To5[] = {53, 56, 59, 62, 65};

// Builds N numbers at compile time. Run<5>(164, 2) gives 164, 166, 168, 170, 172, the ids of
// Start6 to Start10; the Finish run starts at 165 and fills the gaps.
template <int N>
constexpr std::array<int, N> Run(int first, int step = 1)
{
    std::array<int, N> values{};
    for (int i = 0; i < N; ++i)
        values[i] = first + i * step;
    return values;
}

constexpr auto kText11Ids = Run<20>(199);
constexpr auto kText11Ms = Run<20>(317);
constexpr auto kStart6Ids = Run<5>(164, 2);
constexpr auto kStart6Ms = Run<5>(282, 2);
constexpr auto kFinish6Ids = Run<5>(165, 2);
constexpr auto kFinish6Ms = Run<5>(283, 2);
constexpr auto kDateIds = Run<10>(147);
constexpr auto kDateMs = Run<10>(265);
constexpr auto kFlag1Ids = Run<10>(72);
constexpr auto kFlag11Ids = Run<10>(174);
constexpr auto kFlag11Ms = Run<10>(292);
constexpr auto kNumber1Ids = Run<5>(87);
constexpr auto kNumber6Ids = Run<15>(184);
constexpr auto kNumber6Ms = Run<15>(302);
constexpr auto kDuration1Ids = Run<3>(103);
constexpr auto kDuration4Ids = Run<7>(157);
constexpr auto kDuration4Ms = Run<7>(275);
constexpr auto kCost1Ids = Run<3>(106);
constexpr auto kCost4Ids = Run<7>(140);
constexpr auto kCost4Ms = Run<7>(258);
constexpr auto kOutlineIds = Run<10>(228);
// Outline codes step by 2 here but by 1 in the program's ids, so OutlineCode3 is number 420 and id
// 230.
constexpr auto kOutlineMs = Run<10>(416, 2);

// In lookup order: Text, Flag, OutlineCode, Duration, Cost, Date/Start/Finish, Number.
const SFieldGroup kGroups[] = {
    {CustomKind::Text, 1, kText1To10, kText1To10},
    {CustomKind::Text, 11, kText11Ids, kText11Ms},
    {CustomKind::Flag, 1, kFlag1Ids, kFlag1Ids},
    {CustomKind::Flag, 11, kFlag11Ids, kFlag11Ms},
    {CustomKind::OutlineCode, 1, kOutlineIds, kOutlineMs},
    {CustomKind::Duration, 1, kDuration1Ids, kDuration1Ids},
    {CustomKind::Duration, 4, kDuration4Ids, kDuration4Ms},
    {CustomKind::Cost, 1, kCost1Ids, kCost1Ids},
    {CustomKind::Cost, 4, kCost4Ids, kCost4Ms},
    {CustomKind::Date, 1, kDateIds, kDateMs},
    {CustomKind::Start, 1, kStart1To5, kStart1To5},
    {CustomKind::Finish, 1, kFinish1To5, kFinish1To5},
    {CustomKind::Start, 6, kStart6Ids, kStart6Ms},
    {CustomKind::Finish, 6, kFinish6Ids, kFinish6Ms},
    {CustomKind::Number, 1, kNumber1Ids, kNumber1Ids},
    {CustomKind::Number, 6, kNumber6Ids, kNumber6Ms},
};

// Each base is the previous one plus the number of fields of that previous kind, so the ranges
// meet without overlapping: 20 flags take 10 to 29 and costs start at 30. Adding fields to a kind
// would run into the next range.
int SecondaryPidBase(CustomKind kind)
{
    switch (kind) {
    case CustomKind::Date: return 0;
    case CustomKind::Flag: return 10;
    case CustomKind::Cost: return 30;
    case CustomKind::Duration: return 40;
    case CustomKind::Finish: return 50;
    case CustomKind::Number: return 60;
    case CustomKind::OutlineCode: return 80;
    case CustomKind::Start: return 90;
    case CustomKind::Text: return 100;
    }
    return 0;
}

bool FindByMsNumber(std::int64_t msNumber, bool textOnly, SFieldPair& found)
{
    for (const SFieldGroup& group : kGroups) {
        // The restricted lookup passes over whole groups, so number 72 (Flag1) is found only when
        // textOnly is false.
        if (textOnly && group.kind != CustomKind::Text && group.kind != CustomKind::OutlineCode)
            continue;
        for (std::size_t i = 0; i < group.msNumbers.size(); ++i) {
            if (group.msNumbers[i] == msNumber) {
                // The ordinal continues across the groups of a kind: number 318 is entry 1 of the
                // group starting at Text11, which makes it Text12 with id 200.
                found = {group.fieldIds[i], group.msNumbers[i], group.kind, group.firstOrdinal + static_cast<int>(i)};
                return true;
            }
        }
    }
    return false;
}

// The reverse search, by the program's id. It leaves found untouched when no group holds the id,
// so callers must test the result before using it.
bool FindByFieldId(int fieldId, SFieldPair& found)
{
    for (const SFieldGroup& group : kGroups) {
        for (std::size_t i = 0; i < group.fieldIds.size(); ++i) {
            if (group.fieldIds[i] == fieldId) {
                found = {group.fieldIds[i], group.msNumbers[i], group.kind, group.firstOrdinal + static_cast<int>(i)};
                return true;
            }
        }
    }
    return false;
}

// Like atoi, but a number beyond 64 bits stops growing (it then names no field anyway).
std::int64_t ReadDecimal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Once the value reaches 2^40 further digits are read but dropped. The largest result is
        // therefore just under 10 * 2^40 + 10, which leaves room for the sign and for the
        // subtraction of the FieldID base in LookUp.
        if (value < (std::int64_t{1} << 40))
            value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

int LookUp(std::string_view fieldIdText, bool textOnly)
{
    SFieldPair found{};
    // "188743997" minus the base is 317, which is Text11 and gives id 199. Empty text reads as 0,
    // becomes negative here and matches nothing.
    if (FindByMsNumber(ReadDecimal(fieldIdText) - kMsProjectFieldIdBase, textOnly, found))
        return found.fieldId;
    return FID_BLANK;
}

std::string Hex8(std::int64_t value)
{
    // Eight digits and the terminator fit with room to spare. Text1's FieldID 188743731 gives
    // "0B400033"; the leading zero matters, since these digits complete the 12-digit last group of
    // the GUID.
    char text[16];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
    return text;
}

} // namespace

int MsProjectFieldIdToFieldId(std::string_view fieldIdText) { return LookUp(fieldIdText, false); }

int MsProjectTextFieldIdToFieldId(std::string_view fieldIdText) { return LookUp(fieldIdText, true); }

int MsProjectFieldNumber(int fieldId)
{
    SFieldPair found{};
    return FindByFieldId(fieldId, found) ? found.msNumber : -1;
}

bool GetMSProjectXmlFieldIds(int fieldId, SMSProjectFieldIds& ids)
{
    SFieldPair found{};
    if (!FindByFieldId(fieldId, found))
        return false;
    static constexpr const char* kGuidPrefix = "000039B7-8BBE-4CEB-82C4-FA8C";
    const int fieldIdValue = kMsProjectFieldIdBase + found.msNumber;
    // Ordinals count from 1, hence the - 1: Flag20 gets 255868928 + 10 + 20 - 1 = 255868957.
    const int secondaryPid = 255868928 + SecondaryPidBase(found.kind) + found.ordinal - 1;
    ids.fieldId = std::to_string(fieldIdValue);
    ids.fieldName = found.kind == CustomKind::OutlineCode ? "Outline Code" + std::to_string(found.ordinal)
                                                          : std::string(FieldXmlName(fieldId));
    ids.guid = kGuidPrefix + Hex8(fieldIdValue);
    ids.secondaryPid = std::to_string(secondaryPid);
    ids.secondaryGuid = kGuidPrefix + Hex8(secondaryPid);
    return true;
}
