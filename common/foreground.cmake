# ForceForegroundWindow (sorvo_foreground) is declared here. On X11 it talks to
# the window manager through xcb, the connection Qt's xcb platform already holds.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SORVO_XCB REQUIRED IMPORTED_TARGET xcb)
add_library(sorvo_foreground STATIC ForceForegroundWindow.h ForceForegroundWindow.cpp)
target_link_libraries(sorvo_foreground PUBLIC Qt6::Widgets PRIVATE PkgConfig::SORVO_XCB)
