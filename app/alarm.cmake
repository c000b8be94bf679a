# The alarm notice window, its sound and notification (sorvo_alarm) and the
# chime module (sorvo-chime) are declared here.
include(GNUInstallDirs)

add_library(sorvo_alarm STATIC
  F_Sorvo2.h F_Sorvo2.cpp F_Sorvo2.ui
  AlarmSound.h AlarmSound.cpp
  AlarmNotification.h AlarmNotification.cpp)
target_link_libraries(sorvo_alarm
  PUBLIC Qt6::Widgets Qt6::DBus sorvo_main_texts
  PRIVATE sorvo_foreground sorvo_resources sorvo_glyph_icon)

# The chime's playback, loaded only when the alarm sounds: libsorvo-chime.so
# beside the program in the build tree, in <libdir>/sorvo-timer when installed.
set(SORVO_CHIME_MODULE_DIR "${CMAKE_INSTALL_LIBDIR}/sorvo-timer" CACHE INTERNAL "where the chime module is installed")
add_library(sorvo-chime MODULE ChimePlayback.h ChimePlayback.cpp)
target_link_libraries(sorvo-chime PRIVATE Qt6::Multimedia)
file(RELATIVE_PATH sorvo_chime_dir_from_program "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_PREFIX}/${SORVO_CHIME_MODULE_DIR}")
set_source_files_properties(AlarmSound.cpp PROPERTIES COMPILE_DEFINITIONS
  "SORVO_CHIME_MODULE_DIR_FROM_PROGRAM=\"${sorvo_chime_dir_from_program}\"")
