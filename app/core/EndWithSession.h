// Ends the event loop when the desktop session ends. At a logout the X session
// manager first asks for the data to be saved, then tells each program to die;
// Qt turns the latter into a Quit event to the application, which by default
// quits only if every window agrees to close. The main window refuses to close
// while it counts (a close by the user), but a logout is never refused: on the
// Quit event the loop ends at once, with status 0, also from within a modal
// notice's or dialog's own loop. Everything after the loop still runs (the main
// window's destructor saving the preset).
#pragma once

#include <QObject>

namespace sorvo::app {

// One per process, created after the application object; watches the
// application while it lives.
class EndWithSession : public QObject
{
    Q_OBJECT

public:
    EndWithSession();
    ~EndWithSession() override;

    EndWithSession(const EndWithSession&) = delete;
    EndWithSession& operator=(const EndWithSession&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace sorvo::app
