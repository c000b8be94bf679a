// The alarm notice window TFSorvo2: created hidden at start-up, shown modally
// when the countdown reaches zero. Showing it plays the alarm sound, posts a
// desktop notification, marks the launcher entry urgent and forces the window
// to the foreground.
#pragma once

#include "app/alarm/AlarmNotification.h"
#include "app/alarm/AlarmSound.h"
#include "taskbar/LauncherEntry.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TFSorvo2;
}

// What the notice sets off when it shows; a missing part is left out.
struct AlarmServices
{
    std::unique_ptr<sorvo::app::AlarmSound> sound;
    std::unique_ptr<sorvo::app::AlarmNotification> notification;
    // Urgent while the notice is up: where the desktop refuses to bring the
    // notice forward (Wayland without an activation grant), the dock still
    // marks the program. The program's entry, which also carries the progress.
    std::shared_ptr<sorvo::taskbar::LauncherEntry> launcher;
};

class TFSorvo2 : public QDialog
{
    Q_OBJECT

public:
    // Fixed at design; the width is recomputed from the message.
    static constexpr int kClientHeight = 112;

    // The embedded chime, a notification and the program's launcher entry.
    // The caption is copied from mainWindow now and not updated later.
    explicit TFSorvo2(QWidget* mainWindow);
    TFSorvo2(QWidget* mainWindow, AlarmServices services);
    ~TFSorvo2() override;

    // Closes the notice by whatever means (OK, Enter, close box, Alt+F4).
    void done(int result) override;
    // On Wayland the notice is shown as a window of its own, not as a dialog
    // of the main window: the main window is minimised then and cannot be
    // restored there, and a compositor keeps the dialogs of a minimised
    // window hidden with it.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate(QWidget* mainWindow);
    void FormShow();
    void centreOnScreen();
    void withdrawAlarm();
    // The notice has no minimise: when it is minimised all the same (by the
    // window manager, or by a title bar Qt draws on Wayland) it is shown
    // anew in front, still modal, so that the program is never left waiting
    // for a dismissal with none of its windows on screen. Wayland offers a
    // program no way to restore a minimised window but to map it again.
    void showAgain();

    std::unique_ptr<Ui::TFSorvo2> m_ui;
    AlarmServices m_services;
    bool m_soundStarted = false;
    bool m_showingAgain = false;
};
