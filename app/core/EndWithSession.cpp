#include "app/core/EndWithSession.h"

#include <QCoreApplication>
#include <QEvent>

namespace sorvo::app {

EndWithSession::EndWithSession()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

EndWithSession::~EndWithSession()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool EndWithSession::eventFilter(QObject* watched, QEvent* event)
{
    // exit() rather than letting the application quit: no window is asked
    // whether it may close.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
        QCoreApplication::exit(0);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace sorvo::app
