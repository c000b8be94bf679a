// The main window under the offscreen platform with real key and mouse events,
// a fake clock, a recording taskbar list, an injected alarm window and the
// preset store in a fresh temporary config directory per test.
#include "app/F_Sorvo.h"
#include "app/core/EndWithSession.h"
#include "app/core/PresetStore.h"
#include "common/TavoDialogs.h"
#include "common/widgets/AboutDialog.h"
#include "display/OrvikLiquidIndicator.h"
#include "tests/support/GlyphCaptionGap.h"
#include "tests/support/LanguageIndexScope.h"
#include "tests/support/MainWindowHarness.h"
#include "tests/support/TempPresetStore.h"
#include "tests/support/UrlRecorder.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimerEvent>
#include <QUrl>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <utility>
#include <vector>

using sorvo::app::CountdownState;

namespace {

// Stands in for the alarm notice: counts its modal shows, notes what the main
// window looked like then, and dismisses itself at once.
class AlarmStandIn : public QDialog
{
public:
    explicit AlarmStandIn(QWidget* mainWindow) : m_mainWindow(mainWindow) {}

    int shows = 0;
    QString mainTitleAtShow;
    bool mainMinimisedAtShow = true;

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        ++shows;
        mainTitleAtShow = m_mainWindow->windowTitle();
        mainMinimisedAtShow = m_mainWindow->isMinimized();
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    QWidget* m_mainWindow;
};

// Takes the place of the desktop's opener for one URL scheme.
class MainWindowTest : public ::testing::Test, protected MainWindowHarness
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_store->valid());
        QApplication::setApplicationName(QStringLiteral("Sorvo Timer"));
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void TearDown() override { destroyWindow(); }

    // A new empty config directory: QSettings caches files it has seen, so
    // table rows do not rewrite one file.
    void freshStore() { m_store = std::make_unique<TempPresetStore>(); }

    QString storeFile() const { return m_store->file(); }
    void store(const QByteArray& contents) const { ASSERT_TRUE(m_store->write(contents)); }
    QByteArray storeContents() const { return m_store->read(); }

    // Creates, shows and exposes the window with the given command-line arguments.
    void createAndShowWindow(const QStringList& arguments = {})
    {
        createWindow(arguments);
        alarm = std::make_unique<AlarmStandIn>(window.get());
        window->setAlarmWindow(alarm.get());
        ASSERT_TRUE(showWindow()); // delivers WM_AUTOSTART
    }

    // FormDestroy runs here: the preset is saved unless it came from the command line.
    void destroyWindow()
    {
        alarm.reset();
        window.reset();
    }

    QPushButton* button(const char* name) const
    {
        return window->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QString display() const
    {
        return window->findChild<TOrvikLiquidIndicator*>(QStringLiteral("LCD"))->Indicatorstring();
    }
    QString title() const { return window->windowTitle(); }

    // One timeout of the named window timer, delivered as the timer would.
    void fire(const char* timerName)
    {
        QTimer* timer = window->findChild<QTimer*>(QString::fromLatin1(timerName));
        ASSERT_NE(timer, nullptr) << timerName;
        ASSERT_TRUE(timer->isActive()) << timerName;
        QTimerEvent event(timer->timerId());
        QCoreApplication::sendEvent(timer, &event);
    }

    // Moves the clock to the given milliseconds after the start and lets the timer tick.
    void tickAt(std::uint32_t startTick, std::uint32_t sinceStart)
    {
        ticks.set(startTick + sinceStart);
        fire("Timer");
    }

    void key(int keyCode, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(),
                        static_cast<Qt::Key>(keyCode), modifiers);
    }

    std::unique_ptr<TempPresetStore> m_store = std::make_unique<TempPresetStore>();
    std::unique_ptr<AlarmStandIn> alarm;
};

