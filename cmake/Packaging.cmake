# Installation and the Debian package of Sorvo Timer: the program, its desktop
# entry, its icon in the hicolor theme and its AppStream metadata, all named after
# SORVO_APP_ID; CPack builds the .deb. Two tests check the installed tree and the package.

set(SORVO_EXECUTABLE sorvo-timer)
# The About dialog links to the maker's web address followed by the program's page name.
set(SORVO_HOMEPAGE "${SORVO_MAKER_WEB}/sorvo-timer")
set(SORVO_SCREENSHOT_URL "${SORVO_HOMEPAGE}/images" CACHE STRING
    "Where the screenshots of docs/images are published, for the AppStream metadata")

set(sorvo_desktop_dir "${PROJECT_BINARY_DIR}/desktop")
configure_file(resources/desktop/sorvo-timer.desktop.in
               "${sorvo_desktop_dir}/${SORVO_APP_ID}.desktop" @ONLY)
configure_file(resources/desktop/sorvo-timer.metainfo.xml.in
               "${sorvo_desktop_dir}/${SORVO_APP_ID}.metainfo.xml" @ONLY)

install(TARGETS sorvo-timer RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(TARGETS sorvo-chime LIBRARY DESTINATION "${SORVO_CHIME_MODULE_DIR}")
install(FILES "${sorvo_desktop_dir}/${SORVO_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${sorvo_desktop_dir}/${SORVO_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
set(sorvo_icon_theme_dir "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
install(FILES resources/icons/sorvo-timer.svg
        DESTINATION "${sorvo_icon_theme_dir}/scalable/apps" RENAME "${SORVO_APP_ID}.svg")
foreach(size IN LISTS SORVO_ICON_SIZES)
  install(FILES "resources/icons/sorvo-timer-${size}.png"
          DESTINATION "${sorvo_icon_theme_dir}/${size}x${size}/apps" RENAME "${SORVO_APP_ID}.png")
endforeach()

# Debian package: cpack -G DEB in the build directory.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sorvo-timer)
set(CPACK_PACKAGE_VENDOR "${SORVO_MAKER_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${SORVO_MAKER_EMAIL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "countdown timer for steeping tea")
set(CPACK_PACKAGE_DESCRIPTION
    "Sorvo Timer counts down the steeping time of your tea on a segment display,\nin the window title and as a progress bar on the taskbar or dock. When the\ntime is up, a notice comes up on top of the other windows with a chime.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SORVO_MAKER_NAME} <${SORVO_MAKER_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SORVO_HOMEPAGE}")
# Libraries the program and the chime module link come from dpkg-shlibdeps (libqt6gui6
# among them, which also holds the X11 platform plugin); the icon theme that the icons
# go into is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "hicolor-icon-theme")
# Links open through the desktop's opener; the chime needs a sound server that
# speaks the PulseAudio protocol. PipeWire's, Debian 12's default, comes first: on a
# system with neither it is the smaller one (about 20 MiB against 180 MiB).
# qt6-wayland holds the Wayland platform plugin, which Qt loads without linking it:
# without it the program starts only where an X display exists (XWayland beside a
# Wayland session is enough). A recommendation, which apt installs by default,
# because Debian 12 packs the plugin with Qt's Wayland compositor libraries and Qt
# Quick (29 MiB on a bare root).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, xdg-utils, pipewire-pulse | pulseaudio")
include(CPack)

if(SORVO_BUILD_TESTS)
  set(sorvo_check_package "${CMAKE_CURRENT_LIST_DIR}/check-package.sh")
  add_test(NAME packaging.install_tree
           COMMAND bash "${sorvo_check_package}" install-tree "${PROJECT_BINARY_DIR}" "${SORVO_APP_ID}"
                   "${SORVO_CHIME_MODULE_DIR}" "${SORVO_ICON_SIZES}")
  add_test(NAME packaging.deb
           COMMAND bash "${sorvo_check_package}" deb "${PROJECT_BINARY_DIR}" "${SORVO_APP_ID}"
                   "${SORVO_CHIME_MODULE_DIR}" "${SORVO_ICON_SIZES}")
  set_tests_properties(packaging.install_tree packaging.deb PROPERTIES LABELS packaging TIMEOUT 300)
endif()
