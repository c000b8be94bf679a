// A stand-in for a running copy of the program as far as the preset store is
// concerned: it loads the preset and saves presets, as the program does at its
// start and end, while a test kills it or runs two of it at once.
//
//   hardening_preset_writer <config dir> cycle <first>
//       saves first, first + 1, ... first + 999, first, ... until killed
//   hardening_preset_writer <config dir> save <value> <count> [<trigger file>]
//       saves value count times; with a trigger file, waits for that file to
//       exist before one more, final save
//   hardening_preset_writer <config dir> load -
//       prints the stored preset, or "none"
//   hardening_preset_writer <config dir> signal <number> <phase> <value>
//       catches the quit signals as the program does and raises the signal
//       <number> in one phase of a run, then saves value once more after it:
//       "start" (outside the event loop, before the windows), "loop" (while
//       the event loop runs), "after" (after the event loop, before the save
//       at the end), "save" (during a save of value), "twice" (during a save
//       of value, a second time), "blocked" (while the event loop runs, then
//       again as another signal while the main thread never returns to the
//       loop, as in a call to a hung X server), "write" (while a save of value
//       is written, then again as another signal)
//   Exit status 0 when every save reported success, 1 otherwise.
#include "app/core/PresetStore.h"
#include "app/core/QuitOnSignals.h"

#include <QCoreApplication>
#include <QTimer>
#include <csignal>

#include <QFile>
#include <QString>
#include <QThread>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

using sorvo::app::QuitOnSignals;

// A quit signal other than signalNumber, for a second signal of another kind.
int otherQuitSignal(int signalNumber)
{
    return signalNumber == SIGTERM ? SIGINT : SIGTERM;
}

int raiseInPhase(int argc, char** argv, int signalNumber, const QByteArray& phase, quint32 value)
{
    QCoreApplication application(argc, argv);
    QuitOnSignals quitOnSignals;
    int status = 0;
    if (phase == "start") {
        std::raise(signalNumber);
    } else if (phase == "loop") {
        QTimer::singleShot(0, [signalNumber] { std::raise(signalNumber); });
        status = quitOnSignals.exec();
    } else if (phase == "after") {
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        status = quitOnSignals.exec();
        std::raise(signalNumber);
    } else if (phase == "blocked") {
        QTimer::singleShot(0, [signalNumber] {
            std::raise(signalNumber);
            std::raise(otherQuitSignal(signalNumber));
            for (;;)
                ::pause();
        });
        status = quitOnSignals.exec();
    } else if (phase == "write") {
        const QuitOnSignals::Write write;
        std::raise(signalNumber);
        std::raise(otherQuitSignal(signalNumber));
        sorvo::app::savePreset(value);
    } else if (phase == "save" || phase == "twice") {
        const QuitOnSignals::Hold save;
        std::raise(signalNumber);
        if (phase == "twice")
            std::raise(signalNumber);
        sorvo::app::savePreset(value);
    } else {
        return 2;
    }
    // Reached only where the signal lets the run go on: the save at its end.
    return sorvo::app::savePreset(value + 1) ? status : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <config dir> cycle <first> | save <value> <count> [<trigger>]\n",
                     argv[0]);
        return 2;
    }
    qputenv("XDG_CONFIG_HOME", argv[1]);
    const QByteArray mode(argv[2]);
    const quint32 value = QByteArray(argv[3]).toUInt();
    const std::optional<quint32> loaded = sorvo::app::loadPreset();
    if (mode == "load") {
        std::printf("%s\n", loaded ? QByteArray::number(*loaded).constData() : "none");
        return 0;
    }

    if (mode == "signal" && argc == 6)
        return raiseInPhase(argc, argv, int(value), QByteArray(argv[4]), QByteArray(argv[5]).toUInt());

    if (mode == "cycle") {
        for (quint32 i = 0;; i = (i + 1) % 1000)
            sorvo::app::savePreset(value + i);
    }
    if (mode != "save" || argc < 5)
        return 2;
    bool allSaved = true;
    const int count = QByteArray(argv[4]).toInt();
    for (int i = 0; i < count; ++i)
        allSaved = sorvo::app::savePreset(value) && allSaved;
    if (argc > 5) {
        const QString trigger = QString::fromLocal8Bit(argv[5]);
        while (!QFile::exists(trigger))
            QThread::msleep(5);
        allSaved = sorvo::app::savePreset(value) && allSaved;
    }
    return allSaved ? 0 : 1;
}
