// Reading a material from an image file within Qt's image allocation limit:
// a picture whose decoded size would pass the limit is read scaled down to
// fit it, where its format can be read that way.
#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

class QImageReader;

namespace orvik {

// The picture reader gives, or why there is none (empty when there is one).
struct MaterialRead
{
    QImage image;
    QString error;
};

// The size a picture of size is read at so that it takes at most limitBytes
// at 32 bits per pixel: its proportions kept, each side at least 1. A size
// within the limit, an invalid size and a limit of 0 (none) give size itself.
QSize boundedReadSize(QSize size, qint64 limitBytes);

// Reads reader's picture. One that would take more than Qt's allocation limit
// (QImageReader::allocationLimit(), 128 MB unless QT_IMAGEIO_MAXALLOC or the
// program sets another) is read at boundedReadSize. A format that Qt decodes
// whole before scaling (16-bit PNG among them) cannot be read so and is
// refused with a message that names the limit.
MaterialRead readMaterial(QImageReader& reader);

} // namespace orvik
