#pragma once

#include "filters/FilterClock.h"
#include "filters/FilterSpecification.h"
#include "filters/FilterTest.h"
#include "records/ProjectRecordsFixture.h"

#include <optional>
#include <string>

// Project records in en-US with scripted user-interface services, a clock pinned by the test
// and helpers that make tests and tasks.
class FilterTest : public ProjectRecordsTest
{
protected:
    ~FilterTest() override { SetFilterNow(std::nullopt); }

    // A test with a value read by the dialog's entry parser; fails the test case when refused.
    CFilterTest EnteredTest(int field, int op, const std::string& text, int logic = FL_AND)
    {
        CFilterTest test;
        test.m_field = field;
        test.m_operator = op;
        test.m_logic = logic;
        std::string normalised;
        EXPECT_TRUE(ParseFilterValue(*m_records, field, op, text, normalised, &test)) << text;
        return test;
    }

    // Appends a task at level 1 and returns it.
    CTaskData& AddTask()
    {
        const int n = m_records->TaskList().GetTaskCount();
        const int index = m_records->CreateTaskData(n, static_cast<TaskKey>(n), 1, -1);
        return *m_records->GetTaskDataAt(index);
    }

    bool Passes(const CFilterTest& test, const CTaskData& task) { return test.Evaluate(task, *m_records); }
};
