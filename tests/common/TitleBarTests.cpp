// The program's own title bar under the offscreen platform: the frame it puts
// round a window's contents, its buttons and what they do, its title beside
// the buttons, and dragging where the platform cannot move the window.
#include "common/widgets/TitleBar.h"
#include "tests/support/LanguageIndexScope.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test builds a FramedWindow, whose constructor sets up a plain window with one child and
// then puts a TitleBar on it. The tests read back what the bar did to the window's flags, size and
// child, click its buttons, compare pictures of it and send it mouse events. Where a test shows
// the window, it calls settle() before it looks at the result, since showing and painting go
// through the event queue. The two constants are the content's size and the child's place before
// the frame is added.
constexpr QSize kContentSize(240, 120);
constexpr QRect kChildPlace(10, 20, 80, 30);

// A fixed-size window with one child placed without a layout and the flags of
// a title bar with minimise and close, as the program's main window has them.
struct FramedWindow
{
    explicit FramedWindow(TitleBarButtons buttons)
    {
        window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
        window->setFixedSize(kContentSize);
        window->setBackgroundRole(QPalette::Button);
        window->setAutoFillBackground(true);
        window->setWindowTitle(QStringLiteral("Sorvo Timer 1.0"));
        child->setGeometry(kChildPlace);
        // Made last, when size, flags, title and child are in place: the tests expect the bar to
        // add its frame to these, growing the size and shifting the child.
        bar = new TitleBar(window.get(), buttons);
    }

    // Must stay above child, whose initialiser takes this window as its parent; members are
    // initialised in the order they are declared.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QPushButton* child = new QPushButton(QStringLiteral("Start"), window.get());
    TitleBar* bar = nullptr;
};

