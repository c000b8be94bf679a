// Materials as image files give them: a picture of any pixel format Qt reads
// draws the same at device pixel ratios 1 and 2, and a picture larger than
// Qt's image allocation limit is read scaled down instead of refused.
#include "display/engine/DeviceScaling.h"
#include "display/engine/MaterialReading.h"
#include "display/engine/RebuildIndicator.h"
#include "tests/support/ChannelDifference.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <gtest/gtest.h>

namespace orvik {
namespace {

using test::largestChannelDifference;

// A one-colour picture in format.
QImage oneColour(QImage::Format format, QSize size, QRgb colour)
{
    if (format == QImage::Format_Mono || format == QImage::Format_Indexed8) {
        QImage picture(size, format);
        picture.setColorTable({colour, qRgb(0, 0, 255)});
        picture.fill(0);
        return picture;
    }
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture.convertToFormat(format);
}

// picture as a PNG file's bytes, written the way image tools write it.
QByteArray pngFile(const QImage& picture)
{
    QByteArray bytes;
    QBuffer file(&bytes);
    file.open(QIODevice::WriteOnly);
    QImageWriter writer(&file, "png");
    writer.setCompression(1); // fast: one colour packs well at any level
    EXPECT_TRUE(writer.write(picture)) << writer.errorString().toStdString();
    return bytes;
}

// A one-colour picture of format, written as a PNG and read back the way a
// program reads the file.
QImage throughPng(QImage::Format format, QSize size, QRgb colour)
{
    QByteArray bytes = pngFile(oneColour(format, size, colour));
    QBuffer file(&bytes);
    return QImageReader(&file, "png").read();
}

// The display drawn as the control draws it at ratio: the settings scaled,
// the materials as drawnMaterials makes them, into a canvas of device pixels.
QImage drawnAt(const QImage& back, TOVMaterialMode mode, double ratio)
{
    IndicatorSettings settings;
    settings.IndicatorString = QStringLiteral("12:34");
    settings.MaterialMode = mode;
    const QSize control(settings.IndicatorWidth, settings.IndicatorHeight);
    MaterialSet materials;
    materials.back = back;
    const SystemColors systemColors;
    const Color backdrop = settings.BackColor;
    return RebuildIndicator(scaledSettings(settings, ratio),
                            drawnMaterials(materials, settings, backdrop, control, ratio), false,
                            deviceSize(control, ratio), systemColors)
        .canvas.convertToFormat(QImage::Format_RGB32);
}

struct FormatCase
{
    const char* name;
    QImage::Format format; // converted to before writing
    QRgb colour;           // exact in that format
};

// Every kind of PNG: 1-bit and 8-bit indexed, grey of 8 and 16 bits, colour of
// 8 and 16 bits per channel, each with and without alpha where PNG has it.
const FormatCase kFormatCases[] = {
    {"1-bit indexed", QImage::Format_Mono, qRgb(255, 0, 0)},
    {"8-bit indexed", QImage::Format_Indexed8, qRgb(40, 160, 90)},
    {"8-bit indexed, see-through", QImage::Format_Indexed8, qRgba(40, 160, 90, 128)},
    {"8-bit grey", QImage::Format_Grayscale8, qRgb(128, 128, 128)},
    {"16-bit grey", QImage::Format_Grayscale16, qRgb(128, 128, 128)},
    {"8-bit colour", QImage::Format_RGB32, qRgb(40, 160, 90)},
    {"8-bit colour, see-through", QImage::Format_ARGB32, qRgba(40, 160, 90, 128)},
    {"16-bit colour", QImage::Format_RGBX64, qRgb(40, 160, 90)},
    {"16-bit colour, see-through", QImage::Format_RGBA64, qRgba(40, 160, 90, 128)},
};

// A small material is drawn whole at both ratios; one of 2100 x 2100 is, at
// ratio 2, more pixels than a material is drawn whole at, and is drawn from
// the part the drawing shows.
const QSize kMaterialSizes[] = {{16, 16}, {2100, 2100}};

TEST(MaterialFiles, EveryPixelFormatDrawsTheSameAtEveryRatio)
{
    for (const QSize size : kMaterialSizes) {
        for (const FormatCase& row : kFormatCases) {
            const QImage material = throughPng(row.format, size, row.colour);
            ASSERT_FALSE(material.isNull()) << row.name;
            // The same picture in the format the drawing works in.
            QImage reference(size, QImage::Format_ARGB32);
            reference.fill(material.pixel(0, 0));
            for (const TOVMaterialMode mode : {mmStretch, mmTile}) {
                for (const double ratio : {1.0, 2.0}) {
                    SCOPED_TRACE(std::string(row.name) + ", " + std::to_string(size.width()) +
                                 " pixels wide, " + (mode == mmTile ? "tiled" : "stretched") + ", ratio " +
                                 std::to_string(ratio));
                    EXPECT_LE(largestChannelDifference(drawnAt(material, mode, ratio),
                                                       drawnAt(reference, mode, ratio)),
                              2);
                }
            }
        }
    }
}

// Sets Qt's image allocation limit for one test, as QT_IMAGEIO_MAXALLOC does
// for a program.
class AllocationLimit
{
public:
    explicit AllocationLimit(int megabytes) : m_kept(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(megabytes);
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(m_kept); }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    int m_kept;
};

// A one-colour PNG of 1200 x 600 in format, read by readMaterial.
MaterialRead readMaterialOf(QImage::Format format)
{
    QByteArray bytes = pngFile(oneColour(format, {1200, 600}, qRgb(40, 160, 90)));
    QBuffer file(&bytes);
    QImageReader reader(&file, "png");
    return readMaterial(reader);
}

TEST(MaterialFiles, APictureBeyondTheAllocationLimitIsReadScaledDown)
{
    // 1200 x 600 at 32 bits per pixel is 2.7 MB; a limit of 1 MB lets through
    // 262144 pixels of it.
    const AllocationLimit limit(1);
    const MaterialRead read = readMaterialOf(QImage::Format_RGB32);
    ASSERT_FALSE(read.image.isNull()) << read.error.toStdString();
    EXPECT_TRUE(read.error.isEmpty());
    const QSize size = read.image.size();
    EXPECT_LE(qint64{size.width()} * size.height() * 4, qint64{1} << 20);
    EXPECT_GE(size.width(), 700) << "as large as the limit allows";
    EXPECT_EQ(size.width(), 2 * size.height()) << "its proportions kept";
    EXPECT_EQ(read.image.pixel(size.width() / 2, size.height() / 2), qRgb(40, 160, 90));
}

TEST(MaterialFiles, APictureQtReadsOnlyWholeIsRefusedNamingTheLimit)
{
    // Qt decodes a 16-bit PNG whole, at 64 bits per pixel: 5.5 MB here.
    const AllocationLimit limit(1);
    const MaterialRead read = readMaterialOf(QImage::Format_RGBX64);
    EXPECT_TRUE(read.image.isNull());
    EXPECT_TRUE(read.error.contains(QStringLiteral("1200 x 600 pixels at 64 bits per pixel")))
        << read.error.toStdString();
    EXPECT_TRUE(read.error.contains(QStringLiteral("allocation limit of 1 MB"))) << read.error.toStdString();
}

TEST(MaterialFiles, APictureWithinTheLimitIsReadWhole)
{
    const MaterialRead read = readMaterialOf(QImage::Format_RGB32);
    EXPECT_EQ(read.image.size(), QSize(1200, 600));
}

struct BoundCase
{
    const char* name;
    QSize size;
    qint64 limitBytes;
    QSize bounded;
};

const BoundCase kBoundCases[] = {
    {"within the limit", {100, 50}, 40000, {100, 50}},
    {"exactly at the limit", {100, 50}, 20000, {100, 50}},
    {"no limit", {100000, 100000}, 0, {100000, 100000}},
    {"twice the limit: each side by the square root of 2", {100, 50}, 10000, {70, 35}},
    {"one long row keeps a side of 1", {100000, 1}, 4000, {1000, 1}},
    {"an 8000 x 8000 picture under 128 MB", {8000, 8000}, qint64{128} << 20, {5792, 5792}},
};

TEST(MaterialFiles, TheBoundedSizeKeepsProportionsWithinTheLimit)
{
    for (const BoundCase& row : kBoundCases) {
        SCOPED_TRACE(row.name);
        const QSize bounded = boundedReadSize(row.size, row.limitBytes);
        EXPECT_EQ(bounded, row.bounded);
        if (row.limitBytes > 0) {
            EXPECT_LE(qint64{bounded.width()} * bounded.height() * 4, row.limitBytes);
        }
    }
}

} // namespace
} // namespace orvik
