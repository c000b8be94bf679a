# Installation and the Debian packages of Sorvo Timer: the program, its desktop
# entry, its icon in the hicolor theme and its AppStream metadata, all named after
# SORVO_APP_ID (install component Program), beside the display's library
# (display/CMakeLists.txt). CPack builds one .deb per component, split
# as Debian splits a library. Tests check the installed tree and the packages.

set(SORVO_EXECUTABLE sorvo-timer)
# The About dialog links to the maker's web address followed by the program's page name.
set(SORVO_HOMEPAGE "${SORVO_MAKER_WEB}/sorvo-timer")
set(SORVO_SCREENSHOT_URL "${SORVO_HOMEPAGE}/images" CACHE STRING
    "Where the screenshots of docs/images are published, for the AppStream metadata")

set(sorvo_desktop_dir "${PROJECT_BINARY_DIR}/desktop")
configure_file(resources/desktop/sorvo-timer.desktop.in
               "${sorvo_desktop_dir}/${SORVO_APP_ID}.desktop" @ONLY)
# The releases of the metainfo and the Debian changelog come from CHANGELOG.md.
include("${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake")
sorvo_metainfo_releases(SORVO_METAINFO_RELEASES)
configure_file(resources/desktop/sorvo-timer.metainfo.xml.in
               "${sorvo_desktop_dir}/${SORVO_APP_ID}.metainfo.xml" @ONLY)

# The manual page sorvo-timer(1) and the Debian changelog are installed
# compressed with gzip -9n, as Debian wants them: no name or time stamp in the
# header, so that the files are the same in every build (which Multi-Arch: same
# requires of a library package's documentation).
set(sorvo_manual "${PROJECT_BINARY_DIR}/man/sorvo-timer.1")
configure_file(docs/man/sorvo-timer.1.in "${sorvo_manual}" @ONLY)
set(sorvo_debian_dir "${PROJECT_BINARY_DIR}/debian")
set(sorvo_changelog "${sorvo_debian_dir}/changelog.Debian.gz")
sorvo_write_debian_changelog("${sorvo_debian_dir}/changelog" sorvo-timer
                             "${SORVO_MAKER_NAME} <${SORVO_MAKER_EMAIL}>")
add_custom_command(OUTPUT "${sorvo_manual}.gz"
                   COMMAND gzip -9 -n -c "${sorvo_manual}" > "${sorvo_manual}.gz"
                   DEPENDS "${sorvo_manual}" VERBATIM)
add_custom_command(OUTPUT "${sorvo_changelog}"
                   COMMAND gzip -9 -n -c "${sorvo_debian_dir}/changelog" > "${sorvo_changelog}"
                   DEPENDS "${sorvo_debian_dir}/changelog" VERBATIM)
add_custom_target(sorvo_compressed_docs ALL DEPENDS "${sorvo_manual}.gz" "${sorvo_changelog}")
# The DEP-5 copyright file, with the maker's name and addresses filled in.
configure_file(packaging/debian/copyright.in "${sorvo_debian_dir}/copyright" @ONLY)

