// The point transforms that carry the drawing from the indicator frame into
// control coordinates: shift, rotation about the origin and about a centre,
// and the bounding size of the turned indicator. Angles are tenths of a degree,
// positive turning counter-clockwise on the screen (y grows downwards).
#pragma once

#include "display/engine/IndicatorTypes.h"

#include <QSize>
#include <span>

namespace orvik {

// Adds (dx, dy) to every point (saturating at the int limits).
void OffsetPoints(std::span<Point> points, int dx, int dy);

// Turns every point about (0, 0) through polar coordinates: distance and polar
// angle (y up), new point (Round(d cos g), -Round(d sin g)). Points whose
// distance rounds to 0 stay. Angle 0 leaves every point unchanged.
void RotatePoints(std::span<Point> points, int angle);

// RotatePoints about the origin, then every point moved by the separately
// rounded offset that brings the turned centre back onto (centerX, centerY).
void RotatePointsAround(std::span<Point> points, int centerX, int centerY, int angle);

// The same transform as RotatePointsAround followed by OffsetPoints: the
// indicator frame to control coordinates, for the indicator of iw x ih centred
// in a control of controlSize.
void indicatorToControl(std::span<Point> points, int iw, int ih, int angle, QSize controlSize);

// The smallest upright size that holds the IW x IH indicator turned by angle;
// computed in extended precision, each side rounded half to even.
QSize boundingSize(int indicatorWidth, int indicatorHeight, int angle);

} // namespace orvik
