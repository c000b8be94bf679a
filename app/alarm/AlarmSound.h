// The alarm sound: started once when the notice shows, never waited for.
// AlarmSound is the seam tests replace; ChimeSound plays the embedded chime
// through the chime module (ChimePlayback) and falls back to the desktop's beep.
#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace sorvo::app {

enum class AlarmSoundPath
{
    Chime, // the chime was handed to the sound server
    Beep,  // it could not be played; the default beep sounded instead
};

class AlarmSound
{
public:
    virtual ~AlarmSound() = default;
    // Starts the sound and returns at once, naming what was started.
    virtual AlarmSoundPath start() = 0;
};

class ChimeSound final : public QObject, public AlarmSound
{
    Q_OBJECT

public:
    using Beep = std::function<void()>;

    // The embedded chime: resource type WAVE, name SOUND.
    static QUrl defaultSource();

    // Where the chime module is looked for, first found first: beside the
    // program, then in the program's private library folder.
    static QStringList defaultModules();

    // beep defaults to QApplication::beep.
    explicit ChimeSound(QUrl source = defaultSource(), Beep beep = {}, QObject* parent = nullptr,
                        QStringList modules = defaultModules());
    ~ChimeSound() override;

    AlarmSoundPath start() override;

private:
    QUrl m_source;
    Beep m_beep;
    QStringList m_modules;
    bool m_started = false;
    bool m_beeped = false;
};

} // namespace sorvo::app