TEST_F(MainWindowTest, StartsIdleShowingTheStoredPresetOrThreeMinutes)
{
    struct Row
    {
        const char* name;
        QByteArray stored; // empty: no file
        const char* shown;
    };
    const Row rows[] = {
        {"nothing stored", {}, "03:00"},
        {"stored 270", "Preset=270\n", "04:30"},
        // Five cells show at most 99:59; a longer stored preset counts as none.
        {"stored 5999", "Preset=5999\n", "99:59"},
        {"stored 6000", "Preset=6000\n", "03:00"},
        {"stored 4294967295", "Preset=4294967295\n", "03:00"},
        {"stored 7", "Preset=7\n", "00:07"},
        {"stored text", "Preset=abc\n", "03:00"},
        {"stored 0", "Preset=0\n", "00:00"},
    };
    for (const Row& row : rows) {
        freshStore();
        if (!row.stored.isEmpty())
            store(row.stored);
        createAndShowWindow();
        EXPECT_EQ(display(), QString::fromLatin1(row.shown)) << row.name;
        EXPECT_TRUE(title().startsWith(QStringLiteral("Sorvo Timer "))) << row.name;
        EXPECT_FALSE(title().contains(QLatin1Char('['))) << row.name;
        EXPECT_EQ(window->state(), CountdownState::Idle) << row.name;
        EXPECT_TRUE(button("BBInc")->isEnabled() && button("BBDec")->isEnabled() &&
                    button("BBStart")->isEnabled());
        EXPECT_FALSE(button("BBStop")->isEnabled());
        EXPECT_EQ(button("BBStart")->text(), QStringLiteral("Start"));
        EXPECT_EQ(button("BBStop")->text(), QStringLiteral("Stop"));
        EXPECT_EQ(taskbar->style, tbpsNone) << "no bar while idle";
        destroyWindow();
    }
}

TEST_F(MainWindowTest, ButtonCaptionsFollowTheLanguage)
{
    struct Row
    {
        quint8 language;
        const char* start;
        const char* stop;
    };
    const Row rows[] = {{0, "Start", "Stop"}, {2, "Start", "Stopp"}, {7, "Старт", "Стоп"}};
    for (const Row& row : rows) {
        const LanguageIndexScope language(row.language);
        createAndShowWindow();
        EXPECT_EQ(button("BBStart")->text(), QString::fromUtf8(row.start)) << int(row.language);
        EXPECT_EQ(button("BBStop")->text(), QString::fromUtf8(row.stop)) << int(row.language);
        destroyWindow();
    }
}

TEST_F(MainWindowTest, LayoutFixedSizeFocusAndTabOrder)
{
    createAndShowWindow();
    EXPECT_EQ(window->size(), QSize(248, 128));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(QApplication::focusWidget(), button("BBStart"));
    EXPECT_EQ(button("BBInc")->geometry(), QRect(208, 8, 33, 33));
    EXPECT_EQ(button("BBStop")->geometry(), QRect(128, 88, 113, 33));
    EXPECT_EQ(button("BBStart")->font().pixelSize(), 13);
    EXPECT_TRUE(button("BBStart")->font().bold());
    // The web link's text starts where the form puts it (the label round it
    // has room for the focus frame); the bevel runs from 4 px right of the
    // text to BBStop's right edge.
    const QWidget* web = window->findChild<QLabel*>(QStringLiteral("LWeb"));
    const QRect webText = web->contentsRect().translated(web->pos());
    EXPECT_EQ(webText.topLeft(), QPoint(8, 73));
    const QWidget* bevel = window->findChild<QWidget*>(QStringLiteral("Bevel"));
    EXPECT_EQ(bevel->x(), webText.x() + webText.width() + 4);
    EXPECT_EQ(bevel->x() + bevel->width(), 128 + 113);
    // Tab runs BBInc, BBDec, the web link, BBStart (BBStop is disabled while
    // idle), BBInc: as they stand, top to bottom and left to right.
    const char* const order[] = {"BBDec", "LWeb", "BBStart", "BBInc", "BBDec"};
    button("BBInc")->setFocus();
    for (const char* next : order) {
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), child(next)) << next;
    }
}

