// The shapes of one character cell: six-point segments, colon dots and decimal
// point on an eighths grid of the cell, four-point dots of the 5x7 matrix, and
// the appends that gather polygons into poly-polygons. Every coordinate is
// computed in double precision and truncated toward zero.
#pragma once

#include "display/engine/IndicatorTypes.h"

#include <array>
#include <span>

namespace orvik {

// A cell rectangle; only its size and its top-left corner matter.
struct CellRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Hover-widened cells (pointer over the control with maWidth or maBoth) draw
// their segments one step thicker and their matrix dots one step smaller.
enum class CellWidening : std::uint8_t
{
    Normal,
    HoverWidened
};

// What the shapes depend on besides the cell rectangle.
struct CellShape
{
    TOVIndicatorKind kind = ik7segment;
    TOVIndicatorStyle style = isNormal;
    CellWidening widening = CellWidening::Normal;
};

// Elements per cell: 8 (ik7segment), 10 (ik9segment) or 35 (ik5x7matrix).
int elementCount(TOVIndicatorKind kind);

// The thickness T of the segments of a width x height cell, raised to the
// style's lower bound (2, 3 or 4) when below it.
double segmentWidth(double width, double height, TOVIndicatorStyle style, CellWidening widening);

// The six vertices of element index (1..8 for ik7segment, 1..10 for
// ik9segment), relative to the cell's top-left corner. Index 8 is the decimal
// point on ik7segment and the upper colon dot on ik9segment.
std::array<Point, 6> BuildSegment(const CellRect& cell, int index, const CellShape& shape);

// The four vertices (top left, top right, bottom right, bottom left) of the
// dot in row 1..7 and column 1..5, relative to the cell's top-left corner.
std::array<Point, 4> BuildMatrixDot(const CellRect& cell, int row, int col, const CellShape& shape);

// Appends one polygon and its vertex count.
void AddPolygon(PolyPoly& dest, std::span<const Point> polygon);

// Appends all polygons of src after those of dest.
void AppendPolyPoly(PolyPoly& dest, const PolyPoly& src);
// Empties the list, keeping its memory for the next build.
void clearPolyPoly(PolyPoly& polys);

// Every element of the cell showing sign, each exactly once: lit elements into
// lit, unlit ones into unlit, both emptied first, in element order and moved
// by the cell's corner. decimalPoint matters on the segment kinds only.
void BuildSignPolygons(const CellRect& cell, char16_t sign, bool decimalPoint, const CellShape& shape,
                       PolyPoly& lit, PolyPoly& unlit);

} // namespace orvik
