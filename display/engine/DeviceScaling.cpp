// The display's settings, size, materials and regions between logical and
// device pixels.
#include "display/engine/DeviceScaling.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sorvo::display {

namespace {

// Absorbs the rounding error of a / ratio so that a centre falling exactly on
// a device pixel's edge counts for the pixel that starts there.
constexpr double EdgeTolerance = 1e-9;

// The first logical index whose centre lies at or beyond device coordinate a.
int FirstLogicalAtOrBeyond(int a, double ratio)
{
    return static_cast<int>(std::ceil(a / ratio - 0.5 - EdgeTolerance));
}

QImage ScaledPicture(const QImage& picture, double ratio)
{
    if (!HasMaterial(picture) || picture.height() == 0)
        return picture;
    return picture.scaled(std::max(1, ScaledLength(picture.width(), ratio)),
                          std::max(1, ScaledLength(picture.height(), ratio)), Qt::IgnoreAspectRatio,
                          Qt::SmoothTransformation);
}

} // namespace

int ScaledLength(int length, double ratio)
{
    if (ratio == 1.0)
        return length;
    constexpr double Lowest = std::numeric_limits<int>::min();
    constexpr double Highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::lround(std::clamp(length * ratio, Lowest, Highest)));
}

IndicatorSettings ScaledSettings(const IndicatorSettings& settings, double ratio)
{
    IndicatorSettings scaled = settings;
    scaled.IndicatorWidth = std::max(1, ScaledLength(settings.IndicatorWidth, ratio));
    scaled.IndicatorHeight = std::max(1, ScaledLength(settings.IndicatorHeight, ratio));
    scaled.IndicatorGap = ScaledLength(settings.IndicatorGap, ratio);
    scaled.InnerBevelWidth = std::max(1, ScaledLength(settings.InnerBevelWidth, ratio));
    scaled.OuterBevelWidth = std::max(1, ScaledLength(settings.OuterBevelWidth, ratio));
    return scaled;
}

QSize DeviceSize(QSize logicalSize, double ratio)
{
    return {std::max(1, ScaledLength(logicalSize.width(), ratio)),
            std::max(1, ScaledLength(logicalSize.height(), ratio))};
}

MaterialSet ScaledMaterials(const MaterialSet& materials, TOVMaterialShadowMode shadowMode, Color backdrop,
                            double ratio)
{
    if (ratio == 1.0)
        return materials;
    MaterialSet scaled;
    scaled.back = ScaledPicture(materials.back, ratio);
    scaled.fore = ScaledPicture(materials.fore, ratio);
    BuildMaterialShades(scaled, shadowMode, backdrop);
    return scaled;
}

QRegion LogicalRegion(const QRegion& deviceRegion, double ratio, QSize logicalSize)
{
    if (ratio == 1.0)
        return deviceRegion.intersected(QRect(QPoint(), logicalSize));
    // The centre mapping is monotonic along each axis, so every device
    // rectangle becomes one logical rectangle.
    QRegion logical;
    for (const QRect& rect : deviceRegion) {
        const int left = FirstLogicalAtOrBeyond(rect.left(), ratio);
        const int top = FirstLogicalAtOrBeyond(rect.top(), ratio);
        const int right = FirstLogicalAtOrBeyond(rect.left() + rect.width(), ratio);
        const int bottom = FirstLogicalAtOrBeyond(rect.top() + rect.height(), ratio);
        if (right > left && bottom > top)
            logical += QRect(left, top, right - left, bottom - top);
    }
    return logical.intersected(QRect(QPoint(), logicalSize));
}

} // namespace sorvo::display
