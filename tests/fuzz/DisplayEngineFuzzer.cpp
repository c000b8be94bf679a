// Arbitrary settings of the segment display through a full rebuild and a paint:
// every kind, style, bevel, gap, angle, colour and material mode, bevel widths
// and gaps of any int, text of any 16-bit characters, and sizes bounded to what
// a screen holds. The drawing must come out consistent: a canvas of the
// control's size, poly-polygons whose counts add up, a clip exactly in the
// transparent modes, and a window shape inside the control.
#include "display/engine/ColorSchemes.h"
#include "display/engine/RebuildIndicator.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <numeric>
#include <vector>

namespace {

using namespace orvik;

// The largest side of an indicator before rotation: most of a desktop screen
// (larger sizes only slow the run down; the extremes have their own tests).
constexpr int kLargestSide = 1024;
// Materials stay small: their content matters, not their size.
constexpr int kLargestMaterialSide = 48;

template <typename Enum> Enum consumeEnum(FuzzedDataProvider& input, int last)
{
    return static_cast<Enum>(input.ConsumeIntegralInRange<int>(0, last));
}

QImage consumeMaterial(FuzzedDataProvider& input)
{
    static constexpr QImage::Format formats[] = {QImage::Format_RGB32,  QImage::Format_ARGB32,
                                                 QImage::Format_RGB888, QImage::Format_Grayscale8,
                                                 QImage::Format_Mono,   QImage::Format_ARGB32_Premultiplied,
                                                 QImage::Format_RGB16,  QImage::Format_Indexed8};
    const QImage::Format format =
        formats[input.ConsumeIntegralInRange<std::size_t>(0, std::size(formats) - 1)];
    const int width = input.ConsumeIntegralInRange<int>(0, kLargestMaterialSide);
    const int height = input.ConsumeIntegralInRange<int>(0, kLargestMaterialSide);
    if (width == 0 || height == 0)
        return QImage();
    QImage image(width, height, format);
    if (format == QImage::Format_Indexed8) {
        QList<QRgb> table(256);
        for (QRgb& entry : table)
            entry = input.ConsumeIntegral<QRgb>();
        image.setColorTable(table);
    } else if (format == QImage::Format_Mono) {
        image.setColorTable({input.ConsumeIntegral<QRgb>(), input.ConsumeIntegral<QRgb>()});
    }
    for (int y = 0; y < height; ++y) {
        const std::vector<std::uint8_t> row =
            input.ConsumeBytes<std::uint8_t>(static_cast<std::size_t>(image.bytesPerLine()));
        std::fill_n(image.scanLine(y), image.bytesPerLine(), std::uint8_t{0});
        std::copy(row.begin(), row.end(), image.scanLine(y));
    }
    return image;
}

void checkPolyPoly(const PolyPoly& polys)
{
    FUZZ_CHECK(polys.n == static_cast<int>(polys.counts.size()));
    const std::int64_t total = std::accumulate(polys.counts.begin(), polys.counts.end(), std::int64_t{0});
    FUZZ_CHECK(total == static_cast<std::int64_t>(polys.points.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    IndicatorSettings settings;
    settings.SignNumber = input.ConsumeIntegralInRange<int>(1, 200);
    settings.IndicatorWidth = input.ConsumeIntegralInRange<int>(1, kLargestSide);
    settings.IndicatorHeight = input.ConsumeIntegralInRange<int>(1, kLargestSide);
    settings.IndicatorAngle = input.ConsumeIntegral<int>();
    settings.IndicatorGap = input.ConsumeIntegral<int>();
    settings.IndicatorKind = consumeEnum<TOVIndicatorKind>(input, ik9segment);
    settings.InnerBevel = consumeEnum<TOVBevelKind>(input, bkNone);
    settings.OuterBevel = consumeEnum<TOVBevelKind>(input, bkNone);
    settings.InnerBevelWidth = input.ConsumeIntegralInRange<int>(1, INT_MAX);
    settings.OuterBevelWidth = input.ConsumeIntegralInRange<int>(1, INT_MAX);
    settings.BevelColor = input.ConsumeIntegral<Color>();
    settings.BackColor = input.ConsumeIntegral<Color>();
    settings.NumberForeColor = input.ConsumeIntegral<Color>();
    settings.NumberForeColor1 = input.ConsumeIntegral<Color>();
    settings.NumberBackColor = input.ConsumeIntegral<Color>();
    settings.IndicatorStyle = consumeEnum<TOVIndicatorStyle>(input, isThick);
    settings.MouseAction = consumeEnum<TOVMouseAction>(input, maBoth);
    settings.TransparentMode = consumeEnum<TOVTransparentMode>(input, tmAll);
    settings.ColorScheme = consumeEnum<TOVColorScheme>(input, csVORN);
    settings.MaterialShadowMode = consumeEnum<TOVMaterialShadowMode>(input, msmNone);
    // One past the last placement: an unknown mode draws nothing.
    settings.MaterialMode = consumeEnum<TOVMaterialMode>(input, mmTile + 1);
    settings.ForeMaterialMode = consumeEnum<TOVMaterialMode>(input, mmTile + 1);
    const bool moused = input.ConsumeBool();

    SystemColors systemColors;
    for (Color& entry : systemColors.table)
        entry = 0x00808080;
    systemColors.table[15] = input.ConsumeIntegral<Color>();

    // The control is usually the indicator's bounding size; at upright angles
    // the widget may be any size that its layout gives it.
    QSize controlSize =
        boundingSize(settings.IndicatorWidth, settings.IndicatorHeight, settings.IndicatorAngle);
    if (input.ConsumeBool())
        controlSize = QSize(input.ConsumeIntegralInRange<int>(1, kLargestSide),
                            input.ConsumeIntegralInRange<int>(1, kLargestSide));

    MaterialSet materials;
    if (input.ConsumeBool())
        materials.back = consumeMaterial(input);
    if (input.ConsumeBool())
        materials.fore = consumeMaterial(input);
    BuildMaterialShades(materials, settings.MaterialShadowMode,
                        resolveColor(settings.BackColor, systemColors));

    const std::size_t textLength = input.ConsumeIntegralInRange<std::size_t>(0, 64);
    for (std::size_t i = 0; i < textLength && input.remaining_bytes() > 0; ++i)
        settings.IndicatorString.push_back(static_cast<char16_t>(input.ConsumeIntegral<std::uint16_t>()));

    const IndicatorDrawing drawing = RebuildIndicator(settings, materials, moused, controlSize, systemColors);
    FUZZ_CHECK(drawing.canvas.size() == controlSize);
    checkPolyPoly(drawing.black);
    checkPolyPoly(drawing.gray);
    FUZZ_CHECK(drawing.clip.has_value() == (settings.TransparentMode != tmNone));
    const QRect controlRect(QPoint(0, 0), controlSize);
    if (drawing.clip)
        FUZZ_CHECK(controlRect.contains(drawing.clip->boundingRect()) || drawing.clip->isEmpty());
    const QRegion shape = windowShapeRegion(settings, controlSize);
    FUZZ_CHECK(shape.isEmpty() || controlRect.contains(shape.boundingRect()));

    // The paint: the canvas copied to the screen through the clip region.
    QImage screen(controlSize, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::transparent);
    QPainter painter(&screen);
    if (drawing.clip)
        painter.setClipRegion(*drawing.clip);
    painter.drawImage(0, 0, drawing.canvas);
    painter.end();
    return 0;
}
