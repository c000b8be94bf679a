// The chime's playback through QtMultimedia, built as the module
// libsorvo-chime.so that ChimeSound loads when the alarm sounds: the program
// starts without QtMultimedia and the twenty libraries it brings.
#pragma once

#include <QObject>
#include <QUrl>

class QSoundEffect;

namespace sorvo::app {

// Called when the chime cannot be played, with the context given to start.
using ChimeBeep = void (*)(void* context);

// What the module exports, by the name ChimeStartSymbol: hands the chime at
// source to the sound server and returns true, or returns false when no audio
// output exists. A decoding error reported later calls beep. The playback lives
// as a child of owner.
using ChimeStartFunction = bool (*)(const QUrl& source, QObject* owner, ChimeBeep beep, void* context);
inline constexpr char ChimeStartSymbol[] = "sorvo_chime_start";

// The module's file name, looked for beside the program and in its private
// library folder.
inline constexpr char ChimeModuleFileName[] = "libsorvo-chime.so";

// QSoundEffect reports no error when there is no sound server (it stays
// "playing" forever), so "cannot play" is decided from the list of audio
// outputs before playing, and from the effect's error status should decoding
// fail later.
class ChimePlayback final : public QObject
{
    Q_OBJECT

public:
    ChimePlayback(QObject* owner, ChimeBeep beep, void* context);
    bool start(const QUrl& source);

private:
    void onStatusChanged();

    ChimeBeep m_beep;
    void* m_context;
    QSoundEffect* m_effect = nullptr;
};

} // namespace sorvo::app
