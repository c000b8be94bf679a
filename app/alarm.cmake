# The alarm notice window, its sound and notification (sorvo_alarm) are declared here.
add_library(sorvo_alarm STATIC
  F_Sorvo2.h F_Sorvo2.cpp F_Sorvo2.ui
  AlarmSound.h AlarmSound.cpp
  AlarmNotification.h AlarmNotification.cpp)
target_link_libraries(sorvo_alarm
  PUBLIC Qt6::Widgets Qt6::Multimedia Qt6::DBus sorvo_main_texts
  PRIVATE sorvo_foreground sorvo_resources)
