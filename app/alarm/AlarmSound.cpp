// The chime module is loaded only when the alarm sounds; when it is missing or
// cannot be loaded, the beep stands in for the chime.
#include "app/alarm/AlarmSound.h"

#include "app/chime/ChimePlayback.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>

namespace sorvo::app {

namespace {

ChimeStartFunction loadChimeModule(const QStringList& modules)
{
    for (const QString& file : modules) {
        QLibrary module(file);
        // Stays loaded for the rest of the run: the playback's code is in it.
        if (auto start = reinterpret_cast<ChimeStartFunction>(module.resolve(kChimeStartSymbol)))
            return start;
    }
    return nullptr;
}

} // namespace

QUrl ChimeSound::defaultSource()
{
    return QUrl(QStringLiteral("qrc:/WAVE/SOUND"));
}

QStringList ChimeSound::defaultModules()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString name = QLatin1String(kChimeModuleFileName);
    return {programDir.filePath(name), QDir::cleanPath(programDir.filePath(
                                           QStringLiteral(SORVO_CHIME_MODULE_DIR_FROM_PROGRAM "/") + name))};
}

ChimeSound::ChimeSound(QUrl source, Beep beep, QObject* parent, QStringList modules)
    : QObject(parent), m_source(std::move(source)), m_beep(std::move(beep)), m_modules(std::move(modules))
{
    if (!m_beep)
        m_beep = [] { QApplication::beep(); };
}

ChimeSound::~ChimeSound() = default;

AlarmSoundPath ChimeSound::start()
{
    if (m_started) // once per run
        return m_beeped ? AlarmSoundPath::Beep : AlarmSoundPath::Chime;
    m_started = true;
    const ChimeStartFunction startChime = loadChimeModule(m_modules);
    if (startChime == nullptr || !startChime(m_source, this)) {
        m_beeped = true;
        m_beep();
        return AlarmSoundPath::Beep;
    }
    return AlarmSoundPath::Chime;
}

} // namespace sorvo::app
