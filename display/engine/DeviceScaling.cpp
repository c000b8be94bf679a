// The display's settings, size, materials and regions between logical and
// device pixels.
#include "display/engine/DeviceScaling.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvik {

namespace {

// Absorbs the rounding error of a / ratio so that a centre falling exactly on
// a device pixel's edge counts for the pixel that starts there.
constexpr double kEdgeTolerance = 1e-9;

// The first logical index whose centre lies at or beyond device coordinate a.
int firstLogicalAtOrBeyond(int a, double ratio)
{
    return static_cast<int>(std::ceil(a / ratio - 0.5 - kEdgeTolerance));
}

QImage scaledPicture(const QImage& picture, double ratio)
{
    if (!hasMaterial(picture))
        return picture;
    return picture.scaled(std::max(1, scaledLength(picture.width(), ratio)),
                          std::max(1, scaledLength(picture.height(), ratio)), Qt::IgnoreAspectRatio,
                          Qt::SmoothTransformation);
}

} // namespace

int scaledLength(int length, double ratio)
{
    if (ratio == 1.0)
        return length;
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    return static_cast<int>(std::lround(std::clamp(length * ratio, kLowest, kHighest)));
}

IndicatorSettings scaledSettings(const IndicatorSettings& settings, double ratio)
{
    IndicatorSettings scaled = settings;
    scaled.IndicatorWidth = std::max(1, scaledLength(settings.IndicatorWidth, ratio));
    scaled.IndicatorHeight = std::max(1, scaledLength(settings.IndicatorHeight, ratio));
    scaled.IndicatorGap = scaledLength(settings.IndicatorGap, ratio);
    scaled.InnerBevelWidth = std::max(1, scaledLength(settings.InnerBevelWidth, ratio));
    scaled.OuterBevelWidth = std::max(1, scaledLength(settings.OuterBevelWidth, ratio));
    return scaled;
}

QSize deviceSize(QSize logicalSize, double ratio)
{
    return {std::max(1, scaledLength(logicalSize.width(), ratio)),
            std::max(1, scaledLength(logicalSize.height(), ratio))};
}

MaterialSet scaledMaterials(const MaterialSet& materials, TOVMaterialShadowMode shadowMode, Color backdrop,
                            double ratio)
{
    if (ratio == 1.0)
        return materials;
    MaterialSet scaled;
    scaled.back = scaledPicture(materials.back, ratio);
    scaled.fore = scaledPicture(materials.fore, ratio);
    BuildMaterialShades(scaled, shadowMode, backdrop);
    return scaled;
}

QRegion logicalRegion(const QRegion& deviceRegion, double ratio, QSize logicalSize)
{
    if (ratio == 1.0)
        return deviceRegion.intersected(QRect(QPoint(), logicalSize));
    // The centre mapping is monotonic along each axis, so every device
    // rectangle becomes one logical rectangle.
    QRegion logical;
    for (const QRect& rect : deviceRegion) {
        const int left = firstLogicalAtOrBeyond(rect.left(), ratio);
        const int top = firstLogicalAtOrBeyond(rect.top(), ratio);
        const int right = firstLogicalAtOrBeyond(rect.left() + rect.width(), ratio);
        const int bottom = firstLogicalAtOrBeyond(rect.top() + rect.height(), ratio);
        if (right > left && bottom > top)
            logical += QRect(left, top, right - left, bottom - top);
    }
    return logical.intersected(QRect(QPoint(), logicalSize));
}

} // namespace orvik
