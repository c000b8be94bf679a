# Installation of the display's shared library for other programs, in two
# components as Debian splits a library:
#   Indicator             the runtime: liborvik-liquidindicator.so.<version> and
#                         its SONAME link
#   IndicatorDevelopment  the public headers (include/OrvikLiquidIndicator), the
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

# pkg-config: paths relative to the file's own place, so that the prefix the
# tree is installed under (a package, a DESTDIR, a temporary prefix) is found.
file(RELATIVE_PATH orvik_pc_to_prefix "/prefix/${SORVO_LIBRARY_DIR}/pkgconfig" "/prefix")
string(REGEX REPLACE "/$" "" orvik_pc_to_prefix "${orvik_pc_to_prefix}")
configure_file(cmake/orvik-liquidindicator.pc.in "${PROJECT_BINARY_DIR}/orvik-liquidindicator.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/orvik-liquidindicator.pc" DESTINATION "${SORVO_LIBRARY_DIR}/pkgconfig"
        COMPONENT IndicatorDevelopment)
