// lcd-render: a command-line preview of the segment display. It builds the
// control inside a holder widget, ends its loading phase, applies Name=Value
// settings in the order given and writes the drawing as PNG and/or JSON.
#include "display/OrvikLiquidIndicator_p.h"
#include "display/engine/DeviceScaling.h"
#include "display/engine/PointTransforms.h"
#include "display/engine/RebuildIndicator.h"
#include "tools/MaterialFiles.h"
#include "tools/PropertyArguments.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitWriteFailed = 1;
constexpr int kControlMargin = 32;
// The largest device pixel ratio --scale takes: well beyond any screen.
constexpr double kMaxScale = 16.0;

constexpr auto kUsage =
    "usage: lcd-render [--scale R] [--png FILE] [--screen-png FILE] [--json] Name=Value ...\n"
    "  Name is a property of the display (SignNumber, IndicatorAngle, Indicatorstring,\n"
    "  IndicatorKind, ColorScheme, BackMaterial, ...) or Moused (1 or 0).\n"
    "  --png FILE         the off-screen picture as PNG\n"
    "  --screen-png FILE  what the screen shows: transparent outside the clip region\n"
    "                     and the window shape\n"
    "                     FILE is a regular file (a link to one is followed) or a\n"
    "                     new one, replaced whole; - is standard output, whatever\n"
    "                     it is. Anything else (a device, a FIFO, a folder, or\n"
    "                     /dev/stdout on a pipe) is refused.\n"
    "  --scale R          draw for a screen of device pixel ratio R (default 1): the\n"
    "                     pictures are in device pixels, R times the control's size\n"
    "  --json             size, polygons, window shape and clip region on stdout;\n"
    "                     the polygons and the clip region are in the picture's\n"
    "                     device pixels, the sizes and the window shape logical\n"
    "  A material (BackMaterial, ForeMaterial) is an image file the image reader\n"
    "  reads: a regular file of at most 268435456 bytes. So must be every file an SVG\n"
    "  material's images lead to, at any depth; images that lead back to an SVG\n"
    "  being read, nest more than 16 deep or make more than 4096 reads are refused.\n"
    "Exit status: 0 written, 1 a file or standard output could not be written, 2\n"
    "bad arguments or a picture beyond the largest the display draws (67108864\n"
    "device pixels).\n";

static_assert(orvik::kMaxCanvasPixels == 67108864, "the usage text names the largest picture");
static_assert(sorvo::tools::kMaxMaterialFileBytes == 268435456,
              "the usage text names the largest material file");
static_assert(sorvo::tools::kMaxMaterialImageDepth == 16 && sorvo::tools::kMaxMaterialImageReads == 4096,
              "the usage text names the limits of a material's images");

// The file name that stands for standard output.
constexpr auto kStandardOutput = "-";

struct Options
{
    QString png;
    QString screenPng;
    double scale = 1.0;
    bool json = false;
    std::vector<sorvo::tools::PropertyAssignment> assignments;
};

void printError(const QString& line)
{
    std::fprintf(stderr, "%s\n", qPrintable(line));
}

// Writes bytes to standard output and flushes them there, so that a full
// disk or a closed output shows now and not unseen at the exit; the
// system's reason when that fails.
std::optional<QString> writeStandardOutput(const QByteArray& bytes)
{
    const auto length = static_cast<std::size_t>(bytes.size());
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, length, stdout) == length && std::fflush(stdout) == 0)
        return std::nullopt;
    return QString::fromLocal8Bit(std::strerror(errno != 0 ? errno : EIO));
}

// Why a picture may not be written to path, if it may not. Only a regular
// file (a link to one is followed) or a new one is replaced, so that a device
// node, a FIFO or a folder never becomes a picture; "-" is standard output.
std::optional<QString> refusedOutput(const QString& path)
{
    if (path == QLatin1String(kStandardOutput))
        return std::nullopt;
    struct stat status = {};
    // A file that is not there is made new; where that fails, the write says why.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return std::nullopt;
    return QStringLiteral("not a regular file: a picture replaces only a regular file or makes a new one "
                          "(- writes it to standard output)");
}

