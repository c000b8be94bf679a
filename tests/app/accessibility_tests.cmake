# What a screen reader and a keyboard user get from the three windows.
sorvo_add_gtest(accessibility_tests
  SOURCES AccessibilityTests.cpp FakeTickSource.h RecordingTaskbarList.h TempPresetStore.h
  LIBS sorvo_app sorvo_alarm Qt6::Test
  QT_MAIN)
