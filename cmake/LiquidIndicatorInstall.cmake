# Installation of the display's shared library for other programs, in two
# components as Debian splits a library:
#   Indicator             the runtime: liborvik-liquidindicator.so.<version> and
#                         its SONAME link
#   IndicatorDevelopment  the public headers (include/OrvikLiquidIndicator, with
#                         the version header OrvikLiquidIndicatorVersion.h), the
#                         .so link a linker looks for, the CMake package
#                         (find_package(OrvikLiquidIndicator CONFIG) gives
#                         Orvik::LiquidIndicator) and the pkg-config file
#                         orvik-liquidindicator.pc
include(CMakePackageConfigHelpers)

set(orvik_include_dir "${CMAKE_INSTALL_INCLUDEDIR}/OrvikLiquidIndicator")
set(orvik_cmake_dir "${SORVO_LIBRARY_DIR}/cmake/OrvikLiquidIndicator")

install(TARGETS orvik_liquidindicator EXPORT OrvikLiquidIndicatorTargets
        LIBRARY DESTINATION "${SORVO_LIBRARY_DIR}" COMPONENT Indicator
                NAMELINK_COMPONENT IndicatorDevelopment)
install(FILES ${ORVIK_LIQUIDINDICATOR_PUBLIC_HEADERS}
              "${PROJECT_BINARY_DIR}/display/orvik_liquidindicator_export.h"
              "${PROJECT_BINARY_DIR}/display/OrvikLiquidIndicatorVersion.h"
        DESTINATION "${orvik_include_dir}" COMPONENT IndicatorDevelopment)

install(EXPORT OrvikLiquidIndicatorTargets NAMESPACE Orvik:: DESTINATION "${orvik_cmake_dir}"
        COMPONENT IndicatorDevelopment)
configure_package_config_file(cmake/OrvikLiquidIndicatorConfig.cmake.in
                              "${PROJECT_BINARY_DIR}/OrvikLiquidIndicatorConfig.cmake"
                              INSTALL_DESTINATION "${orvik_cmake_dir}")
# Programs built against 1.x run with any later 1.x: the SONAME's promise.
write_basic_package_version_file("${PROJECT_BINARY_DIR}/OrvikLiquidIndicatorConfigVersion.cmake"
                                 VERSION "${ORVIK_LIQUIDINDICATOR_VERSION}" COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/OrvikLiquidIndicatorConfig.cmake"
              "${PROJECT_BINARY_DIR}/OrvikLiquidIndicatorConfigVersion.cmake"
        DESTINATION "${orvik_cmake_dir}" COMPONENT IndicatorDevelopment)

# pkg-config: the prefix is written in when the tree is installed, as the prefix
# it is installed under (a package's /usr, a temporary prefix). Being absolute,
# it lets pkg-config drop the system's own folders from the flags: a path
# relative to the file's place (/usr/lib/<multiarch>/pkgconfig/../../..) does
# not match them and put -L/usr/lib/<multiarch> on every link line. The build
# fills in the rest and leaves the prefix's placeholder for the install.
set(orvik_pc_prefix "@orvik_pc_prefix@")
configure_file(cmake/orvik-liquidindicator.pc.in "${PROJECT_BINARY_DIR}/orvik-liquidindicator.pc.in" @ONLY)
install(CODE "set(orvik_pc_prefix \"\${CMAKE_INSTALL_PREFIX}\")
  configure_file(\"${PROJECT_BINARY_DIR}/orvik-liquidindicator.pc.in\"
                 \"${PROJECT_BINARY_DIR}/orvik-liquidindicator.pc\" @ONLY)"
        COMPONENT IndicatorDevelopment)
install(FILES "${PROJECT_BINARY_DIR}/orvik-liquidindicator.pc" DESTINATION "${SORVO_LIBRARY_DIR}/pkgconfig"
        COMPONENT IndicatorDevelopment)
