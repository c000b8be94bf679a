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

std::int64_t pixelsOf(QSize size)
{
    return std::int64_t{size.width()} * size.height();
}

// Whether material is drawn whole at ratio, rather than from its shown part.
bool drawnWhole(const QImage& material, double ratio)
{
    return pixelsOf(deviceSize(material.size(), ratio)) <= kMaxMaterialPixels;
}

// The pixel of the source of length `from` under the centre of pixel i of
// `to` pixels.
int nearest(int i, int from, int to)
{
    return static_cast<int>((std::int64_t{2} * i + 1) * from / (std::int64_t{2} * to));
}

// The format a picture is resampled in: 32 bits per pixel, premultiplied
// where it has an alpha channel. Qt resamples some other formats within
// themselves: a 1-bit picture scaled down stays 1-bit with a black and white
// colour table, whatever colours its own table held.
QImage::Format resamplingFormat(const QImage& picture)
{
    return picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

// picture sampled down to size: the pixel under each kept pixel's centre,
// taken a row at a time, so that no more than one row of it is ever held at
// 32 bits per pixel.
QImage sampled(const QImage& picture, QSize size)
{
    const QImage::Format format = resamplingFormat(picture);
    QImage result(size, format);
    for (int y = 0; y < size.height(); ++y) {
        const QImage row = picture.copy(0, nearest(y, picture.height(), size.height()), picture.width(), 1)
                               .convertToFormat(format);
        const auto* in = reinterpret_cast<const QRgb*>(row.constScanLine(0));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            out[x] = in[nearest(x, picture.width(), size.width())];
    }
    return result;
}

// picture at size, smoothly resampled. A picture of more than
// kMaxMaterialPixels is first sampled down to about that many, as smooth
// resampling works on a copy of the whole at 32 bits per pixel.
QImage resampled(const QImage& picture, QSize size)
{
    if (picture.size() == size)
        return picture;
    QImage source = picture;
    if (pixelsOf(source.size()) > kMaxMaterialPixels) {
        const double shrink = std::sqrt(double(kMaxMaterialPixels) / double(pixelsOf(source.size())));
        const auto side = [shrink](int length, int target) {
            return std::min(length, std::max(target, static_cast<int>(length * shrink)));
        };
        const QSize kept(side(source.width(), size.width()), side(source.height(), size.height()));
        if (pixelsOf(kept) < pixelsOf(source.size()))
            source = sampled(source, kept);
    }
    return source.convertToFormat(resamplingFormat(source))
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage drawnPicture(const QImage& material, TOVMaterialMode mode, QSize logicalSize, double ratio)
{
    if (!hasMaterial(material) || material.height() == 0)
        return material;
    if (drawnWhole(material, ratio))
        return ratio == 1.0 ? material : resampled(material, deviceSize(material.size(), ratio));
    if (mode == mmTile) {
        // Unscaled copies from the origin: the drawing shows the top left of
        // the first one, as large as the drawing at most.
        const QImage shown = material.copy(0, 0, std::min(material.width(), std::max(1, logicalSize.width())),
                                           std::min(material.height(), std::max(1, logicalSize.height())));
        return resampled(shown, deviceSize(shown.size(), ratio));
    }
    // One copy stretched over the drawing shows no more pixels than the drawing has.
    const QSize scaled = deviceSize(material.size(), ratio);
    const QSize device = deviceSize(logicalSize, ratio);
    return resampled(material,
                     {std::min(scaled.width(), device.width()), std::min(scaled.height(), device.height())});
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

MaterialSet drawnMaterials(const MaterialSet& materials, const IndicatorSettings& settings, Color backdrop,
                           QSize logicalSize, double ratio)
{
    MaterialSet drawn;
    drawn.back = drawnPicture(materials.back, settings.MaterialMode, logicalSize, ratio);
    drawn.fore = drawnPicture(materials.fore, settings.ForeMaterialMode, logicalSize, ratio);
    BuildMaterialShades(drawn, settings.MaterialShadowMode, backdrop);
    return drawn;
}

DrawnMaterialKey drawnMaterialKey(const MaterialSet& materials, const IndicatorSettings& settings,
                                  QSize logicalSize, double ratio)
{
    DrawnMaterialKey key;
    key.back = materials.back.cacheKey();
    key.fore = materials.fore.cacheKey();
    key.ratio = ratio;
    const bool backWhole = drawnWhole(materials.back, ratio);
    const bool foreWhole = drawnWhole(materials.fore, ratio);
    if (!backWhole)
        key.backMode = settings.MaterialMode;
    if (!foreWhole)
        key.foreMode = settings.ForeMaterialMode;
    if (!backWhole || !foreWhole)
        key.size = logicalSize;
    return key;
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
