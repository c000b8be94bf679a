#include "app/F_Sorvo.h"

#include "app/MainWindowAccessibility.h"
#include "app/core/CommandLine.h"
#include "app/core/MainTexts.h"
#include "app/core/PresetStore.h"
#include "app/core/TimeSeparator.h"
#include "common/MakerInfo.h"
#include "common/TavoUtils.h"
#include "common/widgets/AboutDialog.h"
#include "common/widgets/ForceForegroundWindow.h"
#include "common/widgets/GlyphIcon.h"
#include "common/widgets/LinkLabel.h"
#include "common/widgets/TitleBar.h"
#include "common/widgets/WindowStates.h"
#include "taskbar/DesktopTaskbarList.h"
#include "taskbar/Win7TaskBarProgressUnit.h"
#include "ui_F_Sorvo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>
#include <utility>

using namespace sorvo::app;

namespace {

// BBStartClick holds the thread this long before minimising, so that the start
// state is seen in the window.
constexpr std::uint32_t kStartPauseMs = 200;
// Both parameters of WM_AUTOSTART carry this value; anything else is not ours.
constexpr quintptr kAutoStartParameter = WM_AUTOSTART;
constexpr int kWindowFontPixels = 11;
constexpr int kButtonFontPixels = 13;
// Between the web link's right edge and the bevel line.
constexpr int kBevelGap = 4;

} // namespace

