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
#include <optional>

namespace sorvo::display {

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
void RebuildIndicatorInto(IndicatorDrawing& drawing, const IndicatorSettings& settings,
                          const MaterialSet& materials, bool moused, QSize controlSize,
                          const SystemColors& systemColors);

// The four corners of the indicator, turned and centred in the control like
// everything else: the window shape's outline.
std::array<Point, 4> WindowOutline(const IndicatorSettings& settings, QSize controlSize);

// The window shape: the region of WindowOutline within the control's rectangle,
// scan-converted like every other region of the drawing.
QRegion WindowShapeRegion(const IndicatorSettings& settings, QSize controlSize);

} // namespace sorvo::display
