// The alarm notice window TFSorvo2: created hidden at start-up, shown modally
// when the countdown reaches zero. Showing it plays the alarm sound, posts a
// desktop notification and forces the window to the foreground.
#pragma once

#include "app/alarm/AlarmNotification.h"
#include "app/alarm/AlarmSound.h"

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
};

class TFSorvo2 : public QDialog
{
    Q_OBJECT

public:
    // Fixed at design; the width is recomputed from the message.
    static constexpr int ClientHeight = 112;

    // The embedded chime and a notification on the session bus. The caption
    // is copied from mainWindow now and not updated later.
    explicit TFSorvo2(QWidget* mainWindow);
    TFSorvo2(QWidget* mainWindow, AlarmServices services);
    ~TFSorvo2() override;

    // Closes the notice by whatever means (OK, Enter, close box, Alt+F4).
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate(QWidget* mainWindow);
    void FormShow();
    void centreOnScreen();

    std::unique_ptr<Ui::TFSorvo2> m_ui;
    AlarmServices m_services;
    bool m_soundStarted = false;
};
