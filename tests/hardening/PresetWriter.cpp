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
//   Exit status 0 when every save reported success, 1 otherwise.
#include "app/core/PresetStore.h"

#include <QFile>
#include <QSettings>
#include <QString>
#include <QThread>
#include <cstdio>
#include <optional>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <config dir> cycle <first> | save <value> <count> [<trigger>]\n",
                     argv[0]);
        return 2;
    }
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromLocal8Bit(argv[1]));
    const QByteArray mode(argv[2]);
    const quint32 value = QByteArray(argv[3]).toUInt();
    const std::optional<quint32> loaded = sorvo::app::loadPreset();
    if (mode == "load") {
        std::printf("%s\n", loaded ? QByteArray::number(*loaded).constData() : "none");
        return 0;
    }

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
