// Positions and sizes are in device-independent pixels, which Qt scales with
// the screen. The client area is 280 x 208, wider only where the desktop's
// font or a long address would otherwise cut a text off.
#include "common/widgets/AboutDialog.h"

#include "common/AccessibleTexts.h"
#include "common/MakerInfo.h"
#include "common/TavoDialogs.h"
#include "common/TavoUtils.h"
#include "common/widgets/KeyboardLink.h"
#include "common/widgets/LinkLabel.h"
#include "common/widgets/TitleBar.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace {

constexpr QSize kClientSize(280, 208);
constexpr QSize kIconSize(32, 32);
constexpr QSize kMinimumButtonSize(75, 25);
constexpr int kFormPointSize = 8;
constexpr int kTitlePointSize = 14;
constexpr int kVersionPointSize = 10;
constexpr int kLinkLeft = 104;
constexpr int kMargin = 8; // kept free right of the longest text

QFont boldFont(const QFont& base, int pointSize)
{
    QFont font = base;
    font.setPointSize(pointSize);
    font.setBold(true);
    return font;
}

// "Copyright © 2026 Kelvane": the year in which the program was built, else
// this year.
QString copyrightLine()
{
    const double linkTime = GetLinkTime();
    const int year = linkTime != 0 ? dateTimeYear(linkTime) : QDate::currentDate().year();
    return dialogText(dtCopyright) + QLatin1Char(' ') + QString::number(year) + QLatin1Char(' ') +
           makerName();
}

QString webAddress()
{
    return PageName.isEmpty() ? makerWeb() : makerWeb() + QLatin1Char('/') + PageName;
}

} // namespace

void ShowAboutDialog(QWidget* parent)
{
    TFAbout dialog(parent);
    dialog.exec();
}

TFAbout::TFAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(dialogText(dtAbout) + QStringLiteral("..."));
    // The dialog ground, Qt's window colour, as the main window and the alarm notice.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    setFont(
        QFont(QStringLiteral("Tahoma"), kFormPointSize)); // where missing, the desktop substitutes a near one

    const QString title = AboutTitle.isEmpty() ? QGuiApplication::applicationDisplayName() : AboutTitle;
    addLabel("LTitle", title, {64, 16}, boldFont(font(), kTitlePointSize));

    const QString version = GetFileVersionText();
    const QString versionLine =
        version.isEmpty() ? QString() : dialogText(dtVersion) + QLatin1Char(' ') + version;
    addLabel("LVersion", versionLine, {64, 45}, boldFont(font(), kVersionPointSize));

    addLabel("LFreeware", dialogText(dtFreeware), {64, 72}, font());
    addLabel("LCopyright", copyrightLine(), {64, 96}, font());
    // The links start at 104, or further right when a caption reaches there.
    const QLabel* webCaption =
        addLabel("LWebCaption", dialogText(dtWeb) + QLatin1Char(':'), {64, 116}, font());
    const QLabel* emailCaption =
        addLabel("LEmailCaption", dialogText(dtEmail) + QLatin1Char(':'), {64, 136}, font());
    const int linkLeft =
        std::max({kLinkLeft, webCaption->geometry().right() + 4, emailCaption->geometry().right() + 4});
    m_web = addLink("LWeb", webAddress(), {linkLeft, 116}, &TFAbout::WebClick);
    m_email = addLink("LEmail", makerEmail(), {linkLeft, 136}, &TFAbout::EmailClick);
    makeKeyboardLink(m_web, accessibleLinkName(atWebLink, m_web->text()), [this] { WebClick(); });
    makeKeyboardLink(m_email, accessibleLinkName(atEmailLink, m_email->text()), [this] { EmailClick(); });

    m_ok = new QPushButton(dialogText(dtOK), this);
    m_ok->setObjectName(QStringLiteral("BBOK"));
    m_ok->resize(m_ok->sizeHint().expandedTo(kMinimumButtonSize));
    m_ok->move(96, 168);
    m_ok->setDefault(true);
    m_ok->setFocus();
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("IIcon"));
    icon->setAccessibleName(title);
    icon->setPixmap(QApplication::windowIcon().pixmap(kIconSize));
    icon->move(16, 16);
    icon->adjustSize();

    fitClientSize();
    // Where Qt's title bar would offer minimise and maximise too, one with the
    // close box only.
    addTitleBarWhereNeeded(this, TitleBarButton::Close);

    centreOver(parent);
}

QLabel* TFAbout::addLabel(const char* name, const QString& text, QPoint position, const QFont& labelFont)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setFont(labelFont);
    label->move(position);
    label->adjustSize();
    return label;
}

QLabel* TFAbout::addLink(const char* name, const QString& text, QPoint position, void (TFAbout::*onClick)())
{
    auto* link = new LinkLabel(text, this);
    link->setObjectName(QLatin1String(name));
    link->placeText(position);
    connect(link, &LinkLabel::clicked, this, onClick);
    return link;
}

void TFAbout::fitClientSize()
{
    // 280 x 208, made wider only where a text would be cut off; the button
    // then moves to stay where it was relative to the middle.
    int width = kClientSize.width();
    for (const QLabel* label : findChildren<QLabel*>())
        width = std::max(width, label->geometry().right() + 1 + kMargin);
    m_ok->move(m_ok->x() + (width - kClientSize.width()) / 2, m_ok->y());
    setFixedSize(width, kClientSize.height());
}

void TFAbout::centreOver(QWidget* owner)
{
    QWidget* window = owner != nullptr ? owner->window() : QApplication::activeWindow();
    QRect area;
    if (window != nullptr && window->isVisible())
        area = window->geometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        setGeometry(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2,
                    width(), height());
}

void TFAbout::WebClick()
{
    OpenDocument(m_web->text());
}

void TFAbout::EmailClick()
{
    OpenDocument(QStringLiteral("mailto:") + m_email->text());
}

void TFAbout::keyPressEvent(QKeyEvent* event)
{
    // The OK button is also the cancel button: Escape presses it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_ok->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
