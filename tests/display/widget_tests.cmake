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
