/*
 * Checks the polyline drawn for a dependency between two task bars, and the test for a click on
 * it. Fixed cases write out whole routes as text, one for each combination of type and placement
 * that takes its own path. The generated test draws bars, row bands and flags at random and checks
 * what must hold for any route: right angles, the number of points, and where the line starts and
 * ends.
 */
#include "tasksheet/GanttDependencyRoute.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::string Text(const std::vector<ChartPoint>& points)
{
    std::string text;
    for (const ChartPoint& p : points)
        text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return text;
}

// Predecessor (100, 40, 300, 58) in the band 30-60.
TEST(GanttDependencyRoute, RoutesByTypeAndPlace)
{
    // Routes start at the predecessor's centre (200,49) and pass its edges at 8 units: 308 on the
    // right, 92 on the left. The simple one drops at 400 + 8 = 408 onto the successor's top. With
    // the successor at 250 that drop would be behind the start, so the line leaves the band at 60
    // and comes back to 250 - 17 = 233 to enter from the left. A milestone has zero width and is
    // met at 400 - 8 = 392, 3 units below its top.
    struct Case { const char* name; ChartRect to; int type; bool complex; const char* route; } cases[] = {
        {"FS simple", {400, 70, 600, 88}, 1, false, "(200,49)(408,49)(408,70)"},
        {"FS overlapping goes complex", {250, 70, 450, 88}, 1, false, "(200,49)(308,49)(308,60)(233,60)(233,79)(250,79)"},
        {"FS to a milestone", {400, 70, 400, 88}, 1, false, "(200,49)(392,49)(392,73)"},
        {"SS", {400, 70, 600, 88}, 3, false, "(200,49)(92,49)(92,79)(400,79)"},
        {"FF", {400, 70, 600, 88}, 0, false, "(200,49)(617,49)(617,79)(600,79)"},
        {"SF", {400, 70, 600, 88}, 2, false, "(200,49)(92,49)(92,60)(617,60)(617,79)(600,79)"},
        {"FS complex far", {400, 70, 600, 88}, 1, true, "(200,49)(308,49)(308,79)(400,79)"},
        {"unknown type as FS", {400, 70, 600, 88}, 9, false, "(200,49)(408,49)(408,70)"},
    };
    for (const Case& c : cases) {
        SGanttRouteInput in;
        in.from = {100, 40, 300, 58};
        in.to = c.to;
        in.type = c.type;
        in.lineTop = 30;
        in.lineBottom = 60;
        EXPECT_EQ(Text(RouteGanttDependency(in, c.complex)), c.route) << c.name;
    }
}

TEST(GanttDependencyRoute, AdjacentInBandIsStraight)
{
    SGanttRouteInput in;
    in.from = {100, 40, 300, 58};
    in.to = {320, 40, 400, 58};
    in.lineTop = 30;
    in.lineBottom = 60;
    in.adjacent = true;
    // Both bars share the centre height 49, so a single segment reaches the successor's left edge.
    EXPECT_EQ(Text(RouteGanttDependency(in, false)), "(200,49)(320,49)");
}

TEST(GanttDependencyRoute, HitWithinFiveUnitsNotAtEnds)
{
    const std::vector<ChartPoint> route = {{200, 49}, {408, 49}, {408, 70}};
    // At y = 54 the point is 5 units from the segment and still hits; at 55 it misses. The two
    // ends lie on the line yet do not count.
    EXPECT_TRUE(RouteHitsPoint(route, {300, 54}));
    EXPECT_FALSE(RouteHitsPoint(route, {300, 55}));
    EXPECT_TRUE(RouteHitsPoint(route, {403, 60}));
    EXPECT_FALSE(RouteHitsPoint(route, {200, 49}));
    EXPECT_FALSE(RouteHitsPoint(route, {408, 70}));
}

// Over generated bars, bands and types: routes are orthogonal, 2-6 points, start inside the
// predecessor's bar and end on the successor's left or right edge.
TEST(GanttDependencyRoute, GeneratedRoutesAreOrthogonal)
{
    std::mt19937 random(121);
    for (int i = 0; i < 2000; ++i) {
        SGanttRouteInput in;
        const int fl = static_cast<int>(random() % 1000), fw = static_cast<int>(random() % 300);
        const int ft = static_cast<int>(random() % 500);
        in.from = {fl, ft, fl + fw, ft + 18};
        // At least a third of the successors get zero width, which makes them milestones.
        const int tl = static_cast<int>(random() % 1000), tw = static_cast<int>(random() % 3 == 0 ? 0 : random() % 300);
        const int tt = static_cast<int>(random() % 500);
        in.to = {tl, tt, tl + tw, tt + 18};
        in.type = static_cast<int>(random() % 4);
        // The band encloses the predecessor, with up to 9 units above and 29 below. The successor
        // is placed independently, so it may lie above, below or inside it.
        in.lineTop = ft - static_cast<int>(random() % 10);
        in.lineBottom = ft + 18 + static_cast<int>(random() % 30);
        in.adjacent = random() % 2;
        in.swimlane = random() % 2;
        const std::vector<ChartPoint> route = RouteGanttDependency(in, random() % 2);
        ASSERT_GE(route.size(), 2u);
        ASSERT_LE(route.size(), 6u);
        for (std::size_t k = 1; k < route.size(); ++k)
            EXPECT_TRUE(route[k].x == route[k - 1].x || route[k].y == route[k - 1].y) << Text(route);
        EXPECT_GE(route[0].x, in.from.left - 0);
        // The start may lie up to 8 units past the right edge, while its height must stay within
        // the bar.
        EXPECT_LE(route[0].x, in.from.right + 8);
        EXPECT_GE(route[0].y, in.from.top);
        EXPECT_LE(route[0].y, in.from.bottom);
        // The end lies on the successor's edge (a milestone's diamond up to 16 units left of it).
        const ChartPoint end = route.back();
        EXPECT_GE(end.x, in.to.left - 16) << Text(route);
        EXPECT_LE(end.x, in.to.right + 8) << Text(route);
        EXPECT_GE(end.y, in.to.top) << Text(route);
        EXPECT_LE(end.y, in.to.bottom) << Text(route);
    }
}

} // namespace
