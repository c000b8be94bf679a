/*
 * Polygon outlines are turned into pixel regions here, and regions are painted into an image.
 * Points go to polygonRegion or polyPolygonRegion together with a bounds rectangle, and the
 * resulting QRegion is compared directly, or through regionPicture where its shape matters. A
 * pixel belongs to the region when its centre lies inside by the even-odd rule, so the direction
 * of an outline does not matter but overlaps do. The last case hands a region to fillRegion with a
 * colour converted by toQRgb. The cases share nothing but constant bounds, so they can run in any
 * order.
 */
#include "display/engine/DrawingSurface.h"

#include "tests/display/engine/GeometryText.h"

#include <gtest/gtest.h>

namespace orvik {
namespace {

using test::regionPicture;

// The pictures below are drawn 8 x 6 to match, so a change here means redrawing them.
const QRect kBounds(0, 0, 8, 6);

TEST(DrawingSurface, RectangleCoversItsArea)
{
    // Coordinates name the lines between pixels, so x from 1 to 5 covers columns 1 to 4 and y from
    // 1 to 4 covers rows 1 to 3.
    const std::array<Point, 4> rect{{{1, 1}, {5, 1}, {5, 4}, {1, 4}}};
    EXPECT_EQ(polygonRegion(rect, kBounds), QRegion(1, 1, 4, 3));
    // The same rectangle counter-clockwise.
    const std::array<Point, 4> reversed{{{1, 4}, {5, 4}, {5, 1}, {1, 1}}};
    EXPECT_EQ(polygonRegion(reversed, kBounds), QRegion(1, 1, 4, 3));
}

TEST(DrawingSurface, PixelCentresInsideTheOutline)
{
    // In the top row, at y = 0.5, the slanted edge crosses at x = 5.5, exactly on the centre of
    // column 5. A centre on the right-hand edge is left out, so five pixels remain.
    const std::array<Point, 3> triangle{{{0, 0}, {6, 0}, {0, 6}}};
    EXPECT_EQ(regionPicture(polygonRegion(triangle, kBounds), 8, 6), "#####...\n"
                                                                     "####....\n"
                                                                     "###.....\n"
                                                                     "##......\n"
                                                                     "#.......\n"
                                                                     "........\n");
}

TEST(DrawingSurface, SharedEdgeBelongsToOneSide)
{
    const std::array<Point, 3> lower{{{0, 0}, {6, 6}, {0, 6}}};
    const std::array<Point, 3> upper{{{0, 0}, {6, 0}, {6, 6}}};
    const QRegion a = polygonRegion(lower, kBounds);
    const QRegion b = polygonRegion(upper, kBounds);
    // The diagonal runs through the centres of six pixels. The empty intersection shows that none
    // is taken twice, the full union that none is lost.
    EXPECT_TRUE(a.intersected(b).isEmpty());
    EXPECT_EQ(a.united(b), QRegion(0, 0, 6, 6));
}

TEST(DrawingSurface, EvenOddOverTheWholeSet)
{
    PolyPoly polys;
    polys.points = {{0, 0}, {5, 0}, {5, 4}, {0, 4}, {3, 2}, {8, 2}, {8, 6}, {3, 6}};
    polys.counts = {4, 4};
    polys.n = 2;
    // Columns 3 and 4 of rows 2 and 3 lie inside both rectangles, an even count, and so become a
    // hole.
    EXPECT_EQ(regionPicture(polyPolygonRegion(polys, kBounds), 8, 6), "#####...\n"
                                                                      "#####...\n"
                                                                      "###..###\n"
                                                                      "###..###\n"
                                                                      "...#####\n"
                                                                      "...#####\n");
    // A polygon given twice cancels itself.
    polys.points = {{0, 0}, {4, 0}, {4, 4}, {0, 0}, {4, 0}, {4, 4}};
    polys.counts = {3, 3};
    EXPECT_TRUE(polyPolygonRegion(polys, kBounds).isEmpty());
}

TEST(DrawingSurface, SelfCrossingPolygon)
{
    // At y = 0.5 the edges cross at 0, 0.5, 5.5 and 6. Taken in pairs, they enclose only the
    // centre of column 5, as the top row shows.
    const std::array<Point, 4> bowTie{{{0, 0}, {6, 6}, {6, 0}, {0, 6}}};
    EXPECT_EQ(regionPicture(polygonRegion(bowTie, kBounds), 8, 6), ".....#..\n"
                                                                   "#...##..\n"
                                                                   "##.###..\n"
                                                                   "##.###..\n"
                                                                   "#...##..\n"
                                                                   ".....#..\n");
}

TEST(DrawingSurface, LimitedToBounds)
{
    // The sides are 4294967295 long, more than an int holds, so edge arithmetic in int would
    // overflow.
    const std::array<Point, 4> huge{
        {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}}};
    EXPECT_EQ(polygonRegion(huge, kBounds), QRegion(kBounds));
    const std::array<Point, 4> offside{{{-5, -5}, {-1, -5}, {-1, 20}, {-5, 20}}};
    EXPECT_TRUE(polygonRegion(offside, kBounds).isEmpty());
    EXPECT_TRUE(polygonRegion(huge, QRect()).isEmpty());
    // The long edge is the line y = x across the whole int range. Its crossing at row 1 must still
    // come out as 1.5, which leaves column 0 alone; a small loss of precision would shift the
    // steps.
    const std::array<Point, 3> slanted{{{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}}};
    EXPECT_EQ(regionPicture(polygonRegion(slanted, kBounds), 8, 6), "........\n"
                                                                    "#.......\n"
                                                                    "##......\n"
                                                                    "###.....\n"
                                                                    "####....\n"
                                                                    "#####...\n");
}

TEST(DrawingSurface, DegenerateInputYieldsNothing)
{
    EXPECT_TRUE(polygonRegion({}, kBounds).isEmpty());
    const std::array<Point, 2> line{{{0, 0}, {5, 5}}};
    EXPECT_TRUE(polygonRegion(line, kBounds).isEmpty());
    // With all points at y = 2 the outline has no height, and no row of centres, which lie at
    // halves, crosses it.
    const std::array<Point, 4> flat{{{0, 2}, {5, 2}, {5, 2}, {0, 2}}};
    EXPECT_TRUE(polygonRegion(flat, kBounds).isEmpty());
    // Counts that promise more points than exist use the points that do.
    const std::array<Point, 4> rect{{{1, 1}, {5, 1}, {5, 4}, {1, 4}}};
    // For the rectangle to come out, -3 must use up no points, 10 must be cut to the four there
    // are, and the last count must find none left.
    const std::array<std::int32_t, 3> counts{{-3, 10, 4}};
    EXPECT_EQ(polyPolygonRegion(rect, counts, kBounds), QRegion(1, 1, 4, 3));
}

TEST(DrawingSurface, TooMuchScanWorkGivesAnEmptyRegion)
{
    // All 268435456 rows lie within the bounds, so clipping cannot shorten the scan. An empty
    // region can therefore also mean that the work was refused, not only that the outline holds no
    // pixel.
    const std::array<Point, 4> tall{{{0, 0}, {1, 0}, {1, 1 << 28}, {0, 1 << 28}}};
    EXPECT_TRUE(polygonRegion(tall, QRect(0, 0, 1, 1 << 28)).isEmpty());
}

TEST(DrawingSurface, FillPaintsTheRegionOnly)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 0));
    // The region runs to column 10 of an image 4 pixels wide, so the fill has to stop at the
    // image's edge.
    fillRegion(image, QRegion(1, 1, 10, 1), toQRgb(0x000000FF));
    EXPECT_EQ(image.pixel(0, 1), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 0, 0)); // 0x000000FF is red
    EXPECT_EQ(image.pixel(3, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 0, 0));
    // Red sits in the lowest byte of a Color, the reverse of QRgb: 0x12 is red, 0x34 green and
    // 0x56 blue.
    EXPECT_EQ(toQRgb(0x00563412), qRgb(0x12, 0x34, 0x56));
}

} // namespace
} // namespace orvik
