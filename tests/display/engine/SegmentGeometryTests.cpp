/*
 * Compares the polygons built for one display cell with hand-written coordinates, so a change in
 * rounding, stroke width or element order shows up as a text difference. The lower-level tests ask
 * BuildSegment, BuildMatrixDot and segmentWidth for single results. The later ones run
 * BuildSignPolygons, which sorts the elements of a sign into a lit and an unlit PolyPoly, and look
 * up the same coordinates there. The table for the 35 x 51 cell is shared by several tests, and
 * its order is the element numbering, which starts at 1.
 */
#include "display/engine/SegmentGeometry.h"

#include "tests/display/engine/GeometryText.h"

#include <gtest/gtest.h>

namespace orvik {
namespace {

using test::pointsText;
using test::polygonText;

// The four numbers are corners, not a position and a size: the cell {70, 5, 105, 56} used further
// down is this one moved by (70, 5).
const CellRect kMainCell{0, 0, 35, 51};
const CellShape kNineNormal{ik9segment, isNormal, CellWidening::Normal};

// The main window's cell, 35 x 51, ik9segment, isNormal, not hovered.
const char* const kMainCellElements[] = {
    "(4,46) (1,40) (3,28) (6,25) (9,28) (7,40)",       // e
    "(6,24) (3,21) (5,9) (8,3) (11,9) (9,21)",         // f
    "(9,3) (12,3) (24,3) (27,3) (24,9) (12,9)",        // a
    "(28,3) (31,9) (29,21) (26,24) (23,21) (25,9)",    // b
    "(26,25) (29,28) (26,40) (24,46) (21,40) (23,28)", // c
    "(5,47) (8,41) (20,41) (23,47) (20,47) (8,47)",    // d
    "(7,25) (10,22) (22,22) (25,25) (22,28) (10,28)",  // g
    "(15,19) (13,15) (15,12) (19,12) (21,15) (19,19)", // upper colon dot
    "(13,38) (11,35) (13,31) (17,31) (19,35) (17,38)", // lower colon dot
    "(26,44) (27,41) (31,41) (32,44) (31,47) (27,47)", // decimal point
};

TEST(SegmentGeometry, MainCellElements)
{
    // Elements are numbered from 1 and the table from 0, hence index - 1 here and in the other
    // lookups.
    for (int index = 1; index <= 10; ++index)
        EXPECT_EQ(pointsText(BuildSegment(kMainCell, index, kNineNormal)), kMainCellElements[index - 1])
            << "element " << index;
}

TEST(SegmentGeometry, SevenSegmentElementEightIsTheDecimalPoint)
{
    // Seven segments have no colon dots, so number 8 goes to the decimal point, which is number 10
    // (table entry 9) with nine segments. Numbers 1 to 7 mean the same in both kinds.
    const CellShape seven{ik7segment, isNormal, CellWidening::Normal};
    EXPECT_EQ(pointsText(BuildSegment(kMainCell, 8, seven)), kMainCellElements[9]);
    for (int index = 1; index <= 7; ++index)
        EXPECT_EQ(pointsText(BuildSegment(kMainCell, index, seven)), kMainCellElements[index - 1]);
}

TEST(SegmentGeometry, StyleAndHoverVariants)
{
    // Hovering raises the stroke width from 35/6 to 7. The second point's x is 35/8 less half the
    // stroke: 4.375 - 2.917 = 1.458 gives 1 in the table, 4.375 - 3.5 = 0.875 gives 0 here.
    EXPECT_EQ(pointsText(BuildSegment(kMainCell, 1, {ik9segment, isNormal, CellWidening::HoverWidened})),
              "(4,47) (0,40) (3,29) (6,25) (10,29) (7,40)");
    // The top bar covers y 4 to 8 when thin, 3 to 9 when normal and 2 to 9 when thick.
    EXPECT_EQ(pointsText(BuildSegment(kMainCell, 3, {ik9segment, isThin, CellWidening::Normal})),
              "(9,4) (11,4) (25,4) (27,4) (25,8) (11,8)");
    EXPECT_EQ(pointsText(BuildSegment(kMainCell, 3, {ik9segment, isThick, CellWidening::Normal})),
              "(9,2) (13,2) (23,2) (27,2) (23,9) (13,9)");
}

struct WidthCase
{
    double width;
    double height;
    TOVIndicatorStyle style;
    CellWidening widening;
    double expected;
};

TEST(SegmentGeometry, SegmentWidthTableAndLowerBounds)
{
    // The width is the smaller side divided by 6 (normal), 8 (thin) or 5 (thick). Hovering lowers
    // these to 5, 6 and 4.5. The result is then raised to at least 3, 2 or 4: a thick 12 x 12 cell
    // gives 2.4 and ends at 4, and an empty cell still gets 4.
    const WidthCase cases[] = {
        {35, 51, isNormal, CellWidening::Normal, 35.0 / 6},
        {35, 51, isNormal, CellWidening::HoverWidened, 7.0},
        {35, 51, isThin, CellWidening::Normal, 4.375},
        {35, 51, isThin, CellWidening::HoverWidened, 35.0 / 6},
        {35, 51, isThick, CellWidening::Normal, 7.0},
        {35, 51, isThick, CellWidening::HoverWidened, 35.0 / 4.5},
        {51, 35, isNormal, CellWidening::Normal, 35.0 / 6}, // the smaller side counts
        {12, 12, isNormal, CellWidening::Normal, 3.0},      // 2 raised to 3
        {12, 12, isThin, CellWidening::Normal, 2.0},        // 1.5 raised to 2
        {12, 12, isThick, CellWidening::Normal, 4.0},
        {16, 16, isThin, CellWidening::Normal, 2.0}, // equal to the bound stays
        {0, 0, isThick, CellWidening::HoverWidened, 4.0},
    };
    for (const WidthCase& c : cases)
        EXPECT_DOUBLE_EQ(segmentWidth(c.width, c.height, c.style, c.widening), c.expected)
            << c.width << "x" << c.height << " style " << int(c.style);
}

TEST(SegmentGeometry, TruncatesTowardZero)
{
    // u = 0.625, T = 3: tr(0.625 - 1.5) = tr(-0.875) = 0, not -1.
    EXPECT_EQ(BuildSegment({0, 0, 5, 51}, 1, kNineNormal)[1].x, 0);
}

TEST(SegmentGeometry, MatrixDots)
{
    // The arguments after the cell are row, then column, both from 1: (7, 5) is the bottom right
    // dot. Swapping them would still compile.
    const CellShape normal{ik5x7matrix, isNormal, CellWidening::Normal};
    EXPECT_EQ(pointsText(BuildMatrixDot(kMainCell, 1, 1, normal)), "(3,0) (6,0) (6,4) (3,4)");
    EXPECT_EQ(pointsText(BuildMatrixDot(kMainCell, 7, 5, normal)), "(26,43) (29,43) (29,47) (26,47)");
    EXPECT_EQ(pointsText(BuildMatrixDot(kMainCell, 1, 1, {ik5x7matrix, isThick, CellWidening::Normal})),
              "(3,0) (7,0) (7,6) (3,6)");
    EXPECT_EQ(pointsText(BuildMatrixDot({0, 0, 16, 24}, 7, 5, normal)), "(11,20) (13,20) (13,22) (11,22)");
    // Hover-widening makes the dots smaller: 2/3 pitch - 1 = 2.87 x 3.86.
    EXPECT_EQ(
        pointsText(BuildMatrixDot(kMainCell, 1, 1, {ik5x7matrix, isNormal, CellWidening::HoverWidened})),
        "(3,0) (5,0) (5,3) (3,3)");
}

TEST(SegmentGeometry, SignPolygonsSortLitAndUnlit)
{
    PolyPoly lit;
    PolyPoly unlit;
    // The digit 0 lights elements 1 to 6, the outer ring. The middle bar, both colon dots and the
    // decimal point stay unlit, and both lists keep the element order.
    BuildSignPolygons(kMainCell, u'0', false, kNineNormal, lit, unlit);
    EXPECT_EQ(lit.n, 6);
    EXPECT_EQ(lit.points.size(), 36u);
    EXPECT_EQ(unlit.n, 4);
    EXPECT_EQ(unlit.points.size(), 24u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(polygonText(lit, i, 6), kMainCellElements[i]);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(polygonText(unlit, i, 6), kMainCellElements[6 + i]);

    // The same two objects are passed again while still holding the polygons of the 0. Counts of 2
    // and 8 hold only if the call replaces their content instead of adding to it.
    BuildSignPolygons(kMainCell, u':', false, kNineNormal, lit, unlit);
    EXPECT_EQ(lit.n, 2);
    EXPECT_EQ(polygonText(lit, 0, 6), kMainCellElements[7]);
    EXPECT_EQ(polygonText(lit, 1, 6), kMainCellElements[8]);
    EXPECT_EQ(unlit.n, 8);
}

TEST(SegmentGeometry, CellCornerMovesEveryPoint)
{
    PolyPoly lit;
    PolyPoly unlit;
    BuildSignPolygons({70, 5, 105, 56}, u'8', false, kNineNormal, lit, unlit);
    // An ASSERT, because with no lit polygons the loop below would compare nothing and pass.
    ASSERT_EQ(lit.n, 7);
    PolyPoly origin;
    PolyPoly originUnlit;
    BuildSignPolygons(kMainCell, u'8', false, kNineNormal, origin, originUnlit);
    for (std::size_t i = 0; i < lit.points.size(); ++i)
        EXPECT_EQ(lit.points[i], (Point{origin.points[i].x + 70, origin.points[i].y + 5}));
}

struct CountCase
{
    TOVIndicatorKind kind;
    char16_t sign;
    bool decimalPoint;
    int lit;
    int unlit;
};

TEST(SegmentGeometry, EveryElementEmittedOnce)
{
    // Lit and unlit add up to the kind's element count: 8, 10 or 35. With nine segments, 8 with
    // its point lights 7 + 1 and leaves the two colon dots. On the matrix the decimal point flag
    // adds no dot to the four of the full stop. U+FFFF lights nothing, like a blank.
    const CountCase cases[] = {
        {ik7segment, u' ', false, 0, 8},      {ik9segment, u' ', false, 0, 10},
        {ik5x7matrix, u' ', false, 0, 35},    {ik7segment, u'8', true, 8, 0},
        {ik9segment, u'8', true, 8, 2},       {ik5x7matrix, u'.', true, 4, 31},
        {ik7segment, u'\xFFFF', false, 0, 8},
    };
    for (const CountCase& c : cases) {
        PolyPoly lit;
        PolyPoly unlit;
        BuildSignPolygons({0, 0, 16, 24}, c.sign, c.decimalPoint, {c.kind, isNormal, CellWidening::Normal},
                          lit, unlit);
        EXPECT_EQ(lit.n, c.lit) << int(c.kind) << " " << int(c.sign);
        EXPECT_EQ(unlit.n, c.unlit) << int(c.kind) << " " << int(c.sign);
        const std::size_t vertices = c.kind == ik5x7matrix ? 4 : 6;
        // Parentheses matter: they make c.lit entries of the value vertices, one per polygon,
        // whereas braces would make a list of just those two numbers.
        EXPECT_EQ(lit.counts, Tintegers(c.lit, static_cast<std::int32_t>(vertices)));
        EXPECT_EQ(unlit.points.size(), c.unlit * vertices);
    }
}

TEST(SegmentGeometry, MatrixDotsInRowOrder)
{
    PolyPoly lit;
    PolyPoly unlit;
    const CellShape normal{ik5x7matrix, isNormal, CellWidening::Normal};
    BuildSignPolygons(kMainCell, u'.', false, normal, lit, unlit);
    // '.' lights rows 6 and 7 in columns 3 and 4.
    EXPECT_EQ(polygonText(lit, 0, 4), pointsText(BuildMatrixDot(kMainCell, 6, 3, normal)));
    EXPECT_EQ(polygonText(lit, 1, 4), pointsText(BuildMatrixDot(kMainCell, 6, 4, normal)));
    EXPECT_EQ(polygonText(lit, 3, 4), pointsText(BuildMatrixDot(kMainCell, 7, 4, normal)));
    EXPECT_EQ(polygonText(unlit, 0, 4), pointsText(BuildMatrixDot(kMainCell, 1, 1, normal)));
}

TEST(SegmentGeometry, AppendPolyPoly)
{
    PolyPoly dest;
    AddPolygon(dest, std::array<Point, 3>{{{1, 2}, {3, 4}, {5, 6}}});
    // A separate copy, since dest grows below; it serves both as the expected value and as the
    // source to append.
    const PolyPoly before = dest;
    AppendPolyPoly(dest, PolyPoly{});
    EXPECT_EQ(dest.points, before.points);
    EXPECT_EQ(dest.counts, before.counts);
    EXPECT_EQ(dest.n, 1);

    PolyPoly empty;
    AppendPolyPoly(empty, before);
    EXPECT_EQ(empty.points, before.points);
    EXPECT_EQ(empty.counts, before.counts);
    EXPECT_EQ(empty.n, 1);

    // Points are joined in order and each polygon keeps its own count, so two triangles stay two
    // polygons of 3 and do not become one of 6.
    AppendPolyPoly(dest, before);
    EXPECT_EQ(pointsText(dest.points), "(1,2) (3,4) (5,6) (1,2) (3,4) (5,6)");
    EXPECT_EQ(dest.counts, (Tintegers{3, 3}));
    EXPECT_EQ(dest.n, 2);
}

TEST(SegmentGeometry, HugeAndDegenerateCellsStayFinite)
{
    PolyPoly lit;
    PolyPoly unlit;
    // The second cell is wider than an int can hold (2^32 - 1), the third has no size, and the
    // last has its corners reversed, giving sides of -5. What is checked is that each element
    // still comes out once, not where its points lie.
    for (const CellRect cell :
         {CellRect{0, 0, INT_MAX, INT_MAX}, CellRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
          CellRect{INT_MAX, 0, INT_MAX, 0}, CellRect{5, 5, 0, 0}}) {
        for (const TOVIndicatorKind kind : {ik7segment, ik9segment, ik5x7matrix}) {
            BuildSignPolygons(cell, u'8', true, {kind, isThick, CellWidening::HoverWidened}, lit, unlit);
            EXPECT_EQ(lit.n + unlit.n, elementCount(kind));
        }
    }
    // One past the last element of nine segments: an unknown number gives six points at (0,0).
    EXPECT_EQ(BuildSegment(kMainCell, 11, kNineNormal), (std::array<Point, 6>{}));
}

} // namespace
} // namespace orvik
