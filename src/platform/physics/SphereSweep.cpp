#include "platform/physics/SphereSweep.h"

#include <cmath>
#include <initializer_list>

namespace flume::detail {

namespace {

// The point of segment a..b nearest to p.
btVector3 nearestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const float len2 = ab.length2();
    if (len2 <= 0) return a;
    const float s = std::fmin(1.0f, std::fmax(0.0f, (p - a).dot(ab) / len2));
    return a + ab * s;
}

// The point of triangle a, b, c nearest to p; `n` is (b - a) x (c - a), not zero.
btVector3 nearestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c,
                            const btVector3& n) {
    // Inside the prism over the triangle: p's foot on the plane; else the nearest of the edges.
    if ((b - a).cross(p - a).dot(n) >= 0 && (c - b).cross(p - b).dot(n) >= 0 && (a - c).cross(p - c).dot(n) >= 0)
        return p - n * ((p - a).dot(n) / n.length2());
    btVector3 best = nearestOnSegment(p, a, b);
    for (const btVector3& q : {nearestOnSegment(p, b, c), nearestOnSegment(p, c, a)})
        if ((q - p).length2() < (best - p).length2()) best = q;
    return best;
}

// The smaller root of qa t^2 + qb t + qc = 0 (qa > 0, qc > 0: outside at t = 0) when it lies in
// [0, maxT]: the moment the moving centre enters the region the quadratic bounds.
bool entering(double qa, double qb, double qc, double maxT, double& t) {
    if (!(qa > 0) || qb >= 0) return false;  // not moving, or moving away
    const double disc = qb * qb - 4 * qa * qc;
    if (disc < 0) return false;
    const double root = (-qb - std::sqrt(disc)) / (2 * qa);
    if (root < 0 || root > maxT) return false;
    t = root;
    return true;
}

}  // namespace

SweepOutcome sweepSphereTriangle(const btVector3& from, const btVector3& motion, float radius, const btVector3* tri,
                                 float maxFraction, SphereSweepHit& hit) {
    // Everything relative to the start: the centre moves from 0 along `motion`, and the figures stay
    // small where the triangle is near (a slide's vertices lie kilometres from its origin).
    const btVector3 p[3] = {tri[0] - from, tri[1] - from, tri[2] - from};
    const btVector3& d = motion;
    const btVector3 zero(0, 0, 0);
    const float r2 = radius * radius;
    const btVector3 n = (p[1] - p[0]).cross(p[2] - p[0]);
    const float n2 = n.length2();
    const bool flat = n2 > 1e-12f * (p[1] - p[0]).length2() * (p[2] - p[0]).length2() && n2 > 0;

    if (flat) {
        const btVector3 unit = n / std::sqrt(n2);
        float s0 = -p[0].dot(unit);  // the start's height over the plane
        float sd = d.dot(unit);
        // Never within `radius` of the plane over the whole move: no touch at all.
        const float s1 = s0 + sd;
        if ((s0 > radius && s1 > radius) || (s0 < -radius && s1 < -radius)) return SweepOutcome::Miss;
        if (std::fabs(s0) <= radius) {
            if ((nearestOnTriangle(zero, p[0], p[1], p[2], n)).length2() <= r2) return SweepOutcome::StartsTouching;
            // Beside the triangle within the plane's reach: it can only come onto an edge or corner first.
        } else {
            const btVector3 side = s0 > 0 ? unit : -unit;  // the plane's normal on the start's side
            const float height = std::fabs(s0), closing = -d.dot(side);
            if (!(closing > 0)) return SweepOutcome::Miss;
            const float t = (height - radius) / closing;
            if (t > maxFraction) return SweepOutcome::Miss;  // nothing of the triangle is nearer than its plane
            const btVector3 touch = d * t - side * radius;
            if ((p[1] - p[0]).cross(touch - p[0]).dot(n) >= 0 && (p[2] - p[1]).cross(touch - p[1]).dot(n) >= 0 &&
                (p[0] - p[2]).cross(touch - p[2]).dot(n) >= 0) {
                hit.fraction = t;
                hit.point = touch + from;
                hit.normal = side;
                return SweepOutcome::Hit;
            }
        }
    } else {
        // A sliver: its edges stand for it.
        for (int i = 0; i < 3; ++i)
            if (nearestOnSegment(zero, p[i], p[(i + 1) % 3]).length2() <= r2) return SweepOutcome::StartsTouching;
    }

    // The corners and edges: the first moment the centre comes within `radius` of each (the start is
    // farther than that from all of them).
    double best = maxFraction;
    bool found = false;
    btVector3 at;
    const double dd = d.dot(d);
    for (int i = 0; i < 3; ++i) {
        const btVector3& a = p[i];
        double t;
        // |d t - a|^2 = r^2
        if (entering(dd, -2.0 * d.dot(a), double(a.length2()) - r2, best, t)) {
            best = t;
            at = a;
            found = true;
        }
        // The line through the edge: |w|^2 - (w.e)^2 / |e|^2 = r^2 with w = d t - a, times |e|^2; a root
        // counts when the nearest point of the line then lies on the edge.
        const btVector3 e = p[(i + 1) % 3] - a;
        const double e2 = e.length2();
        if (!(e2 > 0)) continue;
        const double de = d.dot(e), ae = a.dot(e);
        const double qa = e2 * dd - de * de;
        const double qb = 2 * (e2 * -double(d.dot(a)) + ae * de);
        const double qc = e2 * (double(a.length2()) - r2) - ae * ae;
        if (qc <= 0) continue;  // starts within reach of the line beyond the edge's ends: a corner comes first
        if (entering(qa, qb, qc, best, t)) {
            const double s = (de * t - ae) / e2;
            if (s >= 0 && s <= 1) {
                best = t;
                at = a + e * float(s);
                found = true;
            }
        }
    }
    if (!found) return SweepOutcome::Miss;
    hit.fraction = float(best);
    const btVector3 centre = d * float(best);
    const btVector3 out = centre - at;
    hit.point = at + from;
    hit.normal = out.length2() > 0 ? out.normalized() : btVector3(0, 0, 0);
    return SweepOutcome::Hit;
}

}  // namespace flume::detail
