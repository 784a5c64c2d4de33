#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The numbers of one Kanban band. A band read without a WIP limit or columns gets 10 and 3.
struct SBandNumbers
{
    int start = 0;          // progress bands: first percent of the band
    int defaultPercent = 0; // progress bands: the percent a card dropped into the band takes
    int wipLimit = 10;      // work-in-progress limit, 0 none
    int columns = 3;        // card columns of the band
};

// The one check of band numbers for every reader of them (the stored default bands, the
// "progress" and "textband" elements). Each given text (null: not given, the value in numbers
// stays) must be a whole decimal number; start and default lie in 0-100, the WIP limit in
// 0-65,535 and the columns in 1-65,535, so the 16-bit band lists always hold what was read.
// False, with a log line naming the source and the band's title, when a text fails.
bool ReadBandNumbers(std::string_view source, std::string_view title, const char* start, const char* defaultPercent,
                     const char* wipLimit, const char* columns, SBandNumbers& numbers);

// A table of progress bands: parallel lists, always of one length.
struct SProgressBands
{
    std::vector<std::string> titles;
    std::vector<std::uint16_t> starts;
    std::vector<std::uint16_t> defaults;
    std::vector<std::uint16_t> wipLimits;
    std::vector<std::uint16_t> columns;

    int GetCount() const { return static_cast<int>(titles.size()); }
    bool IsValidIndex(int index) const { return index >= 0 && index < GetCount(); }
    // Numbers outside their 16-bit lists are cut to the lists' range (the readers never give such).
    void Add(const std::string& title, const SBandNumbers& numbers);
    void Clear();
    bool operator==(const SProgressBands&) const = default;
};

// A table of text bands: a band collects the tasks whose band-field text equals its value.
struct STextBands
{
    std::vector<std::string> titles; // shown instead of the value when not empty
    std::vector<std::string> values;
    std::vector<std::uint16_t> wipLimits;
    std::vector<std::uint16_t> columns;

    int GetCount() const { return static_cast<int>(values.size()); }
    bool IsValidIndex(int index) const { return index >= 0 && index < GetCount(); }
    void Add(const std::string& title, const std::string& value, int wipLimit, int columns);
    void Clear();
    bool operator==(const STextBands&) const = default;
};
