// ForceForegroundWindow under the offscreen platform: a minimised window comes
// back and a window behind another becomes the active one.
#include "common/widgets/ForceForegroundWindow.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct ForegroundCase
{
    const char* name;
    bool minimised;   // the window starts minimised
    bool otherActive; // another window has the focus
};

// GoogleTest finds this overload by argument-dependent lookup, so a failure prints the case name
// instead of the struct's raw bytes.
void PrintTo(const ForegroundCase& c, std::ostream* os)
{
    *os << c.name;
}

class AlarmForeground : public ::testing::TestWithParam<ForegroundCase>
{
};

TEST_P(AlarmForeground, WindowEndsRestoredAndActive)
{
    const ForegroundCase& c = GetParam();
    QWidget other;
    QWidget window;
    window.setWindowTitle(QStringLiteral("notice"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Shown after the window under test, so it takes the focus; without the wait, the final check
    // could pass on activation left from the first show.
    if (c.otherActive) {
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    }
    if (c.minimised) {
        // The OR keeps the other state flags and adds only the minimised one.
        window.setWindowState(window.windowState() | Qt::WindowMinimized);
        ASSERT_TRUE(window.isMinimized());
    }

    ForceForegroundWindow(&window);

    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
    // Activation can arrive through the event loop, so this waits instead of reading the state at
    // once.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

// The last argument builds the test name suffix, so names must be unique and free of spaces, as in
// WindowEndsRestoredAndActive/BehindAnother.
INSTANTIATE_TEST_SUITE_P(States, AlarmForeground,
                         ::testing::Values(ForegroundCase{"BehindAnother", false, true},
                                           ForegroundCase{"Minimised", true, false},
                                           ForegroundCase{"MinimisedBehindAnother", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AlarmForeground, HiddenOrMissingWindowIsLeftAlone)
{
    QWidget hidden;
    ForceForegroundWindow(&hidden);
    EXPECT_FALSE(hidden.isVisible());
    // Passes simply by returning without a crash.
    ForceForegroundWindow(nullptr);
}

} // namespace
