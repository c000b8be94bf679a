// The main window TFSorvo: shows the preset and the running countdown on the
// segment display, in the title and on the taskbar button; steps the preset,
// starts and stops the countdown, and at the end shows the alarm notice and closes.
#pragma once

#include "app/HeldButtonRepeat.h"
#include "app/core/Countdown.h"
#include "app/core/TickSource.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TFSorvo;
}
namespace sorvo::taskbar {
class TaskbarList;
}

class QKeyEvent;
class QPushButton;
class TWin7TaskProgressBar;

// The window posts this event type to itself after it has been shown; it starts
// the countdown when the command line holds the Start switch.
inline constexpr int WM_AUTOSTART = 0x0A66;

class AutoStartEvent : public QEvent
{
public:
    AutoStartEvent(quintptr wParam, quintptr lParam)
        : QEvent(static_cast<QEvent::Type>(WM_AUTOSTART)), m_wParam(wParam), m_lParam(lParam)
    {
    }
    quintptr wParam() const { return m_wParam; }
    quintptr lParam() const { return m_lParam; }

private:
    quintptr m_wParam;
    quintptr m_lParam;
};

// What the window takes from its surroundings; tests replace each part.
struct TFSorvoOptions
{
    // The countdown's clock; the system's boot-time clock when null.
    sorvo::app::TickSource* ticks = nullptr;
    // The process's arguments, argument 0 first.
    QStringList arguments = QCoreApplication::arguments();
    // Makes the taskbar list for the window on its first show; the desktop's when empty.
    std::function<std::shared_ptr<sorvo::taskbar::TaskbarList>(QWidget*)> taskbarList;
};

class TFSorvo : public QWidget
{
    Q_OBJECT

public:
    explicit TFSorvo(TFSorvoOptions options = {});
    // Removes the taskbar bar and saves the preset unless it came from the command line.
    ~TFSorvo() override;

    // Saves the preset unless it came from the command line or this copy has not
    // changed it since it last read or wrote the store: when a countdown starts,
    // at the end of the run and whenever the session asks the program to save
    // its data before a logout.
    void saveUserPreset();

    // The notice shown modally when the time is up (FSorvo2); with none the
    // window closes straight away at the end.
    void setAlarmWindow(QDialog* alarmWindow) { m_alarmWindow = alarmWindow; }

    std::uint32_t PresetSeconds() const { return m_presetSeconds; }
    std::int32_t CmdLinePreset() const { return m_cmdLinePreset; }
    sorvo::app::CountdownState state() const { return m_countdown.state(); }

    void ShowTime(std::uint32_t seconds);
    void IncPreset();
    void DecPreset();

    void BBStartClick();
    void BBStopClick();
    void TimerTimer();
    void LWebClick();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void WMAutoStart(quintptr wParam, quintptr lParam);
    bool FormShortCut(const QKeyEvent* key);
    bool FormKeyDown(const QKeyEvent* key);
    void runAlarm();
    // The glyphs of the four buttons, in the colours of the window's palette.
    void drawButtonGlyphs();
    // Steps only while idle; a step that changes nothing shows nothing.
    void stepPreset(std::uint32_t (*step)(std::uint32_t));

    std::unique_ptr<Ui::TFSorvo> m_ui;
    std::unique_ptr<sorvo::app::TickSource> m_ownTicks;
    sorvo::app::TickSource* m_ticks;
    sorvo::app::Countdown m_countdown;
    QStringList m_arguments;
    std::function<std::shared_ptr<sorvo::taskbar::TaskbarList>(QWidget*)> m_taskbarList;
    std::unique_ptr<TWin7TaskProgressBar> Win7TaskProgressBar;
    QPointer<QDialog> m_alarmWindow;
    // The glyph sizes of Start and Stop as the form gives them, before the
    // caption's spacing widens their icons; empty until first drawn.
    std::array<QSize, 2> m_captionGlyphSizes;

    // What ShowTime last put on the display and into the title.
    struct ShownTime
    {
        std::uint32_t seconds;
        bool idle;
        bool operator==(const ShownTime&) const = default;
    };
    std::optional<ShownTime> m_shownTime;
    QChar m_separator;
    QString m_shortVersion;
    std::uint32_t m_presetSeconds;
    // The preset as this run last read it from or wrote it to the store; none
    // while the store has held nothing usable.
    std::optional<std::uint32_t> m_keptPreset;
    std::int32_t m_cmdLinePreset = 0;

    QTimer Timer{this};
    HeldButtonRepeat* m_stepRepeat = nullptr;
};
