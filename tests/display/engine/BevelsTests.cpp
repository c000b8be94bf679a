/*
 * Checks the bevel geometry: the lighting orientation an angle falls into, the order in which the
 * four faces are drawn for it, and the corner points of the outer and inner bevels. The
 * orientation is tested against a table of border angles and against a second computation from
 * sine and cosine, which share no code in this file. Outlines are compared as text, four points to
 * a face.
 */
#include "display/engine/Bevels.h"

#include "display/engine/Angle.h"

#include "tests/display/engine/GeometryText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <span>

namespace orvik {
namespace {

using test::pointsText;

// The lighting orientation computed the long way, from the quadrant and the
// 45-degree sector of sine and cosine.
int orientationBySector(int angle)
{
    const double t = radiansOf(angle);
    const double s = std::sin(t);
    const double c = std::cos(t);
    int quadrant = 0;
    // The tests overlap on the axes and the last match wins. At angle 0, s is 0 and c is 1, so
    // quadrant 1 is replaced by 4, and sector 8 gives the same 0 as sector 1.
    if (c >= 0 && s >= 0)
        quadrant = 1;
    if (c >= 0 && s <= 0)
        quadrant = 4;
    if (c <= 0 && s >= 0)
        quadrant = 2;
    if (c <= 0 && s <= 0)
        quadrant = 3;
    // The sine of 45 degrees, which halves each quadrant. Angle 1000 has s = 0.98 and c < 0:
    // quadrant 2, sector 3, orientation 90.
    const double k = 1.0 / std::sqrt(2.0);
    int sector = 0;
    switch (quadrant) {
    case 1:
        sector = s <= k ? 1 : 2;
        break;
    case 2:
        sector = s <= k ? 4 : 3;
        break;
    case 3:
        sector = s >= -k ? 5 : 6;
        break;
    default:
        sector = s >= -k ? 8 : 7;
        break;
    }
    switch (sector) {
    case 2:
    case 3:
        return 90;
    case 4:
    case 5:
        return 180;
    case 6:
    case 7:
        return 270;
    default:
        return 0;
    }
}

TEST(Bevels, OrientationAtTheTableBorders)
{
    // The 90 and 270 ranges own the diagonals at both of their ends: 450 and 1350 give 90, 2250
    // and 3150 give 270. Negative angles wrap first, so -450 counts as 3150.
    const std::pair<int, int> cases[] = {
        {0, 0},      {449, 0},    {450, 90},   {900, 90},   {1350, 90}, {1351, 180}, {1800, 180},
        {2249, 180}, {2250, 270}, {2700, 270}, {3150, 270}, {3151, 0},  {3599, 0},   {3600, 0},
        {-450, 270}, {-1, 0},     {-3150, 90}, {-3151, 0},  {7650, 90}, {-2250, 90},
    };
    for (const auto& [angle, orientation] : cases)
        EXPECT_EQ(lightingOrientation(angle), orientation) << "angle " << angle;
    EXPECT_EQ(lightingOrientation(INT_MAX), 90);  // INT_MAX mod 3600 = 847
    EXPECT_EQ(lightingOrientation(INT_MIN), 270); // INT_MIN mod 3600 = 2752
}

// Away from the exact diagonals, whose sector the table fixes (floating sine
// and 1/sqrt 2 compare equal there in double precision).
TEST(Bevels, OrientationAgreesWithTheSectorsOverManyTurns)
{
    // The double remainder makes negative angles comparable: -450 % 900 is -450, plus 900 is 450,
    // so that diagonal is skipped too.
    for (int angle = -36000; angle <= 36000; ++angle)
        if (((angle % 900) + 900) % 900 != 450) {
            ASSERT_EQ(lightingOrientation(angle), orientationBySector(angle)) << "angle " << angle;
        }
}

TEST(Bevels, FaceOrderPerOrientation)
{
    using enum BevelFace;
    // The order matters, not just the set of faces: 270 ends with Right, Top where 90 begins with
    // Top, Right.
    EXPECT_EQ(faceDrawingOrder(0), (std::array{Top, Left, Bottom, Right}));
    EXPECT_EQ(faceDrawingOrder(90), (std::array{Top, Right, Left, Bottom}));
    EXPECT_EQ(faceDrawingOrder(180), (std::array{Bottom, Right, Top, Left}));
    EXPECT_EQ(faceDrawingOrder(270), (std::array{Left, Bottom, Right, Top}));
}

TEST(Bevels, OuterFaces)
{
    const BevelOutline outer = outerBevelPoints(172, 36, 2);
    EXPECT_EQ(pointsText(std::span(outer).subspan(0, 4)), "(0,0) (172,0) (170,2) (2,2)");
    EXPECT_EQ(pointsText(std::span(outer).subspan(4, 4)), "(0,0) (0,36) (2,34) (2,2)");
    EXPECT_EQ(pointsText(std::span(outer).subspan(8, 4)), "(0,36) (2,34) (170,34) (172,36)");
    EXPECT_EQ(pointsText(std::span(outer).subspan(12, 4)), "(172,36) (170,34) (170,2) (172,0)");
}

TEST(Bevels, InnerFacesInsideTheOuter)
{
    // The outer width 1 moves the outline in to 1 and 192, and the inner width 2 takes its inner
    // edge to 3 and 190.
    const BevelOutline inner = innerBevelPoints(193, 65, 1, 2);
    EXPECT_EQ(pointsText(std::span(inner).subspan(0, 4)), "(1,1) (192,1) (190,3) (3,3)");
    EXPECT_EQ(pointsText(std::span(inner).subspan(4, 4)), "(1,1) (1,64) (3,62) (3,3)");
    EXPECT_EQ(pointsText(std::span(inner).subspan(8, 4)), "(1,64) (3,62) (190,62) (192,64)");
    EXPECT_EQ(pointsText(std::span(inner).subspan(12, 4)), "(192,64) (190,62) (190,3) (192,1)");
    // Without an outer bevel the inner one lies on the edge.
    EXPECT_EQ(innerBevelPoints(172, 36, 0, 2), outerBevelPoints(172, 36, 2));
}

TEST(Bevels, ExtremeWidthsSaturate)
{
    // Point 2 is the inner right corner of the top face. Its x is INT_MAX - INT_MAX - INT_MAX,
    // which still fits as -INT_MAX, while its y, INT_MAX + INT_MAX, must stop at INT_MAX.
    const BevelOutline inner = innerBevelPoints(INT_MAX, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(inner[2], (Point{-INT_MAX, INT_MAX}));
    const BevelOutline outer = outerBevelPoints(INT_MIN, INT_MIN, INT_MAX);
    EXPECT_EQ(outer[2], (Point{INT_MIN, INT_MAX}));
}

} // namespace
} // namespace orvik
