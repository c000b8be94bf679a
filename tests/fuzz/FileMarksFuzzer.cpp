// GetLinkTime and GetFileVersionText on arbitrary file contents. The version
// text is empty or four 16-bit numbers; the link time is a finite value, and
// for a file with a complete Windows program header it is that header's stamp.
#include "common/TavoUtils.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

QString* g_filePath = nullptr;

// The stamp of a complete header: "MZ" with the new header's position at 0x3C
// (without "MZ" the reading goes on after the two bytes read), "PE\0\0", 4
// skipped bytes, the stamp.
std::optional<std::int32_t> headerStamp(const std::uint8_t* data, std::size_t size)
{
    std::uint64_t header = 2;
    if (size >= 2 && data[0] == 'M' && data[1] == 'Z') {
        if (size < 0x40)
            return std::nullopt;
        header = qFromLittleEndian<quint32>(data + 0x3C);
    }
    if (header + 12 > size || std::memcmp(data + header, "PE\0\0", 4) != 0)
        return std::nullopt;
    return qFromLittleEndian<qint32>(data + header + 8);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static QTemporaryDir folder;
    FUZZ_CHECK(folder.isValid());
    static QString path = folder.filePath(QStringLiteral("program"));
    g_filePath = &path;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        QFile file(*g_filePath);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
                   static_cast<qint64>(size));
    }

    const QString version = GetFileVersionText(*g_filePath);
    static const QRegularExpression versionForm(QStringLiteral("^(\\d+)\\.(\\d+)\\.(\\d+)\\.(\\d+)$"));
    if (!version.isEmpty()) {
        const QRegularExpressionMatch match = versionForm.match(version);
        FUZZ_CHECK(match.hasMatch());
        for (int part = 1; part <= 4; ++part)
            FUZZ_CHECK(match.captured(part).toUInt() <= 0xFFFF);
        FUZZ_CHECK(GetShortVersion(version) == version.section(QLatin1Char('.'), 0, 1));
    }

    const double linkTime = GetLinkTime(*g_filePath);
    FUZZ_CHECK(std::isfinite(linkTime));
    // The About dialog shows the link time's year.
    (void)dateTimeYear(linkTime);
    if (const std::optional<std::int32_t> stamp = headerStamp(data, size))
        FUZZ_CHECK(linkTime == StampToDateTime(*stamp));
    return 0;
}