// Every argument is checked before anything is applied or written.
std::variant<Options, int> parseOptions(const QStringList& arguments)
{
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            if (const auto failure = writeStandardOutput(kUsage)) {
                printError(QStringLiteral("lcd-render: %1: cannot write to standard output: %2")
                               .arg(argument, *failure));
                return kExitWriteFailed;
            }
            return 0;
        }
        if (argument == QLatin1String("--png") || argument == QLatin1String("--screen-png")) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
                printError(QStringLiteral("lcd-render: %1: a file name must follow").arg(argument));
                return kExitUsage;
            }
            (argument == QLatin1String("--png") ? options.png : options.screenPng) = arguments[++i];
            continue;
        }
        if (argument == QLatin1String("--scale")) {
            bool ok = false;
            const double scale = i + 1 < arguments.size() ? arguments[i + 1].toDouble(&ok) : 0.0;
            if (!ok || !(scale > 0.0 && scale <= kMaxScale)) {
                printError(QStringLiteral("lcd-render: --scale: a ratio above 0 and at most %1 must follow")
                               .arg(kMaxScale));
                return kExitUsage;
            }
            options.scale = scale;
            ++i;
            continue;
        }
        if (argument == QLatin1String("--json")) {
            options.json = true;
            continue;
        }
        if (argument.startsWith(QLatin1Char('-'))) {
            printError(QStringLiteral("lcd-render: %1: unknown option").arg(argument));
            return kExitUsage;
        }
        auto parsed = sorvo::tools::parsePropertyArgument(argument);
        if (const auto* error = std::get_if<sorvo::tools::ParseError>(&parsed)) {
            printError(error->message);
            return kExitUsage;
        }
        options.assignments.push_back(std::get<sorvo::tools::PropertyAssignment>(std::move(parsed)));
    }
    const auto toStandardOutput = [](const QString& path) { return path == QLatin1String(kStandardOutput); };
    if (toStandardOutput(options.png) + toStandardOutput(options.screenPng) + options.json > 1) {
        printError(QStringLiteral("lcd-render: only one of --png -, --screen-png - and --json can write to "
                                  "standard output"));
        return kExitUsage;
    }
    for (const auto& [option, path] :
         {std::pair{"--png", options.png}, {"--screen-png", options.screenPng}}) {
        if (const auto refused = path.isEmpty() ? std::nullopt : refusedOutput(path)) {
            printError(QStringLiteral("lcd-render: %1 %2: %3").arg(QLatin1String(option), path, *refused));
            return kExitUsage;
        }
    }
    return options;
}

QJsonArray pointsJson(const orvik::Tpoints& points)
{
    QJsonArray array;
    for (const auto& point : points)
        array.append(QJsonArray{point.x, point.y});
    return array;
}

QJsonArray countsJson(const orvik::Tintegers& counts)
{
    QJsonArray array;
    for (const int count : counts)
        array.append(count);
    return array;
}

QJsonObject drawingJson(const TOrvikLiquidIndicator& control)
{
    QJsonObject object;
    const auto& internals = indicatorInternals(control);
    object[QStringLiteral("Width")] = control.width();
    object[QStringLiteral("Height")] = control.height();
    object[QStringLiteral("IndicatorWidth")] = control.IndicatorWidth();
    object[QStringLiteral("IndicatorHeight")] = control.IndicatorHeight();
    object[QStringLiteral("BlackPolyPoly")] = pointsJson(internals.BlackPolyPoly());
    object[QStringLiteral("blackVertex")] = countsJson(internals.blackVertex());
    object[QStringLiteral("BlackN")] = internals.BlackN();
    object[QStringLiteral("GrayPOlyPoly")] = pointsJson(internals.GrayPOlyPoly());
    object[QStringLiteral("grayVertex")] = countsJson(internals.grayVertex());
    object[QStringLiteral("GrayN")] = internals.GrayN();
    if (const auto& shape = internals.windowShape())
        object[QStringLiteral("WindowShape")] = pointsJson({shape->begin(), shape->end()});
    else
        object[QStringLiteral("WindowShape")] = QJsonValue::Null;
    if (const auto& clip = internals.ClipRGN()) {
        QJsonArray rects; // right and bottom exclusive
        for (const QRect& rect : *clip)
            rects.append(
                QJsonArray{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()});
        object[QStringLiteral("ClipRGN")] = rects;
    } else {
        object[QStringLiteral("ClipRGN")] = QJsonValue::Null;
    }
    return object;
}

