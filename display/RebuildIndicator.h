// The whole drawing of the segment display, computed from its settings without
// any window: polygons, off-screen picture, clip region and window outline.
// This is the engine's entry point for the widget, the preview tool and tests.
#pragma once

#include "display/IndicatorTypes.h"
#include "display/PointTransforms.h"
#include "display/SystemColors.h"

#include <QImage>
#include <QRegion>
#include <QSize>
#include <array>
#include <optional>

namespace sorvo::display {

// The back material with its three derived 24-bit shades, and the fore material.
// A null or zero-width image means "no material".
struct MaterialSet
{
    QImage back;   // as set, any pixel format
    QImage backD;  // dark shade (-64 per byte)
    QImage backL;  // light shade (+64 per byte)
    QImage backLD; // shadow shade for unlit segments, by MaterialShadowMode
    QImage fore;
};

// What one rebuild produces.
struct IndicatorDrawing
{
    PolyPoly black;               // lit elements, control coordinates
    PolyPoly gray;                // unlit elements
    QImage canvas;                // exactly width x height, 32 bits per pixel
    std::optional<QRegion> clip;  // ClipRGN: none for tmNone
};

// The rebuild: layout, geometry, transform, background, bevels, segments, clip.
// controlSize is the control's current Width x Height. Never throws; a canvas
// too large to allocate leaves the picture empty.
IndicatorDrawing RebuildIndicator(const IndicatorSettings& settings, const MaterialSet& materials, bool moused,
                                  QSize controlSize, const SystemColors& systemColors);

// The four corners of the indicator, turned and centred in the control like
// everything else: the window shape's outline.
std::array<Point, 4> WindowOutline(const IndicatorSettings& settings, QSize controlSize);

// Derives backD, backL and backLD from back.
void BuildMaterialShades(MaterialSet& materials, TOVMaterialShadowMode mode);

} // namespace sorvo::display
