// The rules of the display's properties and of its size, the same for every
// front end (the widget, the Qt Quick item): which values a setter refuses,
// what a colour scheme replaces, the angle a front end in degrees draws, the
// bounding size of the turned indicator, how an upright indicator follows
// the size it is given, and the smallest size at which it still shows its
// cells. No widgets, no windows.
//
// The Qt Quick item (display/quick) and the widget
// (display/OrvikLiquidIndicator.cpp) both follow these; neither keeps a copy.
#pragma once

#include "display/engine/IndicatorTypes.h"

#include <QColor>
#include <QSize>
#include <optional>

namespace orvik {

// The least value of a count or a size in pixels (SignNumber,
// IndicatorWidth, IndicatorHeight, InnerBevelWidth, OuterBevelWidth): a
// smaller one is refused and the old value stays.
inline constexpr int kLeastCount = 1;

// The largest side a control takes (Qt's QWIDGETSIZE_MAX): the bounding size
// is held there, so that a control's right and bottom edges stay in int.
inline constexpr int kMaxControlSide = (1 << 24) - 1;

// Stores value into field unless it is equal; whether it was stored.
template <typename T, typename U> bool storeChanged(T& field, U value)
{
    if (field == static_cast<T>(value))
        return false;
    field = static_cast<T>(value);
    return true;
}

// Stores a count or size unless it is below kLeastCount or equal.
inline bool storeCount(int& field, int value)
{
    return value >= kLeastCount && storeChanged(field, value);
}

// Records scheme and replaces the five colours by the scheme's. It always
// acts, also on the scheme already held, which re-applies its colours; a
// value outside the seven schemes is recorded and changes no colour.
void chooseColorScheme(IndicatorSettings& settings, TOVColorScheme scheme);

// A scheme chosen while the display was loading, applied when loading ends:
// each of the five colours that still holds the value it had when the
// scheme was chosen (recordedOver) takes the scheme's; a colour set after
// the scheme keeps the value it was given.
void applyRecordedScheme(IndicatorSettings& settings, const IndicatorSettings& recordedOver);

// Whether a colour can be drawn as given: the display draws opaque colours
// only (TransparentMode makes parts of it see-through), so an invalid or
// see-through colour is refused rather than drawn as something else.
bool isDrawableColor(const QColor& color);

// An angle in degrees as the tenths of a degree the display is drawn at:
// rounded to the nearest tenth (halves away from zero), held within int.
// Not a number gives 0.
int angleTenths(double degrees);

// The bounding size of the indicator turned by angle (tenths), each side
// held at kMaxControlSide: the size a control asks for and, turned, keeps.
QSize controlBoundingSize(int indicatorWidth, int indicatorHeight, int angle);

// The indicator size that an upright display takes in a control of
// controlSize: at 0 and 180 degrees that size, at 90 and 270 degrees with its
// sides swapped, each side at least 1. None at any other angle, where the
// indicator keeps its size.
std::optional<QSize> uprightIndicatorSize(QSize controlSize, int angle);

// The smallest control size at which every cell still shows its segments or
// dots as separate strokes within the bevels and the gap, turned with the
// display and never more than hint (the control's size hint). At an angle
// that is not upright the control keeps its size: hint itself.
QSize minimumControlSize(const IndicatorSettings& settings, QSize hint);

} // namespace orvik