TEST_F(MainWindowTest, StartAndStopLeaveEightPixelsBetweenGlyphAndCaption)
{
    createAndShowWindow();
    for (const char* name : {"BBStart", "BBStop"}) {
        EXPECT_EQ(button(name)->iconSize().height(), 16) << name;
        EXPECT_EQ(glyphCaptionGap(*button(name), QSize(16, 16)), 8) << name;
    }
}

TEST_F(MainWindowTest, StepKeysChangeThePresetAndAreConsumed)
{
    struct Row
    {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* shown;
    };
    const Row rows[] = {
        {"Page Up", Qt::Key_PageUp, Qt::NoModifier, "03:15"},
        {"Shift+Page Up", Qt::Key_PageUp, Qt::ShiftModifier, "03:15"},
        {"Ctrl+Page Down", Qt::Key_PageDown, Qt::ControlModifier, "02:45"},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, "02:45"},
        {"keypad plus", Qt::Key_Plus, Qt::KeypadModifier, "03:15"},
        {"keypad minus", Qt::Key_Minus, Qt::KeypadModifier, "02:45"},
        {"main-keyboard plus", Qt::Key_Plus, Qt::NoModifier, "03:00"},
        {"main-keyboard minus", Qt::Key_Minus, Qt::NoModifier, "03:00"},
    };
    for (const Row& row : rows) {
        freshStore();
        createAndShowWindow();
        key(row.key, row.modifiers);
        EXPECT_EQ(display(), QString::fromLatin1(row.shown)) << row.name;
        destroyWindow();
    }
}

// Presets outside the stepping range, from the store or the command line.
TEST_F(MainWindowTest, SteppingStopsAtTheLimitsAndLeavesOddPresetsAlone)
{
    struct Step
    {
        Qt::Key key;
        const char* shown;
    };
    struct Row
    {
        const char* name;
        QByteArray stored;
        QStringList arguments;
        std::vector<Step> steps;
    };
    const Row rows[] = {
        {"stored 5999", "Preset=5999\n", {}, {{Qt::Key_PageUp, "99:59"}, {Qt::Key_PageDown, "99:45"}}},
        {"stored 20", "Preset=20\n", {}, {{Qt::Key_PageDown, "00:15"}, {Qt::Key_PageDown, "00:15"}}},
        {"time argument 0:07",
         {},
         {QStringLiteral("0:07")},
         {{Qt::Key_PageDown, "00:07"}, {Qt::Key_PageUp, "00:15"}}},
    };
    for (const Row& row : rows) {
        freshStore();
        if (!row.stored.isEmpty())
            store(row.stored);
        createAndShowWindow(row.arguments);
        for (const Step& step : row.steps) {
            key(step.key);
            EXPECT_EQ(display(), QString::fromLatin1(step.shown)) << row.name;
        }
        destroyWindow();
    }
}

TEST_F(MainWindowTest, HeldStepButtonRepeatsFromTheSecondTimerTick)
{
    createAndShowWindow();
    QPushButton* inc = button("BBInc");
    QTimer* repeat = window->findChild<QTimer*>(QStringLiteral("TimerBtn"));
    EXPECT_FALSE(repeat->isActive());

    QTest::mousePress(inc, Qt::LeftButton);
    EXPECT_TRUE(repeat->isActive());
    EXPECT_EQ(repeat->interval(), 200);
    fire("TimerBtn"); // 200 ms: only arms the repetition
    EXPECT_EQ(display(), QStringLiteral("03:00"));
    fire("TimerBtn"); // 400 ms: the first repeat
    EXPECT_EQ(display(), QStringLiteral("03:15"));
    fire("TimerBtn");
    EXPECT_EQ(display(), QStringLiteral("03:30"));
    QTest::mouseRelease(inc, Qt::LeftButton); // and the click at release
    EXPECT_EQ(display(), QStringLiteral("03:45"));
    EXPECT_FALSE(repeat->isActive());

    // A short click steps once; the right button repeats but gives no click.
    QTest::mouseClick(button("BBDec"), Qt::LeftButton);
    EXPECT_EQ(display(), QStringLiteral("03:30"));
    QTest::mousePress(button("BBDec"), Qt::RightButton);
    fire("TimerBtn");
    fire("TimerBtn");
    QTest::mouseRelease(button("BBDec"), Qt::RightButton);
    EXPECT_EQ(display(), QStringLiteral("03:15"));
}

