// The window icon with a progress bar drawn across its lower part: the geometry
// of the bar at each icon size, its colours, and the drawing.
#pragma once

#include "sorvo/Identity.h"
#include "taskbar/ProgressLook.h"

#include <QColor>
#include <QIcon>
#include <QRect>
#include <array>

namespace sorvo::taskbar {

// The sizes drawn, those of the embedded window icon; taskbars pick the nearest.
inline constexpr std::array kProgressIconSizes = sorvo::identity::kWindowIconSizes;

// The bar's frame and, inside it, the trough that the fill grows in, for a
// square icon of the given size in pixels.
QRect progressBarFrame(int size);
QRect progressBarTrough(int size);
// The bar advances in the pixel steps of the largest size's trough, and every size
// shows the same step, so the icon changes once a step, not once for each size's
// own pixel. The step of a fraction: 0 to progressFillSteps(), never the last
// before the fraction is 1.
inline int progressFillSteps()
{
    return progressBarTrough(kProgressIconSizes.back()).width();
}
int progressFillStep(double fraction);
// Filled pixels from the left of the trough at the step of the fraction.
int progressFillWidth(int size, double fraction);

QColor progressBarColour(TTaskBarProgressStyle style);

// The application's icon, or a plain square where it has none.
QIcon plainApplicationIcon();

// The base icon at every size of progressIconSizes with the bar of the look drawn
// in; the base icon itself for tbpsNone.
QIcon drawProgressIcon(const QIcon& base, const ProgressLook& look);

} // namespace sorvo::taskbar
