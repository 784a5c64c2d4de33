/*
 * Checks that task field IDs survive the way to MPX numbers and back.
 */
#include "exchange/MPXFormat.h"

#include <gtest/gtest.h>

TEST(MPXFormat, FieldNumbersMapBothWays)
{
    for (int id = 0; id < kMPXTaskFieldCount; ++id)
        EXPECT_EQ(MPXFieldIdOfNumber(MPXFieldNumber(id)), id);
    EXPECT_EQ(MPXFieldNumber(-1), -1);
    EXPECT_EQ(MPXFieldNumber(114), -1);
}
