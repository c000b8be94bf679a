// liquid-clock-qml: the time of day on the LiquidIndicator item, in QML.
//   liquid-clock-qml                               shows the clock in a window
//   liquid-clock-qml --render-to FILE [--time T]   writes one frame as PNG, in
//                                                  the window's device pixels,
//                                                  and ends; T is HH:MM:SS
#include <QCommandLineParser>
#include <QDateTime>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QTime>
#include <cstdio>

namespace {

// Writes what the window's items show, at the window's device pixel ratio,
// once it has shown its first frame; returns the program's exit code.
int renderTo(QQuickWindow& window, const QString& file)
{
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [&window, file] {
            QQuickItem* content = window.contentItem();
            const QSize pixels = (content->size() * window.effectiveDevicePixelRatio()).toSize();
            const QSharedPointer<QQuickItemGrabResult> grab = content->grabToImage(pixels);
            if (!grab) {
                QCoreApplication::exit(1);
                return;
            }
            QObject::connect(grab.data(), &QQuickItemGrabResult::ready, [grab, file] {
                const bool saved = grab->image().convertToFormat(QImage::Format_RGB32).save(file, "PNG");
                if (!saved)
                    std::fprintf(stderr, "liquid-clock-qml: cannot write %s\n", qPrintable(file));
                QCoreApplication::exit(saved ? 0 : 1);
            });
        },
        Qt::SingleShotConnection);
    return QGuiApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The time of day on a segment display, in QML."));
    parser.addHelpOption();
    const QCommandLineOption renderOption(QStringLiteral("render-to"),
                                          QStringLiteral("Write one frame as PNG."), QStringLiteral("file"));
    const QCommandLineOption at(QStringLiteral("time"),
                                QStringLiteral("The time the frame shows (HH:MM:SS)."),
                                QStringLiteral("time"));
    parser.addOptions({renderOption, at});
    parser.process(application);

    QTime shown = QTime::currentTime();
    if (parser.isSet(at)) {
        shown = QTime::fromString(parser.value(at), QStringLiteral("HH:mm:ss"));
        if (!shown.isValid()) {
            std::fprintf(stderr, "liquid-clock-qml: --time takes HH:MM:SS\n");
            return 2;
        }
    }

    QQmlApplicationEngine engine;
    // Where the module was found when the program was built; Qt's own QML
    // folder is searched as well.
    engine.addImportPath(QStringLiteral(LIQUID_CLOCK_QML_IMPORT_PATH));
    engine.setInitialProperties({{QStringLiteral("shownTime"), QDateTime(QDate::currentDate(), shown)},
                                 {QStringLiteral("ticking"), !parser.isSet(renderOption)}});
    engine.load(QUrl(QStringLiteral("qrc:/LiquidClock/Main.qml")));
    auto* window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window)
        return 1;
    if (parser.isSet(renderOption))
        return renderTo(*window, parser.value(renderOption));
    return QGuiApplication::exec();
}
