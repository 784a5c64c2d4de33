/*
 * Translates between field ids and MPX task field numbers, and reads the decimal numbers that
 * lines and columns begin with. One table holds the pairs by field id. The reverse table is built
 * from it on first use, so the two directions cannot drift apart. The column map goes through the
 * reverse table and ends up holding field ids, not MPX numbers.
 */
#include "exchange/MPXFormat.h"


#include <array>
#include <cctype>

// Indexed by field id.
const std::uint8_t MPXTaskFieldTable[kMPXTaskFieldCount] = {
    20,  21,  22,  24,  23,  30,  31,  32,  35,  34,  33,  86,  85,  87,  1,   14,  2,   91,  68,  82,
    92,  93,  94,  90,  81,  95,  96,  41,  42,  40,  45,  43,  44,  25,  80,  50,  51,  52,  53,  54,
    55,  58,  59,  56,  57,  66,  67,  70,  71,  72,  73,  4,   60,  61,  5,   62,  63,  6,   64,  65,
    7,   126, 127, 8,   128, 129, 9,   10,  11,  12,  13,  83,  110, 111, 112, 113, 114, 115, 116, 117,
    118, 119, 84,  88,  97,  3,   98,  140, 141, 142, 143, 144, 120, 125, 0,   74,  75,  121, 122, 151,
    150, 152, 99,  46,  47,  48,  36,  37,  38,  123, 135, 136, 15,  16,
};

namespace {

// MPX number -> field id, -1 for numbers no entry holds.
const std::array<int, 256>& FieldIdsByNumber()
{
    static const std::array<int, 256> table = [] {
        // Table values are 8-bit, so 256 slots take each of them without a range check. If two ids
        // shared a number, the later id would win here.
        std::array<int, 256> byNumber{};
        byNumber.fill(-1);
        for (int id = 0; id < kMPXTaskFieldCount; ++id)
            byNumber[MPXTaskFieldTable[id]] = id;
        return byNumber;
    }();
    return table;
}

// Reads the digits at pos (moving past them) into a number that stops growing at `cap`;
// false when there are none.
bool ReadDigits(const std::string& line, std::size_t& pos, int cap, int& number)
{
    number = 0;
    bool digits = false;
    while (pos < line.size() && std::isdigit(static_cast<unsigned char>(line[pos]))) {
        // With cap 1000 the result stays at or below 9999: "12345" reads as 1234, which cannot
        // overflow and is still above 255, so it matches no field.
        if (number < cap)
            number = number * 10 + (line[pos] - '0');
        digits = true;
        ++pos;
    }
    return digits;
}

} // namespace

int MPXFieldNumber(int fieldId)
{
    if (fieldId < 0 || fieldId >= kMPXTaskFieldCount)
        return -1;
    return MPXTaskFieldTable[fieldId];
}

int MPXFieldIdOfNumber(int number)
{
    if (number < 0 || number > 255)
        return -1;
    return FieldIdsByNumber()[static_cast<std::size_t>(number)];
}

void BuildMPXColumnMap(int columnCount, std::vector<std::uint16_t>& map, const std::string& line)
{
    map.assign(static_cast<std::size_t>(columnCount > 0 ? columnCount : 0), kMPXUnknownColumn);
    // One walk over the line: column c starts after the c-th tab.
    std::size_t pos = line.find('\t');
    for (int column = 1; column < columnCount && pos != std::string::npos; ++column) {
        ++pos;
        int number = 0;
        const int id = ReadDigits(line, pos, 1000, number) ? MPXFieldIdOfNumber(number) : -1;
        map[static_cast<std::size_t>(column)] = id < 0 ? kMPXUnknownColumn : static_cast<std::uint16_t>(id);
        // The search starts at pos itself, because in an empty column pos already stands on the
        // next tab.
        pos = line.find('\t', pos);
    }
}

int MPXRecordNumber(const std::string& line)
{
    std::size_t pos = 0;
    while (pos < line.size() && line[pos] == ' ')
        ++pos;
    int number = 0;
    return ReadDigits(line, pos, 100000, number) ? number : -1;
}
