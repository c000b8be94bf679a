// Bounded reading of material files.
#include "display/engine/MaterialReading.h"

#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace orvik {
namespace {

constexpr qint64 kBytesPerMegabyte = 1024 * 1024;
// What a picture read scaled down is decoded at: 32 bits per pixel.
constexpr qint64 kScaledReadBytesPerPixel = 4;

qint64 pixelsOf(QSize size)
{
    return qint64{size.width()} * size.height();
}

// The bits of one pixel of format: 32 where the reader cannot tell the
// format before reading.
int bitsPerPixel(QImage::Format format)
{
    return format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
}

// The bytes a picture of size takes decoded in format.
qint64 decodedBytes(QSize size, QImage::Format format)
{
    return pixelsOf(size) * std::max(1, bitsPerPixel(format) / 8);
}

} // namespace

QSize boundedReadSize(QSize size, qint64 limitBytes)
{
    if (!size.isValid() || size.isEmpty() || limitBytes <= 0 ||
        pixelsOf(size) * kScaledReadBytesPerPixel <= limitBytes)
        return size;
    const qint64 mostPixels = std::max<qint64>(1, limitBytes / kScaledReadBytesPerPixel);
    const double shrink = std::sqrt(double(mostPixels) / double(pixelsOf(size)));
    qint64 width = std::max(1, static_cast<int>(size.width() * shrink));
    qint64 height = std::max(1, static_cast<int>(size.height() * shrink));
    // A side held at 1 leaves the other side the rest.
    width = std::max<qint64>(1, std::min(width, mostPixels / height));
    height = std::max<qint64>(1, std::min(height, mostPixels / width));
    return {static_cast<int>(width), static_cast<int>(height)};
}

MaterialRead readMaterial(QImageReader& reader)
{
    const qint64 limitBytes = qint64{QImageReader::allocationLimit()} * kBytesPerMegabyte;
    const QSize size = reader.size();
    // The reader forgets both when it fails.
    const QImage::Format format = reader.imageFormat();
    const QString fileFormat = QString::fromLatin1(reader.format());
    // Qt refuses a picture whose whole megabytes pass the limit.
    const bool overLimit = limitBytes > 0 && size.isValid() &&
                           decodedBytes(size, format) / kBytesPerMegabyte > QImageReader::allocationLimit();
    if (overLimit && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(boundedReadSize(size, limitBytes));
    MaterialRead read;
    read.image = reader.read();
    if (!read.image.isNull())
        return read;
    if (overLimit)
        read.error =
            QStringLiteral("it is %1 x %2 pixels at %3 bits per pixel, more than Qt's image allocation "
                           "limit of %4 MB takes (QT_IMAGEIO_MAXALLOC sets another), and Qt reads "
                           "such a %5 file only whole, not scaled down")
                .arg(size.width())
                .arg(size.height())
                .arg(bitsPerPixel(format))
                .arg(QImageReader::allocationLimit())
                .arg(fileFormat);
    else
        read.error = reader.errorString();
    return read;
}

} // namespace orvik
