#include "app/chime/ChimePlayback.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

namespace sorvo::app {

ChimePlayback::ChimePlayback(QObject* owner, ChimeBeep beep, void* context)
    : QObject(owner), m_beep(beep), m_context(context)
{
}

bool ChimePlayback::start(const QUrl& source)
{
    if (QMediaDevices::audioOutputs().isEmpty())
        return false;
    m_effect = new QSoundEffect(QMediaDevices::defaultAudioOutput(), this);
    connect(m_effect, &QSoundEffect::statusChanged, this, &ChimePlayback::onStatusChanged);
    m_effect->setSource(source);
    m_effect->setLoopCount(1);
    // Played as soon as the resource is decoded; that takes a few milliseconds.
    m_effect->play();
    return m_effect->status() != QSoundEffect::Error;
}

void ChimePlayback::onStatusChanged()
{
    if (m_effect->status() == QSoundEffect::Error)
        m_beep(m_context);
}

} // namespace sorvo::app

extern "C" Q_DECL_EXPORT bool sorvo_chime_start(const QUrl& source, QObject* owner,
                                                sorvo::app::ChimeBeep beep, void* context)
{
    auto* playback = new sorvo::app::ChimePlayback(owner, beep, context);
    if (playback->start(source))
        return true;
    delete playback;
    return false;
}