install(TARGETS sorvo-timer RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT Program)
install(FILES "${sorvo_manual}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT Program)
sorvo_install_runpath(sorvo-timer "${CMAKE_INSTALL_BINDIR}" Program)
install(TARGETS sorvo-chime LIBRARY DESTINATION "${SORVO_CHIME_MODULE_DIR}" COMPONENT Program)
install(FILES "${sorvo_desktop_dir}/${SORVO_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT Program)
install(FILES "${sorvo_desktop_dir}/${SORVO_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo" COMPONENT Program)
set(sorvo_icon_theme_dir "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
install(FILES resources/icons/sorvo-timer.svg
        DESTINATION "${sorvo_icon_theme_dir}/scalable/apps" RENAME "${SORVO_APP_ID}.svg" COMPONENT Program)
foreach(size IN LISTS SORVO_ICON_SIZES)
  install(FILES "resources/icons/sorvo-timer-${size}.png"
          DESTINATION "${sorvo_icon_theme_dir}/${size}x${size}/apps" RENAME "${SORVO_APP_ID}.png"
          COMPONENT Program)
endforeach()

# Debian packages: cpack -G DEB in the build directory makes one per install component.
#   sorvo-timer                     Program: the timer
#   liborvik-liquidindicator<N>     Indicator: the display's shared library, N its SONAME version
#   liborvik-liquidindicator-dev    IndicatorDevelopment: headers, CMake package, pkg-config
#   orvik-liquidindicator-designer  IndicatorDesigner: the Qt Designer plugin
#   qml6-module-orvik-liquidindicator IndicatorQml: the QML module Orvik.LiquidIndicator
# All come from one source and carry its version: the release's major.minor.patch
# (the four-part file version's build number has no place in a Debian version),
# which is also the display library's version, with a Debian revision. A package
# that needs another of them asks for that exact version. Each installs the
# source's DEP-5 copyright file and changelog (packaging/debian) into its
# /usr/share/doc/<package>.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_PACKAGE_NAME sorvo-timer)
set(CPACK_PACKAGE_VENDOR "${SORVO_MAKER_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SOURCE sorvo-timer)
set(CPACK_PACKAGE_CONTACT "${SORVO_MAKER_EMAIL}")
# Each package's description below starts with its own summary line. CPackDeb
# puts the common summary in front of every description unless it is CPack's
# default, which is therefore kept.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SORVO_MAKER_NAME} <${SORVO_MAKER_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SORVO_HOMEPAGE}")
# Libraries the binaries link come from dpkg-shlibdeps (libqt6gui6 among them,
# which also holds the X11 platform plugin). The display's library is not yet
# installed where the packages are built: dpkg-shlibdeps finds it in the build
# tree, and the packages that link it name its package by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${PROJECT_BINARY_DIR}/display")

set(orvik_runtime_package "liborvik-liquidindicator${ORVIK_LIQUIDINDICATOR_SOVERSION}")
set(orvik_summary "segment display control for Qt 6 Widgets")
set(orvik_description
    "TOrvikLiquidIndicator draws text on a self-drawn seven-segment, nine-segment\nor dot-matrix display, with bevels, colour schemes, materials and any angle.")

# Installs the copyright file into the documentation folder of a component's
# package, and has the package get the files only a Debian package needs
# (cmake/AddDebianFiles.cmake adds them while cpack builds the packages, so that
# an install into a prefix holds none of them): the changelog, and the lintian
# override: lintian asks the first upload of a package to close its ITP bug in
# the Debian archive, which these packages, not made for that archive, do not
# have (the tag's own explanation says it may then be ignored). No other tag is
# overridden.
set(sorvo_debian_packages "")
function(sorvo_install_debian_docs component package)
  install(FILES "${sorvo_debian_dir}/copyright" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}"
          COMPONENT ${component})
  file(WRITE "${sorvo_debian_dir}/${component}/lintian-overrides"
       "# Not made for the Debian archive: there is no ITP bug to close.\n"
       "${package}: initial-upload-closes-no-bugs\n")
  set(sorvo_debian_packages ${sorvo_debian_packages} "${component}=${package}" PARENT_SCOPE)
endfunction()

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME sorvo-timer)
sorvo_install_debian_docs(Program sorvo-timer)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION
    "countdown timer for steeping tea\nSorvo Timer counts down the steeping time of your tea on a segment display,\nin the window title and as a progress bar on the taskbar or dock. When the\ntime is up, a notice comes up on top of the other windows with a chime.")
set(CPACK_COMPONENT_PROGRAM_DEPENDS Indicator)
# The icon theme that the icons go into holds no library, so it is named here.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "hicolor-icon-theme")
# Links open through the desktop's opener; the chime needs a sound server that
# speaks the PulseAudio protocol. PipeWire's, Debian 12's default, comes first: on a
# system with neither it is the smaller one (about 20 MiB against 180 MiB).
# qt6-wayland holds the Wayland platform plugin, which Qt loads without linking it:
# without it the program starts only where an X display exists (XWayland beside a
# Wayland session is enough). A recommendation, which apt installs by default,
# because Debian 12 packs the plugin with Qt's Wayland compositor libraries and Qt
# Quick (29 MiB on a bare root).
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS "qt6-wayland, xdg-utils, pipewire-pulse | pulseaudio")

