// The three windows of the program side by side under the offscreen platform:
// one ground colour for all of them under a theme's palette, and no
// maximised state left on the two fixed-size windows, whoever asks for it.
#include "app/F_Sorvo.h"
#include "app/alarm/F_Sorvo2.h"
#include "common/widgets/AboutDialog.h"
#include "tests/support/MainWindowHarness.h"
#include "tests/support/TempPresetStore.h"

#include <QApplication>
#include <QPalette>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A dark theme as qt6ct sets it: the window and button colours differ.
QPalette darkPalette()
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, QColor(34, 32, 32));
    palette.setColor(QPalette::Button, QColor(66, 66, 69));
    palette.setColor(QPalette::Base, QColor(20, 20, 20));
    palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
    palette.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    return palette;
}

class PaletteScope
{
public:
    explicit PaletteScope(const QPalette& palette) { QApplication::setPalette(palette); }
    ~PaletteScope() { QApplication::setPalette(m_saved); }

private:
    QPalette m_saved = QApplication::palette();
};

class ThreeWindows : public ::testing::Test, protected MainWindowHarness
{
protected:
    void SetUp() override { createWindow(); }
    void TearDown() override { window.reset(); }

    AlarmServices silent() { return AlarmServices{nullptr, nullptr, nullptr}; }

    TempPresetStore store;
};

TEST_F(ThreeWindows, FillWithTheOneWindowColourOfTheTheme)
{
    const PaletteScope dark(darkPalette());
    TFSorvo2 notice(window.get(), silent());
    TFAbout about(window.get());
    const QColor face = darkPalette().color(QPalette::Window);
    ASSERT_TRUE(showWindow());
    notice.show();
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&notice));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));

    // A corner of each window that no control covers.
    const struct
    {
        const char* name;
        QWidget* widget;
    } windows[] = {{"main window", window.get()}, {"notice", &notice}, {"About", &about}};
    for (const auto& shown : windows) {
        SCOPED_TRACE(shown.name);
        const QImage image = shown.widget->grab().toImage();
        ASSERT_FALSE(image.isNull());
        for (const QPoint corner :
             {QPoint(1, 1), QPoint(image.width() - 2, 1), QPoint(1, image.height() - 2)})
            EXPECT_EQ(image.pixelColor(corner), face) << corner.x() << "," << corner.y();
    }
}

// Who asks: a window manager or Qt's own title bar on Wayland sets the state
// straight on the platform window, the widget's state goes the same way
// through Qt.
enum class Asker
{
    PlatformWindow,
    Widget
};

struct MaximiseCase
{
    const char* name;
    Asker asker;
    Qt::WindowState state;
};

void PrintTo(const MaximiseCase& c, std::ostream* os)
{
    *os << c.name;
}

class FixedSizeWindow : public ThreeWindows, public ::testing::WithParamInterface<MaximiseCase>
{
};

TEST_P(FixedSizeWindow, KeepsItsSizeWhenAskedToGrow)
{
    const MaximiseCase& c = GetParam();
    TFSorvo2 notice(window.get(), silent());
    ASSERT_TRUE(showWindow());
    notice.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&notice));
    for (QWidget* fixed : {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(&notice)}) {
        SCOPED_TRACE(fixed->metaObject()->className());
        const QSize size = fixed->size();
        if (c.asker == Asker::PlatformWindow)
            fixed->windowHandle()->setWindowStates(c.state);
        else
            fixed->setWindowState(c.state);
        QTest::qWait(50);
        EXPECT_FALSE(fixed->windowHandle()->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen));
        EXPECT_FALSE(fixed->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
        EXPECT_EQ(fixed->size(), size);
        EXPECT_TRUE(fixed->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, FixedSizeWindow,
    ::testing::Values(MaximiseCase{"TitleBarMaximise", Asker::PlatformWindow, Qt::WindowMaximized},
                      MaximiseCase{"TitleBarFullScreen", Asker::PlatformWindow, Qt::WindowFullScreen},
                      MaximiseCase{"WidgetStateMaximise", Asker::Widget, Qt::WindowMaximized}),
    [](const ::testing::TestParamInfo<MaximiseCase>& info) { return info.param.name; });

} // namespace