TFSorvo::TFSorvo(TFSorvoOptions options)
    : m_ui(std::make_unique<Ui::TFSorvo>()),
      m_ownTicks(options.ticks ? nullptr : std::make_unique<BootTimeTickSource>()),
      m_ticks(options.ticks ? options.ticks : m_ownTicks.get()), m_countdown(*m_ticks),
      m_arguments(std::move(options.arguments)),
      m_taskbarList(options.taskbarList ? std::move(options.taskbarList)
                                        : sorvo::taskbar::createDesktopTaskbarList),
      m_presetSeconds(PresetSetting::kDefaultValue)
{
    presentMainWindowAsFrame();
    m_ui->setupUi(this);
    m_ui->LCD->Loaded();
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    // A maximise asked for by the compositor (a key of its own) is undone.
    keepUnmaximised(this);
    // The dialog ground (the button face of Windows, Qt's window colour), as the
    // notice and the About dialog, so that text and links keep the theme's contrast.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);

    QFont windowFont = font();
    windowFont.setPixelSize(kWindowFontPixels);
    setFont(windowFont);
    // The window's font without the link's underline, as the main window shows it.
    m_ui->LWeb->setFont(windowFont);
    QFont buttonFont = m_ui->BBStart->font();
    buttonFont.setPixelSize(kButtonFontPixels);
    buttonFont.setBold(true);
    m_ui->BBStart->setFont(buttonFont);
    m_ui->BBStop->setFont(buttonFont);
    drawButtonGlyphs();

    // Key preview: the window sees every key before the focused control.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    connect(m_ui->BBInc, &QPushButton::clicked, this, [this] { IncPreset(); });
    connect(m_ui->BBDec, &QPushButton::clicked, this, [this] { DecPreset(); });
    connect(m_ui->BBStart, &QPushButton::clicked, this, [this] { BBStartClick(); });
    connect(m_ui->BBStop, &QPushButton::clicked, this, [this] { BBStopClick(); });
    connect(m_ui->LWeb, &LinkLabel::clicked, this, [this] { LWebClick(); });

    // While counting, Timer wakes the window once for each change of the shown
    // second (TimerTimer arms it for the next one); idle, it does not run.
    Timer.setObjectName(QStringLiteral("Timer"));
    Timer.setSingleShot(true);
    Timer.setTimerType(Qt::PreciseTimer); // a coarse one may fire 5 % of its interval off
    connect(&Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
    m_stepRepeat = new HeldButtonRepeat(this, {m_ui->BBInc, m_ui->BBDec}, [this](QPushButton* button) {
        if (button == m_ui->BBInc)
            IncPreset();
        else
            DecPreset();
    });

    FormCreate();
    describeMainWindow(this, *m_ui, [this] { LWebClick(); });
    // Where Qt's title bar would offer maximise too, one with minimise and
    // close only, as the window has elsewhere; last, around the finished layout.
    addTitleBarWhereNeeded(this, TitleBarButton::Minimise | TitleBarButton::Close);
    m_ui->BBStart->setFocus();
}

TFSorvo::~TFSorvo()
{
    FormDestroy();
}

void TFSorvo::FormCreate()
{
    m_shortVersion = GetShortVersion(GetFileVersionText());
    m_separator = timeSeparator();
    m_cmdLinePreset = cmdLinePresetFrom(m_arguments, m_separator);
    if (m_cmdLinePreset != 0) {
        m_presetSeconds = static_cast<std::uint32_t>(m_cmdLinePreset);
    } else {
        m_keptPreset = loadPreset();
        m_presetSeconds = m_keptPreset.value_or(m_presetSeconds);
    }
    ShowTime(m_presetSeconds);

    m_ui->BBStart->setText(mainText(mtStart));
    m_ui->BBStop->setText(mainText(mtStop));

    m_ui->LWeb->setText(makerWeb());
    // The text stays where the form puts it; the label grows round it by the
    // room its keyboard focus frame takes.
    m_ui->LWeb->placeText(m_ui->LWeb->pos());
    const int linkRight = m_ui->LWeb->x() + m_ui->LWeb->width() - m_ui->LWeb->contentsMargins().right();
    const int bevelLeft = linkRight + kBevelGap;
    const int bevelRight = m_ui->BBStop->x() + m_ui->BBStop->width();
    m_ui->Bevel->setGeometry(bevelLeft, m_ui->Bevel->y(), bevelRight - bevelLeft, m_ui->Bevel->height());

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Win7TaskProgressBar.reset();
}

void TFSorvo::FormShow()
{
    if (!Win7TaskProgressBar)
        Win7TaskProgressBar = std::make_unique<TWin7TaskProgressBar>(winId(), m_taskbarList(this));
    QCoreApplication::postEvent(this, new AutoStartEvent(kAutoStartParameter, kAutoStartParameter));
}

void TFSorvo::FormDestroy()
{
    Win7TaskProgressBar.reset();
    saveUserPreset();
}

void TFSorvo::saveUserPreset()
{
    if (m_cmdLinePreset != 0)
        return;
    // A preset this copy has not changed since it last read or wrote the store
    // is not written: another copy's later choice stays. Nothing usable read
    // counts as the default, which is written unless another copy has filled
    // the store meanwhile.
    if (m_presetSeconds == m_keptPreset.value_or(PresetSetting::kDefaultValue) &&
        (m_keptPreset || loadPreset()))
        return;
    if (savePreset(m_presetSeconds))
        m_keptPreset = m_presetSeconds;
}

void TFSorvo::WMAutoStart(quintptr wParam, quintptr lParam)
{
    if (wParam == kAutoStartParameter && lParam == kAutoStartParameter && hasStartSwitch(m_arguments))
        BBStartClick();
}

void TFSorvo::ShowTime(std::uint32_t seconds)
{
    // An early wake-up or a nested tick finds the same second on show: with
    // nothing to draw or announce, the event processing below is skipped too.
    const bool idle = m_countdown.state() == CountdownState::Idle;
    const ShownTime shown{seconds, idle};
    if (m_shownTime == shown)
        return;
    m_shownTime = shown;
    const QString text = SecondsToText(seconds, m_separator);
    const QString name = QGuiApplication::applicationDisplayName();
    const QString title =
        idle ? QStringLiteral("%1 %2").arg(name, m_shortVersion) : QStringLiteral("%1 [%2]").arg(name, text);
    m_ui->LCD->setIndicatorstring(text);
    setWindowTitle(title);
    // Show the change at once, also inside a longer handler. Other handlers may
    // run in here: callers check the state again afterwards. A minimised window
    // has nothing to show at once; its title goes out when the handler returns.
    if (!isMinimized())
        QCoreApplication::processEvents();
}

void TFSorvo::IncPreset()
{
    stepPreset(sorvo::app::IncPreset);
}

void TFSorvo::DecPreset()
{
    stepPreset(sorvo::app::DecPreset);
}

void TFSorvo::stepPreset(std::uint32_t (*step)(std::uint32_t))
{
    if (m_countdown.state() != CountdownState::Idle)
        return;
    const std::uint32_t stepped = step(m_presetSeconds);
    if (stepped == m_presetSeconds)
        return;
    m_presetSeconds = stepped;
    ShowTime(m_presetSeconds);
}

void TFSorvo::BBStartClick()
{
    if (m_countdown.state() != CountdownState::Idle)
        return;
    m_stepRepeat->cancel();
    m_ui->BBInc->setEnabled(false);
    m_ui->BBDec->setEnabled(false);
    m_ui->BBStart->setEnabled(false);
    m_ui->BBStop->setEnabled(true);
    // Disabling Start took the focus away; Stop takes it, so Space stops.
    m_ui->BBStop->setFocus();

    m_countdown.start(m_presetSeconds);
    if (Win7TaskProgressBar)
        Win7TaskProgressBar->setMax(barAt(m_presetSeconds, 0).max);
    TimerTimer();
    // Saved now too, so that a preset stepped in this run is kept also when the
    // program cannot reach its end (the X server going away ends it at once).
    saveUserPreset();
    if (m_countdown.state() != CountdownState::Counting)
        return; // a zero preset ended at once, or Stop came in between
    m_ticks->sleep(kStartPauseMs);
    minimiseWhenExposed(this, [this] { return m_countdown.state() == CountdownState::Counting; });
}

void TFSorvo::BBStopClick()
{
    if (m_countdown.state() != CountdownState::Counting)
        return;
    m_countdown.stop();
    Timer.stop();
    m_ui->BBStop->setEnabled(false);
    m_ui->BBStart->setEnabled(true);
    m_ui->BBDec->setEnabled(true);
    m_ui->BBInc->setEnabled(true);
    ShowTime(m_presetSeconds);
    m_ui->BBStart->setFocus();
    if (Win7TaskProgressBar)
        Win7TaskProgressBar->setStyle(tbpsNone);
}

void TFSorvo::TimerTimer()
{
    if (m_countdown.state() != CountdownState::Counting)
        return;
    const CountdownReading reading = m_countdown.read();
    if (reading.finished) {
        runAlarm();
        return;
    }
    // Armed before ShowTime so that the time ShowTime takes does not delay the
    // next change; a Stop handled inside ShowTime stops it again.
    Timer.start(static_cast<int>(reading.millisecondsToNextSecond));
    ShowTime(reading.remainingSeconds);
    // A Stop, the end or a later tick may have been handled inside ShowTime;
    // the bar then belongs to them.
    const ShownTime shown{reading.remainingSeconds, false};
    if (m_countdown.state() != CountdownState::Counting || m_shownTime != shown || !Win7TaskProgressBar)
        return;
    Win7TaskProgressBar->setProgress(barAt(m_presetSeconds, reading.elapsedSeconds).progress);
    Win7TaskProgressBar->setStyle(barStyleAt(m_presetSeconds, reading.elapsedSeconds));
}

void TFSorvo::runAlarm()
{
    // Only the first caller gets here once per countdown, also when a nested
    // timer tick inside ShowTime finds the end too.
    if (!m_countdown.claimAlarm())
        return;
    Timer.stop(); // armed by an outer tick when a nested one found the end
    ShowTime(0);
    if (Win7TaskProgressBar)
        Win7TaskProgressBar->setProgress(Win7TaskProgressBar->Max());
    // Restored where the user is now, beside the notice.
    moveToCurrentDesktop(this);
    if (isMinimized())
        showNormal();
    if (m_alarmWindow)
        m_alarmWindow->exec();
    close();
}

void TFSorvo::LWebClick()
{
    OpenDocument(m_ui->LWeb->text());
}

bool TFSorvo::FormShortCut(const QKeyEvent* key)
{
    if (m_countdown.state() == CountdownState::Counting)
        return false;
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    BBStartClick();
    return true;
}

bool TFSorvo::FormKeyDown(const QKeyEvent* key)
{
    if (m_countdown.state() == CountdownState::Counting)
        return false;
    const bool keypad = key->modifiers().testFlag(Qt::KeypadModifier);
    switch (key->key()) {
    case Qt::Key_PageUp:
        IncPreset();
        return true;
    case Qt::Key_PageDown:
        DecPreset();
        return true;
    case Qt::Key_Plus:
        if (!keypad)
            return false;
        IncPreset();
        return true;
    case Qt::Key_Minus:
        if (!keypad)
            return false;
        DecPreset();
        return true;
    case Qt::Key_F1:
        ShowAboutDialog(this);
        return true;
    default:
        return false;
    }
}

void TFSorvo::drawButtonGlyphs()
{
    m_ui->BBInc->setIcon(glyphIcon(QStringLiteral(":/glyphs/plus.svg"), m_ui->BBInc->iconSize(),
                                   devicePixelRatio(), palette()));
    m_ui->BBDec->setIcon(glyphIcon(QStringLiteral(":/glyphs/minus.svg"), m_ui->BBDec->iconSize(),
                                   devicePixelRatio(), palette()));
    // Start and Stop: the caption starts kGlyphCaptionSpacing pixels after the glyph.
    const std::pair<QPushButton*, QString> captioned[] = {
        {m_ui->BBStart, QStringLiteral(":/glyphs/stopwatch.svg")},
        {m_ui->BBStop, QStringLiteral(":/glyphs/stop.svg")}};
    for (std::size_t i = 0; i < std::size(captioned); ++i) {
        const auto& [button, glyph] = captioned[i];
        if (m_captionGlyphSizes[i].isEmpty())
            m_captionGlyphSizes[i] = button->iconSize();
        const CaptionedGlyph icon = glyphBeforeCaption(glyph, m_captionGlyphSizes[i], devicePixelRatio(),
                                                       palette(), kGlyphCaptionSpacing);
        button->setIcon(icon.icon);
        button->setIconSize(icon.iconSize);
    }
}

bool TFSorvo::event(QEvent* event)
{
    if (static_cast<int>(event->type()) == WM_AUTOSTART) {
        const auto* autoStart = static_cast<AutoStartEvent*>(event);
        WMAutoStart(autoStart->wParam(), autoStart->lParam());
        return true;
    }
    // The glyphs are pictures in the palette's colours: a new palette (the
    // desktop turning dark or light) draws them again. The window's palette,
    // which the buttons inherit: a change reaches the window before its children.
    if (event->type() == QEvent::PaletteChange && !m_captionGlyphSizes[0].isEmpty())
        drawButtonGlyphs();
    return QWidget::event(event);
}

void TFSorvo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A restore from the taskbar is not a new show.
    if (!event->spontaneous())
        FormShow();
}

void TFSorvo::closeEvent(QCloseEvent* event)
{
    if (m_countdown.state() == CountdownState::Counting)
        event->ignore();
    else
        event->accept();
}

void TFSorvo::keyPressEvent(QKeyEvent* event)
{
    // Keys that reach the window itself (no child has the focus).
    if (FormShortCut(event) || FormKeyDown(event))
        return;
    QWidget::keyPressEvent(event);
}

bool TFSorvo::eventFilter(QObject*, QEvent* event)
{
    // Key preview: every key reaches the window before the focused control.
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return FormShortCut(key) || FormKeyDown(key);
}
