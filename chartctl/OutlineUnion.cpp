/*
 * Works out the outline of a union of polygons and tests two polygons for overlap, both by the
 * same means. Each edge is cut wherever other edges meet it, and two points just beside the middle
 * of each piece are put to an even-odd test. The union keeps a piece with inside on one side only,
 * turns it, and chains the pieces through a map of rounded start points; the overlap test looks
 * for a piece with the other polygon on both sides. Tolerances and the sideways step grow with the
 * largest coordinate, so large and small charts are treated alike.
 */
#include "chartctl/OutlineUnion.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace vandrel {

using tvplatform::PointF;

namespace {

struct Segment
{
    PointF from;
    PointF to;
};

// Twice the signed area of the triangle: (0,0), (2,0), (0,3) gives 6, and points on one line give
// 0. Divided by the length from origin to a, it is the distance of b from that line.
double Cross(PointF origin, PointF a, PointF b)
{
    return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

// Even-odd test; points on the boundary are never asked for (they are moved off it first).
bool Inside(const Outline& polygon, PointF p)
{
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge counts too.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const PointF& a = polygon[i];
        const PointF& b = polygon[j];
        // Comparing one end with > and the other with its opposite counts a corner at p's height
        // once, and rules out a level edge before the division by b.y - a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool InsideAny(const std::vector<Outline>& polygons, PointF p)
{
    return std::any_of(polygons.begin(), polygons.end(), [p](const Outline& polygon) { return Inside(polygon, p); });
}

// Where segment ab meets segment cd, as parameters along ab (both ends of a shared stretch when
// they run along each other).
void CutParameters(PointF a, PointF b, PointF c, PointF d, double tolerance, std::vector<double>& cuts)
{
    PointF r{b.x - a.x, b.y - a.y}, s{d.x - c.x, d.y - c.y};
    double denominator = r.x * s.y - r.y * s.x;
    double length2 = r.x * r.x + r.y * r.y;
    if (length2 <= 0)
        return;
    // The denominator is both lengths times the sine of the angle between them, so dividing by the
    // lengths leaves a pure measure of direction. A cd of no length lands here as well.
    if (std::abs(denominator) <= tolerance * std::sqrt(length2 * (s.x * s.x + s.y * s.y))) {
        // Parallel: only collinear stretches cut, at the other segment's ends.
        if (std::abs(Cross(a, b, c)) > tolerance * std::sqrt(length2))
            return;
        // The ends are projected onto ab and may fall outside 0 to 1: for ab from (0,0) to (10,0)
        // and cd from (4,0) to (15,0) the cuts are 0.4 and 1.5. The callers clamp them.
        for (PointF q : {c, d})
            cuts.push_back(((q.x - a.x) * r.x + (q.y - a.y) * r.y) / length2);
        return;
    }
    double t = ((c.x - a.x) * s.y - (c.y - a.y) * s.x) / denominator;
    double u = ((c.x - a.x) * r.y - (c.y - a.y) * r.x) / denominator;
    // Only u is tested, for the meeting point must lie on cd; a t beyond ab is left to the
    // callers' clamping.
    if (u >= 0 && u <= 1)
        cuts.push_back(t);
}

std::vector<Segment> Edges(const Outline& polygon)
{
    std::vector<Segment> edges;
    for (size_t i = 0; i < polygon.size(); ++i)
        edges.push_back({polygon[i], polygon[(i + 1) % polygon.size()]});
    return edges;
}

double Extent(const std::vector<Outline>& polygons)
{
    // Starting at 1 keeps the tolerances above zero for an empty list or very small figures.
    double extent = 1;
    for (const Outline& polygon : polygons)
        for (const PointF& p : polygon)
            extent = std::max({extent, std::abs(p.x), std::abs(p.y)});
    return extent;
}

} // namespace

bool PolygonsOverlap(const Outline& first, const Outline& second)
{
    if (first.size() < 3 || second.size() < 3)
        return false;
    // They overlap when some stretch of an edge of one runs inside the other.
    double tolerance = 1e-9 * Extent({first, second});
    // Both ways round are needed: when a small polygon lies wholly within a large one, only the
    // small one's edges run inside the other.
    for (int pass = 0; pass < 2; ++pass) {
        const Outline& edgesOf = pass == 0 ? first : second;
        const Outline& other = pass == 0 ? second : first;
        for (const Segment& edge : Edges(edgesOf)) {
            std::vector<double> cuts{0, 1};
            for (const Segment& cut : Edges(other))
                CutParameters(edge.from, edge.to, cut.from, cut.to, tolerance, cuts);
            std::sort(cuts.begin(), cuts.end());
            for (size_t i = 0; i + 1 < cuts.size(); ++i) {
                // Cuts beyond the edge's ends collapse onto 0 or 1: cuts -0.5, 0, 0.4, 1 give an
                // empty first piece, which is skipped, then 0 to 0.4 and 0.4 to 1.
                double t0 = std::clamp(cuts[i], 0.0, 1.0), t1 = std::clamp(cuts[i + 1], 0.0, 1.0);
                if (t1 - t0 < 1e-9)
                    continue;
                // Between neighbouring cuts the edge does not cross the other's border, so its
                // middle speaks for the whole piece.
                double mid = (t0 + t1) / 2;
                PointF m{edge.from.x + (edge.to.x - edge.from.x) * mid, edge.from.y + (edge.to.y - edge.from.y) * mid};
                // Off the edge on both sides: inside the other on both means the edge runs
                // through its inside.
                double dx = edge.to.x - edge.from.x, dy = edge.to.y - edge.from.y;
                double length = std::sqrt(dx * dx + dy * dy);
                double step = 1e-6 * Extent({first, second});
                PointF n{-dy / length * step, dx / length * step};
                if (Inside(other, PointF{m.x + n.x, m.y + n.y}) && Inside(other, PointF{m.x - n.x, m.y - n.y}))
                    return true;
            }
        }
    }
    return false;
}

std::vector<Outline> UnionOutline(const std::vector<Outline>& polygons)
{
    std::vector<Outline> usable;
    for (const Outline& polygon : polygons)
        if (polygon.size() >= 3)
            usable.push_back(polygon);
    double extent = Extent(usable);
    double tolerance = 1e-9 * extent;
    double step = 1e-6 * extent;
    std::vector<Segment> all;
    for (const Outline& polygon : usable)
        for (const Segment& edge : Edges(polygon))
            all.push_back(edge);
    // Split every edge where another meets it; keep the pieces with the union's inside on one
    // side only, turned so that the inside lies on their right.
    std::vector<Segment> kept;
    for (const Segment& edge : all) {
        std::vector<double> cuts{0, 1};
        // Edges are told apart by address, so an equal edge of another polygon still takes part.
        // The list must not change during this loop.
        for (const Segment& other : all)
            if (&other != &edge)
                CutParameters(edge.from, edge.to, other.from, other.to, tolerance, cuts);
        std::sort(cuts.begin(), cuts.end());
        double dx = edge.to.x - edge.from.x, dy = edge.to.y - edge.from.y;
        double length = std::sqrt(dx * dx + dy * dy);
        // Has to come before the normal, which divides by the length.
        if (length <= tolerance)
            continue;
        PointF normal{-dy / length * step, dx / length * step};
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            double t0 = std::clamp(cuts[i], 0.0, 1.0), t1 = std::clamp(cuts[i + 1], 0.0, 1.0);
            if ((t1 - t0) * length <= tolerance)
                continue;
            PointF a{edge.from.x + dx * t0, edge.from.y + dy * t0}, b{edge.from.x + dx * t1, edge.from.y + dy * t1};
            PointF m{(a.x + b.x) / 2, (a.y + b.y) / 2};
            bool left = InsideAny(usable, PointF{m.x + normal.x, m.y + normal.y});
            bool right = InsideAny(usable, PointF{m.x - normal.x, m.y - normal.y});
            // Inside on both sides means the piece is covered or is a shared border, as between
            // two squares standing side by side.
            if (left == right)
                continue;
            // With every piece turned the same way, one ends where the next begins, even if the
            // given polygons run round in opposite directions.
            kept.push_back(right ? Segment{a, b} : Segment{b, a});
        }
    }
    // Join the pieces end to start; pieces that coincide count once.
    auto key = [step](PointF p) { return std::pair<long long, long long>{std::llround(p.x / step), std::llround(p.y / step)}; };
    std::multimap<std::pair<long long, long long>, size_t> starts;
    std::vector<bool> used(kept.size(), false);
    for (size_t i = 0; i < kept.size(); ++i) {
        bool duplicate = false;
        auto range = starts.equal_range(key(kept[i].from));
        for (auto it = range.first; it != range.second; ++it)
            if (key(kept[it->second].to) == key(kept[i].to))
                duplicate = true;
        // A duplicate arises where two polygons have the same border with their insides on the
        // same side. Marked as used and left out of the map, it neither begins nor continues a
        // figure.
        if (duplicate)
            used[i] = true;
        else
            starts.emplace(key(kept[i].from), i);
    }
    std::vector<Outline> outlines;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (used[i])
            continue;
        Outline outline;
        size_t current = i;
        while (!used[current]) {
            used[current] = true;
            outline.push_back(kept[current].from);
            // Several pieces may start at one point, where figures touch at a corner; the first
            // one not yet used is taken.
            auto range = starts.equal_range(key(kept[current].to));
            size_t next = current;
            for (auto it = range.first; it != range.second; ++it)
                if (!used[it->second]) {
                    next = it->second;
                    break;
                }
            // Nothing unused starts here, which is the normal end once the walk is back at its
            // first piece.
            if (next == current)
                break;
            current = next;
        }
        // Points in the middle of a straight stretch go.
        Outline simplified;
        for (size_t k = 0; k < outline.size(); ++k) {
            const PointF& before = outline[(k + outline.size() - 1) % outline.size()];
            const PointF& after = outline[(k + 1) % outline.size()];
            // The cross product is an area, hence the tolerance times the extent. Cuts leave such
            // points: of (0,0), (5,0), (10,0) the middle one goes.
            if (std::abs(Cross(before, outline[k], after)) > tolerance * extent)
                simplified.push_back(outline[k]);
        }
        if (simplified.size() >= 3)
            outlines.push_back(std::move(simplified));
    }
    return outlines;
}

} // namespace vandrel
