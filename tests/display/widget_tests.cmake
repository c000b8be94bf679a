# Tests of the TOrvikLiquidIndicator widget and of lcd-render, which they run
# as a separate process.
sorvo_add_gtest(display_widget_tests
  SOURCES
    WidgetFixture.h
    WidgetPropertyTests.cpp
    WidgetSizeTests.cpp
    WidgetBehaviourTests.cpp
    LcdRenderTests.cpp
  LIBS sorvo_display QT_MAIN)
target_compile_definitions(display_widget_tests PRIVATE LCD_RENDER_PATH="$<TARGET_FILE:lcd-render>")
add_dependencies(display_widget_tests lcd-render)

# The main window's display, grabbed as the screen shows it.
sorvo_add_gtest(display_main_window_tests
  SOURCES WidgetMainWindowTests.cpp WidgetFixture.h
  LIBS sorvo_app QT_MAIN)
