// The display's angle, in tenths of a degree (any int, positive turning
// counter-clockwise on the screen): its value in radians and how the turned
// indicator stands.
#pragma once

#include <cmath>
#include <concepts>
#include <numbers>

namespace orvik {

// Tenths of a degree in a full turn.
constexpr int kFullTurn = 3600;

// The angle in radians, computed in the precision of Real.
template <std::floating_point Real = double> constexpr Real radiansOf(int tenths)
{
    return static_cast<Real>(tenths) * std::numbers::pi_v<Real> / Real(1800);
}

// The angle brought into 0..3599.
constexpr int normalizedAngle(int tenths)
{
    return ((tenths % kFullTurn) + kFullTurn) % kFullTurn;
}

enum class Posture
{
    Level,  // 0, 180, 360 ... degrees: the indicator's sides lie as drawn
    OnSide, // 90, 270 ... degrees: its sides swapped
    Turned  // any other angle
};

// Below this |sin| or |cos| an angle counts as upright.
constexpr double kUprightTolerance = 0.0001;

// How an indicator turned by the angle stands, judged in extended precision.
inline Posture postureAt(int tenths)
{
    const long double turn = radiansOf<long double>(tenths);
    if (std::fabs(static_cast<double>(std::sin(turn))) < kUprightTolerance)
        return Posture::Level;
    if (std::fabs(static_cast<double>(std::cos(turn))) < kUprightTolerance)
        return Posture::OnSide;
    return Posture::Turned;
}

} // namespace orvik
