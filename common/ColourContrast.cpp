/*
 * Turns colours into relative luminances, compares them as a ratio, and uses that ratio both to
 * tell light grounds from dark and to step a colour's lightness until it stands out enough. Alpha
 * plays no part in the measurement.
 */
#include "common/ColourContrast.h"

#include <algorithm>
#include <cmath>

namespace {

double relativeLuminance(const QColor& colour)
{
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    // Ordering the two makes the result symmetric and at least 1; black and white give 1.05 / 0.05
    // = 21.
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isLightGround(const QColor& ground)
{
    return contrastRatio(Qt::black, ground) >= contrastRatio(Qt::white, ground);
}

QColor withContrastFloor(const QColor& colour, const QColor& ground, double ratio)
{
    if (contrastRatio(colour, ground) >= ratio)
        return colour;
    // Towards the end of the lightness scale that lies further from the
    // ground: on a mid-grey ground the one with the more contrast.
    const bool darker = isLightGround(ground);
    const QColor hsl = colour.toHsl();
    const int hue = hsl.hslHue();
    const int saturation = hsl.hslSaturation();
    int lightness = hsl.lightness();
    QColor moved = colour;
    // Stops at lightness 0 or 255 even if the ratio is still not reached, so the result can fall
    // short of it.
    while (contrastRatio(moved, ground) < ratio && lightness != (darker ? 0 : 255)) {
        lightness += darker ? -1 : 1;
        moved = QColor::fromHsl(hue, saturation, lightness, colour.alpha()).toRgb();
    }
    return moved;
}
