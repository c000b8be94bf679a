// Segment shapes as vertex tables on the eighths grid; matrix dots from the
// row and column pitches. The digits lean right: the top segment spans 2/8 to
// 6.5/8 of the cell width, the middle 1.5/8 to 6/8, the bottom 1/8 to 5.5/8.
// The +1 and -1 terms leave one pixel between neighbouring segments.
#include "display/engine/SegmentGeometry.h"

#include "display/engine/CharacterPatterns.h"
#include "display/engine/IntegerConversions.h"

#include <algorithm>

namespace orvik {
namespace {

// One coordinate: tr(grid * unit + tNum * T / tDen) + add, with unit u = W/8
// for X and v = H/8 for Y. The T term is written as the fraction it is so that
// thirds are computed exactly as divisions.
struct Term
{
    double grid;
    int tNum;
    int tDen;
    int add;
};

struct VertexTerms
{
    Term x;
    Term y;
};

using ElementTable = std::array<VertexTerms, 6>;

// Elements in emission order: e, f, a, b, c, d, g, then the decimal point,
// the upper and the lower colon dot. Vertices P0..P5.
constexpr ElementTable kElementE{{
    {{1.0, 0, 1, 0}, {7.0, 1, 2, -1}},
    {{1.0, -1, 2, 0}, {7.0, -1, 2, -1}},
    {{1.5, -1, 2, 0}, {4.0, 1, 2, 0}},
    {{1.5, 0, 1, 0}, {4.0, 0, 1, 0}},
    {{1.5, 1, 2, 0}, {4.0, 1, 2, 0}},
    {{1.0, 1, 2, 0}, {7.0, -1, 2, -1}},
}};
constexpr ElementTable kElementF{{
    {{1.5, 0, 1, 0}, {4.0, 0, 1, -1}},
    {{1.5, -1, 2, 0}, {4.0, -1, 2, -1}},
    {{2.0, -1, 2, 0}, {1.0, 1, 2, 0}},
    {{2.0, 0, 1, 0}, {1.0, -1, 2, 0}},
    {{2.0, 1, 2, 0}, {1.0, 1, 2, 0}},
    {{1.5, 1, 2, 0}, {4.0, -1, 2, -1}},
}};
constexpr ElementTable kElementA{{
    {{2.0, 0, 1, 1}, {1.0, -1, 2, 0}},
    {{2.0, 1, 2, 1}, {1.0, -1, 2, 0}},
    {{6.5, -1, 2, -1}, {1.0, -1, 2, 0}},
    {{6.5, 0, 1, -1}, {1.0, -1, 2, 0}},
    {{6.5, -1, 2, -1}, {1.0, 1, 2, 0}},
    {{2.0, 1, 2, 1}, {1.0, 1, 2, 0}},
}};
constexpr ElementTable kElementB{{
    {{6.5, 0, 1, 0}, {1.0, -1, 2, 0}},
    {{6.5, 1, 2, 0}, {1.0, 1, 2, 0}},
    {{6.0, 1, 2, 0}, {4.0, -1, 2, -1}},
    {{6.0, 0, 1, 0}, {4.0, 0, 1, -1}},
    {{6.0, -1, 2, 0}, {4.0, -1, 2, -1}},
    {{6.5, -1, 2, 0}, {1.0, 1, 2, 0}},
}};
constexpr ElementTable kElementC{{
    {{6.0, 0, 1, 0}, {4.0, 0, 1, 0}},
    {{6.0, 1, 2, 0}, {4.0, 1, 2, 0}},
    {{5.5, 1, 2, 0}, {7.0, -1, 2, -1}},
    {{5.5, 0, 1, 0}, {7.0, 1, 2, -1}},
    {{5.5, -1, 2, 0}, {7.0, -1, 2, -1}},
    {{6.0, -1, 2, 0}, {4.0, 1, 2, 0}},
}};
constexpr ElementTable kElementD{{
    {{1.0, 0, 1, 1}, {7.0, 1, 2, 0}},
    {{1.0, 1, 2, 1}, {7.0, -1, 2, 0}},
    {{5.5, -1, 2, -1}, {7.0, -1, 2, 0}},
    {{5.5, 0, 1, -1}, {7.0, 1, 2, 0}},
    {{5.5, -1, 2, -1}, {7.0, 1, 2, 0}},
    {{1.0, 1, 2, 1}, {7.0, 1, 2, 0}},
}};
constexpr ElementTable kElementG{{
    {{1.5, 0, 1, 1}, {4.0, 0, 1, 0}},
    {{1.5, 1, 2, 1}, {4.0, -1, 2, 0}},
    {{6.0, -1, 2, -1}, {4.0, -1, 2, 0}},
    {{6.0, 0, 1, -1}, {4.0, 0, 1, 0}},
    {{6.0, -1, 2, -1}, {4.0, 1, 2, 0}},
    {{1.5, 1, 2, 1}, {4.0, 1, 2, 0}},
}};
// 1.25 T wide and T high, right of the lower tip of c, centred on the bottom line.
constexpr ElementTable kDecimalPoint{{
    {{5.5, 1, 4, 1}, {7.0, 0, 1, 0}},
    {{5.5, 1, 2, 1}, {7.0, -1, 2, 0}},
    {{5.5, 5, 4, 0}, {7.0, -1, 2, 0}},
    {{5.5, 3, 2, 0}, {7.0, 0, 1, 0}},
    {{5.5, 5, 4, 0}, {7.0, 1, 2, 0}},
    {{5.5, 1, 2, 1}, {7.0, 1, 2, 0}},
}};
// 4T/3 wide and high, flat top and bottom, centred in the upper half (4u, 2.5v).
constexpr ElementTable kUpperColonDot{{
    {{4.0, -1, 3, 0}, {2.5, 2, 3, 0}},
    {{4.0, -2, 3, 0}, {2.5, 0, 1, 0}},
    {{4.0, -1, 3, 0}, {2.5, -2, 3, 0}},
    {{4.0, 1, 3, 0}, {2.5, -2, 3, 0}},
    {{4.0, 2, 3, 0}, {2.5, 0, 1, 0}},
    {{4.0, 1, 3, 0}, {2.5, 2, 3, 0}},
}};
// The same hexagon centred in the lower half (3.5u, 5.5v).
constexpr ElementTable kLowerColonDot{{
    {{3.5, -1, 3, 0}, {5.5, 2, 3, 0}},
    {{3.5, -2, 3, 0}, {5.5, 0, 1, 0}},
    {{3.5, -1, 3, 0}, {5.5, -2, 3, 0}},
    {{3.5, 1, 3, 0}, {5.5, -2, 3, 0}},
    {{3.5, 2, 3, 0}, {5.5, 0, 1, 0}},
    {{3.5, 1, 3, 0}, {5.5, 2, 3, 0}},
}};

constexpr std::array<const ElementTable*, 8> kSevenSegmentElements{
    &kElementE, &kElementF, &kElementA, &kElementB, &kElementC, &kElementD, &kElementG, &kDecimalPoint};
constexpr std::array<const ElementTable*, 10> kNineSegmentElements{
    &kElementE, &kElementF, &kElementA,      &kElementB,      &kElementC,
    &kElementD, &kElementG, &kUpperColonDot, &kLowerColonDot, &kDecimalPoint};

constexpr int kMatrixRows = 7;
constexpr int kMatrixColumns = 5;

// T divisors (normal, hover-widened) and lower bound, by IndicatorStyle.
struct SegmentWidthRule
{
    double divisor;
    double widenedDivisor;
    double lowerBound;
};
constexpr std::array<SegmentWidthRule, 3> kSegmentWidthRules{{
    {8.0, 6.0, 2.0}, // isThin
    {6.0, 5.0, 3.0}, // isNormal
    {5.0, 4.5, 4.0}, // isThick
}};

// Dot size from its pitch: num * pitch / den - 1, raised to the lower bound.
// Hover-widening makes the dots one step smaller.
struct DotSizeRule
{
    double num;
    double den;
    double widenedNum;
    double widenedDen;
    double lowerBound;
};
constexpr std::array<DotSizeRule, 3> kDotSizeRules{{
    {2.0, 3.0, 1.0, 2.0, 1.5}, // isThin
    {3.0, 4.0, 2.0, 3.0, 2.5}, // isNormal
    {1.0, 1.0, 3.0, 4.0, 3.5}, // isThick
}};

std::size_t styleIndex(TOVIndicatorStyle style)
{
    return std::min<std::size_t>(style, kSegmentWidthRules.size() - 1);
}

double cellWidth(const CellRect& cell)
{
    return static_cast<double>(std::int64_t{cell.right} - cell.left);
}

double cellHeight(const CellRect& cell)
{
    return static_cast<double>(std::int64_t{cell.bottom} - cell.top);
}

int evaluateTerm(const Term& term, double unit, double t)
{
    return saturatingAdd(truncToInt(term.grid * unit + (term.tNum * t) / term.tDen), term.add);
}

// The segment vertices of one element for grid units u, v and thickness t.
std::array<Point, 6> elementVertices(const ElementTable& table, double u, double v, double t)
{
    std::array<Point, 6> points;
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = {evaluateTerm(table[i].x, u, t), evaluateTerm(table[i].y, v, t)};
    return points;
}

const ElementTable* elementOf(TOVIndicatorKind kind, int index)
{
    if (kind == ik9segment && index >= 1 && index <= static_cast<int>(kNineSegmentElements.size()))
        return kNineSegmentElements[index - 1];
    if (kind != ik9segment && index >= 1 && index <= static_cast<int>(kSevenSegmentElements.size()))
        return kSevenSegmentElements[index - 1];
    return nullptr;
}

double dotSize(double pitch, const CellShape& shape)
{
    const DotSizeRule& rule = kDotSizeRules[styleIndex(shape.style)];
    const bool widened = shape.widening == CellWidening::HoverWidened;
    const double size =
        widened ? rule.widenedNum * pitch / rule.widenedDen - 1.0 : rule.num * pitch / rule.den - 1.0;
    return size < rule.lowerBound ? rule.lowerBound : size;
}

// The matrix layout of one cell: side margin, pitches and dot size.
struct MatrixLayout
{
    int margin;
    double pitchX;
    double pitchY;
    int dotWidth;
    int dotHeight;
};

MatrixLayout layoutMatrix(const CellRect& cell, const CellShape& shape)
{
    const double w = cellWidth(cell);
    const double h = cellHeight(cell);
    const int margin = saturatingAdd(truncToInt(w / 8.0 / 2.0), 1);
    const double pitchX = (w - 2.0 * margin) / kMatrixColumns;
    const double pitchY = h / kMatrixRows;
    return {margin, pitchX, pitchY, truncToInt(dotSize(pitchX, shape)), truncToInt(dotSize(pitchY, shape))};
}

std::array<Point, 4> matrixDotVertices(const MatrixLayout& layout, int row, int col)
{
    const int x0 = truncToInt((col - 1) * layout.pitchX + layout.margin);
    const int y0 = truncToInt((row - 1) * layout.pitchY);
    const int x1 = saturatingAdd(x0, layout.dotWidth);
    const int y1 = saturatingAdd(y0, layout.dotHeight);
    return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
}

template <std::size_t N> void emitMoved(std::array<Point, N> points, const CellRect& cell, PolyPoly& dest)
{
    for (Point& p : points) {
        p.x = saturatingAdd(p.x, cell.left);
        p.y = saturatingAdd(p.y, cell.top);
    }
    AddPolygon(dest, points);
}

} // namespace

int elementCount(TOVIndicatorKind kind)
{
    switch (kind) {
    case ik5x7matrix:
        return kMatrixRows * kMatrixColumns;
    case ik9segment:
        return static_cast<int>(kNineSegmentElements.size());
    default:
        return static_cast<int>(kSevenSegmentElements.size());
    }
}

double segmentWidth(double width, double height, TOVIndicatorStyle style, CellWidening widening)
{
    const SegmentWidthRule& rule = kSegmentWidthRules[styleIndex(style)];
    const double divisor = widening == CellWidening::HoverWidened ? rule.widenedDivisor : rule.divisor;
    const double t = std::min(width / divisor, height / divisor);
    return t < rule.lowerBound ? rule.lowerBound : t;
}

std::array<Point, 6> BuildSegment(const CellRect& cell, int index, const CellShape& shape)
{
    const ElementTable* element = elementOf(shape.kind, index);
    if (element == nullptr)
        return {};
    const double w = cellWidth(cell);
    const double h = cellHeight(cell);
    return elementVertices(*element, w / 8.0, h / 8.0, segmentWidth(w, h, shape.style, shape.widening));
}

std::array<Point, 4> BuildMatrixDot(const CellRect& cell, int row, int col, const CellShape& shape)
{
    return matrixDotVertices(layoutMatrix(cell, shape), row, col);
}

void AddPolygon(PolyPoly& dest, std::span<const Point> polygon)
{
    dest.points.insert(dest.points.end(), polygon.begin(), polygon.end());
    dest.counts.push_back(static_cast<std::int32_t>(polygon.size()));
    ++dest.n;
}

void AppendPolyPoly(PolyPoly& dest, const PolyPoly& src)
{
    dest.points.insert(dest.points.end(), src.points.begin(), src.points.end());
    dest.counts.insert(dest.counts.end(), src.counts.begin(), src.counts.end());
    dest.n += src.n;
}

void clearPolyPoly(PolyPoly& polys)
{
    polys.points.clear();
    polys.counts.clear();
    polys.n = 0;
}

void BuildSignPolygons(const CellRect& cell, char16_t sign, bool decimalPoint, const CellShape& shape,
                       PolyPoly& lit, PolyPoly& unlit)
{
    clearPolyPoly(lit);
    clearPolyPoly(unlit);
    if (shape.kind == ik5x7matrix) {
        const MatrixRows& rows = matrixPattern(sign);
        const MatrixLayout layout = layoutMatrix(cell, shape);
        for (int row = 1; row <= kMatrixRows; ++row) {
            for (int col = 1; col <= kMatrixColumns; ++col) {
                const bool on = rows[row - 1][col - 1] == '1';
                emitMoved(matrixDotVertices(layout, row, col), cell, on ? lit : unlit);
            }
        }
        return;
    }
    const std::string pattern = segmentPattern(shape.kind, sign, decimalPoint);
    const double w = cellWidth(cell);
    const double h = cellHeight(cell);
    const double t = segmentWidth(w, h, shape.style, shape.widening);
    for (int index = 1; index <= static_cast<int>(pattern.size()); ++index) {
        const ElementTable* element = elementOf(shape.kind, index);
        emitMoved(elementVertices(*element, w / 8.0, h / 8.0, t), cell,
                  pattern[index - 1] == '1' ? lit : unlit);
    }
}

} // namespace orvik
