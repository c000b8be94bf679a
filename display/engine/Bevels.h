// The two bevels around the cells: their faces in the indicator frame and which
// faces take the light shade. Light falls from the top left of the screen, so
// the lighting follows the rotation in steps of a right angle.
#pragma once

#include "display/engine/IndicatorTypes.h"

#include <array>

namespace orvik {

// Faces named by the edge of the unrotated indicator they lie along; each is a
// quadrilateral, four points of the bevel outline in this order.
enum class BevelFace : std::uint8_t
{
    Top,
    Left,
    Bottom,
    Right
};

using BevelOutline = std::array<Point, 16>;

// The right angle nearest to the rotation (0, 90, 180 or 270 degrees), the
// diagonals going to 90 and 270: with a = angle mod 3600 in 0..3599,
// 0..449 and 3151..3599 give 0, 450..1350 give 90, 1351..2249 give 180 and
// 2250..3150 give 270. Exact for every int angle.
int lightingOrientation(int angle);

// The faces in drawing order for an orientation: the first two face the top
// and the left of the screen (light on a raised bevel, dark on a sunken one).
std::array<BevelFace, 4> faceDrawingOrder(int orientation);

// The outer bevel of width w along the edge of the IW x IH indicator.
BevelOutline outerBevelPoints(int iw, int ih, int w);

// The inner bevel of width v directly inside an outer one of width u
// (u = 0 when the outer bevel is not shown).
BevelOutline innerBevelPoints(int iw, int ih, int u, int v);

} // namespace orvik
