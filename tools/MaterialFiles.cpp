// Checking an image file before lcd-render's decoder reads it: a regular file
// of bounded size, and for an SVG every file its images name, at every depth,
// under the names the decoder will open.
#include "tools/MaterialFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace sorvo::tools {
namespace {

// The document of a gzip-compressed SVG (.svgz), unpacked up to limit bytes;
// none when it is larger than that unpacked. A damaged stream gives what could
// be unpacked: the decoder then refuses it itself.
std::optional<QByteArray> unpackedSvg(const QByteArray& packed, qint64 limit)
{
    z_stream stream = {};
    // 16 + MAX_WBITS: the gzip wrapper, as .svgz files carry it.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return QByteArray();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = static_cast<uInt>(packed.size());
    QByteArray document;
    constexpr qsizetype kChunk = 64 * 1024;
    int result = Z_OK;
    while (result == Z_OK) {
        if (document.size() > limit) {
            inflateEnd(&stream);
            return std::nullopt;
        }
        const qsizetype done = document.size();
        document.resize(done + kChunk);
        stream.next_out = reinterpret_cast<Bytef*>(document.data() + done);
        stream.avail_out = static_cast<uInt>(kChunk);
        result = inflate(&stream, Z_NO_FLUSH);
        document.resize(done + kChunk - stream.avail_out);
    }
    inflateEnd(&stream);
    if (document.size() > limit)
        return std::nullopt;
    return document;
}

// A document of SVG text, unpacked when it came gzip-compressed.
std::optional<QByteArray> svgText(const QByteArray& data)
{
    if (data.startsWith("\x1f\x8b"))
        return unpackedSvg(data, kMaxMaterialFileBytes);
    return data;
}

// The names the SVG decoder takes from a document's <image> elements: the
// attribute written xlink:href (by that name: it reads the document without
// namespaces, so neither a plain href nor another prefix counts), trimmed.
QStringList svgImageNames(const QByteArray& document)
{
    QStringList names;
    QXmlStreamReader reader(document);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("image"))
            continue;
        const QString name = reader.attributes().value(QLatin1String("xlink:href")).toString().trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

// A file that an image reader opens: which one it is, for finding the way
// back to an SVG being read.
struct FileIdentity
{
    dev_t device;
    ino_t inode;
    bool operator==(const FileIdentity&) const = default;
    auto operator<=>(const FileIdentity&) const = default;
};

// Walks the images an SVG material names, and those that they name in turn,
// as the decoder will read them, before anything is decoded. The decoder
// reads each named file as it meets it, decoding an SVG inside the one that
// names it: a file that keeps the reader waiting (a FIFO, a device) hangs
// it, and images that lead back to an SVG being read, or nest without end,
// overflow its stack.
class ImageWalk
{
public:
    // Why the material at path cannot be decoded safely, as the rest of a
    // sentence; none when it can. path is a regular file.
    std::optional<QString> refusalOf(const QString& path)
    {
        struct stat status = {};
        if (::stat(QFile::encodeName(path).constData(), &status) != 0)
            return std::nullopt; // the decoder says why it cannot read it
        m_reading.push_back({status.st_dev, status.st_ino});
        return walkFile(path, 0);
    }

private:
    struct Opened
    {
        QString path;
        FileIdentity identity;
    };

    // What the reader opens for name: the file itself when it opens, otherwise
    // the first of name.<format> for each format it knows, in its order, that
    // opens. A refusal when it would open, before that, a file that is not a
    // regular one or is too large; none when nothing opens.
    std::variant<std::monostate, Opened, QString> opened(const QString& name) const
    {
        QStringList tried{name};
        for (const QByteArray& format : QImageReader::supportedImageFormats())
            tried << name + QLatin1Char('.') + QString::fromLatin1(format);
        for (const QString& file : tried) {
            struct stat status = {};
            const QByteArray encoded = QFile::encodeName(file);
            // A name that is not there, or a folder, does not open.
            if (::stat(encoded.constData(), &status) != 0 || S_ISDIR(status.st_mode))
                continue;
            if (const auto why = unreadableFile(file, kMaxMaterialFileBytes))
                return QStringLiteral("'%1', which %2").arg(file, *why);
            if (::access(encoded.constData(), R_OK) == 0)
                return Opened{file, {status.st_dev, status.st_ino}};
        }
        return std::monostate{};
    }

    // Reads the file at path as the decoder would, when it is an SVG (so
    // decided by its content, or by its suffix svg or svgz).
    std::optional<QString> walkFile(const QString& path, int depth)
    {
        const QFileInfo info(path);
        const QByteArray suffix = info.suffix().toLower().toLatin1();
        if (!QImageReader::imageFormat(path).startsWith("svg") && suffix != "svg" && suffix != "svgz")
            return std::nullopt;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt; // the decoder cannot read it either
        const std::optional<QByteArray> document = svgText(file.read(kMaxMaterialFileBytes));
        if (!document)
            return QStringLiteral("the image file '%1' unpacks to more than %2 bytes")
                .arg(path)
                .arg(kMaxMaterialFileBytes);
        const QString where = QStringLiteral("the image file '%1'").arg(path);
        // A document read from its file finds a relative name beside it; one
        // unpacked first finds it in the current folder. Both are looked at.
        return walkDocument(*document, where, info.absoluteDir(), depth);
    }

