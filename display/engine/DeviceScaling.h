// The display drawn for a screen whose device pixel ratio is not 1: the
// settings a designer would give the display drawn r times as large, the size
// of the picture in device pixels, and a device-pixel region brought back to
// the logical pixels that a window shape is given in. At ratio 1 every
// function returns its input unchanged.
#pragma once

#include "display/engine/IndicatorTypes.h"
#include "display/engine/Materials.h"

#include <QRegion>
#include <QSize>

namespace orvik {

// A length of pixels at ratio times the size, rounded to nearest (halves away
// from zero, so that a negative gap scales like a positive one).
int scaledLength(int length, double ratio);

// Every pixel-valued setting scaled by ratio: IndicatorWidth, IndicatorHeight,
// IndicatorGap and both bevel widths. Sizes and widths stay at least 1; counts,
// the angle, colours and modes are not pixels and stay as they are.
IndicatorSettings scaledSettings(const IndicatorSettings& settings, double ratio);

// The control's size in device pixels: each side scaled, at least 1.
QSize deviceSize(QSize logicalSize, double ratio);

// The materials as pictures ratio times as large (smoothly resampled), with
// their shades derived again over backdrop (the resolved BackColor), so that
// a tiled material keeps its logical size on the screen. Empty materials stay
// empty.
MaterialSet scaledMaterials(const MaterialSet& materials, TOVMaterialShadowMode shadowMode, Color backdrop,
                            double ratio);

// A region of device pixels as logical pixels within logicalSize: a logical
// pixel belongs to the result when the device pixel under its centre belongs
// to deviceRegion.
QRegion logicalRegion(const QRegion& deviceRegion, double ratio, QSize logicalSize);

} // namespace orvik
