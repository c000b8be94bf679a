# Tests of the alarm notice are declared here.

# Shows the notice with the real chime in a process of its own (see the source).
add_executable(alarm_sound_probe AlarmSoundProbe.cpp)
target_link_libraries(alarm_sound_probe PRIVATE sorvo_alarm)
target_compile_definitions(alarm_sound_probe PRIVATE SORVO_CHIME_MODULE="$<TARGET_FILE:sorvo-chime>")
add_dependencies(alarm_sound_probe sorvo-chime)

sorvo_add_gtest(alarm_tests
  SOURCES AlarmWindowTests.cpp AlarmNotificationTests.cpp AlarmSoundTests.cpp AlarmForegroundTests.cpp
  LIBS sorvo_alarm sorvo_foreground Qt6::DBus Qt6::Test
  QT_MAIN)
add_dependencies(alarm_tests alarm_sound_probe)
target_compile_definitions(alarm_tests PRIVATE SORVO_ALARM_PROBE="$<TARGET_FILE:alarm_sound_probe>")
