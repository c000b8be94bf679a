# Gives the keywords of the Qt help project Doxygen writes (QHP) the
# identifiers Qt Creator looks up when F1 is pressed on a name, and writes the
# project as OUTPUT:
# - Doxygen's identifiers carry the member's anchor (TOrvikLiquidIndicator::
#   setSignNumber_a6d9f...) and the class one a trailing "_"; each becomes the
#   qualified name alone (TOrvikLiquidIndicator::setSignNumber, orvik::csPlasma,
#   TOrvikLiquidIndicator), as in Qt's own help files, so that overloads share
#   one identifier;
# - a macro's identifier loses its header's name (ORVIK_LIQUIDINDICATOR_VERSION);
# - each property of PROPERTIES (a comma-separated list) is also found as
#   TOrvikLiquidIndicator::<name>-prop, the form Qt's help files give
#   properties.
# Run with cmake -P by docs/CMakeLists.txt after Doxygen.
file(READ "${QHP}" project)
string(REGEX REPLACE " id=\"([^\"]*)_a[0-9a-f]+\"" " id=\"\\1\"" project "${project}")
string(REGEX REPLACE " id=\"([^\"]*)_\"" " id=\"\\1\"" project "${project}")
string(REGEX REPLACE " id=\"[A-Za-z0-9_]+\\.h::" " id=\"" project "${project}")

string(REPLACE "," ";" properties "${PROPERTIES}")
set(property_keywords "")
foreach(property IN LISTS properties)
  set(keyword "<keyword name=\"${property}\" id=\"TOrvikLiquidIndicator::${property}\" ref=\"")
  string(FIND "${project}" "${keyword}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "HelpKeywords: the help project has no keyword for the property ${property}")
  endif()
  string(LENGTH "${keyword}" length)
  math(EXPR ref_at "${at} + ${length}")
  string(SUBSTRING "${project}" ${ref_at} -1 rest)
  string(FIND "${rest}" "\"" ref_end)
  string(SUBSTRING "${rest}" 0 ${ref_end} ref)
  string(APPEND property_keywords
         "<keyword name=\"${property}\" id=\"TOrvikLiquidIndicator::${property}-prop\" ref=\"${ref}\"/>\n")
endforeach()
string(REPLACE "</keywords>" "${property_keywords}</keywords>" project "${project}")
file(WRITE "${OUTPUT}" "${project}")