void settle()
{
    // Delivers the events already posted, then lets the event loop handle what is pending from the
    // platform, so that states and pictures read next are current.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

TEST(TitleBar, FramesTheContentAndOffersOnlyTheButtonsAskedFor)
{
    const struct
    {
        const char* name;
        TitleBarButtons buttons;
    } rows[] = {
        {"close", TitleBarButton::Close},
        {"minimise and close", TitleBarButton::Minimise | TitleBarButton::Close},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FramedWindow framed(row.buttons);
        QWidget& window = *framed.window;
        const int barHeight = framed.bar->height();
        EXPECT_GE(barHeight, framed.bar->fontMetrics().height());

        EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
        // The bar takes the place of a top border, so the height grows by the bar and one border,
        // the width by two borders. With a bar of 24 and a border of 3, 240 x 120 would become 246
        // x 147.
        const QSize framedSize = kContentSize + QSize(2 * TitleBar::kBorder, barHeight + TitleBar::kBorder);
        EXPECT_EQ(window.minimumSize(), framedSize);
        EXPECT_EQ(window.maximumSize(), framedSize);
        EXPECT_EQ(framed.bar->contentOffset(), QPoint(TitleBar::kBorder, barHeight));
        // The child has no layout to move it, so the bar must shift it: from (10, 20) by one
        // border to the right and one bar height down.
        EXPECT_EQ(framed.child->geometry(), kChildPlace.translated(framed.bar->contentOffset()));
        EXPECT_EQ(framed.bar->geometry(), QRect(0, 0, framedSize.width(), barHeight));

        // Only the buttons asked for, at the bar's right end (close last), inside it,
        // and out of the keyboard's way.
        QAbstractButton* close = framed.bar->button(TitleBarButton::Close);
        QAbstractButton* minimise = framed.bar->button(TitleBarButton::Minimise);
        ASSERT_NE(close, nullptr);
        // button() gives null for a button that was not asked for, so the first row expects no
        // minimise button.
        EXPECT_EQ(minimise != nullptr, bool(row.buttons & TitleBarButton::Minimise));
        // Counts the buttons among the bar's children too, so an extra one that button() does not
        // report is also found.
        EXPECT_EQ(framed.bar->findChildren<QAbstractButton*>().size(), minimise != nullptr ? 2 : 1);
        EXPECT_TRUE(framed.bar->rect().contains(close->geometry()));
        EXPECT_GT(close->x(), framedSize.width() * 3 / 4);
        EXPECT_EQ(close->focusPolicy(), Qt::NoFocus);
        if (minimise != nullptr) {
            EXPECT_LT(minimise->geometry().right(), close->x());
            EXPECT_TRUE(framed.bar->rect().contains(minimise->geometry()));
        }

        // A border of its own colour down both sides and along the bottom, where the
        // window's button face would be without it.
        window.show();
        settle();
        const QImage picture = window.grab().toImage();
        const QRgb face = window.palette().color(QPalette::Button).rgb();
        const int middle = framedSize.height() / 2;
        // Half-way down the left edge, and then the right edge, is border; the third point is the
        // middle of the bottom row.
        EXPECT_NE(picture.pixel(0, middle), face);
        EXPECT_NE(picture.pixel(framedSize.width() - 1, middle), face);
        EXPECT_NE(picture.pixel(framedSize.width() / 2, framedSize.height() - 1), face);
        // The first column inside the border is window face again, so the border is no wider than
        // kBorder. The child starts 10 pixels further right and does not cover this point.
        EXPECT_EQ(picture.pixel(TitleBar::kBorder, middle), face);
    }
}

TEST(TitleBar, ButtonsMinimiseAndCloseTheWindow)
{
    {
        // The inner block destroys this window before the second one is made.
        FramedWindow framed(TitleBarButton::Minimise | TitleBarButton::Close);
        framed.window->show();
        settle();
        QTest::mouseClick(framed.bar->button(TitleBarButton::Minimise), Qt::LeftButton);
        EXPECT_TRUE(framed.window->isMinimized());
        // A minimised window still counts as visible in Qt, which tells minimising from hiding.
        EXPECT_TRUE(framed.window->isVisible());
    }
    FramedWindow framed(TitleBarButton::Close);
    framed.window->show();
    settle();
    QTest::mouseClick(framed.bar->button(TitleBarButton::Close), Qt::LeftButton);
    // The window is read after its close, so closing must hide it and not delete it; the
    // unique_ptr still owns it.
    EXPECT_FALSE(framed.window->isVisible());
}

TEST(TitleBar, ButtonsAreNamedInTheUsersLanguage)
{
    // Declared before the window, so the index is set when the bar and its buttons are made.
    const LanguageIndexScope czech(1);
    FramedWindow framed(TitleBarButton::Minimise | TitleBarButton::Close);
    EXPECT_EQ(framed.bar->button(TitleBarButton::Close)->accessibleName(), QStringLiteral("Zavřít"));
    EXPECT_EQ(framed.bar->button(TitleBarButton::Minimise)->accessibleName(),
              QStringLiteral("Minimalizovat"));
    EXPECT_EQ(framed.bar->button(TitleBarButton::Close)->toolTip(), QStringLiteral("Zavřít"));
}

TEST(TitleBar, TitleFollowsTheWindowAndStopsShortOfTheButtons)
{
    FramedWindow framed(TitleBarButton::Minimise | TitleBarButton::Close);
    framed.window->show();
    settle();
    QAbstractButton* minimise = framed.bar->button(TitleBarButton::Minimise);
    // Minimise lies to the left of close, so the left edge of this union is where the room for the
    // title ends.
    const QRect buttons = minimise->geometry().united(framed.bar->button(TitleBarButton::Close)->geometry());
    const auto barPicture = [&framed] {
        settle();
        return framed.bar->grab().toImage();
    };
    // Taken with the title from the constructor; both later pictures are compared with this one.
    const QImage shortTitle = barPicture();

    framed.window->setWindowTitle(QStringLiteral("Sorvo Timer [02:59]"));
    const QImage counting = barPicture();
    EXPECT_NE(counting, shortTitle) << "the bar did not follow the window's title";

    // A title far wider than the bar is cut off before the buttons.
    framed.window->setWindowTitle(QStringLiteral("Sorvo Timer ").repeated(20));
    const QImage longTitle = barPicture();
    // Runs from two pixels left of the minimise button to the bar's right end, so a title that
    // touches the button is noticed as well.
    const QRect besideButtons =
        QRect(minimise->x() - 2, 0, framed.bar->width() - minimise->x() + 2, framed.bar->height());
    // The strip with the buttons must stay as it was, while the part before them must change;
    // without the second check a bar that ignored the new title would pass.
    EXPECT_EQ(longTitle.copy(besideButtons), shortTitle.copy(besideButtons));
    EXPECT_NE(longTitle.copy(0, 0, buttons.x(), framed.bar->height()),
              shortTitle.copy(0, 0, buttons.x(), framed.bar->height()));
}

TEST(TitleBar, DraggingMovesTheWindowWhereThePlatformCannot)
{
    // The offscreen platform has no window manager to hand the move to.
    FramedWindow framed(TitleBarButton::Close);
    QWidget& window = *framed.window;
    window.move(100, 100);
    window.show();
    settle();
    // Read back after showing, so the check does not depend on the platform placing the window at
    // exactly (100, 100).
    const QPoint start = window.pos();
    // Near the left end and half-way down, on the title and away from the buttons at the right.
    const QPoint grip(20, framed.bar->height() / 2);
    const QPoint grab = framed.bar->mapToGlobal(grip);
    const QPoint step(30, 15);

    QMouseEvent press(QEvent::MouseButtonPress, grip, grab, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(framed.bar, &press);
    // No button causes a move, hence NoButton, but the left one is still held. Local and global
    // positions both advance by (30, 15), as the window has not moved yet.
    QMouseEvent move(QEvent::MouseMove, grip + step, grab + step, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(framed.bar, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, grip + step, grab + step, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(framed.bar, &release);
    // The window has moved by the pointer's whole way: from (100, 100) it would now be at (130,
    // 115).
    EXPECT_EQ(window.pos(), start + step);

    // After the release the pointer moves on alone.
    QMouseEvent after(QEvent::MouseMove, grip, grab, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(framed.bar, &after);
    EXPECT_EQ(window.pos(), start + step);
}

} // namespace