// A held step button whose release can no longer reach it ends its repeat
// and goes up without a click. The mouse goes through the window, as the
// desktop's does, so that a window blocked by a modal one loses it.
TEST_F(MainWindowTest, HeldStepButtonStopsWhenItCanNoLongerGetItsRelease)
{
    // Long enough for a running repeat (200 ms) to step twice.
    constexpr int kRepeatWaitMs = 450;
    struct Row
    {
        const char* name;
        // Runs while + is held and has stepped once.
        std::function<void()> interrupt;
    };
    const Row rows[] = {
        {"F1 opens About", [this] { key(Qt::Key_F1); }},
        {"Enter starts the countdown", [this] { key(Qt::Key_Return); }},
        {"another window takes the activation",
         [] {
             QWidget other;
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
             QTest::qWait(kRepeatWaitMs);
         }},
        {"a popup takes the mouse",
         [] {
             QMenu popup;
             popup.addAction(QStringLiteral("Tea"));
             popup.popup(QPoint(0, 0));
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
             QTest::qWait(kRepeatWaitMs);
             popup.close();
         }},
    };
    for (const Row& row : rows) {
        freshStore();
        createAndShowWindow();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get())) << row.name;
        QWindow* handle = window->windowHandle();
        QPushButton* inc = button("BBInc");
        const QPoint onInc = inc->mapTo(window.get(), inc->rect().center());
        QTest::mousePress(handle, Qt::LeftButton, {}, onInc);
        fire("TimerBtn");
        fire("TimerBtn");
        ASSERT_EQ(window->PresetSeconds(), 195u) << row.name;

        // A modal window that the interruption opens gets the release, as
        // the window it blocks cannot; it is closed after a while.
        bool releasedUnderModal = false;
        std::uint32_t presetUnderModal = 0;
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                QTest::mouseRelease(handle, Qt::LeftButton, {}, onInc);
                releasedUnderModal = true;
                QTest::qWait(kRepeatWaitMs);
                presetUnderModal = window->PresetSeconds();
                modal->close();
            }
        });
        row.interrupt();
        if (releasedUnderModal)
            EXPECT_EQ(presetUnderModal, 195u) << row.name;
        else
            QTest::mouseRelease(handle, Qt::LeftButton, {}, onInc);
        QTest::qWait(kRepeatWaitMs);
        EXPECT_EQ(window->PresetSeconds(), 195u) << row.name << ": a step without the button held";
        EXPECT_FALSE(inc->isDown()) << row.name;
        destroyWindow();
    }
}

