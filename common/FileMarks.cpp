// Reading a program file's version and link time from its bytes, so that any
// copy of the file tells them, not only the running process. The marks that
// the build embeds are written by EmbeddedVersion.cpp.in and LinkTimeMark.cpp.
#include "common/TavoUtils.h"

#include <QByteArrayMatcher>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <optional>

namespace {

// Fixed file information: thirteen little-endian 32-bit words, the first two
// the signature and the structure version, the next two the file version.
constexpr quint32 kFixedInfoSignature = 0xFEEF04BD;
constexpr quint32 kFixedInfoStructVersion = 0x00010000;
constexpr qsizetype kFixedInfoSize = 13 * 4;

// The searches must not find their own needles in the program that runs
// them, so no needle is kept as such: the marker is stored masked, and both
// needles are put together at run time with a volatile key that the compiler
// cannot fold away.
constexpr char kMarkerMask = 0x5A;
volatile quint8 g_needleKey = 0;

// The build-time mark: 16 marker bytes, then the seconds since 1970 as a
// little-endian signed 64-bit number.
constexpr qsizetype kBuildTimeMarkerSize = 16;
struct MaskedMarker
{
    char bytes[kBuildTimeMarkerSize];
};

constexpr MaskedMarker maskMarker(const char (&text)[kBuildTimeMarkerSize + 1])
{
    MaskedMarker masked{};
    for (qsizetype i = 0; i < kBuildTimeMarkerSize; ++i)
        masked.bytes[i] = static_cast<char>(text[i] ^ kMarkerMask);
    return masked;
}

constexpr MaskedMarker kMaskedBuildTimeMarker = maskMarker("SorvoBuildTime::");

QByteArray fixedInfoNeedle()
{
    QByteArray needle(8, Qt::Uninitialized);
    qToLittleEndian<quint32>(kFixedInfoSignature ^ g_needleKey, needle.data());
    qToLittleEndian<quint32>(kFixedInfoStructVersion ^ g_needleKey, needle.data() + 4);
    return needle;
}

QByteArray buildTimeNeedle()
{
    QByteArray needle(kBuildTimeMarkerSize, Qt::Uninitialized);
    const char unmask = static_cast<char>(kMarkerMask ^ g_needleKey);
    for (qsizetype i = 0; i < kBuildTimeMarkerSize; ++i)
        needle[i] = static_cast<char>(kMaskedBuildTimeMarker.bytes[i] ^ unmask);
    return needle;
}

// Only regular files are read: a pipe or a device could block the caller or
// never end.
bool isRegularFile(const QString& fileName)
{
    return QFileInfo(fileName).isFile();
}

// The whole file, mapped where possible.
class FileBytes
{
public:
    explicit FileBytes(const QString& fileName) : m_file(fileName)
    {
        if (!isRegularFile(fileName) || !m_file.open(QIODevice::ReadOnly))
            return;
        const qint64 size = m_file.size();
        if (size > 0) {
            if (uchar* mapped = m_file.map(0, size)) {
                m_data = reinterpret_cast<const char*>(mapped);
                m_size = size;
                return;
            }
        }
        m_copy = m_file.readAll();
        m_data = m_copy.constData();
        m_size = m_copy.size();
    }

    const char* data() const { return m_data; }
    qsizetype size() const { return m_size; }

private:
    QFile m_file;
    QByteArray m_copy;
    const char* m_data = nullptr;
    qsizetype m_size = 0;
};

bool readLe32(QFile& file, quint32& value)
{
    char bytes[4];
    if (file.read(bytes, 4) != 4)
        return false;
    value = qFromLittleEndian<quint32>(bytes);
    return true;
}

// The link time stamp of a Windows program's header. Empty when the file has
// no "PE" header where one is looked for; 0 when the header ends early.
std::optional<double> readPeLinkTime(QFile& file)
{
    constexpr qint64 kNewHeaderOffsetPosition = 0x3C;
    constexpr quint32 kPeSignature = 0x00004550; // "PE\0\0"

    char mz[2];
    if (file.read(mz, 2) != 2)
        return std::nullopt;
    if (mz[0] == 'M' && mz[1] == 'Z') {
        quint32 newHeader = 0;
        if (!file.seek(kNewHeaderOffsetPosition) || !readLe32(file, newHeader) || !file.seek(newHeader))
            return std::nullopt;
    }
    quint32 signature = 0;
    if (!readLe32(file, signature) || signature != kPeSignature)
        return std::nullopt;
    quint32 stamp = 0;
    if (!file.seek(file.pos() + 4) || !readLe32(file, stamp)) // skip machine type and section count
        return 0.0;
    return StampToDateTime(static_cast<qint32>(stamp));
}

} // namespace

QString GetFileVersionText(const QString& fileName)
{
    const FileBytes bytes(fileName);
    const QByteArrayMatcher matcher(fixedInfoNeedle());
    const qsizetype found = matcher.indexIn(bytes.data(), bytes.size());
    if (found < 0 || bytes.size() - found < kFixedInfoSize)
        return QString();
    const quint32 ms = qFromLittleEndian<quint32>(bytes.data() + found + 8);
    const quint32 ls = qFromLittleEndian<quint32>(bytes.data() + found + 12);
    return QStringLiteral("%1.%2.%3.%4").arg(ms >> 16).arg(ms & 0xFFFF).arg(ls >> 16).arg(ls & 0xFFFF);
}

double GetLinkTime(const QString& fileName)
{
    if (!isRegularFile(fileName))
        return 0;
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        if (const std::optional<double> linkTime = readPeLinkTime(file))
            return *linkTime;
    }
    const FileBytes bytes(fileName);
    const QByteArrayMatcher matcher(buildTimeNeedle());
    const qsizetype found = matcher.indexIn(bytes.data(), bytes.size());
    if (found < 0 || bytes.size() - found < kBuildTimeMarkerSize + 8)
        return 0;
    const qint64 seconds = qFromLittleEndian<qint64>(bytes.data() + found + kBuildTimeMarkerSize);
    return static_cast<double>(seconds) / 86400.0 + 25569.0;
}
