# OrvikLiquidIndicatorQuick: the QML module Orvik.LiquidIndicator, for programs
# built against it. The module is a QML plugin, loaded by QML at run time and
# never linked; this package finds Qt Quick and tells a build where the module
# lies:
#   OrvikLiquidIndicatorQuick_QML_IMPORT_PATH  the QML folder that holds
#       Orvik/LiquidIndicator (for qmllint, qmlcachegen and, outside Qt's own
#       QML folder, the program's QQmlEngine::addImportPath)
include(CMakeFindDependencyMacro)
find_dependency(Qt6 6.4 COMPONENTS Quick Qml)
# This file lies in lib/<multiarch>/cmake/OrvikLiquidIndicatorQuick, the module
# in lib/<multiarch>/qt6/qml/Orvik/LiquidIndicator.
get_filename_component(OrvikLiquidIndicatorQuick_QML_IMPORT_PATH "${CMAKE_CURRENT_LIST_DIR}/../../qt6/qml" ABSOLUTE)
if(NOT EXISTS "${OrvikLiquidIndicatorQuick_QML_IMPORT_PATH}/Orvik/LiquidIndicator/qmldir")
  set(OrvikLiquidIndicatorQuick_FOUND FALSE)
  set(OrvikLiquidIndicatorQuick_NOT_FOUND_MESSAGE
      "no qmldir of Orvik.LiquidIndicator in ${OrvikLiquidIndicatorQuick_QML_IMPORT_PATH}")
endif()
