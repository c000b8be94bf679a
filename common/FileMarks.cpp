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
constexpr quint32 FixedInfoSignature = 0xFEEF04BD;
constexpr quint32 FixedInfoStructVersion = 0x00010000;
constexpr qsizetype FixedInfoSize = 13 * 4;

// The searches must not find their own needles in the program that runs
// them, so no needle is kept as such: the marker is stored masked, and both
// needles are put together at run time with a volatile key that the compiler
// cannot fold away.
constexpr char MarkerMask = 0x5A;
volatile quint8 NeedleKey = 0;

// The build-time mark: 16 marker bytes, then the seconds since 1970 as a
// little-endian signed 64-bit number.
constexpr qsizetype BuildTimeMarkerSize = 16;
struct MaskedMarker
{
    char bytes[BuildTimeMarkerSize];
};

constexpr MaskedMarker MaskMarker(const char (&text)[BuildTimeMarkerSize + 1])
{
    MaskedMarker masked{};
    for (qsizetype i = 0; i < BuildTimeMarkerSize; ++i)
        masked.bytes[i] = static_cast<char>(text[i] ^ MarkerMask);
    return masked;
}

constexpr MaskedMarker MaskedBuildTimeMarker = MaskMarker("SorvoBuildTime::");

QByteArray FixedInfoNeedle()
{
    QByteArray needle(8, Qt::Uninitialized);
    qToLittleEndian<quint32>(FixedInfoSignature ^ NeedleKey, needle.data());
    qToLittleEndian<quint32>(FixedInfoStructVersion ^ NeedleKey, needle.data() + 4);
    return needle;
}

QByteArray BuildTimeNeedle()
{
    QByteArray needle(BuildTimeMarkerSize, Qt::Uninitialized);
    const char unmask = static_cast<char>(MarkerMask ^ NeedleKey);
    for (qsizetype i = 0; i < BuildTimeMarkerSize; ++i)
        needle[i] = static_cast<char>(MaskedBuildTimeMarker.bytes[i] ^ unmask);
    return needle;
}

// Only regular files are read: a pipe or a device could block the caller or
// never end.
bool IsRegularFile(const QString& fileName)
{
    return QFileInfo(fileName).isFile();
}

// The whole file, mapped where possible.
class FileBytes
{
public:
    explicit FileBytes(const QString& fileName) : m_file(fileName)
    {
        if (!IsRegularFile(fileName) || !m_file.open(QIODevice::ReadOnly))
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

bool ReadLe32(QFile& file, quint32& value)
{
    char bytes[4];
    if (file.read(bytes, 4) != 4)
        return false;
    value = qFromLittleEndian<quint32>(bytes);
    return true;
}

// The link time stamp of a Windows program's header. Empty when the file has
// no "PE" header where one is looked for; 0 when the header ends early.
std::optional<double> ReadPeLinkTime(QFile& file)
{
    constexpr qint64 NewHeaderOffsetPosition = 0x3C;
    constexpr quint32 PeSignature = 0x00004550; // "PE\0\0"

    char mz[2];
    if (file.read(mz, 2) != 2)
        return std::nullopt;
    if (mz[0] == 'M' && mz[1] == 'Z') {
        quint32 newHeader = 0;
        if (!file.seek(NewHeaderOffsetPosition) || !ReadLe32(file, newHeader) || !file.seek(newHeader))
            return std::nullopt;
    }
    quint32 signature = 0;
    if (!ReadLe32(file, signature) || signature != PeSignature)
        return std::nullopt;
    quint32 stamp = 0;
    if (!file.seek(file.pos() + 4) || !ReadLe32(file, stamp)) // skip machine type and section count
        return 0.0;
    return StampToDateTime(static_cast<qint32>(stamp));
}

} // namespace

QString GetFileVersionText(const QString& fileName)
{
    const FileBytes bytes(fileName);
    const QByteArrayMatcher matcher(FixedInfoNeedle());
    const qsizetype found = matcher.indexIn(bytes.data(), bytes.size());
    if (found < 0 || bytes.size() - found < FixedInfoSize)
        return QString();
    const quint32 ms = qFromLittleEndian<quint32>(bytes.data() + found + 8);
    const quint32 ls = qFromLittleEndian<quint32>(bytes.data() + found + 12);
    return QStringLiteral("%1.%2.%3.%4").arg(ms >> 16).arg(ms & 0xFFFF).arg(ls >> 16).arg(ls & 0xFFFF);
}

double GetLinkTime(const QString& fileName)
{
    if (!IsRegularFile(fileName))
        return 0;
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        if (const std::optional<double> linkTime = ReadPeLinkTime(file))
            return *linkTime;
    }
    const FileBytes bytes(fileName);
    const QByteArrayMatcher matcher(BuildTimeNeedle());
    const qsizetype found = matcher.indexIn(bytes.data(), bytes.size());
    if (found < 0 || bytes.size() - found < BuildTimeMarkerSize + 8)
        return 0;
    const qint64 seconds = qFromLittleEndian<qint64>(bytes.data() + found + BuildTimeMarkerSize);
    return static_cast<double>(seconds) / 86400.0 + 25569.0;
}
