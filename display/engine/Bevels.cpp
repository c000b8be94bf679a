// Bevel faces as point tables and the lighting by angle.
#include "display/engine/Bevels.h"

#include "display/engine/Angle.h"
#include "display/engine/IntegerConversions.h"

namespace orvik {
namespace {

int sub(int a, int b)
{
    // Widened first, since a difference such as 0 - INT_MIN does not fit an int.
    return saturateToInt(std::int64_t{a} - b);
}

int add(int a, int b)
{
    return saturatingAdd(a, b);
}

} // namespace

int lightingOrientation(int angle)
{
    // Negative angles wrap first: -450 becomes 3150, which fails the three tests below and gives
    // 270.
    const int a = normalizedAngle(angle);
    if (a <= 449 || a >= 3151)
        return 0;
    if (a <= 1350)
        return 90;
    if (a <= 2249)
        return 180;
    return 270;
}

// A counter-clockwise turn by 90 brings the Right edge to the top of the screen and the Top edge
// to the left, so those two lead. Values other than 90, 180 and 270 get the unrotated order.
std::array<BevelFace, 4> faceDrawingOrder(int orientation)
{
    using enum BevelFace;
    switch (orientation) {
    case 90:
        return {Top, Right, Left, Bottom};
    case 180:
        return {Bottom, Right, Top, Left};
    case 270:
        return {Left, Bottom, Right, Top};
    default:
        return {Top, Left, Bottom, Right};
    }
}

// Faces follow BevelFace order, four points each, and neighbours share a slanted corner edge. For
// 100 x 40 and w = 3 the top face is (0,0), (100,0), (97,3), (3,3).
BevelOutline outerBevelPoints(int iw, int ih, int w)
{
    const int iwMinusW = sub(iw, w);
    const int ihMinusW = sub(ih, w);
    return {{
        {0, 0},
        {iw, 0},
        {iwMinusW, w},
        {w, w}, // top
        {0, 0},
        {0, ih},
        {w, ihMinusW},
        {w, w}, // left
        {0, ih},
        {w, ihMinusW},
        {iwMinusW, ihMinusW},
        {iw, ih}, // bottom
        {iw, ih},
        {iwMinusW, ihMinusW},
        {iwMinusW, w},
        {iw, 0}, // right
    }};
}

BevelOutline innerBevelPoints(int iw, int ih, int u, int v)
{
    // With iw = 100, u = 3 and v = 2, near is 5, farX 95 and edgeX 97.
    const int near = add(v, u);          // v + u
    const int farX = sub(sub(iw, v), u); // IW - v - u
    const int farY = sub(sub(ih, v), u); // IH - v - u
    const int edgeX = sub(iw, u);        // IW - u
    const int edgeY = sub(ih, u);        // IH - u
    return {{
        {u, u},
        {edgeX, u},
        {farX, near},
        {near, near}, // top
        {u, u},
        {u, edgeY},
        {near, farY},
        {near, near}, // left
        {u, edgeY},
        {near, farY},
        {farX, farY},
        {edgeX, edgeY}, // bottom
        {edgeX, edgeY},
        {farX, farY},
        {farX, near},
        {edgeX, u}, // right
    }};
}

} // namespace orvik
