#include "app/core/PresetStore.h"

#include "app/core/QuitOnSignals.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvo::app {

namespace {

// Only plain digits count: no sign, no blanks, no hex, nothing the display
// cannot show whole.
std::optional<PresetSetting::Type> parseStoredValue(QByteArrayView text)
{
    if (text.isEmpty())
        return std::nullopt;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    bool ok = false;
    const uint parsed = QByteArray(text.data(), text.size()).toUInt(&ok, 10);
    if (!ok || parsed > PresetSetting::kLargestValue)
        return std::nullopt;
    return PresetSetting::Type{parsed};
}

// Whether a stat result is a store that may be read and replaced: a regular
// file of a sane size. A sparse file of a huge size is no exception.
bool isStoreFile(const struct stat& info)
{
    return S_ISREG(info.st_mode) && info.st_size <= PresetSetting::kLargestStoreBytes;
}

// The contents of the store, or none when it is missing or not a store file.
// Whatever sits at the path is looked at before it is opened, so that a FIFO or
// a device is never opened; the check is repeated on the open file, which a
// FIFO put there in between cannot block (the open does not wait).
std::optional<QByteArray> readStore(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    if (::stat(name.constData(), &info) != 0 || !isStoreFile(info))
        return std::nullopt;
    const int descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0)
        return std::nullopt;
    std::optional<QByteArray> contents;
    if (::fstat(descriptor, &info) == 0 && isStoreFile(info)) {
        // One byte more than allowed shows a file that grew in between.
        QByteArray buffer(PresetSetting::kLargestStoreBytes + 1, Qt::Uninitialized);
        qsizetype filled = 0;
        for (;;) {
            const ssize_t got = ::read(descriptor, buffer.data() + filled, size_t(buffer.size() - filled));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            filled += got;
            if (filled == buffer.size())
                break;
        }
        if (filled <= PresetSetting::kLargestStoreBytes) {
            buffer.truncate(filled);
            contents = std::move(buffer);
        }
    }
    ::close(descriptor);
    return contents;
}

// The file a save writes: the store itself, or the regular file a link at its
// place names. None when the place holds anything else, a dangling link
// included, or cannot be looked at.
std::optional<QString> saveTarget(const QString& path)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT ? std::optional<QString>(path) : std::nullopt;
    if (!S_ISLNK(info.st_mode))
        return isStoreFile(info) ? std::optional<QString>(path) : std::nullopt;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !isStoreFile(info))
        return std::nullopt;
    const QString target = QFileInfo(path).canonicalFilePath();
    return target.isEmpty() ? std::nullopt : std::optional<QString>(target);
}

} // namespace

std::optional<QString> presetStoreFile()
{
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(configHome)) {
        const QString home = qEnvironmentVariable("HOME");
        if (!QDir::isAbsolutePath(home))
            return std::nullopt;
        configHome = home + QLatin1String("/.config");
    }
    return QDir::cleanPath(configHome + QLatin1Char('/') + QLatin1String(PresetSetting::kOrganisation) +
                           QLatin1Char('/') + QLatin1String(PresetSetting::kApplication) +
                           QLatin1String(".conf"));
}

std::optional<PresetSetting::Type> parsePresetStore(QByteArrayView contents)
{
    const QByteArrayView key(PresetSetting::kKey);
    bool inGeneral = true; // keys before any section belong to General
    std::optional<PresetSetting::Type> found;
    while (!contents.isEmpty()) {
        const qsizetype end = contents.indexOf('\n');
        QByteArrayView line = (end < 0 ? contents : contents.first(end)).trimmed();
        contents = end < 0 ? QByteArrayView() : contents.sliced(end + 1);
        if (line.isEmpty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            inGeneral = line.endsWith(']') && line.sliced(1, line.size() - 2).trimmed() == "General";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inGeneral || equals < 0 || line.first(equals).trimmed() != key)
            continue;
        QByteArrayView value = line.sliced(equals + 1);
        const bool quoted = value.trimmed().startsWith('"');
        if (!quoted && value.contains(';'))
            value = value.first(value.indexOf(';'));
        value = value.trimmed();
        if (quoted && value.size() >= 2 && value.endsWith('"'))
            value = value.sliced(1, value.size() - 2);
        found = parseStoredValue(value);
    }
    return found;
}

std::optional<PresetSetting::Type> loadPreset()
{
    const std::optional<QString> file = presetStoreFile();
    if (!file)
        return std::nullopt;
    const std::optional<QByteArray> contents = readStore(*file);
    if (!contents)
        return std::nullopt;
    return parsePresetStore(*contents);
}

bool savePreset(PresetSetting::Type presetSeconds)
{
    // A signal that asks the program to end, even a second one, waits until
    // the file is whole.
    const QuitOnSignals::Write write;
    const std::optional<QString> file = presetStoreFile();
    if (!file)
        return false;
    const std::optional<QString> target = saveTarget(*file);
    if (!target || !QDir().mkpath(QFileInfo(*target).path()))
        return false;
    // Nothing but the preset belongs in the store: stray keys from a damaged
    // file are dropped with it. The form is the one QSettings writes. Each save
    // writes a file of its own and renames it over the store, so a reader sees
    // the old file or the new one, and of two copies saving at once the later
    // rename wins; no lock is taken, and a lock file that QSettings left
    // (Kelvane/Sorvo.conf.lock, even a folder of that name) blocks nothing.
    const QByteArray contents = QByteArrayLiteral("[General]\n") + PresetSetting::kKey + '=' +
                                QByteArray::number(presetSeconds) + '\n';
    // Unbuffered, so that a short write (a full disk, a file size limit) shows
    // here and the store is not replaced by a part of the file.
    QSaveFile out(*target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(contents) != contents.size() ||
        out.size() != contents.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace sorvo::app
