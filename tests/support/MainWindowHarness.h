// The main window as the widget tests build it: on a fake clock, with a taskbar
// list that records, and with a command line the test chooses. A fixture
// derives from it (or holds one) and creates, shows and drops the window here.
#pragma once

#include "app/F_Sorvo.h"
#include "display/OrvikLiquidIndicator.h"
#include "tests/support/FakeTickSource.h"
#include "tests/support/LastProgressTaskbarList.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class MainWindowHarness
{
public:
    explicit MainWindowHarness(std::uint32_t startTick = 1'000'000) : ticks(startTick) {}

    // The window's surroundings: the fake clock, the recording taskbar list and
    // the program's name followed by the given arguments.
    TFSorvoOptions options(const QStringList& arguments = {})
    {
        TFSorvoOptions options;
        options.ticks = &ticks;
        options.arguments = QStringList{QStringLiteral("sorvo-timer")} + arguments;
        options.taskbarList = [this](QWidget*) { return taskbar; };
        return options;
    }

    // Creates the window, not yet shown.
    TFSorvo& createWindow(const QStringList& arguments = {})
    {
        window = std::make_unique<TFSorvo>(options(arguments));
        return *window;
    }

    // Shows the window, waits until it is exposed and delivers what the show
    // posted (the start request). False when it never became exposed.
    [[nodiscard]] bool showWindow()
    {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        QCoreApplication::processEvents();
        return true;
    }

    // The window's child of that object name; a failure when there is none.
    template <typename T = QWidget> T* child(const char* name) const
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    TOrvikLiquidIndicator* lcd() const { return child<TOrvikLiquidIndicator>("LCD"); }

    FakeTickSource ticks;
    std::shared_ptr<LastProgressTaskbarList> taskbar = std::make_shared<LastProgressTaskbarList>();
    // Declared last, so that it goes before the clock and the taskbar list it uses.
    std::unique_ptr<TFSorvo> window;
};