// The control as the screen shows it, through its real paint handler: only the
// window shape is painted, and within it only what the clip region lets through.
QImage screenImage(TOrvikLiquidIndicator& control)
{
    const double ratio = control.devicePixelRatioF();
    QImage image(orvik::deviceSize(control.size(), ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    const QRegion shape = control.mask().isEmpty() ? QRegion(control.rect()) : control.mask();
    control.render(&image, QPoint(), shape, QWidget::RenderFlags());
    return image;
}

// The option and file a line about the pictures names: the first picture asked for.
QString firstOutput(const Options& options)
{
    return options.png.isEmpty() ? QStringLiteral("--screen-png %1").arg(options.screenPng)
                                 : QStringLiteral("--png %1").arg(options.png);
}

// Why the control has no picture to write, if it has none: the size asked for
// is beyond the largest picture the display draws, or its memory could not be
// had. The size named is the one the indicator's turned outline needs, in the
// device pixels the picture is drawn in.
std::optional<QString> missingPicture(const TOrvikLiquidIndicator& control)
{
    if (!indicatorInternals(control).CanvasBitmap().isNull())
        return std::nullopt;
    const double ratio = control.devicePixelRatioF();
    const QSize asked =
        orvik::boundingSize(control.IndicatorWidth(), control.IndicatorHeight(), control.IndicatorAngle());
    const QSize device = orvik::deviceSize(asked, ratio);
    QString size = QStringLiteral("%1 x %2 pixels").arg(asked.width()).arg(asked.height());
    if (ratio != 1.0)
        size = QStringLiteral("%1 x %2 device pixels (%3 at ratio %4)")
                   .arg(device.width())
                   .arg(device.height())
                   .arg(size)
                   .arg(ratio);
    const qint64 cap = orvik::kMaxCanvasPixels;
    if (!orvik::canvasFits(device))
        return QStringLiteral("a picture of %1 is beyond the largest the display draws, %2 device pixels; "
                              "nothing written")
            .arg(size)
            .arg(cap);
    return QStringLiteral("the picture of %1 could not be made (the display draws up to %2 device pixels, "
                          "memory permitting); nothing written")
        .arg(size)
        .arg(cap);
}

// Writes image as PNG through a temporary file in the same folder that takes
// the file's name only once it is complete: a failed write leaves whatever
// was there before, never a part of a picture. The picture is encoded in
// memory first, so that a failure of the disk is reported as the system
// names it. "-" writes the PNG to standard output as it stands.
std::optional<QString> writePng(const QImage& image, const QString& path)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return QStringLiteral("the PNG encoder failed");
    if (path == QLatin1String(kStandardOutput))
        return writeStandardOutput(encoded);
    // Checked again: the path may have changed since the arguments were read.
    if (const auto refused = refusedOutput(path))
        return *refused;
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(encoded) == encoded.size() && file.commit())
        return std::nullopt;
    return file.errorString();
}

// Lets the control handle everything posted so far (deferred rebuilds,
// resize notifications) before its state is read.
void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Arguments are checked before the application object exists, so that an
    // error is the only line on standard error. A platform is chosen through
    // QT_QPA_PLATFORM.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    auto parsed = parseOptions(arguments);
    if (const int* status = std::get_if<int>(&parsed))
        return *status;
    Options& options = std::get<Options>(parsed);

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The ratio is the one asked for, whatever the environment scales.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(options.scale, 'g', 17));
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    QApplication application(argc, argv);
    // Images are decoded only now: an SVG's text needs the fonts of the
    // application.
    for (auto& assignment : options.assignments)
        if (const auto error = sorvo::tools::loadMaterial(assignment)) {
            printError(error->message);
            return kExitUsage;
        }

    // The holder never reaches the screen, whatever platform is in use.
    QWidget holder;
    holder.setAttribute(Qt::WA_DontShowOnScreen);
    TOrvikLiquidIndicator control(&holder);
    // Clear of the offscreen platform's pointer at (0, 0), so that only
    // Moused=1 makes the control hovered.
    control.move(kControlMargin, kControlMargin);
    holder.show();
    settle();
    if (control.devicePixelRatioF() != options.scale) {
        printError(QStringLiteral("lcd-render: --scale %1: the platform draws at ratio %2")
                       .arg(options.scale)
                       .arg(control.devicePixelRatioF()));
        return kExitUsage;
    }
    control.Loaded();
    for (const auto& assignment : options.assignments)
        if (const auto notice = sorvo::tools::applyPropertyAssignment(control, assignment))
            printError(*notice);
    settle();

    // Both pictures are the control's: one that is capped or empty cannot be
    // previewed, which is a matter of the arguments, not of the disk.
    if (!options.png.isEmpty() || !options.screenPng.isEmpty()) {
        if (const auto missing = missingPicture(control)) {
            printError(QStringLiteral("lcd-render: %1: %2").arg(firstOutput(options), *missing));
            return kExitUsage;
        }
    }
    struct Output
    {
        const char* option;
        const QString& path;
        std::function<QImage()> picture;
    };
    const Output outputs[] = {
        {"--png", options.png, [&] { return indicatorInternals(control).CanvasBitmap(); }},
        {"--screen-png", options.screenPng, [&] { return screenImage(control); }},
    };
    for (const Output& output : outputs) {
        if (output.path.isEmpty())
            continue;
        if (const auto failure = writePng(output.picture(), output.path)) {
            printError(QStringLiteral("lcd-render: %1 %2: cannot write the file: %3")
                           .arg(QLatin1String(output.option), output.path, *failure));
            return kExitWriteFailed;
        }
    }
    if (options.json) {
        const QByteArray text = QJsonDocument(drawingJson(control)).toJson(QJsonDocument::Compact) + '\n';
        if (const auto failure = writeStandardOutput(text)) {
            printError(
                QStringLiteral("lcd-render: --json: cannot write to standard output: %1").arg(*failure));
            return kExitWriteFailed;
        }
    }
    return 0;
}
