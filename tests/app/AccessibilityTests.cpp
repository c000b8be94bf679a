// What a screen reader and a keyboard user get, under the offscreen platform:
// accessible names and roles of the main window, the alarm notice and the About
// dialog per language; the display's accessible text before and during a
// countdown and how often its changes are announced; keyboard paths through
// Start, Stop and the About links; the display's contrast under several palettes.
#include "app/F_Sorvo.h"
#include "app/alarm/F_Sorvo2.h"
#include "app/core/MainTexts.h"
#include "common/AccessibleTexts.h"
#include "common/ColourContrast.h"
#include "common/MakerInfo.h"
#include "common/widgets/AboutDialog.h"
#include "display/IndicatorAccessible.h"
#include "display/OrvikLiquidIndicator_p.h"
#include "display/engine/Color.h"
#include "display/engine/ColorSchemes.h"
#include "display/engine/SystemColors.h"
#include "tests/support/AboutPageScope.h"
#include "tests/support/LanguageIndexScope.h"
#include "tests/support/MainWindowHarness.h"
#include "tests/support/TempPresetStore.h"
#include "tests/support/UrlRecorder.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

using namespace std::chrono_literals;
using sorvo::app::CountdownState;

namespace {

QAccessibleInterface* accessible(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(iface, nullptr) << object->objectName().toStdString();
    return iface;
}

QString nameOf(QObject* object)
{
    QAccessibleInterface* iface = accessible(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

QAccessible::Role roleOf(QObject* object)
{
    QAccessibleInterface* iface = accessible(object);
    return iface ? iface->role() : QAccessible::NoRole;
}

// Every widget that shows something or can be operated: buttons, labels, the display.
std::vector<QWidget*> controls(QWidget* window)
{
    std::vector<QWidget*> controls;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(child);
        const bool showsSomething =
            label != nullptr && (!label->text().isEmpty() || !label->pixmap().isNull());
        if (showsSomething || qobject_cast<QAbstractButton*>(child) ||
            qobject_cast<TOrvikLiquidIndicator*>(child))
            controls.push_back(child);
    }
    return controls;
}

// Notes the text of each announced change of a segment display.
struct Announcement
{
    QObject* indicator;
    QString text;
};
std::vector<Announcement> g_announcements;

void recordAnnouncement(QAccessibleEvent* event)
{
    if (event->type() != QAccessible::NameChanged || !qobject_cast<TOrvikLiquidIndicator*>(event->object()))
        return;
    g_announcements.push_back({event->object(), nameOf(event->object())});
}

// The announcements' clock in these tests: it moves only when a test moves it.
std::chrono::milliseconds g_announcementNow{10'000};

std::chrono::milliseconds announcementNow()
{
    return g_announcementNow;
}

// Sends the indicator's announcements to recordAnnouncement, at most one per
// interval of the tests' clock.
void recordAnnouncements(TOrvikLiquidIndicator& indicator, std::chrono::milliseconds interval)
{
    indicatorInternals(indicator).setAnnouncementRoute({recordAnnouncement, interval, announcementNow});
}

// Moves the announcements' clock on and lets the indicator announce what is
// due, as the timer of its held-back announcement would. (The announcer is
// reached through Qt's meta-object: the library exports nothing of it.)
void advanceAnnouncementClock(TOrvikLiquidIndicator& indicator, std::chrono::milliseconds by)
{
    g_announcementNow += by;
    QObject* announcer =
        indicator.findChild<QObject*>(QStringLiteral("IndicatorAnnouncer"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(announcer, nullptr) << "the indicator has announced nothing yet";
    ASSERT_TRUE(QMetaObject::invokeMethod(announcer, "announceIfDue"));
}

QStringList announcedTexts(QObject* indicator)
{
    QStringList texts;
    for (const Announcement& announcement : g_announcements) {
        if (announcement.indicator == indicator)
            texts << announcement.text;
    }
    return texts;
}

// The main window on a fake clock, with a stand-in alarm that is never reached.
class AccessibilityTest : public ::testing::Test, protected MainWindowHarness
{
protected:
    AccessibilityTest() : MainWindowHarness(5'000'000) {}

    void SetUp() override
    {
        ASSERT_TRUE(m_store.valid());
        QApplication::setApplicationName(QStringLiteral("Sorvo Timer"));
        QApplication::setQuitOnLastWindowClosed(false);
        g_announcements.clear();
    }

    void TearDown() override { window.reset(); }

    void createAndShowWindow()
    {
        createWindow();
        ASSERT_TRUE(showWindow());
    }

    // The clock at sinceStart milliseconds after the start, and one timer tick.
    void tickAt(std::uint32_t sinceStart)
    {
        ticks.set(m_startTick + sinceStart);
        window->TimerTimer();
    }
    void start()
    {
        m_startTick = ticks.tickCount();
        QTest::keyClick(window->focusWidget(), Qt::Key_Return);
        ASSERT_EQ(window->state(), CountdownState::Counting);
    }

    TempPresetStore m_store;
    std::uint32_t m_startTick = 0;
};

// ----- names and roles ------------------------------------------------------------------------

struct LanguageRow
{
    quint8 language;
    const char* more;
    const char* less;
    const char* display;
    const char* webLink; // the words before the address
    const char* emailLink;
};
const LanguageRow kLanguages[] = {
    {0, "15 seconds more", "15 seconds less", "Steeping time", "Web link", "E-mail link"},
    {7, "На 15 секунд больше", "На 15 секунд меньше", "Время заваривания", "Ссылка на сайт",
     "Ссылка на электронную почту"},
};

using AccessibilityNames = AccessibilityTest;

TEST_F(AccessibilityNames, MainWindowControlsSayWhatTheyDo)
{
    for (const LanguageRow& row : kLanguages) {
        SCOPED_TRACE(int(row.language));
        const LanguageIndexScope language(row.language);
        createAndShowWindow();
        struct Expected
        {
            const char* control;
            QString name;
            QAccessible::Role role;
        };
        const Expected expected[] = {
            {"BBInc", QString::fromUtf8(row.more), QAccessible::Button},
            {"BBDec", QString::fromUtf8(row.less), QAccessible::Button},
            {"BBStart", mainText(mtStart), QAccessible::Button},
            {"BBStop", mainText(mtStop), QAccessible::Button},
            {"LCD", QStringLiteral("03:00"), QAccessible::StaticText},
            {"LWeb", QString::fromUtf8(row.webLink) + QStringLiteral(": ") + makerWeb(),
             QAccessible::StaticText},
        };
        for (const Expected& control : expected) {
            QWidget* widget = child(control.control);
            EXPECT_EQ(nameOf(widget), control.name) << control.control;
            EXPECT_EQ(roleOf(widget), control.role) << control.control;
        }
        // A frame named by its title, as a screen reader expects a program's window.
        EXPECT_EQ(roleOf(window.get()), QAccessible::Window);
        EXPECT_EQ(nameOf(window.get()), window->windowTitle());
        QAccessibleInterface* display = accessible(lcd());
        EXPECT_EQ(display->text(QAccessible::Description), QString::fromUtf8(row.display));
        EXPECT_TRUE(display->state().readOnly);
        EXPECT_FALSE(display->state().focusable);
        window.reset();
    }
}

// The window's accessible children are its controls, each found back at its
// index; the divider line, which says nothing, is not among them.
TEST_F(AccessibilityNames, MainWindowTreeHoldsTheControlsButNotTheDivider)
{
    createAndShowWindow();
    QAccessibleInterface* frame = accessible(window.get());
    ASSERT_NE(frame, nullptr);
    QStringList children;
    for (int index = 0; index < frame->childCount(); ++index) {
        QAccessibleInterface* child = frame->child(index);
        ASSERT_NE(child, nullptr) << index;
        children << child->object()->objectName();
        EXPECT_EQ(frame->indexOfChild(child), index) << children.back().toStdString();
        EXPECT_EQ(child->parent(), frame) << children.back().toStdString();
    }
    children.sort();
    EXPECT_EQ(children.join(QLatin1Char(' ')).toStdString(), "BBDec BBInc BBStart BBStop LCD LWeb");
    EXPECT_EQ(frame->indexOfChild(accessible(child("Bevel"))), -1);
}

TEST_F(AccessibilityNames, AlarmNoticeIsNamedByItsMessage)
{
    for (const LanguageRow& row : kLanguages) {
        SCOPED_TRACE(int(row.language));
        const LanguageIndexScope language(row.language);
        QWidget mainWindow;
        mainWindow.setWindowTitle(QStringLiteral("Sorvo Timer 1.2"));
        TFSorvo2 notice(&mainWindow, AlarmServices{});
        // What a screen reader says first of a new window is the window's name.
        EXPECT_EQ(nameOf(&notice), mainText(mtMessage));
        EXPECT_EQ(roleOf(&notice), QAccessible::Dialog);
        EXPECT_EQ(notice.windowTitle(), QStringLiteral("Sorvo Timer 1.2")) << "the caption stays";
        auto* ok = notice.findChild<QPushButton*>(QStringLiteral("BBOK"));
        EXPECT_EQ(nameOf(ok), mainText(mtOK));
        EXPECT_EQ(roleOf(ok), QAccessible::Button);
        EXPECT_EQ(nameOf(notice.findChild<QLabel*>(QStringLiteral("LMessage"))), mainText(mtMessage));
    }
}

TEST_F(AccessibilityNames, AboutLinksSayTheyAreLinks)
{
    for (const LanguageRow& row : kLanguages) {
        SCOPED_TRACE(int(row.language));
        const LanguageIndexScope language(row.language);
        const AboutPageScope page(QStringLiteral("sorvo-timer"));
        TFAbout about;
        auto* web = about.findChild<QLabel*>(QStringLiteral("LWeb"));
        auto* email = about.findChild<QLabel*>(QStringLiteral("LEmail"));
        EXPECT_EQ(nameOf(web), QString::fromUtf8(row.webLink) + QStringLiteral(": ") + makerWeb() +
                                   QStringLiteral("/sorvo-timer"));
        EXPECT_EQ(nameOf(email), QString::fromUtf8(row.emailLink) + QStringLiteral(": ") + makerEmail());
        EXPECT_EQ(nameOf(about.findChild<QPushButton*>(QStringLiteral("BBOK"))), QStringLiteral("OK"));
    }
}

// In each of the eight languages no control of the three windows is nameless,
// and the two step buttons have different names.
TEST_F(AccessibilityNames, NoControlIsNamelessInAnyLanguage)
{
    for (quint8 index = 0; index < kLanguageCount; ++index) {
        SCOPED_TRACE(int(index));
        const LanguageIndexScope language(index);
        createAndShowWindow();
        {
            TFSorvo2 notice(window.get(), AlarmServices{});
            TFAbout about;
            for (QWidget* top : {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(&notice),
                                 static_cast<QWidget*>(&about)}) {
                for (QWidget* control : controls(top))
                    EXPECT_FALSE(nameOf(control).trimmed().isEmpty())
                        << top->metaObject()->className() << " " << control->objectName().toStdString();
            }
        }
        const QString more = nameOf(child("BBInc"));
        const QString less = nameOf(child("BBDec"));
        EXPECT_NE(more, less);
        EXPECT_TRUE(more.contains(QStringLiteral("15")) && less.contains(QStringLiteral("15")));
        window.reset();
    }
}

// ----- the display's text and its announcements ------------------------------------------------

using AccessibilityDisplay = AccessibilityTest;

TEST_F(AccessibilityDisplay, NameIsThePresetThenTheRemainingTime)
{
    createAndShowWindow();
    EXPECT_EQ(nameOf(lcd()), QStringLiteral("03:00"));
    QTest::keyClick(window->focusWidget(), Qt::Key_PageUp);
    EXPECT_EQ(nameOf(lcd()), QStringLiteral("03:15"));
    start();
    struct Row
    {
        std::uint32_t sinceStart;
        const char* name;
    };
    const Row rows[] = {{0, "03:15"}, {999, "03:15"}, {1000, "03:14"}, {65'400, "02:10"}, {194'000, "00:01"}};
    for (const Row& row : rows) {
        tickAt(row.sinceStart);
        EXPECT_EQ(nameOf(lcd()), QString::fromLatin1(row.name)) << row.sinceStart;
    }
    EXPECT_TRUE(window->isMinimized());
    window->BBStopClick();
    EXPECT_EQ(nameOf(lcd()), QStringLiteral("03:15"));
}

TEST_F(AccessibilityDisplay, MinimisedWindowIsNamedByTheCountingTitleOnceAScreenReaderListens)
{
    createAndShowWindow();
    start();
    tickAt(1000);
    ASSERT_TRUE(window->isMinimized());
    EXPECT_TRUE(window->windowIconText().isEmpty()) << "no icon text kept up while nobody listens";

    QAccessible::setActive(true);
    EXPECT_EQ(nameOf(window.get()), QStringLiteral("Sorvo Timer [02:59]"));
    tickAt(65'400);
    EXPECT_EQ(nameOf(window.get()), QStringLiteral("Sorvo Timer [01:55]"));
    // Once begun, it keeps following, so it never lags behind the title.
    QAccessible::setActive(false);
    tickAt(179'000);
    EXPECT_EQ(nameOf(window.get()), QStringLiteral("Sorvo Timer [00:01]"));
}

TEST_F(AccessibilityDisplay, ChangesWithinTheIntervalGiveOneAnnouncementThenTheLast)
{
    TOrvikLiquidIndicator indicator;
    recordAnnouncements(indicator, 200ms);
    for (const char* text : {"00:01", "00:02", "00:02", "00:03"})
        indicator.setIndicatorstring(QString::fromLatin1(text));
    EXPECT_EQ(announcedTexts(&indicator), QStringList{QStringLiteral("00:01")})
        << "held back within the interval";
    advanceAnnouncementClock(indicator, 199ms);
    EXPECT_EQ(announcedTexts(&indicator).size(), 1) << "not before the interval is over";
    advanceAnnouncementClock(indicator, 1ms);
    EXPECT_EQ(announcedTexts(&indicator), (QStringList{QStringLiteral("00:01"), QStringLiteral("00:03")}));

    // A change undone within the interval announces nothing; an equal text neither.
    indicator.setIndicatorstring(QStringLiteral("00:04"));
    indicator.setIndicatorstring(QStringLiteral("00:03"));
    advanceAnnouncementClock(indicator, 400ms);
    indicator.setIndicatorstring(QStringLiteral("00:03"));
    advanceAnnouncementClock(indicator, 50ms);
    EXPECT_EQ(announcedTexts(&indicator).size(), 2);
    // After a quiet interval a change is announced at once.
    indicator.setIndicatorstring(QStringLiteral("00:05"));
    EXPECT_EQ(announcedTexts(&indicator).last(), QStringLiteral("00:05"));
}

// Timer ticks more often than the interval (here all within one interval of
// the announcements' clock): announced once, then the last time.
TEST_F(AccessibilityDisplay, CountdownIsAnnouncedOncePerIntervalNotPerTick)
{
    createAndShowWindow();
    recordAnnouncements(*lcd(), 300ms);
    // The first change is announced at once: nothing has been announced yet.
    lcd()->setIndicatorstring(QStringLiteral("03:01"));
    lcd()->setIndicatorstring(QStringLiteral("03:00"));
    advanceAnnouncementClock(*lcd(), 300ms);
    ASSERT_TRUE(announcedTexts(lcd()).contains(QStringLiteral("03:00")));
    advanceAnnouncementClock(*lcd(), 300ms); // the interval after the last announcement is over
    const qsizetype before = announcedTexts(lcd()).size();
    start();
    for (std::uint32_t sinceStart = 0; sinceStart <= 5000; sinceStart += 200)
        tickAt(sinceStart);
    EXPECT_EQ(nameOf(lcd()), QStringLiteral("02:55"));
    EXPECT_EQ(announcedTexts(lcd()).mid(before), QStringList{QStringLiteral("02:59")})
        << "26 ticks and 5 changes of the text within the interval";
    advanceAnnouncementClock(*lcd(), 300ms);
    EXPECT_EQ(announcedTexts(lcd()).mid(before),
              (QStringList{QStringLiteral("02:59"), QStringLiteral("02:55")}));
}

TEST_F(AccessibilityDisplay, DefaultIntervalIsOneSecond)
{
    TOrvikLiquidIndicator indicator;
    indicatorInternals(indicator).setAnnouncementRoute(
        {.sink = recordAnnouncement, .clock = announcementNow});
    indicator.setIndicatorstring(QStringLiteral("00:10"));
    indicator.setIndicatorstring(QStringLiteral("00:09"));
    advanceAnnouncementClock(indicator, 999ms);
    EXPECT_EQ(announcedTexts(&indicator), QStringList{QStringLiteral("00:10")}) << "still within the second";
    advanceAnnouncementClock(indicator, 1ms);
    EXPECT_EQ(announcedTexts(&indicator), (QStringList{QStringLiteral("00:10"), QStringLiteral("00:09")}));
}

// ----- keyboard -----------------------------------------------------------------------------------

using AccessibilityKeyboard = AccessibilityTest;

TEST_F(AccessibilityKeyboard, StopHasTheFocusWhileCountingAndSpaceStops)
{
    createAndShowWindow();
    ASSERT_EQ(window->focusWidget(), child("BBStart"));
    QTest::keyClick(window->focusWidget(), Qt::Key_Space); // Space on Start starts as a click
    ASSERT_EQ(window->state(), CountdownState::Counting);
    EXPECT_EQ(window->focusWidget(), child("BBStop"));
    // Tab goes back and forth between Stop and the web link, the only controls
    // enabled while counting.
    QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(window->focusWidget(), child("LWeb"));
    QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(window->focusWidget(), child("BBStop"));
    QTest::keyClick(window->focusWidget(), Qt::Key_Space);
    EXPECT_EQ(window->state(), CountdownState::Idle);
    EXPECT_EQ(window->focusWidget(), child("BBStart"));
    EXPECT_EQ(nameOf(lcd()), QStringLiteral("03:00"));
}

// The web link below the display is reached with Tab, as About's are, and
// Space or Enter there opens it instead of starting a countdown.
TEST_F(AccessibilityKeyboard, MainWindowWebLinkIsReachedByTabAndOpenedBySpaceOrEnter)
{
    UrlRecorder recorder;
    createAndShowWindow();
    auto* web = child<QLabel>("LWeb");
    child("BBDec")->setFocus();
    QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(window->focusWidget(), web);
    EXPECT_TRUE(accessible(web)->state().focusable);
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        recorder.opened.clear();
        QTest::keyClick(web, key);
        ASSERT_EQ(recorder.opened.size(), 1) << key;
        EXPECT_EQ(recorder.opened.front().toString(), web->text());
        EXPECT_EQ(window->state(), CountdownState::Idle) << key;
    }
    // Page Up still steps the preset there, as anywhere in the window.
    QTest::keyClick(web, Qt::Key_PageUp);
    EXPECT_EQ(window->PresetSeconds(), 195u);
    QTest::keyClick(web, Qt::Key_Tab);
    EXPECT_EQ(window->focusWidget(), child("BBStart"));
}

TEST_F(AccessibilityKeyboard, AboutLinksAreReachedByTabAndOpenedBySpaceOrEnter)
{
    UrlRecorder recorder;
    TFAbout about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    auto* web = about.findChild<QLabel*>(QStringLiteral("LWeb"));
    auto* email = about.findChild<QLabel*>(QStringLiteral("LEmail"));
    auto* ok = about.findChild<QPushButton*>(QStringLiteral("BBOK"));
    ASSERT_EQ(about.focusWidget(), ok);
    struct Row
    {
        QWidget* focus; // after one more Tab
        Qt::Key key;    // then pressed there; Qt::Key_unknown for none
        QString opened;
    };
    const Row rows[] = {
        {web, Qt::Key_Space, web->text()},
        {email, Qt::Key_Return, QStringLiteral("mailto:") + email->text()},
        {ok, Qt::Key_unknown, QString()},
        {web, Qt::Key_Enter, web->text()},
    };
    for (const Row& row : rows) {
        QTest::keyClick(about.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(about.focusWidget(), row.focus) << row.focus->objectName().toStdString();
        if (row.key == Qt::Key_unknown)
            continue;
        recorder.opened.clear();
        QTest::keyClick(about.focusWidget(), row.key);
        ASSERT_EQ(recorder.opened.size(), 1);
        EXPECT_EQ(recorder.opened.front().toString(), row.opened);
        EXPECT_TRUE(about.isVisible()) << "a link key does not close the dialog";
    }
    // Ctrl+Space is not an activation.
    recorder.opened.clear();
    QTest::keyClick(web, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(recorder.opened.isEmpty());
}

// ----- contrast -----------------------------------------------------------------------------------

QPalette darkPalette()
{
    QPalette palette;
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        palette.setColor(role, QColor(53, 53, 53));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, QColor(238, 238, 238));
    palette.setColor(QPalette::Base, QColor(42, 42, 42));
    // A dark scheme's link colour: a light blue.
    palette.setColor(QPalette::Link, QColor(110, 170, 255));
    return palette;
}

// The usual high-contrast theme: white (or yellow) text on black.
QPalette highContrastPalette(QColor text)
{
    QPalette palette(Qt::white, Qt::black);
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
        palette.setColor(role, Qt::black);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, text);
    palette.setColor(QPalette::Link, QColor(128, 192, 255));
    return palette;
}

struct ThemePalette
{
    const char* name;
    QPalette palette;
};

// The palettes users run: the light default, a dark one and two high-contrast
// ones; empty when the Fusion style is missing.
std::vector<ThemePalette> themePalettes()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    if (fusion == nullptr)
        return {};
    return {
        {"light (Fusion default)", fusion->standardPalette()},
        {"dark", darkPalette()},
        {"high contrast, white on black", highContrastPalette(Qt::white)},
        {"high contrast, yellow on black", highContrastPalette(Qt::yellow)},
    };
}

using AccessibilityContrast = AccessibilityTest;

TEST_F(AccessibilityContrast, LitSegmentsStandOutUnderEveryPalette)
{
    const std::vector<ThemePalette> rows = themePalettes();
    ASSERT_FALSE(rows.empty());
    const QPalette saved = QApplication::palette();
    createAndShowWindow();
    for (const ThemePalette& row : rows) {
        // Switched while the window is open, as a desktop theme change does.
        QApplication::setPalette(row.palette);
        QCoreApplication::processEvents();
        const orvik::SystemColors system = orvik::systemColorsFromPalette(lcd()->palette());
        const auto fore = orvik::resolveColor(lcd()->NumberForeColor(), system);
        const auto back = orvik::resolveColor(lcd()->BackColor(), system);
        const double ratio = contrastRatio(orvik::toQColor(fore), orvik::toQColor(back));
        std::printf("[ contrast ] %-32s fore %06X back %06X ratio %.2f\n", row.name, fore, back, ratio);
        EXPECT_GE(ratio, 4.5) << row.name;

        // The drawing itself uses them: lit segments and a background that
        // covers much of the picture (unlit segments share its colour here).
        const QImage canvas = indicatorInternals(*lcd()).CanvasBitmap().convertToFormat(QImage::Format_RGB32);
        int lit = 0;
        int background = 0;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                lit += canvas.pixel(x, y) == orvik::toQRgb(fore) ? 1 : 0;
                background += canvas.pixel(x, y) == orvik::toQRgb(back) ? 1 : 0;
            }
        }
        EXPECT_GT(lit, 200) << row.name << ": the lit segments of 03:00";
        EXPECT_GT(background, canvas.width() * canvas.height() / 4) << row.name;
    }
    QApplication::setPalette(saved);
}

// The contrast of two pixels read from a picture (0xAARRGGBB).
double pixelContrast(QRgb a, QRgb b)
{
    return contrastRatio(QColor::fromRgb(a), QColor::fromRgb(b));
}

QImage grab(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb mostCommon(const std::map<QRgb, int>& counts)
{
    return std::max_element(counts.begin(), counts.end(),
                            [](auto& a, auto& b) { return a.second < b.second; })
        ->first;
}

QRgb mostCommonColour(const QImage& image)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    return mostCommon(counts);
}

// The contrast of a link as drawn: its strongest text pixel against the label's
// background, the colour most of the label shows.
double linkContrast(QWidget* link)
{
    const QImage image = grab(link);
    const QRgb background = mostCommonColour(image);
    double strongest = 1.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            strongest = std::max(strongest, pixelContrast(image.pixel(x, y), background));
    return strongest;
}

// The share of a button's glyph that stands out at least 3:1 from the button.
// The button's colour is the one that most of the glyph's place shows when the
// glyph is swapped for a blank one of its size (so that the caption stays
// where it is). The glyph is judged in its picture at ratio 2, where its
// strokes are at least two pixels wide: its fully opaque pixels are the
// colours it is painted with (its ink and its coloured parts, and the blends
// where two of them meet); the partly transparent ones are the smoothing of
// its outer edge, which takes its contrast from the opaque pixels next to it.
// Also counts the pixels in the ink colour, the text colour of the enabled
// button.
struct GlyphJudgement
{
    double shareAtThreeToOne = 0.0;
    int inkPixels = 0;
};
GlyphJudgement judgeGlyph(QAbstractButton* button)
{
    const QImage with = grab(button);
    const QIcon icon = button->icon();
    QPixmap blank(button->iconSize());
    blank.fill(Qt::transparent);
    button->setIcon(QIcon(blank));
    const QImage without = grab(button);
    button->setIcon(icon);
    std::map<QRgb, int> under;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                ++under[without.pixel(x, y)];
    EXPECT_FALSE(under.empty()) << button->objectName().toStdString() << ": no glyph drawn";
    if (under.empty())
        return {};
    const QRgb ground = mostCommon(under);
    const QRgb ink = button->palette().color(QPalette::Normal, QPalette::ButtonText).rgb();

    const QImage glyph =
        icon.pixmap(button->iconSize(), 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(glyph.devicePixelRatio(), 2.0);
    int opaque = 0;
    int standingOut = 0;
    int inkPixels = 0;
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            const QRgb pixel = glyph.pixel(x, y);
            if (qAlpha(pixel) != 255)
                continue;
            ++opaque;
            standingOut += pixelContrast(pixel, ground) >= 3.0 ? 1 : 0;
            inkPixels += pixel == ink ? 1 : 0;
        }
    }
    EXPECT_GT(opaque, 40) << button->objectName().toStdString() << ": no solid glyph";
    return {opaque > 0 ? double(standingOut) / opaque : 0.0, inkPixels};
}

TEST_F(AccessibilityContrast, LinksAndButtonGlyphsStandOutUnderEveryPalette)
{
    const std::vector<ThemePalette> rows = themePalettes();
    ASSERT_FALSE(rows.empty());
    // Each glyph's colours stand out at least 3:1 from its button: its ink and
    // its coloured parts (the green plus, the red ring of Stop), not just their
    // edges. Blends inside the glyph where two of its colours meet may fall
    // short, which leaves up to a tenth of its solid pixels. A colour below
    // 3:1 covers far more: drawn in their file's own colours, the green plus
    // and check on a light button (about 2.5:1) left 45 % of their solid
    // pixels at 3:1, the stopwatch's white face 38 %, the red minus and ring
    // of Stop on a dark button (about 2.5:1) 49 %.
    constexpr double kMarkShare = 0.9;
    const QPalette saved = QApplication::palette();
    for (const ThemePalette& row : rows) {
        SCOPED_TRACE(row.name);
        QApplication::setPalette(row.palette);
        // A new window for each palette: the glyphs are drawn when a window is made.
        createAndShowWindow();
        TFSorvo2 notice(window.get());
        TFAbout about;
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));

        // In a light palette the link colour is blue, as the links always were.
        if (row.palette.color(QPalette::Link) == QColor(Qt::blue)) {
            EXPECT_EQ(child<QLabel>("LWeb")->palette().color(child<QLabel>("LWeb")->foregroundRole()),
                      QColor(Qt::blue));
        }
        QWidget* links[] = {child("LWeb"), about.findChild<QWidget*>(QStringLiteral("LWeb")),
                            about.findChild<QWidget*>(QStringLiteral("LEmail"))};
        for (QWidget* link : links) {
            ASSERT_NE(link, nullptr);
            const double ratio = linkContrast(link);
            std::printf("[ contrast ] %-30s link %-8s %.2f\n", row.name,
                        link->window() == window.get() ? "main" : qPrintable(link->objectName()), ratio);
            EXPECT_GE(ratio, 4.5) << link->objectName().toStdString();
        }
        QAbstractButton* buttons[] = {child<QAbstractButton>("BBInc"), child<QAbstractButton>("BBDec"),
                                      child<QAbstractButton>("BBStart"), child<QAbstractButton>("BBStop"),
                                      notice.findChild<QAbstractButton*>(QStringLiteral("BBOK"))};
        // Stop is disabled while idle; its glyph is judged as the user sees it while counting.
        child<QAbstractButton>("BBStop")->setEnabled(true);
        for (QAbstractButton* button : buttons) {
            ASSERT_NE(button, nullptr);
            const GlyphJudgement glyph = judgeGlyph(button);
            std::printf("[ contrast ] %-30s glyph %-7s %.0f %% of its solid pixels at 3:1\n", row.name,
                        qPrintable(button->objectName()), glyph.shareAtThreeToOne * 100);
            EXPECT_GE(glyph.shareAtThreeToOne, kMarkShare) << button->objectName().toStdString();
            // Stop is made while disabled: its ink is still the enabled text colour.
            EXPECT_GT(glyph.inkPixels, 20)
                << button->objectName().toStdString() << ": ink in the text colour";
        }
    }
    QApplication::setPalette(saved);
}

