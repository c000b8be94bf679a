// The alarm notice window under the offscreen platform: layout per language,
// caption, keys that close it and keys that do not, what showing it sets off.
#include "app/alarm/F_Sorvo2.h"
#include "app/core/MainTexts.h"
#include "tests/support/GlyphCaptionGap.h"
#include "tests/support/LanguageIndexScope.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Counts starts; the path it reports is fixed by the test.
class RecordingSound final : public sorvo::app::AlarmSound
{
public:
    // The counter belongs to the caller and must outlive this object, which is handed over to the
    // notice window.
    explicit RecordingSound(int* starts) : m_starts(starts) {}
    sorvo::app::AlarmSoundPath start() override
    {
        ++*m_starts;
        return sorvo::app::AlarmSoundPath::Chime;
    }

private:
    int* m_starts;
};

// A notice with its own main window and start counter. Members are destroyed in reverse order, so
// the window goes first, while the main window it was given and the counter its sound writes to
// still exist. Keep the window declared last.
struct Notice
{
    QWidget mainWindow;
    int soundStarts = 0;
    std::unique_ptr<TFSorvo2> window;

    explicit Notice(const QString& title = QStringLiteral("Sorvo Timer 1.2"))
    {
        // The title has to be set before the window is built, because the notice takes its caption
        // at creation and does not follow later changes.
        mainWindow.setWindowTitle(title);
        window = std::make_unique<TFSorvo2>(
            &mainWindow, AlarmServices{std::make_unique<RecordingSound>(&soundStarts), nullptr, nullptr});
    }
    // The children are looked up by object name, and the result is null when no child of that type
    // bears the name. Renaming one in the window breaks these tests.
    QLabel* message() const { return window->findChild<QLabel*>(QStringLiteral("LMessage")); }
    QLabel* image() const { return window->findChild<QLabel*>(QStringLiteral("Image")); }
    QPushButton* ok() const { return window->findChild<QPushButton*>(QStringLiteral("BBOK")); }
};

