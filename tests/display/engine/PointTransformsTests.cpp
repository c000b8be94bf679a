/*
 * Checks the integer point transforms that carry an indicator into its control, and the size of
 * the box around a turned indicator. Angles are in tenths of a degree and turn counter-clockwise
 * on a screen whose y axis points down. Small cases are compared with fixed results, a sweep with
 * the floating-point formula, and the int limits with saturated values. The combined
 * indicatorToControl must give the same points as RotatePointsAround followed by OffsetPoints, in
 * that order.
 */
#include "display/engine/PointTransforms.h"

#include "display/engine/Angle.h"

#include "display/engine/IntegerConversions.h"

#include "tests/display/engine/GeometryText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace orvik {
namespace {

using test::pointsText;

TEST(PointTransforms, RotateAboutOrigin)
{
    // A quarter turn maps (x, y) to (y, -x), so (3, 4) becomes (4, -3).
    std::array<Point, 3> points{{{10, 0}, {3, 4}, {0, 0}}};
    RotatePoints(points, 900);
    EXPECT_EQ(pointsText(points), "(0,-10) (4,-3) (0,0)");
}

TEST(PointTransforms, AngleZeroLeavesEveryPoint)
{
    // Taking the centre off INT_MIN saturates, and adding it back would not restore the value:
    // INT_MIN - 18 + 18 would end at INT_MIN + 18. Angle 0 must therefore bypass the arithmetic.
    std::array<Point, 3> points{{{INT_MAX, INT_MIN}, {-7, 3}, {1, 1}}};
    const auto before = points;
    RotatePointsAround(points, 86, 18, 0);
    EXPECT_EQ(points, before);
}

TEST(PointTransforms, NewControlTurnedAQuarter)
{
    std::array<Point, 4> corners{{{0, 0}, {172, 0}, {172, 36}, {0, 36}}};
    // Corner (0, 0) lies at (-86, -18) from the centre, turns to (-18, 86) and lands on (68, 104).
    // The turned box starts at (68, -68), so the offset of (-68, 68) brings it to the origin.
    RotatePointsAround(corners, 86, 18, 900);
    EXPECT_EQ(pointsText(corners), "(68,104) (68,-68) (104,-68) (104,104)");
    OffsetPoints(corners, -68, 68);
    EXPECT_EQ(pointsText(corners), "(0,172) (0,0) (36,0) (36,172)");

    std::array<Point, 4> again{{{0, 0}, {172, 0}, {172, 36}, {0, 36}}};
    indicatorToControl(again, 172, 36, 900, QSize(36, 172));
    EXPECT_EQ(again, corners);
}

TEST(PointTransforms, RoundingAndTruncationHelpers)
{
    // Ties go to the even neighbour: 2.5 becomes 2 but 3.5 becomes 4. Values outside the int range
    // clamp to its ends and NaN becomes 0, where a plain cast would be undefined.
    EXPECT_EQ(roundToInt(2.5), 2);
    EXPECT_EQ(roundToInt(3.5), 4);
    EXPECT_EQ(roundToInt(-2.5), -2);
    EXPECT_EQ(roundToInt(0.5), 0);
    EXPECT_EQ(roundToInt(1.5L), 2);
    EXPECT_EQ(roundToInt(1e300), INT_MAX);
    EXPECT_EQ(roundToInt(-1e300), INT_MIN);
    EXPECT_EQ(roundToInt(std::nan("")), 0);
    EXPECT_EQ(truncToInt(2.9), 2);
    EXPECT_EQ(truncToInt(-0.9), 0);
    EXPECT_EQ(truncToInt(-2.9), -2);
    EXPECT_EQ(truncToInt(std::numeric_limits<double>::infinity()), INT_MAX);
}

// Each coordinate is the sum of two separately rounded terms, so it may lie one
// pixel from the exactly rounded rotation about the centre, never further.
TEST(PointTransforms, RotationAboutCentreWithinOnePixel)
{
    for (int angle = -3600; angle <= 3600; angle += 37) {
        for (int x = -40; x <= 40; x += 9) {
            for (int y = -30; y <= 30; y += 7) {
                std::array<Point, 1> p{{{x, y}}};
                RotatePointsAround(p, 17, 5, angle);
                const double t = radiansOf(angle);
                const double dx = x - 17;
                const double dy = y - 5;
                const double ex = 17 + dx * std::cos(t) + dy * std::sin(t);
                const double ey = 5 + dy * std::cos(t) - dx * std::sin(t);
                // The expected value is not rounded. One pixel from the rounded position plus at
                // most half a pixel of rounding gives the limit of 1.5.
                ASSERT_LE(std::fabs(p[0].x - ex), 1.5) << x << "," << y << " at " << angle;
                ASSERT_LE(std::fabs(p[0].y - ey), 1.5) << x << "," << y << " at " << angle;
            }
        }
    }
}

TEST(PointTransforms, OffsetSaturates)
{
    std::array<Point, 2> points{{{INT_MAX - 1, INT_MIN + 1}, {0, 0}}};
    OffsetPoints(points, 5, -5);
    EXPECT_EQ(pointsText(points), "(2147483647,-2147483648) (5,-5)");
}

// At the int limits the transforms saturate instead of overflowing (the
// sanitizer build checks that), and the transform into the control stays what
// it is documented to be: the turn about the indicator's centre, then the shift
// that centres the indicator in the control.
TEST(PointTransforms, ExtremePointsAndAnglesStayDefined)
{
    const std::array<Point, 4> start{{{INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MIN, INT_MAX}, {0, 1}}};
    // The control is as wide as the indicator and has no height, so the centring shift is 0 across
    // and -(INT_MAX / 2) down, as in the stepwise version below.
    const QSize control(INT_MAX, 0);
    for (const int angle : {INT_MIN, -1, 1, 450, INT_MAX}) {
        std::array<Point, 4> direct = start;
        indicatorToControl(direct, INT_MAX, INT_MAX, angle, control);
        std::array<Point, 4> stepwise = start;
        RotatePointsAround(stepwise, INT_MAX / 2, INT_MAX / 2, angle);
        OffsetPoints(stepwise, 0, -(INT_MAX / 2));
        EXPECT_EQ(pointsText(direct), pointsText(stepwise)) << angle;
    }
    // A half turn about the origin sends the far corner to the opposite one.
    std::array<Point, 1> corner{{{INT_MAX, INT_MAX}}};
    // Negating INT_MAX gives -2147483647, which still fits, so this result is exact and not
    // saturated.
    RotatePointsAround(corner, 0, 0, 1800);
    EXPECT_EQ(pointsText(corner), "(-2147483647,-2147483647)");
}

struct BoundingCase
{
    int iw;
    int ih;
    int angle;
    int width;
    int height;
};

TEST(PointTransforms, BoundingSizes)
{
    // The width is iw * |cos| + ih * |sin|, rounded, and the height swaps the two factors. At 450
    // that is (172 + 36) * 0.7071 = 147, and at 300 it is 148.96 + 18 = 167 by 86 + 31.18 = 117.
    // The last row would come to about 1.41 * INT_MAX and saturates.
    const BoundingCase cases[] = {
        {172, 36, 0, 172, 36},
        {172, 36, 450, 147, 147},
        {172, 36, 900, 36, 172},
        {172, 36, 300, 167, 117},
        {172, 36, -300, 167, 117},
        {172, 36, 1800, 172, 36},
        {172, 36, 3600, 172, 36},
        {193, 65, 450, 182, 182},
        {172, 36, 2700, 36, 172},
        {INT_MAX, INT_MAX, 0, INT_MAX, INT_MAX},
        {INT_MAX, INT_MAX, 450, INT_MAX, INT_MAX},
    };
    for (const BoundingCase& c : cases) {
        const QSize size = boundingSize(c.iw, c.ih, c.angle);
        EXPECT_EQ(size, QSize(c.width, c.height)) << c.iw << "x" << c.ih << " at " << c.angle;
    }
}

} // namespace
} // namespace orvik
