// QSoundEffect reports no error when there is no sound server (it stays
// "playing" forever), so "cannot play" is decided from the list of audio
// outputs before playing, and from the effect's error status should decoding
// fail later.
#include "app/AlarmSound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

namespace sorvo::app {

QUrl ChimeSound::defaultSource()
{
    return QUrl(QStringLiteral("qrc:/WAVE/SOUND"));
}

ChimeSound::ChimeSound(QUrl source, Beep beep, QObject* parent)
    : QObject(parent), m_source(std::move(source)), m_beep(std::move(beep))
{
    if (!m_beep)
        m_beep = [] { QApplication::beep(); };
}

ChimeSound::~ChimeSound() = default;

AlarmSoundPath ChimeSound::start()
{
    if (m_effect != nullptr || m_beeped) // once per run
        return m_beeped ? AlarmSoundPath::Beep : AlarmSoundPath::Chime;
    if (QMediaDevices::audioOutputs().isEmpty()) {
        beepOnce();
        return AlarmSoundPath::Beep;
    }
    m_effect = new QSoundEffect(QMediaDevices::defaultAudioOutput(), this);
    connect(m_effect, &QSoundEffect::statusChanged, this, &ChimeSound::onStatusChanged);
    m_effect->setSource(m_source);
    m_effect->setLoopCount(1);
    // Played as soon as the resource is decoded; that takes a few milliseconds.
    m_effect->play();
    if (m_effect->status() == QSoundEffect::Error) {
        beepOnce();
        return AlarmSoundPath::Beep;
    }
    return AlarmSoundPath::Chime;
}

void ChimeSound::onStatusChanged()
{
    if (m_effect->status() == QSoundEffect::Error)
        beepOnce();
}

void ChimeSound::beepOnce()
{
    if (m_beeped)
        return;
    m_beeped = true;
    m_beep();
}

} // namespace sorvo::app