TEST_F(MainWindowTest, EnterStartsACountdownThatIgnoresStepKeysAndCannotBeClosed)
{
    createAndShowWindow();
    const std::uint32_t start = ticks.tickCount();
    key(Qt::Key_Return);
    EXPECT_EQ(window->state(), CountdownState::Counting);
    EXPECT_EQ(display(), QStringLiteral("03:00"));
    EXPECT_EQ(title(), QStringLiteral("Sorvo Timer [03:00]"));
    EXPECT_TRUE(window->isMinimized());
    EXPECT_EQ(taskbar->completed, 1);
    EXPECT_EQ(taskbar->total, 181);
    EXPECT_EQ(taskbar->style, tbpsNormal);
    EXPECT_FALSE(button("BBInc")->isEnabled() || button("BBDec")->isEnabled() ||
                 button("BBStart")->isEnabled());
    EXPECT_TRUE(button("BBStop")->isEnabled());

    for (const int keyCode :
         {int(Qt::Key_PageUp), int(Qt::Key_PageDown), int(Qt::Key_Return), int(Qt::Key_F1)})
        key(keyCode);
    key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(window->PresetSeconds(), 180u);
    EXPECT_EQ(window->state(), CountdownState::Counting);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no About dialog while counting";

    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());

    tickAt(start, 1'000);
    EXPECT_EQ(display(), QStringLiteral("02:59"));
    EXPECT_EQ(taskbar->completed, 2);
    tickAt(start, 179'999);
    EXPECT_EQ(display(), QStringLiteral("00:01"));
    EXPECT_EQ(title(), QStringLiteral("Sorvo Timer [00:01]"));
    EXPECT_EQ(taskbar->style, tbpsError);
    EXPECT_EQ(alarm->shows, 0);
}

// At a logout the session manager tells the program to die, which Qt's X11
// session client delivers as a Quit event sent to the application. While a
// countdown runs the main window still refuses to close, yet the program's
// event loop ends and the stepped preset is saved.
TEST_F(MainWindowTest, SessionEndIsNotRefusedWhileCounting)
{
    createWindow();
    key(Qt::Key_PageUp);
    key(Qt::Key_Return);
    ASSERT_EQ(window->state(), CountdownState::Counting);
    const sorvo::app::EndWithSession endWithSession;
    QTimer::singleShot(0, window.get(), [] {
        QEvent die(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &die);
    });
    // A loop that lingers after the event is left with another status (the
    // timer goes with the test).
    constexpr int lingered = 99;
    QTimer lingering;
    lingering.setSingleShot(true);
    QObject::connect(&lingering, &QTimer::timeout, [] { QCoreApplication::exit(lingered); });
    lingering.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the program lingers after the session ended";
    EXPECT_EQ(window->state(), CountdownState::Counting) << "the loop ended, not the countdown";
    destroyWindow();
    EXPECT_TRUE(storeContents().contains("Preset=195\n")) << storeContents().toStdString();
}

// The countdown's timer wakes the window once for each change of the shown
// second, armed from the clock at every tick, and does not run while idle.
TEST_F(MainWindowTest, TimerRunsOnlyWhileCountingAndWakesWhenTheSecondChanges)
{
    createAndShowWindow();
    QTimer* timer = window->findChild<QTimer*>(QStringLiteral("Timer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive()) << "no wake-ups while idle";

    const std::uint32_t start = ticks.tickCount();
    key(Qt::Key_Return);
    ASSERT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
    EXPECT_EQ(timer->interval(), 1000) << "armed at the start for the first change";
    struct Row
    {
        std::uint32_t sinceStart;
        int interval;
        const char* display;
    };
    const Row rows[] = {
        {1'000, 1'000, "02:59"}, {1'437, 563, "02:59"}, {2'999, 1, "02:58"},
        {3'000, 1'000, "02:57"}, {9'500, 500, "02:51"}, {179'999, 1, "00:01"},
    };
    for (const Row& row : rows) {
        tickAt(start, row.sinceStart);
        EXPECT_EQ(display(), QString::fromLatin1(row.display)) << row.sinceStart;
        EXPECT_TRUE(timer->isActive()) << row.sinceStart;
        EXPECT_EQ(timer->interval(), row.interval) << row.sinceStart;
    }

    QTest::mouseClick(button("BBStop"), Qt::LeftButton);
    EXPECT_FALSE(timer->isActive()) << "stopped with the countdown";

    const std::uint32_t again = ticks.tickCount();
    key(Qt::Key_Return);
    EXPECT_TRUE(timer->isActive());
    tickAt(again, 180'000);
    EXPECT_EQ(alarm->shows, 1);
    EXPECT_FALSE(timer->isActive()) << "nothing left to wake for after the end";
}

TEST_F(MainWindowTest, StopShowsThePresetAgainAndAllowsClosing)
{
    createAndShowWindow();
    key(Qt::Key_PageUp);
    const std::uint32_t start = ticks.tickCount();
    QTest::mouseClick(button("BBStart"), Qt::LeftButton);
    tickAt(start, 30'000);
    EXPECT_EQ(display(), QStringLiteral("02:45"));

    QTest::mouseClick(button("BBStop"), Qt::LeftButton);
    EXPECT_EQ(window->state(), CountdownState::Idle);
    EXPECT_EQ(display(), QStringLiteral("03:15"));
    EXPECT_FALSE(title().contains(QLatin1Char('[')));
    EXPECT_EQ(taskbar->style, tbpsNone);
    EXPECT_TRUE(button("BBInc")->isEnabled() && button("BBDec")->isEnabled() &&
                button("BBStart")->isEnabled());
    EXPECT_FALSE(button("BBStop")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), button("BBStart"));

    EXPECT_TRUE(window->close());
    destroyWindow();
    EXPECT_EQ(sorvo::app::loadPreset(), std::optional<std::uint32_t>(195));
}

// A Stop click waiting in the queue runs inside the tick's ShowTime (the window
// restored while counting, so the tick shows its change at once); the tick must
// not put the bar back afterwards.
TEST_F(MainWindowTest, StopHandledInsideATickLeavesNoBar)
{
    createAndShowWindow();
    const std::uint32_t start = ticks.tickCount();
    key(Qt::Key_Return);
    window->showNormal();
    ASSERT_FALSE(window->isMinimized());
    QPushButton* stop = button("BBStop");
    const QPointF centre = QRectF(stop->rect()).center();
    const QPointF global = stop->mapToGlobal(centre);
    QCoreApplication::postEvent(stop, new QMouseEvent(QEvent::MouseButtonPress, centre, global,
                                                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(stop, new QMouseEvent(QEvent::MouseButtonRelease, centre, global,
                                                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    tickAt(start, 20'000);
    EXPECT_EQ(window->state(), CountdownState::Idle);
    EXPECT_EQ(display(), QStringLiteral("03:00"));
    EXPECT_EQ(taskbar->style, tbpsNone);
}

// Whole countdowns on the fake clock, each starting at a chosen tick count.
TEST_F(MainWindowTest, CountdownRunsToTheAlarmOnceAndTheWindowClosesAndSavesThePreset)
{
    struct Row
    {
        const char* name;
        std::uint32_t startTick;
    };
    constexpr std::uint32_t max32 = std::numeric_limits<std::uint32_t>::max();
    const Row rows[] = {{"plain", 5'000'000}, {"across the 32-bit wrap", max32 - 1'500}};
    for (const Row& row : rows) {
        freshStore();
        store("Preset=3\n");
        ticks.set(row.startTick);
        createAndShowWindow();
        key(Qt::Key_Return);
        tickAt(row.startTick, 1'000);
        EXPECT_EQ(display(), QStringLiteral("00:02")) << row.name;
        tickAt(row.startTick, 2'999);
        EXPECT_EQ(display(), QStringLiteral("00:01")) << row.name;
        EXPECT_EQ(alarm->shows, 0) << row.name;
        EXPECT_TRUE(window->isVisible()) << row.name;

        // A second tick queued behind the one that reaches the end runs inside
        // the event processing that follows: the alarm must still come once.
        ticks.set(row.startTick + 3'000);
        TFSorvo* const counting = window.get();
        QMetaObject::invokeMethod(
            counting, [counting] { counting->TimerTimer(); }, Qt::QueuedConnection);
        fire("Timer");
        EXPECT_EQ(alarm->shows, 1) << row.name;
        EXPECT_EQ(alarm->mainTitleAtShow, QStringLiteral("Sorvo Timer [00:00]")) << row.name;
        EXPECT_FALSE(alarm->mainMinimisedAtShow) << row.name;
        EXPECT_EQ(display(), QStringLiteral("00:00")) << row.name;
        EXPECT_EQ(taskbar->completed, taskbar->total) << row.name;
        EXPECT_FALSE(window->isVisible()) << "the window closes after the alarm: " << row.name;
        QCoreApplication::processEvents();
        EXPECT_EQ(alarm->shows, 1) << row.name;

        destroyWindow();
        EXPECT_EQ(sorvo::app::loadPreset(), std::optional<std::uint32_t>(3))
            << "the preset, not 0: " << row.name;
    }
}

TEST_F(MainWindowTest, StoredZeroPresetRingsRightAtStart)
{
    store("Preset=0\n");
    createAndShowWindow();
    QTest::mouseClick(button("BBStart"), Qt::LeftButton);
    EXPECT_EQ(alarm->shows, 1);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, LongestStoredPresetNeitherEndsEarlyNorLate)
{
    store("Preset=5999\n");
    createAndShowWindow();
    EXPECT_EQ(display(), QStringLiteral("99:59"));
    const std::uint32_t start = ticks.tickCount();
    key(Qt::Key_Return);
    EXPECT_EQ(taskbar->total, 6000);
    constexpr std::uint32_t end = 5999 * 1000;
    tickAt(start, 60'000);
    EXPECT_EQ(display(), QStringLiteral("98:59"));
    tickAt(start, end - 1);
    EXPECT_EQ(display(), QStringLiteral("00:01"));
    EXPECT_EQ(alarm->shows, 0);
    tickAt(start, end);
    EXPECT_EQ(alarm->shows, 1);
}

TEST_F(MainWindowTest, StartSwitchStartsOnceTheWindowIsShown)
{
    struct Row
    {
        const char* name;
        QStringList arguments;
        CountdownState state;
        const char* shown;
    };
    const Row rows[] = {
        {"no arguments", {}, CountdownState::Idle, "03:00"},
        {"/START", {QStringLiteral("/START")}, CountdownState::Counting, "03:00"},
        {"2:30 -start",
         {QStringLiteral("2:30"), QStringLiteral("-start")},
         CountdownState::Counting,
         "02:30"},
        {"other switch", {QStringLiteral("-go")}, CountdownState::Idle, "03:00"},
    };
    for (const Row& row : rows) {
        createAndShowWindow(row.arguments);
        EXPECT_EQ(window->state(), row.state) << row.name;
        EXPECT_EQ(display(), QString::fromLatin1(row.shown)) << row.name;
        window->findChild<QPushButton*>(QStringLiteral("BBStop"))->click();
        destroyWindow();
    }
}

// The posted start request counts only with both parameters 0x0A66 and the
// Start switch on the command line.
TEST_F(MainWindowTest, AutoStartEventNeedsBothParametersAndTheSwitch)
{
    createWindow({QStringLiteral("-start")});
    for (const auto& [wParam, lParam] : {std::pair<quintptr, quintptr>{0, 0}, {0x0A66, 0}, {0, 0x0A66}}) {
        QCoreApplication::postEvent(window.get(), new AutoStartEvent(wParam, lParam));
        QCoreApplication::processEvents();
        EXPECT_EQ(window->state(), CountdownState::Idle) << wParam << "," << lParam;
    }
    QCoreApplication::postEvent(window.get(), new AutoStartEvent(0x0A66, 0x0A66));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->state(), CountdownState::Counting);
}

TEST_F(MainWindowTest, TimeArgumentNeitherReadsNorWritesTheStore)
{
    store("Preset=270\n");
    const QByteArray before = storeContents();
    createAndShowWindow({QStringLiteral("2:30")});
    EXPECT_EQ(display(), QStringLiteral("02:30"));
    EXPECT_EQ(window->CmdLinePreset(), 150);
    key(Qt::Key_PageUp);
    destroyWindow();
    EXPECT_EQ(storeContents(), before);

    QDir(m_store->configDir()).removeRecursively();
    createAndShowWindow({QStringLiteral("0:45")});
    key(Qt::Key_PageUp);
    destroyWindow();
    EXPECT_FALSE(QFile::exists(storeFile()));
    EXPECT_FALSE(QDir(m_store->configDir() + QStringLiteral("/Kelvane")).exists());
}

TEST_F(MainWindowTest, FirstRunSavesThePresetLeftAfterStepping)
{
    createAndShowWindow();
    for (int i = 0; i < 6; ++i)
        key(Qt::Key_PageUp);
    EXPECT_EQ(display(), QStringLiteral("04:30"));
    destroyWindow();
    EXPECT_EQ(sorvo::app::loadPreset(), std::optional<std::uint32_t>(270));
    createAndShowWindow();
    EXPECT_EQ(display(), QStringLiteral("04:30"));
}

// Two copies share the store: the one that changed nothing does not write its
// preset back over the other's choice when it ends, whichever ends last.
TEST_F(MainWindowTest, ACopyThatChangedNothingKeepsTheOtherCopysChoice)
{
    struct Row
    {
        const char* name;
        QByteArray stored; // empty: no store at the start
        std::uint32_t untouchedShows;
    };
    const Row rows[] = {
        {"a stored 3:30", "[General]\nPreset=210\n", 210},
        {"no store yet", {}, 180},
        {"a store with nothing usable", "[General]\nPreset=abc\n", 180},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        freshStore();
        if (!row.stored.isEmpty())
            store(row.stored);
        createAndShowWindow(); // the copy that is left alone
        TFSorvo other(options());
        EXPECT_EQ(window->PresetSeconds(), row.untouchedShows);
        for (int step = 0; step < 2; ++step)
            other.IncPreset();
        const std::uint32_t chosen = other.PresetSeconds();
        EXPECT_NE(chosen, row.untouchedShows);
        other.saveUserPreset(); // as at its end
        EXPECT_EQ(sorvo::app::loadPreset(), std::optional(chosen));
        destroyWindow();
        EXPECT_EQ(sorvo::app::loadPreset(), std::optional(chosen))
            << "the untouched copy wrote its preset back";
    }
}

// A single copy that changed nothing leaves the store as it was, or, where
// nothing usable was stored, the preset it showed.
TEST_F(MainWindowTest, UnchangedPresetOfASingleCopyIsStoredWhereNothingUsableWas)
{
    for (const QByteArray& stored : {QByteArray(), QByteArray("[General]\nPreset=abc\n")}) {
        SCOPED_TRACE(stored.toStdString());
        freshStore();
        if (!stored.isEmpty())
            store(stored);
        createAndShowWindow();
        destroyWindow();
        EXPECT_EQ(storeContents(), QByteArray("[General]\nPreset=180\n"));
    }
}

TEST_F(MainWindowTest, F1OpensTheAboutDialogAndTheWebLinkOpensTheAddress)
{
    createAndShowWindow();
    QString aboutSeen;
    QTimer::singleShot(0, [&aboutSeen] {
        if (auto* about = qobject_cast<TFAbout*>(QApplication::activeModalWidget())) {
            aboutSeen = QString::fromLatin1(about->metaObject()->className());
            about->reject();
        }
    });
    key(Qt::Key_F1);
    EXPECT_EQ(aboutSeen, QStringLiteral("TFAbout"));

    auto* web = window->findChild<QLabel*>(QStringLiteral("LWeb"));
    UrlRecorder recorder({QStringLiteral("https")});
    QTest::mouseClick(web, Qt::LeftButton);
    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(recorder.opened.front().toString(), web->text());
    EXPECT_TRUE(web->text().startsWith(QStringLiteral("https://")));
}

// Runs only in the process that ctest starts with LC_ALL=fi_FI.UTF-8, whose
// time separator is a full stop.
TEST_F(MainWindowTest, FinnishLocaleWritesAndReadsAFullStop)
{
    if (!qgetenv("LC_ALL").startsWith("fi_FI"))
        GTEST_SKIP() << "needs LC_ALL=fi_FI.UTF-8";
    createAndShowWindow();
    EXPECT_EQ(display(), QStringLiteral("03.00"));
    key(Qt::Key_Return);
    EXPECT_EQ(title(), QStringLiteral("Sorvo Timer [03.00]"));
    button("BBStop")->click();
    destroyWindow();

    createAndShowWindow({QStringLiteral("2.30")});
    EXPECT_EQ(display(), QStringLiteral("02.30"));
    destroyWindow();
    // A colon separates here too, as in the desktop entry's starts for teas.
    createAndShowWindow({QStringLiteral("2:30")});
    EXPECT_EQ(display(), QStringLiteral("02.30"));
}

} // namespace
