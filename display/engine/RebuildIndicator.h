// The whole drawing of the segment display, computed from its settings without
// any window: polygons, off-screen picture, clip region and window outline.
// This is the engine's entry point for the widget, the preview tool and tests.
#pragma once

#include "display/engine/IndicatorTypes.h"
#include "display/engine/Materials.h"
#include "display/engine/PointTransforms.h"
#include "display/engine/SystemColors.h"

#include <QImage>
#include <QRegion>
#include <QSize>
#include <array>
#include <cstdint>
#include <optional>

namespace orvik {

// The largest off-screen picture, 64 M pixels (256 MB at 32 bits per pixel).
inline constexpr std::int64_t kMaxCanvasPixels = std::int64_t{1} << 26;

// Whether a control of this size gets a picture: both sides at least 1 and
// at most kMaxCanvasPixels in all. A larger control's picture stays empty, and
// so does its window shape.
bool canvasFits(QSize controlSize);

// What one rebuild produces.
struct IndicatorDrawing
{
    PolyPoly black;              // lit elements, control coordinates
    PolyPoly gray;               // unlit elements
    QImage canvas;               // exactly width x height, 32 bits per pixel
    std::optional<QRegion> clip; // ClipRGN: none for tmNone
};

// The rebuild: layout, geometry, transform, background, bevels, segments, clip.
// controlSize is the control's current Width x Height. Never throws; a canvas
// too large to allocate leaves the picture empty.
IndicatorDrawing RebuildIndicator(const IndicatorSettings& settings, const MaterialSet& materials,
                                  bool moused, QSize controlSize, const SystemColors& systemColors);

// The same rebuild into an existing drawing: its picture's memory is reused
// when the control's size is unchanged (a picture shared elsewhere is copied
// first), which spares large displays a fresh allocation on every rebuild.
void rebuildIndicatorInto(IndicatorDrawing& drawing, const IndicatorSettings& settings,
                          const MaterialSet& materials, bool moused, QSize controlSize,
                          const SystemColors& systemColors);

// The four corners of the indicator, turned and centred in the control like
// everything else: the window shape's outline.
std::array<Point, 4> windowOutline(const IndicatorSettings& settings, QSize controlSize);

// The window shape: the region of windowOutline within the control's rectangle,
// scan-converted like every other region of the drawing. Empty for a control
// whose picture is capped (CanvasFits false): there is nothing to show, and
// the region of so large a control would cost far more than the picture.
QRegion windowShapeRegion(const IndicatorSettings& settings, QSize controlSize);

} // namespace orvik
