// Painting the parts of the drawing onto the off-screen picture: the
// background, one bevel, the lit and the unlit elements, each in its colour or
// material, and the union of what was drawn kept as the clip region in the
// transparent modes.
#pragma once

#include "display/engine/Bevels.h"
#include "display/engine/Materials.h"
#include "display/engine/SystemColors.h"

#include <QImage>
#include <QRegion>
#include <optional>

namespace orvik {

// The picture being painted and the clip region collected on the way (none in
// tmNone). A null canvas paints nothing but still collects the clip region.
struct PaintTarget
{
    QImage& canvas;
    std::optional<QRegion>& clip;
};

// BackColor over the whole canvas, and the back material laid over it by
// MaterialMode; whatever the canvas held before never shows.
void paintBackground(PaintTarget target, const IndicatorSettings& settings, const MaterialSet& materials,
                     const SystemColors& systemColors);

// One bevel whose outline is already in control coordinates: its four faces in
// the order of the lighting orientation, the first two light on a raised bevel
// and dark on a sunken one. bkNone paints and collects nothing.
void paintBevel(PaintTarget target, const BevelOutline& outline, TOVBevelKind kind, int orientation,
                const IndicatorSettings& settings, const MaterialSet& materials,
                const SystemColors& systemColors);

// Lit elements in NumberForeColor, NumberForeColor1 while hoverColor, or the
// fore material laid over NumberForeColor (not while hoverColor); they always
// enter the clip region.
void paintLitElements(PaintTarget target, const PolyPoly& black, bool hoverColor,
                      const IndicatorSettings& settings, const MaterialSet& materials,
                      const SystemColors& systemColors);

// Unlit elements in NumberBackColor or the shadow shade of the back material;
// they enter the clip region in tmBackOnly only.
void paintUnlitElements(PaintTarget target, const PolyPoly& gray, const IndicatorSettings& settings,
                        const MaterialSet& materials, const SystemColors& systemColors);

} // namespace orvik
