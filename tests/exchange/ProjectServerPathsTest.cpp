/*
 * Checks, with tables of inputs and expected results, which sources go through the planning
 * program and how a server name and a plan name are joined into one path and split again.
 */
#include "exchange/ProjectServerPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ProjectServerPaths, PlanFilesGoThroughThePlanningProgram)
{
    const std::string empty;
    const std::string server = "S";
    struct Case {
        const std::string* serverName;
        std::string path;
        bool expected;
    };
    // A null server name and an empty one differ: with an empty path the first gives true and the
    // second false. A server name that is not empty gives true even for a.mpx.
    const Case cases[] = {
        {nullptr, "", true},        {&empty, "X.MPP", true},   {nullptr, "a.mpx", false},
        {nullptr, "plan.Mpt", true}, {nullptr, "plan.mpd", true}, {&server, "a.mpx", true},
        {&empty, "", false},        {nullptr, "mpp", false},    {nullptr, "x.mppx", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsMsProjectPlanFile(c.serverName, c.path), c.expected);
    }
}

TEST(ProjectServerPaths, MakeAndSplit)
{
    EXPECT_EQ(MakeProjectServerPath("P", "S"), "<S>\\P");
    EXPECT_EQ(MakeProjectServerPath("", "S"), "S");
    struct Case {
        std::string path, server, plan;
    };
    // The split comes at the closing bracket followed by a backslash, so a bracket inside the
    // server name stays. If the form does not match or no plan follows, the path is kept whole.
    const Case cases[] = {
        {"<S>\\P", "S", "P"},       {"<>\\P", "", "P"},         {"<S>\\", "<S>\\", ""},
        {"S\\P", "S\\P", ""},       {"<a>b>\\c", "a>b", "c"},   {"<S>P", "<S>P", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string path = c.path;
        // The old value shows that the plan is emptied when nothing is split off.
        std::string plan = "old";
        SplitProjectServerPath(path, plan);
        EXPECT_EQ(path, c.server);
        EXPECT_EQ(plan, c.plan);
    }
}

} // namespace