# The runtime package declares its library in a shlibs file, so that dpkg-shlibdeps
# turns linking it into "liborvik-liquidindicator1 (>= version)" for packages
# built against it elsewhere. The program's chime module and the Designer plugin
# have no SONAME and are left out of it.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_INDICATOR_PACKAGE_NAME "${orvik_runtime_package}")
set(CPACK_DEBIAN_INDICATOR_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_INDICATOR_DESCRIPTION "${orvik_summary}\n${orvik_description}\n\nThis package holds the shared library.")
sorvo_install_debian_docs(Indicator "${orvik_runtime_package}")
# ldconfig runs by dpkg's trigger, once for all packages being installed, not
# from maintainer scripts (cmake/FinishDebianPackages.cmake removes the ones
# CPack writes for a library in /usr/lib).
file(WRITE "${sorvo_debian_dir}/Indicator/triggers" "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_INDICATOR_PACKAGE_CONTROL_EXTRA "${sorvo_debian_dir}/Indicator/triggers")

set(CPACK_DEBIAN_INDICATORDEVELOPMENT_PACKAGE_NAME liborvik-liquidindicator-dev)
set(CPACK_DEBIAN_INDICATORDEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_INDICATORDEVELOPMENT_DESCRIPTION
    "${orvik_summary} (development files)\n${orvik_description}\n\nThis package holds the headers, the CMake package OrvikLiquidIndicator\n(target Orvik::LiquidIndicator) and the pkg-config file orvik-liquidindicator.")
set(CPACK_COMPONENT_INDICATORDEVELOPMENT_DEPENDS Indicator)
sorvo_install_debian_docs(IndicatorDevelopment liborvik-liquidindicator-dev)
# The public header includes Qt Widgets' headers.
set(CPACK_DEBIAN_INDICATORDEVELOPMENT_PACKAGE_DEPENDS "qt6-base-dev")
set(CPACK_DEBIAN_INDICATORDEVELOPMENT_PACKAGE_SHLIBDEPS OFF)

# The component's files are installed by the Designer plugin's folder.
set(CPACK_DEBIAN_INDICATORDESIGNER_PACKAGE_NAME orvik-liquidindicator-designer)
set(CPACK_DEBIAN_INDICATORDESIGNER_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_INDICATORDESIGNER_DESCRIPTION
    "${orvik_summary} (Qt Designer plugin)\n${orvik_description}\n\nThis package holds the plugin that puts the control in Qt Designer's\nwidget box.")
set(CPACK_COMPONENT_INDICATORDESIGNER_DEPENDS Indicator)
if(TARGET orvik_indicator_designer)
  sorvo_install_debian_docs(IndicatorDesigner orvik-liquidindicator-designer)
endif()
# Qt Designer is what the plugin is for; programs that build forms with QUiLoader
# load it too, so Designer is recommended, not required.
set(CPACK_DEBIAN_INDICATORDESIGNER_PACKAGE_RECOMMENDS designer-qt6)
# The QML module Orvik.LiquidIndicator (display/quick), named as Debian names QML
# modules: its plugin, qmldir and type description in Qt's QML folder, and the
# CMake package OrvikLiquidIndicatorQuick that programs built against it find.
# The plugin holds the engine itself: it needs neither the widget library nor Qt
# Widgets, and dpkg-shlibdeps names the Qt libraries it links.
set(CPACK_DEBIAN_INDICATORQML_PACKAGE_NAME qml6-module-orvik-liquidindicator)
set(CPACK_DEBIAN_INDICATORQML_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_INDICATORQML_DESCRIPTION
    "segment display item for Qt Quick (QML module)\n${orvik_description}\n\nThis package holds the QML module Orvik.LiquidIndicator with the item\nLiquidIndicator, for `import Orvik.LiquidIndicator`.")
if(TARGET orvikliquidindicatorplugin)
  sorvo_install_debian_docs(IndicatorQml qml6-module-orvik-liquidindicator)
endif()
# The item is a QtQuick Item, and the module's qmldir depends on QtQuick.
set(CPACK_DEBIAN_INDICATORQML_PACKAGE_DEPENDS qml6-module-qtquick)
# The runtime library and its development files can be installed for several
# architectures at once: their architecture's files lie in lib/<multiarch>, and
# the rest (headers, documentation) is the same for all. CPack 3.25 writes no
# Multi-Arch field: cmake/FinishDebianPackages.cmake adds it after the build.
set(CPACK_SORVO_MULTIARCH_SAME "${orvik_runtime_package}" liborvik-liquidindicator-dev
                               qml6-module-orvik-liquidindicator)
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/FinishDebianPackages.cmake")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/AddDebianFiles.cmake")
set(CPACK_SORVO_DEBIAN_PACKAGES ${sorvo_debian_packages})
set(CPACK_SORVO_DEBIAN_CHANGELOG "${sorvo_changelog}")
set(CPACK_SORVO_DEBIAN_DIR "${sorvo_debian_dir}")
set(CPACK_SORVO_DATAROOTDIR "${CMAKE_INSTALL_DATAROOTDIR}")
include(CPack)

if(SORVO_BUILD_TESTS)
  set(sorvo_check_package "${CMAKE_CURRENT_LIST_DIR}/check-package.sh")
  add_test(NAME packaging.install_tree
           COMMAND bash "${sorvo_check_package}" install-tree "${PROJECT_BINARY_DIR}" "${SORVO_IDENTITY_HEADER}"
                   "${SORVO_CHIME_MODULE_DIR}")
  add_test(NAME packaging.deb
           COMMAND bash "${sorvo_check_package}" deb "${PROJECT_BINARY_DIR}" "${SORVO_IDENTITY_HEADER}"
                   "${SORVO_CHIME_MODULE_DIR}")
  foreach(mode IN ITEMS lintian manual)
    add_test(NAME packaging.${mode}
             COMMAND bash "${sorvo_check_package}" ${mode} "${PROJECT_BINARY_DIR}" "${SORVO_IDENTITY_HEADER}"
                     "${SORVO_CHIME_MODULE_DIR}")
  endforeach()
  set_tests_properties(packaging.install_tree packaging.deb packaging.lintian packaging.manual
                       PROPERTIES LABELS packaging TIMEOUT 300)
  # cpack runs once: the deb check builds the packages that lintian reads.
  set_tests_properties(packaging.deb PROPERTIES FIXTURES_SETUP sorvo_debs)
  set_tests_properties(packaging.lintian PROPERTIES FIXTURES_REQUIRED sorvo_debs)
endif()
