// liquid-clock: the time of day on a nine-segment display, updated every second.
//   liquid-clock                               shows the clock in a window
//   liquid-clock --render-to FILE [--time T]   writes one frame as PNG and ends;
//                                              T is HH:MM:SS (the current time
//                                              without it)
#include <OrvikLiquidIndicator.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QTime>
#include <QTimer>
#include <cstdio>

namespace {

QString clockText(const QTime& time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

// The control as the clock shows it, set up as code sets up any control: the
// properties, then Loaded(). Until Loaded() the cell count and the size only
// store their values and the control keeps its size, so it takes the size
// they ask for first. A colour scheme applies its colours once loaded.
void setUpClock(TOrvikLiquidIndicator& clock)
{
    clock.setIndicatorKind(orvik::ik9segment);
    clock.setSignNumber(8);
    clock.setIndicatorWidth(312);
    clock.setIndicatorHeight(64);
    clock.setIndicatorGap(4);
    clock.adjustSize();
    clock.Loaded();
    clock.setColorScheme(orvik::csPlasma);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The time of day on a segment display."));
    parser.addHelpOption();
    const QCommandLineOption renderTo(QStringLiteral("render-to"), QStringLiteral("Write one frame as PNG."),
                                      QStringLiteral("file"));
    const QCommandLineOption at(QStringLiteral("time"),
                                QStringLiteral("The time the frame shows (HH:MM:SS)."),
                                QStringLiteral("time"));
    parser.addOptions({renderTo, at});
    parser.process(application);

    QTime shown = QTime::currentTime();
    if (parser.isSet(at)) {
        shown = QTime::fromString(parser.value(at), QStringLiteral("HH:mm:ss"));
        if (!shown.isValid()) {
            std::fprintf(stderr, "liquid-clock: --time takes HH:MM:SS\n");
            return 2;
        }
    }

    TOrvikLiquidIndicator clock;
    clock.setWindowTitle(QStringLiteral("Liquid clock"));
    setUpClock(clock);
    clock.setIndicatorstring(clockText(shown));

    if (parser.isSet(renderTo)) {
        // The colour scheme's picture is made by an event the control posts to
        // itself: deliver it before the frame is taken.
        QCoreApplication::sendPostedEvents();
        if (!clock.grab().save(parser.value(renderTo), "PNG")) {
            std::fprintf(stderr, "liquid-clock: cannot write %s\n", qPrintable(parser.value(renderTo)));
            return 1;
        }
        return 0;
    }

    // Polled a few times a second so that the display turns over close to the
    // second itself; an unchanged text draws nothing again.
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &clock,
                     [&clock] { clock.setIndicatorstring(clockText(QTime::currentTime())); });
    tick.start(200);
    clock.show();
    return application.exec();
}
