// A small program for the sound tests: shows the alarm notice with the real
// chime in its own process, so that each run meets the sound server (or its
// absence) afresh. Prints what happened, one "key value" per line, and quits
// after the number of milliseconds given as its argument.
#include "app/alarm/F_Sorvo2.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lingerMs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;

    int beeps = 0;
    QWidget mainWindow;
    mainWindow.setWindowTitle(QStringLiteral("Sorvo Timer"));
    // The chime module as the build made it; "none" stands for a missing module.
    const QString module =
        qEnvironmentVariable("SORVO_PROBE_CHIME_MODULE", QStringLiteral(SORVO_CHIME_MODULE));
    auto sound = std::make_unique<sorvo::app::ChimeSound>(
        sorvo::app::ChimeSound::defaultSource(), [&beeps] { ++beeps; }, nullptr, QStringList{module});
    auto* chime = sound.get();
    TFSorvo2 notice(&mainWindow, AlarmServices{std::move(sound), nullptr, nullptr});

    QElapsedTimer clock;
    clock.start();
    notice.show();
    const qint64 showMs = clock.elapsed();
    std::printf("path %s\n", chime->start() == sorvo::app::AlarmSoundPath::Beep ? "beep" : "chime");
    std::printf("beeps-at-show %d\n", beeps);
    std::printf("visible-at-show %d\n", notice.isVisible() ? 1 : 0);
    std::printf("show-ms %lld\n", static_cast<long long>(showMs));
    std::fflush(stdout);

    QTimer::singleShot(lingerMs, &app, &QApplication::quit);
    app.exec();
    std::printf("beeps %d\n", beeps);
    return 0;
}
