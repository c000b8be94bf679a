// sorvo-timer: sets the language, creates the application, the main window and
// then the hidden alarm window, and runs until the main window has closed or a
// signal asks the program to end; either way the main window's destructor then
// saves the preset. A signal outside the event loop ends the program at once,
// or right after a save that is under way.
#include "app/F_Sorvo.h"
#include "app/alarm/F_Sorvo2.h"
#include "app/core/CommandLine.h"
#include "app/core/EndWithSession.h"
#include "app/core/QuitOnSignals.h"
#include "app/core/TimeSeparator.h"
#include "common/DesktopColorScheme.h"
#include "common/MakerInfo.h"
#include "common/SessionBus.h"
#include "common/TavoDialogs.h"
#include "common/TavoUtils.h"
#include "common/widgets/DesktopPalette.h"
#include "taskbar/ProgressIcon.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSessionManager>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// In a Wayland session the program runs natively: the compositor then scales
// nothing up (sharp on scaled screens), and the notice relies on activation,
// the launcher's urgent flag and the desktop notification. Through XWayland it
// could centre, keep on top and raise its windows, but everything is soft on a
// scaled screen. The X11 platform stays the fallback when the Wayland one
// cannot start. A choice of the user (QT_QPA_PLATFORM, -platform) always wins.
// Returns whether the choice was made here, so that it can be taken back from
// the environment before programs are started from this one.
bool preferWayland(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "-platform" || argument == "--platform" || argument.startsWith("-platform=") ||
            argument.startsWith("--platform="))
            return false;
    }
    qputenv("QT_QPA_PLATFORM", "wayland;xcb");
    return true;
}

// The window icon at the sizes taskbars and title bars draw; the large ones
// come from the icon theme through the desktop entry. Read as PNG by name:
// left to guess the format, Qt would load and ask every image plugin first.
QIcon applicationIcon()
{
    QIcon icon;
    for (const int size : sorvo::taskbar::kProgressIconSizes) {
        const QImage image(QStringLiteral(":/icons/sorvo-timer-%1.png").arg(size), "PNG");
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

// --help and --version answer on standard output before the application
// object exists, so they open no window and need no display. Returns the exit
// status when the program has answered and must end.
std::optional<int> answerTerminalRequest(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString text;
    switch (sorvo::app::terminalRequestFrom(arguments)) {
    case sorvo::app::TerminalRequest::None:
        return std::nullopt;
    case sorvo::app::TerminalRequest::Help:
        text = sorvo::app::usageText(sorvo::app::timeSeparator());
        break;
    case sorvo::app::TerminalRequest::Version:
        // The version the program was built with, as About shows it.
        text = sorvo::app::versionText(GetFileVersionText());
        break;
    }
    // Flushed here, so that a write that fails (a full disk, a closed output)
    // is said and gives status 1 rather than going unseen at the exit.
    const QByteArray bytes = text.toLocal8Bit();
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, bytes.size(), stdout) == std::size_t(bytes.size()) &&
        std::fflush(stdout) == 0)
        return 0;
    std::fprintf(stderr, "sorvo-timer: cannot write to standard output: %s\n",
                 std::strerror(errno != 0 ? errno : EIO));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> status = answerTerminalRequest(argc, argv))
        return *status;
    const bool platformChosenHere = preferWayland(argc, argv);
    QApplication application(argc, argv);
    // A browser opened from the About dialog chooses for itself.
    if (platformChosenHere)
        qunsetenv("QT_QPA_PLATFORM");

    DetectLanguage();
    PageName = QStringLiteral("sorvo-timer");

    // The application name doubles as the title that every main-window title
    // starts with; the display name is left unset so that the platform does
    // not append it to the titles once more.
    QApplication::setApplicationName(QStringLiteral("Sorvo Timer"));
    QApplication::setOrganizationName(makerName());
    // No application version: where the version shows (the title, About,
    // --version) it is read from the program file's own marks.
    QGuiApplication::setDesktopFileName(appId());
    QApplication::setWindowIcon(applicationIcon());

    // The desktop's dark preference, where no platform theme gives the palette,
    // before the windows take theirs.
    DesktopColorScheme desktopColorScheme(runningSessionBus());
    const DesktopPalette desktopPalette(&desktopColorScheme);

    sorvo::app::QuitOnSignals quitOnSignals;
    const sorvo::app::EndWithSession endWithSession;
    TFSorvo FSorvo;
    TFSorvo2 FSorvo2(&FSorvo);
    FSorvo.setAlarmWindow(&FSorvo2);
    // Before a logout the session manager asks for the data to be saved: the preset
    // is, and the logout is never cancelled, not even while a countdown runs; when
    // it then tells the program to die, EndWithSession ends it.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &FSorvo,
                     [&FSorvo](QSessionManager&) { FSorvo.saveUserPreset(); });
    FSorvo.show();
    return quitOnSignals.exec();
}