struct LayoutCase
{
    const char* name;
    quint8 language;
    // UTF-8 bytes, decoded with fromUtf8 before comparing, since the Russian text is not ASCII.
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class AlarmLayout : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(AlarmLayout, WidthFollowsTheMessageAndTheButtonIsCentred)
{
    const LayoutCase& c = GetParam();
    // Set before the notice is built, as its texts are read right after construction. Being
    // declared first, it is also undone last, after the notice is gone.
    const LanguageIndexScope language(c.language);
    Notice notice;

    ASSERT_NE(notice.message(), nullptr);
    ASSERT_NE(notice.ok(), nullptr);
    ASSERT_NE(notice.image(), nullptr);
    const QString message = QString::fromUtf8(c.message);
    EXPECT_EQ(notice.message()->text(), message);
    EXPECT_EQ(notice.ok()->text(), QStringLiteral("OK"));

    EXPECT_EQ(notice.message()->font().pixelSize(), 29);
    // Measured with the label's own font, so the expected width follows whichever font the machine
    // supplies; only the pixel size is fixed.
    const int textWidth = QFontMetrics(notice.message()->font()).horizontalAdvance(message);
    EXPECT_EQ(notice.message()->geometry().topLeft(), QPoint(64, 16));
    EXPECT_EQ(notice.message()->width(), textWidth);
    // The 96 is the text's left offset of 64 plus 32 to its right. A text 300 wide gives a window
    // 396 wide.
    EXPECT_EQ(notice.window->width(), textWidth + 96);
    EXPECT_EQ(notice.window->height(), 112);
    // Fixed size: the border does not resize.
    EXPECT_EQ(notice.window->minimumSize(), notice.window->maximumSize());

    const QRect button = notice.ok()->geometry();
    EXPECT_EQ(button.size(), QSize(89, 33));
    EXPECT_EQ(button.y(), 64);
    EXPECT_EQ(button.x(), (textWidth + 96 - 89) / 2);
    // QRect::right() is x + width - 1, hence the extra 1. With a text width of 300 the button
    // starts at 307 / 2 = 153 and its right() is 241, leaving 153 on the left and 154 on the
    // right; the odd pixel is why a difference of 1 passes.
    EXPECT_LE(std::abs(button.x() - (notice.window->width() - button.right() - 1)), 1);

    EXPECT_EQ(notice.image()->geometry(), QRect(16, 16, 32, 32));
}

INSTANTIATE_TEST_SUITE_P(Languages, AlarmLayout,
                         ::testing::Values(LayoutCase{"English", 0, "Your tea is prepared"},
                                           LayoutCase{"German", 2, "Ihr Tee ist fertig"},
                                           LayoutCase{"Russian", 7, "Ваш чай готов"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AlarmWindow, ButtonFontGlyphAndWindowFlags)
{
    Notice notice;
    EXPECT_EQ(notice.ok()->font().pixelSize(), 13);
    EXPECT_TRUE(notice.ok()->font().bold());
    EXPECT_TRUE(notice.ok()->isDefault());
    EXPECT_FALSE(notice.ok()->icon().isNull());
    EXPECT_EQ(notice.ok()->iconSize().height(), 18);
    // The check mark's box is 18 px wide and the caption starts 8 px after it.
    EXPECT_EQ(glyphCaptionGap(*notice.ok(), QSize(18, 18)), 8);

    const Qt::WindowFlags flags = notice.window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST(AlarmWindow, CaptionIsCopiedAtCreationOnly)
{
    Notice notice(QStringLiteral("Sorvo Timer 1.2"));
    EXPECT_EQ(notice.window->windowTitle(), QStringLiteral("Sorvo Timer 1.2"));
    notice.mainWindow.setWindowTitle(QStringLiteral("Sorvo Timer [00:00]"));
    EXPECT_EQ(notice.window->windowTitle(), QStringLiteral("Sorvo Timer 1.2"));
}

TEST(AlarmWindow, TitleBarShowsTheApplicationIconNotTheOwnersProgressIcon)
{
    QPixmap plain(16, 16);
    plain.fill(Qt::blue);
    QPixmap withBar(16, 16);
    withBar.fill(Qt::red);
    // The application icon is shared by the whole process, so it is kept here and put back before
    // the check, whatever the check's outcome.
    const QIcon previous = QApplication::windowIcon();
    QApplication::setWindowIcon(QIcon(plain));

    QWidget mainWindow;
    // A Qt widget without an icon of its own reports its parent's, so red would show up if the
    // notice merely inherited the icon.
    mainWindow.setWindowIcon(QIcon(withBar)); // as the taskbar progress draws it
    int soundStarts = 0;
    TFSorvo2 notice(&mainWindow,
                    AlarmServices{std::make_unique<RecordingSound>(&soundStarts), nullptr, nullptr});
    // Rendered while the blue application icon is still in force, since windowIcon() can fall back
    // to the application's current icon.
    const QImage shown = notice.windowIcon().pixmap(16, 16).toImage();
    QApplication::setWindowIcon(previous);

    EXPECT_EQ(QColor(shown.pixel(8, 8)), QColor(Qt::blue));
}

TEST(AlarmWindow, CentredOnTheScreen)
{
    Notice notice;
    notice.window->show();
    const QRect screen = notice.window->screen()->availableGeometry();
    // QRect::center() rounds to whole pixels, so two centred rectangles of different sizes may
    // differ by 1.
    EXPECT_LE(std::abs(notice.window->frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(notice.window->frameGeometry().center().y() - screen.center().y()), 1);
}

TEST(AlarmWindow, ShowingStartsTheSoundOnceAndFocusesTheButton)
{
    Notice notice;
    EXPECT_EQ(notice.soundStarts, 0) << "nothing sounds while the notice is hidden";
    notice.window->show();
    // No events are processed between show() and this check, so the sound must be started within
    // show() itself.
    EXPECT_EQ(notice.soundStarts, 1);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(notice.window.get()));
    EXPECT_EQ(QApplication::focusWidget(), notice.ok());
    notice.window->hide();
    notice.window->show();
    // Still 1 after hiding and showing again: the sound belongs to the first show, not to each
    // one.
    EXPECT_EQ(notice.soundStarts, 1);
}

// Minimised while it is shown modally, the notice comes back in front: the
// modal show goes on, nothing of the alarm starts again, and OK still ends it.
// Both ways the minimise reaches the window: straight on the platform window,
// as a window manager or a title bar Qt draws does it, or as the widget's state.
TEST(AlarmWindow, AMinimisedNoticeComesBackAndStillEndsTheShow)
{
    for (const bool platformWindow : {true, false}) {
        SCOPED_TRACE(platformWindow ? "platform window" : "widget state");
        Notice notice;
        bool minimised = false;
        bool cameBack = false;
        bool stillModal = false;
        // Queued before exec(), which blocks; the callback then runs inside the modal event loop.
        // The window is the timer's context, so the callback cannot run after the window is
        // destroyed.
        QTimer::singleShot(0, notice.window.get(), [&] {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(notice.window.get()));
            if (platformWindow)
                notice.window->windowHandle()->setWindowStates(Qt::WindowMinimized);
            else
                notice.window->setWindowState(Qt::WindowMinimized);
            minimised = true;
            // Waits with events running, up to qWaitFor's default timeout. The widget and the
            // platform window each keep a state, so both must have left the minimised one.
            cameBack = QTest::qWaitFor([&] {
                return notice.window->isVisible() && !notice.window->isMinimized() &&
                       !(notice.window->windowHandle()->windowStates() & Qt::WindowMinimized);
            });
            // Read before the click, because OK ends the modal show.
            stillModal = QApplication::activeModalWidget() == notice.window.get();
            QTest::mouseClick(notice.ok(), Qt::LeftButton);
        });
        const int result = notice.window->exec();
        EXPECT_TRUE(minimised);
        EXPECT_TRUE(cameBack);
        EXPECT_TRUE(stillModal);
        EXPECT_EQ(result, QDialog::Accepted) << "the show ended by OK, not by the minimise";
        EXPECT_EQ(notice.soundStarts, 1);
        EXPECT_FALSE(notice.window->isVisible());
    }
}

// How a key or a click ends (or does not end) the shown notice.
struct DismissCase
{
    const char* name;
    // Runs against a notice that is already shown and active, with the focus on OK.
    std::function<void(Notice&)> act;
    bool closes;
};

void PrintTo(const DismissCase& c, std::ostream* os)
{
    *os << c.name;
}

class AlarmDismiss : public ::testing::TestWithParam<DismissCase>
{
};

TEST_P(AlarmDismiss, ClosesOnlyByItsOwnMeans)
{
    Notice notice;
    // Attached before the notice opens, so that no emission is missed.
    QSignalSpy finished(notice.window.get(), &QDialog::finished);
    // open() returns at once, where exec() would block until the notice closed and leave no room
    // for the action.
    notice.window->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(notice.window.get()));
    notice.window->activateWindow();
    notice.ok()->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(notice.window.get()));

    GetParam().act(notice);
    QApplication::processEvents();

    EXPECT_EQ(notice.window->isVisible(), !GetParam().closes);
    // The count catches what visibility cannot: a notice that finishes twice on one action.
    EXPECT_EQ(finished.count(), GetParam().closes ? 1 : 0);
}

// Escape is sent both to the button and to the window itself, because QDialog by default rejects
// on that key and a key the button ignores travels up to it. The close box has to keep working all
// the same.
INSTANTIATE_TEST_SUITE_P(
    Keys, AlarmDismiss,
    ::testing::Values(
        DismissCase{"Escape", [](Notice& n) { QTest::keyClick(n.ok(), Qt::Key_Escape); }, false},
        DismissCase{"EscapeOnWindow", [](Notice& n) { QTest::keyClick(n.window.get(), Qt::Key_Escape); },
                    false},
        DismissCase{"Enter", [](Notice& n) { QTest::keyClick(n.ok(), Qt::Key_Return); }, true},
        DismissCase{"KeypadEnter",
                    [](Notice& n) { QTest::keyClick(n.ok(), Qt::Key_Enter, Qt::KeypadModifier); }, true},
        DismissCase{"Space", [](Notice& n) { QTest::keyClick(n.ok(), Qt::Key_Space); }, true},
        DismissCase{"ClickOK", [](Notice& n) { QTest::mouseClick(n.ok(), Qt::LeftButton); }, true},
        DismissCase{"CloseBox", [](Notice& n) { n.window->close(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