    // The images of one document, which where names ("the image file 'a.svg'"
    // or "an image embedded in ..."): folder is where its relative names lead,
    // none for a document that was embedded in another (it has no file).
    std::optional<QString> walkDocument(const QByteArray& document, const QString& where,
                                        const std::optional<QDir>& folder, int depth)
    {
        for (const QString& name : svgImageNames(document)) {
            m_deepest = std::max(m_deepest, depth + 1);
            if (++m_reads > kMaxMaterialImageReads)
                return QStringLiteral("%1 leads to more than %2 images in all")
                    .arg(where)
                    .arg(kMaxMaterialImageReads);
            if (depth + 1 > kMaxMaterialImageDepth)
                return QStringLiteral("%1 nests images more than %2 deep")
                    .arg(where)
                    .arg(kMaxMaterialImageDepth);
            // Embedded data: base64 after the last "base64,", in any name that
            // begins with "data", and nothing at all without it.
            if (name.startsWith(QLatin1String("data"))) {
                const QLatin1String mark("base64,");
                const qsizetype start = name.lastIndexOf(mark);
                if (start < 0)
                    continue;
                QByteArray data = QByteArray::fromBase64(name.mid(start + mark.size()).toLatin1());
                QBuffer buffer(&data);
                if (!buffer.open(QIODevice::ReadOnly) ||
                    !QImageReader::imageFormat(&buffer).startsWith("svg"))
                    continue;
                const std::optional<QByteArray> embedded = svgText(data);
                if (!embedded)
                    return QStringLiteral("an image embedded in %1 unpacks to more than %2 bytes")
                        .arg(where)
                        .arg(kMaxMaterialFileBytes);
                if (auto refusal =
                        walkDocument(*embedded, QStringLiteral("an image embedded in %1").arg(where),
                                     std::nullopt, depth + 1))
                    return refusal;
                continue;
            }
            // Any other name is a file name; one that is not an address with
            // a scheme of its own (file: included) is taken beside the
            // document. Whatever the name is, the reader opens it as written.
            QStringList files;
            if (folder && QUrl(name).isRelative())
                files << folder->absoluteFilePath(name);
            files << QDir::current().absoluteFilePath(name);
            files.removeDuplicates();
            for (const QString& file : files) {
                const auto found = opened(file);
                if (const auto* why = std::get_if<QString>(&found))
                    return QStringLiteral("%1 refers to %2").arg(where, *why);
                const auto* next = std::get_if<Opened>(&found);
                if (next == nullptr)
                    continue;
                if (std::find(m_reading.begin(), m_reading.end(), next->identity) != m_reading.end())
                    return QStringLiteral("%1 refers to '%2', which is an SVG being read: "
                                          "its images lead back to it")
                        .arg(where, next->path);
                // A file walked before without a refusal is not read again:
                // its reads count again and its depth below it holds again.
                // (Its images cannot lead back to a file being read now, or
                // the first walk would have found the way back to itself.)
                if (const auto walked = m_walked.find(next->identity); walked != m_walked.end()) {
                    m_reads += walked->second.reads;
                    m_deepest = std::max(m_deepest, depth + 1 + walked->second.height);
                    if (m_reads > kMaxMaterialImageReads)
                        return QStringLiteral("%1 leads to more than %2 images in all")
                            .arg(where)
                            .arg(kMaxMaterialImageReads);
                    if (depth + 1 + walked->second.height > kMaxMaterialImageDepth)
                        return QStringLiteral("%1 nests images more than %2 deep")
                            .arg(where)
                            .arg(kMaxMaterialImageDepth);
                    continue;
                }
                const int readsBefore = m_reads;
                const int deepestBefore = m_deepest;
                m_deepest = depth + 1;
                m_reading.push_back(next->identity);
                auto refusal = walkFile(next->path, depth + 1);
                m_reading.pop_back();
                if (refusal)
                    return refusal;
                m_walked[next->identity] = Walked{m_reads - readsBefore, m_deepest - (depth + 1)};
                m_deepest = std::max(m_deepest, deepestBefore);
            }
        }
        return std::nullopt;
    }

    // A file whose images were walked without a refusal: the image reads
    // that walk counted, and how many levels its images nest below it.
    struct Walked
    {
        int reads;
        int height;
    };

    // The SVG files being read, outermost first.
    std::vector<FileIdentity> m_reading;
    std::map<FileIdentity, Walked> m_walked;
    int m_reads = 0;
    // The deepest level at which an image name was read.
    int m_deepest = 0;
};

} // namespace

std::optional<QString> unreadableFile(const QString& path, qint64 maxBytes)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("is a folder, not an image file");
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("is not a regular file");
    if (status.st_size > maxBytes)
        return QStringLiteral("is larger than %1 bytes").arg(maxBytes);
    return std::nullopt;
}

std::optional<QString> materialRefusal(const QString& path)
{
    return ImageWalk().refusalOf(path);
}

} // namespace sorvo::tools
