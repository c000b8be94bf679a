// Contrast between two colours as WCAG 2 defines it (relative luminance of
// sRGB), and a colour moved just far enough in lightness to reach a given
// contrast against the ground it is drawn on.
#pragma once

#include <QColor>

// From 1 (the same luminance) to 21 (black and white).
double contrastRatio(const QColor& a, const QColor& b);

// The colour itself when it reaches `ratio` against ground; otherwise the
// colour of the same hue and saturation, darker on a light ground and lighter
// on a dark one, by the smallest step of lightness that reaches it (black or
// white at the end of the scale, which reach it whenever anything can).
QColor withContrastFloor(const QColor& colour, const QColor& ground, double ratio);

// Whether black reads at least as well as white on ground: a light ground.
bool isLightGround(const QColor& ground);
