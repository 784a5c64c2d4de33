#pragma once

#include <string_view>

// The messages that refuse a typed value, by their string-table ids (what
// CProjectRecords::GetInvalidValueMessageId answers), and their texts.
enum InvalidValueMessage : int {
    IVM_FIELD_VALUE = 254,
    IVM_DEPENDENCY = 255,
    IVM_RESOURCE_NAME = 258,
    IVM_RESOURCE_INITIALS = 259,
    IVM_FLAG = 260,
    IVM_DATE = 261,
    IVM_DURATION = 262,
    IVM_CURRENCY = 263,
    IVM_NUMBER = 264,
    IVM_PERCENT = 265,
    IVM_VALUE_LIST = 266,
    IVM_ACTIVITY_TEXT30 = 267,
};

// The text of a refusal message; empty for an id that is none of them (and for 267, whose
// string-table entry is empty).
std::string_view InvalidValueMessageText(int messageId);
