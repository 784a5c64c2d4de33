#pragma once

#include "values/ValueTypes.h"

#include <cstdint>

// The custom dates, costs and numbers of a task (Start1-10, Finish1-10, Date1-10, Cost1-10,
// Number1-20), which most tasks never set. The task record keeps them out of line in one block
// made on the first write of one of them; a record without the block reads their defaults.
class CTaskDataCustomValues
{
public:
    static constexpr int kDates = 30;
    static constexpr int kCosts = 10;
    static constexpr int kNumbers = 20;

    CTaskDataCustomValues() { Clear(); }
    // The values of a new task: dates empty, costs 0 and valid, numbers 0. Dates keep their day
    // value, as the record's own dates do when it is reset.
    void Clear()
    {
        for (DateValue& date : m_dates)
            date.m_status = DATE_EMPTY;
        for (CostValue& cost : m_costs)
            cost = CostValue{0, COST_VALID};
        for (double& number : m_numbers)
            number = 0.0;
    }
    // The block of a record that has none: every value at its default.
    static const CTaskDataCustomValues& Defaults()
    {
        static const CTaskDataCustomValues defaults;
        return defaults;
    }

    DateValue m_dates[kDates];
    CostValue m_costs[kCosts];
    double m_numbers[kNumbers];
};

// Where a date or cost slot of the task record keeps its value: a value >= 0 is the index in the
// record's own array, a value < 0 is ~index in the custom block. Slots follow the field
// catalogue (Start1-5 and Finish1-5 are date slots 11-20, Date1-10, Start6-10 and Finish6-10
// 25-44; Cost1-3 are cost slots 10-12, Cost4-10 17-23); all number slots are custom.
struct STaskValueHomes {
    std::int8_t dates[48];
    std::int8_t costs[24];
};

constexpr STaskValueHomes MakeTaskValueHomes()
{
    STaskValueHomes homes{};
    int inlineIndex = 0, customIndex = 0;
    for (int slot = 0; slot < 48; ++slot) {
        const bool custom = (slot >= 11 && slot <= 20) || (slot >= 25 && slot <= 44);
        homes.dates[slot] = static_cast<std::int8_t>(custom ? ~customIndex++ : inlineIndex++);
    }
    inlineIndex = 0;
    customIndex = 0;
    for (int slot = 0; slot < 24; ++slot) {
        const bool custom = (slot >= 10 && slot <= 12) || (slot >= 17 && slot <= 23);
        homes.costs[slot] = static_cast<std::int8_t>(custom ? ~customIndex++ : inlineIndex++);
    }
    return homes;
}
inline constexpr STaskValueHomes kTaskValueHomes = MakeTaskValueHomes();
