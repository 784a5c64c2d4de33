#pragma once

#include "values/ColorText.h"

#include <cstdint>

// The two-tier timescale of a Gantt chart and its non-working-time shading. Tier 0 is the lower,
// finer tier that sets the chart's scale; tier 1 the upper one.
class CGanttTimescale
{
public:
    struct STier
    {
        std::int32_t origin = 0;   // 0 start, 1 finish, 2 earliest, 3 latest, 4 today
        std::int32_t units = 2;    // 0 minutes ... 7 years
        std::int32_t count = 1;    // units per timescale column, 1-999
        std::int32_t format = 24;  // label format
        std::int32_t align = 1;    // 0 left, 1 center, 2 right
        std::int32_t ticks = 1;
        std::int32_t showrange = 0;
        bool operator==(const STier&) const = default;
    };
    static constexpr int kMaxCount = 999;

    CGanttTimescale();
    CGanttTimescale(const CGanttTimescale& other);
    virtual ~CGanttTimescale();

    // A null source or the object itself writes the assertion line and copies nothing.
    virtual void CopyFrom(const CGanttTimescale* source);
    virtual void Assign(const CGanttTimescale* source);
    virtual void Reset();
    CGanttTimescale& operator=(const CGanttTimescale& other);
    virtual bool IsEqual(const CGanttTimescale& other) const;

    // The defaults of a tier (tier 1 counts weeks, labelled with format 4).
    static STier DefaultTier(int tier);

    std::int32_t m_twotiers = 1;
    std::int32_t m_separator = 1;
    COLORREF m_nonworkingcolor = 0xF7F2EF;
    std::int32_t m_shownonworking = 1;
    STier m_tiers[2];
};
