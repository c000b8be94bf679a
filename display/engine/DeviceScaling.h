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

// The materials as the drawing of a control of logicalSize lays them at
// ratio, with the back material's shades derived over backdrop (the resolved
// BackColor). A material is drawn ratio times as large (smoothly resampled),
// so that a tiled one keeps its logical size on the screen and the picture is
// the one of ratio 1 drawn larger. A material of more than kMaxMaterialPixels
// at that size is drawn from a copy of what the drawing shows of it: tiled,
// the part under the drawing; stretched, the whole scaled down to the
// drawing's device pixels. At ratio 1 a material within the bound is drawn
// as it is. Empty materials stay empty.
MaterialSet drawnMaterials(const MaterialSet& materials, const IndicatorSettings& settings, Color backdrop,
                           QSize logicalSize, double ratio);

// What drawnMaterials makes its result from, apart from the backdrop and the
// shadow mode: equal keys give equal drawn materials. The placements and the
// size count only for a material drawn from a copy of its shown part.
struct DrawnMaterialKey
{
    qint64 back = 0; // QImage::cacheKey of each material
    qint64 fore = 0;
    double ratio = 1.0;
    TOVMaterialMode backMode = mmStretch;
    TOVMaterialMode foreMode = mmStretch;
    QSize size;
    bool operator==(const DrawnMaterialKey&) const = default;
};
DrawnMaterialKey drawnMaterialKey(const MaterialSet& materials, const IndicatorSettings& settings,
                                  QSize logicalSize, double ratio);

// A region of device pixels as logical pixels within logicalSize: a logical
// pixel belongs to the result when the device pixel under its centre belongs
// to deviceRegion.
QRegion logicalRegion(const QRegion& deviceRegion, double ratio, QSize logicalSize);

} // namespace orvik
