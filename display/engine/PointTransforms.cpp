// Rotation in polar form with rounding half to even, as the display has always
// turned its points; shifts saturate so that no setting can overflow an int.
#include "display/engine/PointTransforms.h"

#include "display/engine/Angle.h"
#include "display/engine/IntegerConversions.h"

#include <cmath>
#include <numbers>

namespace orvik {
namespace {

// Polar angle of (x, y) in a y-up system.
double polarAngle(double x, double y)
{
    if (x != 0.0)
        return std::atan2(-y, x);
    return y <= 0.0 ? std::numbers::pi / 2.0 : -std::numbers::pi / 2.0;
}

} // namespace

void OffsetPoints(std::span<Point> points, int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    for (Point& p : points) {
        p.x = saturatingAdd(p.x, dx);
        p.y = saturatingAdd(p.y, dy);
    }
}

void RotatePoints(std::span<Point> points, int angle)
{
    if (angle == 0)
        return;
    const double turn = radiansOf(angle);
    for (Point& p : points) {
        const double x = p.x;
        const double y = p.y;
        const double d = std::sqrt(x * x + y * y);
        if (roundToInt(d) == 0)
            continue;
        const double g = polarAngle(x, y) + turn;
        p.x = roundToInt(d * std::cos(g));
        // Negated before rounding: rounding half to even is symmetric, and a
        // result saturated at INT_MIN could not be negated (found by fuzzing).
        p.y = roundToInt(-(d * std::sin(g)));
    }
}

void RotatePointsAround(std::span<Point> points, int centerX, int centerY, int angle)
{
    if (angle == 0)
        return;
    RotatePoints(points, angle);
    const double cx = centerX;
    const double cy = centerY;
    const double dc = std::sqrt(cx * cx + cy * cy);
    if (roundToInt(dc) == 0)
        return;
    const double h = polarAngle(cx, cy) + radiansOf(angle);
    const double offsetX = cx - dc * std::cos(h);
    const double offsetY = cy + dc * std::sin(h);
    OffsetPoints(points, roundToInt(offsetX), roundToInt(offsetY));
}

void indicatorToControl(std::span<Point> points, int iw, int ih, int angle, QSize controlSize)
{
    RotatePointsAround(points, iw / 2, ih / 2, angle);
    OffsetPoints(points, saturateToInt((std::int64_t{controlSize.width()} - iw) / 2),
                 saturateToInt((std::int64_t{controlSize.height()} - ih) / 2));
}

QSize boundingSize(int indicatorWidth, int indicatorHeight, int angle)
{
    const long double t = radiansOf<long double>(angle);
    const long double c = std::cos(t);
    const long double s = std::sin(t);
    const long double iw = indicatorWidth;
    const long double ih = indicatorHeight;
    return {roundToInt(std::fabs(c * iw) + std::fabs(s * ih)),
            roundToInt(std::fabs(s * iw) + std::fabs(c * ih))};
}

} // namespace orvik
