#pragma once

#include <cstdint>
#include <string>
#include <vector>

// MPX, the exchange text format of versions 3.0 and 4.0: the record numbers the program uses,
// the task field numbers and the task model's column map.

enum MPXRecord : int {
    MPX_CURRENCY_SETTINGS = 10,
    MPX_DEFAULT_SETTINGS = 11,
    MPX_DATE_TIME_SETTINGS = 12,
    MPX_BASE_CALENDAR = 20,
    MPX_CALENDAR_HOURS = 25,
    MPX_CALENDAR_EXCEPTION = 26,
    MPX_PROJECT_HEADER = 30,
    MPX_RESOURCE_MODEL_NAMES = 40,
    MPX_RESOURCE_MODEL_NUMBERS = 41,
    MPX_RESOURCE = 50,
    MPX_RESOURCE_CALENDAR = 55,
    MPX_RESOURCE_CALENDAR_HOURS = 56,
    MPX_RESOURCE_CALENDAR_EXCEPTION = 57,
    MPX_TASK_MODEL_NAMES = 60,
    MPX_TASK_MODEL_NUMBERS = 61,
    MPX_TASK = 70,
    MPX_TASK_NOTES = 71,
    MPX_ASSIGNMENT = 75,
};

// Resource field numbers of records 41 and 50.
enum MPXResourceField : int {
    MPX_RES_NAME = 1,
    MPX_RES_INITIALS = 2,
    MPX_RES_GROUP = 3,
    MPX_RES_ID = 40,
    MPX_RES_UNIQUE_ID = 49,
};

// Field ids 0..113 of the catalogue have an MPX task field number; the table is one-to-one.
constexpr int kMPXTaskFieldCount = 114;
extern const std::uint8_t MPXTaskFieldTable[kMPXTaskFieldCount];

// The MPX number of a field id; -1 for ids outside 0..113.
int MPXFieldNumber(int fieldId);
// The field id whose entry holds the MPX number; -1 when none does.
int MPXFieldIdOfNumber(int number);

// Column map entry of a column that names no known field.
constexpr std::uint16_t kMPXUnknownColumn = 0xFFFF;

// Fills the column map from a task model numbers line (record 61) whose delimiters are tabs:
// one field id per column, column 0 (the record number) and unknown numbers kMPXUnknownColumn.
void BuildMPXColumnMap(int columnCount, std::vector<std::uint16_t>& map, const std::string& line);

// The record number at the start of a raw line; -1 when it does not start with digits.
int MPXRecordNumber(const std::string& line);
