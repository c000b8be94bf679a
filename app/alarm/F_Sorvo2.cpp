// The alarm notice window: layout from F_Sorvo2.ui, texts and width fixed at
// creation, sound, notification and foreground on show.
#include "app/alarm/F_Sorvo2.h"

#include "app/core/MainTexts.h"
#include "common/widgets/ForceForegroundWindow.h"
#include "common/widgets/GlyphIcon.h"
#include "common/widgets/TitleBar.h"
#include "common/widgets/WaylandCompositor.h"
#include "common/widgets/WindowStates.h"
#include "ui_F_Sorvo2.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

namespace {

// Pixel heights of the "Tahoma" fonts: the window's, the message's and the
// button's (bold).
constexpr int kWindowFontPixels = 11;
constexpr int kMessageFontPixels = 29;
constexpr int kButtonFontPixels = 13;
constexpr int kImagePixels = 32;
constexpr int kGlyphPixels = 18;

} // namespace

TFSorvo2::TFSorvo2(QWidget* mainWindow)
    : TFSorvo2(mainWindow, AlarmServices{std::make_unique<sorvo::app::ChimeSound>(),
                                         std::make_unique<sorvo::app::AlarmNotification>(),
                                         sorvo::taskbar::applicationLauncherEntry()})
{
}

TFSorvo2::TFSorvo2(QWidget* mainWindow, AlarmServices services)
    : QDialog(mainWindow), m_ui(std::make_unique<Ui::TFSorvo2>()), m_services(std::move(services))
{
    m_ui->setupUi(this);
    // Dialog border: a caption with the close box only, fixed size, always on top.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    // The dialog ground, Qt's window colour, as the main window and the About dialog.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    FormCreate(mainWindow);
    // Where Qt's title bar would offer minimise and maximise too, one with the
    // close box only.
    addTitleBarWhereNeeded(this, TitleBarButton::Close);
    keepUnmaximised(this);
    onWindowStatesChanged(this, [this](Qt::WindowStates states) {
        if (states & Qt::WindowMinimized)
            QMetaObject::invokeMethod(this, &TFSorvo2::showAgain, Qt::QueuedConnection);
    });
}

TFSorvo2::~TFSorvo2()
{
    withdrawAlarm();
}

void TFSorvo2::withdrawAlarm()
{
    if (m_services.notification)
        m_services.notification->withdraw();
    // The program ends right after the notice: wait until the bus has it.
    if (m_services.launcher)
        m_services.launcher->setUrgent(sorvo::taskbar::Urgency::NotUrgent, sorvo::taskbar::Delivery::Awaited);
}

void TFSorvo2::FormCreate(QWidget* mainWindow)
{
    QFont windowFont = font();
    windowFont.setPixelSize(kWindowFontPixels);
    setFont(windowFont);
    QFont messageFont = m_ui->LMessage->font();
    messageFont.setPixelSize(kMessageFontPixels);
    m_ui->LMessage->setFont(messageFont);
    QFont buttonFont = m_ui->BBOK->font();
    buttonFont.setPixelSize(kButtonFontPixels);
    buttonFont.setBold(true);
    m_ui->BBOK->setFont(buttonFont);

    if (mainWindow != nullptr)
        setWindowTitle(mainWindow->windowTitle());

    QIcon icon = QApplication::windowIcon();
    if (icon.isNull() && mainWindow != nullptr)
        icon = mainWindow->windowIcon();
    m_ui->Image->setPixmap(icon.pixmap(QSize(kImagePixels, kImagePixels), devicePixelRatioF()));
    // The plain icon for the title bar too: a dialog would otherwise show its
    // owner's icon, which carries the countdown's progress bar.
    if (!icon.isNull())
        setWindowIcon(icon);
    m_ui->Image->resize(kImagePixels, kImagePixels);

    const CaptionedGlyph check =
        glyphBeforeCaption(QStringLiteral(":/glyphs/check.svg"), QSize(kGlyphPixels, kGlyphPixels),
                           devicePixelRatio(), m_ui->BBOK->palette(), kGlyphCaptionSpacing);
    m_ui->BBOK->setIcon(check.icon);
    m_ui->BBOK->setIconSize(check.iconSize);

    // The label is as wide as its text in its own font.
    const QString message = mainText(mtMessage);
    m_ui->LMessage->setText(message);
    const QFontMetrics metrics(m_ui->LMessage->font());
    m_ui->LMessage->resize(metrics.horizontalAdvance(message), metrics.height());
    m_ui->BBOK->setText(mainText(mtOK));
    // A screen reader names the notice by its message, so the message is what
    // it reads first when the notice comes up; the caption stays as it is.
    setAccessibleName(message);
    m_ui->Image->setAccessibleName(QGuiApplication::applicationDisplayName());

    // As wide as the message with the icon's margin on the left and twice it on the right.
    const int clientWidth = m_ui->LMessage->x() + m_ui->LMessage->width() + 2 * m_ui->Image->x();
    setFixedSize(clientWidth, kClientHeight);
    m_ui->BBOK->move((clientWidth - m_ui->BBOK->width()) / 2, m_ui->BBOK->y());
    m_ui->BBOK->setFocus();

    // Centred on the screen, not over the main window.
    if (mainWindow != nullptr && mainWindow->screen() != nullptr)
        setScreen(mainWindow->screen());
    centreOnScreen();
}

void TFSorvo2::centreOnScreen()
{
    const QScreen* target = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (target == nullptr)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(target->availableGeometry().center());
    move(frame.topLeft());
}

void TFSorvo2::FormShow()
{
    if (!m_soundStarted && m_services.sound) {
        m_soundStarted = true;
        m_services.sound->start();
    }
    if (m_services.notification)
        m_services.notification->post(mainText(mtMessage));
    if (m_services.launcher)
        m_services.launcher->setUrgent(sorvo::taskbar::Urgency::Urgent);
    // Before the map request that follows this handler: the notice maps on the
    // workspace the user is on, not on the main window's.
    moveToCurrentDesktop(this);
    // Queued so that the request reaches the window manager after the map
    // request that show() sends once this handler has returned.
    QMetaObject::invokeMethod(
        this, [this] { ForceForegroundWindow(this); }, Qt::QueuedConnection);
}

void TFSorvo2::showAgain()
{
    if (!isVisible())
        return; // dismissed meanwhile
    // Not minimised any more in Qt's view either, or it would map minimised again.
    if (QWindow* handle = windowHandle())
        handle->setWindowStates(handle->windowStates() & ~Qt::WindowMinimized);
    setWindowState(windowState() & ~Qt::WindowMinimized);
    m_showingAgain = true;
    // The widget's own hide and show: QDialog's hide would end the modal show.
    QWidget::setVisible(false);
    QWidget::setVisible(true);
    m_showingAgain = false;
    ForceForegroundWindow(this);
}

void TFSorvo2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || m_showingAgain)
        return; // shown again by the desktop (after a workspace switch) or after a minimise
    centreOnScreen();
    FormShow();
}

void TFSorvo2::keyPressEvent(QKeyEvent* event)
{
    // No cancel binding: Escape (the platform's cancel key) leaves the notice open.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFSorvo2::setVisible(bool visible)
{
    if (visible && isWaylandPlatform()) {
        create();
        windowHandle()->setTransientParent(nullptr);
    }
    QDialog::setVisible(visible);
}

void TFSorvo2::done(int result)
{
    withdrawAlarm();
    QDialog::done(result);
}
