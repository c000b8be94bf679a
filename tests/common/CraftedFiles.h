// Bytes of crafted program files: Windows program headers with a link time
// stamp, fixed file information, the build-time mark, filler.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <algorithm>

// Marks are put together at run time so that this program's own bytes hold
// only the real ones that the build embeds (the tests read those too).
inline volatile quint32 g_flip = 0;

inline QByteArray buildTimeMarker()
{
    QByteArray marker("::emiTdliuBovroS");
    std::reverse(marker.begin(), marker.end());
    return marker;
}

inline QByteArray fixedFileInfo(quint32 ms, quint32 ls, quint32 structVersion = 0x00010000)
{
    QByteArray info(13 * 4, '\0');
    qToLittleEndian<quint32>(0xFEEF04BD ^ g_flip, info.data());
    qToLittleEndian<quint32>(structVersion, info.data() + 4);
    qToLittleEndian<quint32>(ms, info.data() + 8);
    qToLittleEndian<quint32>(ls, info.data() + 12);
    qToLittleEndian<quint32>(0x3F, info.data() + 24);
    return info;
}

// A Windows program's headers: "MZ", the new-header position at 0x3C, and
// there "PE\0\0", machine type, section count and the link time stamp.
inline QByteArray peImage(quint32 newHeader, quint32 stamp)
{
    QByteArray image(newHeader + 24, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    qToLittleEndian<quint32>(newHeader, image.data() + 0x3C);
    image.replace(newHeader, 4, QByteArray("PE\0\0", 4));
    qToLittleEndian<quint16>(0x014C, image.data() + newHeader + 4);
    qToLittleEndian<quint16>(3, image.data() + newHeader + 6);
    qToLittleEndian<quint32>(stamp, image.data() + newHeader + 8);
    return image;
}

inline QByteArray junk(int size)
{
    QByteArray junk(size, '\0');
    for (int i = 0; i < size; ++i)
        junk[i] = static_cast<char>((i * 37 + 11) & 0xFF);
    return junk;
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