// qt6ct's "darker" colour scheme (its colors/darker.conf), whose button face
// (#424245) is lighter than its window (#222020): its link colour reads at
// 2.56:1 on the button face, at 4.14:1 on the window.
QPalette qt6ctDarkerPalette()
{
    QPalette palette;
    const std::pair<QPalette::ColorRole, QRgb> colours[] = {
        {QPalette::WindowText, 0xffffff}, {QPalette::Button, 0x424245},     {QPalette::Light, 0x979797},
        {QPalette::Midlight, 0x5e5c5b},   {QPalette::Dark, 0x302f2e},       {QPalette::Mid, 0x4a4947},
        {QPalette::Text, 0xffffff},       {QPalette::BrightText, 0xffffff}, {QPalette::ButtonText, 0xffffff},
        {QPalette::Base, 0x3d3d3d},       {QPalette::Window, 0x222020},     {QPalette::Shadow, 0xe7e4e0},
        {QPalette::Highlight, 0x12608a},  {QPalette::Link, 0x0986d3},       {QPalette::LinkVisited, 0xa70b06},
    };
    for (const auto& [role, rgb] : colours)
        palette.setColor(role, QColor::fromRgb(rgb));
    return palette;
}

// The windows stand on the theme's window colour, the ground its links and
// text are chosen for, so that a link keeps the contrast the theme gave it.
TEST_F(AccessibilityContrast, LinksKeepTheThemesContrastOnTheWindowsGround)
{
    const QPalette saved = QApplication::palette();
    const QPalette theme = qt6ctDarkerPalette();
    QApplication::setPalette(theme);
    const double themeContrast = contrastRatio(theme.color(QPalette::Link), theme.color(QPalette::Window));
    createAndShowWindow();
    TFSorvo2 notice(window.get());
    TFAbout about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    QWidget* links[] = {child("LWeb"), about.findChild<QWidget*>(QStringLiteral("LWeb")),
                        about.findChild<QWidget*>(QStringLiteral("LEmail"))};
    for (QWidget* link : links) {
        ASSERT_NE(link, nullptr);
        SCOPED_TRACE(link->window() == window.get() ? "main window" : "About");
        EXPECT_NEAR(linkContrast(link), themeContrast, 0.01);
    }
    // The notice has no link; its ground is the same.
    const QWidget* windows[] = {window.get(), &notice, &about};
    for (const QWidget* shown : windows) {
        EXPECT_EQ(shown->backgroundRole(), QPalette::Window);
        EXPECT_TRUE(shown->autoFillBackground());
    }
    QApplication::setPalette(saved);
}

// A palette that changes while the window is open (the desktop turning dark)
// draws the glyphs again in its colours.
TEST_F(AccessibilityContrast, ButtonGlyphsFollowAPaletteChange)
{
    const QPalette saved = QApplication::palette();
    createAndShowWindow();
    QApplication::setPalette(darkPalette());
    QCoreApplication::processEvents();
    for (const char* name : {"BBInc", "BBDec", "BBStart", "BBStop"}) {
        SCOPED_TRACE(name);
        auto* button = child<QAbstractButton>(name);
        ASSERT_NE(button, nullptr);
        button->setEnabled(true);
        const GlyphJudgement glyph = judgeGlyph(button);
        EXPECT_GE(glyph.shareAtThreeToOne, 0.9);
        EXPECT_GT(glyph.inkPixels, 20) << "ink in the new text colour";
    }
    QApplication::setPalette(saved);
}

} // namespace
